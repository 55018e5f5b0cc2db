#!/usr/bin/env bash
# Both windows on a screen of more pixels per inch: with Qt's device scaling off they grow by the
# ratio of the desktop's font resolution (QT_FONT_DPI, or Xft.dpi in the X resources) to the
# layouts' 96; with it on (Qt's default) Qt scales them itself by the same ratio, and nothing is
# scaled twice. The heading and the quotation are drawn where the scaled layout puts them. Saves
# a screenshot of both windows of the first case when E2E_SCREENSHOTS names a folder.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
printf '%%%%\r\nA quotation that runs on for longer than one line of the panel wraps between its words, the way a careful reader would break it.\r\n%%%%\r\n' \
  >"$E2E_RUN/quotes.txt"

# name|X resources|environment (separated by ",")|main window|About box|pixels per inch
CASES=(
  "font resolution 144, unscaled||QT_ENABLE_HIGHDPI_SCALING=0,QT_FONT_DPI=144|729x317|341x309|144"
  "Xft.dpi 192, unscaled|Xft.dpi: 192|QT_ENABLE_HIGHDPI_SCALING=0|972x422|454x412|192"
  "font resolution 144, scaled by Qt||QT_FONT_DPI=144|729x317|341x309|144"
)

# Fails unless the window's client area has the given size.
expect_size() {
  local width height
  read -r _ _ width height < <(window_geometry "$2")
  [[ "${width}x$height" == "$3" ]] || fail "$1: the client area is ${width}x$height, expected $3"
}

# A length of the 96 pixels per inch layout at the case's resolution.
scaled() {
  echo $((($1 * PIXELS_PER_INCH + 48) / 96))
}

for entry in "${CASES[@]}"; do
  IFS='|' read -r name resources environment main_size box_size PIXELS_PER_INCH <<<"$entry"
  xrdb -remove
  [[ -z "$resources" ]] || xrdb -merge <<<"$resources"
  IFS=',' read -r -a changes <<<"$environment"
  start_quolmes_in_environment "${changes[@]}" --
  expect_size "$name" "$QUOLMES_WINDOW" "$main_size"

  shot="$E2E_WORK/main.png"
  sleep 0.5
  import -window "$QUOLMES_WINDOW" "$shot"
  # The heading is white across its label; the quotation fills three lines of the panel, which
  # start where the layout's 32nd pixel of the panel lies and are 16 pixels apart at 96.
  heading=$(colours_in "$shot" "$(scaled 329)x$(scaled 23)+$(scaled 20)+$(scaled 3)")
  grep -q "#FFFFFF" <<<"$heading" || fail "$name: the heading shows no white"
  for line in 0 1 2; do
    text=$(colours_in "$shot" "$(scaled 265)x$(scaled 14)+$(scaled 56)+$(scaled $((62 + 16 * line)))")
    grep -qv "#FFFFFF" <<<"$text" || fail "$name: line $((line + 1)) of the quotation shows no text"
  done

  press alt+a
  box=$(wait_for_window_named '^About$')
  expect_size "$name" "$box" "$box_size"
  sleep 0.5
  import -window "$box" "$E2E_WORK/about.png"
  title=$(colours_in "$E2E_WORK/about.png" "$(scaled 121)x$(scaled 78)+$(scaled 80)+$(scaled 16)")
  grep -q "#FFFF00" <<<"$title" || fail "$name: the About box's title shows no yellow"
  if [[ -n "${E2E_SCREENSHOTS:-}" && "$entry" == "${CASES[0]}" ]]; then
    mkdir -p "$E2E_SCREENSHOTS"
    cp "$shot" "$E2E_SCREENSHOTS/main-window-$PIXELS_PER_INCH-dpi.png"
    cp "$E2E_WORK/about.png" "$E2E_SCREENSHOTS/about-box-$PIXELS_PER_INCH-dpi.png"
  fi
  press Return
  wait_until "$name: Enter did not close the About box" bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"
  press Return
  expect_exit_code 0
done
