#!/usr/bin/env python3
"""Writes the page's service worker (web/service-worker.js) into OUT with
the build's digest and its lists filled in: the core the page needs before
the game starts, and the files it reads later (fonts, icons, level packs,
each pack with its digest in its address).
  worker_lists.py TEMPLATE OUT
"""
import hashlib
import json
import pathlib
import sys


def main():
    template, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = sorted(p for p in out.rglob("*") if p.is_file() and p.suffix != ".gz")
    build = hashlib.sha256()
    for file in files:
        build.update(str(file.relative_to(out)).encode() + b"\0" + file.read_bytes())
    core = ["./"]
    later = []
    for file in files:
        name = str(file.relative_to(out))
        if file.suffix == ".pack":
            digest = file.open("rb").readline().split()[-1].decode()
            later.append(f"{name}?v={digest}")
        elif name.startswith("font-") or name.startswith("icons/"):
            later.append(name)
        else:
            core.append(name)
    text = template.read_text()
    text = text.replace('"@BUILD@"', json.dumps(build.hexdigest()[:16]))
    text = text.replace('"@CORE@"', json.dumps(core))
    text = text.replace('"@LATER@"', json.dumps(later))
    (out / template.name).write_text(text)
    print(f"worker_lists: {len(core)} core files, {len(later)} read later")


if __name__ == "__main__":
    main()
