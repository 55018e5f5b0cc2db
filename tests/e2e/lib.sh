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

# Starts Xvfb on a free display number and openbox on it; exports DISPLAY.
start_display() {
  local fd_file="$E2E_WORK/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" 2>"$E2E_WORK/xvfb.log" &
  E2E_PIDS+=("$!")
  local tries=0
  while [[ ! -s "$fd_file" ]]; do
    ((tries++ < 100)) || fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_PIDS+=("$!")
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    ((tries++ < 100)) || fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"
    sleep 0.1
  done
}

# Waits until a visible window whose WM_NAME matches the regular expression exists; prints its id.
wait_for_window_named() {
  local pattern="$1" seconds="${2:-10}"
  local id
  id=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$pattern" 2>/dev/null | head -n1) \
    || fail "no window named /$pattern/ within ${seconds}s"
  echo "$id"
}

# Waits until a visible window of the given process exists; prints its id.
wait_for_window_of_pid() {
  local pid="$1" seconds="${2:-10}"
  local id
  id=$(timeout "$seconds" xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1) \
    || fail "process $pid showed no window within ${seconds}s"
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

# Waits for a process to end within the given seconds; prints its exit code.
wait_for_exit() {
  local pid="$1" seconds="${2:-10}"
  local tries=0
  while kill -0 "$pid" 2>/dev/null; do
    ((tries++ < seconds * 10)) || fail "process $pid still running after ${seconds}s"
    sleep 0.1
  done
  local code=0
  wait "$pid" || code=$?
  echo "$code"
}

# Saves a screenshot of one window as PNG.
screenshot_window() {
  import -window "$1" "$2"
}
