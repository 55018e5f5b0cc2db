#!/usr/bin/env bash
# The modal About box on a Wayland compositor, driven from outside with real input: the program
# runs on Qt's Wayland platform in weston, which runs in a window of the private X display and
# passes on the clicks and keys sent there. A click on the main window's panel or title bar while
# the box is open leaves the keyboard with the box, so Enter closes it; the main window then takes
# the keyboard again, and Alt+C copies its quotation. Weston places each window where it likes, so
# the main window is found by its white panel on a screenshot. What the program and weston tell
# each other comes from WAYLAND_DEBUG=client: which surface has the pointer and the keyboard, and
# when the box goes.
source "$(dirname "$0")/lib.sh"
start_display
start_wayland wayland-modal-box
prepare_run_folder
printf '%%%%\rA quotation for the keyboard.\r%%%%\r' >"$E2E_RUN/quotes.txt"
printf 'A quotation for the keyboard.' >"$E2E_WORK/expected"

show_weston_window

WAYLAND_LOG="$E2E_WORK/wayland.log"
(cd "$E2E_RUN" && QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client exec "$E2E_PROGRAM") \
  >"$E2E_WORK/stdout" 2>"$WAYLAND_LOG" &
QUOLMES_PID=$!
E2E_PIDS+=("$QUOLMES_PID")

# The bounding box "WIDTHxHEIGHT+X+Y" of the largest pure white area of a screenshot.
white_area() {
  convert "$1" -fill black +opaque white -define connected-components:verbose=true \
    -define connected-components:area-threshold=5000 -connected-components 4 null: \
    | awk '$NF == "srgb(255,255,255)" && $4 > best { best = $4; box = $2 } END { if (box) print box; else exit 1 }'
}

is_white() {
  [[ "$(convert "$1" -format "%[hex:u.p{$2,$3}]" info:)" == FFFFFF ]]
}

# The main window is the first with an app id; it has the keyboard once it is shown.
LOG_SINCE=1
wait_until "the program showed no window" window_asking set_app_id >/dev/null
read -r main_surface main_toplevel < <(window_asking set_app_id)
wait_until "the main window did not get the keyboard" keyboard_on "$main_surface"

# Its panel, the one large white area on the screen before the box opens.
shot="$E2E_WORK/screen.png"
panel_found() {
  screenshot_window "$WESTON_WINDOW" "$shot" && panel=$(white_area "$shot")
}
wait_until "no white panel of the main window on weston's screen" panel_found
IFS='x+' read -r panel_width panel_height panel_x panel_y <<<"$panel"

# Alt+A opens the box, the dialog of the main window, and the keyboard goes to it; sets BOX_SURFACE
# and BOX_TOPLEVEL.
open_about_box() {
  LOG_SINCE=$(next_log_line)
  press alt+a
  wait_until "$1: Alt+A opened no box as the dialog of the main window" window_asking "set_parent\($main_toplevel\)" >/dev/null
  read -r BOX_SURFACE BOX_TOPLEVEL < <(window_asking "set_parent\($main_toplevel\)")
  wait_until "$1: the About box did not get the keyboard" keyboard_on "$BOX_SURFACE"
}

# The surface under the pointer and the pointer's place on it, "SURFACE X Y", from the last
# wl_pointer.enter and wl_pointer.motion of the log.
pointer_place() {
  grep -oE 'wl_pointer@[0-9]+\.(enter\([0-9]+, wl_surface@[0-9]+|motion\([0-9]+), [0-9.]+, [0-9.]+' "$WAYLAND_LOG" \
    | awk -F'[(, ]+' '/enter/ { surface = $3; x = $4; y = $5 } /motion/ { x = $3; y = $4 }
      END { printf "%s %d %d\n", surface, x, y }'
}

# Moves the pointer to a point of weston's screen and waits until the program hears of it there.
hover() {
  LOG_SINCE=$(next_log_line)
  xdotool mousemove --window "$WESTON_WINDOW" "$1" "$2"
  wait_until "the program did not see the pointer move to $1,$2" logged 'wl_pointer@[0-9]+\.(enter|motion)'
}

# Clicks where the pointer is, on the main window, while the box is open. Weston tells of a change
# of keyboard focus before it passes on the press (the release may go to weston alone, once a press
# on the title bar has started a move), and keeps the keyboard on the box because the box named the
# main window its parent: a box without a parent loses the keyboard to the main window here
# (wl_keyboard.leave of the box, wl_keyboard.enter of the main window, then the press), and weston
# 10 offers no xdg_activation_v1 through which the program could take it back. Enter then closes
# the box, and the keyboard goes back to the main window.
click_main_window_then_enter() {
  local name="$1"
  LOG_SINCE=$(next_log_line)
  xdotool click 1
  wait_until "$name: the program got no click" logged 'wl_pointer@[0-9]+\.button\([0-9]+, [0-9]+, 272, 1\)'
  LOG_SINCE=1
  keyboard_on "$BOX_SURFACE" || fail "$name: after the click the keyboard is on $(keyboard_surface), not on the box $BOX_SURFACE"
  LOG_SINCE=$(next_log_line)
  press Return
  wait_until "$name: Enter after the click did not close the About box" logged "$BOX_TOPLEVEL\\.destroy\\(\\)"
  wait_until "$name: the main window did not get the keyboard back after the box closed" keyboard_on "$main_surface"
}

# Whether the pointer is on the main window.
pointer_on_main_window() {
  local surface
  read -r surface _ _ < <(pointer_place)
  [[ "$surface" == "$main_surface" ]]
}

# On the panel: a point that the box leaves uncovered, searched on a grid over the panel.
open_about_box "panel"
screenshot_window "$WESTON_WINDOW" "$shot"
# From weston's corner, off the program's windows, every point of the search is a move.
xdotool mousemove --window "$WESTON_WINDOW" 0 0
click_x="" click_y=""
for row in 1 2 3 4 5; do
  for column in 1 2 3 4 5; do
    x=$((panel_x + panel_width * column / 6)) y=$((panel_y + panel_height * row / 6))
    is_white "$shot" "$x" "$y" || continue
    hover "$x" "$y"
    if pointer_on_main_window; then
      click_x=$x click_y=$y
      break 2
    fi
  done
done
[[ -n "$click_x" ]] || fail "panel: the About box covers the whole panel of the main window"
click_main_window_then_enter "panel"

# On the title bar that Qt draws at the top of the main window's surface, whose place on the screen
# the click on the panel showed: a point of it that the box leaves uncovered, searched with the
# pointer along the bar.
read -r _ surface_x surface_y < <(pointer_place)
origin_x=$((click_x - surface_x)) origin_y=$((click_y - surface_y))
open_about_box "title bar"
title_found=""
for ((x = origin_x + 40; x < panel_x + panel_width; x += 40)); do
  hover "$x" $((origin_y + 8))
  if pointer_on_main_window; then
    title_found=yes
    break
  fi
done
[[ -n "$title_found" ]] || fail "title bar: the About box covers the whole title bar of the main window"
title_click=$(next_log_line)
click_main_window_then_enter "title bar"
# A press on the title bar asks weston to move the window, which shows where the click landed.
LOG_SINCE=$title_click
logged "$main_toplevel\\.move\\(" || fail "title bar: the click did not land on the title bar, the main window asked for no move"

# Alt+C reaches the main window: the clipboard holds its quotation.
press alt+c
tries=0
until timeout 5 wl-paste --no-newline >"$E2E_WORK/pasted" 2>/dev/null && cmp -s "$E2E_WORK/pasted" "$E2E_WORK/expected"; do
  ((tries++ < 100)) || fail "Alt+C after the box closed did not copy the quotation: wl-paste reads $(od -c "$E2E_WORK/pasted" | head -n 5)"
  sleep 0.1
done
