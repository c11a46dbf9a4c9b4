#!/usr/bin/env python3
"""Plays many levels headless in one run and watches the process for leaks.

    soak.py SPRITZ [--levels N] [--warmup W]      (SPRITZ_SOAK_LEVELS=N also sets the count)

After every level it samples the game's resident memory (VmRSS), threads (/proc/<pid>/status) and open
descriptors (/proc/<pid>/fd). A level's assets are kept only while it is played, next or shown, so resident
memory rises and falls by a level's worth from one level to the next; after a warm-up (W levels: the
start's first loads, the first collection screens) the trend of the samples (their least-squares slope, which
such swings do not move much) may grow by at most MAX_GROWTH_MB_PER_100_LEVELS per hundred levels, and threads
and descriptors by at most a couple over their count then.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

MAX_GROWTH_MB_PER_100_LEVELS = 4.0
MAX_EXTRA_THREADS = 2
MAX_EXTRA_DESCRIPTORS = 4
LEVEL_LINE = re.compile(r"^level (-?\d+)(?: \([^)]*\))?: ")


def trend_per_level(levels, values):
    """The least-squares slope of values over levels (0 without two distinct levels)."""
    mean_x = sum(levels) / len(levels)
    mean_y = sum(values) / len(values)
    spread = sum((x - mean_x) ** 2 for x in levels)
    if spread == 0:
        return 0.0
    return sum((x - mean_x) * (y - mean_y) for x, y in zip(levels, values)) / spread


def sample(pid):
    status = {}
    with open(f"/proc/{pid}/status") as lines:
        for line in lines:
            key, _, value = line.partition(":")
            status[key] = value.strip()
    return {
        "rss_mb": int(status["VmRSS"].split()[0]) / 1024.0,
        "threads": int(status["Threads"]),
        "fds": len(os.listdir(f"/proc/{pid}/fd")),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("spritz")
    parser.add_argument("--levels", type=int, default=int(os.environ.get("SPRITZ_SOAK_LEVELS", "100")))
    parser.add_argument("--warmup", type=int, default=120)
    args = parser.parse_args()
    if args.levels <= args.warmup:
        parser.error(f"--levels must be more than the {args.warmup} levels of the warm-up")
    samples = []  # (levels played, sample)
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        child = subprocess.Popen(
            [args.spritz, "--headless", "--autoplay", str(args.levels), "--seed", "7", "--data-dir", data],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        played = 0
        for line in child.stdout:
            if not LEVEL_LINE.match(line):
                print(line, end="")
                continue
            played += 1
            try:
                samples.append((played, sample(child.pid)))
            except (FileNotFoundError, ProcessLookupError):
                break
        child.wait()
    if child.returncode != 0 or played != args.levels:
        print(f"FAILED: the run ended with {child.returncode} after {played} of {args.levels} levels")
        return 1
    warm_points = [(p, s) for p, s in samples if p >= args.warmup] or [samples[-1]]
    warm = [s for _, s in warm_points]
    first, last = warm[0], samples[-1][1]
    growth = trend_per_level([p for p, _ in warm_points], [s["rss_mb"] for s in warm]) * 100.0
    peak_threads = max(s["threads"] for s in warm)
    peak_fds = max(s["fds"] for s in warm)
    print(f"{args.levels} levels in {time.monotonic() - started:.0f} s: resident {first['rss_mb']:.1f} MB "
          f"after warm-up, {last['rss_mb']:.1f} MB at the end ({growth:+.2f} MB per 100 levels); "
          f"threads {first['threads']}..{peak_threads}; descriptors {first['fds']}..{peak_fds}")
    failures = []
    if growth > MAX_GROWTH_MB_PER_100_LEVELS:
        failures.append(f"resident memory grows {growth:.2f} MB per 100 levels")
    if peak_threads > first["threads"] + MAX_EXTRA_THREADS:
        failures.append(f"threads grow from {first['threads']} to {peak_threads}")
    if peak_fds > first["fds"] + MAX_EXTRA_DESCRIPTORS:
        failures.append(f"descriptors grow from {first['fds']} to {peak_fds}")
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
