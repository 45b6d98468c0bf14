#!/bin/sh
# A sound played from a folder named with characters outside code page 932
# and outside the ANSI code page of the locale the test runs in (Korean
# letters and "ü"): vantorel.exe, seikai.wav and miss.wav are copied there,
# the driver plays sound/wrong-answer.scn, and what Wine sends to ALSA's
# default device, here a file (an .asoundrc of the run's own in HOME), must
# be the start of miss.wav's samples.
# Usage: sound-folder.sh WINE DRIVER VANTOREL_EXE SAMPLE_FOLDER SCENARIO_FOLDER PICTURES WORK
set -eu
wine=$1 driver=$2 exe=$3 sample=$4 scenarios=$5 pictures=$6 work=$7
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
folder="$work/소리 Jürgen"
mkdir -p "$folder/runs" "$work/home"
cp "$exe" "$folder/vantorel.exe"
cp "$sample/seikai.wav" "$sample/miss.wav" "$folder/"
played="$work/played.raw"
cat >"$work/home/.asoundrc" <<ALSA
pcm.!default { type file; slave.pcm "null"; file "$played"; format "raw" }
ALSA

HOME="$work/home" "$wine" "$driver" "$folder/vantorel.exe" "$scenarios" "$pictures" "$folder/runs" ||
  fail "the scenario did not pass"

# The samples follow the data chunk's name and size.
[ -s "$played" ] || fail "no sound reached the audio device"
size=$(stat -c %s "$played")
data=$(grep -obUa data "$folder/miss.wav" | head -n 1 | cut -d: -f1)
[ -n "$data" ] || fail "miss.wav has no data chunk"
tail -c +$((data + 9)) "$folder/miss.wav" | head -c "$size" | cmp -s - "$played" ||
  fail "what reached the audio device ($size bytes) is not the start of miss.wav's samples"
echo "miss.wav played from $folder: $size bytes reached the audio device"
