#!/usr/bin/env bash
# Without quotes.txt the window opens with an empty quotation panel, and every button still works:
# "&More" draws quotation 1 again, "&Copy to the Clipboard" copies the empty text, "&About..."
# opens the About box, whose "OK" closes it again, and "Close" ends the program with exit code 0.
# The standard error says in one line that the folder has no quotes.txt, and where to find some.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
rm "$E2E_RUN/quotes.txt"
start_quolmes DEBUG
id="$QUOLMES_WINDOW"

panel_is_empty() {
  import -window "$id" "$E2E_WORK/window.png"
  local colours
  colours=$(colours_in "$E2E_WORK/window.png" 265x129+56+62)
  [[ $(wc -l <<<"$colours") == 1 && "$colours" == *"#FFFFFF"* ]] || fail "the quotation panel is not empty: $colours"
}

wait_for_title "$id" "Quote number: 1"
panel_is_empty

press alt+m
wait_for_title "$id" "Quote number: 1"
panel_is_empty

offer_clipboard 'nothing yet'
press alt+c
: >"$E2E_WORK/empty"
wait_for_clipboard "$E2E_WORK/empty"

press alt+a
box=$(wait_for_window_named '^About$')
kill -0 "$QUOLMES_PID" 2>/dev/null || fail "\"&About...\" ended the program"
tries=0
until [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$box" ]]; do
  ((tries++ < 100)) || fail "the About box did not get the focus"
  sleep 0.1
done
press Return
tries=0
until [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$id" ]]; do
  ((tries++ < 100)) || fail "the main window is not active again after the About box"
  sleep 0.1
done
wait_for_title "$id" "Quote number: 1"

# The access keys left the focus on "Close".
press Return
expect_exit_code 0
said=$(grep '^quolmes: ' "$E2E_WORK/stderr" || true)
[[ "$said" == "quolmes: no quotes.txt in the folder \"$E2E_RUN\"; start with -C FOLDER in a folder of quotations, or"* \
  && $(wc -l <<<"$said") == 1 ]] || fail "the standard error is $(cat "$E2E_WORK/stderr")"
