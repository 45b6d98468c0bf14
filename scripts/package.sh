#!/usr/bin/env bash
# Builds the packages into build/packages/, which then holds them alone: the
# .deb from a Linux build and the .zip from a Windows cross-build, each of
# only what the package holds (presets package-linux and package-windows,
# without the tests), packed by CPack (package presets linux and windows);
# and the zip of the browser build's static site. Installs only what that
# needs. Usage: scripts/package.sh [linux] [windows] [web]  (all three when
# none is named); CMAKE_BUILD_PARALLEL_LEVEL sets the jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(linux windows web)
scripts/deps.sh package
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
rm -rf build/packages
for package in "${wanted[@]}"; do
  echo "=== $package"
  case "$package" in
    linux|windows)
      cmake --preset "package-$package" >/dev/null
      cmake --build --preset "package-$package" -j "$jobs"
      cpack --preset "$package"
      ;;
    web)
      cmake --preset web >/dev/null
      cmake --build --preset web -j "$jobs" --target site_zip
      ;;
    *) echo "usage: $0 [linux] [windows] [web]" >&2; exit 2 ;;
  esac
done
# CPack's staging folders.
rm -rf build/packages/_CPack_Packages
ls -l build/packages
