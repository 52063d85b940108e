#!/usr/bin/env bash
# The Windows program played under Wine with real X input: the information prompt, both help
# pages, the start of play, actions chosen by key and by click, a board click that acts, Done,
# computer turns and an accounting with the window manager's pings answered throughout, a
# repaint after an uncover during a hold, Alt alone, maximise and restore, Alt+F4 aborting the
# game, the restart prompt and N, exit code 0. A game where YOU holds an island is aborted with Esc
# and the next one played.
source "$(dirname "$0")/lib.sh" "$@"

# Answers and repaints within 500 ms show that the window is served during holds.
served_ms=500

acc_start_session
acc_start_game
acc_start_pings

acc_wait 30 "the information prompt" wine_information_prompt
acc_keep_shot information-prompt
# Alt alone is a system key: it answers no prompt.
acc_key alt
sleep 1.5
acc_shot
wine_information_prompt || acc_fail "Alt alone answered the information prompt"
acc_key j
acc_wait 10 "the first help page" acc_help_page_with_text
acc_keep_shot help-1
acc_crop 0 0 1280 "$ACC_FOOTER_Y" "$ACC_DIR/page-1.ppm"
acc_key Right
acc_wait 10 "the second help page" acc_help_page_differs "$ACC_DIR/page-1.ppm"
acc_keep_shot help-2
acc_key Left
acc_wait 10 "the first help page again" acc_help_page_equals "$ACC_DIR/page-1.ppm"
acc_key Escape

# A message other than the one kept in message-turn.ppm shows on the message line.
message_changed() {
  wine_message_shown || return 1
  acc_crop_screen $ACC_MESSAGE_LINE "$ACC_DIR/message-now.ppm"
  [ "$(acc_differing "$ACC_DIR/message-turn.ppm" "$ACC_DIR/message-now.ppm")" -gt 50 ]
}

# From the board with the start prompt to the first human turn.
start_play() {
  acc_wait 30 "the board with the start prompt" wine_board_prompt
  acc_keep_shot start-prompt
  acc_key space
  # Every screenshot keeps the X server busy for a while, which would delay the ping replies too.
  ACC_POLL_PAUSE=1
  acc_wait 90 "the first human turn" wine_human_turn
  ACC_POLL_PAUSE=0.1
}
start_play

# Alt alone leaves no menu mode behind that would swallow the next key. A new game starts with
# City chosen, though no button is drawn selected yet.
acc_key alt
acc_key s
acc_wait 5 "Navy selected by S after Alt alone" acc_button_selected Navy
acc_key s
acc_wait 5 "Fort selected by S" acc_button_selected Fort
acc_key a
acc_wait 5 "Navy selected again by A" acc_button_selected Navy
acc_keep_shot selected-by-key

# An army attack chosen by a click on its button, and a click on the board that acts: free land
# next to YOU is taken; where there is none, a neighbour of another player's is attacked, and the
# message line tells the attack's result.
held_by_another() {
  acc_cell_is_land "$1" "$2" && ! acc_left_box_unmarked "$1" "$2" && ! acc_cell_is_yours "$1" "$2"
}
# A game whose YOU holds an island offers no army attack: Esc aborts it, its end message is
# answered with a key, the restart prompt with J, and the next game is played up to its first
# human turn.
next_game() {
  acc_crop_screen $ACC_MESSAGE_LINE "$ACC_DIR/message-turn.ppm"
  acc_key Escape
  acc_wait 10 "the end message after Esc" message_changed
  cp "$ACC_DIR/message-now.ppm" "$ACC_DIR/message-turn.ppm"
  acc_key space
  acc_wait 10 "the restart prompt" message_changed
  acc_key j
  acc_wait 30 "the information prompt of the next game" wine_information_prompt
  acc_key n
  start_play
}
for game in 1 2 3 4 5; do
  if acc_find_target; then
    acc_log "YOU attacks free cell ($ACC_TARGET) from ($ACC_SOURCE)"
    acc_take_target
    break
  elif acc_find_target held_by_another; then
    acc_log "YOU attacks held cell ($ACC_TARGET) from ($ACC_SOURCE)"
    acc_crop_screen $ACC_MESSAGE_LINE "$ACC_DIR/message-turn.ppm"
    acc_army_attack $ACC_TARGET
    acc_wait 8 "the attack's result on the message line" message_changed
    break
  fi
  [ "$game" -lt 5 ] || acc_fail "five games without land next to YOU's"
  acc_keep_shot "no-attack-$game"
  acc_log "game $game offers no attack for YOU; next game"
  next_game
done
acc_keep_shot attacked

# Done, the computer turns and the round accounting, which counts the turn number on.
acc_crop $ACC_TURN_NUMBER_BOX "$ACC_DIR/turn-1.ppm"
turn_counted_on() {
  acc_crop $ACC_TURN_NUMBER_BOX "$ACC_DIR/turn-now.ppm"
  [ "$(acc_differing "$ACC_DIR/turn-1.ppm" "$ACC_DIR/turn-now.ppm")" -gt 20 ]
}
acc_end_turn
ACC_POLL_PAUSE=1
acc_wait 150 "the turn number counted on by a round accounting" turn_counted_on
ACC_POLL_PAUSE=0.1
acc_check_pings "$served_ms"

# A cover taken away during a computer move's or the accounting's hold.
acc_shot
if wine_human_turn; then acc_end_turn; fi
WINDOW_PROBE_CLIENT_OFFSET="$WINE_SIDE $WINE_TOP" "$ACC_PROBE" uncover "$ACC_WID" 1 \
  >"$ACC_DIR/uncover.txt" 2>>"$ACC_DIR/helpers.log" ||
  acc_fail "the uncover probe failed: $(cat "$ACC_DIR/uncover.txt")"
repaint=$(awk '/^repaint_ms/ {print $2}' "$ACC_DIR/uncover.txt")
acc_log "repaint after uncovering during a hold: $repaint ms"
awk -v s="$repaint" 'BEGIN { exit !(s < 400) }' ||
  acc_fail "an uncovered window showed its picture again only after $repaint ms"

# Maximised, the picture stretches and a click hits the button drawn under it; restored, the
# same at the normal size.
acc_wait 120 "the next human turn" wine_human_turn
wine_maximise_box "$ACC_DIR/box-normal.ppm"
wine_click_maximise_box
maximised() { [ "$ACC_W" -gt 1280 ] && [ "$ACC_H" -gt 720 ] && acc_is_screen 1105 600 "$ACC_TURN_BLUE" 4; }
acc_wait 10 "the picture stretched over a larger client area" maximised
acc_log "maximised client area $ACC_W x $ACC_H"
wine_maximise_box "$ACC_DIR/box-now.ppm"
[ "$(acc_differing "$ACC_DIR/box-normal.ppm" "$ACC_DIR/box-now.ppm")" -gt 0 ] ||
  acc_fail "the caption does not show the maximised window's box"
acc_button Fort
acc_click_screen $ACC_BUTTON
acc_wait 5 "Fort selected by a click in the maximised window" acc_button_selected Fort 6
acc_keep_shot maximised
# Restored, the client area is back at 1280 x 720. Under Wine, openbox at times keeps the
# maximised size after the restore (it takes Wine's own resize on maximising for the size to come
# back to); the game then learns that size as a forced one, and the click below must hit all the
# same.
sleep 1
wine_click_maximise_box
restored() { [ "$ACC_W" -eq 1280 ] && [ "$ACC_H" -eq 720 ]; }
acc_poll 5 restored || acc_log "after the restore openbox kept the client area at $ACC_W x $ACC_H"
wine_maximise_box "$ACC_DIR/box-now.ppm"
[ "$(acc_differing "$ACC_DIR/box-normal.ppm" "$ACC_DIR/box-now.ppm")" -eq 0 ] ||
  acc_fail "the caption still shows the maximised window's box after the restore"
acc_button Navy
acc_click_screen $ACC_BUTTON
acc_wait 5 "Navy selected by a click after the restore" acc_button_selected Navy

# Alt+F4 is the close request: the game is aborted and its end message waits for a key; the
# window stays. One key later the restart prompt waits, and N ends the program.
acc_crop_screen $ACC_MESSAGE_LINE "$ACC_DIR/message-turn.ppm"
acc_key alt+F4
acc_wait 10 "the end message after Alt+F4" message_changed
acc_keep_shot abort
cp "$ACC_DIR/message-now.ppm" "$ACC_DIR/message-abort.ppm"
sleep 2
acc_shot
acc_crop_screen $ACC_MESSAGE_LINE "$ACC_DIR/message-now.ppm"
[ "$(acc_differing "$ACC_DIR/message-abort.ppm" "$ACC_DIR/message-now.ppm")" -eq 0 ] ||
  acc_fail "the end message after Alt+F4 does not wait for a key"
acc_key space
cp "$ACC_DIR/message-abort.ppm" "$ACC_DIR/message-turn.ppm"
acc_wait 10 "the restart prompt" message_changed
acc_keep_shot restart-prompt
acc_key n
acc_wait_exit 10
[ "$ACC_EXIT" -eq 0 ] || acc_fail "exit code $ACC_EXIT"
acc_pass
