#!/bin/sh
# A quit signal at any moment ends the real program with status 0: SIGTERM
# and SIGINT, sent from the first milliseconds of its start (before its window
# exists) to after its window shows, under Xvfb.
# Usage: quit_signal.sh PROGRAM SIGNAL_PROBE
set -eu

program=$1
probe=$2
test_name=quit_signal
. "$(dirname "$0")/x11_session.sh"

start_xvfb

# Sends the signal at the given moment of the program's start (see
# signal_probe). A try in which the program did not have the signal in hand
# at a moment on the clock (on a busy machine it may not have run yet) says
# nothing and is repeated; five such tries in a row mean the program leaves
# quit signals to their default too long.
quit_at() {
    tries=0
    while :; do
        result=0
        "$probe" "$@" "$program" >"$work/probe" 2>"$work/err" || result=$?
        [ "$result" -eq 3 ] || break
        tries=$((tries + 1))
        [ "$tries" -lt 5 ] || fail "$(cat "$work/probe"), in $tries tries"
    done
    [ "$result" -eq 0 ] || fail "$(cat "$work/probe")"
    echo "quit_signal: ok: $(cat "$work/probe")"
}

# Early moments counted in the shared libraries the program has loaded,
# which a busy machine does not shift: the game loads some ninety before its
# first line runs, and the signal must be in hand long before that.
for libraries in 5 20 60; do
    quit_at TERM libs "$libraries"
done
quit_at INT libs 20
# Later moments on the clock, the window shown at the last.
for ms in 100 300 1000; do
    quit_at TERM wall "$ms"
done
quit_at INT wall 300
