#!/usr/bin/env python3
"""The browser test: builds the page (scripts/web.sh), serves it on 127.0.0.1 and plays it in
headless Chromium at a small phone's size (360x640) and at 1080x2340 (360x780 CSS pixels at a
device scale factor of 3). Checks the state dump after 600 frames, taps office 1 where the page
says its building is and checks that its window opened, keeps the save across a reload in the
middle of play, and reads the safe area. Screenshots, dumps and the measured sizes stay in the
output folder. Exits 77 (skipped) only when emscripten or Chromium is not installed."""

import argparse
import gzip
import json
import os
import shutil
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_browser import Browser, find_chromium  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGE_DIR = os.path.join(ROOT, "build", "web")
SKIP = 77
SIZES = [("360x640", 360, 640, 1), ("1080x2340", 360, 780, 3)]
DOWNLOAD_BUDGET = 6 * 1024 * 1024


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def serve(port):
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "-d", PAGE_DIR,
                               str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return server
        except OSError:
            time.sleep(0.1)
    server.kill()
    raise Failure(f"the page server did not start on port {port}")


def download_size():
    sizes = {}
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        with open(os.path.join(PAGE_DIR, name), "rb") as page_file:
            raw = page_file.read()
        sizes[name] = {"bytes": len(raw), "gzip": len(gzip.compress(raw, 9))}
    return sizes


class Run:
    def __init__(self, browser, base, output, size):
        self.browser, self.base, self.output, self.size = browser, base, output, size

    def play(self, query, frames_timeout=900):
        self.browser.navigate(f"{self.base}/index.html?{query}")
        state = json.loads(self.browser.wait_for_text("state", frames_timeout))
        report = json.loads(self.browser.wait_for_text("report", 10))
        return state, report

    def keep(self, name, content):
        with open(os.path.join(self.output, f"{self.size}-{name}"), "w") as out:
            json.dump(content, out, indent=2)


def live(browser, timeout, what, until):
    """The state and report of the game playing on the page, once `until` holds for them."""
    deadline = time.monotonic() + timeout
    probe = ("(function(){Module._TollbrookShowState();"
             "return JSON.parse(document.getElementById('live-state').textContent);})()")
    while time.monotonic() < deadline:
        seen = browser.evaluate(probe)
        if seen and until(seen):
            return seen
        time.sleep(0.5)
    raise Failure(f"{what} did not happen in {timeout} s of play")


def play_at(browser, base, output, label, width, height, scale, figures):
    run = Run(browser, base, output, label)
    browser.open_page(width, height, scale)

    # 600 frames of a fresh game: location 1 is loaded and deliveries earned coins.
    state, report = run.play("frames=600&save=fresh")
    run.keep("state.json", state)
    browser.screenshot(os.path.join(output, f"{label}.png"))
    first_frame = float(browser.wait_for_text("first-frame", 5))
    figures[label] = {"firstFrameMs": round(first_frame)}
    check(report["canvas"]["width"] == round(width * scale) and report["canvas"]["height"] == round(height * scale),
          f"{label}: the canvas is {report['canvas']}, not the phone's physical pixels")
    check(state["location"] == 1, f"{label}: location {state['location']} is loaded, not 1")
    check(state["coins"] > 0, f"{label}: no coins earned in 600 frames ({state['coins']})")
    check(len(state["offices"]) >= 1, f"{label}: no office in the dump")
    commits = browser.evaluate("Module.tollbrookStores.get('tollbrook:/save').commits")
    check(0 < commits <= 601, f"{label}: {commits} save transactions in 600 frames, not at most one a frame")
    figures[label]["saveTransactions"] = commits

    # A tap on office 1's building opens its window.
    office = next((o for o in report["offices"] if o["idInLocation"] == 1), None)
    check(office is not None and office["building"] is not None, f"{label}: office 1 is not on screen: {report}")
    x, y = office["building"]["x"], office["building"]["y"]
    state, report = run.play(f"frames=150&save=fresh&tap={x:.1f},{y:.1f}@120")
    run.keep("after-tap.json", {"tap": [x, y], "state": state, "report": report})
    browser.screenshot(os.path.join(output, f"{label}-office1.png"))
    check(1 in report["openOfficeWindows"], f"{label}: tapping ({x:.0f}, {y:.0f}) opened {report['openOfficeWindows']}")

    # The save outlives a reload in the middle of play: played on its own clock until it has
    # earned coins, and on long enough for the game to have saved them (it saves its coins every
    # second), the page is reloaded, and the reloaded game has at least those coins.
    browser.navigate(f"{base}/index.html?save=fresh")
    browser.wait_for_text("first-frame", 120)
    before = live(browser, 300, f"{label}: coins earned", lambda seen: seen["state"]["coins"] > 0)["state"]["coins"]
    time.sleep(3)
    state, _ = run.play("frames=30")
    run.keep("after-reload.json", state)
    check(state["coins"] >= before, f"{label}: {before} coins before the reload, {state['coins']} after it")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=os.path.join(ROOT, "build", "web-test"))
    parser.add_argument("--no-build", action="store_true", help="test the page already in build/web")
    args = parser.parse_args()
    chromium = find_chromium()
    if shutil.which("emcc") is None or chromium is None:
        missing = [name for name, found in (("emscripten", shutil.which("emcc")), ("chromium", chromium)) if not found]
        print(f"SKIPPED: the browser test needs {' and '.join(missing)}, which could not be installed "
              "(scripts/deps.sh --with-web installs them as root)")
        return SKIP
    os.makedirs(args.output, exist_ok=True)
    figures = {}
    if not args.no_build:
        started = time.monotonic()
        subprocess.run([os.path.join(ROOT, "scripts", "web.sh")], check=True)
        figures["buildSeconds"] = round(time.monotonic() - started)
    figures["download"] = download_size()
    total = sum(part["gzip"] for name, part in figures["download"].items() if name != "index.html")
    figures["downloadGzipBytes"] = total
    port = free_port()
    server = serve(port)
    browser = Browser(chromium)
    try:
        for label, width, height, scale in SIZES:
            play_at(browser, f"http://127.0.0.1:{port}", args.output, label, width, height, scale, figures)
        # The safe area: the page's insets in CSS pixels become physical pixels at the scale factor.
        browser.open_page(360, 780, 3)
        _, report = Run(browser, f"http://127.0.0.1:{port}", args.output, "insets").play(
            "frames=30&save=fresh&inset=0,24,0,16")
        check(report["safeArea"] == {"left": 0, "top": 72, "right": 0, "bottom": 48},
              f"insets 0,24,0,16 at scale 3 became {report['safeArea']}")
        check(total <= DOWNLOAD_BUDGET, f"the page downloads {total} bytes gzipped, over {DOWNLOAD_BUDGET}")
    except Failure as failure:
        print("FAILED:", failure)
        print("the page's console:\n  " + "\n  ".join(browser.console[-40:]))
        return 1
    finally:
        browser.close()
        server.terminate()
        server.wait()
        with open(os.path.join(args.output, "figures.json"), "w") as out:
            json.dump(figures, out, indent=2)
    print(json.dumps(figures, indent=2))
    print(f"browser test passed; screenshots and dumps in {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
