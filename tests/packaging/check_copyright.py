#!/usr/bin/env python3
"""Checks the package's copyright file: Debian's machine-readable format 1.0,
every licence it names has its text, and every font the content bundles has
a paragraph of its own.

    check_copyright.py COPYRIGHT CONTENT_FONT_DIR INSTALLED_FONT_DIR
"""

import pathlib
import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    result = []
    for block in re.split(r"\n[ \t]*\n", text.strip("\n")):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t"):
                if name is None:
                    raise SystemExit(f"a continuation line with no field: {line!r}")
                fields[name].append(line)
                continue
            match = re.match(r"^([A-Za-z][A-Za-z-]*):\s*(.*)$", line)
            if not match:
                raise SystemExit(f"not a field line: {line!r}")
            name = match.group(1)
            fields[name] = [match.group(2)]
        result.append(fields)
    return result


def main():
    copyright_file, content_fonts, installed_fonts = sys.argv[1:4]
    problems = []
    header, *rest = paragraphs(pathlib.Path(copyright_file).read_text(encoding="utf-8"))
    if header.get("Format") != [FORMAT]:
        problems.append(f"the header's Format is not {FORMAT}")

    files = [p for p in rest if "Files" in p]
    texts = {p["License"][0] for p in rest if "Files" not in p and len(p.get("License", [])) > 1}
    for paragraph in files:
        what = paragraph["Files"][0]
        for field in ("Copyright", "License"):
            if not paragraph.get(field, [""])[0]:
                problems.append(f"Files: {what} has no {field}")
        licence = paragraph.get("License", [""])
        if len(licence) == 1 and licence[0] not in texts:
            problems.append(f"Files: {what} names licence {licence[0]!r}, whose text is nowhere")
    if not any(p["Files"] == ["*"] and p.get("License", [""])[0] == "Expat" for p in files):
        problems.append("the game itself (Files: *) is not under the Expat (MIT) licence")

    # The fonts are all under the SIL Open Font License 1.1, by one name.
    for paragraph in files:
        what = paragraph["Files"][0]
        if what.startswith(installed_fonts) and paragraph.get("License", [""])[0] != "OFL-1.1":
            problems.append(f"Files: {what} is not under OFL-1.1: {paragraph.get('License', [''])[0]!r}")

    covered = {name for p in files for name in " ".join(p["Files"]).split()}
    fonts = sorted(f.name for f in pathlib.Path(content_fonts).iterdir() if f.suffix in (".ttf", ".otf", ".ttc"))
    if not fonts:
        problems.append(f"no fonts in {content_fonts}")
    for font in fonts:
        if f"{installed_fonts}/{font}" not in covered:
            problems.append(f"the bundled font {font} has no Files paragraph")

    for problem in problems:
        print(f"copyright: {problem}")
    if problems:
        sys.exit(1)
    print(f"copyright: {len(files)} Files paragraphs, fonts covered: {', '.join(fonts)}")


if __name__ == "__main__":
    main()
