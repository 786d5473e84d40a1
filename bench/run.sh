#!/bin/sh
# Runs the benchmarks of a build configured with -DQUILL_BENCH=ON.
# Usage: bench/run.sh BUILD_DIR
set -eu

build=${1:?usage: bench/run.sh BUILD_DIR}

# ---------------------------------------------------------------- display
# Drawing one busy frame at 800x600 and 1920x1080, as a share of the 60 Hz
# frame budget, then the share of one core that the running game takes in a
# window under Xvfb over 10 s.

"$build/display_bench" --benchmark_color=false

display_running_cpu() {
    program="$build/quillowan"
    if [ ! -x "$program" ]; then
        echo "running cpu share: not measured ($program missing)"
        return
    fi
    work=$(mktemp -d)
    # Xvfb picks a free display number itself and writes it to fd 3.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>&1 &
    game=$!
    sleep 2  # past start-up
    ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
    if before=$(ticks "$game" 2>/dev/null); then
        sleep 10
        after=$(ticks "$game" 2>/dev/null || echo "")
    fi
    kill -TERM "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    kill -TERM "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
    if [ -z "${before:-}" ] || [ -z "${after:-}" ]; then
        echo "running cpu share: not measured (the game ended early)"
        return
    fi
    hz=$(getconf CLK_TCK)
    echo "running cpu share: $(((after - before) * 100 / (hz * 10)))%"
}
display_running_cpu

# ---------------------------------------------------------------- physics
# One step of two busy scenes through the physics layer and straight through
# Chipmunk, alternated in one run: ten striding kittens among 400 resting
# pebbles, then ten kittens walking to and fro on a level. Figures for each:
# both times per step and their ratio, layer / raw (goal: <= 1.8; the layer's
# position pass over contacts and joints is work raw Chipmunk does not do).
# The benchmark's own table goes to standard error.

physics_figures() {
    table=$(mktemp)
    "$build/physics_bench" --benchmark_color=false >"$table"
    grep -v '^physics ' "$table" >&2 || true
    grep '^physics ' "$table"
    rm -f "$table"
}
physics_figures

# ---------------------------------------------------------------- game
# One tick of a busy level (ten walking kittens, 300 blood drops, the gene
# panel open) in percent of the 20 ms tick (goal: <= 5) and against the
# physics step alone in the same scene (goal: <= 1.5); then the 180,000-tick
# soak of the whole game without a window, which fails the run on any broken
# rule, and its speed in multiples of real time (goal: >= 200). Run beside
# the program, where its sound files are.

(cd "$build" && SDL_AUDIODRIVER=dummy ./game_bench)
