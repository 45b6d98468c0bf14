#!/usr/bin/env bash
# Installs the quiz for one user, without root: the files of the .deb, the
# programs stripped as there, under PREFIX (~/.local unless given), from the
# Linux build that scripts/run.sh or scripts/test.sh made, which may be
# root's: nothing is written into it. The list of the installed files is kept
# in ${XDG_STATE_HOME:-~/.local/state}/vantorel/, from where --uninstall
# removes them, and the folders they leave empty; when the install stops on
# an error, the list holds what it installed until then. The MIME and menu
# databases of the prefix are brought up to date after either (when
# update-mime-database and update-desktop-database are there), so that a
# file manager knows the question file's type and offers the quiz for it.
# Usage: scripts/install-home.sh [PREFIX]
#        scripts/install-home.sh --uninstall
# (VANTOREL_BUILD=DIR installs from another Linux build folder.)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTOREL_BUILD:-$source/build/linux}
state=${XDG_STATE_HOME:-$HOME/.local/state}/vantorel
manifest=$state/install_manifest.txt

# remove_empty_folders PREFIX DIR...: each DIR and its parents, up to but not
# including PREFIX, removed while empty.
remove_empty_folders() {
  local prefix=$1 dir
  shift
  for dir in "$@"; do
    while [ "$dir" != "$prefix" ] && [ "${dir#"$prefix"/}" != "$dir" ] && rmdir "$dir" 2>/dev/null; do
      dir=$(dirname "$dir")
    done
  done
}

# update_databases PREFIX: the MIME database made anew from PREFIX's
# share/mime/packages, and the desktop entries' MIME cache from its
# share/applications; each removed instead when nothing is left to list.
update_databases() {
  local mime=$1/share/mime apps=$1/share/applications
  if command -v update-mime-database >/dev/null && [ -d "$mime" ]; then
    if [ -n "$(ls -A "$mime/packages" 2>/dev/null)" ]; then
      update-mime-database "$mime" || echo "update-mime-database $mime failed" >&2
    else
      # Only the database it made is there: every entry but packages/.
      find "$mime" -mindepth 1 -maxdepth 1 ! -name packages -exec rm -rf {} +
      remove_empty_folders "$1" "$mime/packages" "$mime"
    fi
  fi
  if command -v update-desktop-database >/dev/null && [ -d "$apps" ]; then
    if compgen -G "$apps/*.desktop" >/dev/null; then
      update-desktop-database "$apps" || echo "update-desktop-database $apps failed" >&2
    else
      rm -f "$apps/mimeinfo.cache"
      remove_empty_folders "$1" "$apps"
    fi
  fi
}

uninstall() {
  [ -f "$manifest" ] || { echo "Vantorel is not installed for $(id -un) ($manifest is missing)" >&2; exit 1; }
  local prefix file dirs=()
  prefix=$(cat "$state/prefix")
  # The manifest's last line has no line end.
  while IFS= read -r file || [ -n "$file" ]; do
    # Only what the install put under its prefix.
    case "$file" in "$prefix"/*) ;; *) continue ;; esac
    if [ -f "$file" ] || [ -L "$file" ]; then
      rm -f "$file"
      dirs+=("$(dirname "$file")")
    fi
  done <"$manifest"
  remove_empty_folders "$prefix" "${dirs[@]}"
  update_databases "$prefix"
  rm -f "$manifest" "$state/prefix"
  rmdir "$state" 2>/dev/null || true
  echo "Removed Vantorel from $prefix"
}

install() {
  local prefix=${1:-$HOME/.local}
  [ -f "$build/cmake_install.cmake" ] || { echo "no Linux build in $build: run scripts/run.sh first" >&2; exit 1; }
  mkdir -p "$prefix"
  prefix=$(cd "$prefix" && pwd)
  if [ -f "$state/prefix" ] && [ "$(cat "$state/prefix")" != "$prefix" ]; then
    echo "Vantorel is installed in $(cat "$state/prefix"): run $0 --uninstall first" >&2
    exit 1
  fi
  mkdir -p "$state"
  echo "$prefix" >"$state/prefix"
  local log=$state/install.log status=0
  cmake -DBUILD_DIR="$build" -DCMAKE_INSTALL_PREFIX="$prefix" -DMANIFEST="$manifest" \
    -P "$source/packaging/install-keeping-manifest.cmake" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
  # The install script's edited copy, which an error leaves behind.
  rm -f "$state/.install.cmake"
  if [ "$status" -ne 0 ]; then
    # CMake writes its list only at the end: the files are taken from its
    # own lines, with those of an earlier install, for --uninstall.
    { [ -f "$manifest" ] && cat "$manifest" && echo
      sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$log"; } | sed '/^$/d' | sort -u >"$manifest.new"
    mv "$manifest.new" "$manifest"
    rm -f "$log"
    update_databases "$prefix"
    echo "The install stopped on the error above; $0 --uninstall removes what it installed." >&2
    exit 1
  fi
  rm -f "$log"
  update_databases "$prefix"
  echo "Installed in $prefix; the menu entry \"Vantorel\" starts the quiz on the sample."
  case ":$PATH:" in *":$prefix/bin:"*) ;; *) echo "($prefix/bin is not on your PATH.)" ;; esac
  echo "To remove it: $0 --uninstall"
}

case "${1:-}" in
  --uninstall) uninstall ;;
  -*) echo "usage: $0 [PREFIX] | --uninstall" >&2; exit 2 ;;
  *) install "${1:-}" ;;
esac
