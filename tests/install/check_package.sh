#!/usr/bin/env bash
# Builds the Debian package as `make deb` does, from a build of its own, and checks it with lintian.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DTERRANOX_INSTALL_BINDIR=games >/dev/null
cmake --build "$work/build" -j"$(nproc)" --target terranox compressed_docs >/dev/null
(cd "$work/build" && cpack -G DEB >/dev/null)
package=$(ls "$work"/build/terranox_*.deb)

contents=$(dpkg-deb -c "$package" | awk '{print $NF}')
for f in ./usr/games/terranox ./usr/share/man/man6/terranox.6.gz ./usr/share/man/de/man6/terranox.6.gz \
  ./usr/share/doc/terranox/copyright ./usr/share/doc/terranox/changelog.gz; do
  grep -qx "$f" <<<"$contents" || { echo "missing in the package: $f"; exit 1; }
done
# Errors and warnings fail; informational tags are only shown. As root, lintian warns about
# running as root, which says nothing about the package.
status=0
lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings"; exit 1; }
echo "package check passed"
