#!/usr/bin/env bash
# Damaged, odd and hostile quote files, each in place of quotes.txt: the window opens within two
# seconds and "&More", "&Copy to the Clipboard", "&About..." and "Close" all still work, with exit
# code 0. The standard error says in one line why a file without a quotation to show has none, and
# nothing of a file that has one. (A missing file has a script of its own.)
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
QUOTES="$E2E_RUN/quotes.txt"

long_line() { head -c "$1" /dev/zero | tr '\0' "$2"; }

make_empty() { : >"$QUOTES"; }
make_no_cr() { printf '%%%%\nA quotation with bare line feeds.\n%%%%\nAnother one.\n%%%%\n' >"$QUOTES"; }
make_only_separator() { printf '%%%%' >"$QUOTES"; }
make_separator_never_recurs() { printf '%%%%\r\nThe first line never comes back.\r\nSo all of this is one quotation.\r\n' >"$QUOTES"; }
make_blanks_before_separator() { printf '  %%%%\r\nIndented separator.\r\n %%%%\r\nAnother.\r\n  %%%%\r\n' >"$QUOTES"; }
make_blank_lines_first() { printf '\r\n\r\n%%%%\r\nAfter blank lines.\r\n%%%%\r\n' >"$QUOTES"; }
make_ctrl_z_early() { printf '%%%%\r\nCut off\x1a here.\r\n%%%%\r\nNever seen.\r\n%%%%\r\n' >"$QUOTES"; }
make_300_byte_line() { { printf '%%%%\r\n'; long_line 300 x; printf '\r\n%%%%\r\n'; } >"$QUOTES"; }
make_long_quotation() {
  {
    printf '%%%%\r\n'
    for _ in 1 2 3 4 5 6 7 8 9 10; do long_line 40 y; printf '\r\n'; done
    printf '%%%%\r\n'
  } >"$QUOTES"
}
make_invalid_utf8() { printf '%%%%\r\nBad \xff\xfe bytes \xc3\x28 and \xe2\x82.\r\n%%%%\r\n' >"$QUOTES"; }
make_nul_bytes() { printf '%%%%\r\nA\0B\0C\r\n%%%%\r\n\0\0\r\n%%%%\r\n' >"$QUOTES"; }
make_directory() { mkdir "$QUOTES"; }
make_fifo() { mkfifo "$QUOTES"; }
make_large_file() {
  printf '%%%%\r\nA quotation before fifty megabytes of zero bytes.\r\n%%%%\r\n' >"$QUOTES"
  truncate -s 50M "$QUOTES"
}

CASES=(
  make_empty
  make_no_cr
  make_only_separator
  make_separator_never_recurs
  make_blanks_before_separator
  make_blank_lines_first
  make_ctrl_z_early
  make_300_byte_line
  make_long_quotation
  make_invalid_utf8
  make_nul_bytes
  make_directory
  make_fifo
  make_large_file
)

# What the standard error says of each case that has no quotation to show; nothing for the others.
declare -A SAID=(
  [make_empty]="quotes.txt in the folder \"$E2E_RUN\" holds no quotation"
  [make_only_separator]="quotes.txt in the folder \"$E2E_RUN\" holds no quotation"
  [make_separator_never_recurs]="quotes.txt in the folder \"$E2E_RUN\" holds no quotation"
  [make_ctrl_z_early]="quotes.txt in the folder \"$E2E_RUN\" holds no quotation"
  [make_directory]="cannot read quotes.txt in the folder \"$E2E_RUN\": it is a folder"
  [make_fifo]="cannot read quotes.txt in the folder \"$E2E_RUN\": it is not a plain file"
)

wait_for_focus() {
  local tries=0
  until [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; do
    ((tries++ < 100)) || fail "$CASE: $2"
    sleep 0.1
  done
}

for CASE in "${CASES[@]}"; do
  rm -rf "$QUOTES"
  "$CASE"
  (cd "$E2E_RUN" && exec "$E2E_PROGRAM") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  QUOLMES_PID=$!
  E2E_PIDS+=("$QUOLMES_PID")
  main=$(wait_for_window_of_pid "$QUOLMES_PID")
  timeout 10 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || fail "$CASE: the window did not become active"
  wait_for_focus "$main" "the main window did not get the focus"

  press alt+m
  offer_clipboard 'before the copy'
  press alt+c
  tries=0
  while :; do
    status=0
    timeout 5 xclip -o -selection clipboard -t UTF8_STRING >"$E2E_WORK/clipboard" 2>/dev/null || status=$?
    ((status != 124)) || fail "$CASE: the clipboard did not answer within 5s"
    [[ "$(cat "$E2E_WORK/clipboard")" != "before the copy" ]] && break
    ((tries++ < 100)) || fail "$CASE: \"&Copy to the Clipboard\" copied nothing"
    sleep 0.1
  done

  press alt+a
  box=$(wait_for_window_named '^About$')
  wait_for_focus "$box" "the About box did not get the focus"
  press Return
  wait_for_focus "$main" "the main window is not active again after the About box"

  # The access keys left the focus on "Close".
  press Return
  wait_for_exit "$QUOLMES_PID" 10
  [[ "$E2E_EXIT_CODE" == 0 ]] || fail "$CASE: exit code $E2E_EXIT_CODE; stderr: $(cat "$E2E_WORK/stderr")"
  said=$(grep '^quolmes: ' "$E2E_WORK/stderr" || true)
  if [[ -n "${SAID[$CASE]:-}" ]]; then
    [[ "$said" == "quolmes: ${SAID[$CASE]}"* && $(wc -l <<<"$said") == 1 ]] \
      || fail "$CASE: the standard error is $(cat "$E2E_WORK/stderr")"
  else
    [[ -z "$said" ]] || fail "$CASE: the standard error says $said"
  fi
  echo "$CASE: ok"
done
