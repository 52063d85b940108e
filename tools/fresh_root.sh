#!/usr/bin/env bash
# The whole test suite of one commit on a pristine Debian 12: a minimal root made by debootstrap,
# with nothing in it but the base system, make and git, where the commit is cloned and
# `make test WERROR=ON` runs as root; then the Debian package built there is installed into a
# second pristine root, with only what apt pulls for it, and started under Xvfb. Nothing installed
# on this machine can hide a missing install step.
#
#   tools/fresh_root.sh [commit]      (default HEAD of the repository this script is in)
#
# Runs as root (it mounts and chroots). The base made by debootstrap alone is kept in
# TERRANOX_FRESH_CACHE (default /var/cache/terranox-fresh) and copied per run. Each run works on a
# memory file system of its own under TERRANOX_FRESH_WORK (default /var/tmp/terranox-fresh),
# mounted with the roots' mounts in a private mount namespace: unmounting it removes the roots at
# once, and a run that is killed takes it with its namespace.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${TERRANOX_FRESH_CACHE:-/var/cache/terranox-fresh}
work=${TERRANOX_FRESH_WORK:-/var/tmp/terranox-fresh}

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=TERRANOX_FRESH_CACHE,TERRANOX_FRESH_WORK "$0" "$@"
fi
# Mounts made in a private mount namespace are never seen outside it, and go with it when the
# run ends in any way, a kill included.
if [ -z "${TERRANOX_FRESH_NAMESPACE:-}" ]; then
  exec env TERRANOX_FRESH_NAMESPACE=1 unshare --mount --propagation private "$0" "$@"
fi

commit=$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ] && [ -z "${1:-}" ]; then
  echo "note: uncommitted changes are not tested; the run takes commit $commit" >&2
fi

started=$SECONDS
stage_start=$SECONDS
declare -a timings=()
stage() {
  echo "=== $1 ($(date -u +%T))"
  stage_start=$SECONDS
}
stage_done() { timings+=("$(printf '%-34s %5d s' "$1" $((SECONDS - stage_start)))"); }
report_timings() {
  echo "=== time of each stage"
  printf '%s\n' "${timings[@]}"
  printf '%-34s %5d s\n' "whole run" $((SECONDS - started))
}

# --- What this machine needs to make the roots.

# The Debian archive this machine's apt uses (the first Debian entry of its sources).
debian_mirror() {
  local uri
  uri=$(grep -hsE '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources | grep -oE 'https?://[^ ]+/debian/?$' | head -n 1 || true)
  echo "${uri:-http://deb.debian.org/debian}"
}
mirror=$(debian_mirror)
mirror=${mirror%/}

host_tools() {
  local missing=""
  command -v debootstrap >/dev/null || missing+=" debootstrap"
  command -v git >/dev/null || missing+=" git"
  if [ -n "$missing" ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  fi
}

# --- The pristine base, made once by debootstrap alone.

pristine_base() {
  local base=$cache/bookworm-minbase
  if [ ! -e "$base/.complete" ]; then
    rm -rf --one-file-system "$base" "$base.partial"
    mkdir -p "$cache"
    debootstrap --variant=minbase bookworm "$base.partial" "$mirror" >"$cache/debootstrap.log" 2>&1 || {
      tail -n 20 "$cache/debootstrap.log" >&2
      return 1
    }
    touch "$base.partial/.complete"
    mv "$base.partial" "$base"
  fi
  echo "$base"
}

# --- The roots of a run, their mounts, and their removal on every way out.

run_dir=""
declare -a mounts=()

mount_at() {
  local target=$1
  shift
  mount "$@" "$target"
  mounts+=("$target")
}

# A copy of the base as a fresh Debian 12 machine has it: the archive's three suites, a resolver.
new_root() {
  local root=$1
  cp -a --reflink=auto "$base" "$root"
  rm -f "$root/.complete"
  cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror}-security bookworm-security main
EOF
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_at "$root/proc" -t proc proc
  mount_at "$root/sys" -t sysfs sysfs
  mount_at "$root/dev" --bind /dev
  mount_at "$root/dev/pts" --bind /dev/pts
  mount_at "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs
}

# A command as root on a fresh machine: a login's environment, nothing of this one's.
in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -c "$*"
}

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [ -n "$run_dir" ] && [ -d "$run_dir" ]; then
    # The pictures and logs that failed acceptance checks left in the suite root outlive it.
    local kept left
    kept=$work/failed-$(date -u +%Y%m%dT%H%M%S)
    for left in "$run_dir"/suite/tmp/terranox-acceptance.*; do
      [ -d "$left" ] || continue
      mkdir -p "$kept"
      cp -a "$left" "$kept/"
    done
    [ ! -d "$kept" ] || echo "pictures and logs of failed checks: $kept" >&2
    # Whatever still runs inside a root (an X server, a game) keeps its mounts busy.
    local proc root_link
    for proc in /proc/[0-9]*; do
      root_link=$(readlink "$proc/root" 2>/dev/null || true)
      case "$root_link" in "$run_dir"/*) kill -9 "${proc#/proc/}" 2>/dev/null || true ;; esac
    done
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
      umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}" || true
    done
    rmdir "$run_dir" || true
  fi
  [ "${#timings[@]}" -eq 0 ] || report_timings
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$work"
run_dir=$(mktemp -d "$work/run.XXXXXX")
# Room for the two roots with the suite's packages and builds (about 8 GiB); memory is taken only
# as it is written.
mount_at "$run_dir" -t tmpfs -o size=16g,mode=0755 tmpfs

stage "root: debootstrap base, make and git"
host_tools
base=$(pristine_base)
suite_root=$run_dir/suite
new_root "$suite_root"
in_root "$suite_root" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq make git >/dev/null"
git clone -q --no-hardlinks "$repo" "$suite_root/root/terranox"
git -C "$suite_root/root/terranox" checkout -q --detach "$commit"
stage_done "root"

checkout=/root/terranox
stage "packages: make test-deps"
in_root "$suite_root" "cd $checkout && make test-deps"
stage_done "packages"

stage "build: the test, sanitizer, fuzz and Windows builds"
in_root "$suite_root" "cd $checkout && make build-test build-asan build-fuzz windows WERROR=ON"
stage_done "build"

stage "suites: make test WERROR=ON"
in_root "$suite_root" "cd $checkout && make test WERROR=ON"
stage_done "suites"

stage "package: make deb, installed in a second pristine root"
in_root "$suite_root" "cd $checkout && make deb WERROR=ON"
package_root=$run_dir/package
new_root "$package_root"
cp "$suite_root/$checkout"/build/deb/terranox_*.deb "$package_root/tmp/"
in_root "$package_root" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/terranox_*.deb >/dev/null"
# The game of the package root shows its window on the suite root's X server.
install -d -m 1777 "$suite_root/tmp/.X11-unix" "$package_root/tmp/.X11-unix"
mount_at "$package_root/tmp/.X11-unix" --bind "$suite_root/tmp/.X11-unix"
mkdir -p "$suite_root/mnt/package-root"
mount_at "$suite_root/mnt/package-root" --rbind "$package_root"
in_root "$suite_root" "cd $checkout && tests/install/game_in_root.sh /mnt/package-root /usr/games/terranox build/test"
stage_done "package"

# `make run` in the same root, which then gets what building the game needs, and no more.
stage "make run: the game built and started"
git clone -q --no-hardlinks "$repo" "$package_root/root/terranox"
git -C "$package_root/root/terranox" checkout -q --detach "$commit"
in_root "$package_root" "apt-get install -y -qq make >/dev/null && cd $checkout && make run-deps build-release"
in_root "$suite_root" "cd $checkout && tests/install/game_in_root.sh /mnt/package-root $checkout/build/release/terranox build/test"
stage_done "make run"
echo "=== commit $commit passed in a pristine Debian 12 root"
