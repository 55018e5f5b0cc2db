#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a bounded time on a
# copy of its seed corpus, so that the committed corpus stays as it is. Any crash, hang, leak or
# sanitizer report fails the run; the input that caused it is kept in build-fuzz/findings/. The
# targets run at the same time, each on a core of its own. FUZZ_SECONDS sets the time per target
# (default 60), BUILD_JOBS the number of parallel build jobs (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
build="$root/build-fuzz"
"$root/scripts/setup.sh" --tests

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUOLMES_FUZZ=ON -DQUOLMES_WERROR=ON -DQUOLMES_BUILD_BENCHMARKS=OFF -DBUILD_TESTING=OFF
cmake --build "$build" --parallel "${BUILD_JOBS:-$(nproc)}" --target quote_fuzz layout_fuzz

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run TARGET CORPUS MAX_LEN: one bounded campaign; answers non-zero on any finding.
run() {
  local target="$1" corpus="$2" max_len="$3"
  local findings="$build/findings/$target"
  mkdir -p "$work/$target/corpus" "$work/$target/tmp" "$findings" || return 1
  cp -R "$root/fuzz/corpus/$corpus/." "$work/$target/corpus/" || return 1
  echo "fuzz: $target for ${seconds} s"
  TMPDIR="$work/$target/tmp" "$build/fuzz/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -dict="$root/fuzz/$corpus.dict" -artifact_prefix="$findings/" -print_final_stats=1 \
    "$work/$target/corpus"
}

# Each campaign writes to a log of its own, shown whole when both have ended.
# Quotation files of up to 256 KiB, past the reader's 64 KiB buffer, so that whole reads refill it
# too (the quote target also reads each through small reads, so the buffer's edges fall all
# through them); layouts of up to 64 KiB.
run quote_fuzz quotes 262144 >"$work/quote_fuzz.log" 2>&1 &
quote_pid=$!
run layout_fuzz layout 65536 >"$work/layout_fuzz.log" 2>&1 &
layout_pid=$!
failed=0
wait "$quote_pid" || failed=1
wait "$layout_pid" || failed=1
cat "$work/quote_fuzz.log" "$work/layout_fuzz.log"
if ((failed)); then
  echo "fuzz: findings kept in $build/findings"
  exit 1
fi
echo "fuzz: no findings"
