#!/usr/bin/env bash
# A sound file that is not a regular file: a FIFO that no one writes to, or a device, in place of
# quolmes.wav. The window comes as usual, and Close ends the program at once, with exit code 0.
source "$(dirname "$0")/lib.sh"
start_display
prepare_run_folder
for kind in fifo device; do
  rm -f "$E2E_RUN/quolmes.wav"
  if [[ "$kind" == fifo ]]; then
    mkfifo "$E2E_RUN/quolmes.wav"
  else
    ln -s /dev/zero "$E2E_RUN/quolmes.wav"
  fi
  start_quolmes
  press Return
  wait_for_exit "$QUOLMES_PID" 5
  [[ "$E2E_EXIT_CODE" == 0 ]] || fail "$kind: exit code $E2E_EXIT_CODE; stderr: $(cat "$E2E_WORK/stderr")"
  echo "ok: $kind"
done
