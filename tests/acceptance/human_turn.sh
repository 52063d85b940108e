#!/usr/bin/env bash
# The human turn: choosing Army, conquering a free neighbour cell by a click, ending with Done.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
acc_start_game
acc_reach_attack
acc_keep_shot turn

acc_take_target
acc_keep_shot conquered

# Done ends the turn: YOU's box shows its text grey, in the look of a waiting player.
you_waiting() {
  acc_box_row "$ACC_YOU" || return 1
  [ "$(acc_box_text_count "$ACC_ROW" "$ACC_YELLOW")" -eq 0 ] &&
    [ "$(acc_box_text_count "$ACC_ROW" "$ACC_GREY")" -gt 20 ]
}
acc_click $ACC_DONE_BUTTON
acc_wait 5 "YOU's box in the waiting look after Done" you_waiting
acc_button Army
acc_is_screen $ACC_BUTTON_TOP "$ACC_SELECTED_BUTTON" &&
  acc_fail "the Army button stays selected after Done"
acc_pass
