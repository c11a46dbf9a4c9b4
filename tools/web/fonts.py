#!/usr/bin/env python3
"""Cuts the CJK font collection into one small font per resource that uses a
face of it, holding the glyphs of the whole text table (every language's
column, so a label in any language and any name the game shows in another
script still finds its glyphs), printable ASCII and Latin-1. Writes each font
to FONTS_OUT/<resource name>/Font/<resource name>.otf and the content's
resources.json with the fonts pointed at them.
"""
import argparse
import json
import pathlib
import xml.etree.ElementTree as ElementTree

from fontTools import subset
from fontTools.ttLib import TTCollection


def table_text(table):
    text = set()
    for element in ElementTree.parse(table).getroot().iter():
        if element.text:
            text.update(element.text)
    text.update(chr(c) for c in range(0x20, 0x7F))
    text.update(chr(c) for c in range(0xA0, 0x100))
    text.update("\u2026\u2013\u2014\u2018\u2019\u201c\u201d\u30fb\u3001\u3002")
    return "".join(sorted(text))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--font", required=True, type=pathlib.Path)
    parser.add_argument("--table", required=True, type=pathlib.Path)
    parser.add_argument("--resources", required=True, type=pathlib.Path)
    parser.add_argument("--content-out", required=True, type=pathlib.Path)
    parser.add_argument("--fonts-out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    resources = json.loads(args.resources.read_text(encoding="utf-8"))
    text = table_text(args.table)
    collection = TTCollection(str(args.font))
    entries = resources["aliases"]
    cut = 0
    for key, entry in entries.items():
        if not isinstance(entry, dict) or pathlib.PurePosixPath(entry.get("file", "")).name != args.font.name:
            continue
        name = pathlib.PurePosixPath(key).name
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        face = collection.fonts[entry.get("face", 0)]
        subsetter.subset(face)
        target = args.fonts_out / name / "Font" / (name + ".otf")
        target.parent.mkdir(parents=True, exist_ok=True)
        face.save(str(target))
        entry["file"] = "Font/" + name + ".otf"
        entry["face"] = 0
        cut += 1
    if cut == 0:
        raise SystemExit(f"fonts.py: no resource uses {args.font.name}")
    (args.content_out / "resources.json").write_text(json.dumps(resources, indent=2, ensure_ascii=False) + "\n",
                                                     encoding="utf-8")


if __name__ == "__main__":
    main()
