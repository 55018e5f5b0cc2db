#!/usr/bin/env bash
# The copied quotation outlives the program. Without a clipboard manager the clipboard keeper
# serves it after Close and ends as soon as another program takes the clipboard; with one, the
# manager saves it and no keeper starts. Closing without a copy, or after another program has taken
# the clipboard, leaves no process behind. Called as SCRIPT PROGRAM SAMPLE_FOLDER KEEPER MANAGER.
source "$(dirname "$0")/lib.sh"
keeper="$(realpath "${3:?usage: $0 PROGRAM SAMPLE_FOLDER KEEPER MANAGER}")"
manager="$(realpath "${4:?usage: $0 PROGRAM SAMPLE_FOLDER KEEPER MANAGER}")"
start_display
prepare_run_folder
printf '%%%%\rAfter the viewer\rs\xE9ance is over.\r%%%%\r' >"$E2E_RUN/quotes.txt"
printf 'After the viewer\ns\xC3\xA9ance is over.' >"$E2E_WORK/expected"
printf 'taken' >"$E2E_WORK/taken"

# Copy, then Close (the focus is on it): the keeper alone is left, serving the copy.
start_quolmes
press alt+c
wait_for_clipboard "$E2E_WORK/expected"
press Return
expect_exit_code 0
[[ -z "$(processes_running "$E2E_PROGRAM")" ]] || fail "the program is still running"
keepers=$(processes_running "$keeper")
[[ $(wc -w <<<"$keepers") == 1 ]] || fail "expected one keeper, found: ${keepers:-none}"
E2E_PIDS+=("$keepers")
[[ "$(readlink "/proc/$keepers/cwd")" == / ]] || fail "the keeper holds the folder $(readlink "/proc/$keepers/cwd")"
grep -q "After the viewer" "/proc/$keepers/cmdline" && fail "the text is on the keeper's command line"
wait_for_clipboard "$E2E_WORK/expected"
wait_for_clipboard "$E2E_WORK/expected"

# Another program takes the clipboard: the keeper ends.
offer_clipboard 'taken'
wait_for_no_process 10 "$keeper"
wait_for_clipboard "$E2E_WORK/taken"

# Sets KEEPER_PID to the one keeper of this test, once it serves the expected copy.
running_keeper() {
  wait_for_clipboard "$E2E_WORK/expected"
  KEEPER_PID=$(processes_running "$keeper")
  [[ $(wc -w <<<"$KEEPER_PID") == 1 ]] || fail "$1: expected one keeper, found: ${KEEPER_PID:-none}"
  E2E_PIDS+=("$KEEPER_PID")
}

# The keeper ends once another program takes the clipboard.
take_clipboard() {
  offer_clipboard 'taken'
  wait_for_no_process 10 "$keeper"
}

# A shell that reads the program's output, $(quolmes 2>&1), sees its end at Close although the
# keeper runs on; the keeper holds no descriptor of the program's: a socket as its input,
# /dev/null as its output and error, and nothing of the test's files, not even one that the program
# was given open beyond the standard three.
(
  cd "$E2E_RUN"
  output=$("$E2E_PROGRAM" 2>&1 9>"$E2E_WORK/held-open")
  printf '%s' "$output" >"$E2E_WORK/substitution-output"
  touch "$E2E_WORK/substitution-ended"
) &
E2E_PIDS+=("$!")
tries=0
until QUOLMES_PID=$(processes_running "$E2E_PROGRAM") && [[ -n "$QUOLMES_PID" ]]; do
  ((tries++ < 100)) || fail "the program did not start under a command substitution"
  sleep 0.1
done
QUOLMES_WINDOW=$(wait_for_window_of_pid "$QUOLMES_PID")
timeout 10 xdotool windowactivate --sync "$QUOLMES_WINDOW" >/dev/null 2>&1 || fail "the window did not become active"
press alt+c
wait_for_clipboard "$E2E_WORK/expected"
press Return
tries=0
until [[ -e "$E2E_WORK/substitution-ended" ]]; do
  ((tries++ < 100)) || fail "\$(quolmes 2>&1) did not end within 10s of Close"
  sleep 0.1
done
running_keeper "command substitution"
pid="$KEEPER_PID"
[[ "$(readlink "/proc/$pid/fd/0")" == socket:* ]] || fail "the keeper's input is $(readlink "/proc/$pid/fd/0")"
for fd in 1 2; do
  [[ "$(readlink "/proc/$pid/fd/$fd")" == /dev/null ]] || fail "the keeper's descriptor $fd is $(readlink "/proc/$pid/fd/$fd")"
done
for link in /proc/"$pid"/fd/*; do
  target=$(readlink "$link") || continue
  [[ "$target" == "$E2E_WORK"* ]] && fail "the keeper holds $target as descriptor ${link##*/}"
done
take_clipboard

# The end asked for by a signal keeps the copy as Close does, with exit code 0.
for signal in TERM HUP; do
  start_quolmes
  press alt+c
  wait_for_clipboard "$E2E_WORK/expected"
  kill -s "$signal" "$QUOLMES_PID"
  expect_exit_code 0
  running_keeper "SIG$signal"
  take_clipboard
done

# Installed under a folder whose name is no valid UTF-8, the program finds its keeper all the same.
odd="$E2E_WORK/$(printf 'caf\xE9')"
mkdir -p "$odd/bin" "$odd/libexec/quolmes"
cp "$E2E_PROGRAM" "$odd/bin/quolmes"
cp "$keeper" "$odd/libexec/quolmes/$(basename "$keeper")"
E2E_PROGRAM="$odd/bin/quolmes" start_quolmes
press alt+c
wait_for_clipboard "$E2E_WORK/expected"
press Return
expect_exit_code 0
wait_for_clipboard "$E2E_WORK/expected"
odd_keeper=$(processes_running "$odd/libexec/quolmes/$(basename "$keeper")")
[[ $(wc -w <<<"$odd_keeper") == 1 ]] || fail "installed under a folder not in UTF-8: expected one keeper, found: ${odd_keeper:-none}"
E2E_PIDS+=("$odd_keeper")
offer_clipboard 'taken'
wait_for_no_process 10 "$odd/libexec/quolmes/$(basename "$keeper")"

# The keeper serves the display that -display named, not the environment's: with DISPLAY unset and
# with DISPLAY naming another display.
start_xvfb
other="$E2E_XVFB_DISPLAY"
DISPLAY="$other" offer_clipboard 'on the other display'
printf 'on the other display' >"$E2E_WORK/other"
for environment in "-u DISPLAY" "DISPLAY=$other"; do
  read -ra changes <<<"$environment"
  start_quolmes_in_environment "${changes[@]}" -- -display "$DISPLAY"
  press alt+c
  wait_for_clipboard "$E2E_WORK/expected"
  press Return
  expect_exit_code 0
  running_keeper "-display with $environment"
  DISPLAY="$other" wait_for_clipboard "$E2E_WORK/other" 1
  take_clipboard
done

# Close without a copy: nothing of the program is left.
start_quolmes
press Return
expect_exit_code 0
wait_for_no_process 2 "$E2E_PROGRAM" "$keeper"
wait_for_clipboard "$E2E_WORK/taken"

# Copy, another program takes the clipboard, then Close: no keeper, the other program's text stays.
start_quolmes
press alt+c
wait_for_clipboard "$E2E_WORK/expected"
offer_clipboard 'taken'
wait_for_clipboard "$E2E_WORK/taken"
press Return
expect_exit_code 0
wait_for_no_process 2 "$E2E_PROGRAM" "$keeper"
wait_for_clipboard "$E2E_WORK/taken"

# The keeper alone: text that ends before its zero byte, or is longer than 64 KiB, far more than any
# quotation, is not the viewer's and the keeper leaves the clipboard alone; a whole text it serves,
# up to 64 KiB. Each input is a file, read in whole blocks, so that the zero byte comes in the same
# read as the last bytes of the text.
text_of() {
  head -c "$1" /dev/zero | tr '\0' "$2"
}
printf 'no zero byte' >"$E2E_WORK/partial"
for bytes in 65537 70000; do
  { text_of "$bytes" x; printf '\0'; } >"$E2E_WORK/$bytes"
done
for input in partial 65537 70000; do
  code=0
  timeout 10 "$keeper" -platform xcb <"$E2E_WORK/$input" || code=$?
  [[ "$code" == 1 ]] || fail "the keeper given the text \"$input\" ended with $code"
  wait_for_clipboard "$E2E_WORK/taken" 1
done
printf 'whole' >"$E2E_WORK/whole"
text_of 65536 y >"$E2E_WORK/most"
for text in whole most; do
  { cat "$E2E_WORK/$text"; printf '\0'; } >"$E2E_WORK/$text-input"
  timeout 10 "$keeper" -platform xcb <"$E2E_WORK/$text-input" &
  wait_for_clipboard "$E2E_WORK/$text"
  offer_clipboard 'taken'
  wait_for_no_process 10 "$keeper"
done

# With a clipboard manager: the program hands it the copy as it ends, and no keeper starts.
"$manager" "$E2E_WORK/saved" "$E2E_WORK/manager-ready" 2>"$E2E_WORK/manager.log" &
E2E_PIDS+=("$!")
tries=0
until [[ -e "$E2E_WORK/manager-ready" ]]; do
  ((tries++ < 100)) || fail "the clipboard manager did not start: $(cat "$E2E_WORK/manager.log")"
  sleep 0.1
done
start_quolmes
press alt+c
wait_for_clipboard "$E2E_WORK/expected"
press Return
expect_exit_code 0
wait_for_no_process 2 "$E2E_PROGRAM" "$keeper"
cmp -s "$E2E_WORK/saved" "$E2E_WORK/expected" \
  || fail "the manager saved $(od -c "$E2E_WORK/saved" 2>&1 | head -n 5)"
wait_for_clipboard "$E2E_WORK/expected"
