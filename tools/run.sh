#!/usr/bin/env bash
# Installs what is missing, builds the release game and runs it. With no
# display it runs the headless demo, in which the game plays all six levels
# by itself and prints one line per flight; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${VOLANT_JOBS:-$(nproc)}"
if [ $# -gt 0 ]; then
  exec build/release/apps/volant/volant "$@"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/apps/volant/volant --headless --autopilot
fi
exec build/release/apps/volant/volant
