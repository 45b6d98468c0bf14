#!/usr/bin/env bash
# Rebuilds the application icon's PNG sizes resources/icon/vantorel-SIZE.png
# from resources/icon/vantorel.svg, for the hicolor icon theme on Linux.
#
# A maintainer's job, not part of the build (the PNG files are committed).
# Needs: rsvg-convert (librsvg2-bin).
#
# Usage: resources/icon/render-icon.sh
set -euo pipefail

icon=$(cd "$(dirname "$0")" && pwd)
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" -o "$icon/vantorel-$size.png" "$icon/vantorel.svg"
  echo "vantorel-$size.png"
done
