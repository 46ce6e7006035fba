#!/usr/bin/env bash
# Installs what the browser build and its browser test need: Debian's emscripten, the
# source packages of the libraries it compiles for the browser (through deb-src lines,
# added when the machine has none), and chromium for the touch test.
# Runs as root, or through sudo when it is available.
set -euo pipefail

packages=(emscripten binaryen dpkg-dev xz-utils tcl chromium nodejs npm)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=(false)
fi

# apt-get source needs deb-src lines; add them beside the machine's own deb lines.
src_list=/etc/apt/sources.list.d/longshot-web-src.sources
has_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
added_src=0
if ! has_src; then
  main_list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$main_list" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$main_list" | "${as_root[@]}" tee "$src_list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee /etc/apt/sources.list.d/longshot-web-src.list >/dev/null
  else
    echo "install-web-deps: no apt source list found to add deb-src lines beside" >&2
    exit 1
  fi
  added_src=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A Node.js from elsewhere provides its own npm; do not ask for Debian's beside it.
if command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/npm}")
fi
if command -v node >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs}")
fi
read -r -a missing <<<"${missing[*]}"

if [ ${#missing[@]} -gt 0 ] || [ "$added_src" = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq || true
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

# The browser test's driver, from the npm registry at the versions package-lock.json names.
web="$(dirname "$0")/../web"
if [ ! -d "$web/node_modules/puppeteer-core" ]; then
  echo "installing the browser test's npm packages"
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
