#!/usr/bin/env bash
# Installs the Linux build into a staging folder with `cmake --install` and
# checks what a user gets: exactly the expected files, the sample as built,
# icons of the sizes their folders say, a desktop entry and AppStream metadata
# that validate; then starts the program as the desktop entry does (its Exec
# in its Path) and checks that it reaches its main window without an error box.
# Usage: check-install.sh BUILD_DIR STAGING_DIR
set -uo pipefail
here=$(dirname "$0")
. "$here/common.sh"
. "$here/first-window.sh"

build=$1
stage=$2
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

(cd "$stage" && find . -type f | sed 's|^\./||') >"$stage.files"
mapfile -t expected < <(installed_files "")
expect_files "$stage.files" "${expected[@]}"

for program in vantorel vantorel-questions; do
  [ -x "$stage/bin/$program" ] || fail "bin/$program is not executable"
done
for f in programdata.txt seikai.wav miss.wav; do
  cmp -s "$build/sample/$f" "$stage/share/vantorel/$f" || fail "share/vantorel/$f differs from the built sample"
done
for size in "${icon_sizes[@]}"; do
  icon=share/icons/hicolor/${size}x${size}/apps/vantorel.png
  [ "$(png_size "$stage/$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$stage/$icon")"
done

entry=$stage/share/applications/vantorel.desktop
desktop-file-validate "$entry" >&2 || fail "desktop-file-validate rejects the desktop entry"
[ "$(desktop_key "$entry" Exec)" = "$stage/bin/vantorel" ] || fail "Exec is not the installed program"
[ "$(desktop_key "$entry" Path)" = "$stage/share/vantorel" ] || fail "Path is not the installed sample"
[ "$(desktop_key "$entry" Icon)" = vantorel ] || fail "Icon is not the installed icon's name"

# The entry a file manager offers for a question file, known by its name.
open_entry=$stage/share/applications/vantorel-open.desktop
desktop-file-validate "$open_entry" >&2 || fail "desktop-file-validate rejects vantorel-open.desktop"
[ "$(desktop_key "$open_entry" Exec)" = "$stage/libexec/vantorel/vantorel-open %f" ] ||
  fail "vantorel-open.desktop's Exec is not the installed vantorel-open with the file"
[ "$(desktop_key "$open_entry" MimeType)" = "text/x-vantorel-questions;" ] ||
  fail "vantorel-open.desktop is offered for other types than the question file's"
[ "$(desktop_key "$open_entry" NoDisplay)" = true ] || fail "vantorel-open.desktop shows in the menu"
[ -x "$stage/libexec/vantorel/vantorel-open" ] || fail "libexec/vantorel/vantorel-open is not executable"
mime=$(mktemp -d)
cp -r "$stage/share/mime" "$mime/" && update-mime-database "$mime/mime" >/dev/null 2>&1 ||
  fail "update-mime-database rejects share/mime/packages/vantorel.xml"
grep -q -x '[0-9]*:text/x-vantorel-questions:programdata.txt' "$mime/mime/globs2" ||
  fail "programdata.txt is not known as text/x-vantorel-questions"
grep -q -x 'text/x-vantorel-questions text/plain' "$mime/mime/subclasses" ||
  fail "the question file's type is no kind of plain text"
rm -rf "$mime"

check_picture_catalogue "$stage/share/doc/vantorel/pictures.html" "$(dirname "$0")/../.."

# The component id is not reverse-DNS: the project has no domain of its own
# to name itself under.
appstreamcli validate --no-net --override cid-desktopapp-is-not-rdns=info \
  "$stage/share/metainfo/vantorel.metainfo.xml" >&2 || fail "appstreamcli rejects the metadata"

# Started as the menu starts it: only the main window (SDL window 1, the
# 724 x 480 client area) draws; an error box would be a second window.
exec_path=$(desktop_key "$entry" Exec)
work=$(desktop_key "$entry" Path)
windows=$(first_windows "$exec_path" "$work")
[ "$windows" = "1:724x480" ] || fail "started from the desktop entry, the windows drawn were '$windows', not the main window alone"

# The same check sees an error box: in a folder without programdata.txt the
# box ("ファイルオープンエラー") is the only window drawn.
empty=$(mktemp -d)
windows=$(first_windows "$exec_path" "$empty")
rm -rf "$empty"
case "$windows" in
  2:*) ;;
  *) fail "without a question file the windows drawn were '$windows', not the error box alone" ;;
esac
# The screen readers' module and ATK: loaded from the install once the first
# frame is shown when the session has a bus (one of its own here), not at
# all without one.
accessibility_mapped() {
  (cd "$2" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 bash -c '
    "$0" >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 100); do compgen -G "SDL_window*.bmp" >/dev/null && break; sleep 0.1; done
    sleep 0.5
    grep -o -e "/[^ ]*vantorel-accessibility\.so" -e "/[^ ]*libatk-[^ ]*" "/proc/$pid/maps" | sort -u
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    rm -f SDL_window*.bmp' "$1")
}
mapped=$(DBUS_SESSION_BUS_ADDRESS= AT_SPI_BUS_ADDRESS= XDG_RUNTIME_DIR= accessibility_mapped "$exec_path" "$work")
[ -z "$mapped" ] || fail "without a bus the program loaded: $mapped"
mapped=$(dbus-run-session -- bash -c "$(declare -f accessibility_mapped)"'
  accessibility_mapped "$0" "$1"' "$exec_path" "$work" 2>/dev/null)
grep -q -x "$stage/$module" <<<"$mapped" && grep -q libatk-bridge <<<"$mapped" ||
  fail "with a bus the program did not load its module from the install and ATK's bridge: '$mapped'"

check_manual_pages "$stage/share/man"
# An author's own questions, converted with the installed tool into a folder
# whose name needs quoting, opened from the file manager through the entry's
# Exec line: the quiz shows their first question (its title line counts
# their two questions) with no error box, and ends when End is pressed. A
# file of another name opens the same way, through a temporary folder that
# is gone when the quiz ends, and so does a programdata.txt saved in UTF-8,
# converted on the way: the first question shows the same in all three.
mine="$stage.questions/my \"own\" quiz's \$questions"
tmp=$stage.tmp
rm -rf "$stage.questions" "$tmp"
mkdir -p "$mine" "$tmp"
write_author_questions "$mine/questions-utf8.txt"
"$stage/bin/vantorel-questions" to-cp932 "$mine/questions-utf8.txt" "$mine/programdata.txt" ||
  fail "the installed tool did not convert the author's file"
cp "$mine/programdata.txt" "$mine/第2版.txt"
# The same questions saved in UTF-8, as programdata.txt in a folder of their own.
utf8=$stage.questions/utf8
mkdir -p "$utf8"
cp "$mine/questions-utf8.txt" "$utf8/programdata.txt"
shots=$stage.shots
rm -rf "$shots"
mkdir -p "$shots"
shots_taken=()
for file in "$mine/programdata.txt" "$mine/第2版.txt" "$utf8/programdata.txt"; do
  shot=$shots/${#shots_taken[@]}.xwd
  opened=$(TMPDIR=$tmp xvfb-run -a -s "-screen 0 1024x768x24" "$here/open-with.sh" "$open_entry" "$file" "$shot")
  [ "$opened" = $'caption: Vantorel   1/  2 miss:0\nexit: 0' ] ||
    fail "opening $file from the file manager: $opened"
  shots_taken+=("$shot")
done
[ -z "$(ls -A "$tmp")" ] || fail "vantorel-open left $(ls -A "$tmp") behind"
[ "$(ls -A "$mine" | sort | tr '\n' ' ')" = "programdata.txt questions-utf8.txt 第2版.txt " ] ||
  fail "opening the files changed their folder: $(ls -A "$mine")"
[ "$(ls -A "$utf8")" = programdata.txt ] || fail "opening the UTF-8 file changed its folder: $(ls -A "$utf8")"
# The first question shows the same whichever way the file came: under
# another name, or in UTF-8 (converted, not garbled).
for i in 1 2; do
  question_box_equal "${shots_taken[0]}" "${shots_taken[$i]}" ||
    fail "the first question of ${shots_taken[$i]} does not look as that of ${shots_taken[0]}"
done
rm -rf "$shots"
rm -rf "$stage.questions" "$tmp"
finish
