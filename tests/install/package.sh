#!/usr/bin/env bash
# Builds the Debian packages from the build folder: the program's package and the development
# package. Lists them, checks their dependencies and what each holds (the Designer plugin where
# Qt's own Designer and QUiLoader look), runs lintian on both (an error or a hardening tag fails
# the test, and on the development package any tag at all), builds the consumer projects and the
# documentation's examples against the unpacked development package alone, and starts the unpacked
# program under Xvfb from its share folder: the window must show a quotation of the installed
# sample file.
# Called as package.sh PROGRAM SAMPLE_FOLDER BUILD_FOLDER EXAMPLES, EXAMPLES the documentation file
# that holds the examples.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/layout.sh"
source "$(dirname "$0")/consumers.sh"
build="$(realpath "${3:?usage: $0 PROGRAM SAMPLE_FOLDER BUILD_FOLDER EXAMPLES}")"
examples="$(realpath "${4:?usage: $0 PROGRAM SAMPLE_FOLDER BUILD_FOLDER EXAMPLES}")"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$E2E_WORK/cpack" >"$E2E_WORK/cpack.log" 2>&1 \
  || fail "cpack: $(cat "$E2E_WORK/cpack.log")"
debs=("$E2E_WORK"/cpack/*.deb)
program_debs=("$E2E_WORK"/cpack/quolmes_*.deb)
development_debs=("$E2E_WORK"/cpack/libquolmes-controls-dev_*.deb)
[[ ${#debs[@]} == 2 && -f "${program_debs[0]}" && -f "${development_debs[0]}" ]] \
  || fail "cpack made not the program's package and the development package: $(ls "$E2E_WORK/cpack")"
deb="${program_debs[0]}"
development_deb="${development_debs[0]}"
for package in "$deb" "$development_deb"; do
  echo "package: $(basename "$package")"
  dpkg-deb -c "$package"
done

# The program's dependencies come from the libraries it links, and the fonts its windows are drawn
# in; the development package's are the headers a consumer compiles against.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libqt6widgets6 libcanberra0 qt6-wayland fonts-liberation2; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q "\bwl-clipboard\b" <<<"$recommends" || fail "Recommends lacks wl-clipboard: $recommends"
development_depends=$(dpkg-deb -f "$development_deb" Depends)
echo "Depends of the development package: $development_depends"
for package in qt6-base-dev libxcb1-dev; do
  grep -q "\b$package\b" <<<"$development_depends" || fail "the development package's Depends lacks $package"
done
grep -q "\bquolmes\b" <<<"$development_depends" && fail "the development package depends on the program"
# The Designer plugin's libraries, found by dpkg-shlibdeps.
grep -q "\blibqt6widgets6\b" <<<"$development_depends" || fail "the development package's Depends lacks libqt6widgets6"
# Where Debian's Designer and QUiLoader look for plugins.
plugin=".$(qtpaths6 --query QT_INSTALL_PLUGINS)/designer/libquolmes_designer.so"
dpkg-deb -c "$development_deb" | awk '{ print $6 }' | grep -qxF "$plugin" \
  || fail "the development package does not hold the Designer plugin as $plugin"
[[ "$(dpkg-deb -f "$development_deb" Section)" == libdevel ]] || fail "the development package is not in libdevel"

# Each package holds its own part: no development file in the program's, nothing of the program in
# the development package.
files_of() { dpkg-deb -c "$1" | awk '{ print $6 }'; }
misplaced=$(files_of "$deb" | grep -E '^\./usr/(include|lib)/' || true)
[[ -z "$misplaced" ]] || fail "the program's package holds development files: $misplaced"
misplaced=$(files_of "$development_deb" | grep -E '^\./usr/(bin|libexec|share/(quolmes|applications|icons|metainfo|man))/' || true)
[[ -z "$misplaced" ]] || fail "the development package holds files of the program: $misplaced"

# dpkg installs both into a root of the test's own, which finds any file that both packages
# claim; the dependencies are not there, and the packages have no scripts to run.
root="$E2E_WORK/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$deb" "$development_deb" \
  >"$E2E_WORK/dpkg.log" 2>&1 || fail "dpkg cannot install the packages: $(cat "$E2E_WORK/dpkg.log")"
for package in quolmes libquolmes-controls-dev; do
  [[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${db:Status-Status}' "$package")" == installed ]] \
    || fail "dpkg did not install $package: $(cat "$E2E_WORK/dpkg.log")"
done
check_installed_layout "$root/usr" /usr

# Each package's copyright file holds the licence of the source tree's LICENSE, word for word.
licence_text() { sed -n '/^Permission/,$p' "$1"; }
for package in quolmes libquolmes-controls-dev; do
  copyright="$root/usr/share/doc/$package/copyright"
  [[ -f "$copyright" ]] || fail "$package has no copyright file"
  sed -n '/^License: MIT$/,$p' "$copyright" | sed '1d; s/^ //; s/^\.$//' >"$E2E_WORK/copyright-licence"
  cmp -s <(licence_text "$E2E_WORK/copyright-licence") <(licence_text "$(dirname "$0")/../../LICENSE") \
    || fail "the licence in $package's copyright file is not the one in LICENSE"
done

# lintian as a packager runs it, informational and pedantic tags shown. The programs are built
# with Debian's hardening flags, so no hardening tag may appear either.
for package in "$deb" "$development_deb"; do
  lintian_said=$(timeout 300 lintian --display-info --pedantic --fail-on error "$package" 2>&1) \
    || fail "lintian $(basename "$package"): $lintian_said"
  grep -q '^E:' <<<"$lintian_said" && fail "lintian $(basename "$package"): $lintian_said"
  grep -q ' hardening-' <<<"$lintian_said" && fail "lintian $(basename "$package"): $lintian_said"
  # The development package shows not one tag, informational and pedantic ones included.
  if [[ "$package" == "$development_deb" ]] && grep -qE '^[EWIPX]: ' <<<"$lintian_said"; then
    fail "lintian $(basename "$package"): $lintian_said"
  fi
  echo "lintian $(basename "$package"): ${lintian_said:-no tags}"
done

# A developer needs the development package alone: the consumers and the examples build against it
# and run, and QUiLoader finds the plugin where the package puts it.
development_root="$E2E_WORK/development-root"
dpkg-deb -x "$development_deb" "$development_root"
check_consumers "$development_root/usr" "$examples" "$E2E_WORK"
echo "consumers: built against the development package alone"

# The unpacked program, started the way the desktop entry starts it: in its share folder.
start_display
(cd "$root/usr/share/quolmes" && exec "$root/usr/bin/quolmes") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
QUOLMES_PID=$!
E2E_PIDS+=("$QUOLMES_PID")
id=$(wait_for_window_of_pid "$QUOLMES_PID" 15)
timeout 10 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fail "the window did not become active"

# The desktop entry's StartupWMClass is the class the window carries.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$APP_ID.desktop")
[[ "$(xprop -id "$id" -notype WM_CLASS)" == "WM_CLASS = \"quolmes\", \"$wm_class\"" ]] \
  || fail "WM_CLASS is $(xprop -id "$id" -notype WM_CLASS), the desktop entry says \"$wm_class\""

# Every quotation starts on the panel's first line, so text there shows the file was read.
shot="$E2E_WORK/window.png"
import -window "$id" "$shot"
panel=$(colours_in "$shot" 265x14+56+62)
grep -qv "#FFFFFF" <<<"$panel" || fail "the unpacked program shows no quotation"

# The copy outlives the program: the installed program finds the installed clipboard keeper.
press alt+c
press Return
expect_exit_code 0
keeper="$root/usr/libexec/quolmes/quolmes-clipboard-keeper"
[[ -n "$(processes_running "$keeper")" ]] || fail "the unpacked program started no clipboard keeper"
read_clipboard "$E2E_WORK/copy"
[[ -s "$E2E_WORK/copy" ]] || fail "the clipboard is empty after Close"
offer_clipboard 'taken'
wait_for_no_process 10 "$keeper"
