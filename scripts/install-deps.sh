#!/usr/bin/env bash
# Installs the Debian packages the game builds, tests and runs with, when they are missing.
# Runs as root, or through sudo when it is available.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libgl-dev libgl1-mesa-dri libegl-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev libtinygltf-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  sqlite3
  strace
  clang libclang-rt-dev
)
# strace injects the kills of the store's kill test; clang and its runtime libraries build
# the libFuzzer programs of `make fuzz`.
# Only the asset generators in tools/ need these; the build never does.
if [ "${WITH_GENERATORS:-0}" = 1 ]; then
  packages+=(espeak-ng sox)
fi
# Only `make models` needs these: Blender and the numpy its glTF exporter imports.
if [ "${WITH_MODEL_TOOLS:-0}" = 1 ]; then
  packages+=(blender python3-numpy)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and no root or sudo to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq || true
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
