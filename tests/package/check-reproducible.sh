#!/usr/bin/env bash
# Two builds of one commit give byte-identical packages: the commit checked
# out in SOURCE_DIR is cloned into two folders of different paths and
# packaged in each by scripts/package.sh (the .deb, the Windows .zip and the
# web .zip), a while apart and with no SOURCE_DATE_EPOCH set; both
# build/packages/ folders must then hold only those three, the same files with
# the same bytes. The three carry one version; the web zip holds exactly the
# site's files, under a top folder named as the zip, with the commit's time.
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
  "$tree/scripts/package.sh" linux windows web >"$tree.log" 2>&1 || { tail -n 30 "$tree.log" >&2; echo "FAIL: package.sh in $tree" >&2; exit 1; }
  (cd "$tree/build/packages" && ls -A) >"$tree.packages"
  sleep 1   # file times of the second build, were they taken from the clock, would differ
done

first=${builds[0]}/build/packages second=${builds[1]}/build/packages
for listing in "${builds[0]}.packages" "${builds[1]}.packages"; do
  [ "$(grep -c -E '^vantorel_.*\.deb$' "$listing")" = 1 ] && [ "$(grep -c -E '^vantorel-.*-windows-x64\.zip$' "$listing")" = 1 ] &&
    [ "$(grep -c -E '^vantorel-.*-web\.zip$' "$listing")" = 1 ] &&
    [ "$(wc -l <"$listing")" = 3 ] || { cat "$listing" >&2; fail "build/packages/ holds more or less than the .deb and the two .zip files"; }
done
diff "${builds[0]}.packages" "${builds[1]}.packages" >&2 || fail "the two builds' packages are named differently"
while read -r name; do
  if cmp "$first/$name" "$second/$name" >&2; then
    echo "identical: $name ($(stat -c %s "$first/$name") bytes)"
  else
    fail "$name differs between the two builds"
  fi
done <"${builds[0]}.packages"

# One version for all three, the .deb's.
version=$(sed -n 's/^vantorel_\(.*\)_[^_]*\.deb$/\1/p' "${builds[0]}.packages")
for name in "vantorel-$version-windows-x64.zip" "vantorel-$version-web.zip"; do
  grep -q -x -F "$name" "${builds[0]}.packages" || fail "no $name beside the .deb of version $version"
done
web=$first/vantorel-$version-web.zip
if [ -f "$web" ]; then
  top=vantorel-$version-web
  diff <(cd "${builds[0]}/build/web/site" && find . -type f | sed "s|^\./|$top/|" | LC_ALL=C sort) \
       <(unzip -Z1 "$web") >&2 || fail "the web zip's entries (+) are not the site's files under $top/ in byte order (-)"
  stamp=$(TZ=UTC date -d "@$(git -C "$source" log -1 --format=%ct "$commit")" +%Y%m%d.%H%M%S)
  times=$(TZ=UTC unzip -Z -T "$web" | awk '$1 ~ /^-/ { print $7 }' | sort -u)
  [ "$times" = "$stamp" ] || fail "the web zip's file times are $times, not the commit's $stamp"
  modes=$(unzip -Z "$web" | awk '$1 ~ /^-/ { print $1 }' | sort -u)
  [ "$modes" = "-rw-r--r--" ] || fail "the web zip's files have the modes $modes, not -rw-r--r--"
fi
[ "$failures" = 0 ] && rm -rf "$work"
finish
