#!/usr/bin/env bash
# The checks of the Windows program under Wine, in a Wine prefix made fresh for the run and
# removed after it:
#   run.sh <terranox.exe> <window_probe> <layout_numbers> <terranox>
set -u
if [ "$#" -ne 4 ]; then
  echo "usage: $0 <terranox.exe> <window_probe> <layout_numbers> <terranox>" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
WINEPREFIX=$(mktemp -d /tmp/terranox-wine.XXXXXX)
export WINEPREFIX WINEDEBUG=-all
# Neither the .NET nor the HTML engine: the game needs none, and Wine would ask to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT

# The prefix is made in an X session of its own, as a player's first start would make it. Wine
# then draws the windows' frames itself instead of the window manager: the maximise box is
# Windows' own, which asks the program to maximise, where the window manager would refuse to
# maximise a window without a sizing border.
start=$EPOCHREALTIME
"$here/../support/x_session.sh" bash -c 'wineboot --init && wineserver -w &&
  wine reg add "HKCU\Software\Wine\X11 Driver" /v Decorated /t REG_SZ /d N /f &&
  wineserver -w' >"$WINEPREFIX.log" 2>&1 ||
  { cat "$WINEPREFIX.log" >&2; echo "FAIL: wineboot could not make the prefix" >&2; exit 1; }
rm -f "$WINEPREFIX.log"
echo "Wine prefix made in $(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.1f", b - a}') s"

failed=0
for check in startup_failure information_prompt play fullscreen tempo high_dpi; do
  "$here/$check.sh" "$@" || failed=1
done
exit "$failed"
