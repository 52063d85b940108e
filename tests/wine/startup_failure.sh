#!/usr/bin/env bash
# A start-up check that fails shows the message box "Fehler" with its text and no game window;
# the box's OK ends the program with exit code 0.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
TERRANOX_FAIL_CHECK=display "$ACC_GAME" >"$ACC_DIR/game.log" 2>&1 &
ACC_GAME_PID=$!
box=""
box_shown() {
  box=$(xdotool search --onlyvisible --name '^Fehler$' 2>/dev/null | head -n 1)
  [ -n "$box" ]
}
for _ in $(seq 200); do
  box_shown && break
  acc_game_alive || acc_fail "the program ended without its message box"
  sleep 0.1
done
[ -n "$box" ] || acc_fail "no message box titled Fehler within 20 s"
[ -z "$(xdotool search --name '^TERRANOX$' 2>/dev/null)" ] ||
  acc_fail "a game window opened although the display check failed"
sleep 0.5
/usr/bin/import -silent -window "$box" "$ACC_DIR/box.png" || acc_fail "no picture of the box"
acc_log "message box: $(xwininfo -id "$box" | awk '/^ *(Width|Height):/ {printf "%s ", $NF}')"
xdotool windowactivate --sync "$box" key Return || acc_fail "could not answer the box"
acc_wait_exit 10
[ "$ACC_EXIT" -eq 0 ] || acc_fail "exit code $ACC_EXIT"
acc_pass
