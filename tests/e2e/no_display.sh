#!/usr/bin/env bash
# Without a display the program says so in one line on the standard error and ends with a non-zero
# exit code instead of crashing: with no DISPLAY at all, and with a DISPLAY nobody answers on, which
# the line must say (rather than pass on Qt's advice to reinstall the program).
source "$(dirname "$0")/lib.sh"
prepare_run_folder

# expect_one_line_and_failure PHRASE ENV-ARGUMENTS...: the line holds the phrase.
expect_one_line_and_failure() {
  local phrase="$1" code=0
  shift
  (cd "$E2E_RUN" && exec timeout 20 env "$@" "$E2E_PROGRAM") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" || code=$?
  ((code != 0 && code != 124 && code < 128)) || fail "exit code $code with $*"
  [[ $(wc -l <"$E2E_WORK/stderr") == 1 ]] || fail "expected one line with $*, got: $(cat "$E2E_WORK/stderr")"
  grep -qi "display" "$E2E_WORK/stderr" || fail "the line does not name the display: $(cat "$E2E_WORK/stderr")"
  grep -qF "$phrase" "$E2E_WORK/stderr" || fail "the line does not say \"$phrase\": $(cat "$E2E_WORK/stderr")"
  grep -qi "reinstall" "$E2E_WORK/stderr" && fail "the line passes on Qt's advice: $(cat "$E2E_WORK/stderr")"
  [[ ! -s "$E2E_WORK/stdout" ]] || fail "the program wrote to the standard output with $*"
}

expect_one_line_and_failure "DISPLAY is not set" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
expect_one_line_and_failure "DISPLAY is not set" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
# A display number that no server holds.
number=4242
while [[ -e "/tmp/.X11-unix/X$number" || -e "/tmp/.X$number-lock" ]]; do
  number=$((number + 1))
done
for platform in QT_QPA_PLATFORM=xcb "-u QT_QPA_PLATFORM"; do
  # shellcheck disable=SC2086
  expect_one_line_and_failure "\":$number\" named by DISPLAY: it names no running X server" \
    -u WAYLAND_DISPLAY $platform DISPLAY=":$number"
done
expect_one_line_and_failure "is not a display name" -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY="no display"
