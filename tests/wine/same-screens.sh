#!/bin/sh
# The main window's screens shot under another locale (another ANSI code
# page, the texts through the W calls) against those of the Japanese run: the
# same pixels and the same places, byte for byte. The main window's shots are
# those of the start screen's size; the message boxes take the system's
# message font and its frame, which differ with the locale's settings, so
# they are left to the texts read back by the scenarios.
# Usage: same-screens.sh JAPANESE_SHOTS OTHER_SHOTS
set -eu
japanese=$1 other=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

size() { od -An -tu4 -j18 -N8 "$1" | tr -s ' '; }  # a BMP's width and height
[ -f "$japanese/start.bmp" ] || fail "no start screen in $japanese"
main=$(size "$japanese/start.bmp")
compared=0 differ=0
for shot in "$japanese"/*.bmp; do
  name=$(basename "$shot" .bmp)
  [ "$(size "$shot")" = "$main" ] || continue
  [ "$name" = demo ] && continue  # the layer's demo window, shot beside them
  if cmp -s "$shot" "$other/$name.bmp" && cmp -s "$japanese/$name.place" "$other/$name.place"; then
    echo "same       $name"
  else
    echo "DIFFERENT  $name"
    differ=$((differ + 1))
  fi
  compared=$((compared + 1))
done
[ "$compared" -gt 0 ] || fail "no main window screen in $japanese"
echo "$compared main window screens compared, $differ different"
[ "$differ" -eq 0 ]
