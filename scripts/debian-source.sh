#!/usr/bin/env bash
# Fetches and unpacks the Debian source package NAME into DIR/NAME, with apt's
# own client, so that a build that needs a library's source (the browser build,
# the Windows tools) takes it from Debian and from nowhere else.
# The machine's apt set-up is left alone: the deb-src lines, the package lists
# and the downloads live in a private apt directory under DIR/.apt, made from
# the machine's own deb lines (deb822 or one-line form).
# Usage: scripts/debian-source.sh NAME DIR   (prints the unpacked folder)
set -euo pipefail

name=${1:?usage: $0 NAME DIR}
dir=$(mkdir -p "${2:?usage: $0 NAME DIR}" && cd "$2" && pwd)

if [ -f "$dir/$name.unpacked" ]; then
  cat "$dir/$name.unpacked"
  exit 0
fi

apt="$dir/.apt"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"

# The machine's deb entries, as deb-src entries of the same archives.
: >"$apt/sources.list"
rm -f "$apt/sources.list.d/"*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n -e 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$apt/sources.list"
done

opts=(-o "Dir::Etc::sourcelist=$apt/sources.list"
      -o "Dir::Etc::sourceparts=$apt/sources.list.d"
      -o "Dir::State::Lists=$apt/lists"
      -o "Dir::Cache=$apt/cache"
      -o "Dir::State::status=/var/lib/dpkg/status"
      -o "APT::Sandbox::User=root"
      -o Debug::NoLocking=1)

apt-get "${opts[@]}" -q update >&2
cd "$dir"
apt-get "${opts[@]}" -q source "$name" >&2
# dpkg-source unpacks into NAME-UPSTREAMVERSION; record which one.
unpacked=$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name "$name-*" -newer "$apt/sources.list" | head -n 1)
[ -n "$unpacked" ] || unpacked=$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1)
[ -n "$unpacked" ] || { echo "$0: no unpacked source of $name in $dir" >&2; exit 1; }
echo "$unpacked" >"$dir/$name.unpacked"
echo "$unpacked"
