#!/usr/bin/env bash
# A start-up check that fails (display system, keyboard or mouse, forced by TERRANOX_FAIL_CHECK)
# shows the message box "Fehler" with its text and no game window; the box's OK ends the program
# with exit code 0.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
for check in display keyboard mouse; do
  TERRANOX_FAIL_CHECK=$check "$ACC_GAME" >"$ACC_DIR/game-$check.log" 2>&1 &
  ACC_GAME_PID=$!
  box=""
  for _ in $(seq 200); do
    box=$(xdotool search --onlyvisible --name '^Fehler$' 2>/dev/null | head -n 1)
    [ -n "$box" ] && break
    acc_game_alive || acc_fail "the failed $check check ended the program without its message box"
    sleep 0.1
  done
  [ -n "$box" ] || acc_fail "no message box titled Fehler within 20 s for the $check check"
  [ -z "$(xdotool search --name '^TERRANOX$' 2>/dev/null)" ] ||
    acc_fail "a game window opened although the $check check failed"
  sleep 0.5
  /usr/bin/import -silent -window "$box" "$ACC_DIR/box-$check.png" || acc_fail "no picture of the box"
  xdotool windowactivate --sync "$box" key Return || acc_fail "could not answer the box"
  acc_wait_exit 10
  [ "$ACC_EXIT" -eq 0 ] || acc_fail "exit code $ACC_EXIT after the failed $check check"
  acc_log "failed $check check: message box, OK, exit code 0"
done
acc_pass
