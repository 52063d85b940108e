#!/usr/bin/env bash
# The information prompt of the Windows program against the Linux program's, in the same X
# session: outside the texts the footer's frames and fills the same to the pixel and the backdrop
# the same within what two JPEG decoders may differ by; each text inside its own box, which it
# visibly fills.
source "$(dirname "$0")/lib.sh" "$@"

# The insides of the title box, the message line and the credit box, as "left,top right,bottom",
# right and bottom inclusive; and the same with the frame above each up to the footer's top: a
# text's cell starts there, and the faces of Linux reach into the frame with their ascenders.
insides=() text_cells=()
for inside in "$ACC_TITLE_INSIDE" "$ACC_MESSAGE_INSIDE" "$ACC_CREDIT_INSIDE"; do
  read -r x y w h <<<"$inside"
  insides+=("$x,$y $((x + w - 1)),$((y + h - 1))")
  text_cells+=("$x,$ACC_FOOTER_Y $((x + w - 1)),$((y + h - 1))")
done

# Keeps the client area of the information prompt shown by the program in ACC_GAME.
prompt_of() {
  acc_start_game
  acc_wait 30 "the information prompt of $1" wine_information_prompt
  acc_keep_shot "prompt-$1"
  acc_crop 0 0 1280 720 "$ACC_DIR/prompt-$1.ppm"
  acc_stop_process "$ACC_GAME_PID"
  ACC_GAME_PID=""
  ACC_WID=""
  for _ in $(seq 50); do
    [ -z "$(xdotool search --name '^TERRANOX$' 2>/dev/null)" ] && return 0
    sleep 0.1
  done
}

# The picture with the texts' cells painted black.
without_texts() {
  local -a draw=()
  local cell
  for cell in "${text_cells[@]}"; do draw+=(-draw "rectangle $cell"); done
  /usr/bin/convert "$1" -fill black "${draw[@]}" -depth 8 "ppm:$2"
}

acc_start_session
wine_game=$ACC_GAME
ACC_GAME=$WINE_LINUX_GAME
WINE_FRAMED=""
prompt_of linux
ACC_GAME=$wine_game
WINE_FRAMED=yes
prompt_of windows

without_texts "$ACC_DIR/prompt-linux.ppm" "$ACC_DIR/outside-linux.ppm"
without_texts "$ACC_DIR/prompt-windows.ppm" "$ACC_DIR/outside-windows.ppm"

# The footer's frames and fills, drawn by the shared surface code, are the same to the pixel.
footer() { /usr/bin/convert "$1" -crop 1280x$((720 - ACC_FOOTER_Y))+0+$ACC_FOOTER_Y +repage -depth 8 "ppm:$2"; }
footer "$ACC_DIR/outside-linux.ppm" "$ACC_DIR/footer-linux.ppm"
footer "$ACC_DIR/outside-windows.ppm" "$ACC_DIR/footer-windows.ppm"
differing=$(acc_differing "$ACC_DIR/footer-linux.ppm" "$ACC_DIR/footer-windows.ppm")
acc_log "footer pixels differing outside the texts: $differing"
[ "$differing" -eq 0 ] || acc_fail "$differing pixels of the footer differ outside the texts"

# The backdrop: libjpeg-turbo on Linux and the Windows Imaging Component decode the same JPEG
# within the freedom the format leaves a decoder (rounding of the inverse DCT, chroma upsampling
# at sharp edges): a channel may be off by a few steps where colours change fast, never widely,
# and on average by less than one step.
/usr/bin/convert "$ACC_DIR/prompt-linux.ppm" "$ACC_DIR/prompt-windows.ppm" -crop 1280x"$ACC_FOOTER_Y"+0+0 \
  +repage -compose difference -composite -depth 8 "ppm:$ACC_DIR/backdrop-difference.ppm"
read -r mean largest < <(/usr/bin/convert "$ACC_DIR/backdrop-difference.ppm" \
  -format '%[fx:mean*255] %[fx:maxima*255]\n' info:)
acc_log "backdrop: channels off by $mean on average, by $largest at most"
awk -v m="$mean" -v l="$largest" 'BEGIN { exit !(m < 1 && l <= 40) }' ||
  acc_fail "the backdrop differs by more than two decoders of one JPEG may"

# Each text stays inside its box: no yellow of the Windows picture in the footer outside them.
cp "$ACC_DIR/prompt-windows.ppm" "$ACC_DIR/shot.ppm"
ACC_X=0 ACC_Y=0
all_yellow=$(acc_count 0 "$ACC_FOOTER_Y" 1280 $((720 - ACC_FOOTER_Y)) "$ACC_YELLOW" 60)
inside_yellow=0
# Each box holds its text, which visibly fills it.
for inside in "${insides[@]}"; do
  read -r from to <<<"$inside"
  x=${from%,*} y=${from#*,}
  w=$((${to%,*} - x + 1)) h=$((${to#*,} - y + 1))
  yellow=$(acc_count "$x" "$y" "$w" "$h" "$ACC_YELLOW" 60)
  acc_log "yellow text pixels in the box at $from: $yellow"
  [ "$yellow" -gt 150 ] || acc_fail "the box at $from shows no text ($yellow yellow pixels)"
  inside_yellow=$((inside_yellow + yellow))
done
[ "$all_yellow" -eq "$inside_yellow" ] ||
  acc_fail "$((all_yellow - inside_yellow)) yellow text pixels outside the footer's boxes"
acc_pass
