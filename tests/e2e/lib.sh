# Helpers for the end-to-end tests: a private X display with a real window manager, the program
# started in a folder of the test's own, and ways to wait for, drive and photograph its windows.
# Each test script sources this file; every helper fails the test with a clear message.

set -euo pipefail

E2E_WORK="$(mktemp -d)"
E2E_PIDS=()

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The size of the test's screen; a test may change it before it starts the display.
E2E_SCREEN_WIDTH=1024
E2E_SCREEN_HEIGHT=768

# How long any window of a test may take to appear. Generous, as the machine may be busy: a window
# that comes at all comes well within it, and only a failing test waits it out.
E2E_WINDOW_SECONDS=60

# Starts an Xvfb without a window manager on a free display number; sets E2E_XVFB_DISPLAY to its
# name. Without -noreset the server starts over whenever its last client leaves, as each of the
# waits' short-lived clients does before openbox has connected, and on a busy machine a client
# that connects while it starts over is refused: openbox then ends at once.
start_xvfb() {
  local fd_file
  fd_file=$(mktemp "$E2E_WORK/display.XXXXXX")
  E2E_XVFB_LOG="$fd_file.log"
  Xvfb -displayfd 3 -noreset -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" -nolisten tcp 3>"$fd_file" \
    2>"$E2E_XVFB_LOG" &
  E2E_PIDS+=("$!")
  local tries=0 number
  # The number is whole once its line has ended.
  until read -r number 2>/dev/null <"$fd_file"; do
    ((tries++ < 500)) || fail "Xvfb did not start: $(cat "$E2E_XVFB_LOG")"
    sleep 0.02
  done
  E2E_XVFB_DISPLAY=":$number"
}

# Starts Xvfb on a free display number and a window manager on it, openbox unless the argument
# names fluxbox; exports DISPLAY.
start_display() {
  local manager="${1:-openbox}"
  start_xvfb
  export DISPLAY="$E2E_XVFB_DISPLAY"
  case "$manager" in
    openbox) openbox --sm-disable >"$E2E_WORK/$manager.log" 2>&1 & ;;
    fluxbox)
      # A home of its own, where fluxbox writes its default settings; with no background to set
      # it shows no message box about one.
      mkdir -p "$E2E_WORK/fluxbox-home/.fluxbox"
      printf 'background: none\n' >"$E2E_WORK/fluxbox-home/.fluxbox/overlay"
      HOME="$E2E_WORK/fluxbox-home" fluxbox -no-toolbar >"$E2E_WORK/$manager.log" 2>&1 &
      ;;
    *) fail "no window manager $manager" ;;
  esac
  E2E_PIDS+=("$!")
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    ((tries++ < 500)) || fail "$manager did not start: $(cat "$E2E_WORK/$manager.log") Xvfb: $(cat "$E2E_XVFB_LOG")"
    sleep 0.02
  done
}

# Prints the first visible window that xdotool search finds with the given options, searching
# again until one comes or the seconds run out. A search fails outright when any window goes away
# while it walks the tree (X's BadWindow), as a clipboard tool's hidden window does when it ends,
# so a failed search is only taken as "not yet".
search_window() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds)) id
  while :; do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1) || id=""
    [[ -n "$id" ]] && break
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
  echo "$id"
}

# Waits until a visible window whose WM_NAME matches the regular expression exists; prints its id.
wait_for_window_named() {
  local pattern="$1" seconds="${2:-$E2E_WINDOW_SECONDS}"
  local id
  id=$(search_window "$seconds" --name "$pattern") || fail "no window named /$pattern/ within ${seconds}s"
  echo "$id"
}

# Waits until a visible window of the given process exists; prints its id.
wait_for_window_of_pid() {
  local pid="$1" seconds="${2:-$E2E_WINDOW_SECONDS}"
  local id
  id=$(search_window "$seconds" --pid "$pid") || fail "process $pid showed no window within ${seconds}s"
  echo "$id"
}

window_title() {
  xprop -id "$1" _NET_WM_NAME WM_NAME 2>/dev/null
}

# Prints "X Y WIDTH HEIGHT" of a window's client area in root coordinates.
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# Waits for a process of this shell to end within the given seconds; sets E2E_EXIT_CODE to its exit
# code. (It cannot print the code: a command substitution runs in a subshell, which cannot wait for
# the process.)
# Runs the command until it succeeds, for up to 15 s, else fails with the message.
wait_until() {
  local message="$1"
  shift
  local tries=0
  until "$@"; do
    ((tries++ < 150)) || fail "$message"
    sleep 0.1
  done
}

wait_for_exit() {
  local pid="$1" seconds="${2:-10}"
  local tries=0
  while kill -0 "$pid" 2>/dev/null; do
    ((tries++ < seconds * 50)) || fail "process $pid still running after ${seconds}s"
    sleep 0.02
  done
  E2E_EXIT_CODE=0
  wait "$pid" || E2E_EXIT_CODE=$?
}

# Fails unless a window's Motif hints offer no resizing, minimising or maximising, in their
# functions or their decorations, and the window manager allows neither resizing nor maximising
# nor any other of the actions given, as _NET_WM_ALLOWED_ACTIONS names them (MINIMIZE).
expect_fixed_frame() {
  local id="$1" name="$2" flags functions decorations actions action
  shift 2
  read -r flags functions decorations _ < <(xprop -id "$id" -notype _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  [[ -n "$flags" ]] || fail "$name has no Motif hints"
  ((functions & 0x1a)) && fail "$name: the Motif functions $functions offer resizing, minimising or maximising"
  ((decorations & 0x64)) && fail "$name: the Motif decorations $decorations show a resize handle, a minimise or a maximise box"
  actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
  for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT "$@"; do
    grep -q "_NET_WM_ACTION_$action" <<<"$actions" && fail "$name: the window manager allows $action: $actions"
  done
  return 0
}

# Saves a screenshot of one window as PNG.
screenshot_window() {
  import -window "$1" "$2"
}

# --- The quote viewer -------------------------------------------------------------------------
# The scripts are called as SCRIPT PROGRAM SAMPLE_FOLDER; these helpers read both from there.

E2E_PROGRAM="$(realpath "${1:?usage: $0 PROGRAM SAMPLE_FOLDER}")"
E2E_SAMPLES="$(realpath "${2:?usage: $0 PROGRAM SAMPLE_FOLDER}")"
E2E_RUN="$E2E_WORK/run"
# Qt wants a runtime folder of its own and complains on the standard error without one.
export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A folder of the test's own with copies of the sample files; the program is started there.
prepare_run_folder() {
  mkdir -p "$E2E_RUN"
  cp "$E2E_SAMPLES"/quotes.txt "$E2E_SAMPLES"/quolmes.wav "$E2E_RUN"/
}

# Starts the program in the run folder with the given arguments; sets QUOLMES_PID and
# QUOLMES_WINDOW once its window is shown.
start_quolmes() {
  start_quolmes_in_environment -- "$@"
}

# The same with the program's environment changed as env(1) changes it: start_quolmes_in_environment
# -u DISPLAY -- -display :5.
start_quolmes_in_environment() {
  local changes=()
  while [[ "$1" != -- ]]; do
    changes+=("$1")
    shift
  done
  shift
  (cd "$E2E_RUN" && exec env "${changes[@]}" "$E2E_PROGRAM" "$@") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  QUOLMES_PID=$!
  E2E_PIDS+=("$QUOLMES_PID")
  QUOLMES_WINDOW=$(wait_for_window_of_pid "$QUOLMES_PID")
  timeout 10 xdotool windowactivate --sync "$QUOLMES_WINDOW" >/dev/null 2>&1 \
    || fail "the window did not become active"
}

# Presses keys in the active window, e.g. press alt+m or press Tab Return.
press() {
  xdotool key --clearmodifiers "$@"
}

# Presses many keys at once, without a pause between them, for a program that takes its input in
# order and keeps up with it.
press_batch() {
  xdotool key --clearmodifiers --delay 0 "$@"
}

# The value of a text property of a window, without quotes; empty when the property is empty.
text_property() {
  local line
  line=$(xprop -id "$1" -notype "$2" 2>/dev/null) || fail "cannot read $2 of window $1"
  [[ "$line" == *"not found"* ]] && fail "window $1 has no $2"
  sed -E 's/^[^=]*= ?//; s/^"//; s/"$//' <<<"$line"
}

# Waits until both title properties of the window read exactly the expected text.
wait_for_title() {
  local id="$1" expected="$2" seconds="${3:-10}"
  local tries=0 net="" old=""
  while :; do
    net=$(text_property "$id" _NET_WM_NAME)
    old=$(text_property "$id" WM_NAME)
    [[ "$net" == "$expected" && "$old" == "$expected" ]] && return 0
    ((tries++ < seconds * 50)) || fail "title is _NET_WM_NAME=\"$net\" WM_NAME=\"$old\", expected \"$expected\""
    sleep 0.02
  done
}

# Puts the text on the clipboard. xclip stays behind to serve it until another program takes the
# clipboard; its output goes nowhere, so that a command substitution around the caller does not
# wait for it to end.
offer_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1
}

# The clipboard's text as another program reads it, into a file.
read_clipboard() {
  # A request can go unanswered, for one when it reaches an owner that is just handing the
  # clipboard over, and xclip would then wait for ever; the callers read again.
  timeout 10 xclip -o -selection clipboard -t UTF8_STRING >"$1" 2>/dev/null || : >"$1"
}

# Waits until the clipboard holds exactly the bytes of the given file.
wait_for_clipboard() {
  local expected="$1" seconds="${2:-10}"
  local tries=0 got="$E2E_WORK/clipboard"
  while :; do
    read_clipboard "$got"
    cmp -s "$got" "$expected" && return 0
    ((tries++ < seconds * 50)) || fail "clipboard holds $(od -c "$got" | head -n 5), expected $(od -c "$expected" | head -n 5)"
    sleep 0.02
  done
}

# Standard input as the label shows it: "&&" is one "&", and a lone "&" is a mark that is not
# shown.
as_the_label_shows() {
  LC_ALL=C sed 's/&\(.\)/\1/g; s/&$//'
}

# Writes quotation N of a quotes file as the clipboard should hold it: its lines with a LF between
# them and none after the last, the whole cut at 255 bytes as the program cuts it, the access-key
# marks gone as the label drops them.
quotation() {
  LC_ALL=C awk -v n="$2" 'BEGIN { RS = "\r\n|\r" }
    NR == 1 { separator = $0; count = 1; next }
    $0 == separator { count++; next }
    count == n { text = text $0 "\r" }
    END { printf "%s", substr(text, 1, 255) }' "$1" | as_the_label_shows | tr '\r' '\n' | LC_ALL=C sed -z 's/\n*$//'
}

# Waits for the program to end and fails unless its exit code is the expected one.
expect_exit_code() {
  local expected="$1"
  wait_for_exit "$QUOLMES_PID" 10
  [[ "$E2E_EXIT_CODE" == "$expected" ]] \
    || fail "exit code $E2E_EXIT_CODE, expected $expected; stderr: $(cat "$E2E_WORK/stderr")"
}

# The colours of a rectangle of a screenshot, one line per colour with its pixel count.
colours_in() {
  convert "$1" -crop "$2" +repage -format %c histogram:info:-
}

# Presses Alt+C in the active window and waits until the clipboard holds what the program copied
# instead of the placeholder put there first; writes it to the file. The case's name goes into the
# failure message.
copy_shown_quotation() {
  local name="$1" file="$2" tries=0
  offer_clipboard 'nothing yet'
  press alt+c
  read_clipboard "$file"
  while [[ "$(cat "$file")" == "nothing yet" ]]; do
    ((tries++ < 100)) || fail "$name: Alt+C put nothing on the clipboard"
    # Under a heavy load a first press right after the window became active was once seen to go
    # unanswered; copying again changes nothing, so the press is repeated now and then.
    ((tries % 20 == 0)) && press alt+c
    sleep 0.1
    read_clipboard "$file"
  done
}

# --- Processes left behind --------------------------------------------------------------------

# Prints the ids of the processes of this test (those with its runtime folder in their environment)
# that run one of the given program files.
processes_running() {
  local entry pid exe program
  for entry in /proc/[0-9]*; do
    pid="${entry#/proc/}"
    grep -qzx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "$entry/environ" 2>/dev/null || continue
    exe=$(readlink "$entry/exe" 2>/dev/null) || continue
    for program in "$@"; do
      [[ "$exe" == "$(realpath "$program")" ]] && echo "$pid"
    done
  done
  return 0
}

# Waits until no process of this test runs one of the given program files.
wait_for_no_process() {
  local seconds="$1" tries=0 left
  shift
  while left=$(processes_running "$@") && [[ -n "$left" ]]; do
    ((tries++ < seconds * 10)) || fail "still running after ${seconds}s: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
    sleep 0.1
  done
}

# --- Wayland ------------------------------------------------------------------------------------

# Starts weston on the X display of start_display under the given socket name and exports
# WAYLAND_DISPLAY; sets WESTON_PID. Weston's headless backend has no seat, and a Wayland clipboard
# belongs to a seat, so weston runs in a window of the private X display, whose keyboard and
# pointer give it one.
start_wayland() {
  local socket="$1"
  weston --backend=x11-backend.so --socket="$socket" --no-config --use-pixman --width=1024 --height=768 \
    --log="$E2E_WORK/weston-$socket.log" >/dev/null 2>&1 &
  WESTON_PID=$!
  E2E_PIDS+=("$WESTON_PID")
  local tries=0
  until WAYLAND_DISPLAY="$socket" wayland_seat_ready; do
    ((tries++ < 100)) || fail "weston did not start: $(cat "$E2E_WORK/weston-$socket.log")"
    sleep 0.1
  done
  export WAYLAND_DISPLAY="$socket"
}

# Finds weston's window on the X display, shown and active so that the keys sent there reach weston;
# sets WESTON_WINDOW. When weston maps it while openbox is still starting, openbox may miss it and
# leave it unmapped, so it is mapped again.
show_weston_window() {
  local tries=0
  until WESTON_WINDOW=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n1) && [[ -n "$WESTON_WINDOW" ]]; do
    ((tries++ < 100)) || fail "weston made no window on the X display"
    sleep 0.1
  done
  xwininfo -id "$WESTON_WINDOW" | grep -q IsViewable || timeout 10 xdotool windowmap --sync "$WESTON_WINDOW" \
    || fail "weston's window could not be shown"
  timeout 10 xdotool windowactivate --sync "$WESTON_WINDOW" >/dev/null 2>&1 || fail "weston's window did not become active"
}

# Starts sway on its headless backend, with a seat that has no devices but a virtual keyboard of the
# test's own, which wtype sends keys through; exports WAYLAND_DISPLAY and SWAYSOCK. Sway will not run
# as root, so root runs it as another user in a user namespace of its own.
start_sway() {
  local as_user=() tries=0
  ((EUID != 0)) || as_user=(unshare --user --map-user=1000)
  printf 'xwayland disable\n' >"$E2E_WORK/sway.config"
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_user[@]}" \
    sway --config "$E2E_WORK/sway.config" >"$E2E_WORK/sway.log" 2>&1 &
  E2E_PIDS+=("$!")
  until SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n1) && [[ -n "$SWAYSOCK" ]] \
    && swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1; do
    ((tries++ < 100)) || fail "sway did not start: $(cat "$E2E_WORK/sway.log")"
    sleep 0.1
  done
  WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-*[0-9]" | head -n1)")
  export SWAYSOCK WAYLAND_DISPLAY
  # One keyboard for the whole test: each wtype call brings a keyboard of its own and takes it away
  # again, and a key sent while the seat's keyboard is announced anew could be lost.
  wtype -s 86400000 >"$E2E_WORK/keyboard.log" 2>&1 &
  E2E_PIDS+=("$!")
  tries=0
  until wayland_seat_ready; do
    ((tries++ < 100)) || fail "sway's seat got no keyboard: $(cat "$E2E_WORK/keyboard.log")"
    sleep 0.1
  done
}

# Clicks at a point of sway's screen as a pointer of the seat would: sway focuses what lies there.
sway_click() {
  swaymsg -s "$SWAYSOCK" seat seat0 cursor set "$1" "$2" >/dev/null || fail "sway did not move its pointer to $1,$2"
  swaymsg -s "$SWAYSOCK" seat seat0 cursor press button1 >/dev/null
  swaymsg -s "$SWAYSOCK" seat seat0 cursor release button1 >/dev/null
}

# Prints a line "X Y WIDTH HEIGHT TITLE" for each window that sway shows.
sway_windows() {
  swaymsg -s "$SWAYSOCK" -t get_tree -r | /usr/bin/python3 -c '
import json, sys
def show(node):
    if node.get("app_id") is not None:
        rect = node["rect"]
        print(rect["x"], rect["y"], rect["width"], rect["height"], node.get("name") or "")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        show(child)
show(json.load(sys.stdin))'
}

# Whether the compositor answers and offers a seat with a keyboard.
wayland_seat_ready() {
  [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] || return 1
  weston-info 2>/dev/null | grep -q 'capabilities:.*keyboard'
}

# --- What a Wayland client's log tells --------------------------------------------------------
# The program started with WAYLAND_DEBUG=client writes every request and event to WAYLAND_LOG; the
# helpers read it from line LOG_SINCE on.
WAYLAND_LOG=""
LOG_SINCE=1

# The number of the log's next line, for LOG_SINCE.
next_log_line() {
  echo $(($(wc -l <"$WAYLAND_LOG") + 1))
}

log_since() {
  tail -n "+$LOG_SINCE" "$WAYLAND_LOG"
}

# Whether the log since LOG_SINCE has a line that matches the extended regular expression. (Not
# grep -q, whose early end would fail the pipe.)
logged() {
  log_since | grep -E "$1" >/dev/null
}

# Prints the surface and the toplevel of the first window of the log since LOG_SINCE that asks for
# the given request, e.g. set_app_id or set_parent(xdg_toplevel@20); fails quietly while there is
# none.
window_asking() {
  local toplevel xdg_surface
  toplevel=$(log_since | grep -oE "xdg_toplevel@[0-9]+\.$1" | head -n1 | cut -d. -f1) && [[ -n "$toplevel" ]] || return 1
  xdg_surface=$(log_since | grep -oE "xdg_surface@[0-9]+\.get_toplevel\(new id $toplevel\)" | head -n1 | cut -d. -f1)
  log_since | grep -oE "get_xdg_surface\(new id $xdg_surface, wl_surface@[0-9]+\)" | head -n1 \
    | grep -oE 'wl_surface@[0-9]+' | tr '\n' ' '
  echo "$toplevel"
}

# The surface that the last wl_keyboard.enter of the log since LOG_SINCE names.
keyboard_surface() {
  log_since | grep -oE 'wl_keyboard@[0-9]+\.enter\([0-9]+, wl_surface@[0-9]+' | tail -n1 | grep -oE 'wl_surface@[0-9]+'
}

keyboard_on() {
  [[ "$(keyboard_surface)" == "$1" ]]
}

# --- The accessibility bus --------------------------------------------------------------------
# A private D-Bus session bus with the desktop's accessibility bus on it, as a desktop with a screen
# reader has them: the bus launcher (which starts the accessibility bus's own dbus-daemon and
# publishes its address on the display) and the registry. Programs started afterwards find both
# and have accessibility on. Call after start_display; everything it starts ends with the test.
E2E_A11Y_LAUNCHER=""
E2E_A11Y_REGISTRY=""
E2E_A11Y_READER="$(dirname "${BASH_SOURCE[0]}")/accessibility_reader.py"

start_accessibility_bus() {
  dbus-daemon --session --nofork --print-address=4 --address="unix:path=$E2E_WORK/session-bus" \
    4>"$E2E_WORK/session-bus-address" 2>"$E2E_WORK/session-bus.log" &
  E2E_PIDS+=("$!")
  local tries=0
  until [[ -s "$E2E_WORK/session-bus-address" ]]; do
    ((tries++ < 100)) || fail "the session bus did not start: $(cat "$E2E_WORK/session-bus.log")"
    sleep 0.1
  done
  DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$E2E_WORK/session-bus-address")"
  export DBUS_SESSION_BUS_ADDRESS
  trap 'stop_accessibility_bus; e2e_cleanup' EXIT

  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/bus-launcher.log" 2>&1 &
  E2E_A11Y_LAUNCHER=$!
  tries=0
  until xprop -root AT_SPI_BUS 2>/dev/null | grep -q 'unix:'; do
    ((tries++ < 100)) || fail "the accessibility bus did not start: $(cat "$E2E_WORK/bus-launcher.log")"
    sleep 0.1
  done
  # Started here rather than by the bus, which would leave it to whatever adopts orphans.
  /usr/libexec/at-spi2-registryd >"$E2E_WORK/registry.log" 2>&1 &
  E2E_A11Y_REGISTRY=$!
  local address
  address=$(xprop -root AT_SPI_BUS | sed -E 's/^[^"]*"//; s/"$//')
  tries=0
  until dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q 'boolean true'; do
    ((tries++ < 100)) || fail "the accessibility registry did not start: $(cat "$E2E_WORK/registry.log")"
    sleep 0.1
  done
  # Qt turns its bridge on without asking the desktop's settings.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Ends the registry, the accessibility bus's dbus-daemon and the launcher, each waited for, so that
# none is left to outlive the test.
stop_accessibility_bus() {
  local pid
  if [[ -n "$E2E_A11Y_REGISTRY" ]]; then
    kill "$E2E_A11Y_REGISTRY" 2>/dev/null || true
    wait "$E2E_A11Y_REGISTRY" 2>/dev/null || true
  fi
  if [[ -n "$E2E_A11Y_LAUNCHER" ]]; then
    for pid in $(pgrep -P "$E2E_A11Y_LAUNCHER"); do
      kill "$pid" 2>/dev/null || true
      local tries=0
      while kill -0 "$pid" 2>/dev/null && [[ "$(ps -o stat= -p "$pid")" != Z* ]] && ((tries++ < 50)); do
        sleep 0.1
      done
    done
    kill "$E2E_A11Y_LAUNCHER" 2>/dev/null || true
    wait "$E2E_A11Y_LAUNCHER" 2>/dev/null || true
  fi
}

# Runs the accessibility reader (accessibility_reader.py) with the system's python, which has
# pyatspi.
a11y() {
  /usr/bin/python3 "$E2E_A11Y_READER" "$@"
}
