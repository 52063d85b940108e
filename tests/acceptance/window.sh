#!/usr/bin/env bash
# The game window: its title, its client size, its place on the screen, and that it can be maximised.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
acc_start_game
acc_wait_message "Information gewuenscht ? <j>/<n>" 20

title=$(xdotool getwindowname "$ACC_WID")
[ "$title" = TERRANOX ] || acc_fail "window title is '$title'"
net_name=$(xprop -id "$ACC_WID" _NET_WM_NAME)
[ "$net_name" = '_NET_WM_NAME(UTF8_STRING) = "TERRANOX"' ] || acc_fail "window name: $net_name"

acc_geometry || acc_fail "the game window is gone"
[ "$ACC_W" -eq 1280 ] && [ "$ACC_H" -eq 720 ] || acc_fail "client area is ${ACC_W} x ${ACC_H}"

# The window with its frame is centred, to the pixel that an odd difference leaves over.
frame_centred() {
  read -r left right top bottom < <(xprop -id "$ACC_WID" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *//p' | tr -d ',')
  [ -n "${bottom:-}" ] || return 1
  acc_geometry || return 1
  off_x=$((2 * (ACC_X - left) + 1280 + left + right - X_SESSION_WIDTH))
  off_y=$((2 * (ACC_Y - top) + 720 + top + bottom - X_SESSION_HEIGHT))
  [ "${off_x#-}" -le 1 ] && [ "${off_y#-}" -le 1 ]
}
acc_poll 5 frame_centred || acc_fail "the frame is not centred: client at ${ACC_X},${ACC_Y}," \
  "frame extents ${left:-none} ${right:-} ${top:-} ${bottom:-}"

actions=$(xprop -id "$ACC_WID" _NET_WM_ALLOWED_ACTIONS)
for action in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_CLOSE; do
  grep -qw "$action" <<<"$actions" || acc_fail "the window manager does not offer $action: $actions"
done

# Asking the compositor to step aside turns desktop effects off on some desktops.
bypass=$(xprop -id "$ACC_WID" _NET_WM_BYPASS_COMPOSITOR)
grep -q '= 1$' <<<"$bypass" && acc_fail "the window asks to bypass the compositor: $bypass"

# No input reaches the X server while the prompt waits: its idle time, which starts the screen
# saver and the screen lock, must keep growing.
"$ACC_PROBE" idle 40 >"$ACC_DIR/idle.txt" 2>>"$ACC_DIR/helpers.log" ||
  acc_fail "the idle probe failed"
acc_log "X idle time: $(tr '\n' ' ' <"$ACC_DIR/idle.txt")"
[ "$(awk '/^idle_drops/ {print $2}' "$ACC_DIR/idle.txt")" -eq 0 ] ||
  acc_fail "the X idle time was reset while the game waited at a prompt"
[ "$(awk '/^idle_last_ms/ {print $2}' "$ACC_DIR/idle.txt")" -ge 35000 ] ||
  acc_fail "the X idle time did not reach 35 s"
acc_shot
acc_message_is "Information gewuenscht ? <j>/<n>" || acc_fail "the information prompt is gone"
acc_pass
