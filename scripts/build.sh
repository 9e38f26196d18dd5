#!/usr/bin/env bash
# Configures and builds the suite, or the targets named after "--":
#   build.sh BUILD_DIR [extra cmake options...] [-- targets...]
# It runs CMAKE_BUILD_PARALLEL_LEVEL jobs where that is set, else one a CPU.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
shift || true
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  options+=("$1")
  shift
done
shift || true
build=(--parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}")
if [ $# -gt 0 ]; then
  build+=(--target "$@")
fi
cmake -S "$root" -B "$dir" -G Ninja "${options[@]}"
cmake --build "$dir" "${build[@]}"
