# The desktop's screen reader for the end-to-end tests: Orca with a speech server of the test's own,
# both confined to the test's folder. Source after lib.sh; call start_screen_reader after
# start_display and start_accessibility_bus. What Orca would say is each "SPEECH OUTPUT:" line of
# its debug file, which spoken_lines prints.

E2E_ORCA_LOG="$E2E_WORK/orca-debug.log"
E2E_SPEECH_PID=""
E2E_ORCA_PID=""

# Starts speech-dispatcher on a private socket, speaking into a silent sound device, and Orca with a
# home and settings of its own; returns once Orca has spoken its first words, so that it is
# listening to the bus.
start_screen_reader() {
  export HOME="$E2E_WORK/home"
  mkdir -p "$HOME"
  # Every sound the speech server makes goes nowhere.
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
  export GSETTINGS_BACKEND=memory
  export SPEECHD_ADDRESS="unix_socket:$E2E_WORK/speechd.sock"
  # The system's configuration speaks to PulseAudio, which the test does not have; this one takes
  # the system's espeak-ng module and its settings, and ALSA.
  local config="$E2E_WORK/speechd"
  mkdir -p "$config"
  ln -s /etc/speech-dispatcher/modules "$config/modules"
  printf '%s\n' 'AudioOutputMethod "alsa"' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' \
    'DefaultModule espeak-ng' >"$config/speechd.conf"
  speech-dispatcher --run-single --timeout 0 --config-dir "$config" --communication-method unix_socket \
    --socket-path "$E2E_WORK/speechd.sock" --pid-file "$E2E_WORK/speechd.pid" \
    --log-dir "$E2E_WORK" >"$E2E_WORK/speechd.log" 2>&1 &
  E2E_SPEECH_PID=$!
  local tries=0
  until [[ -S "$E2E_WORK/speechd.sock" ]]; do
    ((tries++ < 100)) || fail "speech-dispatcher did not start: $(cat "$E2E_WORK/speechd.log")"
    sleep 0.1
  done
  # Orca buffers its debug file unless it is a terminal, so it writes into one that script(1) keeps
  # in the log as it comes; its own output goes there too. Orca will not start beside another Orca
  # of the user, and --replace would kill every other one, a screen reader in use or another test's,
  # so it runs where it sees only its own processes: in a process namespace of its own, which ends
  # with it. Where the machine allows no such namespace it runs as it is, alone.
  local alone="unshare --user --map-current-user --pid --fork --kill-child --mount-proc"
  $alone true 2>/dev/null || alone=""
  script --quiet --flush --return --command "$alone orca --debug-file=/dev/tty" "$E2E_ORCA_LOG" \
    </dev/null >"$E2E_WORK/orca.log" 2>&1 &
  E2E_ORCA_PID=$!
  trap 'stop_screen_reader; stop_accessibility_bus; e2e_cleanup' EXIT
  tries=0
  until grep -q "SPEECH OUTPUT:" "$E2E_ORCA_LOG" 2>/dev/null; do
    ((tries++ < 300)) || fail "Orca said nothing: $(tail -n 20 "$E2E_ORCA_LOG" 2>/dev/null)"
    sleep 0.1
  done
}

# Ends Orca and the speech server, each waited for; one that does not end within five seconds is
# killed.
stop_screen_reader() {
  local pid tries
  for pid in "$E2E_ORCA_PID" "$E2E_SPEECH_PID"; do
    [[ -n "$pid" ]] || continue
    kill "$pid" 2>/dev/null || true
    tries=0
    while kill -0 "$pid" 2>/dev/null && ((tries++ < 50)); do
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# Prints what Orca has said so far, one utterance a line, without the quotes Orca puts around it.
spoken_lines() {
  # Each line ends in the voice Orca chose, alone or in a list, and the terminal's CR.
  tr -d '\r' <"$E2E_ORCA_LOG" | sed -En "s/^.* - SPEECH OUTPUT: '(.*)' ?\[?\{'established'.*$/\1/p"
}

# A text as Orca ends an utterance with it: a pause after a letter or digit becomes a full stop.
as_utterance() {
  if [[ "$1" =~ [[:alnum:]]$ ]]; then
    printf '%s.' "$1"
  else
    printf '%s' "$1"
  fi
}

# The number of utterances so far; with spoken_since, what came after a moment.
spoken_count() {
  spoken_lines | wc -l
}

spoken_since() {
  spoken_lines | tail -n +"$(($1 + 1))"
}

# Waits until an utterance after the first COUNT ones is exactly TEXT; fails with what was said.
wait_until_spoken() {
  local count="$1" text="$2" message="$3" tries=0
  until spoken_since "$count" | grep -qxF -- "$text"; do
    ((tries++ < 300)) || fail "$message; Orca said:"$'\n'"$(spoken_since "$count")"
    sleep 0.1
  done
}
