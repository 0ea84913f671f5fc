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


def warmest(image, x, y):
    """Across a short line over the tube the shading varies: the most orange of its pixels."""
    best = -1000
    for dx in range(-15, 16, 2):
        r, _, b = image.at(x + dx, y)
        best = max(best, r - b)
    return best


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
        path = s.heating_path()
        check("glass" in path, "a tube and a heater in the level: %s" % path)
        s.browser.pump(0.3)
        image = s.browser.screenshot()
        background = image.at(*logical_to_css(540, 1000))
        points = path["path"][1:] + [path["glass"]]
        drawn = sum(1 for x, y in points if any(image.at(x + dx, y) != background for dx in range(-12, 13, 3)))
        check(drawn == len(points), "the tube is drawn where the camera projects it (%d of %d)" % (drawn, len(points)))
        first = s.browser.evaluate("window.neonFirstFrameMs")
        runtime = s.browser.evaluate("window.neonRuntimeMs")
        print("  first frame %.0f ms after the page began to load (goal: 1500 ms or less): files fetched and "
              "compiled after %.0f ms, the game's start-up and first frame %.0f ms" % (first, runtime, first - runtime))
        problems = s.browser.problems()
        check(not problems, "no console errors: %s" % problems)
    finally:
        s.close()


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
        path = s.heating_path()
        check("heater" in path, "a heater and a tube in the level: %s" % path)
        gx, gy = path["glass"]
        cold = warmest(s.browser.screenshot(), gx, gy)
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
        hot = warmest(s.browser.screenshot(), gx, gy)
        check(hot > cold + 60, "the heated stretch glows orange where it was cold glass (%d, then %d)" % (cold, hot))
        check(not s.heating_path().get("heater_selected"), "letting go puts the heater down")
        check(s.state()["vibrations"] >= 1, "picking up the heater vibrates the phone")
        # (Headless chromium lets audio start before a gesture, so this sees the sound play, not the
        # resume itself.)
        check(s.state()["audio"] == "running", "the sound plays after the first tap: %s" % s.state()["audio"])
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


def test_frame_rate_at_540x960_with_glow(server, seconds):
    s = Session(server, "?glow")
    try:
        s.open()
        s.wait_playing()
        time.sleep(1.0)
        s.browser.evaluate("Module.ccall('neon_reset_stats', null)")
        time.sleep(seconds)
        state = s.state()
        check(state["glow"], "the glow view was drawn")
        check(state["measured_frames"] > 0, "frames were drawn")
        print("  frame rate at 540x960 with glow, SwiftShader: %.1f frames per second (goal: 60); "
              "drawing %.0f %%, game %.1f %% of the time" % (state["fps"], state["render_share"] * 100,
                                                            state["game_share"] * 100))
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
