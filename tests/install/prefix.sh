#!/usr/bin/env bash
# Refuses a prefix with a "%"; installs the build into a prefix of its own, checks what it holds,
# then configures and builds the consumer project against that prefix alone and runs it on the
# offscreen platform.
# Called as prefix.sh BUILD_FOLDER CONSUMER_SOURCE.
set -euo pipefail
build="$(realpath "$1")"
consumer="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
source "$here/layout.sh"

# A prefix with a "%" in it, from which a desktop entry could start nothing, is refused before
# anything is installed.
if cmake --install "$build" --prefix "$work/per%cent" >"$work/refused.log" 2>&1; then
  fail "a prefix with a % was installed to"
fi
grep -q 'holds a "%"' "$work/refused.log" || fail "a prefix with a % failed otherwise: $(cat "$work/refused.log")"
[[ ! -e "$work/per%cent" ]] || fail "a prefix with a % received $(find "$work/per%cent" | head -n 5)"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
  || fail "cmake --install: $(cat "$work/install.log")"
check_installed_layout "$prefix" "$prefix"

cmake -S "$consumer" -B "$work/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" 2>&1 \
  || fail "the consumer does not configure: $(cat "$work/configure.log")"
grep -q "QuolmesControls_DIR:PATH=$prefix/" "$work/consumer/CMakeCache.txt" \
  || fail "the consumer found the package elsewhere: $(grep QuolmesControls_DIR "$work/consumer/CMakeCache.txt")"
cmake --build "$work/consumer" >"$work/build.log" 2>&1 \
  || fail "the consumer does not build: $(cat "$work/build.log")"
# Qt wants a runtime folder of its own and complains on the standard error without one.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen "$work/consumer/show_controls" || fail "the consumer's check failed"
