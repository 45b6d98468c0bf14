#!/usr/bin/env bash
# What double-clicking a file does once the install's MIME type and desktop
# entries are in the databases, as gio (GNOME's file manager) and xdg-mime
# (xdg-open) decide it, in XDG folders of the test's own with an editor as the
# default for plain text: programdata.txt, the quiz's own question file,
# starts the quiz; any other text file keeps the editor; and a default the
# user chooses for question files wins over the quiz's entry.
# Usage: check-desktop-default.sh BUILD_DIR WORK_DIR
set -uo pipefail
here=$(dirname "$0")
. "$here/common.sh"

build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/stage" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_DATA_DIRS=$work/system XDG_CONFIG_DIRS=$work/etc XDG_CURRENT_DESKTOP= XDG_SESSION_DESKTOP=
unset DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$work/etc" "$work/system/mime/packages" "$work/system/applications"
cp /usr/share/mime/packages/freedesktop.org.xml "$work/system/mime/packages/"
cp "$work/stage/share/mime/packages/vantorel.xml" "$work/system/mime/packages/"
cp "$work/stage/share/applications/"*.desktop "$work/system/applications/"
cat >"$work/system/applications/editor.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Editor
Exec=true %f
MimeType=text/plain;
ENTRY
update-mime-database "$work/system/mime" >/dev/null 2>&1 || fail "update-mime-database"
update-desktop-database "$work/system/applications" 2>/dev/null || fail "update-desktop-database"
xdg-mime default editor.desktop text/plain

files=$work/files
mkdir -p "$files"
printf '#1,1,1\r\nq\r\na\r\n' >"$files/programdata.txt"
printf 'notes\n' >"$files/notes.txt"

# What gio and xdg-mime open FILE with: "gio:ENTRY xdg:ENTRY".
opens_with() {
  local type gio_default xdg_default
  type=$(gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p')
  gio_default=$(gio mime "$type" 2>/dev/null | sed -n 's/^Default application for .*: //p')
  xdg_default=$(xdg-mime query default "$(xdg-mime query filetype "$1" 2>/dev/null)" 2>/dev/null)
  # xdg-mime's own type lookup knows no subclass: for it the question file
  # is text/plain unless its type is asked for by name.
  [ "$type" = text/x-vantorel-questions ] && xdg_default=$(xdg-mime query default "$type" 2>/dev/null)
  echo "gio:$gio_default xdg:$xdg_default"
}

# file, the user's own choice for question files ("" for none), expected.
cases=(
  "programdata.txt||gio:vantorel-open.desktop xdg:vantorel-open.desktop"
  "notes.txt||gio:editor.desktop xdg:editor.desktop"
  "programdata.txt|editor.desktop|gio:editor.desktop xdg:editor.desktop"
  "notes.txt|editor.desktop|gio:editor.desktop xdg:editor.desktop"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file chosen expected <<<"$c"
  [ -n "$chosen" ] && xdg-mime default "$chosen" text/x-vantorel-questions
  found=$(opens_with "$files/$file")
  [ "$found" = "$expected" ] || fail "$file (user's choice: ${chosen:-none}) opens with '$found', not '$expected'"
done
grep -qx 'text/plain=editor.desktop' "$XDG_CONFIG_HOME/mimeapps.list" ||
  fail "the default for plain text changed: $(cat "$XDG_CONFIG_HOME/mimeapps.list")"
finish
