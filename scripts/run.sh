#!/usr/bin/env bash
# Sets up, builds the program alone (no tests, benchmarks or fuzz targets) and starts it in the folder
# that holds the sample files. Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
# A build folder made here leaves the tests and benchmarks out, whose packages the run command does
# not install; one that is there already keeps its settings, and only the program is built in it.
settings=()
[[ -f "$root/build/CMakeCache.txt" ]] || settings=(-DBUILD_TESTING=OFF -DQUOLMES_BUILD_BENCHMARKS=OFF)
BUILD_TARGETS="quolmes quolmes-clipboard-keeper sample_files" "$root/scripts/build.sh" build ${settings[@]+"${settings[@]}"}
cd "$root/build/app/sample"
exec "$root/build/app/quolmes" "$@"
