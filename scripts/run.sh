#!/usr/bin/env bash
# Builds the quiz and the question author's tool for Linux, with all that
# scripts/install-home.sh installs, and starts the quiz on the bundled sample
# questions.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run
cmake --preset linux -DVANTOREL_TESTS=OFF >/dev/null
cmake --build --preset linux -j "$(nproc)" --target vantorel vantorel-questions sample installable
cd build/linux/sample
exec ../window/vantorel
