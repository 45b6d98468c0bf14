#!/usr/bin/env bash
# Rebuilds the question pictures resources/pictures/NAME.bmp from their editable
# sources resources/pictures/src/NAME.svg (every name of resources/pictures.txt,
# or the names given).
# Each SVG is rendered at 1:1, flattened on white, cut to black and white at
# 60 % grey (a little past half, so the thin strokes of small kanji survive)
# and written in the program's exact 1-bit format by write_dib.py beside it.
#
# A maintainer's job, not part of the build (the .bmp files are committed).
# Needs: rsvg-convert (librsvg2-bin), convert (imagemagick), python3, and the
# IPA Gothic font (fonts-ipafont-gothic) that the sources name as "IPAGothic".
#
# Usage: resources/pictures/render-pictures.sh [NAME...]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
src=$root/resources/pictures/src
out=$root/resources/pictures
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [ $# -eq 0 ]; then
  set -- $(grep -v '^#' "$root/resources/pictures.txt" | cut -d ' ' -f 1)
fi

for name in "$@"; do
  rsvg-convert --zoom 1 --background-color white -o "$tmp/$name.png" "$src/$name.svg"
  convert "$tmp/$name.png" -background white -flatten -colorspace Gray \
          -threshold 60% -depth 8 pgm:- |
    python3 "$root/resources/pictures/write_dib.py" - "$out/$name.bmp"
  echo "$name.bmp"
done
