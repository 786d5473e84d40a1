#!/bin/sh
# The real program in a real window under Xvfb: one 800 x 600 window titled
# "The Quillowan", a clean exit (status 0) when the process is asked to end and
# when a window manager closes the window, and nothing on standard output.
# Usage: window_smoke.sh PROGRAM
set -eu

program=$1
test_name=window_smoke
. "$(dirname "$0")/x11_session.sh"

start_xvfb

start() {
    start_game "$program"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "window is ${WIDTH}x$HEIGHT, not 800x600"
}

# Waits for the program to end and checks how it ended.
finish() {
    how=$1
    wait_for_end "$how"
    [ "$status" -eq 0 ] || fail "exit status $status after $how"
    [ ! -s "$work/out" ] || fail "standard output after $how was not empty: $(head -c 200 "$work/out")"
    echo "window_smoke: ok: $how"
}

start
sleep 1
kill -TERM "$pid"
finish "SIGTERM"

start
sleep 1
close_window "$window"
finish "WM_DELETE_WINDOW"
