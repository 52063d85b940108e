#!/usr/bin/env bash
# The private X session of the window tests, the acceptance suite and the benchmarks: Xvfb and openbox.
#
# Run a program in a session of its own, which ends with it:
#   x_session.sh <program> [arguments...]        exits with the program's code
# Or source this file and call x_session_start DIR, later x_session_stop. DIR keeps the server's
# and openbox's logs and openbox's home; DISPLAY is exported, X_SESSION_SERVER_PID is the server.

X_SESSION_WIDTH=1920
X_SESSION_HEIGHT=1080
X_SESSION_SERVER_PID=""
X_SESSION_WM_PID=""

# Starts the server on the first display number from 91 up that no X server holds, and openbox
# on it; returns once openbox has taken over. Two sessions may try the same number at once: the
# server's lock file then names the one that won, and the other tries the next number.
x_session_start() {
  local dir=$1 number
  mkdir -p "$dir/home"
  for number in $(seq 91 190); do
    if [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; then continue; fi
    # -bs: no backing store, so an uncovered window shows only what its program repaints.
    # -noreset: the server would otherwise reset when its last client leaves (the xdpyinfo
    # below, say), and refuse the next one meanwhile.
    Xvfb ":${number}" -screen 0 "${X_SESSION_WIDTH}x${X_SESSION_HEIGHT}x24" -nolisten tcp \
      -bs -noreset >"$dir/xvfb.log" 2>&1 &
    X_SESSION_SERVER_PID=$!
    if x_session_serves "$number"; then break; fi
    x_session_end "$X_SESSION_SERVER_PID"
    X_SESSION_SERVER_PID=""
  done
  if [ -z "$X_SESSION_SERVER_PID" ]; then
    echo "no free display for Xvfb from :91 to :190" >&2
    return 1
  fi
  export DISPLAY=":${number}"

  # openbox's home holds no settings of a user and is not shared between sessions.
  HOME="$dir/home" openbox >"$dir/openbox.log" 2>&1 &
  X_SESSION_WM_PID=$!
  for _ in $(seq 300); do
    # A window manager that has taken over announces itself on the root window.
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    kill -0 "$X_SESSION_WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not start on $DISPLAY:" >&2
  cat "$dir/openbox.log" >&2
  return 1
}

# True once the server just started answers on the display and its lock file names it; false
# when it ends first (another server has the display) or does not answer within 30 s.
x_session_serves() {
  local number=$1 owner
  for _ in $(seq 300); do
    kill -0 "$X_SESSION_SERVER_PID" 2>/dev/null || return 1
    owner=$(tr -d ' \n' 2>/dev/null <"/tmp/.X${number}-lock" || true)
    if [ "$owner" = "$X_SESSION_SERVER_PID" ] && DISPLAY=":${number}" xdpyinfo >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

x_session_end() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

x_session_stop() {
  x_session_end "$X_SESSION_WM_PID"
  x_session_end "$X_SESSION_SERVER_PID"
  X_SESSION_WM_PID=""
  X_SESSION_SERVER_PID=""
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  if [ "$#" -lt 1 ]; then
    echo "usage: $0 <program> [arguments...]" >&2
    exit 2
  fi
  x_session_dir=$(mktemp -d)
  trap 'x_session_stop; rm -rf "$x_session_dir"' EXIT
  trap 'exit 130' INT TERM
  x_session_start "$x_session_dir" || exit 1
  "$@"
fi
