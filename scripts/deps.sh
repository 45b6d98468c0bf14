#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages a step needs and only those missing,
# so a second run costs a dpkg query. Usage: scripts/deps.sh run|web|package|test
set -euo pipefail

# tinyxml2: the author's tool reads and writes Moodle XML with it; minizip
# (with zlib) and expat: it reads Excel workbooks with them. scdoc
# writes the manual pages. python3: the tool's table of HTML's character
# references is made from its html.entities.
build_pkgs=(cmake g++ make pkg-config libc-bin libsdl2-dev libfreetype-dev libfontconfig-dev libasound2-dev libx11-dev
            libtinyxml2-dev libminizip-dev zlib1g-dev libexpat1-dev scdoc python3)
# ATK and its bridge to AT-SPI: the program's windows offered to screen readers.
build_pkgs+=(libatk1.0-dev libatk-bridge2.0-dev)
# Wayland's client library: the wait learns from it that the compositor has gone.
build_pkgs+=(libwayland-dev)
run_pkgs=("${build_pkgs[@]}" fonts-ipafont-gothic)
# The browser build (scripts/web.sh): Debian's emscripten (its C and C++
# libraries are in the package; FreeType comes from Debian's source package
# through apt, scripts/debian-source.sh) and the font the page serves; its
# tests run in Debian's chromium. cmake and make as for the other builds.
web_pkgs=(cmake make emscripten chromium fonts-ipafont-gothic dpkg-dev)
# The packages (scripts/package.sh): the Linux build, the Windows
# cross-build, the browser build without its browser, git for the version,
# and what CPack's .deb needs (below).
package_pkgs=("${build_pkgs[@]}" git dpkg-dev file
              g++-mingw-w64-x86-64-win32 mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
              emscripten fonts-ipafont-gothic)
# SDL2_ttf: only the start-up benchmark's floor program draws with it.
# clang, its libFuzzer and sanitizer runtimes, and llvm-symbolizer for the
# fuzz targets' reports. dpkg-dev and file: CPack finds the .deb's library
# dependencies with dpkg-shlibdeps, and picks the files to ask about with file.
# lintian and devscripts' hardening-check judge the .deb; man-db shows the
# manual pages; xdotool presses the quiz's buttons and xwd (x11-apps) shoots
# its window when a package test opens a question file as a file manager does.
test_pkgs=("${run_pkgs[@]}" "${web_pkgs[@]}" libgtest-dev libbenchmark-dev libsdl2-ttf-dev clang libclang-rt-dev llvm
           g++-mingw-w64-x86-64-win32 mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
           wine wine64 xvfb xauth locales
           desktop-file-utils appstream shared-mime-info xdotool x11-apps dpkg-dev file lintian devscripts man-db git
           libxdamage-dev libxtst-dev fonts-dejavu-core)
# poppler-utils: the author's tool's test sheet, printed to PDF by chromium,
# is read back with its pdftotext and pdfimages.
test_pkgs+=(poppler-utils)
# weston: the program in a Wayland session, the compositor on its X11 backend
# inside the test's Xvfb (tests/process/wayland_test.cpp).
# libdecor's cairo plugin: the title bar the window has on such a compositor.
test_pkgs+=(weston libdecor-0-plugin-1-cairo)
# The quiz taken through AT-SPI in a session bus of its own
# (tests/accessibility/): the bus, the accessibility bus and registry, pyatspi.
test_pkgs+=(dbus-daemon at-spi2-core python3-pyatspi)

case "${1:-}" in
  run)     want=("${run_pkgs[@]}") ;;
  web)     want=("${web_pkgs[@]}") ;;
  package) want=("${package_pkgs[@]}") ;;
  test)    want=("${test_pkgs[@]}") ;;
  *) echo "usage: $0 run|web|package|test" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# node comes with emscripten; npm (which installs the browser tests'
# puppeteer-core) only when the machine has none of its own, since a node
# installed from elsewhere brings its own npm and conflicts with Debian's.
if { [ "$1" = web ] || [ "$1" = test ]; } && ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine takes its ANSI code page from the locale: ja_JP.UTF-8 gives code page
# 932; en_US.UTF-8 (1252) and zh_CN.UTF-8 (936) stand for Windows set to
# other languages.
if [ "$1" = test ]; then
  for locale in ja_JP en_US zh_CN; do
    if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8\$"; then
      sudo=""
      [ "$(id -u)" -eq 0 ] || sudo="sudo"
      $sudo localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
    fi
  done
fi
