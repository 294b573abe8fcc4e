#!/usr/bin/env python3
"""The browser test: builds the page (scripts/web.sh), serves it on 127.0.0.1 and plays it in
headless Chromium at a small phone's size (360x640) and at 1080x2340 (360x780 CSS pixels at a
device scale factor of 3). Checks the state dump after 600 frames, taps office 1 where the page
says its building is and checks that its window opened (with the page's scripted tap, and with a
real touch from the browser, which also starts the sound), keeps the save across a reload in the
middle of play, watches an advertisement and checks that its revenue report reached the page's
server over HTTP, and reads the safe area. Screenshots, dumps and the measured sizes stay in the
output folder. Exits 77 (skipped) only when emscripten or Chromium is not installed."""

import argparse
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import threading
import time
import urllib.parse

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


class PageServer(http.server.ThreadingHTTPServer):
    """The page's files on 127.0.0.1, and the revenue endpoint: its requests are kept."""

    def __init__(self):
        self.revenue_reports = []
        handler = functools.partial(PageHandler, directory=PAGE_DIR)
        super().__init__(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)
        self.thread.start()

    @property
    def base(self):
        return f"http://127.0.0.1:{self.server_address[1]}"

    def stop(self):
        self.shutdown()
        self.server_close()


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        address = urllib.parse.urlsplit(self.path)
        if address.path != "/rt-revenue-api/":
            super().do_GET()
            return
        self.server.revenue_reports.append(address.query)
        body = b"recorded"
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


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
    # earned coins, the page is reloaded at once, and the reloaded game has at least those coins.
    # The browser aborts the save's transaction still open as the page goes, so what the last
    # frames committed comes back from the journal.
    browser.navigate(f"{base}/index.html?save=fresh")
    browser.wait_for_text("first-frame", 120)
    before = live(browser, 300, f"{label}: coins earned", lambda seen: seen["state"]["coins"] > 0)["state"]["coins"]
    state, _ = run.play("frames=30")
    run.keep("after-reload.json", state)
    check(state["coins"] >= before, f"{label}: {before} coins before the reload, {state['coins']} after it")


def touch_office(browser, base, output):
    """A real touch from the browser on office 1's building opens the window too, and as the
    player's first gesture it lets the page's sound start. A click is a press and release within
    0.2 s of game time, and a software renderer under load can take longer than that for one
    frame: the game therefore plays a scripted run, whose frames are 1/30 s each, and the touch
    is released one animation frame after it was pressed."""
    label = "360x640"
    browser.open_page(360, 640, 1)
    run = Run(browser, base, output, label)
    browser.navigate(f"{base}/index.html?frames=1000000&save=fresh")
    browser.wait_for_text("first-frame", 120)
    # The camera turns into place as the location arrives: the building's point is taken once it
    # stays put between two readings.
    last = {}

    def settled(seen):
        office = next((o for o in seen["report"]["offices"] if o["idInLocation"] == 1 and o["building"]), None)
        point, previous = (office or {}).get("building"), last.get("point")
        last["point"] = point
        return point is not None and previous is not None and \
            abs(point["x"] - previous["x"]) < 0.5 and abs(point["y"] - previous["y"]) < 0.5

    live(browser, 120, f"{label}: office 1 on screen and still", settled)
    touch = last["point"]
    browser.touch_tap(touch["x"], touch["y"])
    seen = live(browser, 60, f"{label}: office 1's window after a touch at ({touch['x']:.0f}, {touch['y']:.0f})",
                lambda seen: 1 in seen["report"]["openOfficeWindows"] and seen["report"]["sound"]["played"] > 0)
    browser.screenshot(os.path.join(output, f"{label}-touch.png"))
    # The browser starts an audio context asynchronously, so the state is waited for.
    seen = live(browser, 30, f"{label}: the sound starting with the first touch",
                lambda seen: seen["report"]["sound"]["state"] == "running")
    run.keep("after-touch.json", {"touch": touch, "report": seen["report"]})


def replay_journal(browser, base, output):
    """The save's journal in localStorage: changes left in it (a transaction the browser aborted
    as the tab closed) come back on the next load; a damaged one is kept aside and not used. The
    journal is planted from another page of the same origin, since the game's own page writes its
    journal once more as it goes."""
    run = Run(browser, base, output, "journal")
    key = "tollbrook:/save:journal"

    def plant(text):
        browser.navigate(f"{base}/no-game-here")
        deadline = time.monotonic() + 20
        while browser.evaluate("location.pathname + document.readyState") != "/no-game-herecomplete":
            check(time.monotonic() < deadline, "the page of the same origin did not load")
            time.sleep(0.1)
        browser.evaluate(f"localStorage.setItem('{key}', {json.dumps(text)})")

    browser.open_page(360, 640, 1)
    run.play("frames=30&save=fresh")
    plant(json.dumps([["BusinessOwner Coins", {"t": "s", "v": "4321"}]]))
    state, _ = run.play("frames=30")
    check(state["coins"] == 4321, f"the journal's 4321 coins came back as {state['coins']}")
    plant(json.dumps([["BusinessOwner Coins", {"t": "x"}]]))
    state, _ = run.play("frames=30")
    check(state["coins"] == 4321, f"with a damaged journal the save's 4321 coins became {state['coins']}")
    aside = browser.evaluate(f"Object.keys(localStorage).filter(function(k){{return k.indexOf('{key}.corrupt-')===0;}})")
    check(len(aside) == 1, f"the damaged journal was not kept aside: {aside}")


def watch_advertisement(browser, server, output):
    """A press on the x2 booster shows a house advertisement, whose revenue report is an HTTP GET
    from the page to the server that served it."""
    run = Run(browser, server.base, output, "ads")
    browser.open_page(360, 640, 1)
    for frames in (150, 300, 600):
        _, report = run.play(f"frames={frames}&save=fresh")
        if report["boosterX2"]:
            break
    check(report["boosterX2"], f"no advertisement was ready in {frames} frames: {report}")
    point = report["boosterX2"]
    reports_before = len(server.revenue_reports)
    _, report = run.play(f"frames={frames + 90}&save=fresh&revenue=page&tap={point['x']:.1f},{point['y']:.1f}@{frames}")
    browser.screenshot(os.path.join(output, "ads-showing.png"))
    received = server.revenue_reports[reports_before:]
    run.keep("revenue.json", {"tap": point, "received": received, "http": report["http"]})
    check(len(received) == 1, f"the server received {len(received)} revenue reports, not 1")
    keys = [key for key, _ in urllib.parse.parse_qsl(received[0], keep_blank_values=True)]
    check(keys == ["bundle", "revenue", "country", "network", "precision", "idfa"],
          f"the revenue report's query is {received[0]}")
    check(report["http"]["succeeded"] == 1 and report["http"]["failed"] == 0,
          f"the page's HTTP client counts {report['http']}, not one answered request")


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
    server = PageServer()
    browser = Browser(chromium)
    try:
        for label, width, height, scale in SIZES:
            play_at(browser, server.base, args.output, label, width, height, scale, figures)
        touch_office(browser, server.base, args.output)
        replay_journal(browser, server.base, args.output)
        watch_advertisement(browser, server, args.output)
        # The safe area: the page's insets in CSS pixels become physical pixels at the scale factor.
        browser.open_page(360, 780, 3)
        _, report = Run(browser, server.base, args.output, "insets").play(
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
        server.stop()
        with open(os.path.join(args.output, "figures.json"), "w") as out:
            json.dump(figures, out, indent=2)
    print(json.dumps(figures, indent=2))
    print(f"browser test passed; screenshots and dumps in {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
