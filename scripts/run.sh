#!/usr/bin/env bash
# Sets up, builds and starts the quote viewer in the folder that holds the sample files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build
cd "$root/build/app/sample"
exec "$root/build/app/quolmes" "$@"
