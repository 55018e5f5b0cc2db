#!/usr/bin/env bash
# A long session on the sample quotations: 2,000 draws with Alt+M and 200 openings and closings of
# the About box (Alt+A, then Enter), in ten rounds. After the first round, which warms up Qt's caches,
# the resident memory grows by less than RSS_BOUND_KB, and after every round the program's live
# palettes, fonts and bitmaps are back to the counts it started with. The program writes those counts
# to the file QUOLMES_RESOURCE_REPORT names each time it becomes idle after input.
source "$(dirname "$0")/lib.sh"
ROUNDS=10
DRAWS_PER_BATCH=50
BATCHES_PER_ROUND=4
ABOUT_PER_ROUND=20
RSS_BOUND_KB=2048

start_display
prepare_run_folder
export QUOLMES_RESOURCE_REPORT="$E2E_WORK/resources.txt"
start_quolmes
main="$QUOLMES_WINDOW"

report_lines() { [[ -f "$QUOLMES_RESOURCE_REPORT" ]] && wc -l <"$QUOLMES_RESOURCE_REPORT" || echo 0; }

# Waits until the program has dealt with every key sent so far and become idle: it is sent a key
# that changes nothing, and since it takes its input in order, the line it writes when it next
# becomes idle comes after everything sent before, with the counts after all of it.
wait_until_idle() {
  local before tries=0
  before=$(report_lines)
  press shift
  until (($(report_lines) > before)); do
    ((tries++ < 1500)) || fail "the program did not become idle after input (report lines: $(report_lines))"
    kill -0 "$QUOLMES_PID" 2>/dev/null || fail "the program ended: $(cat "$E2E_WORK/stderr")"
    sleep 0.02
  done
}

wait_for_focus() {
  local tries=0
  until [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; do
    ((tries++ < 2000)) || fail "$2 (the focus is on window $(xdotool getwindowfocus))"
    sleep 0.005
  done
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$QUOLMES_PID/status"; }

last_counts() { tail -n1 "$QUOLMES_RESOURCE_REPORT"; }

# The counts before any draw.
wait_for_focus "$main" "the main window did not get the focus"
wait_until_idle
start_counts=$(last_counts)
[[ "$start_counts" =~ ^palettes=[0-9]+\ fonts=[0-9]+\ bitmaps=[0-9]+$ ]] \
  || fail "the report line reads \"$start_counts\""
start_rss=$(rss_kb)
echo "at start: $start_counts, VmRSS ${start_rss} kB"

keys=()
for ((i = 0; i < DRAWS_PER_BATCH; i++)); do keys+=(alt+m); done

box=""
for ((round = 1; round <= ROUNDS; round++)); do
  # The draws go out without a pause: the About box that opens next can only take the focus once
  # the program has dealt with every one of them.
  for ((batch = 0; batch < BATCHES_PER_ROUND; batch++)); do
    press_batch "${keys[@]}"
  done
  for ((opening = 0; opening < ABOUT_PER_ROUND; opening++)); do
    press alt+a
    [[ -n "$box" ]] || box=$(wait_for_window_named '^About$')
    wait_for_focus "$box" "the About box did not get the focus"
    press Return
    wait_for_focus "$main" "the main window is not active again after the About box"
  done
  wait_until_idle
  counts=$(last_counts)
  rss=$(rss_kb)
  echo "after round $round: $counts, VmRSS ${rss} kB"
  [[ "$counts" == "$start_counts" ]] || fail "after round $round the counts are \"$counts\", at start \"$start_counts\""
  # Every line, each written after a draw or an opening or closing of the box, agrees too.
  others=$(grep -vxF "$start_counts" "$QUOLMES_RESOURCE_REPORT" | sort | uniq -c) || true
  [[ -z "$others" ]] || fail "in round $round the program also reported: $others"
  if ((round == 1)); then
    warm_rss=$rss
  elif ((rss - warm_rss > RSS_BOUND_KB)); then
    fail "VmRSS grew from ${warm_rss} kB after the warm-up to ${rss} kB after round $round"
  fi
done
echo "VmRSS after the warm-up ${warm_rss} kB, at the end ${rss} kB"

press Return
expect_exit_code 0
