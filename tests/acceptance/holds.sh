#!/usr/bin/env bash
# While the game holds (the board's build-up, computer moves, the round accounting) it still
# answers the window manager's pings, repaints an uncovered window at once, and keeps clicks
# made meanwhile apart.
source "$(dirname "$0")/lib.sh" "$@"

# A hold of a computer move lasts 1250 ms. Answers and repaints within 500 ms show that the
# window is served during holds, also on a busy machine where the X server and the game wait
# for a core; the benchmarks measure the 100 ms that a quiet machine gives.
served_ms=500

acc_start_session
acc_start_game
acc_start_pings
# Every screenshot keeps the X server busy for a while, which would delay the replies too.
ACC_POLL_PAUSE=1
acc_begin_play

# The turn-number box, "Zug Nr. n".
turn_box() { acc_crop $ACC_TURN_NUMBER_BOX "$ACC_DIR/turn-$1.ppm"; }
turn_counted_on() {
  turn_box now
  [ "$(acc_differing "$ACC_DIR/turn-1.ppm" "$ACC_DIR/turn-now.ppm")" -gt 20 ]
}
# YOU may have lost all land by then; the computers play on without him.
end_human_turn_if_shown() { if acc_human_turn_shown; then acc_end_turn; fi; }

# Pings through the start, computer moves and a round accounting, which counts the turn on.
acc_wait 90 "the first human turn" acc_human_turn_shown
turn_box 1
acc_end_turn
acc_wait 150 "the turn number counted on by a round accounting" turn_counted_on
acc_check_pings "$served_ms"
ACC_POLL_PAUSE=0.1

# Each cycle covers a part of the window, takes the cover away during the next computer move's
# or the accounting's hold, and times the picture's return.
for cycle in 1 2 3; do
  acc_shot
  end_human_turn_if_shown
  "$ACC_PROBE" uncover "$ACC_WID" 1 >>"$ACC_DIR/uncover.txt" 2>>"$ACC_DIR/helpers.log" ||
    acc_fail "the uncover probe failed: $(cat "$ACC_DIR/uncover.txt")"
done
acc_log "repaint after uncovering during a hold: $(awk '/^repaint_ms/ {printf "%s ", $2}' \
  "$ACC_DIR/uncover.txt")ms"
slowest_repaint=$(awk '/^repaint_ms/ && $2 > m {m = $2} END {print m + 0}' "$ACC_DIR/uncover.txt")
awk -v s="$slowest_repaint" -v b="$served_ms" 'BEGIN { exit !(s < b) }' ||
  acc_fail "an uncovered window showed its picture again only after $slowest_repaint ms"

# Esc and two clicks 600 ms apart, all during one computer move's hold: the clicks wait for the
# hold to end and are then two presses, the first answering "ABBRUCH", the second the restart
# prompt, which ends the program.
acc_shot
end_human_turn_if_shown
acc_geometry || acc_fail "the game window is gone"
xdotool mousemove --sync $((ACC_X + 640)) $((ACC_Y + 360)) || acc_fail "xdotool mousemove failed"
"$ACC_PROBE" hold-start "$ACC_WID" 60000 || acc_fail "no computer move"
xdotool key Escape click 1 sleep 0.6 click 1 || acc_fail "xdotool could not send Esc and clicks"
if ! acc_ends_within 15; then
  acc_shot
  acc_message_is "Neustart ? <J>/<N>" &&
    acc_fail "two clicks 600 ms apart during a hold gave one press: the restart prompt waits"
  acc_fail "the game did not end after Esc and two clicks during a hold"
fi
acc_wait_exit 5
[ "$ACC_EXIT" -eq 0 ] || acc_fail "exit code $ACC_EXIT"
acc_pass
