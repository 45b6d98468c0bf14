#!/usr/bin/env bash
# The home install, scripts/install-home.sh, by a user who does not own the
# build folder: run by root, the test installs as nobody, who cannot write
# there; run by another user, as that user, and then nothing may appear in
# the build folder's top or packaging folder (where cmake --install would
# write its manifest and, once, the desktop entries). Checked: exactly the
# .deb's files under ~/.local, the programs stripped, the menu entry pointing
# into the home, the kept manifest listing exactly those files; a second
# install over the first; the MIME and menu databases of the prefix made
# (when their commands are there), knowing the question file's type and the
# entry that opens it; --uninstall leaving none of them, no folder it made,
# and a file of the user's in a shared folder untouched (the menu's cache
# made anew for it); an install that stops on an error keeping the list of
# what it installed, which --uninstall then removes.
# Usage: check-home-install.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -uo pipefail
here=$(dirname "$0")
. "$here/common.sh"

source=$1
build=$2
work=$3
rm -rf "$work"
home=$work/home
mkdir -p "$home/.local/share/applications"
echo "[Desktop Entry]" >"$home/.local/share/applications/users-own.desktop"
as_user=()
if [ "$(id -u)" = 0 ]; then
  chown -R nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# install_home ARGS...: the script as the user, with a home of the test's.
install_home() {
  env -i PATH="$PATH" HOME="$home" VANTOREL_BUILD="$build" "${as_user[@]}" "$source/scripts/install-home.sh" "$@"
}
touch "$work/before"

install_home >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install-home.sh failed"; }
prefix=$home/.local
# The databases' files are checked below; the rest must be the .deb's.
(cd "$home" && find . -path ./.local/state -prune -o -type f -print | sed 's|^\./||' |
  grep -v -e '^\.local/share/mime/' -e '^\.local/share/applications/mimeinfo\.cache$') >"$work/files"
echo .local/share/mime/packages/vantorel.xml >>"$work/files"
mapfile -t expected < <(installed_files .local/)
expect_files "$work/files" "${expected[@]}" .local/share/applications/users-own.desktop
for program in "$prefix"/bin/*; do
  objdump -h "$program" | grep -q -e '\.debug_' -e '\.symtab' -e '\.comment' &&
    fail "$program is not stripped"
done
entry=$prefix/share/applications/vantorel.desktop
[ "$(desktop_key "$entry" Exec)" = "$prefix/bin/vantorel" ] || fail "Exec is not $prefix/bin/vantorel"
[ "$(desktop_key "$entry" Path)" = "$prefix/share/vantorel" ] || fail "Path is not $prefix/share/vantorel"
manifest=$prefix/state/vantorel/install_manifest.txt
installed_files "$prefix/" | sort >"$work/expected-manifest"
diff -u "$work/expected-manifest" <(sort "$manifest") >&2 || fail "the kept manifest does not list exactly the installed files"
databases=0
if command -v update-mime-database >/dev/null; then
  databases=1
  grep -q 'pattern="programdata.txt"' "$prefix/share/mime/text/x-vantorel-questions.xml" 2>/dev/null ||
    fail "the MIME database of $prefix/share/mime does not know the question file's type"
fi
if command -v update-desktop-database >/dev/null; then
  grep -qx 'text/x-vantorel-questions=vantorel-open.desktop;' "$prefix/share/applications/mimeinfo.cache" 2>/dev/null ||
    fail "the menu's MIME cache does not offer vantorel-open.desktop for question files"
fi
written=$(find "$build" -maxdepth 1 -newer "$work/before" -type f; find "$build/packaging" -newer "$work/before")
[ -z "$written" ] || fail "the install wrote into the build folder: $written"

install_home >"$work/install-again.log" 2>&1 || { cat "$work/install-again.log" >&2; fail "a second install failed"; }

install_home --uninstall >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log" >&2; fail "--uninstall failed"; }
left=(.local/share/applications/users-own.desktop)
command -v update-desktop-database >/dev/null && left+=(.local/share/applications/mimeinfo.cache)
(cd "$home" && find . -type f | sed 's|^\./||') >"$work/left"
expect_files "$work/left" "${left[@]}"
(cd "$home" && find . -mindepth 1 -type d | sed 's|^\./||') >"$work/folders"
expect_files "$work/folders" .local .local/share .local/share/applications .local/state

# A file where the documentation's folder must go stops the install halfway.
echo "not a folder" >"$home/.local/share/doc"
[ "$(id -u)" = 0 ] && chown nobody:nogroup "$home/.local/share/doc"
install_home >"$work/install-stopped.log" 2>&1 && fail "an install into a blocked folder succeeded"
[ -s "$manifest" ] || fail "an install that stopped kept no list"
grep -qx "$prefix/bin/vantorel" "$manifest" || fail "the kept list lacks what was installed: $(cat "$manifest")"
while IFS= read -r file; do
  [ -f "$file" ] || fail "the kept list names $file, which is not there"
done <"$manifest"
install_home --uninstall >"$work/uninstall-stopped.log" 2>&1 ||
  { cat "$work/uninstall-stopped.log" >&2; fail "--uninstall after a stopped install failed"; }
(cd "$home" && find . -type f | sed 's|^\./||') >"$work/left-stopped"
expect_files "$work/left-stopped" "${left[@]}" .local/share/doc
[ "$databases" = 0 ] || [ ! -e "$prefix/share/mime" ] || fail "--uninstall left the MIME database of nothing"
finish
