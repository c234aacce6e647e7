#!/usr/bin/env bash
# Soak runs of the real game: the autopilot plays while the monkey
# interrupts it, one seed per run, several runs in parallel, the invariants
# checked after every frame. Prints one line per seed and a summary.
#
#   tools/soak.sh [FIRST_SEED] [SEEDS] [SECONDS]
#
# Defaults: seed 1, 10 seeds, 1800 simulated seconds each. Environment:
#   VOLANT       the binary (default build/asan/apps/volant/volant)
#   SOAK_JOBS    runs in parallel (default 6)
#   SOAK_DIR     where scripts, logs and stores go (default a new temp folder)
# A seed that breaks leaves its script and the replay command in SOAK_DIR.
set -euo pipefail

first=${1:-1}
count=${2:-10}
seconds=${3:-1800}
root=$(cd "$(dirname "$0")/.." && pwd)
volant=${VOLANT:-$root/build/asan/apps/volant/volant}
jobs=${SOAK_JOBS:-6}
out=${SOAK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/volant-soak-XXXXXX")}
mkdir -p "$out"
[ -x "$volant" ] || { echo "soak: no binary at $volant (build it, or set VOLANT)" >&2; exit 2; }

run_seed() {
  local seed=$1 dir="$out/seed-$1"
  mkdir -p "$dir/prefs"
  local status=0
  "$volant" --headless --autopilot --monkey "$seed" --seconds "$seconds" --prefs "$dir/prefs" \
    --monkey-script "$dir/monkey.json" >"$dir/stdout.txt" 2>"$dir/stderr.txt" || status=$?
  echo "$status" >"$dir/status"
}
export -f run_seed
export out volant seconds

last=$((first + count - 1))
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run_seed {}'

printf '%6s %6s %6s %8s %6s %4s  %s\n' seed passed crash fuel-out revive ads end
broken=0
for seed in $(seq "$first" "$last"); do
  dir="$out/seed-$seed"
  status=$(cat "$dir/status")
  tally=$(grep -m1 '^soak: ' "$dir/stdout.txt" || true)
  num() { sed -n "s/.*$1 \([0-9]*\).*/\1/p" <<<"$tally"; }
  case "$status" in
    0) end=clean ;;
    3) end="invariant '$(sed -n "s/.*invariant '\([^']*\)' broken.*/\1/p" "$dir/stderr.txt" | head -1)'" ;;
    *) if grep -q 'ERROR: AddressSanitizer\|runtime error:' "$dir/stderr.txt"; then end="sanitizer (exit $status)";
       elif [ "$status" -ge 128 ]; then end="signal $((status - 128))";
       else end="exit $status"; fi ;;
  esac
  [ "$status" = 0 ] || broken=$((broken + 1))
  printf '%6s %6s %6s %8s %6s %4s  %s\n' "$seed" "$(num passed)" "$(num crashes)" "$(num fuel-outs)" \
    "$(num revives)" "$(num ads)" "$end"
done
hours=$(awk "BEGIN { printf \"%.2f\", $count * $seconds / 3600 }")
echo "$count seeds x $seconds s = $hours simulated hours; $broken broken; files in $out"
[ "$broken" = 0 ]
