#!/bin/sh
# The "Error" box of the real program under Xvfb. An error at start-up (here:
# the program is told to use a video driver that does not exist) shows a
# window titled "Error" with the error's text, and closing the box, by its OK
# button or by a window manager's close, ends the program with status 1. Only
# where no display can show the box does the text go to standard error.
# Usage: error_box.sh PROGRAM
set -eu

program=$1
test_name=error_box
. "$(dirname "$0")/x11_session.sh"

start_xvfb
out_dir=${QUILL_TEST_OUT:-tests/out}
mkdir -p "$out_dir"

# The error the program meets when told to use the given video driver.
error_for() {
    echo "Error: cannot start the video: $1 not available"
}

# The visible window whose name is exactly "Error", or nothing. (xdotool's
# --name search does not read the UTF-8 name SDL gives its message box.)
error_window() {
    for w in $(xdotool search --onlyvisible --classname '' 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Error" ] && echo "$w"
    done
    return 0
}

# Starts the program with the given video driver; waits for the box.
start_with_driver() {
    SDL_VIDEODRIVER=$1 "$program" >"$work/out" 2>"$work/err" &
    pid=$!
    window=""
    start_wait
    while waiting; do
        window=$(error_window)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended without showing the \"Error\" box"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window titled \"Error\""
    [ "$(echo "$window" | wc -l)" -eq 1 ] || fail "more than one window titled \"Error\""
}

# The box's message line, above its button, is as long as the error's text:
# between 5 and 9 pixels a character.
check_text_length() {
    text=$1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window "$window" "$work/box.png" || fail "cannot take a picture of the box"
    cp "$work/box.png" "$out_dir/error-box-${#text}.png"
    ink=$(convert "$work/box.png" -crop "${WIDTH}x$((HEIGHT / 2))+0+0" +repage \
        -fuzz 10% -trim -format '%w' info:)
    [ "$ink" -ge $((${#text} * 5)) ] && [ "$ink" -le $((${#text} * 9)) ] ||
        fail "the box's text is $ink pixels wide for the ${#text} characters of \"$text\""
}

# Checks how the program ended once the box was closed.
check_end() {
    how=$1
    text=$2
    wait_for_end "$how"
    [ "$status" -eq 1 ] || fail "exit status $status after $how, not 1"
    ! grep -qF "$text" "$work/err" || fail "the error went to standard error although the box showed"
    [ ! -s "$work/out" ] || fail "standard output was not empty: $(head -c 200 "$work/out")"
    echo "error_box: ok: $how"
}

driver=nosuchdriver
start_with_driver "$driver"
check_text_length "$(error_for "$driver")"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The OK button sits in the middle of the box's lower part.
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT - 28)) click 1
check_end "the OK button" "$(error_for "$driver")"

driver=nosuchdriver-with-a-much-longer-name
start_with_driver "$driver"
check_text_length "$(error_for "$driver")"
close_window "$window"
check_end "WM_DELETE_WINDOW" "$(error_for "$driver")"

# No display at all: the same text on standard error, and status 1.
driver=nosuchdriver
env -u DISPLAY SDL_VIDEODRIVER=$driver "$program" >"$work/out" 2>"$work/err" &
pid=$!
wait_for_end "an error with no display"
[ "$status" -eq 1 ] || fail "exit status $status with no display, not 1"
grep -qxF "$(error_for "$driver")" "$work/err" || fail "the error is not on standard error"
echo "error_box: ok: no display"
