#!/usr/bin/env bash
# A size forced on the window outlives a minimise and a restore: clicks still hit what they show.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
acc_start_game
acc_begin_play
acc_wait 90 "the first human turn" acc_human_turn_shown

# The picture stretched over the forced client area shows the turn-number box in its place.
forced() {
  [ "$ACC_W" -eq 1000 ] && [ "$ACC_H" -eq 600 ] &&
    acc_is_screen $ACC_TURN_NUMBER_PROBE "$ACC_TURN_BLUE" 4
}
xdotool windowsize "$ACC_WID" 1000 600 || acc_fail "xdotool could not resize the window"
acc_wait 10 "the picture stretched over a client area of 1000 x 600" forced

minimised() { xwininfo -id "$ACC_WID" | grep -q 'Map State: IsUnMapped'; }
xdotool windowminimize "$ACC_WID" || acc_fail "xdotool could not minimise the window"
acc_poll 10 minimised || acc_fail "the window was not minimised"
sleep 0.5
wmctrl -i -a "$ACC_WID" || acc_fail "wmctrl could not restore the window"
acc_wait 10 "the window back at 1000 x 600" forced
acc_keep_shot restored

acc_button Army
acc_click_screen $ACC_BUTTON
acc_poll 5 acc_button_selected Army 4 ||
  acc_fail "a click on the Army button after the restore missed it"

# Done ends the turn and draws the Army button in its normal look again.
army_normal() { acc_is_screen $ACC_BUTTON_TOP "90 60 20" 4; }
acc_click_screen $ACC_DONE_BUTTON
acc_wait 5 "the Army button in its normal look after Done" army_normal
acc_pass
