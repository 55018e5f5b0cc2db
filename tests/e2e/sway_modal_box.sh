#!/usr/bin/env bash
# The modal About box on sway, which gives the keyboard to any window that is clicked, also to the
# main window that the box blocks, and grants no request of the box to be activated again: the
# program runs on Qt's Wayland platform in a headless sway, with keys from a virtual keyboard and
# clicks from sway's own pointer. After a click on the main window while the box is open, the keys
# that reach the main window go to the box, so Enter closes it; the main window then reacts again,
# and Alt+C copies its quotation. What the program and sway tell each other comes from
# WAYLAND_DEBUG=client.
source "$(dirname "$0")/lib.sh"
start_sway
prepare_run_folder
printf '%%%%\rA quotation for the keyboard.\r%%%%\r' >"$E2E_RUN/quotes.txt"
printf 'A quotation for the keyboard.' >"$E2E_WORK/expected"

WAYLAND_LOG="$E2E_WORK/wayland.log"
(cd "$E2E_RUN" && QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client exec "$E2E_PROGRAM") \
  >"$E2E_WORK/stdout" 2>"$WAYLAND_LOG" &
QUOLMES_PID=$!
E2E_PIDS+=("$QUOLMES_PID")

# The main window is the first with an app id; it has the keyboard once it is shown.
wait_until "the program showed no window" window_asking set_app_id >/dev/null
read -r main_surface main_toplevel < <(window_asking set_app_id)
wait_until "the main window did not get the keyboard" keyboard_on "$main_surface"

LOG_SINCE=$(next_log_line)
wtype -M alt -k a -m alt
wait_until "Alt+A opened no box as the dialog of the main window" window_asking "set_parent\($main_toplevel\)" >/dev/null
read -r box_surface box_toplevel < <(window_asking "set_parent\($main_toplevel\)")
wait_until "the About box did not get the keyboard" keyboard_on "$box_surface"

# A point of the main window that the box leaves uncovered: sway puts the box in the middle of
# the main window, so a point near the main window's left or right edge.
box_shown() {
  sway_windows | grep -q ' About$'
}
wait_until "sway shows no About box" box_shown
read -r bx _ bwidth _ < <(sway_windows | grep ' About$')
read -r mx my mwidth mheight _ < <(sway_windows | grep -v ' About$' | head -n1)
click_y=$((my + mheight / 2))
if ((bx > mx + 10)); then
  click_x=$((mx + 5))
elif ((bx + bwidth < mx + mwidth - 10)); then
  click_x=$((mx + mwidth - 5))
else
  fail "the About box covers the main window from edge to edge"
fi

# The click gives the main window the keyboard: sway takes it from the box.
LOG_SINCE=$(next_log_line)
sway_click "$click_x" "$click_y"
wait_until "sway did not give the main window the keyboard on a click, so the test has nothing to check" \
  keyboard_on "$main_surface"

# Enter reaches the main window and goes on to the box, whose "OK" has the focus.
LOG_SINCE=$(next_log_line)
wtype -k Return
wait_until "Enter after the click on the main window did not close the About box" logged "$box_toplevel\\.destroy\\(\\)"

# The main window reacts again: Alt+C copies its quotation, and Enter presses "Close".
wtype -M alt -k c -m alt
tries=0
until timeout 5 wl-paste --no-newline >"$E2E_WORK/pasted" 2>/dev/null && cmp -s "$E2E_WORK/pasted" "$E2E_WORK/expected"; do
  ((tries++ < 100)) || fail "Alt+C after the box closed did not copy the quotation: wl-paste reads $(od -c "$E2E_WORK/pasted" | head -n 5)"
  sleep 0.1
done
wtype -k Return
expect_exit_code 0
