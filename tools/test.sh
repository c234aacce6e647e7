#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build and runs the tests,
# then builds and tests the browser build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/check-tracked-sizes.sh
jobs="${VOLANT_JOBS:-$(nproc)}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" "$@"
# The browser build: wasm checks under node and the phone test in headless
# Chromium (VOLANT_WEB=0 leaves it out).
if [ "${VOLANT_WEB:-1}" != 0 ]; then
  VOLANT_JOBS="$jobs" bash tools/web.sh test
fi
