#!/usr/bin/env bash
# The cursor is read where it is now: a repeated attack whose cursor was moved off the target
# during the attack's hold acts at the new place, not once more at the old cell.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
acc_start_game
acc_begin_play

# A target that an attack may fail to take, so that the repeated attack goes on after the
# first roll: a cell of a computer player or a gold mine that nobody owns.
may_resist() {
  acc_box_get "$1" "$2" 0
  local colour
  for colour in "${ACC_PLAYER_COLOURS[@]:1:3}" "$ACC_LAVENDER"; do
    acc_near "$ACC_RGB" "$colour" 6 && return 0
  done
  return 1
}

# A navy attack needs a coast: water next to the cell, or the edge of the board.
has_coast() {
  local n ni nj
  for n in "0 -1" "0 1" "-1 0" "1 0"; do
    read -r ni nj <<<"$n"
    ni=$(($1 + ni))
    nj=$(($2 + nj))
    [ "$ni" -ge 1 ] && [ "$ni" -le 11 ] && [ "$nj" -ge 1 ] && [ "$nj" -le 7 ] || return 0
    acc_cell_is_land "$ni" "$nj" || return 0
  done
  return 1
}

# Sets ACC_SOURCE to a cell of YOU and ACC_TARGET to a cell that may resist a navy attack.
find_navy_target() {
  local i j
  ACC_SOURCE=""
  ACC_TARGET=""
  acc_prefetch_board
  for i in $(seq 1 11); do
    for j in $(seq 1 7); do
      acc_box_get "$i" "$j" 0
      if acc_near "$ACC_RGB" "$ACC_YOU" 6; then
        ACC_SOURCE="$i $j"
      elif [ -z "$ACC_TARGET" ] && may_resist "$i" "$j" && has_coast "$i" "$j"; then
        ACC_TARGET="$i $j"
      fi
    done
  done
  [ -n "$ACC_SOURCE" ] && [ -n "$ACC_TARGET" ]
}

# One repeated attack (Army or Navy): the right press on the target, then the cursor onto a
# cell of YOU while the game holds. False when the roll took the cell or the gold ran short,
# which ends the repeated attack before it can show where it reads the cursor.
attack_and_move_off() {
  local action=$1 ti tj si sj
  read -r ti tj <<<"$ACC_TARGET"
  read -r si sj <<<"$ACC_SOURCE"
  acc_log "$action attack on ($ti, $tj), then the cursor onto ($si, $sj)"
  acc_button "$action"
  acc_click_screen $ACC_BUTTON
  acc_wait 5 "the $action button drawn selected" acc_button_selected "$action"
  acc_cell_centre "$ti" "$tj"
  acc_click_screen $ACC_CENTRE 3
  sleep 0.3
  acc_cell_centre "$si" "$sj"
  acc_to_client $ACC_CENTRE
  xdotool mousemove --sync $((ACC_X + ACC_CX)) $((ACC_Y + ACC_CY)) || acc_fail "xdotool failed"
  acc_wait 10 "the attack's result" acc_message_among "$action: ANGRIFF - fehlgeschlagen !!!" \
    "$action: ANGRIFF - erfolgreich !!!" "Army: KEIN Gold!!" "Navy: Nicht genug Gold!!"
  [ "$ACC_MESSAGE" = "$action: ANGRIFF - fehlgeschlagen !!!" ] || return 1
  acc_wait 10 "the repeated attack's next step" acc_message_among \
    "$action: Willst Du Dich selber angreifen?" "$action: ANGRIFF !!!" "Army: KEIN Gold!!" \
    "Navy: Nicht genug Gold!!"
  [ "$ACC_MESSAGE" = "$action: ANGRIFF !!!" ] &&
    acc_fail "the repeated attack struck the old cell once more, not the cell under the cursor"
  [ "$ACC_MESSAGE" = "$action: Willst Du Dich selber angreifen?" ]
}

# YOU takes the free land found by acc_find_target, which always falls, to gain income and
# to meet the others sooner; false when the gold has run out.
expand() {
  local ti tj
  read -r ti tj <<<"$ACC_TARGET"
  acc_army_attack "$ti" "$tj"
  acc_wait 10 "the free cell ($ti, $tj) attacked" acc_message_among \
    "Army: ANGRIFF - erfolgreich !!!" "Army: KEIN Gold!!"
  acc_wait 10 "the human turn going on" turn_goes_on
  [ "$ACC_MESSAGE" != "Army: KEIN Gold!!" ]
}

# After an action's message the turn goes on with an empty message line.
turn_goes_on() { acc_you_active && acc_is 250 700 "$ACC_OLIVE"; }

for turn in $(seq 1 15); do
  if ! acc_poll 150 acc_human_turn_shown; then
    acc_log "YOU's turn did not come back (YOU may have lost the land): a new game"
    acc_restart
    continue
  fi
  for attempt in 1 2 3; do
    if acc_find_target may_resist; then
      action=Army
    elif acc_find_target; then
      expand || break
      continue
    elif find_navy_target; then
      action=Navy
    else
      break
    fi
    if attack_and_move_off "$action"; then acc_pass; fi
    acc_log "the attack ended without a further roll: $ACC_MESSAGE"
    acc_wait 10 "the human turn going on" turn_goes_on
    case $ACC_MESSAGE in *Gold*) break ;; esac
  done
  acc_end_turn
done
acc_fail "in fifteen turns no attack of YOU failed its first roll"
