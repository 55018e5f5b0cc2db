#!/usr/bin/env bash
# Alt+C and the "&Copy to the Clipboard" button put the quotation on the clipboard as it is shown,
# without the label's access-key marks, and another program reads it as UTF-8 text with a LF between
# its lines and none after the last; a byte that is not UTF-8 reads as Windows-1252. Tab runs Close, More, About, Copy and back to Close; Esc presses nothing.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
# One quotation of two lines, CR line ends, an e acute in Windows-1252, an ampersand written "&&"
# and a lone "&" that marks the next letter.
printf '%%%%\rFirst l&ine\rCaf\xE9 && cr\xE8me\r%%%%\r' >"$E2E_RUN/quotes.txt"
printf 'First line\nCaf\xC3\xA9 & cr\xC3\xA8me' >"$E2E_WORK/expected"
start_quolmes

offer_clipboard 'nothing yet'
press alt+c
wait_for_clipboard "$E2E_WORK/expected"

offer_clipboard 'nothing yet'
printf 'nothing yet' >"$E2E_WORK/untouched"
press Escape
sleep 0.5
wait_for_clipboard "$E2E_WORK/untouched" 1
kill -0 "$QUOLMES_PID" 2>/dev/null || fail "Esc ended the program"

# From "Close" three steps of Tab reach "&Copy to the Clipboard"; Enter presses it.
press Tab Tab Tab Return
wait_for_clipboard "$E2E_WORK/expected"
# One more step comes back to "Close".
press Tab Return
expect_exit_code 0
