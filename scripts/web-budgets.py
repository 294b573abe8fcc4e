#!/usr/bin/env python3
"""Measures the web page's budgets side by side: the download (gzip -9 of index.js, index.wasm and
index.data), the first frame in headless Chromium (median of five fresh loads at 360x640), and the
simulator built for node against the native one on the same run (speedRatio = game seconds per
wall second). Builds what it needs: scripts/web.sh --node and the release preset's tollbrook."""

import gzip
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_browser import Browser, find_chromium  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIM = ["sim", "--seconds", "1800", "--bot", "greedy", "--seed", "1", "--json"]


def run_json(command):
    return json.loads(subprocess.run(command, check=True, capture_output=True, text=True, cwd=ROOT).stdout)


def main():
    subprocess.run([os.path.join(ROOT, "scripts", "web.sh"), "--node"], check=True)
    subprocess.run(["cmake", "--preset", "release"], check=True, cwd=ROOT, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "--target", "tollbrook", "-j4"], check=True, cwd=ROOT)
    page = os.path.join(ROOT, "build", "web")
    sizes = {}
    for name in ("index.js", "index.wasm", "index.data"):
        with open(os.path.join(page, name), "rb") as part:
            sizes[name] = len(gzip.compress(part.read(), 9))
    print(f"download, gzip -9: {sum(sizes.values())} bytes ({sizes})")

    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "-d", page, "8093"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    firsts = []
    try:
        for _ in range(5):
            browser = Browser(find_chromium())
            try:
                browser.open_page(360, 640, 1)
                browser.navigate("http://127.0.0.1:8093/index.html?frames=30&save=fresh")
                firsts.append(float(browser.wait_for_text("first-frame", 120)))
                browser.wait_for_text("state", 120)
            finally:
                browser.close()
    finally:
        server.terminate()
        server.wait()
    print(f"first frame after the page started loading: median {statistics.median(firsts):.0f} ms "
          f"(each: {', '.join(f'{f:.0f}' for f in firsts)})")

    native = run_json([os.path.join(ROOT, "build", "release", "src", "tollbrook")] + SIM)
    node = run_json(["node", "--no-experimental-fetch", os.path.join(ROOT, "build", "web-build", "node", "tollbrook.js")] + SIM)
    same = {k: v for k, v in native.items() if k not in ("wallSeconds", "speedRatio")} == \
        {k: v for k, v in node.items() if k not in ("wallSeconds", "speedRatio")}
    print(f"simulator, 1800 s greedy: native {native['wallSeconds']:.2f} s (x{native['speedRatio']:.0f}), "
          f"node {node['wallSeconds']:.2f} s (x{node['speedRatio']:.0f}): node runs at "
          f"{node['speedRatio'] / native['speedRatio']:.2f} of native; same report: {same}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
