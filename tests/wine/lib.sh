# Shared part of the checks of the Windows program under Wine: the acceptance suite's X session,
# input and probes, with the game started through Wine.
#
# A check sources this file with its own arguments: terranox.exe, the window probe, the layout
# printer, then the Linux program (for the checks that compare the two). WINEPREFIX names a prefix made by run.sh.

if [ "$#" -lt 4 ]; then
  echo "usage: $0 <terranox.exe> <window_probe> <layout_numbers> <terranox>" >&2
  exit 2
fi
export WINE_TERRANOX=$1
WINE_PROBE=$2
WINE_LAYOUT=$3
WINE_LINUX_GAME=$4
WINE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The message texts are drawn by the Windows font mapper's faces, which the Linux reference
# renderer does not have: the checks read the message line's colour, never its text.
source "$WINE_DIR/../acceptance/lib.sh" "$WINE_DIR/launch.sh" /bin/false "$WINE_PROBE" "$WINE_LAYOUT"
export WINEDEBUG=-all

# Wine draws the frame of the game's window itself (see run.sh): its X window holds the frame and
# the client area. The frame's widths are read off the window at its opening size.
WINE_FRAMED=yes
WINE_SIDE=""
WINE_TOP=""
acc_geometry() {
  local info x y w h
  info=$(xwininfo -id "$ACC_WID" 2>/dev/null) || return 1
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  if [ -z "$WINE_FRAMED" ]; then
    ACC_X=$x ACC_Y=$y ACC_W=$w ACC_H=$h
    return 0
  fi
  if [ -z "$WINE_SIDE" ]; then
    WINE_SIDE=$(((w - 1280) / 2))
    WINE_TOP=$((h - 720 - WINE_SIDE))
  fi
  ACC_X=$((x + WINE_SIDE)) ACC_Y=$((y + WINE_TOP))
  ACC_W=$((w - 2 * WINE_SIDE)) ACC_H=$((h - WINE_TOP - WINE_SIDE))
}

# Crops the current shot's maximise box to the file: Wine draws it one way while the window is
# maximised and another way otherwise.
wine_maximise_box() { acc_crop $((ACC_W + WINE_SIDE - 38)) $((4 - WINE_TOP)) 14 14 "$1"; }

# Clicks the box of the caption that maximises the window, or restores it when maximised: the
# second from the right, which Wine draws like Windows.
wine_click_maximise_box() {
  local info x y w
  info=$(xwininfo -id "$ACC_WID" 2>/dev/null) || acc_fail "the game window is gone"
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  xdotool mousemove --sync $((x + w - WINE_SIDE - 28)) $((y + WINE_TOP / 2)) click 1 ||
    acc_fail "xdotool could not click the maximise box"
}

# The message line shows a message (red), not the empty line (olive).
wine_message_shown() { acc_is_screen 300 700 "$ACC_MESSAGE_RED" 3; }

# The information prompt: the backdrop and the footer with a message, and no board.
wine_information_prompt() { wine_message_shown && ! acc_is_screen 1105 600 "$ACC_TURN_BLUE" 3; }

# A help page: its grey box, with a message on the message line. The acceptance suite's checks of
# a whole page with its text rest on this one.
acc_help_page_shown() {
  local point
  for point in "${ACC_PAGE_POINTS[@]}"; do acc_is $point "$ACC_GREY" 2 || return 1; done
  wine_message_shown
}

# The board and side panel are drawn and a prompt waits on the message line.
wine_board_prompt() {
  acc_is_screen $ACC_TURN_NUMBER_PROBE "$ACC_TURN_BLUE" 4 && wine_message_shown
}

# The human turn: YOU's box in the active look, with the message line showing its message.
wine_human_turn() { acc_you_active && wine_message_shown; }

# The same at any client size: YOU's box shows its text in yellow, counted over the box's text
# area as the window stretches it.
wine_you_active_scaled() {
  acc_box_row "$ACC_YOU" || return 1
  acc_player_row_y "$ACC_ROW"
  acc_to_client $((ACC_PANEL_X + 6)) $((ACC_ROW_Y + ACC_TEXT_DY))
  local x=$ACC_CX y=$ACC_CY
  acc_to_client $((ACC_PANEL_X + 176)) $((ACC_ROW_Y + ACC_TEXT_DY + 28))
  [ "$(acc_count "$x" "$y" $((ACC_CX - x)) $((ACC_CY - y)) "$ACC_YELLOW" 40)" -gt 20 ]
}
