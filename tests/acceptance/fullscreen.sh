#!/usr/bin/env bash
# F11 and Alt+Enter: fullscreen on the whole monitor and back to the window as it was; neither
# answers a prompt, and clicks in fullscreen hit what they show.
source "$(dirname "$0")/lib.sh" "$@"

# The window covers the whole screen.
covers_screen() {
  [ "$ACC_X" -eq 0 ] && [ "$ACC_Y" -eq 0 ] && [ "$ACC_W" -eq "$X_SESSION_WIDTH" ] &&
    [ "$ACC_H" -eq "$X_SESSION_HEIGHT" ]
}
# The window covers the whole screen, and the picture, shrunk back to the Screen's size, matches
# the one kept at the normal size in normal.ppm but for the smoothing of edges.
fullscreen() {
  covers_screen || return 1
  acc_crop 0 0 "$ACC_W" "$ACC_H" "$ACC_DIR/full.ppm"
  /usr/bin/convert "$ACC_DIR/full.ppm" -resize '1280x720!' -depth 8 "ppm:$ACC_DIR/shrunk.ppm"
  [ "$(acc_differing "$ACC_DIR/normal.ppm" "$ACC_DIR/shrunk.ppm" 12)" -le 20000 ]
}
# Keeps the picture as the window shows it now, shrunk to the Screen's size, in normal.ppm.
keep_picture() {
  acc_shot
  acc_crop 0 0 "$ACC_W" "$ACC_H" "$ACC_DIR/window.ppm"
  /usr/bin/convert "$ACC_DIR/window.ppm" -resize '1280x720!' -depth 8 "ppm:$ACC_DIR/normal.ppm"
}
# The window at the place and size it had before (ACC_BEFORE: "x y w h").
as_before() { [ "$ACC_X $ACC_Y $ACC_W $ACC_H" = "$ACC_BEFORE" ]; }

# Sends the key; for Alt+Enter, the second time with Alt let go before Enter.
press() {
  if [ "$1" = alt+Return ] && [ "$2" = back ]; then
    xdotool keydown alt keydown Return keyup alt keyup Return || acc_fail "xdotool failed"
  else
    acc_key "$1"
  fi
}

# Toggles with the key and waits for fullscreen, then again and waits for the window as before.
toggle_and_back() {
  local key=$1 what=$2
  acc_focus
  keep_picture
  ACC_BEFORE="$ACC_X $ACC_Y $ACC_W $ACC_H"
  press "$key" there
  acc_wait 10 "fullscreen by $key ($what)" fullscreen
  acc_keep_shot "fullscreen-$what"
  press "$key" back
  acc_wait 10 "the window back at $ACC_BEFORE by $key ($what)" as_before
}

acc_start_session
acc_start_game
acc_wait_message "Information gewuenscht ? <j>/<n>" 20
acc_geometry || acc_window_gone
[ "$ACC_W $ACC_H" = "1280 720" ] || acc_fail "the window opened at $ACC_W x $ACC_H"
acc_log "window at $ACC_X, $ACC_Y"
for key in F11 alt+Return; do
  toggle_and_back "$key" "prompt-$key"
  # The window is back at its size a moment before the game has shown its picture there again.
  acc_poll 5 acc_message_is "Information gewuenscht ? <j>/<n>" || acc_fail "$key answered the prompt"
done

# A cell clicked in fullscreen is the cell attacked.
acc_reach_attack
keep_picture
ACC_BEFORE="$ACC_X $ACC_Y $ACC_W $ACC_H"
acc_key F11
acc_wait 10 "fullscreen by F11 in the human turn" fullscreen
acc_take_target 4
acc_keep_shot fullscreen-conquered
acc_key F11
acc_wait 10 "the window back at 1280 x 720" as_before

# The attack's result leaves the message line after its hold: the picture kept for the comparison
# below must not hold it while the fullscreen picture no longer does.
message_line_clear() { acc_is 300 700 "$ACC_OLIVE"; }
acc_wait 10 "the attack's result gone from the message line" message_line_clear

# From a maximised window to fullscreen and back to the maximised window.
wmctrl -i -r "$ACC_WID" -b add,maximized_vert,maximized_horz || acc_fail "wmctrl could not maximise"
maximised() { [ "$ACC_W" -gt 1280 ] && [ "$ACC_H" -gt 720 ] && ! covers_screen; }
acc_wait 10 "the window maximised" maximised
toggle_and_back alt+Return maximised
acc_pass
