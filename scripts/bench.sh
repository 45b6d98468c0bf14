#!/usr/bin/env bash
# Runs every benchmark and prints one table of ratios, each measured within one
# run against its floor: the question lookup against a bare fgets pass over the
# same bytes, the quiz's start-up (first frame, peak RSS) against an SDL2 floor
# program, and NEXT on the Linux build against vantorel.exe under Wine, on a
# 999-question file and on the sample; then the browser build's first frame,
# download size and idle time. Times only: nothing here passes or fails.
# Usage: scripts/bench.sh [NEXT clicks per program, default 40]
set -euo pipefail
cd "$(dirname "$0")/.."
clicks=${1:-40}

scripts/deps.sh test
jobs=$(( $(nproc) > 6 ? 6 : $(nproc) ))
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs" --target vantorel sample question_bench floor screen_bench >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target vantorel >/dev/null

root=$PWD/build
bench=$root/linux/tests/bench
out=$root/bench
mkdir -p "$out/q999"

# 999 text questions of four choices, two right; CP932 bytes ("問題" is 96 E2 91 E8).
for ((n = 1; n <= 999; n++)); do
  printf '#%d,4,2\r\n\x96\xe2\x91\xe8 %d: which two?\r\nright one,right two\r\nwrong one,wrong two\r\n\r\n' "$n" "$n"
done >"$out/q999/programdata.txt"
cp "$root/linux/sample/"*.wav "$out/q999/"

echo "lookup: question_bench" >&2
"$bench/question_bench" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_color=false \
  --benchmark_filter='FindLast|BareRead' >"$out/question.txt"

export WINEPREFIX=$root/windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
wine=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$root/windows/CMakeCache.txt")
[ -n "$wine" ] || wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
exe=$root/windows/window/vantorel.exe
quiz=$root/linux/window/vantorel

echo "start-up and NEXT: screen_bench under Xvfb" >&2
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -e
  tests/wine/prepare-prefix.sh "$0" >&2
  wineserver -p   # a warm Wine: its server stays up between the runs
  "$1/screen_bench" startup 21 "$1" "$1/floor" -- "$2/linux/sample" "$3"
  for file in q999 sample; do
    dir=$2/bench/$file; [ $file = sample ] && dir=$2/linux/sample
    "$1/screen_bench" next 5 "$dir" "$0" "$4" >/dev/null   # warms Wine up
    "$1/screen_bench" next "$5" "$dir" "$3" | sed "s/^/$file linux /"
    "$1/screen_bench" next "$5" "$dir" "$0" "$4" | sed "s/^/$file wine /"
  done
  wineserver -k
' "$wine" "$bench" "$root" "$quiz" "$exe" "$clicks" >"$out/screen.txt" 2>&1 || {
  cat "$out/screen.txt" >&2
  exit 1
}

value() { sed -n "s/^$1: *//p" "$2" | head -n 1; }
row() { printf '| %-34s | %10s | %10s | %6s | %-8s |\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
ms_of() { sed -n "s/^$1 .*NEXT to last damage ms: *//p" "$out/screen.txt" | head -n 1; }

lookup=$(sed -n 's/.*BM_FindLastQuestion\/999_median *\([0-9.]*\) ns.*/\1/p' "$out/question.txt")
bare=$(sed -n 's/.*BM_BareRead\/999_median *\([0-9.]*\) ns.*/\1/p' "$out/question.txt")

echo
row "measure" "quiz" "floor/Wine" "ratio" "goal"
row "----------------------------------" "----------" "----------" "------" "--------"
row "lookup of question 999 (us)" "$(awk -v v="$lookup" 'BEGIN{printf "%.1f", v/1000}')" \
    "$(awk -v v="$bare" 'BEGIN{printf "%.1f", v/1000}')" "$(ratio "$lookup" "$bare")" "<= 1.5"
row "first frame (ms)" "$(value "vantorel first frame ms" "$out/screen.txt")" \
    "$(value "floor first frame ms" "$out/screen.txt")" \
    "$(value "first frame ratio" "$out/screen.txt")" "<= 1.1"
row "peak RSS at first screen (KiB)" "$(value "vantorel peak RSS KiB" "$out/screen.txt")" \
    "$(value "floor peak RSS KiB" "$out/screen.txt")" \
    "$(value "peak RSS ratio" "$out/screen.txt")" "<= 1.1"
for file in q999 sample; do
  linux=$(ms_of "$file linux")
  onwine=$(ms_of "$file wine")
  row "NEXT to last damage, $file (ms)" "$linux" "$onwine" "$(ratio "$linux" "$onwine")" "<= 0.5"
done

# The browser build: first frame after navigation, download size gzipped and
# the main thread's time while idle, in headless chromium (tests/web/bench.js).
echo "browser: tests/web/bench.js" >&2
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target site >/dev/null
# The configure step put package.json and its lock there.
npm ci --no-audit --no-fund --prefix "$root/web/node" >/dev/null
echo
NODE_PATH=$root/web/node/node_modules node tests/web/bench.js "$root/web/site" 9
