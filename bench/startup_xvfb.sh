#!/usr/bin/env bash
# Runs the start-up benchmark on the X11 platform: a private Xvfb display with openbox on it, the
# program and the bare Qt window started in turn there. Usage: startup_xvfb.sh [BUILD] [RUNS] [PROGRAM]
# [ANCHOR] [FOLDER] (BUILD is the build folder, build/ of the source tree by default; RUNS 40 by
# default; PROGRAM the program to time, BUILD's quote viewer by default; ANCHOR the program to set
# against it, BUILD's bare window by default, or another build's quote viewer to compare two
# versions; FOLDER the folder both start in, BUILD's sample files by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
runs="${2:-40}"
program="$(realpath "${3:-$build/app/quolmes}")"
anchor="$(realpath "${4:-$build/bench/bare_window}")"
folder="$(realpath "${5:-$build/app/sample}")"

# The end-to-end tests' display: Xvfb and openbox, a runtime folder, and everything stopped and
# removed at the end.
source "$root/tests/e2e/lib.sh" "$program" "$build/app/sample"
start_display

"$build/bench/startup_bench" --runs "$runs" --platform xcb \
  "$program" "$anchor" "$folder"
