#!/bin/sh
# The Windows vantorel-questions.exe, under Wine, against the same tool built
# for Linux (the cross-build's host tool): for every call below both must end
# with the same exit code, write the same stdout and stderr, and leave the
# same converted file (or none). The calls cover the author's files of
# questions/, every character a UTF-8 file can hold (so both conversion
# tables are compared whole), every CP932 byte and byte pair, the sample
# (checked, shuffled, exported and imported back, made a test sheet and its
# key), the example spreadsheet and the template workbook beside it, a Moodle
# bank as Moodle writes it, and the command line itself.
# Usage: questions-tool.sh LINUX_TOOL WINE WINDOWS_TOOL FIXTURES SAMPLE SHEET BANK WORK
# (SHEET: the example spreadsheet, docs/questions-example.csv; BANK: the
# Moodle bank, tests/tools/banks/moodle4.xml)
set -eu
linux_tool=$1 wine=$2 windows_tool=$3 fixtures=$4 sample=$5 sheet=$6 bank=$7 work=$8

rm -rf "$work"
mkdir -p "$work/inputs" "$work/linux" "$work/windows"
cp "$fixtures"/*.txt "$work/inputs/"
cp "$sample" "$work/inputs/sample.txt"
inputs=$work/inputs

# Every Unicode character of the basic plane but the surrogates and the three
# that end a line or the text, 64 to a line.
perl -e 'binmode STDOUT, ":utf8"; no warnings;
  for $c (1..0xFFFF) { next if ($c >= 0xD800 && $c < 0xE000) || $c == 10 || $c == 13 || $c == 0x1A;
    print chr($c); print "\n" if ++$n % 64 == 0 } print "\n"' >"$inputs/every-character.txt"
# Those of them that iconv's CP932 holds, as UTF-8: the bytes both must write.
iconv -c -f UTF-8 -t CP932 "$inputs/every-character.txt" | iconv -f CP932 -t UTF-8 \
  >"$inputs/every-convertible.txt"
# Every single byte and every lead byte with every trail byte, one a line,
# then one good question: the check judges each line's bytes.
perl -e 'for $a (0x20..0x7E, 0x80..0xFF) { print chr($a), "\n" }
  for $a (0x81..0x9F, 0xE0..0xFC) { for $b (0x40..0x7E, 0x80..0xFC) { print chr($a), chr($b), "\n" } }
  print "#1,1,1\nq\na\n"' >"$inputs/every-byte.txt"

failures=0
calls=0
# compare NAME ARGS...: runs both tools in folders of their own on copies of
# the inputs, so that the file names they print are the same.
compare() {
  name=$1
  shift
  calls=$((calls + 1))
  for side in linux windows; do
    dir=$work/$side/$name
    mkdir -p "$dir"
    cp "$inputs"/* "$dir/"
    rc=0
    if [ $side = linux ]; then
      (cd "$dir" && "$linux_tool" "$@" >../$name.out 2>../$name.err) || rc=$?
    else
      (cd "$dir" && "$wine" "$windows_tool" "$@" >../$name.out 2>../$name.err) || rc=$?
    fi
    echo $rc >"$work/$side/$name.rc"
    rm "$dir"/*.txt.part* 2>/dev/null || true
    for input in "$inputs"/*; do rm -f "$dir/$(basename "$input")"; done
  done
  for what in rc out err; do
    if ! cmp -s "$work/linux/$name.$what" "$work/windows/$name.$what"; then
      echo "FAIL $name: the $what differs (linux first):"
      diff "$work/linux/$name.$what" "$work/windows/$name.$what" | head -8
      failures=$((failures + 1))
    fi
  done
  if ! diff -r "$work/linux/$name" "$work/windows/$name" >/dev/null; then
    echo "FAIL $name: the files written differ:"
    diff -r "$work/linux/$name" "$work/windows/$name" | head -4
    failures=$((failures + 1))
  fi
}

compare convert-author to-cp932 author.txt programdata.txt
compare convert-unconvertible to-cp932 unconvertible.txt programdata.txt
compare convert-mistakes to-cp932 mistakes.txt converted.txt
compare convert-every-character to-cp932 every-character.txt out.txt
compare convert-every-convertible to-cp932 every-convertible.txt out.txt
compare convert-cp932 to-cp932 sample.txt out.txt
compare check-every-byte check every-byte.txt
compare check-utf8 check author.txt
compare check-sample check --pictures sample.txt
compare check-missing check no-such-file.txt
compare shuffle-sample shuffle --seed 11 sample.txt shuffled.txt
compare subset-sample subset --seed 11 --keep-order 10 sample.txt subset.txt
compare export-moodle export-moodle sample.txt sample.xml
compare export-moodle-all-or-nothing export-moodle --all-or-nothing sample.txt sample.xml
compare export-gift export-gift sample.txt sample.gift
compare sheet sheet sample.txt sheet.html
compare sheet-key sheet --key --seed 11 sample.txt key.html
# The question file named again as the output, otherwise spelt: refused.
compare sheet-same-file sheet sample.txt ./sample.txt
compare export-moodle-same-file export-moodle sample.txt ./sample.txt
compare subset-same-file subset 3 sample.txt ./sample.txt
# Japanese file names, as authors on Windows give them: opened, written and
# named in the messages alike.
cp "$inputs/author.txt" "$inputs/自作の問題.txt"
compare convert-japanese-name to-cp932 自作の問題.txt 問題集.txt
compare check-japanese-name check 自作の問題.txt
[ -s "$work/linux/convert-japanese-name/問題集.txt" ] ||
  { echo "FAIL: 問題集.txt was not written"; failures=$((failures + 1)); }
compare help --help
compare version --version
compare usage check
compare unknown-command frobnicate
compare no-command

# The conversions above must have done their work, not failed alike.
for written in convert-author/programdata.txt convert-every-convertible/out.txt sheet/sheet.html \
               sheet-key/key.html; do
  [ -s "$work/linux/$written" ] || { echo "FAIL: $written was not written"; failures=$((failures + 1)); }
done
[ "$(cat "$work/windows/sheet-same-file.rc")" = 2 ] ||
  { echo "FAIL: the sheet overwrote its question file"; failures=$((failures + 1)); }
[ "$(cat "$work/linux/convert-every-character.rc")" = 1 ] ||
  { echo "FAIL: every-character.txt converted whole"; failures=$((failures + 1)); }

# The example spreadsheet, as written and in CP932 with CR LF.
cp "$sheet" "$inputs/sheet.csv"
sed '1s/^\xEF\xBB\xBF//' "$inputs/sheet.csv" | iconv -f UTF-8 -t CP932 | sed 's/$/\r/' >"$inputs/sheet-cp932.csv"
compare import-csv import-csv sheet.csv sheet.txt
compare import-csv-cp932 import-csv sheet-cp932.csv sheet.txt
[ -s "$work/linux/import-csv/sheet.txt" ] ||
  { echo "FAIL: the example sheet was not imported"; failures=$((failures + 1)); }

# The template workbook beside the example sheet, and one cut short.
cp "$(dirname "$sheet")/questions-template.xlsx" "$inputs/template.xlsx"
head -c 3000 "$inputs/template.xlsx" >"$inputs/cut.xlsx"
compare import-xlsx import-xlsx template.xlsx template.txt
compare import-xlsx-cut import-xlsx cut.xlsx cut.txt
[ -s "$work/linux/import-xlsx/template.txt" ] ||
  { echo "FAIL: the template workbook was not imported"; failures=$((failures + 1)); }

# The sample comes back from Moodle XML on both.
cp "$work/linux/export-moodle/sample.xml" "$inputs/sample.xml"
compare import-moodle import-moodle sample.xml back.txt
[ -s "$work/linux/import-moodle/back.txt" ] ||
  { echo "FAIL: the sample did not come back from Moodle XML"; failures=$((failures + 1)); }

# Every named character reference of HTML, each in a choice that is refused
# for its comma, so that both name the character they decode it to: the two
# tables are compared whole. And the question box's "&", doubled on import.
python3 -c 'import html.entities
names = sorted(html.entities.html5)
print("<quiz>")
for start in range(0, len(names), 10):
    answers = "".join("<answer fraction=\"0\"><text><![CDATA[&%s,]]></text></answer>" % n for n in names[start:start + 10])
    print("<question type=\"multichoice\"><questiontext><text>q</text></questiontext>%s</question>" % answers)
print("</quiz>")' >"$inputs/references.xml"
compare import-moodle-references import-moodle references.xml references.txt
grep -q "選択肢「×,」" "$work/linux/import-moodle-references.err" ||
  { echo "FAIL: &times; was not decoded"; failures=$((failures + 1)); }
printf 'A & B と C&D と E&&F,,x&y,&&\n' >"$inputs/ampersands.csv"
compare import-csv-ampersands import-csv ampersands.csv ampersands.txt
[ -s "$work/linux/import-csv-ampersands/ampersands.txt" ] ||
  { echo "FAIL: the ampersands were not imported"; failures=$((failures + 1)); }

# A Moodle bank with its categories, feedback, hints, tags and other types
# of question: the same warnings, and the same notes kept; the file it makes
# shuffled, cut down, exported and made a sheet and a key with the notes.
cp "$bank" "$inputs/bank.xml"
compare import-moodle-bank import-moodle bank.xml bank.txt
[ -s "$work/linux/import-moodle-bank/bank.txt" ] ||
  { echo "FAIL: the Moodle bank was not imported"; failures=$((failures + 1)); }
cp "$work/linux/import-moodle-bank/bank.txt" "$inputs/bank.txt"
compare shuffle-notes shuffle --seed 5 bank.txt shuffled.txt
compare subset-notes subset --seed 5 2 bank.txt subset.txt
compare export-moodle-notes export-moodle bank.txt bank-out.xml
compare export-gift-notes export-gift bank.txt bank.gift
compare sheet-key-notes sheet --key bank.txt key.html
# A sheet with explanations in column E as Excel saves it: CR LF between
# rows, a bare LF inside a cell; in UTF-8 with a BOM and in CP932.
printf '\357\273\277問題文,画像,正解,不正解,解説\r\n偶数は,,"2\n10","3\n7","2 で割り切れる。\n0 も。"\r\n図,PIPELINE,ア,"イ\nウ",\r\n' \
  >"$inputs/excel-utf8.csv"
tail -c +4 "$inputs/excel-utf8.csv" | iconv -f UTF-8 -t CP932 >"$inputs/excel-cp932.csv"
compare import-csv-excel-utf8 import-csv excel-utf8.csv excel.txt
compare import-csv-excel-cp932 import-csv excel-cp932.csv excel.txt
cmp -s "$work/linux/import-csv-excel-utf8/excel.txt" "$work/windows/import-csv-excel-cp932/excel.txt" ||
  { echo "FAIL: Excel's two CSV forms made different files"; failures=$((failures + 1)); }
# The mistakes must be found by the check of the converted file.
cp "$work/linux/convert-mistakes/converted.txt" "$inputs/mistakes-cp932.txt"
compare check-mistakes check --pictures mistakes-cp932.txt
[ "$(cat "$work/linux/check-mistakes.rc")" = 1 ] ||
  { echo "FAIL: the mistakes were not found"; failures=$((failures + 1)); }

echo "$calls calls compared, $failures differences"
[ $failures = 0 ]
