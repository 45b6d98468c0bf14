#!/bin/sh
# Makes the question files that are no regular files for the scenarios that
# say "special KIND" (tests/scenarios/README.md), in WORK/special-KIND: the
# Wine driver, a Windows program, cannot make a FIFO or a link to a device.
# Usage: special-files.sh WORK
set -eu
work=$1
for kind in directory fifo fifo-writer dev-zero; do
  dir=$work/special-$kind
  rm -rf "$dir"
  mkdir -p "$dir"
  case $kind in
    directory) mkdir "$dir/programdata.txt" ;;
    fifo|fifo-writer) mkfifo "$dir/programdata.txt" ;;
    dev-zero) ln -s /dev/zero "$dir/programdata.txt" ;;
  esac
done
