#!/usr/bin/env python3
"""Takes files the start does not need out of what the page loads before
the game starts, one pack per folder, fetched when the folder is first read
(engine/assets/web/ContentFolder.cpp): each level folder (a folder under
levels/ holding a level.json) but its descriptor, and the tools' models and
pictures but the first tool's and the shop's icons. The files stay in the
folder as empty stand-ins beside a marker named "packed", which holds a
digest of the pack's files; the pack's first line repeats it and its address
carries it (<folder>.pack?v=DIGEST): a page reads only the packs of its own
build, and caches keep one copy of a pack as long as it does not change.
  levelpacks.py CONTENT OUT
"""
import hashlib
import pathlib
import sys


def pack(folder, target, kept):
    files = [f for f in sorted(folder.iterdir()) if f.is_file() and not kept(f.name)]
    body = bytearray()
    for file in files:
        data = file.read_bytes()
        body += f"{file.name}\n{len(data)}\n".encode() + data
    digest = hashlib.sha256(body).hexdigest()[:16]
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(f"spritz-pack 1 {digest}\n".encode() + body)
    # Each file stays as an empty stand-in: the catalogue checks that the
    # files it names exist, and every reader fetches the folder first.
    for file in files:
        file.write_bytes(b"")
    (folder / "packed").write_text(digest)


def main():
    content, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    count = 0
    for descriptor in sorted((content / "levels").rglob("level.json")):
        folder = descriptor.parent
        pack(folder, out / folder.relative_to(content).with_suffix(".pack"), lambda name: name == "level.json")
        count += 1
    tools = content / "levels" / "tools"
    if tools.is_dir():
        # The starting tool is in every new player's hands; the shop shows the icons.
        pack(tools, out / "levels" / "tools.pack", lambda name: name.startswith("tool_00.") or name.endswith("_icon.png"))
        count += 1
    print(f"levelpacks: {count} folders packed")


if __name__ == "__main__":
    main()
