#!/usr/bin/env bash
# Frame rate of the desktop game on Mesa's software renderer (llvmpipe), the slowest GPU it is
# expected to meet: builds `neon`, then, under a fresh Xvfb with LP_NUM_THREADS=2 (two rasterizer
# threads) and pinned to three cores (taskset -c 0-2: the game's thread and the two rasterizers, as a
# phone's few fast cores would be), runs FRAMES frames of the first level standing still, then lets
# the bot play that level (the scene then changes on most frames, as in play), with the glow view on,
# at 540x960 and at 1080x1920. For each run it prints the frames per second, then, from a second run
# that waits for the GPU after every pass, the milliseconds of each drawing pass: on average, and
# in the frames the pass ran in (a scene that did not change is not drawn again).
# Goals: at least 60 frames per second at 540x960 and at least 30 at 1080x1920.
# Other work on the machine (builds, tests) takes cores from the pinned ones: measure when it is idle,
# or pin to idle cores with NEON_BENCH_CPUS (a taskset list, 0-2 by default).
#
#   scripts/desktop_bench.sh [FRAMES] [extra neon options...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

frames="${1:-600}"
shift || true
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${NEON_JOBS:-4}" --target neon >/dev/null

neon() {
    LP_NUM_THREADS=2 ALSOFT_DRIVERS=null taskset -c "${NEON_BENCH_CPUS:-0-2}" xvfb-run -a -s "-screen 0 1200x2000x24" \
        build/bin/neon --window "$1" --glow --stats --no-vsync --save :memory: "${@:2}"
}
# One measured run and one timed by pass; $1 the size, the rest the run's own options.
measure() {
    neon "$@" | grep -E "^level|frames per second|share"
    neon "$@" --pass-times | sed -n '/by pass/,$p'
}
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in 540x960 1080x1920; do
    goal=60
    [ "$size" = 1080x1920 ] && goal=30
    echo "== $size with glow, standing still (goal: $goal frames per second or more)"
    measure "$size" --frames "$frames" "$@"
    echo "== $size with glow, the bot playing (goal: $goal frames per second or more)"
    measure "$size" --bot 1 "$@"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
