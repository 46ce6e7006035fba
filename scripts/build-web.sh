#!/usr/bin/env bash
# `make web`: the game for a phone's browser, in build-web/dist/ (index.html, sniper.js,
# sniper.wasm, sniper.data). Installs emscripten and the rest when missing, builds the
# libraries from Debian's sources into the cache folder once, then the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh

bash scripts/install-web-deps.sh
bash scripts/build-web-deps.sh "$deps"
emcmake cmake -S . -B "$build/game" -DCMAKE_BUILD_TYPE=Release -DSNIPER_WEB_DEPS="$deps/prefix" \
  -DSNIPER_WEB_DIST="$build/dist" >/dev/null
cmake --build "$build/game" -j "$JOBS"
echo "web: $(du -sh "$build/dist" | cut -f1) in $build/dist"
ls -l "$build/dist"
