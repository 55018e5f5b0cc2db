#!/usr/bin/env bash
# The About box as the desktop shows it: Alt+A on the main window opens a modal window titled
# "About", centred, with the focus on "OK"; while it is shown the main window takes no input and
# Esc closes nothing; the mouse on the title changes nothing; Enter and Alt+F4 close it, and the
# main window reacts again with the quotation it showed before. Every opening looks the same. Saves
# a screenshot of the box when E2E_SCREENSHOTS names a folder.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
printf '%%%%\r\nA quotation that stays the same while the About box comes and goes.\r\n%%%%\r\n' >"$E2E_RUN/quotes.txt"
start_quolmes
main="$QUOLMES_WINDOW"

# Whether a window is mapped on the screen.
viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"
}

wait_until_hidden() {
  local tries=0
  while viewable "$1"; do
    ((tries++ < 100)) || fail "$2"
    sleep 0.1
  done
}

# Waits until the given window has the keyboard focus.
wait_for_focus() {
  local tries=0
  until [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; do
    ((tries++ < 100)) || fail "$2 (the focus is on window $(xdotool getwindowfocus))"
    sleep 0.1
  done
}

# Opens the box with Alt+A; sets BOX to its window once it has the focus.
open_about_box() {
  press alt+a
  BOX=$(wait_for_window_named '^About$')
  wait_for_focus "$BOX" "the About box did not get the focus"
  # The focus frame and the title are drawn once the box is active.
  sleep 0.5
}

# Saves a screenshot of a window and waits until two in a row agree, so that nothing is caught
# half drawn.
steady_screenshot() {
  local id="$1" file="$2" tries=0
  import -window "$id" "$file"
  while :; do
    sleep 0.2
    import -window "$id" "png:$file.next"
    cmp -s <(convert "$file" rgb:-) <(convert "$file.next" rgb:-) && return 0
    mv "$file.next" "$file"
    ((tries++ < 20)) || fail "window $id does not stop changing"
  done
}

same_picture() {
  [[ "$(compare -metric AE "$1" "$2" null: 2>&1)" == 0 ]]
}

sleep 0.5
steady_screenshot "$main" "$E2E_WORK/main-before.png"

open_about_box
wait_for_title "$BOX" "About"
read -r x y width height < <(window_geometry "$BOX")
[[ "$width" == 227 && "$height" == 206 ]] || fail "client area is ${width}x${height}, expected 227x206"
dx=$((2 * x + width - E2E_SCREEN_WIDTH))
dy=$((2 * y + height - E2E_SCREEN_HEIGHT))
((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4)) || fail "the box at $x,$y is not centred on the screen"
expect_fixed_frame "$BOX" "the About box"
steady_screenshot "$BOX" "$E2E_WORK/about.png"

# The picture: the raised panel's face around the icon, and the yellow title over it.
title=$(colours_in "$E2E_WORK/about.png" 121x78+80+16)
grep -q "#FFFF00" <<<"$title" || fail "the title shows no yellow: $title"
grep -q "#808080" <<<"$title" || fail "the title shows no grey shadow: $title"
grep -q "#000000" <<<"$title" || fail "the title shows no black copy: $title"
if [[ -n "${E2E_SCREENSHOTS:-}" ]]; then
  mkdir -p "$E2E_SCREENSHOTS"
  cp "$E2E_WORK/about.png" "$E2E_SCREENSHOTS/about-box.png"
fi

# Esc closes nothing.
press Escape
sleep 0.5
viewable "$BOX" || fail "Esc closed the About box"

# The main window takes no input: a click on its "Close" would end the program.
read -r mx my _ _ < <(window_geometry "$main")
xdotool mousemove $((mx + 416)) $((my + 181)) click 1
sleep 0.5
kill -0 "$QUOLMES_PID" 2>/dev/null || fail "a click on the main window's Close ended the program while the box was shown"
viewable "$BOX" || fail "a click on the main window closed the About box"

# Clicking and dragging on the title changes nothing.
xdotool mousemove $((x + 130)) $((y + 50)) click 1
xdotool mousedown 1 mousemove $((x + 160)) $((y + 70)) mouseup 1
xdotool mousemove $((x + 5)) $((y + 5))
wait_for_focus "$BOX" "the About box lost the focus"
sleep 0.3
steady_screenshot "$BOX" "$E2E_WORK/about-after-title.png"
same_picture "$E2E_WORK/about.png" "$E2E_WORK/about-after-title.png" \
  || fail "clicking or dragging on the title changed the box"

# Enter presses "OK", which has the focus.
press Return
wait_until_hidden "$BOX" "Enter did not close the About box"
wait_for_focus "$main" "the main window is not active again after Enter"
sleep 0.5
steady_screenshot "$main" "$E2E_WORK/main-after.png"
same_picture "$E2E_WORK/main-before.png" "$E2E_WORK/main-after.png" \
  || fail "the main window does not show what it showed before the box"

# A second opening looks exactly like the first; Alt+F4 closes it like "OK".
open_about_box
steady_screenshot "$BOX" "$E2E_WORK/about-again.png"
same_picture "$E2E_WORK/about.png" "$E2E_WORK/about-again.png" || fail "the second opening differs from the first"
press alt+F4
wait_until_hidden "$BOX" "Alt+F4 did not close the About box"
kill -0 "$QUOLMES_PID" 2>/dev/null || fail "Alt+F4 on the About box ended the program"
wait_for_focus "$main" "the main window is not active again after Alt+F4"

# The main window reacts again: the focus is still on "Close".
press Return
expect_exit_code 0
[[ ! -s "$E2E_WORK/stderr" ]] || fail "the program wrote to the standard error: $(cat "$E2E_WORK/stderr")"
