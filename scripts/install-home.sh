#!/usr/bin/env bash
# Installs the quiz for one user, without root: the files of the .deb, the
# programs stripped as there, under PREFIX (~/.local unless given), from the
# Linux build that scripts/run.sh or scripts/test.sh made, which may be
# root's: nothing is written into it. The list of the installed files is kept
# in ${XDG_STATE_HOME:-~/.local/state}/vantorel/, from where --uninstall
# removes them, and the folders they leave empty.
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
  cmake -DBUILD_DIR="$build" -DCMAKE_INSTALL_PREFIX="$prefix" -DMANIFEST="$manifest" \
    -P "$source/packaging/install-keeping-manifest.cmake"
  echo "$prefix" >"$state/prefix"
  echo "Installed in $prefix; the menu entry \"Vantorel\" starts the quiz on the sample."
  case ":$PATH:" in *":$prefix/bin:"*) ;; *) echo "($prefix/bin is not on your PATH.)" ;; esac
  echo "To remove it: $0 --uninstall"
}

case "${1:-}" in
  --uninstall) uninstall ;;
  -*) echo "usage: $0 [PREFIX] | --uninstall" >&2; exit 2 ;;
  *) install "${1:-}" ;;
esac
