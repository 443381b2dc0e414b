#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs (only those missing), then
# configures and builds everything. Safe to run again; fast when nothing is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# clang, libclang-rt-14-dev (libFuzzer, the sanitizers' runtimes), llvm-14 (readable
# stack traces): the fuzz targets
PACKAGES=(
  g++ cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libfreetype-dev libfontconfig-dev fonts-noto-cjk fonts-wqy-microhei
  librecast-dev nlohmann-json3-dev libstb-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev xvfb xauth libgl1-mesa-dri librsvg2-bin
  clang libclang-rt-14-dev llvm-14
  # the man page, and the checks of the menu entry and the AppStream file
  help2man desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/default/build.ninja ]; then
  cmake --preset default
fi
cmake --build --preset default -- -j"$(nproc)"
