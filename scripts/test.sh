#!/usr/bin/env bash
# Sets up, then runs three independent phases side by side, each in a build folder of its own:
#   main       builds into build/ with warnings as errors and runs every test through ctest;
#   fuzz       runs the fuzz targets for a bounded time (scripts/fuzz.sh, build-fuzz/);
#   sanitizer  runs the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer
#              (build-asan/).
# The cores are shared among the three builds. Each phase's output is shown whole when the phase
# ends, and the command fails when any phase fails: a test, a fuzz finding or a sanitizer report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="$(nproc)"
"$root/scripts/setup.sh"

# The sanitizer build is the largest and ends last, so it may take every core, and takes over those
# the others leave when they end; the main phase adds its tests to a smaller build and gets a third
# of the cores, and the fuzz build is small (its run then takes two cores for a fixed time). Every
# phase gets at least one core.
main_jobs=$((cores / 3 > 0 ? cores / 3 : 1))
fuzz_jobs=$((cores * 2 / 15 > 0 ? cores * 2 / 15 : 1))
sanitizer_jobs=$cores

main_phase() {
  BUILD_JOBS=$main_jobs "$root/scripts/build.sh" build -DQUOLMES_WERROR=ON
  ctest --test-dir "$root/build" --output-on-failure --parallel "$cores" --timeout 600
}

# Bounded fuzz runs of the quote file and the layout reader (FUZZ_SECONDS each, 60 by default).
fuzz_phase() {
  BUILD_JOBS=$fuzz_jobs "$root/scripts/fuzz.sh"
}

sanitizer_phase() {
  BUILD_JOBS=$sanitizer_jobs "$root/scripts/build.sh" build-asan -DQUOLMES_WERROR=ON -DQUOLMES_SANITIZE=ON \
    -DQUOLMES_BUILD_BENCHMARKS=OFF
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir "$root/build-asan" --label-regex unit --output-on-failure --parallel "$cores" --timeout 600
}

logs="$(mktemp -d)"
# Job control gives every phase a process group of its own, so that an interrupted run can stop
# each phase with everything it started.
set -m
declare -A phase_of=()
stop_phases() {
  local pid
  for pid in "${!phase_of[@]}"; do
    kill -- -"$pid" 2>/dev/null || true
  done
}
trap 'stop_phases; rm -rf "$logs"' EXIT

started=$SECONDS
for phase in main fuzz sanitizer; do
  "${phase}_phase" >"$logs/$phase.log" 2>&1 &
  phase_of[$!]=$phase
done
echo "test: running the main, fuzz and sanitizer phases side by side (build jobs $main_jobs, $fuzz_jobs, $sanitizer_jobs)"

failed=()
while ((${#phase_of[@]} > 0)); do
  status=0
  wait -n -p pid "${!phase_of[@]}" || status=$?
  phase=${phase_of[$pid]}
  unset "phase_of[$pid]"
  if ((status == 0)); then
    verdict="passed"
  else
    verdict="FAILED with exit code $status"
    failed+=("$phase")
  fi
  echo "==== $phase phase: $verdict after $((SECONDS - started)) s ===="
  cat "$logs/$phase.log"
  echo "==== end of the $phase phase: $verdict ===="
done

if ((${#failed[@]} > 0)); then
  echo "test: failed phases: ${failed[*]}"
  exit 1
fi
echo "test: every phase passed in $((SECONDS - started)) s"
