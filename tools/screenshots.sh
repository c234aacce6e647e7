#!/usr/bin/env bash
# Renders the game's main moments at phone and desktop sizes into
# build/screenshots/<moment>-<W>x<H>.png, without a display. Each moment is
# one file in tools/screenshots/ (a few shell variables: see menu.sh); add a
# file to add a moment. With --gallery it also writes small downscaled copies
# to docs/gallery/ for docs/gallery.md (needs ImageMagick; installed here as
# root when missing).
#
#   bash tools/screenshots.sh [--gallery] [moment ...]
#
# VOLANT_BIN picks the game binary (default: the release build, else asan);
# VOLANT_SIZES overrides the sizes for every moment (by default each moment
# names its own, at least 1280x720 and 2340x1080); VOLANT_JOBS runs that many
# games at once (default 4); VOLANT_DPI is passed through (the phone sizes
# default to 400 dpi).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

gallery=0
moments=()
for a in "$@"; do
  case "$a" in
    --gallery) gallery=1 ;;
    -h|--help) sed -n 2,15p "$0"; exit 0 ;;
    *) moments+=("$a") ;;
  esac
done
if [ ${#moments[@]} -eq 0 ]; then
  for f in tools/screenshots/*.sh; do moments+=("$(basename "$f" .sh)"); done
fi

bin="${VOLANT_BIN:-}"
if [ -z "$bin" ]; then
  for c in build/release/apps/volant/volant build/asan/apps/volant/volant; do
    if [ -x "$c" ]; then bin="$c"; break; fi
  done
fi
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "no game binary: build first (cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
out="$root/build/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
jobs="${VOLANT_JOBS:-4}"

export SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

# Renders one moment at one size; its outcome is a file in $work, so that
# several can run at once.
render() {
  local m="$1" size="$2" dpi shot
  dpi="${VOLANT_DPI:-}"
  if [ -z "$dpi" ]; then
    local w="${size%x*}" h="${size#*x}"
    if [ "$w" -gt 1920 ] || [ "$h" -gt 1920 ]; then dpi=400; else dpi=96; fi
  fi
  # The pictures show the full look: shadows on and the scene at full
  # resolution even where a software rasteriser would start without them.
  mkdir -p "$work/prefs-$m-$size"
  printf '{"quality-shadows": 1, "quality-resolution": 100}\n' > "$work/prefs-$m-$size/prefs.json"
  shot="$out/$m-$size.png"
  rm -f "$shot"
  if VOLANT_DPI="$dpi" "$bin" --window "$size" --seconds "$seconds" --prefs "$work/prefs-$m-$size" \
      --script "$work/$m.json" --screenshot "$shot" "${args[@]}" > "$work/$m-$size.log" 2>&1 && [ -f "$shot" ]; then
    echo "$shot"
  else
    { echo "moment $m at $size failed; its log:"; tail -n 20 "$work/$m-$size.log"; } >&2
    touch "$work/failed"
  fi
}

failed=0
rendered=()
for m in "${moments[@]}"; do
  file="tools/screenshots/$m.sh"
  if [ ! -f "$file" ]; then echo "no moment '$m' ($file)" >&2; failed=1; continue; fi
  # Each moment sets: seconds (how long to run, in the game's real time,
  # which the script's "at" counts too, however slow the machine), args
  # (extra game options), steps (the JSON steps of the script it plays) and
  # optionally sizes (the window sizes it is shown at).
  seconds=5
  args=()
  steps=''
  sizes=(1280x720 2340x1080)
  # shellcheck source=/dev/null
  source "$file"
  if [ -n "${VOLANT_SIZES:-}" ]; then read -r -a sizes <<< "$VOLANT_SIZES"; fi
  printf '{"steps": [%s]}\n' "$steps" > "$work/$m.json"
  for size in "${sizes[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    render "$m" "$size" &
    rendered+=("$m-$size")
  done
done
wait
[ -f "$work/failed" ] && failed=1

if [ "$gallery" -eq 1 ]; then
  magick=/usr/bin/convert
  if [ ! -x "$magick" ]; then
    if [ "$(id -u)" -eq 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends imagemagick >/dev/null
    else
      echo "the gallery needs ImageMagick: sudo apt-get install -y imagemagick" >&2
      exit 1
    fi
  fi
  mkdir -p docs/gallery
  for shot in "${rendered[@]}"; do
    src="$out/$shot.png"
    [ -f "$src" ] || continue
    # Small copies only: 480 px wide, JPEG, well under 60 KB.
    "$magick" "$src" -resize 480x -strip -quality 78 "docs/gallery/$shot.jpg"
  done
fi
exit "$failed"
