#!/usr/bin/env bash
# Checks that every C++ header and source of the tree has the shape .clang-format gives it: those of
# every folder (app, controls, toolkit, tests, bench, fuzz, tools, clipboard-keeper and any other),
# tracked or new, but not the build folders that git ignores. Shows each difference and exits 1 when
# a file differs; clang-format -i FILE... gives the files their shape.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
# A file that git still lists but that is gone from the tree is not checked.
present=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] && present+=("$file")
done
((${#present[@]} > 0)) || { echo "format: no source files found"; exit 1; }

differing=()
for file in "${present[@]}"; do
  clang-format --style=file --dry-run --Werror "$file" 2>&1 || differing+=("$file")
done
if ((${#differing[@]} > 0)); then
  echo "format: ${#differing[@]} of ${#present[@]} files differ from .clang-format: ${differing[*]}"
  exit 1
fi
echo "format: all ${#present[@]} source files match .clang-format ($(clang-format --version))"
