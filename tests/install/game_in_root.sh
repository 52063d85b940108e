#!/usr/bin/env bash
# The game of another root (one that holds the installed package and nothing but what apt pulled
# for it, say) started on this session's X server: with that root's own libraries and fonts it
# asks the information prompt.
#   game_in_root.sh <root> <game inside the root> <build directory of the tests>
set -u
root=$1
game_path=$2
build=$3
game=$(mktemp)
printf '#!/bin/sh\nexec chroot %s %s\n' "$root" "$game_path" >"$game"
chmod +x "$game"
source "$(dirname "$0")/../acceptance/lib.sh" "$game" "$build/tests/render_message" \
  "$build/tests/window_probe" "$build/tests/layout_numbers"

acc_start_session
acc_start_game
rm -f "$game"
acc_wait_message "Information gewuenscht ? <j>/<n>" 20
for point in "5 693" "1270 714"; do
  acc_is $point "$ACC_OLIVE" || acc_fail "footer at $point is $(acc_rgb $point)"
done
acc_pass
