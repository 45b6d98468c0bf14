#!/usr/bin/env bash
# Builds the quiz for web browsers (preset web: Debian's emscripten, FreeType
# from Debian's source package) into the static site build/web/site, and with
# `serve` also serves that folder on http://127.0.0.1:8000/ until stopped.
# Usage: scripts/web.sh [serve]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target site
echo "The site is in build/web/site (any static host serves it as it is)."
if [ "${1:-}" = serve ]; then
  echo "Serving it on http://127.0.0.1:8000/ (Ctrl-C stops)."
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site 8000
fi
