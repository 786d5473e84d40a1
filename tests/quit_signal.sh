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

# Sends the signal the given milliseconds after the program starts. A try in
# which the program did not have the signal in hand yet (still in the
# dynamic loader, on a busy machine) says nothing and is repeated; five such
# tries in a row mean the program leaves quit signals to their default too
# long.
quit_at() {
    tries=0
    while :; do
        result=0
        "$probe" "$1" "$2" "$program" >"$work/probe" 2>"$work/err" || result=$?
        [ "$result" -eq 3 ] || break
        tries=$((tries + 1))
        [ "$tries" -lt 5 ] || fail "$(cat "$work/probe"), in $tries tries"
    done
    [ "$result" -eq 0 ] || fail "$(cat "$work/probe")"
    echo "quit_signal: ok: $(cat "$work/probe")"
}

for ms in 5 20 50 100 300 1000; do
    quit_at TERM "$ms"
done
for ms in 5 50; do
    quit_at INT "$ms"
done
