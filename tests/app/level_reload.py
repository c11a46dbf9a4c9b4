#!/usr/bin/env python3
"""--level DIR plays a level straight from its folder and reloads it when its files change.

    level_reload.py SPRITZ LEVEL_FOLDER

Runs the game headless on a copy of the folder, waits for the level to load, rewrites its descriptor with a
new name, and expects the game to say it reloads and to load the folder again, then stops it.
"""

import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def wait_for(child, text, seconds, seen):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([child.stderr], [], [], deadline - time.monotonic())
        if not ready:
            break
        line = child.stderr.readline()
        if not line:
            break
        seen.append(line)
        if text in line:
            return True
    return False


def main():
    spritz, source = sys.argv[1], sys.argv[2]
    seen = []
    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "level")
        shutil.copytree(source, folder)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        child = subprocess.Popen([spritz, "--headless", "--frames", "100000000", "--level", folder, "--data-dir",
                                  os.path.join(scratch, "data")], stderr=subprocess.PIPE, text=True, env=env)
        try:
            ok = wait_for(child, f"Level folder {folder}: loaded", 60, seen)
            descriptor = os.path.join(folder, "level.json")
            with open(descriptor) as original:
                level = json.load(original)
            level["name"] = level.get("name", "") + " edited"
            os.unlink(descriptor)  # a new file, as an editor that saves by renaming writes it
            with open(descriptor, "w") as edited:
                json.dump(level, edited)
            ok = ok and wait_for(child, "changed: reloading the level", 60, seen)
            ok = ok and wait_for(child, f"Level folder {folder}: loaded", 60, seen)
        finally:
            child.send_signal(signal.SIGTERM)
            child.wait(timeout=60)
    if not ok:
        print("FAILED: the level was not reloaded; the log said:\n" + "".join(seen[-30:]))
        return 1
    print("the level folder was reloaded after its descriptor changed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
