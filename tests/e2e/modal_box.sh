#!/usr/bin/env bash
# The modal About box and the windows it leaves behind: the box is the modal dialog of the main
# window for the window manager, centred on the screen every time it opens, also after the user
# moved it; the focus of the main window is where it was before Alt+A, whichever way the box is
# closed; and a box that the window manager minimises comes back, restored and active, when the
# main window is activated by a click or as a task list does.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
start_quolmes
main="$QUOLMES_WINDOW"
# Where the main window stands; openbox animates a restored window from the bottom of the screen,
# so a click waits until it is back here.
main_place=$(window_geometry "$main")

viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"
}

has_focus() {
  [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}

hidden() {
  ! viewable "$1"
}

at_place() {
  [[ "$(window_geometry "$1")" == "$2" ]]
}

# Opens the box with Alt+A; sets BOX to its window once it has the focus.
open_about_box() {
  press alt+a
  BOX=$(wait_for_window_named '^About$')
  wait_until "the About box did not get the focus" has_focus "$BOX"
}

# The window manager's view of the box: a dialog, modal, transient for the main window, and centred
# on the screen as its layout says.
expect_dialog_of_main_window() {
  local transient type state
  transient=$(xprop -id "$BOX" WM_TRANSIENT_FOR 2>/dev/null)
  [[ "$transient" == *"window id # $(printf '0x%x' "$main")" ]] || fail "$1: the box is not transient for the main window: $transient"
  type=$(xprop -id "$BOX" _NET_WM_WINDOW_TYPE 2>/dev/null)
  [[ "$type" == *"= _NET_WM_WINDOW_TYPE_DIALOG"* ]] || fail "$1: the box is not a dialog: $type"
  state=$(xprop -id "$BOX" _NET_WM_STATE 2>/dev/null)
  [[ "$state" == *_NET_WM_STATE_MODAL* ]] || fail "$1: the box is not modal: $state"
  # The box may get the focus before the window manager's last move of it has been made.
  wait_until "$1: the box, first at $(window_geometry "$BOX"), did not come to the centre of the screen" box_centred
}

box_off_centre() {
  ! box_centred
}

box_centred() {
  local bx by bwidth bheight
  read -r bx by bwidth bheight < <(window_geometry "$BOX")
  [[ "$bx $by" == "$(((E2E_SCREEN_WIDTH - bwidth) / 2)) $(((E2E_SCREEN_HEIGHT - bheight) / 2))" ]]
}

# Enter after the box is gone presses the focused button of the main window: "&More" draws a
# quotation and the program goes on, where "Close" would end it.
expect_focus_on_more() {
  press Return
  sleep 0.5
  kill -0 "$QUOLMES_PID" 2>/dev/null || fail "$1: Enter ended the program, so the focus was on Close"
}

wait_until "the main window is not active" has_focus "$main"
# The focus starts on "Close"; Tab moves it to "&More".
press Tab

open_about_box
expect_dialog_of_main_window "first opening"
press Return
wait_until "Enter did not close the About box" hidden "$BOX"
wait_until "the main window is not active again after Enter" has_focus "$main"
expect_focus_on_more "after Enter on OK"

open_about_box
expect_dialog_of_main_window "second opening"
read -r bx by _ _ < <(window_geometry "$BOX")
xdotool mousemove $((bx + 113)) $((by + 191)) click 1
wait_until "a click on OK did not close the About box" hidden "$BOX"
wait_until "the main window is not active again after a click on OK" has_focus "$main"
expect_focus_on_more "after a click on OK"

# A box the user moved away opens centred again.
open_about_box
xdotool windowmove "$BOX" 40 50
wait_until "the About box was not moved" box_off_centre
press alt+F4
wait_until "Alt+F4 did not close the About box" hidden "$BOX"
wait_until "the main window is not active again after Alt+F4" has_focus "$main"
expect_focus_on_more "after Alt+F4"
open_about_box
expect_dialog_of_main_window "opening after a move"
press Return
wait_until "Enter did not close the About box after a move" hidden "$BOX"
wait_until "the main window is not active again after the move" has_focus "$main"

# A click on the main window's title bar leaves the keyboard with the box: Enter closes it.
open_about_box
read -r mx my _ _ <<<"$main_place"
xdotool mousemove $((mx + 100)) $((my - 8)) click 1
sleep 0.3
wait_until "the box is not active after a click on the main window's title bar" has_focus "$BOX"
press Return
wait_until "Enter after a click on the main window's title bar did not close the About box" hidden "$BOX"
wait_until "the main window is not active again after the title bar click" has_focus "$main"
expect_focus_on_more "after the title bar click"

# Minimised, the box takes the main window with it, so that no window is left on the screen that
# takes no input; activating the main window as a task list does brings both back, the box in front.
open_about_box
xdotool windowminimize "$BOX"
wait_until "the About box was not minimised" hidden "$BOX"
wait_until "the main window stayed on the screen without the box" hidden "$main"
xdotool windowactivate "$main" >/dev/null 2>&1 || true
wait_until "activating the main window did not bring it back" viewable "$main"
wait_until "activating the main window did not bring the box back" viewable "$BOX"
wait_until "the box that came back is not active" has_focus "$BOX"

# Activating the box itself brings the main window back with it.
xdotool windowminimize "$BOX"
wait_until "the About box was not minimised" hidden "$BOX"
wait_until "the main window stayed on the screen without the box" hidden "$main"
xdotool windowactivate "$BOX" >/dev/null 2>&1 || true
wait_until "activating the box did not bring it back" viewable "$BOX"
wait_until "activating the box did not bring the main window back" viewable "$main"
wait_until "the box that came back is not active" has_focus "$BOX"

# A click on the main window, raised over the box, brings the box to the front again.
xdotool windowraise "$main"
wait_until "the main window did not come back to its place" at_place "$main" "$main_place"
read -r mx my _ _ <<<"$main_place"
xdotool mousemove $((mx + 100)) $((my + 100)) click 1
sleep 0.3
wait_until "the box is not active after a click on the main window" has_focus "$BOX"

# The box still works as before, and the main window takes its focus back.
press Return
wait_until "Enter did not close the About box" hidden "$BOX"
wait_until "the main window is not active again" has_focus "$main"
expect_focus_on_more "after the box came back"

# Close, through its access-free way: Tab to it and Enter.
press shift+Tab
press Return
expect_exit_code 0
