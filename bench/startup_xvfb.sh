#!/usr/bin/env bash
# Runs the start-up benchmark on the X11 platform: a private Xvfb display with openbox on it, the
# program and the bare Qt window started in turn there. Usage: startup_xvfb.sh [BUILD] [RUNS] [PROGRAM]
# (BUILD is the build folder, build/ of the source tree by default; RUNS 40 by default; PROGRAM the
# program to set against the bare window, BUILD's quote viewer by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
runs="${2:-40}"
program="$(realpath "${3:-$build/app/quolmes}")"

work="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=("$!")
tries=0
# The number is whole once its line has ended.
until read -r number 2>/dev/null <"$work/display"; do
  ((tries++ < 500)) || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
  sleep 0.02
done
export DISPLAY=":$number"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=("$!")
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  ((tries++ < 500)) || { echo "openbox did not start: $(cat "$work/openbox.log")" >&2; exit 1; }
  sleep 0.02
done
# Qt wants a runtime folder of its own.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$build/bench/startup_bench" --runs "$runs" --platform xcb \
  "$program" "$build/bench/bare_window" "$build/app/sample"
