#!/bin/sh
# Synthesises the game's sound effects into assets/snd/ with sox (six WAVs and yay.mp3).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/snd"
RATE=22050          # sample rate of the WAV effects

if ! command -v sox >/dev/null 2>&1; then
    echo "make-sounds.sh: sox not found. Install it, e.g.: apt-get install sox libsox-fmt-mp3" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

if ! sox -r 44100 -n "$tmp/probe.mp3" synth 0.05 sine 440 >/dev/null 2>&1; then
    echo "make-sounds.sh: this sox cannot write MP3 files." \
        "Install MP3 support, e.g.: apt-get install libsox-fmt-mp3" >&2
    exit 1
fi

mkdir -p "$out"

# -R makes dither and noise repeatable, so re-running gives identical files.
sx() { sox -R "$@"; }

# tone WAVEFORM "SECONDS:HZ ..." VIBRATO_HZ VIBRATO_DEPTH OUTFILE
# Writes a tone whose pitch glides through the listed points (smoothly, on a
# log scale) with sine vibrato of the given rate and relative depth. It is
# built from 5 ms linear sweeps, each starting at the phase where the last
# one ended, so the waveform has no clicks at the joins.
tone() {
    rm -f "$tmp"/seg-*.sox
    awk -v sr="$RATE" -v contour="$2" -v vrate="$3" -v depth="$4" '
        function freq(t,   i, f) {
            for (i = 1; i < np - 1 && t > T[i + 1]; i++) ;
            f = exp(F[i] + (F[i + 1] - F[i]) * (t - T[i]) / (T[i + 1] - T[i]))
            return f * (1 + depth * sin(2 * pi * vrate * t))
        }
        BEGIN {
            pi = atan2(0, -1)
            np = split(contour, pts, " ")
            for (i = 1; i <= np; i++) {
                split(pts[i], a, ":"); T[i] = a[1]; F[i] = log(a[2])
            }
            total = int(T[np] * sr + 0.5); step = int(0.005 * sr + 0.5)
            pos = 0; ph = 0; k = 0
            while (pos < total) {
                n = total - pos; if (n > step) n = step
                fa = freq(pos / sr); fb = freq((pos + n) / sr)
                printf "seg-%04d.sox %d %.3f %.3f %.4f\n", ++k, n, fa, fb, ph * 100
                ph += (fa + fb) / 2 * n / sr; ph -= int(ph); pos += n
            }
        }' |
    while read -r name n fa fb ph; do
        sx -r "$RATE" -n "$tmp/$name" synth "${n}s" "$1" "$fa:$fb" 0 "$ph"
    done
    sx "$tmp"/seg-*.sox "$5"
}

# mew1: sawtooth, rises then falls, nasal band-pass around the 2nd harmonic.
tone sawtooth "0:600 0.10:900 0.36:500" 6 0.02 "$tmp/mew1.sox"
sx "$tmp/mew1.sox" -r "$RATE" -c 1 -e signed-integer -b 16 "$out/mew1.wav" \
    gain -12 highpass 350 bandpass 1300 1.0q equalizer 2600 2q 4 lowpass 5000 \
    fade q 0.015 0 0.2 gain -n -3

# mew2: higher and shorter, hollow square-wave timbre with a brighter band.
tone square "0:800 0.08:1100 0.30:700" 7.5 0.015 "$tmp/mew2.sox"
sx "$tmp/mew2.sox" -r "$RATE" -c 1 -e signed-integer -b 16 "$out/mew2.wav" \
    gain -12 highpass 600 bandpass 2100 0.8q lowpass 6000 \
    fade h 0.01 0 0.16 gain -n -3

# mew-query: dips slightly, then rises and ends high.
tone sawtooth "0:520 0.10:500 0.45:1200" 5.5 0.025 "$tmp/query.sox"
sx "$tmp/query.sox" -r "$RATE" -c 1 -e signed-integer -b 16 "$out/mew-query.wav" \
    gain -12 highpass 300 equalizer 1600 1q 8 lowpass 4500 \
    fade q 0.02 0 0.1 gain -n -3

# distress: long high cry with a wavering contour, fast wide vibrato and tremolo.
tone sawtooth "0:950 0.15:1350 0.35:1150 0.55:1450 0.75:1100 0.95:1300 1.20:850" \
    11 0.06 "$tmp/distress.sox"
sx "$tmp/distress.sox" -r "$RATE" -c 1 -e signed-integer -b 16 "$out/distress.wav" \
    gain -12 highpass 600 bandpass 1800 0.9q lowpass 6000 tremolo 8 45 \
    fade q 0.03 0 0.35 gain -n -3

# hiss: high-passed pink noise with a quick attack and a fade.
sx -r "$RATE" -n -c 1 -e signed-integer -b 16 "$out/hiss.wav" synth 0.6 pinknoise \
    gain -12 highpass 2000 highpass 2000 equalizer 5000 1q 4 lowpass 9500 \
    fade q 0.02 0 0.35 gain -n -3

# pop: a falling sine with a fast decay, plus a short click at the start.
sx -r "$RATE" -n "$tmp/pop-body.sox" synth 0.08 sine 700/110 fade l 0 0 0.078
sx -r "$RATE" -n "$tmp/pop-click.sox" synth 0.003 whitenoise fade t 0 0 0.003
sx -m -v 0.6 "$tmp/pop-body.sox" -v 0.35 "$tmp/pop-click.sox" \
    -r "$RATE" -c 1 -e signed-integer -b 16 "$out/pop.wav" \
    highpass 60 gain -n -3

# yay: rising C major arpeggio, each note a triangle plus a sine an octave
# up (a soft mallet-like timbre), the last note left to ring.
set --
start=0
for pair in C5:C6 E5:E6 G5:G6 C6:C7; do
    note=${pair%:*}
    case $note in
        C6) len=1.11 ;;    # rings to the end at 1.5 s
        *) len=0.5 ;;
    esac
    sx -r 44100 -n "$tmp/note-$note.sox" synth "$len" triangle "$note" \
        synth "$len" sine mix "${pair#*:}" fade l 0.004 0 "$len" pad "$start"
    set -- "$@" "$tmp/note-$note.sox"
    start=$(awk -v s="$start" 'BEGIN { print s + 0.13 }')
done
sx -m "$@" -r 44100 -c 1 -C 96 "$out/yay.mp3" \
    gain -6 reverb 20 50 40 fade q 0 1.5 0.25 gain -n -3

echo "Wrote sounds to $out:"
ls -l "$out"
