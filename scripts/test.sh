#!/usr/bin/env bash
# Installs what is missing, then builds the suite with every test and
# benchmark and runs the tests twice: a normal build with warnings as errors,
# and a build with AddressSanitizer and UndefinedBehaviorSanitizer that stops
# at the first report; then the fit tests, which run the fits' threads, with
# ThreadSanitizer. It runs CMAKE_BUILD_PARALLEL_LEVEL jobs where that is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# A locale with a decimal comma, so the conversion tests can show that it
# changes nothing; generated only where we may write the system's locales.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$' && [ "$(id -u)" -eq 0 ] && command -v localedef >/dev/null; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "no German locale: the locale test will be skipped"
fi

echo "=== normal build ==="
"$root/scripts/build.sh" "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLMO_WERROR=ON
ctest --test-dir "$root/build-test" --output-on-failure --parallel "$jobs"

echo "=== sanitizer build ==="
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTOLMO_WERROR=ON -DTOLMO_SANITIZE=ON
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs"

echo "=== thread sanitizer build (fit tests) ==="
export TSAN_OPTIONS="halt_on_error=1"
"$root/scripts/build.sh" "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLMO_WERROR=ON -DTOLMO_TSAN=ON -- test_fit
"$root/build-tsan/bin/test_fit"
