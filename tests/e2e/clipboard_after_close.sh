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
printf 'After the viewer\ns\xC3\xA9ance is over.\n' >"$E2E_WORK/expected"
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
printf 'taken' | xclip -selection clipboard
wait_for_no_process 10 "$keeper"
wait_for_clipboard "$E2E_WORK/taken"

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
printf 'taken' | xclip -selection clipboard
wait_for_clipboard "$E2E_WORK/taken"
press Return
expect_exit_code 0
wait_for_no_process 2 "$E2E_PROGRAM" "$keeper"
wait_for_clipboard "$E2E_WORK/taken"

# The keeper alone: text that ends before its zero byte, or is far longer than any quotation, is not
# the viewer's and the keeper leaves the clipboard alone; a whole text it serves.
for input in partial long; do
  code=0
  if [[ "$input" == partial ]]; then
    printf 'no zero byte' | timeout 10 "$keeper" -platform xcb || code=$?
  else
    { head -c 70000 /dev/zero | tr '\0' x; printf '\0'; } | timeout 10 "$keeper" -platform xcb || code=$?
  fi
  [[ "$code" == 1 ]] || fail "the keeper given $input text ended with $code"
  wait_for_clipboard "$E2E_WORK/taken" 1
done
printf 'whole\0' | timeout 10 "$keeper" -platform xcb &
printf 'whole' >"$E2E_WORK/whole"
wait_for_clipboard "$E2E_WORK/whole"
printf 'taken' | xclip -selection clipboard
wait_for_no_process 10 "$keeper"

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
