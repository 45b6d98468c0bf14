# first_windows PROGRAM FOLDER: starts PROGRAM in FOLDER headless (SDL's
# dummy drivers, which save every frame a window shows as
# SDL_window<ID>-<N>.bmp in the working folder), waits for the first frame and
# a moment more, ends the program and prints "ID:WIDTHxHEIGHT" for each window
# that drew, from its last frame, separated by blanks. Sourced, not run.
first_windows() {
  local program=$1 folder=$2 pid i
  rm -f "$folder"/SDL_window*.bmp
  (cd "$folder" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 \
     exec "$program" >/dev/null 2>&1) &
  pid=$!
  for i in $(seq 100); do
    compgen -G "$folder/SDL_window*.bmp" >/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || echo "the program ended early" >&2
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  local ids=() id last
  for id in $(ls "$folder" | sed -n 's/^SDL_window\([0-9]*\)-.*\.bmp$/\1/p' | sort -un); do
    last=$(ls "$folder"/SDL_window"$id"-*.bmp | sort | tail -n 1)
    ids+=("$id:$(bmp_size "$last")")
  done
  rm -f "$folder"/SDL_window*.bmp
  echo "${ids[*]}"
}
