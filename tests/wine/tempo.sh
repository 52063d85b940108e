#!/usr/bin/env bash
# The tempo keys of the Windows program: + and - at the information prompt answer nothing, step
# the tempo and show it in the caption; a Shift held to type + goes with it.
source "$(dirname "$0")/lib.sh" "$@"

caption_is() {
  [ "$(LC_ALL=C.UTF-8 xprop -id "$ACC_WID" _NET_WM_NAME | sed 's/^[^=]*= //')" = "\"$1\"" ]
}

acc_start_session
acc_start_game
acc_wait 30 "the information prompt" wine_information_prompt
# Shift and =, the + of a US keyboard; the keypad's +; the - of the main keys.
for step in "plus:TERRANOX – Tempo 2x" "KP_Add:TERRANOX – Tempo 4x" "minus:TERRANOX – Tempo 2x"; do
  acc_key "${step%%:*}"
  acc_wait 5 "the caption '${step#*:}'" caption_is "${step#*:}"
done
sleep 0.5
acc_shot
wine_information_prompt || acc_fail "a tempo key answered the information prompt"
acc_keep_shot prompt-2x
acc_pass
