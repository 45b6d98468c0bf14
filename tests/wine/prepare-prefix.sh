#!/bin/sh
# Makes the Wine prefix the Windows tests run in ($WINEPREFIX, inside the
# build tree, never the user's own) on first use, and has Wine's X11 driver
# manage its windows itself: Xvfb runs no window manager, and Wine would wait
# two seconds for one every time a window is hidden or destroyed.
# Usage: prepare-prefix.sh WINE
set -eu
wine=$1
: "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
if [ -z "${DISPLAY:-}" ]; then
  echo "the Wine tests need an X display: run them under xvfb-run (scripts/test.sh does)" >&2
  exit 1
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "creating the Wine prefix $WINEPREFIX"
  timeout 120 "$wine" wineboot -i
fi
# The registry reaches user.reg only when Wine writes it out, so a repeated
# run may set the key again; that is harmless.
if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
fi
