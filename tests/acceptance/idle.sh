#!/usr/bin/env bash
# A game that waits for the player sleeps: few wake-ups at a prompt and in an idle human turn.
source "$(dirname "$0")/lib.sh" "$@"

# Far above what the game needs (make bench reports the figure), so that a loaded machine does
# not fail the check; a loop that polls or paces while it waits wakes a hundred times and more.
WAKEUP_LIMIT=50
SECONDS_MEASURED=5

# Voluntary context switches of all the game's threads: each is a wake-up from a sleep.
wakeups() {
  cat /proc/"$ACC_GAME_PID"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# Fails when the game wakes WAKEUP_LIMIT times a second or more while left alone.
check_asleep() {
  local before after rate
  sleep 1
  before=$(wakeups)
  sleep "$SECONDS_MEASURED"
  after=$(wakeups)
  acc_game_alive || acc_fail "the game ended while it waited ($1)"
  rate=$(((after - before) / SECONDS_MEASURED))
  acc_log "$1: $rate wake-ups per second"
  [ "$rate" -lt "$WAKEUP_LIMIT" ] || acc_fail "$1: $rate wake-ups per second"
}

acc_start_session
acc_start_game
acc_wait_message "Information gewuenscht ? <j>/<n>" 20
check_asleep "information prompt"
acc_shot
acc_message_is "Information gewuenscht ? <j>/<n>" || acc_fail "the prompt is gone"

acc_begin_play
acc_wait 180 "YOU's turn" acc_human_turn_shown
check_asleep "idle human turn"
acc_shot
acc_keep_shot idle-turn
acc_human_turn_shown || acc_fail "the human turn is over without input"
acc_pass
