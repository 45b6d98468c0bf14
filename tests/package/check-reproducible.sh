#!/usr/bin/env bash
# Two builds of one commit give byte-identical packages: the commit checked
# out in SOURCE_DIR is cloned into two folders of different paths and
# packaged in each by scripts/package.sh (the .deb and the Windows .zip), a
# while apart and with no SOURCE_DATE_EPOCH set; both build/packages/ folders
# must then hold only the .deb and the .zip, the same files with the same
# bytes.
# Uncommitted changes in SOURCE_DIR are not part of the commit, and not built.
# Usage: check-reproducible.sh SOURCE_DIR WORK_DIR   (exit 77: not a git checkout)
set -uo pipefail
here=$(dirname "$0")
. "$here/common.sh"

source=$1
work=$2
commit=$(git -C "$source" rev-parse HEAD 2>/dev/null) || { echo "not a git checkout: skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
unset SOURCE_DATE_EPOCH

builds=("$work/first/vantorel" "$work/second/elsewhere/src")
for tree in "${builds[@]}"; do
  git clone -q --shared "$source" "$tree" && git -C "$tree" checkout -q --detach "$commit" ||
    { echo "FAIL: cloning $source" >&2; exit 1; }
  echo "=== packaging in $tree"
  "$tree/scripts/package.sh" linux windows >"$tree.log" 2>&1 || { tail -n 30 "$tree.log" >&2; echo "FAIL: package.sh in $tree" >&2; exit 1; }
  (cd "$tree/build/packages" && ls -A) >"$tree.packages"
  sleep 1   # file times of the second build, were they taken from the clock, would differ
done

first=${builds[0]}/build/packages second=${builds[1]}/build/packages
for listing in "${builds[0]}.packages" "${builds[1]}.packages"; do
  [ "$(grep -c -E '^vantorel_.*\.deb$' "$listing")" = 1 ] && [ "$(grep -c -E '^vantorel-.*-windows-x64\.zip$' "$listing")" = 1 ] &&
    [ "$(wc -l <"$listing")" = 2 ] || { cat "$listing" >&2; fail "build/packages/ holds more or less than the .deb and the .zip"; }
done
diff "${builds[0]}.packages" "${builds[1]}.packages" >&2 || fail "the two builds' packages are named differently"
while read -r name; do
  if cmp "$first/$name" "$second/$name" >&2; then
    echo "identical: $name ($(stat -c %s "$first/$name") bytes)"
  else
    fail "$name differs between the two builds"
  fi
done <"${builds[0]}.packages"
[ "$failures" = 0 ] && rm -rf "$work"
finish
