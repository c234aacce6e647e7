#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/check-tracked-sizes.sh
jobs="${VOLANT_JOBS:-$(nproc)}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" "$@"
