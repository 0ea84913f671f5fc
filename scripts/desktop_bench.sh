#!/usr/bin/env bash
# Frame rate of the desktop game on Mesa's software renderer (llvmpipe), the slowest GPU it is
# expected to meet: builds `neon`, runs 600 frames of the first level at 540x960 with the glow
# view on, under a fresh Xvfb, with LP_NUM_THREADS=2 (two rasterizer threads), and prints frames
# per second and the share of each frame spent outside drawing (the game's code and the engine).
# Goals: at least 60 frames per second; the game's share at most 5 %.
#
#   scripts/desktop_bench.sh [FRAMES] [extra neon options...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

frames="${1:-600}"
shift || true
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 4)" --target neon >/dev/null
LP_NUM_THREADS=2 ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/bin/neon --window 540x960 --frames "$frames" --glow --stats --save :memory: "$@"
