#!/usr/bin/env bash
# Fails when a tracked file is larger than the limit (default 512 KiB).
# Generated data (builds, web dependencies, full-size screenshots, soak
# replays) belongs in build/ or a cache outside the clone, never in git:
# every byte committed is sent with every submission.
set -euo pipefail
cd "$(dirname "$0")/.."
limit="${VOLANT_MAX_TRACKED_BYTES:-524288}"
status=0
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue
  size=$(stat -c %s "$f")
  if [ "$size" -gt "$limit" ]; then
    echo "tracked file too large: $f ($size bytes, limit $limit)" >&2
    status=1
  fi
done < <(git ls-files -z)
exit "$status"
