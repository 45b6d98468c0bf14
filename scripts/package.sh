#!/usr/bin/env bash
# Builds the packages into build/packages/: the .deb from the Linux build and
# the .zip from the Windows cross-build (CPack, through the package presets),
# and the zip of the browser build's static site.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
jobs=$(nproc)
for preset in linux windows; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  cpack --preset "$preset"
done
echo "=== web"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target site_zip
ls -l build/packages/*.deb build/packages/*.zip
