#!/usr/bin/env bash
# Configures the source with CMake's default generator, Unix Makefiles, into a folder of its own and
# builds the program from clean there, so that every generated file has a rule the Makefiles see.
# Called as makefiles.sh SOURCE_FOLDER.
set -euo pipefail
source_folder="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake -S "$source_folder" -B "$work/build" -G "Unix Makefiles" -DBUILD_TESTING=OFF -DQUOLMES_BUILD_BENCHMARKS=OFF \
  >"$work/configure.log" 2>&1 || fail "the source does not configure: $(cat "$work/configure.log")"
cmake --build "$work/build" --target quolmes --parallel "${QUOLMES_MAKE_JOBS:-4}" >"$work/build.log" 2>&1 \
  || fail "the program does not build with Unix Makefiles: $(tail -n 30 "$work/build.log")"
[[ -x "$work/build/app/quolmes" ]] || fail "the build made no program"
