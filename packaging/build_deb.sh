#!/usr/bin/env bash
# Builds the Debian package from a Release build of its own, whose game goes to /usr/games.
#   packaging/build_deb.sh <build directory> [cmake options...]
# The package is left in the build directory as terranox_<version>_<arch>.deb.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DTERRANOX_INSTALL_BINDIR=games "$@"
cmake --build "$build" -j"$(nproc)" --target terranox
(cd "$build" && cpack -G DEB)
