#!/usr/bin/env bash
# The game on Wayland, natively: under a weston whose output is a window of the X session it
# starts without an error, is played with XTEST input that weston passes on as Wayland input,
# is checked by screenshots of that window, and ends with exit code 0. A headless weston would
# do without the X session, but it offers no seat, and SDL 2.26 crashes in its Wayland video
# start-up when a compositor has none.
source "$(dirname "$0")/lib.sh" "$@"

if ! command -v weston >/dev/null; then
  echo "SKIP: weston is not installed"
  ACC_PASSED=yes
  exit 77
fi

acc_start_session
export XDG_RUNTIME_DIR="$ACC_DIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# kiosk-shell shows the one window at the output's top-left corner; an output of 1280 x 720
# makes the client pixels of the game those of weston's window.
acc_spawn weston --socket=terranox --idle-time=0 --backend=x11-backend.so --use-pixman \
  --width=1280 --height=720 --shell=kiosk-shell.so
for _ in $(seq 100); do
  ACC_WID=$(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null | head -n 1)
  [ -n "$ACC_WID" ] && [ -S "$XDG_RUNTIME_DIR/terranox" ] && break
  ACC_WID=""
  acc_running "$ACC_LAST_HELPER" || break
  sleep 0.1
done
[ -n "$ACC_WID" ] || acc_fail "weston's window and socket did not appear"

# No X display to fall back on.
WAYLAND_DISPLAY=terranox SDL_VIDEODRIVER=wayland env -u DISPLAY "$ACC_GAME" \
  >"$ACC_DIR/game.log" 2>&1 &
ACC_GAME_PID=$!
no_error_reported() { ! grep -q 'Fehler' "$ACC_DIR/game.log"; }
acc_focus
acc_wait_message "Information gewuenscht ? <j>/<n>" 20
no_error_reported || acc_fail "the game reported an error: $(cat "$ACC_DIR/game.log")"
acc_begin_play
acc_key Escape
acc_reach_restart_prompt 60
# A click through weston's pointer ends the program.
acc_click 640 360
acc_wait_exit 10
[ "$ACC_EXIT" -eq 0 ] || acc_fail "exit code $ACC_EXIT"
no_error_reported || acc_fail "the game reported an error: $(cat "$ACC_DIR/game.log")"
acc_pass
