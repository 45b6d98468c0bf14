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
check_manual_pages "$stage/share/man"
finish
