#!/usr/bin/env bash
# The game's own tests compiled with emscripten and run by node (`make web-node-test`):
# the same programs as the desktop's, with files through node's file system. Tests that
# need a child process (the game binary) or a GL context cannot run there and skip.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
# The libraries built from Debian sources are kept per user, so every clone and CI run on
# the machine reuses them (WEB_DEPS_DIR moves them).
deps=$(realpath -m "${WEB_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/longshot-web-deps}")
export JOBS=${JOBS:-3}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_CACHE="$deps/emcache"
node=$(command -v node)

bash scripts/install-web-deps.sh
bash scripts/build-web-deps.sh "$deps"
# emscripten's own output needs node without its built-in fetch.
emcmake cmake -S . -B "$build/tests" -DCMAKE_BUILD_TYPE=Release -DSNIPER_WEB_DEPS="$deps/prefix" \
  -DSNIPER_WEB_TESTS=ON "-DCMAKE_CROSSCOMPILING_EMULATOR=$node;--no-experimental-fetch" >/dev/null
cmake --build "$build/tests" -j "$JOBS"
cd "$build/tests" && ctest --output-on-failure -j "$JOBS"
