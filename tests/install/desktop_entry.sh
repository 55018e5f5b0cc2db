#!/usr/bin/env bash
# The installed desktop entry, started as the desktop starts it: its Exec line, run from another
# folder, with HOME and XDG_DATA_HOME in a folder of the test's own. The program must start in the
# user's own quotations folder when that holds a quotes.txt, and in the share folder otherwise. The
# prefix holds a blank, so that the entry's quoting is tried as well.
# Called as desktop_entry.sh PROGRAM SAMPLE_FOLDER BUILD_FOLDER.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/layout.sh"
build="$(realpath "${3:?usage: $0 PROGRAM SAMPLE_FOLDER BUILD_FOLDER}")"

prefix="$E2E_WORK/a prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1 \
  || fail "cmake --install: $(cat "$E2E_WORK/install.log")"
entry="$prefix/share/applications/$APP_ID.desktop"
said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $said"
mapfile -t command < <(exec_words "$entry")
[[ "${command[0]}" == "$prefix/bin/quolmes" ]] || fail "Exec runs ${command[0]}: $(grep ^Exec= "$entry")"
share="$prefix/share/quolmes"
start_display

# name|XDG_DATA_HOME: unset, empty, relative or set (to DATA)|the quotes.txt written, under USER|the folder expected, under USER or "share"
cases=(
  "no quotations of one's own|unset||share"
  "XDG_DATA_HOME holds them|set|data/quolmes/quotes.txt|data/quolmes"
  "HOME holds them, XDG_DATA_HOME unset|unset|home/.local/share/quolmes/quotes.txt|home/.local/share/quolmes"
  "HOME holds them, XDG_DATA_HOME empty|empty|home/.local/share/quolmes/quotes.txt|home/.local/share/quolmes"
  "HOME holds them, XDG_DATA_HOME relative|relative|home/.local/share/quolmes/quotes.txt|home/.local/share/quolmes"
  "HOME holds them, but XDG_DATA_HOME is set|set|home/.local/share/quolmes/quotes.txt|share"
  "the folder without a quotes.txt|set|data/quolmes/other.txt|share"
)
n=0
for row in "${cases[@]}"; do
  IFS='|' read -r name data file expected <<<"$row"
  n=$((n + 1))
  user="$E2E_WORK/user $n"
  mkdir -p "$user/home" "$user/data" "$user/elsewhere"
  case "$data" in
    unset) environment=(-u XDG_DATA_HOME) ;;
    empty) environment=(XDG_DATA_HOME=) ;;
    relative) environment=(XDG_DATA_HOME=data) ;;
    set) environment=(XDG_DATA_HOME="$user/data") ;;
  esac
  environment+=(HOME="$user/home")
  if [[ -n "$file" ]]; then
    mkdir -p "$(dirname "$user/$file")"
    printf '%%%%\r\nA quotation of my own, number %d.\r\n%%%%\r\n' "$n" >"$user/$file"
  fi
  [[ "$expected" == share ]] && folder="$share" || folder="$user/$expected"

  # The relative XDG_DATA_HOME is tried from a folder where it would name a quotes.txt.
  mkdir -p "$user/elsewhere/data/quolmes"
  cp "$E2E_SAMPLES/quotes.txt" "$user/elsewhere/data/quolmes/"
  (cd "$user/elsewhere" && exec env "${environment[@]}" "${command[@]}") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  QUOLMES_PID=$!
  E2E_PIDS+=("$QUOLMES_PID")
  id=$(wait_for_window_of_pid "$QUOLMES_PID" 15)
  timeout 10 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fail "$name: the window did not become active"
  [[ "$(readlink "/proc/$QUOLMES_PID/cwd")" == "$folder" ]] \
    || fail "$name: started in $(readlink "/proc/$QUOLMES_PID/cwd"), expected $folder"

  # The quotation shown comes from that folder's file. The copy is the text as the label shows
  # it, so the sample file is read the same way.
  copy_shown_quotation "$name" "$E2E_WORK/shown"
  if [[ "$expected" == share ]]; then
    grep -qF "$(head -n1 "$E2E_WORK/shown")" <(as_the_label_shows <"$share/quotes.txt") \
      || fail "$name: the quotation shown is not from the sample file: $(cat "$E2E_WORK/shown")"
  else
    [[ "$(cat "$E2E_WORK/shown")" == "A quotation of my own, number $n." ]] \
      || fail "$name: the quotation shown is $(cat "$E2E_WORK/shown")"
  fi
  press Return
  expect_exit_code 0
  echo "ok: $name"
done
