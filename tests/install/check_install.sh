#!/usr/bin/env bash
# The README's install without a package, as a player runs it: the game built as `make run`
# builds it (the game alone, nothing else), then `cmake --install <that build> --prefix <dir>`;
# checks what a desktop needs under the prefix.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

# The suite's own make would hand its job server to this one.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" --no-print-directory build-release \
  RELEASE_DIR="$work/release" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
cmake --install "$work/release" --prefix "$prefix" >/dev/null

expect=(
  bin/terranox
  share/applications/org.terranox.terranox.desktop
  share/metainfo/org.terranox.terranox.metainfo.xml
  share/icons/hicolor/48x48/apps/terranox.png
  share/icons/hicolor/64x64/apps/terranox.png
  share/icons/hicolor/128x128/apps/terranox.png
  share/icons/hicolor/256x256/apps/terranox.png
  share/man/man6/terranox.6.gz
  share/man/de/man6/terranox.6.gz
  share/doc/terranox/copyright
  share/doc/terranox/changelog.gz
)
for f in "${expect[@]}"; do
  [ -s "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -x "$prefix/bin/terranox" ] || { echo "bin/terranox is not executable"; exit 1; }
for size in 48 64 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/terranox.png")
  [ "$got" = "${size}x${size}" ] || { echo "icon ${size}: size $got"; exit 1; }
done
grep -q '^Exec=terranox$' "$prefix/share/applications/org.terranox.terranox.desktop"
desktop-file-validate "$prefix/share/applications/org.terranox.terranox.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.terranox.terranox.metainfo.xml"
for page in man6/terranox.6.gz de/man6/terranox.6.gz; do
  # man reports troff warnings on stderr; a page that renders with none is well formed.
  warnings=$(zcat "$prefix/share/man/$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "manual page $page: $warnings"; exit 1; }
done
echo "install check passed"
