#!/usr/bin/env bash
# Makes the Windows .zip from the Windows build with CPack and checks it:
# exactly the expected files in one top folder, a program without debugging
# sections, the sample as built, text files that Notepad reads (CR LF line
# ends; the read-me in UTF-8 with a byte-order mark), the stack protector and
# the PE image's hardening flags; then, unpacked, the program's version
# resource and manifest, and the program started from its own folder under
# Wine reaching its window on the sample without an error box; the picture
# catalogue showing every picture, and the read-me's worked picture question
# passing check with its picture. The unpacked author's tool gives the Linux tool's output and bytes
# (tests/wine/questions-tool.sh).
# Usage: check-zip.sh BUILD_DIR WORK_DIR SOURCE_DIR VERSION WINE OBJDUMP VERSIONINFO_EXE WINE_DRIVER_EXE
#                     SCENARIO_DIR PICTURE_DIR LINUX_QUESTIONS_TOOL QUESTION_FIXTURES
set -uo pipefail
here=$(dirname "$0")
. "$here/common.sh"

build=$1 work=$2 source=$3 release=$4 wine=$5 objdump=$6 versioninfo=$7 driver=$8 scenarios=$9 pictures=${10}
linux_tool=${11} fixtures=${12}
package_version "$source" "$release"
rm -rf "$work"
mkdir -p "$work"
cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }

top=vantorel-$version-windows-x64
zip=$work/$top.zip
[ -f "$zip" ] || { ls "$work" >&2; echo "FAIL: no $zip" >&2; exit 1; }

cmake -E tar tf "$zip" | grep -v '/$' >"$work/files"
expect_files "$work/files" "$top/vantorel.exe" "$top/vantorel-questions.exe" "$top/programdata.txt" "$top/seikai.wav" \
  "$top/miss.wav" "$top/README.txt" "$top/LICENSE.txt" "$top/THIRD-PARTY-NOTICES.txt" \
  "$top/questions-example.csv" "$top/questions-template.xlsx" "$top/pictures.html"

mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip") || { echo "FAIL: unpacking" >&2; exit 1; }
folder=$work/unpacked/$top

for exe in vantorel.exe vantorel-questions.exe; do
  "$objdump" -h "$folder/$exe" | grep -q '\.debug_' && fail "$exe carries debugging sections"
done
for f in programdata.txt seikai.wav miss.wav; do
  cmp -s "$build/sample/$f" "$folder/$f" || fail "$f differs from the built sample"
done
[ "$(head -c 3 "$folder/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "README.txt does not start with a UTF-8 byte-order mark"
for f in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt programdata.txt questions-example.csv; do
  bare=$(LC_ALL=C grep -c -v $'\r$' "$folder/$f")
  [ "$bare" = 0 ] || fail "$f has $bare line(s) without CR LF"
done
# The stack protector's and the fortified calls' failure reports are in the
# program only when they are linked, as their checks need them.
for exe in vantorel.exe vantorel-questions.exe; do
  for report in "stack smashing detected" "buffer overflow detected"; do
    LC_ALL=C grep -q -a "\*\*\* $report \*\*\*" "$folder/$exe" ||
      fail "$exe lacks libssp's \"$report\": built without the stack protector or fortified calls"
  done
done
for exe in vantorel.exe vantorel-questions.exe; do
  characteristics=$("$objdump" -p "$folder/$exe")
  for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA; do
    grep -q -w "$flag" <<<"$characteristics" || fail "$exe's DllCharacteristics lack $flag"
  done
done

"$wine" "$versioninfo" "$folder/vantorel.exe" "$release" || fail "the version resource or manifest"
"$wine" "$driver" --in-place "$folder/vantorel.exe" "$scenarios" "$pictures" "$folder" ||
  fail "the unpacked program started from its folder"
"$here/../wine/questions-tool.sh" "$linux_tool" "$wine" "$folder/vantorel-questions.exe" "$fixtures" \
  "$folder/programdata.txt" "$folder/questions-example.csv" "$source/tests/tools/banks/moodle4.xml" \
  "$work/questions-tool" ||
  fail "the unpacked vantorel-questions.exe"
# The read-me holds the README's section for question authors, every picture
# name and what the open-error box means.
readme=$(tr -d '\r' <"$folder/README.txt")
section=$(readme_section "$source")
[[ "$readme" == *"$section"* ]] || fail "README.txt lacks the README's section for question authors"
for picture in $(sed -n 's/^\([A-Za-z0-9_]*\) .*/\1/p' "$source/resources/pictures.txt"); do
  [[ "$readme" == *"$picture"* ]] || fail "README.txt does not name the picture $picture"
done
[[ "$readme" == *"■「ファイルオープンエラー」と表示されたら"* ]] || fail "README.txt does not explain the open-error box"
check_picture_catalogue "$folder/pictures.html" "$source"
# The worked picture question of each language, copied into a question file
# as a reader would (its lines indented by four blanks), is one the quiz runs
# through, showing its picture.
for heading in "■ 図のある問題の例" "A worked picture question:"; do
  awk -v h="$heading" 'index($0, h) == 1 { p = 1; next } p && /^    / { print substr($0, 5); q = 1; next } q { exit }' \
    <<<"$readme" | iconv -f UTF-8 -t CP932 >"$work/example.txt"
  listing=$("$linux_tool" check --pictures "$work/example.txt" 2>&1) ||
    fail "the read-me's worked picture question ($heading) does not pass check: $listing"
  grep -q ': 問題 1: PIPELINE' <<<"$listing" || fail "the read-me's worked question ($heading) shows no picture: $listing"
done
finish
