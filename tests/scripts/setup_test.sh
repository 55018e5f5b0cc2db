#!/usr/bin/env bash
# The set-up script's decision, as a table of cases: what it runs and what it says with the packages
# present or missing, as root, through sudo with and without a password, with and without a
# terminal to ask for it, and without sudo. dpkg-query, apt-get, id and sudo are small stand-ins on
# a PATH of their own, beside the few real tools the script needs; apt-get writes down every call
# with the user it runs as and the front end it was given. Called as setup_test.sh SETUP_SCRIPT.
set -euo pipefail
setup="$(realpath "${1:?usage: $0 SETUP_SCRIPT}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A copy of the script beside package lists of its own.
mkdir -p "$work/scripts" "$work/bin"
cp "$setup" "$work/scripts/setup.sh"
printf '# run\na\n\nb\n' >"$work/scripts/packages.txt"
printf 'c\n' >"$work/scripts/test-packages.txt"

for tool in bash dirname grep env cat true; do
  ln -s "$(type -P "$tool")" "$work/bin/$tool"
done
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/bash
# Answers as dpkg-query -W -f='${Status}' does: installed unless the package is in $MISSING.
package="${!#}"
[[ " $MISSING " == *" $package "* ]] && exit 1
printf 'install ok installed'
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/bash
echo "uid=$FAKE_UID frontend=${DEBIAN_FRONTEND:-} apt-get $*" >>"$CALLS"
EOF
cat >"$work/bin/id" <<'EOF'
#!/bin/bash
[[ "$1" == -u ]] && echo "$FAKE_UID"
EOF
# sudo with a fresh environment, as sudo gives: without a password, or asking for one on the
# terminal, which only works where there is one.
cat >"$work/sudo" <<'EOF'
#!/bin/bash
if [[ "$1" == -n ]]; then
  [[ "$SUDO_MODE" == nopasswd ]] || { echo "sudo: a password is required" >&2; exit 1; }
  shift
elif [[ "$SUDO_MODE" == password ]] && ! { : </dev/tty; } 2>/dev/null; then
  echo "sudo: a terminal is required to read the password" >&2
  exit 1
fi
exec env -i PATH="$PATH" CALLS="$CALLS" FAKE_UID=0 "$@"
EOF
chmod +x "$work/bin/"* "$work/sudo"

installs='uid=0 frontend= apt-get update -qq;uid=0 frontend=noninteractive apt-get install -y -qq'
su_line="  su -c 'apt-get update && apt-get install -y"
# name|uid|sudo (none, nopasswd or password)|terminal|missing|arguments|exit code|calls (; between)|said
cases=(
  "nothing missing|1000|none|no|||0||setup: every package is installed"
  "nothing missing of the run list|1000|none|no|c||0||setup: every package is installed"
  "root|0|none|no|a b||0|$installs a b|setup: installing a b"
  "root with the test list|0|none|no|b c|--tests|0|$installs b c|setup: installing b c"
  "sudo without a password|1000|nopasswd|no|b||0|$installs b|setup: installing b"
  "sudo with a password and a terminal|1000|password|yes|a||0|$installs a|setup: installing a"
  "sudo with a password and no terminal|1000|password|no|a b||1||$su_line a b'"
  "sudo missing|1000|none|no|a b||1||$su_line a b'"
  "sudo missing names the packages|1000|none|no|a c|--tests|1||setup: these packages are missing: a c"
  "sudo missing as root|0|none|no|a||0|$installs a|setup: installing a"
  "unknown argument|0|none|no|a|--all|2||usage:"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name uid sudo terminal missing arguments code calls said <<<"$row"
  rm -f "$work/bin/sudo" "$work/calls" "$work/said"
  [[ "$sudo" == none ]] || ln -s "$work/sudo" "$work/bin/sudo"
  : >"$work/calls"
  command=(env -u DEBIAN_FRONTEND PATH="$work/bin" CALLS="$work/calls" FAKE_UID="$uid" SUDO_MODE="$sudo" MISSING="$missing"
    bash "$work/scripts/setup.sh")
  [[ -n "$arguments" ]] && command+=("$arguments")
  status=0
  if [[ "$terminal" == yes ]]; then
    # script gives the command a terminal of its own; its output ends lines with CR LF.
    script -qec "$(printf '%q ' "${command[@]}")" /dev/null </dev/null >"$work/said" 2>&1 || status=$?
    sed -i 's/\r$//' "$work/said"
  else
    "${command[@]}" </dev/null >"$work/said" 2>&1 || status=$?
  fi
  [[ "$status" == "$code" ]] || fail "$name: exit code $status, expected $code: $(cat "$work/said")"
  [[ "$(cat "$work/calls")" == "$(tr ';' '\n' <<<"$calls" | sed '/^$/d')" ]] \
    || fail "$name: the calls were \"$(cat "$work/calls")\", expected \"$calls\""
  grep -qF -- "$said" "$work/said" || fail "$name: the output lacks \"$said\": $(cat "$work/said")"
  echo "ok: $name"
done
