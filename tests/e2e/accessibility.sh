#!/usr/bin/env bash
# What a screen reader finds, read from the desktop's accessibility bus: the main window as a dialog
# named by the application's title (its title bar stays empty), the heading, the caption, the
# quotation as shown and the four buttons, each where it is drawn, and no gradient, bevel or
# picture; after each "&More" the new quotation is announced, the same text that Alt+C copies, and
# shown as a notification outside the tree; focus moves are reported; the About box joins the
# program's windows as a modal alert, read out whole, with its title, version, author line, comment
# and "OK", and leaves them again, nothing behind, when it closes; "Close" pressed through the bus
# ends the program.
source "$(dirname "$0")/lib.sh"
start_display
start_accessibility_bus
prepare_run_folder
# Quotations of our own: access-key marks, a doubled ampersand, several lines.
printf '%%%%\rSalt &pepper\rand more\r%%%%\rTom && Jerry\r%%%%\rOne line only\r%%%%\rFirst\rSecond\rThird\r%%%%\r' \
  >"$E2E_RUN/quotes.txt"
start_quolmes
TITLE="What would your QUOLMES say?"
a11y wait "$QUOLMES_PID" "$TITLE"

# Checks the tree of a shown window against rows "PATH|ROLE|NAME|DESCRIPTION|EXTENTS|STATES": each
# object at its index path with exactly that role, name, description and extents (relative to the
# window's, which are the window's own on the screen), and with at least the listed states; and no
# object beyond the rows.
check_tree() {
  local window="$1"
  shift
  local tree="$E2E_WORK/tree"
  a11y tree "$QUOLMES_PID" "$window" >"$tree" || fail "cannot read the tree of \"$window\""
  local row path role name description where wanted line state got_role got_name got_description got_where got_states
  for row in "$@"; do
    IFS='|' read -r path role name description where wanted <<<"$row"
    # Tabs are blanks to read, which would fold an empty field away; bars are not.
    line=$(awk -F'\t' -v p="$path" '$1 == p { print $2 "|" $3 "|" $4 "|" $5 "|" $6 }' "$tree")
    [[ -n "$line" ]] || fail "\"$window\" has nothing at $path (wanted $role \"$name\"); tree:"$'\n'"$(cat "$tree")"
    IFS='|' read -r got_role got_name got_description got_where got_states <<<"$line"
    [[ "$got_role|$got_name|$got_description|$got_where" == "$role|$name|$description|$where" ]] \
      || fail "at $path of \"$window\": $got_role \"$got_name\" \"$got_description\" at $got_where, wanted $role \"$name\" \"$description\" at $where"
    for state in ${wanted//,/ }; do
      [[ ",$got_states," == *",$state,"* ]] || fail "$role \"$name\" is not $state: $got_states"
    done
  done
  [[ $(wc -l <"$tree") == "$#" ]] || fail "\"$window\" holds more than expected:"$'\n'"$(cat "$tree")"
}

# The text Alt+C puts on the clipboard, which is the quotation as its label shows it, on one line
# as the label's name has it.
copied_quotation() {
  copy_shown_quotation "the copy" "$E2E_WORK/copied"
  a11y joined "$E2E_WORK/copied"
}

read -r x y width height < <(window_geometry "$QUOLMES_WINDOW")
main_window() {
  check_tree "$TITLE" \
    ".|dialog|$TITLE||$x,$y,$width,$height|active,showing" \
    "0|label|What would your Quolmes say?||20,3,329,23|showing" \
    "1|panel|||16,30,329,165|showing" \
    "1/0|label|$1||56,62,265,129|showing" \
    "1/1|label|Recently overheard...||72,46,257,16|showing" \
    "2|filler|||360,170,113,23|showing" \
    "2/0|push button|Close||360,170,113,23|focusable,showing" \
    "3|filler|||360,30,113,23|showing" \
    "3/0|push button|More||360,30,113,23|focusable,showing" \
    "4|filler|||360,60,113,23|showing" \
    "4/0|push button|About...||360,60,113,23|focusable,showing" \
    "5|filler|||360,90,113,23|showing" \
    "5/0|push button|Copy to the Clipboard||360,90,113,23|focusable,showing"
}

[[ "$(text_property "$QUOLMES_WINDOW" _NET_WM_NAME)" == "" ]] || fail "the title bar is not empty"
first=$(copied_quotation)
main_window "$first"

# Each "&More" announces the new quotation, by name and as new text.
for draw in 1 2 3 4 5; do
  a11y watch "$QUOLMES_PID" label object:property-change:accessible-name object:text-changed:insert \
    -- xdotool key --clearmodifiers alt+m >"$E2E_WORK/events" || fail "draw $draw was not announced"
  quotation=$(copied_quotation)
  named=$(awk -F'\t' '$1 == "object:property-change:accessible-name" { print $3 }' "$E2E_WORK/events")
  inserted=$(awk -F'\t' '$1 == "object:text-changed:insert" { print $3 }' "$E2E_WORK/events")
  [[ "$named" == "$quotation" ]] || fail "draw $draw announced the name \"$named\", Alt+C copied \"$quotation\""
  [[ "$inserted" == "$quotation" ]] || fail "draw $draw announced the text \"$inserted\", Alt+C copied \"$quotation\""
  main_window "$quotation"
done

# Each "&More" also shows a notification that says the new quotation, which a screen reader speaks
# wherever the focus is; it stays out of the tree.
for draw in 1 2 3; do
  a11y watch "$QUOLMES_PID" notification object:state-changed:showing \
    -- xdotool key --clearmodifiers alt+m >"$E2E_WORK/events" || fail "draw $draw showed no notification"
  quotation=$(copied_quotation)
  spoken=$(cut -f3 "$E2E_WORK/events")
  [[ "$spoken" == "$quotation" ]] || fail "draw $draw notified \"$spoken\", Alt+C copied \"$quotation\""
  main_window "$quotation"
done

# Tab moves the focus from "Close" to "&More", and the bus hears of it.
a11y watch "$QUOLMES_PID" "push button" object:state-changed:focused -- xdotool key --clearmodifiers Tab \
  >"$E2E_WORK/events" || fail "the focus move was not reported"
[[ "$(cut -f2 "$E2E_WORK/events")" == "More" ]] || fail "the focus went to $(cut -f2 "$E2E_WORK/events")"

ABOUT=(
  ".|alert|About||*|active,modal,showing"
  "0|panel|||8,8,209,169|showing"
  "0/0|label|Version 1.0||19,56,41,25|showing"
  "0/1|label|Written by the Quolmes team||27,96,170,13|showing"
  "0/2|label|A quotation drawn at random, the way it might be overheard by QUOLMES.          Share it with your friends.||19,116,186,39|showing"
  "0/3|label|What would your Quolmes say?||80,16,121,78|showing"
  "1|filler|||77,180,73,23|showing"
  "1/0|push button|OK||77,180,73,23|focused,showing"
)
for opening in 1 2; do
  a11y watch "$QUOLMES_PID" application object:children-changed:add -- xdotool key --clearmodifiers alt+a \
    >/dev/null || fail "opening $opening: the program did not announce a new window"
  a11y wait "$QUOLMES_PID" About || fail "opening $opening: no About box on the bus"
  box=$(wait_for_window_named '^About$')
  read -r bx by bwidth bheight < <(window_geometry "$box")
  check_tree About "${ABOUT[@]/\*/$bx,$by,$bwidth,$bheight}"
  a11y watch "$QUOLMES_PID" application object:children-changed:remove -- xdotool key --clearmodifiers Return \
    >/dev/null || fail "opening $opening: the program did not announce that the window went"
  a11y wait "$QUOLMES_PID" About gone || fail "opening $opening: the About box stayed on the bus"
  a11y windows "$QUOLMES_PID" >"$E2E_WORK/windows"
  [[ "$(cut -f1,2 "$E2E_WORK/windows")" == "dialog	$TITLE" ]] \
    || fail "after the About box the program shows: $(cat "$E2E_WORK/windows")"
  main_window "$quotation"
done

# A screen reader's press of "Close" ends the program.
a11y press "$QUOLMES_PID" "push button" Close
expect_exit_code 0
