#!/usr/bin/env bash
# The command line: --help and --version answer on the standard output without a window or a
# display; an unknown option, or one written wrongly, is one line on the standard error and exit
# code 2, without a window; -C and --directory start the program in a relative or an absolute
# folder, with "DEBUG" before or after them and Qt's options among them; a folder that does not
# exist is one line on the standard error and exit code 1; an empty first argument leaves the debug
# caption off, and so does an argument after "--" that Qt would take for its own; --import-fortune
# writes a quotes.txt that the window then shows, quotation for entry.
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
  "short help|-h|0|Usage: quolmes |"
  "short version|-V|0|quolmes 1.0.0|"
  "help after the argument|DEBUG,--help|0|Usage: quolmes |"
  "unknown option|--bogus|2||quolmes: unknown option '--bogus'. Try 'quolmes --help'."
  "mistyped import|--import-fortunes,riddles|2||quolmes: unknown option '--import-fortunes'. Try 'quolmes --help'."
  "unknown option after the argument|DEBUG,-x|2||quolmes: unknown option '-x'. Try 'quolmes --help'."
  "import with a value|--import-fortune=$E2E_RUN/quotes.txt|2||quolmes: option '--import-fortune' takes no value"
  "option without its folder|-C|2||quolmes: option '-C' needs a folder. Try 'quolmes --help'."
  "Qt option without its value|DEBUG,-platform|2||quolmes: option '-platform' needs a value. Try 'quolmes --help'."
  "import without files|--import-fortune|2||quolmes: option '--import-fortune' needs at least one fortune file"
  "unreadable fortune file|--import-fortune,$E2E_RUN/quotes.txt,$E2E_WORK/absent|1||cannot read the fortune file \"$E2E_WORK/absent\""
  "empty fortune file|--import-fortune,$E2E_WORK/empty|1||quolmes: the fortune file \"$E2E_WORK/empty\" holds no entry"
  "fortune index|--import-fortune,/usr/share/games/fortunes/riddles.dat|1||is the index that strfile makes of a fortune file"
  "program as a fortune file|--import-fortune,/bin/ls|1||quolmes: the fortune file \"/bin/ls\" is not text: it holds a zero byte"
  "long entries kept without an import|--keep-long|2||quolmes: option '--keep-long' goes only with '--import-fortune'"
)
: >"$E2E_WORK/empty"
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

# --- The importer's memory is bounded by one entry: 64 MiB of blank lines after an entry, one entry
# of blanks alone, are left out within 200 MB of peak resident memory; endless zero bytes are not
# text and stop within an address space of 1 GB, with one line and exit code 1.
{ printf 'One\n%%\n'; head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' '\n'; } >"$E2E_WORK/blank-lines"
CODE=0
(cd "$E2E_RUN" && exec /usr/bin/time -f '%M' -o "$E2E_WORK/peak" "$E2E_PROGRAM" --import-fortune "$E2E_WORK/blank-lines") \
  >"$E2E_WORK/out" 2>"$E2E_WORK/err" || CODE=$?
[[ "$CODE" == 0 && "$(cat "$E2E_WORK/out")" == $'%%\r\nOne\r\n%%\r' ]] \
  || fail "64 MiB of blank lines: exit code $CODE, output $(head -c 100 "$E2E_WORK/out" | od -c | head -n 3), stderr: $(cat "$E2E_WORK/err")"
peak=$(tail -n1 "$E2E_WORK/peak")
((peak < 200 * 1024)) || fail "64 MiB of blank lines: peak resident memory ${peak} KiB"
echo "ok: 64 MiB of blank lines in ${peak} KiB"
CODE=0
(cd "$E2E_RUN" && ulimit -v $((1024 * 1024)) && exec timeout 60 "$E2E_PROGRAM" --import-fortune /dev/zero) \
  >"$E2E_WORK/out" 2>"$E2E_WORK/err" || CODE=$?
[[ "$CODE" == 1 && $(wc -l <"$E2E_WORK/err") == 1 && ! -s "$E2E_WORK/out" ]] \
  || fail "/dev/zero: exit code $CODE, stderr: $(head -c 500 "$E2E_WORK/err")"
grep -qF 'quolmes: the fortune file "/dev/zero" is not text: it holds a zero byte at offset 0' "$E2E_WORK/err" \
  || fail "/dev/zero: the standard error is $(cat "$E2E_WORK/err")"
echo "ok: /dev/zero"
rm "$E2E_WORK/blank-lines"

# --- The importer, the man page's way: its output is the quotes.txt of a folder of one's own. It
# leaves out the entries that would not show whole, and says how many of how many, the number of
# entries that the database's index counts.
fortunes=/usr/share/games/fortunes/riddles
[[ -r "$fortunes" ]] || fail "$fortunes is missing: the fortunes-min package is needed"
entries=$(od -An -tu1 -j4 -N4 "$fortunes.dat" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }')
own="$E2E_WORK/own quotes"
mkdir -p "$own"
run_to_end "$E2E_WORK" --import-fortune "$fortunes"
written=$(($(grep -c $'^%%\r$' "$E2E_WORK/out") - 1))
[[ "$CODE" == 0 && $(wc -l <"$E2E_WORK/err") == 1 ]] || fail "import: exit code $CODE, stderr: $(cat "$E2E_WORK/err")"
grep -qE "^quolmes: left out $((entries - written)) of $entries entries: [1-9]" "$E2E_WORK/err" \
  || fail "import: $written of $entries entries written, and the standard error says $(cat "$E2E_WORK/err")"
((written > entries / 2)) || fail "import: only $written of $entries entries written"
echo "ok: import of $written of $entries entries"
cp "$E2E_WORK/out" "$own/quotes.txt"
# The same through -C, with the file named relative to the folder.
cp "$fortunes" "$own/riddles"
run_to_end "$E2E_WORK" -C "$own" --import-fortune riddles
cmp -s "$E2E_WORK/out" "$own/quotes.txt" || fail "import through -C differs from the direct one"
rm "$own/riddles"
# --keep-long writes every entry, and has nothing to say.
run_to_end "$E2E_WORK" --keep-long --import-fortune "$fortunes"
[[ "$CODE" == 0 && ! -s "$E2E_WORK/err" && $(grep -c $'^%%\r$' "$E2E_WORK/out") == $((entries + 1)) ]] \
  || fail "import keeping the long entries: exit code $CODE, stderr: $(cat "$E2E_WORK/err")"
echo "ok: import keeping the long entries"

# --- An output that is one of the inputs, appended to or emptied by the shell, is refused in one
# line, and the input keeps what the shell left of it.
for redirection in append truncate; do
  cp "$fortunes" "$E2E_WORK/mine"
  CODE=0
  if [[ "$redirection" == append ]]; then
    (cd "$E2E_WORK" && exec "$E2E_PROGRAM" --import-fortune "$fortunes" mine) >>"$E2E_WORK/mine" 2>"$E2E_WORK/err" || CODE=$?
    cmp -s "$fortunes" "$E2E_WORK/mine" || fail "output appended to an input: the input changed"
  else
    (cd "$E2E_WORK" && exec "$E2E_PROGRAM" --import-fortune "$fortunes" mine) >"$E2E_WORK/mine" 2>"$E2E_WORK/err" || CODE=$?
    [[ ! -s "$E2E_WORK/mine" ]] || fail "output truncating an input: something was written"
  fi
  [[ "$CODE" == 1 && $(wc -l <"$E2E_WORK/err") == 1 ]] \
    || fail "output to an input ($redirection): exit code $CODE, stderr: $(cat "$E2E_WORK/err")"
  grep -qF 'quolmes: the fortune file "mine" is the output too' "$E2E_WORK/err" \
    || fail "output to an input ($redirection): the standard error is $(cat "$E2E_WORK/err")"
  echo "ok: output to an input ($redirection)"
done

# --- More fortune files than the process may hold open at once are read one at a time.
mkdir -p "$E2E_WORK/many"
for i in $(seq 2000); do printf '%d\n%%\n' "$i" >"$E2E_WORK/many/$i"; done
CODE=0
(cd "$E2E_WORK/many" && ulimit -n 1024 && exec "$E2E_PROGRAM" --import-fortune $(seq 2000)) \
  >"$E2E_WORK/out" 2>"$E2E_WORK/err" || CODE=$?
[[ "$CODE" == 0 && ! -s "$E2E_WORK/err" && $(grep -c $'^%%\r$' "$E2E_WORK/out") == 2001 ]] \
  || fail "2000 fortune files: exit code $CODE, stderr: $(cat "$E2E_WORK/err")"
echo "ok: 2000 fortune files"
rm -r "$E2E_WORK/many"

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

# --- The window, started in a folder: name|working folder|arguments|folder expected|debug caption|
# the instance name of its WM_CLASS, which Qt's -name sets (the program's file name otherwise)
cd "$E2E_WORK"
mkdir -p "$E2E_WORK/elsewhere"
cases=(
  "relative folder|$E2E_WORK/elsewhere|-C,../run,DEBUG|$E2E_RUN|on|quolmes"
  "absolute folder|$E2E_WORK/elsewhere|--directory,$E2E_RUN,DEBUG|$E2E_RUN|on|quolmes"
  "joined short folder|$E2E_WORK|-Crun,DEBUG|$E2E_RUN|on|quolmes"
  "folder with a blank|/|-C,$own,debug|$own|on|quolmes"
  "empty first argument|$E2E_RUN|,DEBUG|$E2E_RUN|off|quolmes"
  "debug after a Qt option|$E2E_RUN|-name,told,DEBUG|$E2E_RUN|on|told"
  "Qt options among the program's|$E2E_WORK|-style,fusion,-C,run,--name,other,DEBUG,-platform,xcb|$E2E_RUN|on|other"
  "debug after a double dash|$E2E_RUN|--,DEBUG|$E2E_RUN|on|quolmes"
  "a Qt option after a double dash is an argument|$E2E_RUN|--,-name,DEBUG|$E2E_RUN|off|quolmes"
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
  IFS='|' read -r name folder arguments expected debug instance <<<"$row"
  # A leading empty field is an empty argument.
  IFS=',' read -ra words <<<"$arguments"
  (cd "$folder" && exec "$E2E_PROGRAM" "${words[@]}") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  QUOLMES_PID=$!
  E2E_PIDS+=("$QUOLMES_PID")
  id=$(wait_for_window_of_pid "$QUOLMES_PID")
  timeout 10 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fail "$name: the window did not become active"
  [[ "$(readlink "/proc/$QUOLMES_PID/cwd")" == "$expected" ]] \
    || fail "$name: started in $(readlink "/proc/$QUOLMES_PID/cwd"), expected $expected"
  [[ "$(text_property "$id" WM_CLASS)" == "$instance\", \""* ]] \
    || fail "$name: WM_CLASS is $(text_property "$id" WM_CLASS), expected the instance $instance"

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
