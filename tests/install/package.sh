#!/usr/bin/env bash
# Builds the Debian package from the build folder, lists it, checks its dependencies and layout,
# runs lintian on it (an error fails the test), unpacks it and starts the unpacked program under
# Xvfb from its share folder: the window must show a quotation of the installed sample file.
# Called as package.sh PROGRAM SAMPLE_FOLDER BUILD_FOLDER.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/layout.sh"
build="$(realpath "${3:?usage: $0 PROGRAM SAMPLE_FOLDER BUILD_FOLDER}")"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$E2E_WORK/cpack" >"$E2E_WORK/cpack.log" 2>&1 \
  || fail "cpack: $(cat "$E2E_WORK/cpack.log")"
debs=("$E2E_WORK"/cpack/quolmes_*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "cpack made no single package: $(ls "$E2E_WORK/cpack")"
deb="${debs[0]}"
echo "package: $(basename "$deb")"
dpkg-deb -c "$deb"

# The dependencies come from the libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libqt6widgets6 libcanberra0 qt6-wayland; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q "\bwl-clipboard\b" <<<"$recommends" || fail "Recommends lacks wl-clipboard: $recommends"

root="$E2E_WORK/root"
dpkg-deb -x "$deb" "$root"
check_installed_layout "$root/usr" /usr

lintian_said=$(timeout 300 lintian --fail-on error "$deb" 2>&1) || fail "lintian: $lintian_said"
grep -q '^E:' <<<"$lintian_said" && fail "lintian: $lintian_said"
echo "lintian: ${lintian_said:-no tags}"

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
printf 'taken' | xclip -selection clipboard
wait_for_no_process 10 "$keeper"
