#!/usr/bin/env bash
# The main cases on a Wayland compositor: the session program checks the window's size, the modal
# About box, Alt+C (read back with wl-paste) and Close; from outside, the windows' requests to the
# compositor show the app id, the fixed size and the About box as the main window's dialog, and
# the copy outlives the program in the clipboard keeper until another program takes the clipboard.
# Called as SCRIPT PROGRAM SAMPLE_FOLDER SESSION KEEPER.
source "$(dirname "$0")/lib.sh"
session="$(realpath "${3:?usage: $0 PROGRAM SAMPLE_FOLDER SESSION KEEPER}")"
keeper="$(realpath "${4:?usage: $0 PROGRAM SAMPLE_FOLDER SESSION KEEPER}")"
start_display
start_wayland wayland-e2e
prepare_run_folder
printf '%%%%\rOn Wayland\rtoo && caf\xE9.\r%%%%\r' >"$E2E_RUN/quotes.txt"
printf 'On Wayland\ntoo & caf\xC3\xA9.' >"$E2E_WORK/expected"
printf 'taken' >"$E2E_WORK/taken"

# Qt's own window decorations would add their margins to the sizes the window asks for.
code=0
QT_WAYLAND_DISABLE_WINDOWDECORATION=1 WAYLAND_DEBUG=client timeout 60 "$session" "$E2E_RUN" "$E2E_WORK/expected" \
  2>"$E2E_WORK/session.log" || code=$?
[[ "$code" == 0 ]] || fail "the session ended with $code: $(grep -v '^\[' "$E2E_WORK/session.log" | tail -n 20)"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("net\.quolmes\.QuoteViewer")' "$E2E_WORK/session.log" \
  || fail "the window's app id is not net.quolmes.QuoteViewer: $(grep -o 'set_app_id([^)]*)' "$E2E_WORK/session.log" | sort -u)"
main_window=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id' "$E2E_WORK/session.log" | head -n1 | cut -d. -f1)
for request in "set_min_size(486, 211)" "set_max_size(486, 211)"; do
  grep -qF "$main_window.$request" "$E2E_WORK/session.log" \
    || fail "the main window did not ask for $request: $(grep -F "$main_window.set_m" "$E2E_WORK/session.log")"
done
# The About box tells the compositor whose dialog it is.
grep -qE "xdg_toplevel@[0-9]+\.set_parent\($main_window\)" "$E2E_WORK/session.log" \
  || fail "no window asked to be the dialog of the main window $main_window: $(grep -o 'xdg_toplevel@[0-9]*\.set_parent([^)]*)' "$E2E_WORK/session.log" | sort -u)"

# The copy outlives the program, served from the keeper until another program takes the clipboard.
keepers=$(processes_running "$keeper")
[[ $(wc -w <<<"$keepers") == 1 ]] || fail "expected one keeper, found: ${keepers:-none}"
E2E_PIDS+=("$keepers")
wayland_clipboard_is() {
  local tries=0
  until timeout 5 wl-paste --no-newline >"$E2E_WORK/pasted" 2>/dev/null && cmp -s "$E2E_WORK/pasted" "$1"; do
    ((tries++ < 100)) || fail "wl-paste reads $(od -c "$E2E_WORK/pasted" | head -n 5), expected $(od -c "$1" | head -n 5)"
    sleep 0.1
  done
}
wayland_clipboard_is "$E2E_WORK/expected"
printf 'taken' | wl-copy
wait_for_no_process 10 "$keeper"
wayland_clipboard_is "$E2E_WORK/taken"

# Another program takes the clipboard before Close: no keeper starts, and its text stays. Synthetic
# key presses bring Qt no new input serial, so its copy carries the serial of the last event the
# compositor sent it, and weston ignores a copy older than the one it holds: this session gets a
# compositor of its own.
kill "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
start_wayland wayland-e2e-2
code=0
QT_WAYLAND_DISABLE_WINDOWDECORATION=1 timeout 60 "$session" "$E2E_RUN" "$E2E_WORK/expected" --taken-before-close \
  2>"$E2E_WORK/session.log" || code=$?
[[ "$code" == 0 ]] || fail "the second session ended with $code: $(tail -n 20 "$E2E_WORK/session.log")"
wait_for_no_process 2 "$session" "$keeper"
printf 'taken' >"$E2E_WORK/taken"
wayland_clipboard_is "$E2E_WORK/taken"
