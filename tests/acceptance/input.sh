#!/usr/bin/env bash
# Keys and clicks as a Windows program gets them: Alt is a system key, Alt+F4 only closes, the
# keypad arrows turn the help pages with NumLock off, and a triple click is two presses.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
acc_start_game
acc_wait_message "Information gewuenscht ? <j>/<n>" 20

# True when the message still shows a second after the key: an answered prompt would have
# moved on by then.
still_shows_after() {
  acc_key "$1"
  sleep 1
  acc_shot
  acc_message_is "$2"
}
still_shows_after Alt_L "Information gewuenscht ? <j>/<n>" ||
  acc_fail "the release of Alt alone answered the information prompt"

xset q | grep -q 'Num Lock: *off' || acc_fail "NumLock is on in the X session"
acc_key j
acc_wait 10 "help page 1" acc_help_page_with_text
acc_crop 0 0 1280 688 "$ACC_DIR/page1.ppm"
acc_key KP_Right
acc_poll 5 acc_help_page_differs "$ACC_DIR/page1.ppm" ||
  acc_fail "the keypad's Right arrow with NumLock off did not turn the page"
acc_key KP_Left
acc_poll 5 acc_help_page_equals "$ACC_DIR/page1.ppm" ||
  acc_fail "the keypad's Left arrow with NumLock off did not turn the page back"
acc_key Escape
acc_wait_message "Jetzt geht's los <Taste druecken>" 30
still_shows_after Alt_R "Jetzt geht's los <Taste druecken>" ||
  acc_fail "the release of the right Alt alone answered the start prompt"

# openbox answers Alt+F4 with a close request: the game is aborted, and the release of Alt
# that follows must not answer "ABBRUCH".
acc_key space
acc_wait 10 "the first turn" acc_start_prompt_gone
acc_key alt+F4
acc_wait 30 "the game aborted by Alt+F4" acc_message_among "ABBRUCH - <Taste druecken>" \
  "Neustart ? <J>/<N>"
[ "$ACC_MESSAGE" = "Neustart ? <J>/<N>" ] && acc_fail "Alt+F4 skipped \"ABBRUCH\""
sleep 2
acc_shot
acc_message_is "ABBRUCH - <Taste druecken>" || acc_fail "\"ABBRUCH\" was answered by Alt+F4 itself"

# The first press answers "ABBRUCH", the second is a double click, the third a press of its
# own that answers the restart prompt and ends the program.
acc_geometry || acc_fail "the game window is gone"
xdotool mousemove --sync $((ACC_X + 640)) $((ACC_Y + 360)) click --repeat 3 --delay 100 1 ||
  acc_fail "xdotool could not click"
if ! acc_ends_within 10; then
  acc_shot
  acc_message_is "Neustart ? <J>/<N>" && acc_fail "a triple click gave one press"
  acc_fail "the game did not end after a triple click at \"ABBRUCH\""
fi
acc_wait_exit 5
[ "$ACC_EXIT" -eq 0 ] || acc_fail "exit code $ACC_EXIT"
acc_pass
