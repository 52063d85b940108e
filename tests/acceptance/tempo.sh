#!/usr/bin/env bash
# The tempo of the computer players in the real window: + at the information prompt answers
# nothing and shows in the title; at 8x the rounds between two turns of YOU take less than a
# third of their time at 1x. The game given is a build whose draws come from a fixed seed, so
# that its two runs here, YOU only ending each turn, play the same rounds. Measured from Done to
# the next "Du bist dran", a round includes Done's own pauses (620 ms) and the paced presents,
# which no tempo shortens: the first rounds, some with few moves, are compared as a whole.
source "$(dirname "$0")/lib.sh" "$@"

rounds=4

# Both title properties, as xprop reads them; in the C locale, which a fresh machine's root has,
# xprop would print the dash as octal escapes.
title_is() {
  local name
  for name in _NET_WM_NAME WM_NAME; do
    [ "$(LC_ALL=C.UTF-8 xprop -id "$ACC_WID" "$name" | sed 's/^[^=]*= //')" = "\"$1\"" ] || return 1
  done
}

# The whole root window with the window's frame and title bar, to look at.
keep_framed_shot() {
  acc_shot
  /usr/bin/convert "$ACC_DIR/shot.ppm" -crop "$((ACC_W + 40))x$((ACC_H + 60))+$((ACC_X - 20))+$((ACC_Y - 40))" \
    +repage "$ACC_DIR/framed-$1.png"
}

# Plays to the first turn of YOU, then ends each turn at once; sets ROUND_MS to the
# milliseconds from each Done to YOU's next turn, one figure a round.
time_rounds() {
  acc_key n
  acc_wait_message "Jetzt geht's los <Taste druecken>" 30
  acc_key space
  acc_wait 120 "the first human turn" acc_human_turn_shown
  ROUND_MS=()
  local round
  for round in $(seq "$rounds"); do
    acc_click $ACC_DONE_BUTTON
    # The probe reads a few pixels at a time: screenshots of the whole screen would keep the
    # X server, and so the game's presents, busy.
    "$ACC_PROBE" round "$ACC_WID" 120000 >"$ACC_DIR/round.txt" 2>>"$ACC_DIR/helpers.log" ||
      acc_fail "round $round: $(cat "$ACC_DIR/round.txt")"
    ROUND_MS+=("$(awk '/^round_ms/ {print $2}' "$ACC_DIR/round.txt")")
    acc_shot
    acc_human_turn_shown || acc_fail "round $round did not end in 'Du bist dran'"
  done
}

end_game() {
  acc_stop_process "$ACC_GAME_PID"
  ACC_GAME_PID=""
  ACC_WID=""
}

acc_start_session

acc_start_game
acc_wait_message "Information gewuenscht ? <j>/<n>" 20
time_rounds
slow=("${ROUND_MS[@]}")
acc_log "rounds at 1x: ${slow[*]} ms"
end_game

acc_start_game
acc_wait_message "Information gewuenscht ? <j>/<n>" 20
# + on a US keyboard: Shift and =.
acc_key plus
acc_wait 5 "the title 'TERRANOX – Tempo 2x'" title_is "TERRANOX – Tempo 2x"
sleep 0.5
acc_message_is "Information gewuenscht ? <j>/<n>" || acc_fail "+ answered the information prompt"
keep_framed_shot prompt-2x
acc_key KP_Add
acc_key KP_Add
acc_wait 5 "the title 'TERRANOX – Tempo 8x'" title_is "TERRANOX – Tempo 8x"
acc_message_is "Information gewuenscht ? <j>/<n>" || acc_fail "the keypad's + answered the prompt"
time_rounds
fast=("${ROUND_MS[@]}")
acc_log "rounds at 8x: ${fast[*]} ms"
keep_framed_shot human-turn-8x
end_game

sum() { local total=0 ms; for ms in "$@"; do total=$((total + ms)); done; echo "$total"; }
slow_total=$(sum "${slow[@]}")
fast_total=$(sum "${fast[@]}")
acc_log "$rounds rounds: $slow_total ms at 1x, $fast_total ms at 8x"
[ $((3 * fast_total)) -lt "$slow_total" ] ||
  acc_fail "$rounds rounds took $fast_total ms at 8x against $slow_total ms at 1x"
acc_pass
