#!/usr/bin/env bash
# Installs what is missing, builds the four programs (the tests and the
# benchmarks are left to test.sh) and starts the analysis program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release -- \
  Tolmo Tolmo_Param_Editor Grelfo Brenu
exec "$root/build/bin/Tolmo" "$@"
