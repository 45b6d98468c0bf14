#!/usr/bin/env bash
# Builds the quiz for Linux and starts it on the bundled sample questions.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc)" --target vantorel sample
cd build/linux/sample
exec ../window/vantorel
