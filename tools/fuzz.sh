#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ for a while each.
#
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Builds with the `fuzz` preset into build/fuzz (override with BUILD_DIR),
# keeps each target's growing corpus in $BUILD_DIR/corpus/<target>, reads the
# checked-in seeds and the real asset files, and leaves any crash, leak or
# timeout input in $BUILD_DIR/findings/<target>/. Turn what it finds into a
# regression test before fixing it.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build/fuzz}"
seconds="${1:-600}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_scene_loader fuzz_script fuzz_preference_store)
fi
jobs="${FUZZ_JOBS:-1}"

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}" -j "${BUILD_JOBS:-4}"

for t in "${targets[@]}"; do
  name="${t#fuzz_}"
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  extra=()
  case "$name" in
    scene_loader) extra=("$root/assets/scenes" "$root"/assets/prefabs/*) ;;
  esac
  echo "== $t: $seconds s, $jobs job(s)"
  # -rss_limit_mb and -malloc_limit_mb turn an unbounded allocation into a
  # finding; -timeout does the same for a hang.
  parallel=()
  if [ "$jobs" -gt 1 ]; then parallel=(-jobs="$jobs" -workers="$jobs"); fi
  ( cd "$findings" && "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=1024 -max_len=65536 -dict="$root/fuzz/json.dict" -print_final_stats=1 \
      "${parallel[@]}" -artifact_prefix="$findings/" \
      "$corpus" "$root/fuzz/corpus/$name" "${extra[@]}" ) 2>&1 | tee "$findings/run.log" | grep -E "^(stat::|Done|==|SUMMARY)" \
    || true
  if ls "$findings"/crash-* "$findings"/leak-* "$findings"/timeout-* "$findings"/oom-* >/dev/null 2>&1; then
    echo "== $t: findings in $findings"
  fi
done
