"""Headless Chromium driven over the DevTools protocol on a pipe (no extra packages): open a
page at a phone's size, wait for an element's text, take screenshots, read the console."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time


def find_chromium():
    """Chromium on PATH, or the one named by TOLLBROOK_CHROMIUM."""
    named = os.environ.get("TOLLBROOK_CHROMIUM")
    if named:
        return named if shutil.which(named) else None
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


class Browser:
    def __init__(self, executable, log=subprocess.DEVNULL):
        self._profile = tempfile.mkdtemp(prefix="tollbrook-chromium-")
        to_child_read, self._to_child = os.pipe()
        self._from_child, from_child_write = os.pipe()
        args = [executable, "--headless=new", "--remote-debugging-pipe", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
                "--user-data-dir=" + self._profile, "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root with its sandbox
        # The child reads commands on fd 3 and writes answers on fd 4: copies that survive exec,
        # while the pipes' own descriptors do not (they are not inheritable).
        # Copied to free descriptors first, since a pipe's own may already be 3 or 4.
        def wire():
            read_end, write_end = os.dup(to_child_read), os.dup(from_child_write)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)
        self._process = subprocess.Popen(args, close_fds=False, preexec_fn=wire, stdout=subprocess.DEVNULL,
                                         stderr=log)
        os.close(to_child_read)
        os.close(from_child_write)
        self._buffer = b""
        self._next_id = 0
        self.console = []
        self._session = None

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except (OSError, RuntimeError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_child)
        os.close(self._from_child)
        shutil.rmtree(self._profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise RuntimeError("Chromium did not answer in time")
            chunk = os.read(self._from_child, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed its end of the pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True, timeout=60):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self._session:
            message["sessionId"] = self._session
        os.write(self._to_child, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("method") == "Runtime.consoleAPICalled":
                parts = answer["params"].get("args", [])
                self.console.append(" ".join(str(p.get("value", p.get("description", ""))) for p in parts))
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})

    def open_page(self, width, height, scale):
        """A new tab that looks like a phone: CSS size, device scale factor, touch."""
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self._session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                  session=False)["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def wait_for_text(self, element_id, timeout):
        """The text of <pre id=element_id> once the page wrote it; raises with the page's error."""
        deadline = time.monotonic() + timeout
        probe = (f"(function(){{var e=document.getElementById('{element_id}');"
                 "var f=document.getElementById('error');"
                 "return {text: e ? e.textContent : '', error: f ? f.textContent : ''};})()")
        while time.monotonic() < deadline:
            found = self.evaluate(probe) or {}
            if found.get("error"):
                raise RuntimeError("the page stopped: " + found["error"])
            if found.get("text"):
                return found["text"]
            time.sleep(0.25)
        raise RuntimeError(f"no #{element_id} on the page after {timeout} s")

    def touch_tap(self, x, y):
        """A real touch press and release at a CSS point of the page, one animation frame apart:
        the game sees the press on one frame and the release on the next."""
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.call("Runtime.evaluate", {"expression": "new Promise(function(done){requestAnimationFrame(done);})",
                                       "awaitPromise": True})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
