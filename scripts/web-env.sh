# Sourced by the browser-build scripts: where the build and the library cache live, and
# the environment emscripten's tools need. Run from the repository's root.
root=$(pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
# The libraries built from Debian sources are kept per user, so every clone and CI run on
# the machine reuses them (WEB_DEPS_DIR moves them).
deps=$(realpath -m "${WEB_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/longshot-web-deps}")
export JOBS=${JOBS:-3}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_CACHE="$deps/emcache"
