#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build and runs the tests,
# then builds the release preset (what tools/run.sh plays, so a warning that
# shows only with optimisation fails here too) and plays its headless demo
# through all six levels, then builds and tests the browser build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/check-tracked-sizes.sh
python3 tools/check_includes.py
bash tools/format.sh --check
jobs="${VOLANT_JOBS:-$(nproc)}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" "$@"

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
demo="$(mktemp)"
trap 'rm -f "$demo"' EXIT
build/release/apps/volant/volant --headless --autopilot >"$demo" 2>&1 || {
  cat "$demo" >&2
  echo "test.sh: the release demo failed" >&2
  exit 1
}
if ! grep -Eq "^autopilot: [0-9]+ flights, 6 passed; game complete$" "$demo"; then
  cat "$demo" >&2
  echo "test.sh: the release demo did not pass all six levels to the end of the game" >&2
  exit 1
fi
tail -n 2 "$demo"
# The browser build: wasm checks under node and the phone test in headless
# Chromium (VOLANT_WEB=0 leaves it out).
if [ "${VOLANT_WEB:-1}" != 0 ]; then
  VOLANT_JOBS="$jobs" bash tools/web.sh test
fi
