#!/usr/bin/env bash
# Builds the browser version of the game with Debian's emscripten into build-web/bin/ (neon.html,
# neon.js, neon.wasm, neon.data with the packed content, icon.svg).
#
#   scripts/web_build.sh [JOBS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${1:-${NEON_JOBS:-$(nproc 2>/dev/null || echo 4)}}"
# emscripten's own JavaScript tools find their node modules (acorn and friends) here on Debian.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if ! command -v emcmake >/dev/null 2>&1; then
    echo "web_build: emscripten is not installed (apt-get install emscripten)" >&2
    exit 1
fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release </dev/null >/dev/null
cmake --build build-web -j "$jobs" </dev/null
