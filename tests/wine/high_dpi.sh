#!/usr/bin/env bash
# On a monitor scaled to 150 % the window opens with its client area scaled as far as the work
# area allows, the picture stretched over it, and clicks hit what they show.
source "$(dirname "$0")/lib.sh" "$@"

acc_start_session
# 144 dots per inch, and the window manager's frame, so that the X window is the client area.
# The prefix keeps these settings: this check runs last.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 &&
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d Y /f >/dev/null 2>&1 &&
  wineserver -w || acc_fail "could not set the scale of the Wine desktop"
WINE_FRAMED=""
acc_start_game

scaled_prompt() {
  [ "$ACC_W" -gt 1280 ] && [ "$ACC_H" -gt 720 ] && wine_information_prompt &&
    acc_is_screen 5 693 "$ACC_OLIVE" 4 && acc_is_screen 1278 700 "$ACC_BLACK" 4
}
acc_wait 30 "the information prompt over a scaled client area" scaled_prompt
acc_log "client area at 150 %: $ACC_W x $ACC_H"
# Scaled by one factor in both directions, as far as the screen's work area allows.
awk -v w="$ACC_W" -v h="$ACC_H" 'BEGIN { r = w / h; exit !(w <= 1920 && r > 1.77 && r < 1.79) }' ||
  acc_fail "the client area $ACC_W x $ACC_H is not the Screen scaled"
acc_keep_shot scaled-prompt

acc_key n
acc_wait 30 "the board with the start prompt" wine_board_prompt
acc_key space
ACC_POLL_PAUSE=1
acc_wait 90 "the first human turn" wine_you_active_scaled
ACC_POLL_PAUSE=0.1
acc_button Army
acc_click_screen $ACC_BUTTON
acc_wait 5 "Army selected by a click in the scaled window" acc_button_selected Army 6
acc_keep_shot scaled-army
acc_pass
