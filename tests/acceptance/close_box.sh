#!/usr/bin/env bash
# The window's close box: before a game it ends the program, while a game runs it aborts the game.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
acc_start_game
acc_wait_message "Information gewuenscht ? <j>/<n>" 20
wmctrl -i -c "$ACC_WID" || acc_fail "wmctrl could not ask the window to close"
# The final backdrop shows for a second, without the prompt, then the program ends.
sleep 0.3
acc_try_shot || acc_fail "the window went at once, without the final backdrop"
acc_keep_shot closing
acc_message_is "Information gewuenscht ? <j>/<n>" &&
  acc_fail "the information prompt still shows after the close request"
acc_wait_exit 10
[ "$ACC_EXIT" -eq 0 ] || acc_fail "exit code $ACC_EXIT after a close request at the prompt"

ACC_WID=""
acc_start_game
acc_begin_play
wmctrl -i -c "$ACC_WID" || acc_fail "wmctrl could not ask the window to close"
acc_reach_restart_prompt 30
acc_key n
acc_wait_exit 10
[ "$ACC_EXIT" -eq 0 ] || acc_fail "exit code $ACC_EXIT"
acc_pass
