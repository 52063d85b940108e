#!/usr/bin/env bash
# Fails on any finding of clang-tidy (checks in .clang-tidy) in the product code: every file of
# state/, input/, view/, game/, flow/, platform/ and tools/ that the build compiles, as the
# build's compile_commands.json lists them, with the headers of those folders that they include.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$2
jobs=${3:-$(nproc)}
[ -f "$build_dir/compile_commands.json" ] || { echo "no compile_commands.json in $build_dir"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if run-clang-tidy -p "$build_dir" -j "$jobs" -quiet \
  "^$source_dir/(state|input|view|game|flow|platform|tools)/" >"$log" 2>&1; then
  echo "clang-tidy: no findings"
else
  grep -E '(error|warning): ' "$log" | sort -u || cat "$log"
  exit 1
fi
