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


class Lines:
    """The child's stderr, line by line, read straight from the pipe (no buffer that select cannot see)."""

    def __init__(self, child):
        self.fd, self.pending, self.lines, self.seen = child.stderr.fileno(), b"", [], []

    def wait_for(self, text, seconds):
        deadline = time.monotonic() + seconds
        while True:
            while self.lines:
                line = self.lines.pop(0)
                self.seen.append(line)
                if text in line:
                    return True
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return False
            chunk = os.read(self.fd, 65536)
            if not chunk:
                return False
            self.pending += chunk
            *complete, self.pending = self.pending.split(b"\n")
            self.lines += [line.decode(errors="replace") + "\n" for line in complete]


def main():
    spritz, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "level")
        shutil.copytree(source, folder)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        child = subprocess.Popen([spritz, "--headless", "--frames", "100000000", "--level", folder, "--data-dir",
                                  os.path.join(scratch, "data")], stderr=subprocess.PIPE, env=env)
        lines = Lines(child)
        try:
            ok = lines.wait_for(f"Level folder {folder}: loaded", 60)
            descriptor = os.path.join(folder, "level.json")
            with open(descriptor) as original:
                level = json.load(original)
            level["name"] = level.get("name", "") + " edited"
            os.unlink(descriptor)  # a new file, as an editor that saves by renaming writes it
            with open(descriptor, "w") as edited:
                json.dump(level, edited)
            ok = ok and lines.wait_for("changed: reloading the level", 60)
            ok = ok and lines.wait_for(f"Level folder {folder}: loaded", 60)
        finally:
            child.send_signal(signal.SIGTERM)
            child.wait(timeout=60)
    if not ok:
        print("FAILED: the level was not reloaded; the log said:\n" + "".join(lines.seen[-30:]))
        return 1
    print("the level folder was reloaded after its descriptor changed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
