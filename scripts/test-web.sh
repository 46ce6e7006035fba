#!/usr/bin/env bash
# The browser build's touch test: builds the page (scripts/build-web.sh), then plays
# level 1 by touch in headless chromium and reloads it (web/browser.test.js).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh >/dev/null
node --test web/browser.test.js
