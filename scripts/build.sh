#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [extra cmake arguments]. BUILD_JOBS sets
# the number of parallel jobs (all cores by default), BUILD_TARGETS the targets to build, separated
# by blanks (every target by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="$1"
shift
cmake -S "$root" -B "$root/$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
read -ra targets <<<"${BUILD_TARGETS:-}"
cmake --build "$root/$folder" --parallel "${BUILD_JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
