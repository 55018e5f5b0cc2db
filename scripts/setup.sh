#!/usr/bin/env bash
# Installs the Debian packages that are missing: those of packages.txt, which building and running
# the program need, and with --tests those of test-packages.txt as well. With every package present
# it needs no root at all. Otherwise it installs as root, or through sudo where sudo can be used:
# without a password, or with a terminal to ask for one. Where neither holds, it names the missing
# packages and the command that installs them as root, and exits 1.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

lists=("$here/packages.txt")
if [[ "${1:-}" == --tests ]]; then
  lists+=("$here/test-packages.txt")
elif (($# > 0)); then
  echo "usage: $0 [--tests]" >&2
  exit 2
fi

mapfile -t wanted < <(grep -h -v -E '^\s*(#|$)' "${lists[@]}")
missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  echo "setup: every package is installed"
  exit 0
fi

# sudo asks for a password on the terminal; without one it can only run what needs none.
sudo_usable() {
  command -v sudo >/dev/null 2>&1 || return 1
  sudo -n true 2>/dev/null && return 0
  { : </dev/tty; } 2>/dev/null
}

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! sudo_usable; then
    echo "setup: these packages are missing: ${missing[*]}"
    echo "setup: install them as root, then run this command again:"
    echo "  su -c 'apt-get update && apt-get install -y ${missing[*]}'"
    exit 1
  fi
  as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
# sudo hands the command a fresh environment, so the front end is set inside it.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
