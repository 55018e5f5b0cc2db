#!/usr/bin/env bash
# A quotes.txt as Linux editors write it, with LF line ends and a UTF-8 byte-order mark: both of its
# quotations are drawn, each with its own number in the debug caption, and the copy holds the one
# shown.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
printf '\xEF\xBB\xBF%%%%\nWritten on Linux,\nwith caf\xC3\xA9 cr\xC3\xA8me.\n%%%%\nA second one.\n%%%%\n' >"$E2E_RUN/quotes.txt"
printf 'Written on Linux,\nwith caf\xC3\xA9 cr\xC3\xA8me.' >"$E2E_WORK/expected-1"
printf 'A second one.' >"$E2E_WORK/expected-2"
start_quolmes DEBUG

# Quotation 1 is drawn with chance 2/3 and quotation 2 with 1/3, so forty draws see both but for
# a chance of about one in ten million.
declare -A seen=()
for ((draw = 0; draw < 40 && ${#seen[@]} < 2; draw++)); do
  ((draw == 0)) || press alt+m
  offer_clipboard 'before the copy'
  press alt+c
  tries=0
  while read_clipboard "$E2E_WORK/clipboard"; [[ "$(cat "$E2E_WORK/clipboard")" == "before the copy" ]]; do
    ((tries++ < 100)) || fail "the copy did not reach the clipboard"
    sleep 0.1
  done
  title=$(text_property "$QUOLMES_WINDOW" _NET_WM_NAME)
  number=${title#Quote number: }
  [[ "$number" == 1 || "$number" == 2 ]] || fail "the caption reads \"$title\""
  cmp -s "$E2E_WORK/clipboard" "$E2E_WORK/expected-$number" \
    || fail "quotation $number reads $(od -c "$E2E_WORK/clipboard" | head -n 5)"
  seen[$number]=1
done
((${#seen[@]} == 2)) || fail "forty draws showed only quotation ${!seen[*]}"

press Return
expect_exit_code 0
