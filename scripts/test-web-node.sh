#!/usr/bin/env bash
# The game's own tests compiled with emscripten and run by node (`make web-node-test`):
# the same programs as the desktop's, with files through node's file system. Tests that
# need a child process (the game binary) or a GL context cannot run there and skip.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh
node=$(command -v node)

bash scripts/install-web-deps.sh
bash scripts/build-web-deps.sh "$deps"
# emscripten's own output needs node without its built-in fetch.
emcmake cmake -S . -B "$build/tests" -DCMAKE_BUILD_TYPE=Release -DSNIPER_WEB_DEPS="$deps/prefix" \
  -DSNIPER_WEB_TESTS=ON "-DCMAKE_CROSSCOMPILING_EMULATOR=$node;--no-experimental-fetch" >/dev/null
cmake --build "$build/tests" -j "$JOBS"
# Left out under node, each for its reason: a GL context (the pixel tests and the windowed
# runs), a child process (the checks that start the game binary), and the write-ahead log
# and the killed-writer test of the store (the browser's SQLite keeps a plain journal, and
# node cannot fork).
gl='GLPixels\..*|App\.(WindowedRunWritesTheLastFrameAsPng|WindowFlagSetsTheScreenSizeOrIsRefusedInOneLine|EngineDemoSceneShowsItsSpinningBoxes|ScreenshotIntoAMissingFolderIsReportedAsAFailure|FailedBootEndsTheRunWithAnError)'
child='AutoplayRun\..*|Autoplay\.(WinsTwoLevelsInARow|CutShortSaysWhereItStood)|Boot\..*|Sniper\..*|Levels\..*|Window\..*'
store='Prefs\.(EveryCommitIsSyncedThroughTheWal|AWriteSurvivesTheProcessBeingKilledRightAfterItReturns)'
echo "web-node-test: leaving out the tests that need a GL context, a child process or the write-ahead log"
cd "$build/tests" && ctest --output-on-failure -j "$JOBS" -E "^($gl|$child|$store)\$"
