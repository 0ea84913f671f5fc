#!/usr/bin/env python3
# The browser build in a real headless Chromium (SwiftShader's WebGL2): the page starts without
# errors, draws the level, a touch drag and a mouse drag of the heater heat the glass (with sound
# after the first tap), a hidden page stands still, the save lives in the browser's storage across reloads (and
# a storage that refuses says so), and the frame rate at 540 x 960 with the glow view is reported.
#
#   src/backends/web/Web_Browser_test.py [--build build-web] [--fps-seconds 5]
#
# The last line is "N passed, N failed"; the exit status is 0 only if all passed.
import argparse
import json
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Browser import Browser, Page_Server  # noqa: E402

WIDTH, HEIGHT = 540, 960
SAVE_ITEM = "neon-workshop/save"
READY = "document.getElementById('cover').classList.contains('gone')"
PROBLEM = "document.getElementById('cover').classList.contains('problem')"


class Check_Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Check_Failed(message)


class Session:
    """A fresh browser (its own profile, so its own storage) on the served build."""

    def __init__(self, server, query="", flags=()):
        self.server = server
        self.browser = Browser(WIDTH, HEIGHT, extra_flags=flags)
        self.query = query

    def open(self, query=None):
        self.browser.navigate(self.server.url("neon.html" + (query if query is not None else self.query)))
        self.wait_ready()

    def wait_ready(self, timeout=60):
        if not self.browser.wait_for(READY + " || " + PROBLEM, timeout=timeout):
            raise Check_Failed("the page did not finish loading within %d s" % timeout)
        message = self.browser.evaluate("document.getElementById('message').textContent")
        check(not self.browser.evaluate(PROBLEM), "the page shows a problem: " + str(message))

    def state(self):
        return json.loads(self.browser.evaluate("Module.ccall('neon_state', 'string')"))

    def heating_path(self):
        return json.loads(self.browser.evaluate("Module.ccall('neon_heating_path', 'string')"))

    def wait_playing(self, timeout=30):
        ok = self.browser.wait_for("(function(){var s=JSON.parse(Module.ccall('neon_state','string'));"
                                   "return s.playing && s.level_linked && !s.level_starting && "
                                   "(s.loading_alpha||0) === 0;})()", timeout=timeout)
        check(ok, "the level did not start playing: %s" % self.state())

    def close(self):
        self.browser.close()


def logical_to_css(x, y):
    """The game's logical 1080 x 1920 screen (origin bottom left) in CSS pixels of the page."""
    scale = min(WIDTH / 1080.0, HEIGHT / 1920.0)
    left = (WIDTH - 1080.0 * scale) / 2
    top = (HEIGHT - 1920.0 * scale) / 2
    return left + x * scale, top + (1920.0 - y) * scale


def looks_like(pixel, color):
    """Whether a pixel shows `color` as the lit scene draws it: light and shade scale a colour (and a
    hint dims the whole screen), so the two are compared at the brightness of their brightest
    channel, and a dark pixel (the wall, a shadow, a black page) shows no colour at all."""
    top = max(pixel)
    if top < 60:
        return False
    ref = max(max(color), 1)
    return sum((p / top - c / ref) ** 2 for p, c in zip(pixel, color)) ** 0.5 < 0.2


def shows(image, point, color, reach=12):
    """Whether `color` shows on a short line across the tube at `point` (the tube is narrow, and
    a hint or a label may cover part of it)."""
    x, y = point
    return any(looks_like(image.at(x + dx, y), color) for dx in range(-reach, reach + 1, 2))


def check_level_drawn(s, what):
    """The level's glass where the camera projects it, in its cold colour, on the workshop's wall:
    a black or half-drawn page fails here."""
    path = s.heating_path()
    check("heated_glass" in path and "cold_color" in path, "a tube and a heater in the level: %s" % path)
    image = s.browser.screenshot()
    wall = image.at(*logical_to_css(540, 1000))
    check(max(wall) > 15, "%s: the workshop's wall is drawn, not black: %s" % (what, wall))
    points = path["heated_glass"] + [path["glass"]]
    bare = [(p, image.at(*p)) for p in points if all(image.at(p[0] + dx, p[1]) == wall for dx in range(-12, 13, 3))]
    check(not bare, "%s: something is drawn where the camera projects the tube (not at %s)" % (what, bare))
    # The tutorial's pointing hand moves along the tube and may hide a point of it.
    missing = [(p, image.at(*p)) for p in points if not shows(image, p, path["cold_color"])]
    check(len(missing) <= 1, "%s: the tube shows as cold glass where the camera projects it (not at %s)" % (
        what, missing))
    return path


def test_page_loads_and_draws_the_level(server):
    s = Session(server)
    try:
        s.open()
        s.wait_playing()
        state = s.state()
        check(state["level_index"] == 0, "starts at level 0: %s" % state)
        check(s.browser.evaluate("document.title") == "Neon Workshop", "the page's title")
        check(s.browser.evaluate("!!document.querySelector('link[rel=icon]')"), "the page has an icon")
        canvas = s.browser.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
        check(canvas == [WIDTH, HEIGHT], "canvas drawn at the page's size times its pixel ratio: %s" % canvas)
        s.browser.pump(0.3)
        check_level_drawn(s, "the first level")
        print("  first frame, in a browser just started: " + startup_report(s))
        problems = s.browser.problems()
        check(not problems, "no console errors: %s" % problems)
        # A player's browser is running already: its GL context comes at once.
        s.browser.reload()
        s.wait_ready()
        print("  first frame, the page reloaded: " + startup_report(s))
    finally:
        s.close()


def startup_report(s):
    """How long the page took to its first frame, step by step."""
    s.browser.wait_for("window.neonFirstFrameShownMs !== undefined", 10)
    first, shown, runtime = s.browser.evaluate("[window.neonFirstFrameMs, window.neonFirstFrameShownMs, "
                                               "window.neonRuntimeMs]")
    marks = s.state()["startup_ms"]
    steps, last = [], runtime
    for name, label in (("scene_and_font", "scene and font"), ("context", "GL context"),
                        ("renderer", "sprites and programs"), ("first_frame", "first frame")):
        steps.append("%s %.0f" % (label, marks[name] - last))
        last = marks[name]
    return ("%.0f ms after the page began to load (goal: 1500 ms or less), on screen by %.0f ms; files fetched "
            "and compiled %.0f ms, then %s ms" % (first, shown or -1, runtime, ", ".join(steps)))


# How each kind of pointer presses, drags and lets go, in the browser's own input events.
POINTERS = {
    "touch": ("touch", "touchStart", "touchMove", "touchEnd"),
    "mouse": ("mouse", "mousePressed", "mouseMoved", "mouseReleased"),
}


def test_drag_of_the_heater_turns_the_glass_hot(server, pointer):
    send, press, move, release = POINTERS[pointer]
    s = Session(server, "?autobend=0")  # the glass stays in place, so the same spot is compared
    try:
        s.open()
        s.wait_playing()
        path = check_level_drawn(s, "before heating")
        hot = path["hot_color"]
        image = s.browser.screenshot()
        check(not any(shows(image, p, hot) for p in path["heated_glass"]), "the glass is not hot before the drag")
        hx, hy = path["heater"]
        drive = getattr(s.browser, send)
        drive(press, hx, hy)
        check(s.browser.wait_for("JSON.parse(Module.ccall('neon_heating_path','string')).heater_selected", 5),
              "the %s picked up the heater" % pointer)
        for x, y in path["path"]:
            drive(move, x, y)
            time.sleep(0.06)
        drive(release, *path["path"][-1])
        time.sleep(0.1)
        # What the player sees: the glass the flame passed over glows in the hot colour.
        image = s.browser.screenshot()
        cold_points = [(p, image.at(*p)) for p in path["heated_glass"] if not shows(image, p, hot)]
        check(len(cold_points) <= 1, "the heated stretch glows %s where it was cold glass (not at %s; a hint may "
              "hide one point)" % (hot, cold_points))
        check(not s.heating_path().get("heater_selected"), "letting go puts the heater down")
        check(s.state()["vibrations"] >= 1, "picking up the heater vibrates the phone")
        # (Headless chromium lets audio start before a gesture, so this sees the sound play, not the
        # resume itself.)
        check(s.state()["audio"] == "running", "the sound plays after the first tap: %s" % s.state()["audio"])
        problems = s.browser.problems()
        check(not problems, "no console errors: %s" % problems)
    finally:
        s.close()


def test_the_checks_see_a_black_or_broken_page(server):
    """The checks above look at what a player sees: a canvas that shows nothing, or a GL call that
    WebGL refused, must fail them."""
    s = Session(server, "?autobend=0")
    try:
        s.open()
        s.wait_playing()
        check_level_drawn(s, "the page as it is")
        for blackout in ("brightness(0)", "opacity(0)"):
            s.browser.evaluate("document.getElementById('canvas').style.filter = '%s'" % blackout)
            s.browser.pump(0.2)
            try:
                check_level_drawn(s, "a canvas under " + blackout)
            except Check_Failed:
                pass
            else:
                raise Check_Failed("a canvas under %s passed for a drawn level" % blackout)
        check(not s.browser.problems(), "no problems before the refused call: %s" % s.browser.problems())
        s.browser.evaluate("(function () { var gl = document.getElementById('canvas').getContext('webgl2');"
                           " gl.useProgram(null); gl.drawArrays(gl.TRIANGLES, 0, 3); })()")
        s.browser.pump(0.5)
        check(any("INVALID_OPERATION" in p for p in s.browser.problems()), "a refused GL call is a problem: %s"
              % s.browser.problems())
    finally:
        s.close()


def play_the_level_with_touch(s, timeout=240):
    """The level bot plays the level in play and sells its sign, its finger's every press, drag
    and release performed as the browser's own touch events. Returns the bot's last phase."""
    kinds = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}
    deadline = time.time() + timeout
    phase = "waiting"
    while time.time() < deadline and phase not in ("sold", "failed"):
        step = json.loads(s.browser.evaluate("Module.ccall('neon_bot_touches', 'string')"))
        phase = step["phase"]
        for kind, x, y in step["touches"]:
            s.browser.touch(kinds[kind], x, y)
        # The touches reach the game at its next frame's input; the bot looks again after that.
        s.browser.wait_for("Module.ccall('neon_frame', 'number') > %d" % step["frame"], 5, 0.01)
    return phase


def test_the_first_level_is_played_with_touch(server):
    # Adverts play by themselves (?ads=watch, as on the runner) rather than as cards to close,
    # which the bot does not do.
    s = Session(server, "?ads=watch")
    try:
        s.open()
        s.wait_playing()
        before = s.state()
        check(before["level_index"] == 0, "the first level: %s" % before)
        phase = play_the_level_with_touch(s)
        after = s.state()
        check(phase == "sold", "the level was crafted and its sign sold (the bot ended %s): %s" % (phase, after))
        check(after["coins"] > before["coins"], "coins earned: %d, then %d" % (before["coins"], after["coins"]))
        check(s.browser.wait_for("JSON.parse(Module.ccall('neon_state','string')).level_index === 1", 30),
              "the next level comes: %s" % s.state())
        problems = s.browser.problems()
        check(not problems, "no console errors: %s" % problems)
    finally:
        s.close()


def set_hidden(browser, hidden):
    """The page as the browser reports it when the player switches to another tab or locks the phone."""
    browser.evaluate("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                     "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
                     "document.dispatchEvent(new Event('visibilitychange'))"
                     % ("true" if hidden else "false", "hidden" if hidden else "visible"))


def test_a_hidden_page_stands_still(server):
    s = Session(server)
    try:
        s.open()
        s.wait_playing()
        set_hidden(s.browser, True)
        time.sleep(0.1)
        before = s.state()
        time.sleep(0.5)
        after = s.state()
        check(after["paused"] and after["time"] == before["time"], "game time stands still: %s then %s" % (
            before["time"], after["time"]))
        # Nothing is drawn while hidden, as on a frame the game skips because its picture did not
        # change: the canvas must go on showing the last picture drawn.
        check_level_drawn(s, "the canvas after frames that drew nothing")
        set_hidden(s.browser, False)
        check(s.browser.wait_for("!JSON.parse(Module.ccall('neon_state','string')).paused", 5), "visible again")
        time.sleep(0.3)
        resumed = s.state()
        check(resumed["time"] > after["time"], "the game goes on")
        check(resumed["time"] - after["time"] < 1.0, "without making up the hidden time: %s" % (
            resumed["time"] - after["time"]))
    finally:
        s.close()


def test_the_save_lives_in_browser_storage_across_reloads(server):
    s = Session(server)
    try:
        s.open()
        s.wait_playing()
        check(s.browser.evaluate("Module.ccall('neon_save_progress', 'number', ['number', 'number'], [321, 2])") == 1,
              "the save was taken")
        item = json.loads(s.browser.evaluate("localStorage.getItem('%s')" % SAVE_ITEM))
        check(item["ints"]["Coins"] == 321 and item["ints"]["Current_Level_Index"] == 2,
              "one item holds the whole save: %s" % item)
        s.browser.reload()
        s.wait_ready()
        s.wait_playing()
        state = s.state()
        check(state["coins"] == 321 and state["level_index"] == 2, "coins and level survive a reload: %s" % state)
        check_level_drawn(s, "the saved level after the reload")

        # A save that is not ours is never overwritten, and the game says why it cannot save.
        s.browser.evaluate("localStorage.setItem('%s', 'not a save')" % SAVE_ITEM)
        s.browser.reload()
        s.wait_ready()
        state = s.state()
        check(not state["store_healthy"] and "not readable" in state["store_problem"], "says so: %s" % state)
        s.browser.evaluate("Module.ccall('neon_save_progress', 'number', ['number', 'number'], [5, 0])")
        check(s.browser.evaluate("localStorage.getItem('%s')" % SAVE_ITEM) == "not a save", "left untouched")
        problems = s.browser.problems()
        check(not problems, "no console errors: %s" % problems)
    finally:
        s.close()


def test_a_storage_that_refuses_writes_says_so(server):
    s = Session(server)
    try:
        s.browser.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "Storage.prototype.setItem = function () {"
            " throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };"))
        s.open()
        s.wait_playing()
        taken = s.browser.evaluate("Module.ccall('neon_save_progress', 'number', ['number', 'number'], [7, 1])")
        state = s.state()
        check(taken == 0, "the save is reported as failed")
        check("QuotaExceededError" in state["store_problem"], "with the browser's reason: %s" % state)
        check(state["store_healthy"], "the save already stored is still read")
    finally:
        s.close()


def test_without_webgl2_the_page_says_so(server):
    s = Session(server, flags=("--disable-webgl", "--disable-webgl2"))
    try:
        s.browser.navigate(server.url("neon.html"))
        check(s.browser.wait_for(PROBLEM, 30), "the page tells the player")
        message = s.browser.evaluate("document.getElementById('message').textContent")
        check("needs WebGL2" in message, "in plain words: %s" % message)
    finally:
        s.close()


def measure_frames(s, seconds):
    """The state after `seconds` of the level standing still, and after `seconds` of the heater
    dragged up and down the tube (every frame then changes: the tube's colours, the flame)."""
    s.browser.evaluate("Module.ccall('neon_reset_stats', null)")
    before = s.state()
    time.sleep(seconds)
    still = s.state()
    path = s.heating_path()
    s.browser.touch("touchStart", *path["heater"])
    s.browser.evaluate("Module.ccall('neon_reset_stats', null)")
    heating_from = s.state()
    start = time.time()
    while time.time() - start < seconds:
        for x, y in path["path"] + path["path"][-2:0:-1]:
            s.browser.touch("touchMove", x, y)
            time.sleep(0.05)
    heating = s.state()
    s.browser.touch("touchEnd", 0, 0)
    return (before, still), (heating_from, heating)


def pass_report(first, last):
    frames = last["timed_frames"] - first["timed_frames"]
    if frames <= 0:
        return "no frames timed"
    passes = ["%s %.1f" % (name, (seconds - first["pass_seconds"].get(name, 0.0)) * 1000.0 / frames)
              for name, seconds in last["pass_seconds"].items()]
    return ", ".join(passes) + " ms"


def test_frame_rate_at_540x960_with_glow(server, seconds):
    s = Session(server, "?glow&autobend=0")
    try:
        s.open()
        s.wait_playing()
        time.sleep(1.0)
        for what, (_, state) in zip(("the level standing still", "while the heater is dragged"),
                                    measure_frames(s, seconds)):
            check(state["glow"], "the glow view was drawn")
            check(state["measured_frames"] > 0, "frames were drawn")
            print("  frame rate at 540x960 with glow, SwiftShader, %s: %.1f frames per second (goal: 60); "
                  "drawing %.0f %%, game %.1f %% of the time; of %d frames %d unchanged (nothing drawn), %d drawn "
                  "only where the picture changed" % (what, state["fps"], state["render_share"] * 100,
                                                  state["game_share"] * 100, state["measured_frames"],
                                                  state["unchanged_frames"], state["partly_drawn_frames"]))
    finally:
        s.close()
    print_pass_times(server, seconds)


def print_pass_times(server, seconds):
    """Where the drawing time goes, standing still and heating: the level again with the GPU waited
    for after each drawing pass (which slows the frames it times)."""
    s = Session(server, "?glow&autobend=0&passtimes")
    try:
        s.open()
        s.wait_playing()
        time.sleep(1.0)
        for what, (first, last) in zip(("standing still", "heating"), measure_frames(s, seconds)):
            print("  drawing passes, %s (the GPU waited for after each; %.1f frames per second so): %s" % (
                what, last["fps"], pass_report(first, last)), flush=True)
    finally:
        s.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build-web")
    parser.add_argument("--fps-seconds", type=float, default=5.0)
    args = parser.parse_args()
    folder = os.path.join(args.build, "bin")
    if not os.path.exists(os.path.join(folder, "neon.html")):
        print("web tests: %s/neon.html is missing (build the web target first)" % folder)
        print("0 passed, 1 failed")
        return 1
    sizes = {name: os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)}
    print("  page files: %s; wasm %.2f MB (goal: 3 MB or less), whole page %.2f MB (goal: 6 MB or less)" % (
        ", ".join("%s %d kB" % (n, v // 1024) for n, v in sorted(sizes.items())),
        sizes.get("neon.wasm", 0) / 1e6, sum(sizes.values()) / 1e6))
    server = Page_Server(folder)
    tests = [
        ("page loads and draws the level", lambda: test_page_loads_and_draws_the_level(server)),
        ("touch drag of the heater turns the glass hot", lambda: test_drag_of_the_heater_turns_the_glass_hot(server, "touch")),
        ("mouse drag of the heater turns the glass hot", lambda: test_drag_of_the_heater_turns_the_glass_hot(server, "mouse")),
        ("the checks see a black or broken page", lambda: test_the_checks_see_a_black_or_broken_page(server)),
        ("the first level is played with touch", lambda: test_the_first_level_is_played_with_touch(server)),
        ("a hidden page stands still", lambda: test_a_hidden_page_stands_still(server)),
        ("the save lives in browser storage across reloads", lambda: test_the_save_lives_in_browser_storage_across_reloads(server)),
        ("a storage that refuses writes says so", lambda: test_a_storage_that_refuses_writes_says_so(server)),
        ("without WebGL2 the page says so", lambda: test_without_webgl2_the_page_says_so(server)),
        ("frame rate at 540x960 with glow", lambda: test_frame_rate_at_540x960_with_glow(server, args.fps_seconds)),
    ]
    passed = failed = 0
    try:
        for name, run in tests:
            start = time.time()
            try:
                run()
                passed += 1
                print("web test passed: %s (%.1f s)" % (name, time.time() - start))
            except Exception as e:  # a failed check or a browser that misbehaved
                failed += 1
                print("web test FAILED: %s: %s" % (name, e))
                if not isinstance(e, Check_Failed):
                    traceback.print_exc()
    finally:
        server.close()
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
