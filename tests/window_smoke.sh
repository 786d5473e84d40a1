#!/bin/sh
# The real program in a real window under Xvfb: one 800 x 600 window titled
# "The Quillowan", a clean exit (status 0) when the process is asked to end and
# when a window manager closes the window, and nothing on standard output.
# Usage: window_smoke.sh PROGRAM
set -eu

program=$1
title="The Quillowan"
work=$(mktemp -d)
xvfb_pid=""
pid=""

cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM

fail() {
    echo "window_smoke: FAIL: $*"
    for f in err; do
        [ -s "$work/$f" ] && { echo "--- program's standard error:"; cat "$work/$f"; }
    done
    exit 1
}

# Sends the WM_DELETE_WINDOW message, as a window manager's close button does
# (xdotool's windowclose destroys the window instead).
cat >"$work/close.c" <<'C'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display || argc < 2) return 1;
    Window window = strtoul(argv[1], NULL, 0);
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
C
cc -o "$work/close" "$work/close.c" -lX11 || fail "cannot build the close helper"

# Xvfb picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY SDL_AUDIODRIVER=dummy
# In a sanitizer build, the leaks that the libraries keep on purpose.
LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

start() {
    "$program" >"$work/out" 2>"$work/err" &
    pid=$!
    window=""
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window titled \"$title\""
    [ "$(echo "$window" | wc -l)" -eq 1 ] || fail "more than one window titled \"$title\""
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "window is ${WIDTH}x$HEIGHT, not 800x600"
}

# Waits up to 10 s for the program to end and checks how it ended.
finish() {
    how=$1
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running 10 s after $how"
    status=0
    wait "$pid" || status=$?
    pid=""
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
"$work/close" "$window" || fail "cannot send WM_DELETE_WINDOW"
finish "WM_DELETE_WINDOW"
