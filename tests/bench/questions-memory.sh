#!/usr/bin/env bash
# The author's tool's peak memory on large hostile inputs: 100 MB of CSV rows,
# 100 MB in one cell, 100 MB of empty cells on one line, a 100 MB Moodle
# file, and Excel workbooks whose sheet unpacks to 100 MB of rows, to one
# cell or one attribute of 100 MB, or whose shared strings fill the table
# the tool keeps. A benchmark: it prints the peak resident size of each run (GNU time's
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

# The workbooks, written by Python's zipfile a piece at a time.
python3 - "$work" "$size" <<'EOF'
import sys, zipfile
work, size = sys.argv[1], int(sys.argv[2])
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
parts = {
    "_rels/.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="r1" Type="%sofficeDocument" Target="xl/workbook.xml"/></Relationships>' % rel,
    "xl/workbook.xml": '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                       'xmlns:r="%s"><sheets><sheet name="S" sheetId="1" r:id="r1"/></sheets></workbook>' % rel[:-1],
    "xl/_rels/workbook.xml.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                                  '<Relationship Id="r1" Type="%sworksheet" Target="worksheets/sheet1.xml"/>'
                                  '<Relationship Id="r2" Type="%ssharedStrings" Target="sharedStrings.xml"/>'
                                  '</Relationships>' % (rel, rel),
}
head = '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
tail = '</sheetData></worksheet>'
def workbook(name, sheet, strings=None):
    with zipfile.ZipFile("%s/%s" % (work, name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in parts.items():
            z.writestr(part, text)
        for part, pieces in (("xl/worksheets/sheet1.xml", sheet), ("xl/sharedStrings.xml", strings)):
            if pieces is None:
                continue
            with z.open(part, "w", force_zip64=True) as f:
                for piece in pieces:
                    f.write(piece.encode())
def repeated(first, block, last):
    yield first
    for _ in range(size // len(block)):
        yield block
    yield last
row = ('<row><c t="inlineStr"><is><t>A question of the sheet?</t></is></c><c/>'
       '<c t="inlineStr"><is><t>right</t></is></c></row>')
workbook("rows.xlsx", repeated(head, row, tail))
workbook("cell.xlsx", repeated(head + '<row><c t="inlineStr"><is><t>', "x" * 65536, "</t></is></c></row>" + tail))
workbook("attribute.xlsx", repeated(head + '<row r="1" x="', "x" * 65536, '"/>' + tail))
# As many strings as the table keeps, each of 16 bytes, and one cell.
strings = (['<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">']
           + ["<si><t>%016d</t></si>" % i for i in range(999999)] + ["</sst>"])
workbook("strings.xlsx", [head, '<row><c t="s"><v>999998</v></c></row>', tail], strings)
EOF

printf '| %-28s | %10s | %4s |\n' input "peak MiB" exit
printf '| %-28s | %10s | %4s |\n' ---------------------------- ---------- ----
for input in rows.csv cell.csv commas.csv bank.xml rows.xlsx cell.xlsx attribute.xlsx strings.xlsx; do
  command=import-csv
  [ "${input##*.}" = xml ] && command=import-moodle
  [ "${input##*.}" = xlsx ] && command=import-xlsx
  set +e
  /usr/bin/time -f '%M' -o "$work/rss" "$tool" "$command" "$work/$input" "$work/out.txt" >/dev/null 2>"$work/err"
  code=$?
  set -e
  kib=$(tail -n 1 "$work/rss")
  printf '| %-28s | %10s | %4s |\n' "$command $input" "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$code"
done
