# Shared by the tests that run the real program under Xvfb; sourced, not run.
# Gives a scratch folder $work, an X server on $DISPLAY (start_xvfb), the game
# started in its window (start_game), a window manager's close (close_window),
# waits that hold on a busy machine (start_wait, waiting) and, at exit, the end
# of the program in $pid, of Xvfb and of the scratch folder. The caller names
# itself in $test_name.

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
    echo "$test_name: FAIL: $*"
    [ -s "$work/err" ] && { echo "--- program's standard error:"; cat "$work/err"; }
    exit 1
}

# In a sanitizer build, the leaks that the libraries keep on purpose.
LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

# The game plays its sounds on no device: a test machine has no sound card.
SDL_AUDIODRIVER=dummy
export SDL_AUDIODRIVER

# Seconds that every wait allows. A machine under heavy load can take that long
# to start a program or show a window; each wait ends as soon as its condition
# holds, so a quiet machine does not wait longer.
patience=60

# Starts a wait of $patience seconds; waiting is true until they have passed.
# (Counted on the clock, not in loop turns: under load a turn takes longer.)
start_wait() {
    wait_until=$(($(date +%s) + patience))
}
waiting() {
    [ "$(date +%s)" -le "$wait_until" ]
}

# Starts Xvfb with a screen of $1 pixels (1024x768 if not given).
start_xvfb() {
    # Xvfb picks a free display number itself and writes it to fd 3. Without
    # -noreset, the server resets whenever its last client leaves (each
    # xdotool call, the closed box) and drops a client that connects during
    # the reset: on a busy machine the program's next connection then fails.
    # The number of an earlier server must not be read as the new one's.
    rm -f "$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768}x24" -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    start_wait
    while waiting; do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}

# Starts the game program given, its output in $work/out and $work/err, and
# waits for its one window titled "The Quillowan": the process in $pid, the
# window in $window.
start_game() {
    "$1" >"$work/out" 2>"$work/err" &
    pid=$!
    window=""
    start_wait
    while waiting; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
        window=$(xdotool search --onlyvisible --name "^The Quillowan\$" 2>/dev/null || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window titled \"The Quillowan\""
    [ "$(echo "$window" | wc -l)" -eq 1 ] || fail "more than one window titled \"The Quillowan\""
}

# Sends the WM_DELETE_WINDOW message, as a window manager's close button does
# (xdotool's windowclose destroys the window instead).
close_window() {
    if [ ! -x "$work/close" ]; then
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
    fi
    "$work/close" "$1" || fail "cannot send WM_DELETE_WINDOW"
}

# Waits for the program in $pid to end; its status in $status.
wait_for_end() {
    start_wait
    while waiting; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running $patience s after $1"
    status=0
    wait "$pid" || status=$?
    pid=""
}
