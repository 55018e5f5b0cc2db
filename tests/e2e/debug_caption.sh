#!/usr/bin/env bash
# With "DEBUG" the title bar shows "Quote number: N" for the quotation shown, after start-up and
# after every "&More" (Alt+M); the shown quotation, copied with Alt+C, is quotation N of the file.
# Alt+F4 ends the program with exit code 0.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
start_quolmes DEBUG
id="$QUOLMES_WINDOW"

# Checks that the title names a quotation and that the quotation shown is that one.
check_shown_quotation() {
  local title number
  copy_shown_quotation "the shown quotation" "$E2E_WORK/shown"
  title=$(text_property "$id" _NET_WM_NAME)
  [[ "$title" =~ ^Quote\ number:\ ([1-9][0-9]*)$ ]] || fail "title is \"$title\""
  [[ "$(text_property "$id" WM_NAME)" == "$title" ]] || fail "WM_NAME differs from \"$title\""
  number="${BASH_REMATCH[1]}"
  quotation "$E2E_RUN/quotes.txt" "$number" >"$E2E_WORK/expected"
  [[ -s "$E2E_WORK/expected" ]] || fail "the file has no quotation $number"
  cmp -s "$E2E_WORK/shown" "$E2E_WORK/expected" \
    || fail "quotation $number is $(od -c "$E2E_WORK/expected" | head -n 3), shown is $(od -c "$E2E_WORK/shown" | head -n 3)"
}

wait_for_title "$id" "$(text_property "$id" _NET_WM_NAME)"
check_shown_quotation
for _ in 1 2 3 4 5; do
  press alt+m
  check_shown_quotation
done

press alt+F4
expect_exit_code 0
