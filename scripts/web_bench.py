#!/usr/bin/env python3
# Start-up and frame rate of the browser build in headless Chromium on SwiftShader: the time to the
# first frame over several cold starts (a browser just started for each), min / median / max, step by
# step; then the frame rate at 540 x 960 with the glow view standing still and while the heater is
# dragged, beside an empty WebGL2 loop (a clear per frame) in the same browser, which is as fast as
# any page can go on these cores; then the milliseconds of each drawing pass.
# Goals: first frame within 1500 ms of the page's load; 60 frames per second at 540 x 960 with glow.
# Measure on idle cores, one measurement at a time, for example:
#
#   flock /tmp/neon-measure.lock taskset -c 11-14 scripts/web_bench.py [--build build-web]
#       [--starts 10] [--fps-seconds 5] [--skip-startup] [--skip-fps]
import argparse
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "backends", "web"))
from Browser import Page_Server  # noqa: E402
from Web_Browser_test import HEIGHT, WIDTH, Session, measure_frames, print_pass_times  # noqa: E402

# The start-up steps the page marks in neon_state's startup_ms, in order.
STEPS = ("main", "scene_and_font", "context", "renderer", "first_frame")

# The least a page can do per frame: clear a canvas like the game's (same size and context options).
BASELINE_PAGE = """<!doctype html><html><head><style>html,body{margin:0;height:100%%;overflow:hidden}
canvas{position:fixed;inset:0;width:100vw;height:100vh;display:block}</style></head><body>
<canvas id="c" width="%d" height="%d"></canvas><script>
var gl = document.getElementById("c").getContext("webgl2", {alpha: false, antialias: false, depth: true,
    stencil: false, preserveDrawingBuffer: false, powerPreference: "high-performance"});
window.frames_drawn = 0;
function frame() {
  var t = window.frames_drawn++ %% 60 / 60;
  gl.clearColor(t, 0.1, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>""" % (WIDTH, HEIGHT)


def spread(values):
    values = sorted(values)
    return "%.0f / %.0f / %.0f" % (values[0], statistics.median(values), values[-1])


def cold_start(server):
    """One start in a browser just launched: the first frame (handed over and on screen), the time the
    files took to fetch and compile, and when each step ended, all in ms since the page began to load."""
    s = Session(server)
    try:
        s.open()
        s.browser.wait_for("window.neonFirstFrameShownMs !== undefined", 10)
        first, shown, runtime = s.browser.evaluate(
            "[window.neonFirstFrameMs, window.neonFirstFrameShownMs, window.neonRuntimeMs]")
        marks = s.state()["startup_ms"]
        return first, shown, runtime, marks
    finally:
        s.close()


def startup(server, starts):
    firsts, showns, steps = [], [], {}
    for i in range(starts):
        first, shown, runtime, marks = cold_start(server)
        firsts.append(first)
        showns.append(shown)
        last = runtime
        steps.setdefault("files", []).append(runtime)
        row = ["files %.0f" % runtime]
        for name in STEPS[1:]:
            if name in marks:
                steps.setdefault(name, []).append(marks[name] - last)
                row.append("%s %.0f" % (name, marks[name] - last))
                last = marks[name]
        print("  start %2d: first frame %.0f ms, on screen %.0f ms (%s)" % (i + 1, first, shown, ", ".join(row)),
              flush=True)
    print("first frame, browser just started, %d starts, min / median / max: %s ms (goal: 1500); on screen %s ms"
          % (starts, spread(firsts), spread(showns)))
    print("  by step: " + "; ".join("%s %s" % (name, spread(v)) for name, v in steps.items()))


def baseline_fps(seconds):
    folder = tempfile.mkdtemp(prefix="neon-baseline-")
    with open(os.path.join(folder, "clear.html"), "w") as f:
        f.write(BASELINE_PAGE)
    server = Page_Server(folder)
    s = Session(server)
    try:
        s.browser.navigate(server.url("clear.html"))
        s.browser.wait_for("window.frames_drawn > 10", 30)
        time.sleep(1.0)
        start_frames, start = s.browser.evaluate("window.frames_drawn"), time.time()
        time.sleep(seconds)
        return (s.browser.evaluate("window.frames_drawn") - start_frames) / (time.time() - start)
    finally:
        s.close()
        server.close()
        os.remove(os.path.join(folder, "clear.html"))
        os.rmdir(folder)


def frame_rate(server, seconds):
    print("empty WebGL2 loop (a clear per frame) at %dx%d: %.1f frames per second" % (
        WIDTH, HEIGHT, baseline_fps(seconds)), flush=True)
    s = Session(server, "?glow&autobend=0")
    try:
        s.open()
        s.wait_playing()
        time.sleep(1.0)
        for what, (_, state) in zip(("standing still", "heating"), measure_frames(s, seconds)):
            print("game at %dx%d with glow, %s: %.1f frames per second (goal: 60); drawing %.1f %%, game %.1f %% "
                  "of the time; of %d frames %d unchanged (nothing drawn), %d drawn only where the picture changed" % (
                      WIDTH, HEIGHT, what, state["fps"], state["render_share"] * 100, state["game_share"] * 100,
                      state["measured_frames"], state.get("unchanged_frames", 0),
                      state.get("partly_drawn_frames", 0)), flush=True)
            print("  in the frames that drew them, %.0f %% of the scene's picture drawn again and %.0f %% of "
                  "the canvas, on average" % (state.get("scene_drawn_share", 0) * 100,
                                               state.get("canvas_drawn_share", 0) * 100), flush=True)
    finally:
        s.close()
    print_pass_times(server, seconds)


def main():
    parser = argparse.ArgumentParser(description="Start-up and frame rate of the browser build.")
    parser.add_argument("--build", default="build-web")
    parser.add_argument("--starts", type=int, default=10)
    parser.add_argument("--fps-seconds", type=float, default=5.0)
    parser.add_argument("--skip-startup", action="store_true")
    parser.add_argument("--skip-fps", action="store_true")
    args = parser.parse_args()
    folder = os.path.join(args.build, "bin")
    if not os.path.exists(os.path.join(folder, "neon.html")):
        print("web_bench: %s/neon.html is missing (scripts/web_build.sh builds it)" % folder, file=sys.stderr)
        return 1
    print("cores: %s" % sorted(os.sched_getaffinity(0)))
    server = Page_Server(folder)
    try:
        if not args.skip_startup:
            startup(server, args.starts)
        if not args.skip_fps:
            frame_rate(server, args.fps_seconds)
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
