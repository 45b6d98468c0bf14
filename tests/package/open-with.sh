#!/usr/bin/env bash
# Opens FILE with a desktop entry as a file manager's "Open With" does: the
# entry's Exec line with %f replaced by the file's path, run on the X display
# (DISPLAY; xvfb-run gives one). Once the quiz's window is up, presses NEXT
# with xdotool, prints the window's caption (the title line names the
# question and how many the file holds) and whether an error box appeared,
# shoots the window into SHOT (xwd's format) when given, then presses End and
# waits for the command to end.
# Usage: open-with.sh DESKTOP_ENTRY FILE [SHOT]
set -uo pipefail
entry=$1 file=$2 shot=${3:-}

# The Exec value: a string value escapes \ as \\; inside its double quotes
# the desktop entry format escapes as the shell does.
exec_value=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$entry" | head -n 1)
exec_value=${exec_value//\\\\/\\}
quoted="'${file//\'/\'\\\'\'}'"
eval "set -- ${exec_value//%f/$quoted}"

# X11 whatever driver the caller's session names: xdotool and xwd see X windows.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantorel' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
  echo "no quiz window"
  kill "$pid" 2>/dev/null
  exit 1
fi
sleep 0.5
# NEXT and End, in the window's client area.
xdotool mousemove --window "$window" 672 260 click 1
sleep 1
echo "caption: $(xdotool getwindowname "$window")"
[ -n "$shot" ] && xwd -id "$window" -silent >"$shot"
if xdotool search --onlyvisible --name '^エラー$' >/dev/null 2>&1; then
  echo "error box"
  xdotool key Return
fi
xdotool mousemove --window "$window" 672 425 click 1
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "still running after End"
  kill "$pid"
fi
wait "$pid"
echo "exit: $?"
