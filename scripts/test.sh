#!/usr/bin/env bash
# Sets up, then runs five independent phases side by side, each in a build folder of its own:
#   main       builds into build/ with warnings as errors and runs every test through ctest;
#   sanitizer  runs the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer
#              (build-asan/);
#   clang      builds the program and its tests with clang, warnings as errors, and runs the unit
#              tests (build-clang/);
#   fuzz       runs the fuzz targets for a bounded time (scripts/fuzz.sh, build-fuzz/);
#   format     checks that every source file has the shape .clang-format gives it
#              (scripts/format-check.sh).
# The cores are shared among the builds. Each phase writes its whole output to build-logs/PHASE.log,
# which stays after the run. A phase that passes is told in a few lines, one that fails with its
# whole output, and the command fails when any phase fails: a test, a build, a fuzz finding, a
# sanitizer report or a file out of shape. The last line counts the tests of every phase: ctest's
# tests, and one for each phase that runs no ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="$(nproc)"
logs="$root/build-logs"
"$root/scripts/setup.sh" --tests

# The sanitizer build is the largest and ends last, so it may take every core, and takes over those
# the others leave when they end; the main and clang phases each get a third of the cores (the main
# phase then runs its tests, most of which wait on a display, the clang phase a smaller build), and
# the fuzz build is small (its run then takes two cores for a fixed time). Every phase gets at least
# one core.
third=$((cores / 3 > 0 ? cores / 3 : 1))
main_jobs=$third
clang_jobs=$third
fuzz_jobs=$((cores * 2 / 15 > 0 ? cores * 2 / 15 : 1))
sanitizer_jobs=$cores

# Both builds of this checkout's own test command say explicitly that they build the tests, as the
# run command may have made build/ without them.
main_phase() {
  BUILD_JOBS=$main_jobs "$root/scripts/build.sh" build -DQUOLMES_WERROR=ON -DBUILD_TESTING=ON \
    -DQUOLMES_BUILD_BENCHMARKS=ON
  ctest --test-dir "$root/build" --output-on-failure --parallel "$cores" --timeout 600
}

sanitizer_phase() {
  BUILD_JOBS=$sanitizer_jobs "$root/scripts/build.sh" build-asan -DQUOLMES_WERROR=ON -DQUOLMES_SANITIZE=ON \
    -DQUOLMES_BUILD_BENCHMARKS=OFF
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir "$root/build-asan" --label-regex unit --output-on-failure --parallel "$cores" --timeout 600
}

# The second compiler finds what the first lets through; its unit tests cost a minute of one core.
clang_phase() {
  BUILD_JOBS=$clang_jobs "$root/scripts/build.sh" build-clang -DCMAKE_CXX_COMPILER=clang++ -DQUOLMES_WERROR=ON \
    -DQUOLMES_BUILD_BENCHMARKS=OFF
  ctest --test-dir "$root/build-clang" --label-regex unit --output-on-failure --parallel "$cores" --timeout 600
}

# Bounded fuzz runs of the quote file and the layout reader (FUZZ_SECONDS each, 60 by default).
fuzz_phase() {
  BUILD_JOBS=$fuzz_jobs "$root/scripts/fuzz.sh"
}

format_phase() {
  "$root/scripts/format-check.sh"
}

# What a phase's log tells of its tests: "PASSED FAILED" from ctest's closing line, or nothing.
ctest_counts() {
  sed -n -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\2 \1/p' "$1" | tail -n 1 |
    awk '{ print $1 - $2, $2 }'
}

mkdir -p "$logs"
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
trap stop_phases EXIT

phases=(format main sanitizer clang fuzz)
started=$SECONDS
for phase in "${phases[@]}"; do
  "${phase}_phase" >"$logs/$phase.log" 2>&1 &
  phase_of[$!]=$phase
done
echo "test: running the ${phases[*]} phases side by side (build jobs: main $main_jobs, sanitizer $sanitizer_jobs," \
  "clang $clang_jobs, fuzz $fuzz_jobs); their logs go to ${logs#"$root/"}/"

failed=()
passed_tests=0
failed_tests=0
while ((${#phase_of[@]} > 0)); do
  status=0
  wait -n -p pid "${!phase_of[@]}" || status=$?
  phase=${phase_of[$pid]}
  unset "phase_of[$pid]"
  log="$logs/$phase.log"
  read -r passed failed_here <<<"$(ctest_counts "$log")" || true
  tests=""
  [[ -n "${passed:-}" ]] && tests=", $passed tests passed"
  if [[ -z "${passed:-}" ]]; then
    # A phase without ctest, or one that ended before its tests, counts as one test.
    passed=$((status == 0 ? 1 : 0))
    failed_here=$((status == 0 ? 0 : 1))
  elif ((status != 0 && failed_here == 0)); then
    failed_here=1
  fi
  passed_tests=$((passed_tests + passed))
  failed_tests=$((failed_tests + failed_here))
  if ((status == 0)); then
    echo "==== $phase phase: passed after $((SECONDS - started)) s$tests; full log: ${log#"$root/"}"
    # ctest's own time, or the phase's last word.
    { grep -m 1 '^Total Test time' "$log" || tail -n 1 "$log"; } | sed 's/^/     /'
  else
    failed+=("$phase")
    echo "==== $phase phase: FAILED with exit code $status after $((SECONDS - started)) s; its whole output:"
    cat "$log"
    echo "==== end of the $phase phase: FAILED; the same output is in ${log#"$root/"}"
  fi
  unset passed failed_here
done

if ((${#failed[@]} > 0)); then
  echo "test: failed phases: ${failed[*]}, after $((SECONDS - started)) s"
else
  echo "test: every phase passed in $((SECONDS - started)) s"
fi
# The closing line, which CI reads.
echo "$passed_tests passed, $failed_tests failed"
((${#failed[@]} == 0))
