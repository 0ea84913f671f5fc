# Browser: a headless Chromium driven over the DevTools protocol, and the page server, for the web
# tests and the web frame-rate report. Standard library only: the protocol runs over the pipe that
# --remote-debugging-pipe opens (fd 3 in, fd 4 out, messages ended by a NUL byte).
import base64
import fcntl
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time
import zlib


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Quiet_Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".svg": "image/svg+xml", ".js": "text/javascript"}

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Always the files just built, never a cached page from an earlier build.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Page_Server:
    """Serves a folder on 127.0.0.1 (port 0: any free port) from a thread."""

    def __init__(self, folder, port=0):
        handler = functools.partial(Quiet_Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Protocol_Error(Exception):
    pass


class Browser:
    """One headless Chromium with one page; a fresh profile per instance."""

    def __init__(self, width=540, height=960, chromium=None, extra_flags=()):
        self.chromium = chromium or find_chromium()
        if not self.chromium:
            raise FileNotFoundError("chromium is not installed")
        self.profile = tempfile.mkdtemp(prefix="neon-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def child_fds():
            # Onto fds 3 and 4 by way of high numbers, so neither end overwrites the other.
            r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
            w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(r, 3)
            os.dup2(w, 4)

        flags = [
            "--headless", "--no-sandbox", "--remote-debugging-pipe", "--no-first-run",
            "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--mute-audio", "--autoplay-policy=user-gesture-required",
            # WebGL2 without a GPU: the SwiftShader software renderer.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            # Frames as fast as the page draws them, not throttled as a background page.
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
        ] + list(extra_flags)
        self.process = subprocess.Popen([self.chromium] + flags + ["about:blank"], preexec_fn=child_fds,
                                        close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.mouse_held = False
        self.next_id = 0
        self.events = []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    # --- protocol ---
    def _send(self, message):
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")

    def _read_message(self, timeout):
        deadline = time.time() + timeout
        while b"\0" not in self.buffer:
            if time.time() > deadline:
                raise TimeoutError("no answer from chromium")
            ready, _, _ = select.select([self.from_browser], [], [], max(0.0, deadline - time.time()))
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise Protocol_Error("chromium closed the pipe (exit %s)" % self.process.poll())
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, timeout=60, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        self._send(message)
        while True:
            answer = self._read_message(timeout)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise Protocol_Error("%s: %s" % (method, answer["error"].get("message")))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def pump(self, seconds):
        """Takes in the events that arrive within `seconds`."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                self.events.append(self._read_message(deadline - time.time()))
            except TimeoutError:
                break

    # --- page ---
    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise Protocol_Error("page threw: %s" % result["exceptionDetails"].get("exception", {}).get(
                "description", result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=True)

    def wait_for(self, expression, timeout=30, interval=0.05):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.evaluate(expression):
                    return True
            except Protocol_Error:
                pass
            time.sleep(interval)
        return False

    def problems(self):
        """Console errors, uncaught exceptions, browser error entries and WebGL's own complaints
        (a call it refused, which it reports as a warning and which often leaves the canvas black)
        seen so far."""
        found = []
        for e in self.events:
            method, p = e.get("method"), e.get("params", {})
            if method == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
                found.append("console.error: " + " ".join(str(a.get("value", a.get("description", "")))
                                                          for a in p.get("args", [])))
            elif method == "Runtime.exceptionThrown":
                d = p.get("exceptionDetails", {})
                found.append("exception: " + d.get("exception", {}).get("description", d.get("text", "")))
            elif method == "Log.entryAdded" and (p.get("entry", {}).get("level") == "error" or (
                    p["entry"].get("source") == "rendering" and p["entry"].get("level") == "warning")):
                found.append("browser: " + p["entry"].get("text", ""))
        return found

    def touch(self, kind, x, y):
        """kind: touchStart, touchMove, touchEnd; x, y in CSS pixels of the page."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def mouse(self, kind, x, y):
        """kind: mousePressed, mouseMoved, mouseReleased (the left button held from press to release);
        x, y in CSS pixels of the page."""
        self.mouse_held = kind == "mousePressed" or (kind == "mouseMoved" and self.mouse_held)
        button = "left" if kind != "mouseMoved" or self.mouse_held else "none"
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  buttons=1 if self.mouse_held else 0, clickCount=0 if kind == "mouseMoved" else 1)

    def screenshot(self):
        """The page as an Image (RGB rows, top first)."""
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        return Image.from_png(data)

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)


class Image:
    """A decoded 8-bit RGB or RGBA PNG (what Chromium's screenshots are)."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    @staticmethod
    def from_png(data):
        assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
        pos, idat, header = 8, b"", None
        while pos < len(data):
            length = int.from_bytes(data[pos:pos + 4], "big")
            kind = data[pos + 4:pos + 8]
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                header = body
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
        depth, color, interlace = header[8], header[9], header[12]
        assert depth == 8 and color in (2, 6) and interlace == 0, "unexpected PNG layout"
        channels = 3 if color == 2 else 4
        raw = zlib.decompress(idat)
        stride = width * channels
        rows, prev, i = [], bytearray(stride), 0
        for _ in range(height):
            kind = raw[i]
            line = bytearray(raw[i + 1:i + 1 + stride])
            i += 1 + stride
            for x in range(stride):
                a = line[x - channels] if x >= channels else 0
                b = prev[x]
                c = prev[x - channels] if x >= channels else 0
                if kind == 1:
                    line[x] = (line[x] + a) & 255
                elif kind == 2:
                    line[x] = (line[x] + b) & 255
                elif kind == 3:
                    line[x] = (line[x] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(bytes(line))
            prev = line
        return Image(width, height, channels, rows)

    def at(self, x, y):
        x = min(max(int(x), 0), self.width - 1)
        y = min(max(int(y), 0), self.height - 1)
        o = x * self.channels
        return tuple(self.rows[y][o:o + 3])
