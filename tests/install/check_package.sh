#!/usr/bin/env bash
# Builds the Debian package as `make deb` does, in a build of its own, and checks it with lintian.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$source_dir/packaging/build_deb.sh" "$work/build" >/dev/null
package=$(ls "$work"/build/terranox_*.deb)

contents=$(dpkg-deb -c "$package" | awk '{print $NF}')
for f in ./usr/games/terranox ./usr/share/man/man6/terranox.6.gz ./usr/share/man/de/man6/terranox.6.gz \
  ./usr/share/doc/terranox/copyright ./usr/share/doc/terranox/changelog.gz; do
  grep -qx "$f" <<<"$contents" || { echo "missing in the package: $f"; exit 1; }
done
# The libraries come from dpkg-shlibdeps, which sees every library the game links; the fonts it
# loads by name are declared by hand.
depends=$(dpkg-deb -f "$package" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for p in libc6 libstdc++6 libsdl2-2.0-0 libwayland-client0 libx11-6 libfreetype6 libfontconfig1 \
  libpng16-16 libjpeg62-turbo fonts-urw-base35 fonts-liberation; do
  grep -qxF "$p" <<<"$names" || { echo "Depends lacks $p: $depends"; exit 1; }
done
# Errors and warnings fail; informational tags are only shown. As root, lintian warns about
# running as root, which says nothing about the package.
status=0
lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings"; exit 1; }
echo "package check passed"
