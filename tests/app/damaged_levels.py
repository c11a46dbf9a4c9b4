#!/usr/bin/env python3
"""Damaged level content never strands the player: the bot plays each case on to the next level.

    damaged_levels.py SPRITZ CONTENT_DIR

For each case a copy of the content (hard links, so it costs nothing; a damaged file is written anew, never
in place) has the first normal level damaged; the bot plays two levels. The damaged level is skipped with a
log line and the next good one played in its place; the level number still advances. A level folder played
with --level that does not load shows the stand-in, which the bot washes to the end.
"""

import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile


def replace(path, data):
    """Writes a file anew: the hard-linked original keeps its bytes."""
    if os.path.exists(path):
        os.unlink(path)
    with open(path, "wb") as out:
        out.write(data)


def truncated(path, size):
    with open(path, "rb") as original:
        data = original.read(size)
    replace(path, data)


def first_target(level):
    with open(os.path.join(level, "level.json")) as descriptor:
        return os.path.join(level, json.load(descriptor)["surfaces"][0]["target"])


CASES = [
    ("level.json removed", lambda level: os.unlink(os.path.join(level, "level.json"))),
    ("level.json malformed", lambda level: replace(os.path.join(level, "level.json"), b'{"format": 1, "name": ')),
    ("model.glb removed", lambda level: os.unlink(os.path.join(level, "model.glb"))),
    ("model.glb garbage", lambda level: replace(os.path.join(level, "model.glb"), b"glTF\x02\x00\x00\x00garbage")),
    ("target PNG truncated", lambda level: truncated(first_target(level), 60)),
]


def play(spritz, data, levels, *extra):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([spritz, "--headless", "--seed", "3", "--autoplay", str(levels), "--data-dir", data,
                          *extra], capture_output=True, text=True, env=env, timeout=600)
    return run.returncode, run.stdout, run.stderr


def stored_level(data):
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
    try:
        return db.execute("SELECT value FROM kv WHERE key = 'key_player_level'").fetchone()[0]
    finally:
        db.close()


def check(name, condition, message, failures):
    if not condition:
        failures.append(f"{name}: {message}")


def main():
    spritz, content = sys.argv[1], sys.argv[2]
    with open(os.path.join(content, "levels", "catalog.json")) as catalog:
        first = json.load(catalog)["levels"][0]
    failures = []
    with tempfile.TemporaryDirectory(dir=os.path.dirname(os.path.abspath(content))) as scratch:
        for index, (name, damage) in enumerate(CASES):
            before = len(failures)
            copy = os.path.join(scratch, f"content{index}")
            shutil.copytree(content, copy, copy_function=os.link)
            damage(os.path.dirname(os.path.join(copy, "levels", first)))
            data = os.path.join(scratch, f"data{index}")
            code, out, err = play(spritz, data, 2, "--content-dir", copy)
            check(name, code == 0, f"the run failed ({code}): {out[-500:]} {err[-1500:]}", failures)
            check(name, "is skipped: level" in err, "no line says the damaged level was skipped", failures)
            check(name, re.match(r"level 1\b", out) and re.search(r"\nlevel 2\b", out), f"not two levels played: {out}",
                  failures)
            if code == 0:
                check(name, stored_level(data) == 3, f"the record holds level {stored_level(data)}", failures)
            print(f"{name}: {'ok' if len(failures) == before else 'failed'}")

        # A level folder played on its own that does not load: the stand-in is played, and won.
        folder = os.path.join(scratch, "broken-level")
        os.makedirs(folder)
        replace(os.path.join(folder, "level.json"), b"{not json")
        data = os.path.join(scratch, "data-folder")
        before = len(failures)
        code, out, err = play(spritz, data, 1, "--level", folder)
        check("--level broken", code == 0 and re.match(r"level 1\b", out), f"the stand-in was not won: {out}",
              failures)
        check("--level broken", "is damaged" in err, "no line says why the folder does not load", failures)
        print(f"--level broken folder: {'ok' if len(failures) == before else 'failed'}")
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
