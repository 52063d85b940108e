#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it with .clang-format.
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ "${#files[@]}" -gt 0 ] || { echo "no C++ files found under $1"; exit 1; }
unformatted=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  printf 'differs from .clang-format (run clang-format -i): %s\n' "${unformatted[@]}"
  exit 1
fi
echo "all ${#files[@]} C++ files match .clang-format"
