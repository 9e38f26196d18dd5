#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts the analysis program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
exec "$root/build/bin/Tolmo" "$@"
