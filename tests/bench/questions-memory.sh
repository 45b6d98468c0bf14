#!/usr/bin/env bash
# The author's tool's peak memory on large hostile inputs: 100 MB of CSV rows,
# 100 MB in one cell, 100 MB of empty cells on one line, and a 100 MB Moodle
# file. A benchmark: it prints the peak resident size of each run (GNU time's
# maximum RSS), it judges nothing. The goal is at most 64 MiB a run.
# Usage: tests/bench/questions-memory.sh [TOOL] (default: the Linux build's)
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=${1:-$PWD/build/linux/tools/vantorel-questions}
size=100000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# yes ends on SIGPIPE when head has enough.
set +o pipefail
# Rows of a question each, as many as make 100 MB.
row='A question of the sheet?,,right,"wrong one
wrong two"
'
count=$(( size / ${#row} + 1 ))
yes "$row" | head -n $(( count * 3 )) | sed '/^$/d' | head -c "$size" >"$work/rows.csv"
{ head -c "$size" /dev/zero | tr '\0' x; printf ',,a,b\n'; } >"$work/cell.csv"
{ head -c "$size" /dev/zero | tr '\0' ,; printf '\n'; } >"$work/commas.csv"
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<quiz>\n'
  question='<question type="multichoice"><name><text>Q</text></name><questiontext format="html"><text>q</text></questiontext><answer fraction="100"><text>a</text></answer></question>'
  yes "$question" | head -c "$size"
  printf '\n</quiz>\n'
} >"$work/bank.xml"
set -o pipefail

printf '| %-24s | %10s | %4s |\n' input "peak MiB" exit
printf '| %-24s | %10s | %4s |\n' ------------------------ ---------- ----
for input in rows.csv cell.csv commas.csv bank.xml; do
  command=import-csv
  [ "${input##*.}" = xml ] && command=import-moodle
  set +e
  /usr/bin/time -f '%M' -o "$work/rss" "$tool" "$command" "$work/$input" "$work/out.txt" >/dev/null 2>"$work/err"
  code=$?
  set -e
  kib=$(tail -n 1 "$work/rss")
  printf '| %-24s | %10s | %4s |\n' "$command $input" "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$code"
done
