#!/usr/bin/env bash
# The packages' version and time from git (packaging/package-version.cmake),
# on a small repository of its own: the plain version only on the release's
# tag, commits before it "~gitN.HASH", after it "+gitN.HASH", N the commits
# in the history; each later commit and the release sort later to dpkg; the
# time is the commit's; without a repository the plain version and no time.
# Usage: check-version.sh PACKAGE_VERSION_SCRIPT
set -uo pipefail
here=$(dirname "$0")
. "$here/common.sh"

script=$1
# Outside the project's own checkout, which git would otherwise find.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo=$work/repo

# version_of DIR: what the script says for version 1.2.3 of DIR.
version_of() {
  cmake -DSOURCE_DIR="$1" -DVERSION=1.2.3 -P "$script" 2>&1
}
expect() {
  local got
  got=$(version_of "$repo")
  [ "$got" = "$1" ] || fail "$2: '$got', not '$1'"
}
commit() {
  GIT_COMMITTER_DATE="@$1 +0000" GIT_AUTHOR_DATE="@$1 +0000" \
    git -C "$repo" commit -q --allow-empty -m "commit at $1"
  git -C "$repo" rev-parse --short=10 HEAD
}

[ "$(version_of "$work")" = "1.2.3 " ] || fail "outside a repository: '$(version_of "$work")'"
git init -q "$repo"
git -C "$repo" config user.name tester
git -C "$repo" config user.email tester@example.invalid
[ "$(version_of "$repo")" = "1.2.3 " ] || fail "a repository without commits: '$(version_of "$repo")'"

versions=()
first=$(commit 1000000000)
expect "1.2.3~git1.$first 1000000000" "the first commit, no tag"
versions+=("$(version_of "$repo")")
git -C "$repo" tag v1.2.2
expect "1.2.3~git1.$first 1000000000" "the first commit, an older version's tag"
second=$(commit 1000000100)
expect "1.2.3~git2.$second 1000000100" "the next commit"
versions+=("$(version_of "$repo")")
git -C "$repo" tag v1.2.3
expect "1.2.3 1000000100" "the release's tagged commit"
versions+=("$(version_of "$repo")")
third=$(commit 1000000200)
expect "1.2.3+git3.$third 1000000200" "a commit after the release"
versions+=("$(version_of "$repo")")
git -C "$repo" tag -a -m "an annotated tag" v1.2.4-rc
git -C "$repo" tag -d v1.2.3 >/dev/null
git -C "$repo" tag -a -m "the release, annotated" v1.2.3 "$second"
fourth=$(commit 1000000300)
expect "1.2.3+git4.$fourth 1000000300" "a later commit, the release tag annotated"
versions+=("$(version_of "$repo")")
git -C "$repo" checkout -q -b side "$first"
side=$(commit 1000000400)
expect "1.2.3~git2.$side 1000000400" "a branch from before the release"

for i in $(seq 1 $((${#versions[@]} - 1))); do
  older=${versions[i - 1]% *} newer=${versions[i]% *}
  dpkg --compare-versions "$newer" gt "$older" || fail "dpkg does not take $newer as newer than $older"
done
finish
