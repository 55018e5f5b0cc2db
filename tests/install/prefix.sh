#!/usr/bin/env bash
# Refuses a prefix with a "%"; installs the build into a prefix of its own, checks what it holds,
# then builds every consumer project and the documentation's examples against that prefix alone and
# runs them on the offscreen platform.
# Called as prefix.sh BUILD_FOLDER EXAMPLES, EXAMPLES the documentation file that holds the examples.
set -euo pipefail
build="$(realpath "$1")"
examples="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
source "$here/layout.sh"
source "$here/consumers.sh"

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

# Qt wants a runtime folder of its own and complains on the standard error without one.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
check_consumers "$prefix" "$examples" "$work"
