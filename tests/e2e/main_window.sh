#!/usr/bin/env bash
# The main window as the desktop shows it: centred, fixed in size, with an empty title bar and the
# application's title as the program's name; the focus starts on "Close", so Enter ends the
# program with exit code 0. Saves a screenshot of the window when E2E_SCREENSHOTS names a folder.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
# One quotation, long enough to wrap inside the panel, so that the screenshot is always the same.
printf '%%%%\r\nA quotation that runs on for longer than one line of the panel wraps between its words, the way a careful reader would break it.\r\n%%%%\r\n' \
  >"$E2E_RUN/quotes.txt"
start_quolmes
id="$QUOLMES_WINDOW"

wait_for_title "$id" ""
[[ "$(xprop -id "$id" -notype WM_CLASS)" == 'WM_CLASS = "quolmes", "What would your QUOLMES say?"' ]] \
  || fail "WM_CLASS is $(xprop -id "$id" -notype WM_CLASS)"
[[ "$(text_property "$id" _NET_WM_ICON_NAME)" == "What would your QUOLMES say?" ]] \
  || fail "icon name is $(text_property "$id" _NET_WM_ICON_NAME)"
icon=$(xprop -id "$id" _NET_WM_ICON)
grep -q "Icon (" <<<"$icon" || fail "the window carries no icon"

read -r x y width height < <(window_geometry "$id")
[[ "$width" == 486 && "$height" == 211 ]] || fail "client area is ${width}x${height}, expected 486x211"
dx=$((2 * x + width - E2E_SCREEN_WIDTH))
dy=$((2 * y + height - E2E_SCREEN_HEIGHT))
((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4)) || fail "window at $x,$y is not centred on the screen"

# Fixed size: the size hints allow one size only, the window's hints offer no resizing,
# minimising or maximising (openbox offers minimising anyway), the window manager allows no
# resizing or maximising, and a request for another size changes nothing.
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
grep -q "minimum size: 486 by 211" <<<"$hints" || fail "minimum size hint: $hints"
grep -q "maximum size: 486 by 211" <<<"$hints" || fail "maximum size hint: $hints"
expect_fixed_frame "$id" "the main window"
xdotool windowsize "$id" 700 500
sleep 0.5
read -r _ _ width height < <(window_geometry "$id")
[[ "$width" == 486 && "$height" == 211 ]] || fail "the window took the size ${width}x${height}"

# The quotation panel holds text, and the heading is white.
shot="$E2E_WORK/window.png"
import -window "$id" "$shot"
# The quotation fills more than one line of the panel: lines are 16 pixels apart.
for line in 0 1 2; do
  panel=$(colours_in "$shot" "265x14+56+$((62 + 16 * line))")
  grep -qv "#FFFFFF" <<<"$panel" || fail "line $((line + 1)) of the quotation panel shows no text"
done
heading=$(colours_in "$shot" 329x23+20+3)
grep -q "#FFFFFF" <<<"$heading" || fail "the heading shows no white"
if [[ -n "${E2E_SCREENSHOTS:-}" ]]; then
  mkdir -p "$E2E_SCREENSHOTS"
  cp "$shot" "$E2E_SCREENSHOTS/main-window.png"
fi

press Return
expect_exit_code 0
[[ ! -s "$E2E_WORK/stderr" ]] || fail "the program wrote to the standard error: $(cat "$E2E_WORK/stderr")"
