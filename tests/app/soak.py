#!/usr/bin/env python3
"""Plays many levels headless in one run and watches the process for leaks.

    soak.py SPRITZ --catalogue CATALOG [--levels N]      (SPRITZ_SOAK_LEVELS=N also sets the count)

After every level it samples the game's resident memory (VmRSS), threads (/proc/<pid>/status) and open
descriptors (/proc/<pid>/fd). Memory is not smooth from one level to the next: a level's assets are kept
only while it is played, next or shown, so it rises and falls with the levels' sizes, and a sample taken
while the next level is being built reads both. The road goes round the catalogue's levels in order, so the
same level comes back every len(levels) levels with the same assets around it. The first round is the
warm-up (the start's first loads, the first collection screens, caches meeting their first texts and
sounds); every later sample is compared with the same level's sample in the second round, and the median
of those differences, per hundred levels between them, may be at most MAX_GROWTH_MB_PER_100_LEVELS. Threads
and descriptors may grow by at most a couple over their count when the second round starts.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

MAX_GROWTH_MB_PER_100_LEVELS = 4.0
MAX_EXTRA_THREADS = 2
MAX_EXTRA_DESCRIPTORS = 4
MIN_COMPARED_LEVELS = 20
LEVEL_LINE = re.compile(r"^level (-?\d+) \((\w+), (\w+)\): ")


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


def growth_per_100_levels(samples, round_length):
    """The median growth of resident memory between a level and its return in a later round.

    samples: (road level, sample) of the levels played on the road. Returns (growth, compared levels)."""
    second_round = {level: s["rss_mb"] for level, s in samples if round_length < level <= 2 * round_length}
    rates = []
    for level, s in samples:
        if level <= 2 * round_length:
            continue
        reference = round_length + (level - 1) % round_length + 1
        if reference in second_round:
            rates.append((s["rss_mb"] - second_round[reference]) / (level - reference) * 100.0)
    return (statistics.median(rates) if rates else 0.0), len(rates)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("spritz")
    parser.add_argument("--catalogue", required=True, help="the content's levels/catalog.json")
    parser.add_argument("--levels", type=int, default=int(os.environ.get("SPRITZ_SOAK_LEVELS", "180")))
    args = parser.parse_args()
    with open(args.catalogue) as catalogue:
        round_length = len(json.load(catalogue)["levels"])
    road = []  # (road level, sample) after each level of the normal road
    every = []  # (levels played, road level, sample) after each level, collections' too
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        child = subprocess.Popen(
            [args.spritz, "--headless", "--autoplay", str(args.levels), "--seed", "7", "--data-dir", data],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        played = 0
        for line in child.stdout:
            match = LEVEL_LINE.match(line)
            if not match:
                print(line, end="")
                continue
            played += 1
            try:
                now = sample(child.pid)
            except (FileNotFoundError, ProcessLookupError):
                break
            level = int(match.group(1))
            every.append((played, level, now))
            if match.group(3) == "normal":
                road.append((level, now))
        child.wait()
    if child.returncode != 0 or played != args.levels:
        print(f"FAILED: the run ended with {child.returncode} after {played} of {args.levels} levels")
        return 1
    growth, compared = growth_per_100_levels(road, round_length)
    if compared < MIN_COMPARED_LEVELS:
        print(f"FAILED: only {compared} levels came back after the second round of {round_length}; "
              f"play more levels (--levels)")
        return 1
    warm = [s for _, level, s in every if level > round_length]
    first, last = warm[0], every[-1][2]
    peak_threads = max(s["threads"] for s in warm)
    peak_fds = max(s["fds"] for s in warm)
    print(f"{args.levels} levels in {time.monotonic() - started:.0f} s: resident {first['rss_mb']:.1f} MB "
          f"after the first round of {round_length}, {last['rss_mb']:.1f} MB at the end; {compared} levels "
          f"against their second-round selves: {growth:+.2f} MB per 100 levels; "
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
