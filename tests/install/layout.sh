# Checks shared by the install tests: what an installation under a prefix must hold, and that its
# desktop entry and metainfo pass their validators. Expects fail() from the caller.

APP_ID=net.quolmes.QuoteViewer
# Qt's plugin folder below Qt's prefix, which an installation keeps below its own.
QT_PLUGINS_BELOW_PREFIX="$(qtpaths6 --query QT_INSTALL_PLUGINS)"
QT_PLUGINS_BELOW_PREFIX="${QT_PLUGINS_BELOW_PREFIX#"$(qtpaths6 --query QT_INSTALL_PREFIX)"/}"

# exec_words ENTRY: the command line of the entry's Exec key, one argument a line, decoded as the
# desktop does it: the key's string escapes first, then the quoting of arguments (a quoted argument
# may hold blanks, and a backslash in it takes the next character literally), then "%%" as "%".
exec_words() {
  local raw value="" word="" quoted=0 started=0 c i bs='\'
  raw=$(sed -n 's/^Exec=//p' "$1")
  for ((i = 0; i < ${#raw}; i++)); do
    c="${raw:i:1}"
    if [[ "$c" == "$bs" ]]; then
      i=$((i + 1))
      case "${raw:i:1}" in
        s) c=' ' ;;
        t) c=$'\t' ;;
        *) c="${raw:i:1}" ;;
      esac
    fi
    value+="$c"
  done
  for ((i = 0; i < ${#value}; i++)); do
    c="${value:i:1}"
    if ((quoted)) && [[ "$c" == "$bs" ]]; then
      i=$((i + 1))
      word+="${value:i:1}"
    elif [[ "$c" == '"' ]]; then
      quoted=$((1 - quoted)) started=1
    elif ((!quoted)) && [[ "$c" == ' ' ]]; then
      ((started)) && printf '%s\n' "${word//%%/%}"
      word="" started=0
    else
      word+="$c" started=1
    fi
  done
  ((started)) && printf '%s\n' "${word//%%/%}"
  return 0
}

# The calls of the system that the libraries define in the global name space, beside its T-classes
# and E-classes with their members.
SYSTEM_CALLS='MulDiv|GetSysColor|ColorToRGB|CreatePalette|DeleteObject|GetPaletteEntries|CreateFontIndirect|GetObject'
SYSTEM_CALLS+='|sndPlaySound|FountainColor|CreateFountainPalette|SelectFountainPalette|PaintFountain|DrawFountain|Application'

# global_names_of_ours LIBRARY...: the names the libraries define for a program in its global name
# space that are neither the system's own nor the language's, the standard library's or Qt's, nor
# the Qt widgets' classes, whose "Quolmes" prefix keeps them apart as Qt's own "Q" does, one a line:
# the head of each symbol, its return type and its kind ("vtable for") left out.
global_names_of_ours() {
  nm -C --defined-only "$@" | sed -E 's/^[0-9a-f]+ [TDBRVW] //;t;d' \
    | sed -E 's/^(non-virtual thunk to |virtual thunk to |vtable for |typeinfo for |typeinfo name for |VTT for |guard variable for |construction vtable for )//' \
    | sed -E 's/^[A-Za-z_][A-Za-z0-9_:<>,*& ]* ([A-Za-z_~][A-Za-z0-9_]*(::|\(|<))/\1/' \
    | sed -E 's/[(<:].*//; s/ +$//' | sort -u \
    | grep -vxE "quolmes|std|__gnu_cxx|QtPrivate|QtMetaContainerPrivate|void|qt_[A-Za-z0-9_]*|[TEQ][A-Z][A-Za-z0-9]*|Quolmes[A-Z][A-Za-z0-9]*|q[A-Z][A-Za-z0-9]*|DW\.ref\..*|$SYSTEM_CALLS" \
    || true
}

# check_installed_layout ROOT PREFIX: ROOT is where the files are on disk, PREFIX the prefix they
# were installed for (the two differ for an unpacked package). The library folder is lib or the
# multiarch folder under it, as the build's configuration chose.
check_installed_layout() {
  local root="$1" prefix="$2"
  local file libdir
  libdir=$(cd "$root" && find lib* -name libquolmes_controls.a -printf '%h\n' 2>/dev/null | head -n1)
  [[ -n "$libdir" ]] || fail "the installation holds no libquolmes_controls.a"
  for file in bin/quolmes libexec/quolmes/quolmes-clipboard-keeper share/quolmes/quotes.txt share/quolmes/quolmes.wav \
    "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
    share/man/man1/quolmes.1.gz share/doc/quolmes/copyright share/doc/quolmes/changelog.Debian.gz \
    "$libdir/libquolmes_toolkit_base.a" "$libdir/libquolmes_toolkit_text.a" "$libdir/libquolmes_toolkit_graphics.a" \
    "$libdir/libquolmes_toolkit_platform.a" "$libdir/libquolmes_toolkit_layout.a" "$libdir/libquolmes_toolkit_kernel.a" \
    "$libdir/libquolmes_toolkit_widgets.a" "$libdir/libquolmes_controls.a" "$libdir/libquolmes_qtcontrols.a" \
    "$libdir/cmake/QuolmesControls/QuolmesControlsConfig.cmake" \
    "$libdir/cmake/QuolmesControls/QuolmesControlsConfigVersion.cmake" \
    "$QT_PLUGINS_BELOW_PREFIX/designer/libquolmes_designer.so" \
    include/quolmes/controls/FountainFill.h include/quolmes/controls/LblEffct.h \
    include/quolmes/qtcontrols/QuolmesFountainFill.h include/quolmes/qtcontrols/QuolmesLabelEffect.h \
    include/quolmes/toolkit/base/TColor.h include/quolmes/toolkit/kernel/DisplayProbe.h \
    include/quolmes/toolkit/kernel/TApplication.h; do
    [[ -e "$root/$file" ]] || fail "the installation lacks $file"
  done
  [[ -x "$root/bin/quolmes" ]] || fail "bin/quolmes is not executable"
  [[ -x "$root/libexec/quolmes/quolmes-clipboard-keeper" ]] || fail "the clipboard keeper is not executable"

  # Internal headers and the test doubles stay in the source tree.
  local internal
  internal=$(cd "$root" && find include lib* \( -name '*_p.h' -o -path '*/testing/*' -o -name '*testing*.a' \) -print)
  [[ -z "$internal" ]] || fail "the installation holds internal or test files: $internal"

  # What is ours and not one of the system's names lies in namespace quolmes, so that none of it
  # lands in the global name space of a program that links the libraries.
  local strays
  strays=$(global_names_of_ours "$root/$libdir"/libquolmes_*.a | tr '\n' ' ')
  [[ -z "$strays" ]] || fail "the libraries define names of ours outside namespace quolmes: $strays"

  # The icon in every size of the icon theme, each drawn for its size (not the 32-pixel grid
  # scaled by a whole factor, which keeps hard pixel edges), and the scalable icon, which rsvg
  # draws as the 256-pixel icon shows the design.
  local icons="$root/share/icons/hicolor" size
  for size in 16 22 24 32 48 64 128 256; do
    file="$icons/${size}x${size}/apps/$APP_ID.png"
    [[ -e "$file" ]] || fail "no ${size} pixel icon"
    [[ "$(identify -format %wx%h "$file")" == "${size}x${size}" ]] || fail "the ${size} pixel icon is $(identify -format %wx%h "$file")"
  done
  local scaled differing
  for size in 64 128 256; do
    scaled=$(mktemp --suffix=.png)
    convert "$icons/32x32/apps/$APP_ID.png" -sample "${size}x${size}" "$scaled"
    differing=$(compare -metric AE "$scaled" "$icons/${size}x${size}/apps/$APP_ID.png" null: 2>&1) || true
    rm -f "$scaled"
    [[ "$differing" != 0 ]] || fail "the ${size} pixel icon is the 32-pixel grid scaled by whole pixels"
  done
  local svg="$icons/scalable/apps/$APP_ID.svg" rendered
  [[ -e "$svg" ]] || fail "no scalable icon"
  rendered=$(mktemp --suffix=.png)
  rsvg-convert --width 256 --height 256 "$svg" -o "$rendered" || fail "rsvg-convert cannot draw the scalable icon"
  # Only the smoothing of the edges may differ: at most 2 % of the pixels by more than a fifth.
  differing=$(compare -metric AE -fuzz 20% "$rendered" "$icons/256x256/apps/$APP_ID.png" null: 2>&1) || true
  rm -f "$rendered"
  [[ "$differing" =~ ^[0-9]+$ ]] && ((differing <= 256 * 256 / 50)) \
    || fail "the scalable icon is not the design of the 256 pixel icon ($differing pixels differ)"
  echo "icons: 8 sizes and the scalable icon; the scalable icon differs from the 256 pixel one in $differing pixels"

  local entry="$root/share/applications/$APP_ID.desktop"
  # The program, told to start in the user's own quotations folder or else in the share folder.
  [[ "$(exec_words "$entry")" == "$(printf '%s\n' "$prefix/bin/quolmes" --user-quotes-or "$prefix/share/quolmes")" ]] \
    || fail "Exec is not the installed program with the share folder: $(grep ^Exec= "$entry")"
  grep -qx "Icon=$APP_ID" "$entry" || fail "Icon is not $APP_ID"
  local said
  said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $said"
  [[ -z "$said" ]] || echo "desktop-file-validate: $said"
  echo "desktop-file-validate: accepted"
  said=$(appstreamcli validate --no-net "$root/share/metainfo/$APP_ID.metainfo.xml" 2>&1) \
    || fail "appstreamcli: $said"
  echo "appstreamcli: $said"

  local manual
  manual=$(zcat "$root/share/man/man1/quolmes.1.gz")
  for word in DEBUG quotes.txt quolmes.wav "EXIT STATUS" '\-\-help' '\-\-version' '\-\-directory' \
    '\-\-user\-quotes\-or' '\-\-import\-fortune'; do
    grep -qF -- "$word" <<<"$manual" || fail "the manual page does not mention $word"
  done
}
