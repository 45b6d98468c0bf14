#!/usr/bin/env bash
# Makes the quiz's two feedback sounds with sox: seikai.wav, a bright two-note
# chime for a right answer, and miss.wav, a low short buzz for a wrong one.
# 16-bit mono PCM at 22050 Hz, under half a second each. Dither is off (-D), so
# every run writes the same bytes.
# Usage: resources/sounds/make-sounds.sh [output folder]   (default: its own folder, resources/sounds)
set -euo pipefail
out="${1:-$(cd "$(dirname "$0")" && pwd)}"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 22050 -c 1 -b 16 -e signed-integer)

# One bell-like note: a sine with its octave above, a 5 ms attack and a linear decay
# over the rest of the note. Arguments: file, frequency and its octave in Hz,
# length and decay in seconds.
note() {
  sox -D -n "${fmt[@]}" "$1" synth "$4" sine "$2" sine "$3" \
      channels 1 fade t 0.005 "$4" "$5"
}

# Right: E6 and then A6, a rising fourth; the second note enters 0.12 s later
# while the first still rings.
note "$tmp/e6.wav" 1318.51 2637.02 0.30 0.29
note "$tmp/a6.wav" 1760.00 3520.00 0.38 0.37
sox -D "$tmp/a6.wav" "$tmp/a6-late.wav" pad 0.12 0
sox -D -m -v 0.75 "$tmp/e6.wav" -v 0.75 "$tmp/a6-late.wav" "${fmt[@]}" "$out/seikai.wav"

# Wrong: two slightly detuned low sawtooths (the beat makes the buzz), softened
# by a low-pass filter, with short fades so that it does not click.
sox -D -n "${fmt[@]}" "$out/miss.wav" synth 0.32 sawtooth 98 sawtooth 104 \
    channels 1 lowpass 900 fade h 0.01 0.32 0.06 vol 0.5
