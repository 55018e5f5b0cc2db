# Builds against an installation, and runs, every project that uses it as another project would:
# tests/consumer (the toolkit's panel, the form of a .ui file through AUTOUIC, each installed
# header on its own), tests/consumer/loader (the same form through QUiLoader and the installed
# Designer plugin), and the examples of the documentation. Expects fail() from the caller.

# Expects QT_PLUGINS_BELOW_PREFIX from layout.sh.

CONSUMER_SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../consumer" && pwd)"
# The examples each documentation file must hold.
EXAMPLE_NAMES=(qt-widgets toolkit-forms)

# extract_example FILE NAME FOLDER: writes the example that FILE marks with a line
# "<!-- example: NAME -->" into FOLDER, the first cmake block after the mark as CMakeLists.txt and
# the first cpp block after it as main.cpp.
extract_example() {
  local file="$1" name="$2" folder="$3"
  mkdir -p "$folder"
  awk -v mark="<!-- example: $name -->" -v folder="$folder" '
    $0 == mark { found = 1; next }
    !found { next }
    !out && $0 == "```cmake" && !cmake { out = folder "/CMakeLists.txt"; cmake = 1; next }
    !out && $0 == "```cpp" && !cpp { out = folder "/main.cpp"; cpp = 1; next }
    out && $0 == "```" { close(out); out = ""; if (cmake && cpp) exit; next }
    out { print > out }
  ' "$file"
  [[ -s "$folder/CMakeLists.txt" && -s "$folder/main.cpp" ]] \
    || fail "$file holds no whole example \"$name\" (a line <!-- example: $name --> followed by a cmake and a cpp block)"
}

# build_project SOURCE FOLDER PREFIX [package]: configures SOURCE against PREFIX alone into FOLDER
# and builds it; with "package", the project must have found the package under PREFIX.
build_project() {
  local source="$1" folder="$2" prefix="$3"
  cmake -S "$source" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
    >"$folder.configure.log" 2>&1 || fail "$source does not configure: $(cat "$folder.configure.log")"
  if [[ "${4:-}" == package ]]; then
    grep -q "QuolmesControls_DIR:PATH=$prefix/" "$folder/CMakeCache.txt" \
      || fail "$source found the package elsewhere: $(grep QuolmesControls_DIR "$folder/CMakeCache.txt")"
  fi
  cmake --build "$folder" >"$folder.build.log" 2>&1 || fail "$source does not build: $(cat "$folder.build.log")"
}

# check_consumers PREFIX EXAMPLES WORK: builds and runs them all against the installation under
# PREFIX, in folders under WORK; EXAMPLES is the documentation file that holds the examples.
check_consumers() {
  local prefix="$1" examples="$2" work="$3" said name program code
  build_project "$CONSUMER_SOURCE" "$work/consumer" "$prefix" package
  QT_QPA_PLATFORM=offscreen "$work/consumer/show_controls" || fail "the consumer's panel check failed"
  QT_QPA_PLATFORM=offscreen "$work/consumer/form_controls" || fail "the form built through AUTOUIC failed its check"

  build_project "$CONSUMER_SOURCE/loader" "$work/loader" "$prefix"
  local plugins="$prefix/$QT_PLUGINS_BELOW_PREFIX"
  said=$(QT_PLUGIN_PATH="$plugins" QT_QPA_PLATFORM=offscreen "$work/loader/load_form" "$CONSUMER_SOURCE/ControlsForm.ui") \
    || fail "QUiLoader did not make the form: $said"
  echo "$said"
  grep -qF "plugin $plugins/designer/libquolmes_designer.so;" <<<"$said" \
    || fail "QUiLoader did not load the installed plugin: $said"

  for name in "${EXAMPLE_NAMES[@]}"; do
    extract_example "$examples" "$name" "$work/example-$name"
    build_project "$work/example-$name" "$work/example-$name/build" "$prefix" package
    program=$(sed -n 's/^add_executable(\([^ )]*\).*/\1/p' "$work/example-$name/CMakeLists.txt")
    # Each shows its window and waits for it to close, so it is still running when the time is up.
    code=0
    QT_QPA_PLATFORM=offscreen timeout 3 "$work/example-$name/build/$program" || code=$?
    [[ "$code" == 124 ]] || fail "the example \"$name\" ended with exit code $code instead of showing its window"
    echo "example \"$name\": built from $(basename "$examples") and started"
  done
}
