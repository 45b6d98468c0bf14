# Shell helpers of the package tests: sourced, not run.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends the test, non-zero when any check failed.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# expect_files LISTING EXPECTED...: LISTING (a file holding one path a line)
# names exactly the EXPECTED paths, no more and no fewer.
expect_files() {
  local listing=$1
  shift
  local want
  want=$(printf '%s\n' "$@" | sort)
  if ! diff -u <(printf '%s\n' "$want") <(sort "$listing") >&2; then
    fail "the files differ from the expected ones (- expected, + found)"
  fi
}

# package_version SOURCE_DIR VERSION: sets $version to the version CPack
# gives the packages of the commit checked out in SOURCE_DIR, which must be
# VERSION or VERSION with a ~git or +git suffix.
package_version() {
  version=$(cmake -DSOURCE_DIR="$1" -DVERSION="$2" -P "$1/packaging/package-version.cmake" 2>&1 | cut -d' ' -f1)
  [[ "$version" =~ ^"$2"([~+]git[0-9]+\.[0-9a-f]{10,})?$ ]] ||
    fail "the package version '$version' is not $2 or $2[~+]gitN.HASH"
}

# installed_files PREFIX: the files a Linux install holds, under PREFIX
# ("" for a staging folder's top, "usr/" in the .deb), one a line.
icon_sizes=(16 24 32 48 64 128 256)
# The screen readers' module, in the architecture's library folder.
module=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/vantorel/vantorel-accessibility.so
installed_files() {
  local p=$1 size
  printf '%s\n' "${p}bin/vantorel" "${p}bin/vantorel-questions" "${p}$module" \
    "${p}share/vantorel/programdata.txt" "${p}share/vantorel/seikai.wav" "${p}share/vantorel/miss.wav" \
    "${p}share/applications/vantorel.desktop" "${p}share/metainfo/vantorel.metainfo.xml" \
    "${p}share/applications/vantorel-open.desktop" "${p}libexec/vantorel/vantorel-open" \
    "${p}share/mime/packages/vantorel.xml" \
    "${p}share/icons/hicolor/scalable/apps/vantorel.svg" \
    "${p}share/doc/vantorel/copyright" "${p}share/doc/vantorel/changelog.gz" \
    "${p}share/doc/vantorel/examples/questions-example.csv" \
    "${p}share/doc/vantorel/examples/questions-template.xlsx" \
    "${p}share/man/man6/vantorel.6.gz" "${p}share/man/man1/vantorel-questions.1.gz" \
    "${p}share/man/ja/man6/vantorel.6.gz" "${p}share/man/ja/man1/vantorel-questions.1.gz" \
    "${p}share/doc/vantorel/pictures.html" \
    "${p}share/doc/vantorel/question-files.md.gz" \
    "${p}share/lintian/overrides/vantorel"
  for size in "${icon_sizes[@]}"; do
    echo "${p}share/icons/hicolor/${size}x${size}/apps/vantorel.png"
  done
}

# write_author_questions FILE: an author's own two questions, written in
# UTF-8 as an editor saves them.
write_author_questions() {
  printf '#1,3,1\n自作の問題です。正しいものを選べ\n正解\n誤り,もう一つの誤り\n#2,2,2\n二問目\nはい,いいえ\n' >"$1"
}

# desktop_key FILE KEY: the value of KEY in the [Desktop Entry] group.
desktop_key() {
  sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1" | head -n 1
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG's header chunk.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

# bmp_size FILE: "WIDTHxHEIGHT" of a bottom-up BMP.
bmp_size() {
  local w h
  w=$(od -An -tu4 -j18 -N4 "$1" | tr -d ' ')
  h=$(od -An -tu4 -j22 -N4 "$1" | tr -d ' ')
  echo "${w}x${h}"
}

# check_manual_pages MANDIR: man finds vantorel(6) and vantorel-questions(1)
# under MANDIR, in English and, for a Japanese locale, in Japanese, shows
# each with its NAME section (名前 in Japanese) and warns of nothing.
check_manual_pages() {
  local mandir=$1 page shown warnings language heading
  for language in "en:NAME" "ja:名前"; do
    heading=${language#*:}
    for page in "6 vantorel" "1 vantorel-questions"; do
      shown=$(MANPATH=$mandir MANWIDTH=80 LC_ALL=C.UTF-8 man -L "${language%%:*}" --warnings $page \
        2>"$mandir.warnings")
      warnings=$(cat "$mandir.warnings")
      rm -f "$mandir.warnings"
      grep -q "^$heading" <<<"$shown" && grep -q "^       ${page#* } - " <<<"$shown" ||
        fail "man -L ${language%%:*} $page does not show the page"
      [ -z "$warnings" ] || fail "man -L ${language%%:*} --warnings $page: $warnings"
    done
  done
}

# check_picture_catalogue HTML SOURCE_DIR: the catalogue names every picture
# of resources/pictures.txt and shows it, the picture's own file embedded.
check_picture_catalogue() {
  python3 - "$1" "$2" <<'CHECK' || fail "the picture catalogue $1"
import base64, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
shown = dict(re.findall(r'<h2><code>([^<]*)</code></h2>.*?<img src="data:image/bmp;base64,([^"]*)"', page, re.S))
names = [l.split()[0] for l in open(sys.argv[2] + "/resources/pictures.txt", encoding="utf-8")
         if l.strip() and not l.startswith("#")]
bad = [n for n in names if n not in shown or
       base64.b64decode(shown[n]) != open(sys.argv[2] + "/resources/pictures/" + n + ".bmp", "rb").read()]
if bad or len(shown) != len(names):
    sys.exit("pictures missing or not their own: %s (%d shown, %d listed)" % (bad, len(shown), len(names)))
CHECK
}

# readme_section SOURCE_DIR: the README's section for question authors, the
# one source of the format's description in both packages, without the blank
# lines that end it.
readme_section() {
  awk '/^## Writing question files$/ { p = 1; print; next } p && /^## / { exit } p' "$1/README.md" |
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# xwd_field FILE INDEX: the INDEX-th 32-bit big-endian field of an xwd header.
xwd_field() {
  od -An -tu1 -j $(($2 * 4)) -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}'
}

# xwd_rows FILE ROWS: the pixels of the first ROWS rows of an xwd window dump
# (after its header, which names the window, and its colour map).
xwd_rows() {
  local start=$(($(xwd_field "$1" 0) + $(xwd_field "$1" 19) * 12))
  tail -c +$((start + 1)) "$1" | head -c $(($2 * $(xwd_field "$1" 12)))
}

# question_box_equal A B: two shots of the quiz's window (xwd) show the same
# question box, the client area's top 95 rows (the choices below it come in a
# new random order every run).
question_box_equal() {
  [ "$(xwd_rows "$1" 95 | md5sum)" = "$(xwd_rows "$2" 95 | md5sum)" ] &&
    [ "$(xwd_rows "$1" 95 | wc -c)" -gt 0 ]
}
