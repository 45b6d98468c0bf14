#!/usr/bin/env bash
# Makes the .deb from the Linux build with CPack and checks it as dpkg sees
# it: its name, version and architecture, the runtime packages it depends on
# (the libraries the program links, the Japanese font) and recommends (the
# title bars' plugin on Wayland), exactly the expected
# files under /usr with stripped programs, and a desktop entry that
# validates and starts /usr/bin/vantorel in /usr/share/vantorel; lintian
# (pedantic, with its informational tags) finds nothing to say, dpkg reads
# the change log with an entry for each version of CHANGELOG.md, and
# hardening-check and readelf find every protection in the programs; the
# installed author's tool converts and checks an author's UTF-8 file.
# Usage: check-deb.sh BUILD_DIR WORK_DIR SOURCE_DIR VERSION
set -uo pipefail
here=$(dirname "$0")
. "$here/common.sh"
. "$here/hardening.sh"

build=$1
work=$2
package_version "$3" "$4"
rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }

arch=$(dpkg --print-architecture)
deb=$work/vantorel_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$work" >&2; echo "FAIL: no $deb" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = vantorel ] || fail "Package is not vantorel"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for wanted in libsdl2-2.0-0 libfreetype6 libfontconfig1 libasound2 libc6 libstdc++6 \
              "fonts-ipafont-gothic | fonts-japanese-gothic"; do
  case ", $depends," in
    *", $wanted "*|*", $wanted,"*) ;;
    *) fail "Depends lacks $wanted" ;;
  esac
done

recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
[ "$recommends" = "libdecor-0-plugin-1-cairo | libdecor-0-plugin-1" ] ||
  fail "Recommends is not the title bars' decoration plugin"

dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' >"$work/files"
mapfile -t expected < <(installed_files usr/)
expect_files "$work/files" "${expected[@]}"

root=$work/root
dpkg-deb -x "$deb" "$root"
for program in usr/bin/vantorel usr/bin/vantorel-questions "usr/$module"; do
  objdump -h "$root/$program" | grep -q -e '\.debug_' -e '\.symtab' &&
    fail "$program still carries debugging sections or a symbol table"
done
entry=$root/usr/share/applications/vantorel.desktop
desktop-file-validate "$entry" >&2 || fail "desktop-file-validate rejects the desktop entry"
[ "$(desktop_key "$entry" Exec)" = /usr/bin/vantorel ] || fail "Exec is not /usr/bin/vantorel"
[ "$(desktop_key "$entry" Path)" = /usr/share/vantorel ] || fail "Path is not /usr/share/vantorel"
open_entry=$root/usr/share/applications/vantorel-open.desktop
desktop-file-validate "$open_entry" >&2 || fail "desktop-file-validate rejects vantorel-open.desktop"
[ "$(desktop_key "$open_entry" Exec)" = "/usr/libexec/vantorel/vantorel-open %f" ] ||
  fail "vantorel-open.desktop's Exec is not /usr/libexec/vantorel/vantorel-open %f"
grep -q -x "program='/usr/bin/vantorel'" "$root/usr/libexec/vantorel/vantorel-open" ||
  fail "vantorel-open does not start /usr/bin/vantorel"
grep -q -x "tool='/usr/bin/vantorel-questions'" "$root/usr/libexec/vantorel/vantorel-open" ||
  fail "vantorel-open does not convert with /usr/bin/vantorel-questions"

if lintian --pedantic --display-info --fail-on none "$deb" >"$work/lintian" 2>&1; then
  grep -E '^[EWIP]: ' "$work/lintian" >&2 &&
    fail "lintian has errors, warnings or remarks on the .deb"
else
  cat "$work/lintian" >&2
  fail "lintian did not run"
fi

# The change log: as dpkg reads it, one entry for each version of
# CHANGELOG.md, the newest first and the one the project is at.
zcat "$root/usr/share/doc/vantorel/changelog.gz" >"$work/changelog"
entries=$(dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 2>"$work/parse.log" | grep -c "^Version:")
headings=$(grep -c '^## ' "$3/CHANGELOG.md")
[ "$entries" = "$headings" ] || fail "the change log has $entries entries, CHANGELOG.md $headings versions"
[ ! -s "$work/parse.log" ] || { cat "$work/parse.log" >&2; fail "dpkg-parsechangelog warns about the change log"; }
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$4" ] ||
  fail "the change log's newest entry is not version $4"

check_hardening "$root/usr/bin/vantorel" "$build"
check_hardening "$root/usr/bin/vantorel-questions" "$build"

# An author's own questions, written in UTF-8, converted and checked with the
# installed tool in a folder of their own.
mine=$work/my-questions
mkdir -p "$mine"
write_author_questions "$mine/questions-utf8.txt"
tool=$root/usr/bin/vantorel-questions
(cd "$mine" && "$tool" to-cp932 questions-utf8.txt programdata.txt) >"$work/tool.out" 2>&1 ||
  { cat "$work/tool.out" >&2; fail "the installed tool did not convert a good UTF-8 file"; }
[ "$(iconv -f CP932 -t UTF-8 "$mine/programdata.txt")" = "$(cat "$mine/questions-utf8.txt")" ] ||
  fail "the converted file is not the UTF-8 file in CP932"
"$tool" check "$mine/programdata.txt" >"$work/tool.out" 2>&1 && [ ! -s "$work/tool.out" ] ||
  { cat "$work/tool.out" >&2; fail "the installed tool's check of the converted file"; }
"$tool" check "$mine/questions-utf8.txt" >/dev/null 2>&1 && fail "the check took a UTF-8 file for one the quiz reads"
check_manual_pages "$root/usr/share/man"
# The format for users, in the installed documentation, is the README's.
[ "$(zcat "$root/usr/share/doc/vantorel/question-files.md.gz")" = "$(readme_section "$3")" ] ||
  fail "question-files.md.gz is not the README's section for question authors"
finish
