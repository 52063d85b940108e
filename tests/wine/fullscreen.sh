#!/usr/bin/env bash
# The Windows program left waiting sleeps, and F11 and Alt+Enter put it in fullscreen over the
# whole screen and back to the window as it was, without answering the information prompt.
source "$(dirname "$0")/lib.sh" "$@"

# As in the acceptance suite's check: far above what the program needs, so that a loaded machine
# does not fail it; a wait that polls wakes a hundred times a second and more.
WAKEUP_LIMIT=50
wakeups() {
  cat /proc/"$ACC_GAME_PID"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

covers_screen() {
  [ "$ACC_X $ACC_Y $ACC_W $ACC_H" = "0 0 $X_SESSION_WIDTH $X_SESSION_HEIGHT" ]
}
# Fullscreen: no frame, the whole screen, and the picture shrunk back to the Screen's size the one
# kept in normal.ppm but for the smoothing of edges.
fullscreen() {
  WINE_FRAMED=""
  acc_shot
  covers_screen || return 1
  acc_crop 0 0 "$ACC_W" "$ACC_H" "$ACC_DIR/full.ppm"
  /usr/bin/convert "$ACC_DIR/full.ppm" -resize '1280x720!' -depth 8 "ppm:$ACC_DIR/shrunk.ppm"
  [ "$(acc_differing "$ACC_DIR/normal.ppm" "$ACC_DIR/shrunk.ppm" 12)" -le 20000 ]
}
as_before() {
  WINE_FRAMED=yes
  acc_shot
  [ "$ACC_X $ACC_Y $ACC_W $ACC_H" = "$before" ] && wine_information_prompt
}

acc_start_session
acc_start_game
acc_wait 30 "the information prompt" wine_information_prompt
sleep 1
start=$(wakeups)
sleep 5
rate=$((($(wakeups) - start) / 5))
acc_log "information prompt: $rate wake-ups per second of $(cat /proc/"$ACC_GAME_PID"/comm)"
[ "$rate" -lt "$WAKEUP_LIMIT" ] || acc_fail "$rate wake-ups per second at the information prompt"

acc_shot
acc_crop 0 0 1280 720 "$ACC_DIR/normal.ppm"
before="$ACC_X $ACC_Y $ACC_W $ACC_H"
for key in F11 alt+Return; do
  acc_key "$key"
  acc_poll 10 fullscreen || acc_fail "no fullscreen by $key"
  acc_keep_shot "fullscreen-$key"
  if [ "$key" = alt+Return ]; then
    # Alt let go before Enter: the Enter's release is no key either.
    xdotool keydown alt keydown Return keyup alt keyup Return || acc_fail "xdotool failed"
  else
    acc_key "$key"
  fi
  acc_poll 10 as_before || acc_fail "not back at $before with the prompt by $key"
done
acc_pass
