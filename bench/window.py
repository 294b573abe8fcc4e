#!/usr/bin/env python3
"""Peak memory and start-up of the window game beside a bare SDL window with a GL context.

Runs interleaved rounds on fresh saves and prints medians:
  - peak resident memory (kB) of `tollbrook --frames 90` and of the bare probe (the benchmark
    program's start-up probe: SDL, a GL 3.3 context, one cleared frame);
  - milliseconds from the spawn to the first presented frame: the game's "first frame presented"
    log line, and the bare probe's own report.

Needs a display; the figures in the README come from
  xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 bench/window.py [ROUNDS]
TOLLBROOK and TOLLBROOK_BENCH override the executables (default build/release/...).
"""
import datetime
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.environ.get("TOLLBROOK", os.path.join(ROOT, "build/release/src/tollbrook"))
BENCH = os.environ.get("TOLLBROOK_BENCH", os.path.join(ROOT, "build/release/bench/tollbrook_bench"))
LOG_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d\d\d) \w first frame presented", re.MULTILINE)


def run(arguments, environment=None):
    """Runs to the end under GNU time; returns (wall start, output, peak resident kB)."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.time()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *arguments],
                              capture_output=True, text=True, env=environment, check=False)
        if done.returncode != 0:
            sys.exit(f"{arguments[0]} failed ({done.returncode}):\n{done.stderr[-2000:]}")
        return start, done.stdout + done.stderr, int(report.read().split()[-1])


def game(frames):
    with tempfile.TemporaryDirectory() as save:
        return run([GAME, "--frames", str(frames), "--save-dir", save, "--log-level", "info"])


def first_frame_ms(start, output):
    found = LOG_LINE.search(output)
    if not found:
        sys.exit("the game logged no first frame")
    hours, minutes, seconds, millis = (int(part) for part in found.groups())
    day = datetime.datetime.fromtimestamp(start).replace(hour=0, minute=0, second=0, microsecond=0)
    presented = day.timestamp() + hours * 3600 + minutes * 60 + seconds + millis / 1000
    return (presented - start) * 1000


def bare():
    environment = dict(os.environ, TOLLBROOK_STARTUP_PROBE="bare",
                       TOLLBROOK_STARTUP_T0_NS=str(time.monotonic_ns()))
    _, output, peak = run([BENCH], environment)
    found = re.search(r"first-frame-ns=(\d+)", output)
    if not found:
        sys.exit("the bare probe reported nothing")
    return int(found.group(1)) / 1e6, peak


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    rows = []
    for _ in range(rounds):
        bare_ms, bare_peak = bare()
        start, output, _ = game(1)
        game_ms = first_frame_ms(start, output)
        _, _, game_peak = game(90)
        rows.append((game_ms, bare_ms, game_peak, bare_peak))
    game_ms, bare_ms, game_peak, bare_peak = (statistics.median(column) for column in zip(*rows))
    print(f"rounds {rounds}, medians")
    print(f"first frame presented    game {game_ms:6.1f} ms  bare {bare_ms:6.1f} ms  ratio {game_ms / bare_ms:.3f}")
    print(f"peak memory, 90 frames   game {game_peak / 1024:6.1f} MB  bare {bare_peak / 1024:6.1f} MB"
          f"  game - bare {(game_peak - bare_peak) / 1024:.1f} MB")


if __name__ == "__main__":
    main()
