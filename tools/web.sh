#!/usr/bin/env bash
# The browser build of the game (WebAssembly + WebGL2, emscripten).
#
#   tools/web.sh deps          build SDL2, SDL2_ttf, SDL2_mixer, FreeType, zlib and
#                              Bullet for wasm from Debian's source packages
#   tools/web.sh build         deps, then the game into build/web/site/
#   tools/web.sh serve [PORT]  serve build/web/site/ (default port 8080)
#   tools/web.sh test          build, then the wasm checks under node and the
#                              browser test in headless Chromium
#
# The dependencies go into a cache outside the clone, one folder per set of
# package and compiler versions (VOLANT_WEB_CACHE overrides its root), so a
# machine builds them once and every later build or CI run reuses them.
# The Debian sources come through a private apt list: the system's own
# package lists stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs="${VOLANT_JOBS:-$(nproc)}"
cache_root="${VOLANT_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/volant-web}"
# Bumped whenever the way a dependency is built changes.
recipe=1
source_packages=(zlib freetype libsdl2 libsdl2-ttf libsdl2-mixer bullet)

# emscripten's JS tools need Debian's node modules (node-acorn), which a node
# not from Debian does not look for by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

log() { echo "web: $*" >&2; }

private_apt() {
  local dir="$cache_root/apt"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  if [ ! -f "$dir/sources.list.d/sources.sources" ]; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$dir/sources.list.d/sources.sources"
    else
      grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' >"$dir/sources.list.d/sources.list"
    fi
  fi
  apt_opts=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$dir/sources.list.d"
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "APT::Sandbox::User=root")
  if [ -z "$(ls "$dir/lists" | grep -v partial || true)" ]; then
    apt-get "${apt_opts[@]}" update -q >&2
  fi
}

source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/ {print $2; exit}'
}

# Sets $prefix to the cache folder for today's versions.
resolve_prefix() {
  private_apt
  local key="emcc-$(emcc --version | head -n 1 | awk '{print $NF == "()" ? $(NF-1) : $NF}')-r$recipe"
  local p v
  for p in "${source_packages[@]}"; do
    v=$(source_version "$p")
    [ -n "$v" ] || { log "no Debian source package '$p'"; exit 1; }
    key="$key-$p-$v"
  done
  key=$(echo "$key" | tr ':+~' '___')
  prefix="$cache_root/$(echo "$key" | sha1sum | cut -c1-16)"
  mkdir -p "$prefix"
  echo "$key" >"$prefix/versions"
}

fetch_source() {  # package -> path of its unpacked source
  local p=$1 dir="$prefix/src/$1"
  if [ ! -f "$dir/.fetched" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" source -q --download-only "$p" >&2 &&
      for d in *.dsc; do dpkg-source --no-check -x "$d" tree >&2; done)
    touch "$dir/.fetched"
  fi
  echo "$dir/tree"
}

ecmake() {  # source build-dir [cmake args...]
  local src=$1 bld=$2
  shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$bld.log" 2>&1 ||
    { tail -n 40 "$bld.log" >&2; return 1; }
}

build_zlib() {
  local src bld="$prefix/build/zlib"
  src=$(fetch_source zlib)
  # Debian's zlib source lacks the files its CMake script expects: compile the library itself.
  rm -rf "$bld" && mkdir -p "$bld" "$prefix/lib" "$prefix/include"
  local f pids=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$bld/$f.o" &
    pids+=($!)
  done
  for f in "${pids[@]}"; do wait "$f"; done
  emar rcs "$prefix/lib/libz.a" "$bld"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_freetype() {
  local src
  src=$(fetch_source freetype)
  # The same zlib as everything else, or the link sees two copies.
  ecmake "$src" "$prefix/build/freetype" -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake --build "$prefix/build/freetype" -j "$jobs" --target install >"$prefix/build/freetype.build.log" 2>&1
}

build_sdl2() {
  local src
  src=$(fetch_source libsdl2)
  ecmake "$src" "$prefix/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$prefix/build/sdl2" -j "$jobs" --target install >"$prefix/build/sdl2.build.log" 2>&1
}

build_sdl2_ttf() {
  local src
  src=$(fetch_source libsdl2-ttf)
  ecmake "$src" "$prefix/build/sdl2_ttf" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"
  cmake --build "$prefix/build/sdl2_ttf" -j "$jobs" --target install >"$prefix/build/sdl2_ttf.build.log" 2>&1
}

build_sdl2_mixer() {
  local src
  src=$(fetch_source libsdl2-mixer)
  # The game synthesises its sounds: only WAVE, no codec libraries.
  ecmake "$src" "$prefix/build/sdl2_mixer" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  cmake --build "$prefix/build/sdl2_mixer" -j "$jobs" --target install >"$prefix/build/sdl2_mixer.build.log" 2>&1
}

build_bullet() {
  local src bld="$prefix/build/bullet"
  src=$(fetch_source bullet)
  ecmake "$src" "$bld" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF
  cmake --build "$bld" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >"$bld.build.log" 2>&1
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/bullet"
  find "$bld" -name 'lib*.a' \( -name '*BulletDynamics*' -o -name '*BulletCollision*' -o -name '*LinearMath*' \) \
    -exec cp {} "$prefix/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  cat >"$prefix/lib/pkgconfig/bullet.pc" <<EOF
prefix=$prefix
Name: bullet
Description: Bullet collision and dynamics (wasm)
Version: 3.24
Cflags: -I\${prefix}/include/bullet
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
EOF
}

build_json() {
  # Header-only: the system's copy, under a folder of its own so no other
  # system header comes along.
  mkdir -p "$prefix/include/json"
  cp -r /usr/include/nlohmann "$prefix/include/json/"
}

step() {  # name: builds once per cache folder
  if [ -f "$prefix/.done-$1" ]; then return; fi
  local t=$SECONDS
  log "building $1 for wasm"
  "build_$1"
  touch "$prefix/.done-$1"
  log "$1 done in $((SECONDS - t)) s"
}

deps() {
  command -v emcc >/dev/null || { log "emcc missing: run tools/install-deps.sh"; exit 1; }
  resolve_prefix
  # One build of a cache folder at a time (two CI runs on one machine).
  exec 9>"$prefix/.lock"
  flock 9
  # Bullet and the SDL2 stack are independent: build them side by side.
  (step bullet) &
  local bullet=$!
  step zlib
  step freetype
  step sdl2
  step sdl2_ttf
  step sdl2_mixer
  step json
  wait "$bullet"
  [ -f "$prefix/.done-bullet" ] || { log "bullet failed"; exit 1; }
  echo "$prefix"
}

build() {
  local prefix_dir
  prefix_dir=$(deps | tail -n 1)
  export VOLANT_WEB_PREFIX="$prefix_dir"
  mkdir -p build
  cmake --preset web -DVOLANT_WEB_PREFIX="$prefix_dir" >build/web-configure.log 2>&1 ||
    { tail -n 40 build/web-configure.log >&2; exit 1; }
  cmake --build build/web -j "$jobs" --target volant_site
  log "site in build/web/site"
}

serve() {
  local port=${1:-8080}
  [ -f build/web/site/index.html ] || { log "no site: run tools/web.sh build"; exit 1; }
  log "serving build/web/site on port $port (a phone on the same network opens http://<this machine's address>:$port/)"
  exec python3 -m http.server "$port" --directory build/web/site
}

run_tests() {
  local t=$SECONDS status=0
  build
  log "built in $((SECONDS - t)) s"
  # playwright-core drives Debian's Chromium; no browser is downloaded.
  if [ ! -d tests/web/node_modules/playwright-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    touch tests/web/node_modules
  fi
  node tests/web/node_checks.js || status=1
  VOLANT_WEB_FIGURES="$root/build/web/browser-figures.json" node tests/web/browser_test.js || status=1
  log "web part took $((SECONDS - t)) s"
  return $status
}

case "${1:-build}" in
  deps) deps ;;
  build) build ;;
  serve) serve "${2:-}" ;;
  test) run_tests ;;
  *)
    echo "usage: tools/web.sh deps|build|serve [PORT]|test" >&2
    exit 2
    ;;
esac
