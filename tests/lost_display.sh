#!/bin/sh
# The real program under Xvfb when the display goes away beneath it: the X
# server ends, another client kills the game's connection (as xkill does), or
# another client destroys the game's window. Each time the program says
# "Error: lost the connection to the display" on standard error, nothing on
# standard output, and ends with status 1; a few rounds, since the loss can
# show up at different points of the loop.
# Usage: lost_display.sh PROGRAM
set -eu

program=$1
test_name=lost_display
. "$(dirname "$0")/x11_session.sh"

message="Error: lost the connection to the display"

check_lost() {
    how=$1
    wait_for_end "$how"
    [ "$status" -eq 1 ] || fail "exit status $status after $how, not 1"
    [ "$(cat "$work/err")" = "$message" ] || fail "standard error after $how is not \"$message\""
    [ ! -s "$work/out" ] || fail "standard output after $how was not empty: $(head -c 200 "$work/out")"
    echo "lost_display: ok: $how"
}

start_xvfb
for round in 1 2 3; do
    start_game "$program"
    sleep 1
    kill -KILL "$xvfb_pid"
    check_lost "the X server ended ($round)"
    start_xvfb

    start_game "$program"
    sleep 1
    xdotool windowkill "$window"
    check_lost "the connection killed by another client ($round)"

    start_game "$program"
    sleep 1
    xdotool windowclose "$window"
    check_lost "the window destroyed by another client ($round)"
done
