#!/usr/bin/env bash
# The ends a session asks for by signal, and output to a pipe that nobody reads. Once the window
# runs, a burst of SIGTERM, SIGHUP and SIGINT, such as a session manager sends when it asks twice,
# ends the program as one Close: exit code 0, and the copied quotation stays on the clipboard,
# served by the clipboard keeper, also with the About box open. A start-up that hangs before the
# window, in a session bus that takes the connection and never answers, ends on each of them at
# once, with the status the signal's default action gives. With its output on a closed pipe the
# window still comes, and --help and --version say that they could not write their text.
# Called as SCRIPT PROGRAM SAMPLE_FOLDER KEEPER.
source "$(dirname "$0")/lib.sh"
keeper="$(realpath "${3:?usage: $0 PROGRAM SAMPLE_FOLDER KEEPER}")"
start_display
prepare_run_folder
printf '%%%%\rKept through the signals.\r%%%%\r' >"$E2E_RUN/quotes.txt"
printf 'Kept through the signals.' >"$E2E_WORK/expected"

# Whether the process runs, not merely waits to be reaped.
running() {
  readlink "/proc/$1/exe" >/dev/null 2>&1
}

# Sends the signals of the burst to the program, each named SIGNAL or SIGNAL*COUNT (sent COUNT times
# without a pause), one after another with about a millisecond in between, the whole burst over and
# over until the program has ended (its copy handed to the keeper in between), for at most a few
# seconds.
burst() {
  local pid="$1" signal count round=0 i
  shift
  while ((round++ < 1000)) && running "$pid"; do
    for signal in "$@"; do
      count=1
      if [[ "$signal" == *'*'* ]]; then
        count="${signal#*\*}"
        signal="${signal%%\**}"
      fi
      for ((i = 0; i < count; i++)); do
        kill -s "$signal" "$pid" 2>/dev/null || return 0
      done
      sleep 0.001
    done
  done
}

# --- Bursts once the window runs: name|signals of the burst|whether the About box is open
cases=(
  "SIGTERM twice|TERM TERM|no"
  "SIGTERM, SIGHUP and SIGINT|TERM HUP INT|no"
  "a thousand SIGTERMs at once|TERM*1000|no"
  "SIGTERMs with the About box open|TERM*500|yes"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name signals about <<<"$row"
  read -ra burst_signals <<<"$signals"
  # A background job of a shell starts with SIGINT ignored, and an ignored signal stays ignored.
  start_quolmes_in_environment --default-signal=INT --
  offer_clipboard 'nothing yet'
  press alt+c
  wait_for_clipboard "$E2E_WORK/expected"
  if [[ "$about" == yes ]]; then
    press alt+a
    wait_for_window_named '^About$' >/dev/null
  fi
  burst "$QUOLMES_PID" "${burst_signals[@]}"
  expect_exit_code 0
  wait_for_clipboard "$E2E_WORK/expected"
  keepers=$(processes_running "$keeper")
  [[ $(wc -w <<<"$keepers") == 1 ]] || fail "$name: expected one keeper, found: ${keepers:-none}"
  E2E_PIDS+=("$keepers")
  offer_clipboard 'taken'
  wait_for_no_process 10 "$keeper"
  echo "ok: $name"
done

# --- A start-up that hangs: a session bus that takes every connection and never answers.
bus="$E2E_WORK/silent-bus"
: >"$E2E_WORK/silent-bus.log"
/usr/bin/python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
held = []
while True:
    held.append(server.accept()[0])
    with open(sys.argv[2], "a") as log:
        log.write("connected\n")
' "$bus" "$E2E_WORK/silent-bus.log" &
E2E_PIDS+=("$!")
tries=0
until [[ -S "$bus" ]]; do
  ((tries++ < 100)) || fail "the silent bus did not start"
  sleep 0.1
done
for signal in TERM HUP INT; do
  connections=$(wc -l <"$E2E_WORK/silent-bus.log")
  (cd "$E2E_RUN" && exec env --default-signal=INT DBUS_SESSION_BUS_ADDRESS="unix:path=$bus" "$E2E_PROGRAM") \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  QUOLMES_PID=$!
  E2E_PIDS+=("$QUOLMES_PID")
  tries=0
  until (($(wc -l <"$E2E_WORK/silent-bus.log") > connections)); do
    ((tries++ < 300)) || fail "SIG$signal: the program did not connect to the session bus"
    sleep 0.1
  done
  # Qt waits for the bus's answer while the main window is made.
  sleep 0.5
  kill -0 "$QUOLMES_PID" 2>/dev/null || fail "SIG$signal: the program ended without waiting for the bus: $(cat "$E2E_WORK/stderr")"
  kill -s "$signal" "$QUOLMES_PID"
  tries=0
  while running "$QUOLMES_PID"; do
    if ((tries++ > 50)); then
      # A program that ignores the signal would keep the test's own end waiting too.
      kill -s KILL "$QUOLMES_PID"
      fail "SIG$signal did not end a hanging start-up within 5s"
    fi
    sleep 0.1
  done
  wait_for_exit "$QUOLMES_PID" 5
  expected=$((128 + $(kill -l "$signal")))
  [[ "$E2E_EXIT_CODE" == "$expected" ]] || fail "SIG$signal during a hanging start-up: status $E2E_EXIT_CODE, expected $expected"
  echo "ok: SIG$signal ends a hanging start-up"
done

# --- Output to a pipe that nobody reads: the program's reader has gone before it writes.
# The window, with Qt's start-up warning about the missing runtime folder going into the pipe.
status="$E2E_WORK/pipe-status"
(
  (
    cd "$E2E_RUN"
    sleep 0.2
    echo "$BASHPID" >"$E2E_WORK/pipe-pid"
    exec env -u XDG_RUNTIME_DIR "$E2E_PROGRAM"
  ) 2>&1 | true
  echo "${PIPESTATUS[0]}" >"$status"
) &
E2E_PIDS+=("$!")
tries=0
until [[ -s "$E2E_WORK/pipe-pid" ]]; do
  ((tries++ < 100)) || fail "the program under a closed pipe did not start"
  sleep 0.1
done
QUOLMES_PID=$(cat "$E2E_WORK/pipe-pid")
E2E_PIDS+=("$QUOLMES_PID")
id=$(wait_for_window_of_pid "$QUOLMES_PID")
timeout 10 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fail "closed pipe: the window did not become active"
press Return
tries=0
until [[ -s "$status" ]]; do
  ((tries++ < 100)) || fail "closed pipe: the program did not end after Close"
  sleep 0.1
done
[[ "$(cat "$status")" == 0 ]] || fail "closed pipe: exit code $(cat "$status")"
echo "ok: the window with its output on a closed pipe"

# --help and --version: one line on the standard error, exit code 1.
for option in --help --version; do
  code=$( (
    (cd "$E2E_RUN" && sleep 0.2 && exec "$E2E_PROGRAM" "$option") 2>"$E2E_WORK/err" | true
    echo "${PIPESTATUS[0]}"
  ))
  [[ "$code" == 1 && $(wc -l <"$E2E_WORK/err") == 1 ]] \
    || fail "$option to a closed pipe: exit code $code, stderr: $(cat "$E2E_WORK/err")"
  grep -qF "quolmes: cannot write the ${option#--}" "$E2E_WORK/err" \
    || fail "$option to a closed pipe: the standard error is $(cat "$E2E_WORK/err")"
  echo "ok: $option to a closed pipe"
done
