#!/usr/bin/env bash
# The command line: --help and --version answer on the standard output without a window or a
# display; -C and --directory start the program in a relative or an absolute folder, with "DEBUG"
# after them; a folder that does not exist is one line on the standard error and exit code 1; an
# empty first argument leaves the debug caption off; --import-fortune writes a quotes.txt that the
# window then shows, quotation for entry.
source "$(dirname "$0")/lib.sh"
prepare_run_folder

# Runs the program to its end without a display, in the given folder: sets CODE, with the two
# streams in $E2E_WORK/out and $E2E_WORK/err.
run_to_end() {
  local folder="$1"
  shift
  CODE=0
  (cd "$folder" && exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY "$E2E_PROGRAM" "$@") \
    >"$E2E_WORK/out" 2>"$E2E_WORK/err" || CODE=$?
}

# --- Answers without a window: name|arguments (separated by ",")|exit code|expected in stdout|expected in stderr
cases=(
  "help|--help|0|Usage: quolmes |"
  "help lists -C|--help|0|-C, --directory DIR|"
  "help lists the import|--help|0|--import-fortune FILE...|"
  "help after a folder option|-C,nowhere,--help|0|Usage: quolmes |"
  "version|--version|0|quolmes 1.0.0|"
  "version names the licence|--version|0|License MIT: <https://opensource.org/licenses/MIT>|"
  "version disclaims warranty|--version|0|There is NO WARRANTY|"
  "missing folder|-C,no such folder,DEBUG|1||quolmes: cannot start in the folder \"no such folder\": No such file or directory"
  "missing long folder|--directory=$E2E_WORK/absent|1||$E2E_WORK/absent"
  "option without its folder|-C|1||-C needs a folder"
  "import without files|--import-fortune|1||needs at least one fortune file"
  "unreadable fortune file|--import-fortune,$E2E_RUN/quotes.txt,$E2E_WORK/absent|1||cannot read the fortune file \"$E2E_WORK/absent\""
)
for row in "${cases[@]}"; do
  IFS='|' read -r name arguments code out err <<<"$row"
  IFS=',' read -ra words <<<"$arguments"
  run_to_end "$E2E_RUN" "${words[@]}"
  [[ "$CODE" == "$code" ]] || fail "$name: exit code $CODE, expected $code; stderr: $(cat "$E2E_WORK/err")"
  if [[ -n "$out" ]]; then
    grep -qF -- "$out" "$E2E_WORK/out" || fail "$name: the standard output lacks \"$out\": $(cat "$E2E_WORK/out")"
  else
    [[ ! -s "$E2E_WORK/out" ]] || fail "$name: the standard output holds $(head -c 200 "$E2E_WORK/out")"
  fi
  if [[ -n "$err" ]]; then
    [[ $(wc -l <"$E2E_WORK/err") == 1 ]] || fail "$name: expected one line on the standard error: $(cat "$E2E_WORK/err")"
    grep -qF -- "$err" "$E2E_WORK/err" || fail "$name: the standard error lacks \"$err\": $(cat "$E2E_WORK/err")"
  else
    [[ ! -s "$E2E_WORK/err" ]] || fail "$name: the standard error holds $(cat "$E2E_WORK/err")"
  fi
  echo "ok: $name"
done

# --- Names on one line: a folder named with a line end is named with \n, in one line.
run_to_end "$E2E_RUN" -C $'two\nlines'
[[ "$CODE" == 1 && $(wc -l <"$E2E_WORK/err") == 1 ]] \
  || fail "folder with a line end: exit code $CODE, stderr: $(cat "$E2E_WORK/err")"
grep -qF 'quolmes: cannot start in the folder "two\nlines": No such file or directory' "$E2E_WORK/err" \
  || fail "folder with a line end: the standard error is $(cat "$E2E_WORK/err")"
echo "ok: folder with a line end"

# --- --help and --version that cannot write their text, to a full device or a closed output, say so
# in one line, with exit code 1.
for option in --help --version; do
  for output in full closed; do
    CODE=0
    if [[ "$output" == full ]]; then
      (cd "$E2E_RUN" && exec env -u DISPLAY "$E2E_PROGRAM" "$option") >/dev/full 2>"$E2E_WORK/err" || CODE=$?
    else
      (cd "$E2E_RUN" && exec env -u DISPLAY "$E2E_PROGRAM" "$option") >&- 2>"$E2E_WORK/err" || CODE=$?
    fi
    [[ "$CODE" == 1 && $(wc -l <"$E2E_WORK/err") == 1 ]] \
      || fail "$option to a $output output: exit code $CODE, stderr: $(cat "$E2E_WORK/err")"
    grep -qF "quolmes: cannot write the ${option#--}" "$E2E_WORK/err" \
      || fail "$option to a $output output: the standard error is $(cat "$E2E_WORK/err")"
    echo "ok: $option to a $output output"
  done
done

# --- The importer's memory is bounded by one entry: 64 MiB of blank lines, one entry of blanks
# alone, is left out within 200 MB of peak resident memory; endless zero bytes, one line without
# end, stop within an address space of 1 GB with one line and exit code 1.
head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' '\n' >"$E2E_WORK/blank-lines"
CODE=0
(cd "$E2E_RUN" && exec /usr/bin/time -f '%M' -o "$E2E_WORK/peak" "$E2E_PROGRAM" --import-fortune "$E2E_WORK/blank-lines") \
  >"$E2E_WORK/out" 2>"$E2E_WORK/err" || CODE=$?
[[ "$CODE" == 0 && "$(cat "$E2E_WORK/out")" == $'%%\r' ]] \
  || fail "64 MiB of blank lines: exit code $CODE, output $(head -c 100 "$E2E_WORK/out" | od -c | head -n 3), stderr: $(cat "$E2E_WORK/err")"
peak=$(tail -n1 "$E2E_WORK/peak")
((peak < 200 * 1024)) || fail "64 MiB of blank lines: peak resident memory ${peak} KiB"
echo "ok: 64 MiB of blank lines in ${peak} KiB"
CODE=0
(cd "$E2E_RUN" && ulimit -v $((1024 * 1024)) && exec timeout 60 "$E2E_PROGRAM" --import-fortune /dev/zero) \
  >"$E2E_WORK/out" 2>"$E2E_WORK/err" || CODE=$?
[[ "$CODE" == 1 && $(wc -l <"$E2E_WORK/err") == 1 ]] \
  || fail "/dev/zero: exit code $CODE, stderr: $(head -c 500 "$E2E_WORK/err")"
grep -qF 'quolmes: the fortune file "/dev/zero" has an entry longer than' "$E2E_WORK/err" \
  || fail "/dev/zero: the standard error is $(cat "$E2E_WORK/err")"
echo "ok: /dev/zero"
rm "$E2E_WORK/blank-lines"

# --- The importer, the man page's way: its output is the quotes.txt of a folder of one's own.
fortunes=/usr/share/games/fortunes/riddles
[[ -r "$fortunes" ]] || fail "$fortunes is missing: the fortunes-min package is needed"
own="$E2E_WORK/own quotes"
mkdir -p "$own"
run_to_end "$E2E_WORK" --import-fortune "$fortunes"
[[ "$CODE" == 0 && ! -s "$E2E_WORK/err" ]] || fail "import: exit code $CODE, stderr: $(cat "$E2E_WORK/err")"
cp "$E2E_WORK/out" "$own/quotes.txt"
# The same through -C, with the file named relative to the folder.
cp "$fortunes" "$own/riddles"
run_to_end "$E2E_WORK" -C "$own" --import-fortune riddles
cmp -s "$E2E_WORK/out" "$own/quotes.txt" || fail "import through -C differs from the direct one"
rm "$own/riddles"

# --- An imported fortune shows and copies as its file has it, every "&" a character.
fortune_folder="$E2E_WORK/fortune"
mkdir -p "$fortune_folder"
printf 'AT&T && Tom & Jerry\n%%\n' >"$E2E_WORK/ampersands"
run_to_end "$E2E_WORK" --import-fortune "$E2E_WORK/ampersands"
cp "$E2E_WORK/out" "$fortune_folder/quotes.txt"
start_display
(cd "$fortune_folder" && exec "$E2E_PROGRAM") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
QUOLMES_PID=$!
E2E_PIDS+=("$QUOLMES_PID")
id=$(wait_for_window_of_pid "$QUOLMES_PID")
timeout 10 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fail "fortune: the window did not become active"
copy_shown_quotation "fortune" "$E2E_WORK/shown"
printf 'AT&T && Tom & Jerry' >"$E2E_WORK/expected"
cmp -s "$E2E_WORK/shown" "$E2E_WORK/expected" || fail "the imported fortune copies as $(cat "$E2E_WORK/shown")"
press Return
expect_exit_code 0
echo "ok: an imported fortune copies as its file has it"

# --- The window, started in a folder: name|working folder|arguments|folder expected|debug caption
cd "$E2E_WORK"
mkdir -p "$E2E_WORK/elsewhere"
cases=(
  "relative folder|$E2E_WORK/elsewhere|-C,../run,DEBUG|$E2E_RUN|on"
  "absolute folder|$E2E_WORK/elsewhere|--directory,$E2E_RUN,DEBUG|$E2E_RUN|on"
  "joined short folder|$E2E_WORK|-Crun,DEBUG|$E2E_RUN|on"
  "folder with a blank|/|-C,$own,debug|$own|on"
  "empty first argument|$E2E_RUN|,DEBUG|$E2E_RUN|off"
  "debug after a Qt option|$E2E_RUN|-name,quolmes,DEBUG|$E2E_RUN|on"
)
# Started with its standard error closed and without a runtime folder, Qt's warning about the
# runtime folder goes nowhere, not into the display connection: the window comes and Close ends it.
(cd "$E2E_RUN" && exec env -u XDG_RUNTIME_DIR "$E2E_PROGRAM") >"$E2E_WORK/stdout" 2>&- &
QUOLMES_PID=$!
E2E_PIDS+=("$QUOLMES_PID")
id=$(wait_for_window_of_pid "$QUOLMES_PID")
timeout 10 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fail "closed standard error: the window did not become active"
press Return
expect_exit_code 0
echo "ok: closed standard error"

for row in "${cases[@]}"; do
  IFS='|' read -r name folder arguments expected debug <<<"$row"
  # A leading empty field is an empty argument.
  IFS=',' read -ra words <<<"$arguments"
  (cd "$folder" && exec "$E2E_PROGRAM" "${words[@]}") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  QUOLMES_PID=$!
  E2E_PIDS+=("$QUOLMES_PID")
  id=$(wait_for_window_of_pid "$QUOLMES_PID")
  timeout 10 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fail "$name: the window did not become active"
  [[ "$(readlink "/proc/$QUOLMES_PID/cwd")" == "$expected" ]] \
    || fail "$name: started in $(readlink "/proc/$QUOLMES_PID/cwd"), expected $expected"

  # Copy the quotation shown, then read the title: the caption is written before each draw ends.
  copy_shown_quotation "$name" "$E2E_WORK/shown"
  title=$(text_property "$id" _NET_WM_NAME)
  if [[ "$debug" == on ]]; then
    [[ "$title" =~ ^Quote\ number:\ ([1-9][0-9]*)$ ]] || fail "$name: title is \"$title\""
    quotation "$expected/quotes.txt" "${BASH_REMATCH[1]}" >"$E2E_WORK/expected"
    cmp -s "$E2E_WORK/shown" "$E2E_WORK/expected" \
      || fail "$name: quotation ${BASH_REMATCH[1]} is $(head -c 200 "$E2E_WORK/expected"), shown is $(head -c 200 "$E2E_WORK/shown")"
  else
    [[ -z "$title" ]] || fail "$name: the title is \"$title\", expected none"
  fi
  press Return
  expect_exit_code 0
  echo "ok: $name"
done
