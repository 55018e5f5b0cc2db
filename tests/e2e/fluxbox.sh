#!/usr/bin/env bash
# Under fluxbox, which takes the functions it offers a window from the window's Motif hints: both
# windows are offered neither resizing, minimising nor maximising. Fluxbox maximises a window with
# Alt+F10 and resizes it on request all the same; the window's content then stays as it was, in its
# top-left corner and not stretched, with the form's colour (the button face) around it.
source "$(dirname "$0")/lib.sh"
start_display fluxbox
prepare_run_folder
printf '%%%%\r\nA quotation that stays put while the window grows.\r\n%%%%\r\n' >"$E2E_RUN/quotes.txt"
start_quolmes
main="$QUOLMES_WINDOW"

expect_fixed_frame "$main" "the main window" MINIMIZE FULLSCREEN
press alt+a
box=$(wait_for_window_named '^About$')
expect_fixed_frame "$box" "the About box" MINIMIZE FULLSCREEN
press Return
wait_until "Enter did not close the About box" bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"
timeout 10 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || fail "the main window did not become active again"
sleep 0.5
import -window "$main" "$E2E_WORK/before.png"

grown() {
  local width height
  read -r _ _ width height < <(window_geometry "$main")
  ((width > 486 && height > 211))
}

# Fails unless the window's first 486 x 211 pixels are those of the window before it grew and the
# rest is the button face.
expect_content_unchanged() {
  import -window "$main" "$E2E_WORK/grown.png"
  convert "$E2E_WORK/grown.png" -crop 486x211+0+0 +repage "$E2E_WORK/content.png"
  [[ "$(compare -metric AE "$E2E_WORK/before.png" "$E2E_WORK/content.png" null: 2>&1)" == 0 ]] \
    || fail "$1: the window's content changed as the window grew"
  local width height around
  read -r _ _ width height < <(window_geometry "$main")
  around=$(colours_in "$E2E_WORK/grown.png" "$((width - 486))x${height}+486+0"; colours_in "$E2E_WORK/grown.png" "486x$((height - 211))+0+211")
  [[ "$(grep -c . <<<"$around")" == 2 ]] && ! grep -qv '#C0C0C0' <<<"$around" \
    || fail "$1: the window shows more than the button face around its content: $around"
}

press alt+F10
wait_until "Alt+F10 did not maximise the window, so the test has nothing to check" grown
sleep 0.5
expect_content_unchanged "maximised"
press alt+F10
wait_until "Alt+F10 did not give the window its size back" bash -c "xwininfo -id $main | grep -q 'Width: 486'"

# A size that keeps the window on the screen, where a screenshot sees all of it.
xdotool windowsize "$main" 700 400
wait_until "fluxbox did not resize the window, so the test has nothing to check" grown
sleep 0.5
expect_content_unchanged "resized on request"

press Return
expect_exit_code 0
