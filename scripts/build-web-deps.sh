#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, SQLite) from Debian's source
# packages with emscripten, into a cache folder: $1, or $WEB_DEPS_DIR, or build-web/deps.
# Each library is built once; a stamp file naming its source version marks it done, so a
# second run costs nothing. Needs scripts/install-web-deps.sh to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cache=$(realpath -m "${1:-${WEB_DEPS_DIR:-$root/build-web/deps}}")
prefix="$cache/prefix"
jobs=${JOBS:-3}
# Debian's emscripten runs its own tools on Node and finds acorn there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# emscripten keeps its system-library cache beside ours, not in a system folder.
export EM_CACHE="$cache/emcache"
mkdir -p "$cache/src" "$prefix" "$EM_CACHE"
if [ -d /usr/share/emscripten/cache ] && [ -z "$(ls -A "$EM_CACHE")" ]; then
  # Links to the system libraries Debian ships prebuilt; anything new is built beside them.
  cp -rs /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

# Unpacks a Debian source package into $cache/src and prints its folder.
unpack() {
  local package=$1
  cd "$cache/src"
  local dir
  dir=$(find . -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n1)
  if [ -z "$dir" ]; then
    apt-get source -qq "$package" >&2
    dir=$(find . -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n1)
  fi
  [ -n "$dir" ] || { echo "build-web-deps: no source folder for $package" >&2; exit 1; }
  echo "$cache/src/${dir#./}"
}

done_before() { [ -f "$cache/$1.stamp" ] && [ "$(cat "$cache/$1.stamp")" = "$2" ]; }
mark_done() { echo "$2" >"$cache/$1.stamp"; }

cmake_lib() {
  local source=$1 build=$2
  shift 2
  emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
}

build_sdl() {
  local src
  src=$(unpack libsdl2 'libsdl2-*')
  done_before sdl2 "$(basename "$src")" && return
  echo "web deps: SDL2 from $(basename "$src")"
  # No threads: a page without cross-origin isolation has no shared memory for them.
  cmake_lib "$src" "$cache/build-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_TIMERS=ON
  mark_done sdl2 "$(basename "$src")"
}

build_bullet() {
  local src
  src=$(unpack bullet 'bullet-*')
  done_before bullet "$(basename "$src")" && return
  echo "web deps: Bullet from $(basename "$src")"
  cmake_lib "$src" "$cache/build-bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF
  mark_done bullet "$(basename "$src")"
}

# SQLite's source package is its full tree: the single-file amalgamation is generated
# with the host compiler and tclsh, then compiled for the browser. There is no write-ahead
# log there (it needs shared memory), so the store keeps its journal in a plain file.
build_sqlite() {
  local src
  src=$(unpack sqlite3 'sqlite3-*')
  done_before sqlite "$(basename "$src")" && return
  echo "web deps: SQLite from $(basename "$src")"
  local build="$cache/build-sqlite"
  mkdir -p "$build" "$prefix/include" "$prefix/lib"
  (cd "$build" && [ -f sqlite3.c ] || { "$src/configure" --disable-tcl >"$build.log" 2>&1 &&
    make -j "$jobs" sqlite3.c >>"$build.log" 2>&1; }) || { tail -30 "$build.log" >&2; exit 1; }
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DISABLE_LFS
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
  mark_done sqlite "$(basename "$src")"
}

build_sdl
build_bullet
build_sqlite
echo "web deps: ready in $prefix"
