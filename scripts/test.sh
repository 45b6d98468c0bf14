#!/usr/bin/env bash
# Builds everything and runs every test: the Linux build, the same with
# AddressSanitizer and UBSan, the Windows cross-build with its tests under
# Wine, and the browser build with its tests in headless chromium (after the
# other two, whose scenario reader and Wine shots they use). Exits non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
jobs=$(nproc)

for preset in linux linux-asan; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" -LE wine
done

# The fuzz targets, a short run each from the seed corpus (scripts/fuzz.sh
# runs them for longer); they need clang's libFuzzer.
if command -v clang++ >/dev/null; then
  echo "=== fuzz"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  ctest --preset fuzz -j "$jobs"
fi

echo "=== windows"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# The Wine tests set up their own prefix inside the build tree (never the
# user's) and a Japanese locale (tests/wine/CMakeLists.txt); they need a display.
xvfb-run -a -s "-screen 0 1024x768x24" ctest --preset windows -L wine

echo "=== web"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"
