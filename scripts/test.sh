#!/usr/bin/env bash
# Sets up, builds and runs every test; runs the fuzz targets for a bounded time; then runs the unit
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer in a second build folder. Any
# failure, fuzz finding or sanitizer report fails it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/setup.sh"

"$root/scripts/build.sh" build -DQUOLMES_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs" --timeout 600

# Bounded fuzz runs of the quote file and the layout reader (FUZZ_SECONDS each, 60 by default).
"$root/scripts/fuzz.sh"

"$root/scripts/build.sh" build-asan -DQUOLMES_WERROR=ON -DQUOLMES_SANITIZE=ON \
  -DQUOLMES_BUILD_BENCHMARKS=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$root/build-asan" --label-regex unit --output-on-failure --parallel "$jobs" --timeout 600
