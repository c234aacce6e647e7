#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
# As root it runs apt-get; otherwise it prints the exact command to run.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libstb-dev clang-format
  libbullet-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  python3-glad libgl-dev libegl-dev libgl1-mesa-dri mesa-utils zlib1g-dev fonts-dejavu-core fonts-quicksand
  python3
  clang libclang-rt-14-dev
  # The browser build and its tests (tools/web.sh): the compiler, the source
  # packages' unpacker, and the browser the test drives.
  emscripten dpkg-dev chromium
)
# node and npm: Debian's, unless the machine already has them from elsewhere.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
