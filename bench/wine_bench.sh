#!/usr/bin/env bash
# Figures of the Windows program under Wine, in a fresh Wine prefix and an X session of their own:
# start-up to the first picture, idle CPU at the information prompt, the longest wait for a ping
# reply through computer turns and an accounting, and the CPU of one present.
#
# usage: wine_bench.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# WINDOWS_BUILD_DIR holds terranox.exe and win32_present_bench.exe; LINUX_BUILD_DIR the bench
# programs of make bench (x_timing, window_probe).
set -euo pipefail

if [ "$#" -ne 2 ]; then
  echo "usage: $0 WINDOWS_BUILD_DIR LINUX_BUILD_DIR" >&2
  exit 2
fi
windows=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
launcher="$here/../tests/wine/launch.sh"
export WINE_TERRANOX="$windows/terranox.exe"
x_timing="$linux/bench/x_timing"
probe="$linux/tests/window_probe"
for program in "$WINE_TERRANOX" "$windows/win32_present_bench.exe" "$x_timing" "$probe"; do
  [ -e "$program" ] || { echo "missing $program" >&2; exit 1; }
done

source "$here/../tests/support/x_session.sh"
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
game_pid=""
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  x_session_stop
  rm -rf "$work"
}
trap cleanup EXIT
x_session_start "$work" || exit 1

start=$EPOCHREALTIME
wineboot --init >/dev/null 2>&1
wineserver -w
echo "wine_prefix_ms $(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.0f", (b - a) * 1000}')"
# Wine's own processes stay for the runs, as they do on a desktop where Wine has run before.
wineserver -p

"$x_timing" startup 5 "$launcher"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
"$launcher" &
game_pid=$!
"$x_timing" wait-pixel 300 700 b90f00 30000
sleep 1
server=$(pgrep -n -x wineserver || pgrep -n wineserver64)
game_before=$(cpu_ticks "$game_pid") server_before=$(cpu_ticks "$server")
sleep 10
game_after=$(cpu_ticks "$game_pid") server_after=$(cpu_ticks "$server")
awk -v g=$((game_after - game_before)) -v s=$((server_after - server_before)) -v t="$ticks" \
  'BEGIN { printf "idle_prompt_pct %.2f\nidle_prompt_wineserver_pct %.2f\n", g / t / 10 * 100, s / t / 10 * 100 }'

# Pings through the board's build-up, computer turns and a round accounting.
window=$(xdotool search --name '^TERRANOX$' | head -1)
xdotool windowactivate --sync "$window"
"$probe" ping "$window" >"$work/ping.txt" 2>/dev/null &
ping_pid=$!
xdotool key n
"$x_timing" wait-pixel 300 700 5a640a 20000
"$x_timing" wait-pixel 300 700 b90f00 30000
xdotool key space
"$x_timing" wait-turn 180000 || true
xdotool mousemove --window "$window" 1150 660 click 1
sleep 2
"$x_timing" wait-turn 120000 || true
kill "$ping_pid"
wait "$ping_pid" 2>/dev/null || true
cat "$work/ping.txt"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

wine "$windows/win32_present_bench.exe"
