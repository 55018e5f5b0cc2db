#!/usr/bin/env bash
# On a screen smaller than the windows, each window's frame has its top-left corner on the screen
# along every side where the window does not fit, so that its title bar and its left edge can be
# reached, and it is centred along a side where it fits: the main window (486 x 211) fits along no
# side of a 320 x 200 screen, the About box (227 x 206) only across.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_WIDTH=320
E2E_SCREEN_HEIGHT=200
start_display
prepare_run_folder
start_quolmes

# Prints "LEFT TOP RIGHT BOTTOM" of a window's frame in root coordinates, once the window manager
# has told the frame's extents.
frame_edges() {
  local extents x y width height left right top bottom
  extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null) || return 1
  [[ "$extents" == *=* ]] || return 1
  IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  read -r x y width height < <(window_geometry "$1")
  echo "$((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom))"
}

# Whether the frame of window $1 has its corner where the test wants it: at the screen's edge along
# each side flagged "edge", within the screen along each side flagged "within". Sets FRAME to where
# the frame is.
frame_placed() {
  local left top right bottom
  read -r left top right bottom < <(frame_edges "$1") || return 1
  FRAME="$left,$top to $right,$bottom"
  case "$2" in
    edge) ((left == 0)) || return 1 ;;
    within) ((left > 0 && right < E2E_SCREEN_WIDTH)) || return 1 ;;
  esac
  case "$3" in
    edge) ((top == 0)) || return 1 ;;
    within) ((top > 0 && bottom < E2E_SCREEN_HEIGHT)) || return 1 ;;
  esac
}

# Waits until frame_placed holds for the window; fails with the message and where the frame is.
expect_frame_placed() {
  local message="$1" tries=0
  shift
  FRAME="not framed"
  until frame_placed "$@"; do
    ((tries++ < 100)) || fail "$message: its frame reaches from $FRAME"
    sleep 0.1
  done
}

expect_frame_placed "the main window is not at the screen's corner" "$QUOLMES_WINDOW" edge edge

press alt+a
box=$(wait_for_window_named '^About$')
expect_frame_placed "the About box is not at the screen's top, centred across" "$box" within edge
press Return
wait_until "Enter did not close the About box" bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"

press Return
expect_exit_code 0
