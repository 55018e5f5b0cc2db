#!/usr/bin/env bash
# What Orca, the desktop's screen reader, says of the real program: the main window's opening with
# the first quotation; after each "&More" (Alt+M, Enter or Space) the new quotation, once, as Alt+C
# copies it, without the window's name; the About box whole as it opens, its version too, then "OK",
# and the main window again once it closes; flat review reads the labels and buttons, the new
# quotation among them; nothing anywhere speaks of pixels.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen_reader_lib.sh"
start_display
start_accessibility_bus
start_screen_reader
prepare_run_folder
# Quotations of our own, each of three words or more: access-key marks, a doubled ampersand,
# several lines.
printf '%%%%\rSalt &pepper\rand more\r%%%%\rTom && Jerry ran off\r%%%%\rOne line only\r%%%%\rFirst\rSecond\rThird\r%%%%\r' \
  >"$E2E_RUN/quotes.txt"
TITLE="What would your QUOLMES say?"
start_quolmes

# The quotation shown, as Alt+C copies it (as the label shows it), on one line as the label is read.
shown_quotation() {
  copy_shown_quotation "$1" "$E2E_WORK/copied"
  a11y joined "$E2E_WORK/copied"
}

# Fails unless what Orca said after the first COUNT utterances holds the given lines one after
# another.
expect_spoken_in_order() {
  local count="$1" message="$2"
  shift 2
  local said expected
  said=$(spoken_since "$count")
  expected=$(printf '%s\n' "$@")
  [[ $'\n'"$said"$'\n' == *$'\n'"$expected"$'\n'* ]] \
    || fail "$message; Orca said:"$'\n'"$said"$'\n'"wanted, in a row:"$'\n'"$expected"
}

wait_until_spoken 0 "Close push button." "Orca did not speak the focused button"
first=$(shown_quotation "the first quotation")
expect_spoken_in_order 0 "the opening did not speak the first quotation" \
  "$(as_utterance "$TITLE dialog What would your Quolmes say? $first")" "Close push button."

# Presses KEY, which draws a quotation, and fails unless Orca speaks the new one once, as Alt+C
# copies it, without the window's name; sets QUOTATION.
expect_draw_spoken() {
  local name="$1" key="$2" before spoken said
  before=$(spoken_count)
  press "$key"
  # Copied only once the draw has been announced: under load Alt+C could otherwise reach the
  # program before the key that draws.
  local tries=0
  until spoken_since "$before" | grep -q '^notification '; do
    ((tries++ < 300)) || fail "$name was not announced; Orca said:"$'\n'"$(spoken_since "$before")"
    sleep 0.1
  done
  QUOTATION=$(shown_quotation "$name")
  spoken=$(as_utterance "notification $QUOTATION")
  wait_until_spoken "$before" "$spoken" "$name was not spoken as \"$spoken\""
  # Whatever comes late comes within a moment.
  sleep 1
  said=$(spoken_since "$before")
  [[ $(grep -cxF "$spoken" <<<"$said") == 1 ]] || fail "$name was spoken more than once: $said"
  [[ "$said" != *"$TITLE"* ]] || fail "$name repeated the window's name: $said"
}

for draw in 1 2 3; do
  expect_draw_spoken "draw $draw" alt+m
done

before=$(spoken_count)
press alt+a
wait_until_spoken "$before" "OK push button." "Orca did not speak the About box's OK"
expect_spoken_in_order "$before" "the About box was not read out whole" \
  "alert About." \
  "What would your Quolmes say? Version 1.0 Written by the Quolmes team A quotation drawn at random, the way it might be overheard by QUOLMES.          Share it with your friends." \
  "OK push button."
# Closed, the box gives the main window back, which Orca reads out again as at the opening.
before=$(spoken_count)
press Return
wait_until_spoken "$before" "Close push button." "Orca did not speak the main window's focus again"
expect_spoken_in_order "$before" "closing the About box did not read the main window out again" \
  "$(as_utterance "$TITLE dialog What would your Quolmes say? $QUOTATION")" "Close push button."

# Flat review, from the top line down to the last: the desktop layout's keypad, Home for the
# previous line, Page Up for the next.
before=$(spoken_count)
for _ in 1 2 3 4 5 6 7 8; do press KP_Home; done
for _ in 1 2 3 4 5 6 7 8; do press KP_Page_Up; done
wait_until_spoken "$before" "Close" "flat review did not reach the last line"
expect_spoken_in_order "$before" "flat review did not read the window line by line" \
  "What would your Quolmes say?" "More" "Recently overheard..." "About..." "$QUOTATION" \
  "Copy to the Clipboard" "Close"

if spoken_lines | grep -qi pixels; then
  fail "Orca spoke of pixels: $(spoken_lines | grep -i pixels)"
fi

# "&More" pressed with Enter or Space while it has the focus is spoken the same.
before=$(spoken_count)
press Tab
wait_until_spoken "$before" "More push button." "Tab did not bring Orca to More"
expect_draw_spoken "Enter on More" Return
expect_draw_spoken "Space on More" space

press shift+Tab Return
expect_exit_code 0
