#!/bin/sh
# The real program's window resized under Xvfb. After each resize the first
# level is drawn anew at the window's new size: scaled to fit, centred, flush
# with the top, white margins. In a window both scaled and letterboxed
# (1400 x 900: scale 1.5, 100 pixels of margin each side) a press on a kitten,
# where the window shows it, reaches that kitten: the gene editor opens beside
# it. Closing the window then still ends the program cleanly.
# Usage: window_resize.sh PROGRAM
set -eu

program=$1
test_name=window_resize
. "$(dirname "$0")/x11_session.sh"

out_dir=${QUILL_TEST_OUT:-tests/out}
mkdir -p "$out_dir"

# Room for the largest window at the screen's top left corner: an X server
# keeps no picture of what lies off its screen.
start_xvfb 1600x1000
start_game "$program"
xdotool windowmove "$window" 0 0

# The window pixels that show the given stage points ("x y" pairs, one a line)
# in a window of $1 x $2, as the game places its 800 x 600 stage (SHOW_ALL,
# TOP): "x y" lines again.
to_window() {
    awk -v w="$1" -v h="$2" '{
        s = w / 800 < h / 600 ? w / 800 : h / 600
        printf "%d %d\n", int((w - 800 * s) / 2) + $1 * s, $2 * s
    }'
}

# The stage point shown at window pixel ($3, $4) of a window of $1 x $2.
to_stage() {
    awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN {
        s = w / 800 < h / 600 ? w / 800 : h / 600
        printf "%.2f %.2f\n", (x - int((w - 800 * s) / 2)) / s, y / s
    }'
}

# Takes a picture of the game's window into file $1.
picture() {
    import -window "$window" "$1" 2>/dev/null
}

# The colours of the given window pixels ("x y" lines) in picture $1, one line.
colours_at() {
    convert "$1" -format "$(awk '{ printf "%%[hex:p{%d,%d}] ", $1, $2 }')" info:
}

# Points of the first level and their colours: walls, roof and floor black,
# the entrance marker red, the exit green, open air white.
level_points="25 300 000000
775 300 000000
600 25 000000
400 550 000000
80 320 FF0000
660 450 00FF00
400 200 FFFFFF
300 490 FFFFFF"

# Whether picture $1 shows the first level drawn for a window of $2 x $3, with
# white margins beside or below the stage.
drawn_at() {
    [ "$(identify -format '%wx%h' "$1")" = "$2x$3" ] || return 1
    points=$(echo "$level_points" | cut -d' ' -f1,2 | to_window "$2" "$3")
    colours=$(echo "$level_points" | cut -d' ' -f3)
    left=$(echo "0 0" | to_window "$2" "$3" | cut -d' ' -f1)
    bottom=$(echo "0 600" | to_window "$2" "$3" | cut -d' ' -f2)
    if [ "$left" -ge 2 ]; then
        points="$points
$((left / 2)) $(($3 / 2))
$(($2 - 1 - left / 2)) $(($3 / 2))"
        colours="$colours
FFFFFF
FFFFFF"
    fi
    if [ $(($3 - bottom)) -ge 2 ]; then
        points="$points
$(($2 / 2)) $(((bottom + $3) / 2))"
        colours="$colours
FFFFFF"
    fi
    [ "$(echo "$points" | colours_at "$1")" = "$(echo "$colours" | tr '\n' ' ')" ]
}

# Resizes the window to $1 x $2 and waits for the first level drawn at that
# size.
check_drawn_at() {
    width=$1
    height=$2
    xdotool windowsize "$window" "$width" "$height"
    start_wait
    while waiting; do
        picture "$work/resized.png" && drawn_at "$work/resized.png" "$width" "$height" && break
        sleep 0.2
    done
    cp "$work/resized.png" "$out_dir/window-resize-${width}x$height.png" 2>/dev/null || true
    drawn_at "$work/resized.png" "$width" "$height" ||
        fail "the window of ${width}x$height does not show the level drawn at that size (see $out_dir/window-resize-${width}x$height.png)"
    echo "window_resize: ok: drawn at ${width}x$height"
}

# A window pixel of picture $1 deep inside a kitten's body, "x y": the lowest
# one whose 15 x 15 square is all the first level's kitten colour (too big for
# a head or a leg); nothing if there is none.
kitten_in() {
    convert "$1" -fill black +opaque '#202020' -fill white -opaque '#202020' \
        -morphology Erode Square:7 "$work/inside.png"
    box=$(convert "$work/inside.png" -format '%@' info: 2>/dev/null)
    # The box is "WxH+X+Y"; an empty one is "0x0+...".
    [ "${box%%x*}" -gt 0 ] 2>/dev/null || return 0
    bottom=$(echo "$box" | awk -F'[x+]' '{ print $4 + $2 - 1 }')
    convert "$work/inside.png" -crop "$(identify -format %w "$1")x1+0+$bottom" +repage txt:- |
        grep -m1 '#FFFFFF' | cut -d: -f1 | tr ',' ' ' | awk -v y="$bottom" '{ print $1, y }'
}

# The stage x of the left side of the gene editor shown in picture $1, in a
# window of $2 x $3; nothing if it is not shown. Its box is filled with
# 0xEEEEEE at 0.8 over white: the leftmost window column of which an eighth or
# more is that colour.
editor_left() {
    column=$(convert "$1" -fill black -opaque white -fill white -opaque '#F1F1F1' \
        -opaque '#F2F2F2' -fill black +opaque white -scale "${2}x1!" -threshold 12% txt:- |
        grep -m1 '#FFFFFF' | cut -d, -f1)
    [ -n "$column" ] && to_stage "$2" "$3" "$column" 0 | cut -d' ' -f1
}

# Presses on a kitten where the window of $1 x $2 shows it and waits for the
# gene editor to open beside that kitten: its box stands 82 stage pixels right
# of the kitten's centre. The game is stopped while its picture is read and
# the press is sent, so that the kitten is still where the picture shows it
# when the game takes the press. A try fails where the kitten dies meanwhile
# (at the end of the level's time) or a press lands on two kittens at once;
# two tries.
check_press_on_kitten() {
    tries=0
    while [ "$tries" -lt 2 ]; do
        tries=$((tries + 1))
        spot=""
        start_wait
        while waiting; do
            kill -STOP "$pid" 2>/dev/null || fail "the program ended"
            picture "$work/before.png" && spot=$(kitten_in "$work/before.png")
            [ -n "$spot" ] && break
            kill -CONT "$pid"
            sleep 0.2
        done
        [ -n "$spot" ] || fail "no kitten shown in the window of $1x$2"
        x=${spot% *}
        y=${spot#* }
        xdotool mousemove --window "$window" "$x" "$y" mousedown 1
        kill -CONT "$pid"
        kitten_x=$(to_stage "$1" "$2" "$x" "$y" | cut -d' ' -f1)
        left=""
        start_wait
        while waiting; do
            picture "$work/pressed.png" && left=$(editor_left "$work/pressed.png" "$1" "$2") &&
                [ -n "$left" ] && break
            sleep 0.2
        done
        xdotool mouseup 1
        cp "$work/pressed.png" "$out_dir/window-resize-press.png" 2>/dev/null || true
        if [ -n "$left" ] && awk -v l="$left" -v k="$kitten_x" 'BEGIN { d = l - 82 - k; exit !(d > -15 && d < 15) }'; then
            echo "window_resize: ok: a press at $x, $y of the window of $1x$2 reached the kitten there"
            return
        fi
        echo "window_resize: try $tries: a press at $x, $y, on the kitten at stage x $kitten_x," \
            "opened ${left:+the editor at stage x }${left:-no editor}"
    done
    fail "a press on a kitten in the window of $1x$2 did not reach it (see $out_dir/window-resize-press.png)"
}

check_drawn_at 800 600
check_drawn_at 600 900
check_drawn_at 1400 900
check_press_on_kitten 1400 900

close_window "$window"
wait_for_end "WM_DELETE_WINDOW after the resizes"
[ "$status" -eq 0 ] || fail "exit status $status after WM_DELETE_WINDOW"
[ ! -s "$work/out" ] || fail "standard output was not empty: $(head -c 200 "$work/out")"
echo "window_resize: ok: WM_DELETE_WINDOW"
