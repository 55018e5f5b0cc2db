#!/usr/bin/env bash
# Qt Designer, from designer-qt6, the real client of the widgets' plugin: it opens a form that holds
# both widgets, with the built plugin on Qt's plugin path. Read from the accessibility bus, the
# widget box offers the group "Quolmes", the Object Inspector lists both widgets by their classes
# and the form shows the label by its caption; the form shows the gradient in its end colours;
# once the gradient is chosen, the property editor lists its properties with the values the .ui
# file gives them. Saves a screenshot of Designer so, the widget box filtered to the group, when
# E2E_SCREENSHOTS names a folder.
# Called as designer.sh PROGRAM SAMPLE_FOLDER PLUGIN_FOLDER FORM.
source "$(dirname "$0")/lib.sh"
plugins="$(realpath "${3:?usage: $0 PROGRAM SAMPLE_FOLDER PLUGIN_FOLDER FORM}")"
form="$(realpath "${4:?usage: $0 PROGRAM SAMPLE_FOLDER PLUGIN_FOLDER FORM}")"
# Room for the form beside Designer's docks.
E2E_SCREEN_WIDTH=1280
E2E_SCREEN_HEIGHT=900
start_display
start_accessibility_bus

# Designer keeps its settings in the user's configuration, here a fresh one of the test's own.
export HOME="$E2E_WORK/home" XDG_CONFIG_HOME="$E2E_WORK/home/.config"
mkdir -p "$HOME"
QT_PLUGIN_PATH="$plugins" /usr/lib/qt6/bin/designer "$form" >"$E2E_WORK/designer.log" 2>&1 &
DESIGNER_PID=$!
E2E_PIDS+=("$DESIGNER_PID")
TITLE="Qt Designer"
tries=0
until a11y wait "$DESIGNER_PID" "$TITLE" 2>/dev/null; do
  ((tries++ < 5)) || fail "Designer showed no window: $(cat "$E2E_WORK/designer.log")"
done

TREE="$E2E_WORK/tree"
# Reads Designer's tree again, a few times over while it changes as it is read.
read_tree() {
  local tries=0
  until a11y tree "$DESIGNER_PID" "$TITLE" >"$TREE" 2>"$E2E_WORK/tree.log"; do
    ((tries++ < 5)) || fail "cannot read Designer's tree: $(cat "$E2E_WORK/tree.log")"
    sleep 0.5
  done
}

# Prints "x y width height" on the screen of the first object with that role and name that lies in
# the window (Qt reports a dock hidden behind another's tab above and left of it, and does not say
# that a form's window inside Designer is showing); with a frame's name, only of one below that
# frame. Fails when there is none.
place_of() {
  local role="$1" name="$2" frame="${3:-}"
  awk -F'\t' -v role="$role" -v name="$name" -v frame="$frame" '
    $1 == "." { split($5, w, ","); next }
    frame != "" && $2 == "frame" && $3 == frame { below = $1 "/"; next }
    frame != "" && (below == "" || index($1, below) != 1) { next }
    $2 == role && $3 == name && split($5, e, ",") == 4 && e[1] >= 0 && e[2] >= 0 && e[3] > 0 {
      print w[1] + e[1], w[2] + e[2], e[3], e[4]; found = 1; exit
    }
    END { exit found ? 0 : 1 }
  ' "$TREE"
}

# Clicks the middle of the first shown object with that role and name (below that frame).
click_on() {
  local x y width height
  read -r x y width height < <(place_of "$@") || fail "Designer shows no $1 \"$2\"${3:+ in $3}"
  xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1
  sleep 0.5
}

# Whether the tree holds an object with that role and name.
holds() {
  awk -F'\t' -v role="$1" -v name="$2" '$2 == role && $3 == name { found = 1 } END { exit found ? 0 : 1 }' "$TREE"
}

# The value the property editor shows beside a property: the cell after the property's own.
property_value() {
  awk -F'\t' -v name="$1" 'taken { print $3; exit } $2 == "table cell" && $3 == name { taken = 1 }' "$TREE"
}

read_tree
holds "table cell" "Quolmes" || fail "the widget box has no group Quolmes:"$'\n'"$(cat "$TREE")"
for row in "fountainFill|QuolmesFountainFill" "labelEffect|QuolmesLabelEffect"; do
  IFS='|' read -r object class <<<"$row"
  holds "table cell" "$object" && holds "table cell" "$class" \
    || fail "the Object Inspector does not list $object of the class $class"
done
holds "label" "Quolmes" || fail "the form's effect label is not found by its caption"

# The gradient runs from red on the left to blue on the right.
shot="$E2E_WORK/designer.png"
import -window root "$shot"
read -r x y width height < <(place_of "frame" "Quolmes controls - $(basename "$form")") || fail "Designer shows no form"
for colour in "#FF0000" "#0000FF"; do
  grep -q "$colour" <(colours_in "$shot" "${width}x${height}+$x+$y") || fail "the form shows no $colour of the gradient"
done

# The widget box shows only the group of the plugin's widgets.
click_on "text" "" "Widget Box"
xdotool type --delay 20 "Quolmes"

# The gradient chosen in the Object Inspector, its properties in the property editor.
click_on "table cell" "fountainFill" "Object Inspector"
read_tree
for row in "Steps|12" "Style|fsVertical" "FromColor|[255, 0, 0] (255)" "ToColor|[0, 0, 255] (255)" "UsePalette|" \
  "DrawOnScreen|" "DragMode|dmManual"; do
  IFS='|' read -r property value <<<"$row"
  holds "table cell" "$property" || fail "the property editor does not list $property:"$'\n'"$(cat "$TREE")"
  [[ "$(property_value "$property")" == "$value" ]] \
    || fail "the property editor shows $property as \"$(property_value "$property")\", not \"$value\""
done

if [[ -n "${E2E_SCREENSHOTS:-}" ]]; then
  # With the groups above the gradient's own folded, and its last property chosen, which scrolls it
  # into view, the gradient's properties are all in sight.
  for group in QObject QWidget QuolmesControl; do
    read_tree
    click_on "table cell" "$group" "Property Editor"
    xdotool key Left
  done
  read_tree
  click_on "table cell" "UsePalette" "Property Editor"
  mkdir -p "$E2E_SCREENSHOTS"
  import -window root "$E2E_SCREENSHOTS/designer.png"
fi
