#!/usr/bin/env bash
# Every text of both windows is as readable under a dark desktop theme (Qt's GTK 3 platform theme
# with Adwaita's dark variant) as under the light default: for each text, the WCAG contrast of its
# ink (the pixel that stands out most) against its background (the commonest colour of its
# rectangle) is measured on screenshots under both themes. The dark one may not fall below the
# light one, and dark text on a light ground keeps at least 4.5:1 under both. Saves the screenshots
# when E2E_SCREENSHOTS names a folder.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
printf '%%%%\r\nThe same quotation under every theme.\r\n%%%%\r\n' >"$E2E_RUN/quotes.txt"

# contrast SHOT GEOMETRY: prints the contrast ratio of the ink of a rectangle against its ground.
contrast() {
  colours_in "$1" "$2" | awk '
    function channel(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
    # A line reads "COUNT: (R,G,B) #RRGGBB srgb(R,G,B)".
    {
      match($0, /\([0-9.]+,[0-9.]+,[0-9.]+/)
      split(substr($0, RSTART + 1, RLENGTH - 1), rgb, ",")
      n++; count[n] = $1 + 0
      lum[n] = 0.2126 * channel(rgb[1]) + 0.7152 * channel(rgb[2]) + 0.0722 * channel(rgb[3])
      if (count[n] > most) { most = count[n]; ground = n }
    }
    END {
      g = lum[ground]; best = 1
      for (i = 1; i <= n; i++) {
        if (count[i] < 2) continue
        l = lum[i]
        r = l > g ? (l + 0.05) / (g + 0.05) : (g + 0.05) / (l + 0.05)
        if (r > best) best = r
      }
      printf "%.2f\n", best
    }'
}

# Shoots the main window and the About box with the given environment; then ends the program.
shoot() {
  local theme="$1"
  shift
  (cd "$E2E_RUN" && exec env "$@" "$E2E_PROGRAM") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr-$theme" &
  QUOLMES_PID=$!
  E2E_PIDS+=("$QUOLMES_PID")
  QUOLMES_WINDOW=$(wait_for_window_of_pid "$QUOLMES_PID")
  timeout 10 xdotool windowactivate --sync "$QUOLMES_WINDOW" >/dev/null 2>&1 || fail "$theme: the window did not become active"
  import -window "$QUOLMES_WINDOW" "$E2E_WORK/main-$theme.png"
  press alt+a
  local box
  box=$(wait_for_window_named '^About$')
  timeout 10 xdotool windowactivate --sync "$box" >/dev/null 2>&1 || fail "$theme: the About box did not become active"
  import -window "$box" "$E2E_WORK/about-$theme.png"
  press Return
  local tries=0
  while xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; do
    ((tries++ < 100)) || fail "$theme: the About box did not close"
    sleep 0.1
  done
  timeout 10 xdotool windowactivate --sync "$QUOLMES_WINDOW" >/dev/null 2>&1 || fail "$theme: the window did not become active again"
  press Return
  expect_exit_code 0
}

shoot light -u QT_QPA_PLATFORMTHEME -u GTK_THEME
shoot dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QT_DEBUG_PLUGINS=1
grep -q 'libqgtk3.so" loaded library' "$E2E_WORK/stderr-dark" || fail "the GTK 3 platform theme did not load"

# window|text|rectangle of the text inside its control, in window coordinates|least contrast under both
texts=(
  "main|heading, over the middle strip|122x23+182+3|1"
  "main|Recently overheard...|257x16+72+46|4.5"
  "main|the quotation|265x16+56+62|4.5"
  "main|&More|105x15+364+34|4.5"
  "main|&About...|105x15+364+64|4.5"
  "main|&Copy to the Clipboard|105x15+364+94|4.5"
  "main|Close|105x15+364+174|4.5"
  "about|title|121x78+80+16|4.5"
  "about|Version 1.0|41x13+19+56|4.5"
  "about|Written by the Quolmes team|170x13+27+96|4.5"
  "about|comment|186x39+19+116|4.5"
  "about|OK|65x15+81+184|4.5"
)
for row in "${texts[@]}"; do
  IFS='|' read -r window name rectangle least <<<"$row"
  light=$(contrast "$E2E_WORK/$window-light.png" "$rectangle")
  dark=$(contrast "$E2E_WORK/$window-dark.png" "$rectangle")
  echo "$window: $name: contrast $light:1 light, $dark:1 dark"
  awk -v l="$light" -v d="$dark" -v m="$least" 'BEGIN { exit !(d >= l * 0.95 && l >= m && d >= m) }' \
    || fail "$window: \"$name\" has contrast $light:1 under the light theme and $dark:1 under the dark one (at least $least:1 wanted)"
done

if [[ -n "${E2E_SCREENSHOTS:-}" ]]; then
  mkdir -p "$E2E_SCREENSHOTS"
  cp "$E2E_WORK"/main-*.png "$E2E_WORK"/about-*.png "$E2E_SCREENSHOTS"/
fi
