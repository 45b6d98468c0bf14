#!/bin/sh
# Makes the Wine prefix the Windows tests run in ($WINEPREFIX, inside the
# build tree, never the user's own) on first use, and sets two keys for
# unattended runs: Wine's X11 driver manages its windows itself (Xvfb runs no
# window manager, and Wine would wait two seconds for one every time a window
# is hidden or destroyed), and a program that crashes ends at once instead of
# waiting behind Wine's crash dialog.
# With --not-japanese the prefix stands for a Windows set to another language
# (it is made under that locale) and gets two keys more: Windows links its
# message font to the Japanese fonts it has (Yu Gothic UI, Meiryo UI, MS UI
# Gothic), so that a message box shows Japanese text on any Windows; Wine's
# link names MS UI Gothic, which here becomes fontconfig's Japanese font,
# IPAGothic. And sound goes to ALSA, whose device a test can set
# (sound-folder.sh), even where a sound server runs.
# Usage: prepare-prefix.sh WINE [--not-japanese]
set -eu
wine=$1
other=${2:-}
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
# run may set a key again; that is harmless.
set_key() {  # KEY NAME TYPE DATA LINE-IN-USER.REG
  grep -q "$5" "$WINEPREFIX/user.reg" 2>/dev/null ||
    timeout 60 "$wine" reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null
}
set_key 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N '"Managed"="N"'
set_key 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0 '"ShowCrashDialog"=dword:00000000'
if [ "$other" = --not-japanese ]; then
  set_key 'HKCU\Software\Wine\Fonts\Replacements' 'MS UI Gothic' REG_SZ IPAGothic '"MS UI Gothic"="IPAGothic"'
  set_key 'HKCU\Software\Wine\Drivers' Audio REG_SZ alsa '"Audio"="alsa"'
fi
