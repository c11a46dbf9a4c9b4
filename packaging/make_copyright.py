#!/usr/bin/env python3
"""Writes the package's copyright file in Debian's machine-readable format
(1.0): the game under its own licence, and each font the content uses with
the notice the font file carries and the SIL Open Font License 1.1, whose
text is taken from the font's Debian package.

    make_copyright.py --license LICENSE --font INSTALLED_PATH=FONT_FILE=DEBIAN_COPYRIGHT ... --out FILE
"""

import argparse
import pathlib
import re
import struct

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """The file's paragraphs as lists of (field, value) in order; a value keeps its continuation lines."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = []
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and fields:
                fields[-1] = (fields[-1][0], fields[-1][1] + "\n" + line)
            elif ":" in line:
                name, _, value = line.partition(":")
                fields.append((name.strip(), value.strip()))
            else:
                raise SystemExit(f"make_copyright: not a field line: {line!r}")
        result.append(fields)
    return result


def field(paragraph, name):
    for key, value in paragraph:
        if key.lower() == name.lower():
            return value
    return None


def licence_name(paragraph):
    value = field(paragraph, "License")
    return value and value.split("\n")[0].strip()


def font_notice(font_file):
    """The copyright notice the font carries itself (its name table's entry 0), without the word or sign."""
    data = pathlib.Path(font_file).read_bytes()
    # A collection (.ttc) lists its fonts; they share one notice, the first one's is taken.
    offset = struct.unpack_from(">I", data, 12)[0] if data[:4] == b"ttcf" else 0
    (tables,) = struct.unpack_from(">H", data, offset + 4)
    for index in range(tables):
        tag, _, table, _ = struct.unpack_from(">4sIII", data, offset + 12 + 16 * index)
        if tag == b"name":
            break
    else:
        raise SystemExit(f"make_copyright: {font_file} has no name table")
    _, count, strings = struct.unpack_from(">HHH", data, table)
    for index in range(count):
        platform, _, _, name_id, length, at = struct.unpack_from(">HHHHHH", data, table + 6 + 12 * index)
        if name_id == 0 and platform == 3:  # Windows names are UTF-16BE
            notice = data[table + strings + at : table + strings + at + length].decode("utf-16-be").strip()
            return re.sub(r"^(copyright|\(c\)|©)\s*", "", notice, flags=re.IGNORECASE).strip()
    raise SystemExit(f"make_copyright: {font_file} carries no copyright notice")


def ofl_text(debian_copyright):
    """The SIL Open Font License 1.1 text from a font package's machine-readable copyright file, as a
    License field's continuation lines; the file's own name for the licence varies (OFL-1.1, SIL-1.1)."""
    text = pathlib.Path(debian_copyright).read_text(encoding="utf-8")
    if not text.startswith("Format:"):
        raise SystemExit(f"make_copyright: {debian_copyright} is not in the machine-readable format")
    parts = paragraphs(text)
    upstream = next((p for p in parts if field(p, "Files") == "*"), None)
    if upstream is None:
        raise SystemExit(f"make_copyright: {debian_copyright} has no 'Files: *' paragraph")
    licence = field(upstream, "License")
    if "\n" not in licence:
        standalone = next((p for p in parts if field(p, "Files") is None and licence_name(p) == licence), None)
        if standalone is None:
            raise SystemExit(f"make_copyright: {debian_copyright} names licence {licence} but has no text for it")
        licence = field(standalone, "License")
    lines = licence.split("\n")[1:]
    title = next((i for i, line in enumerate(lines) if "SIL OPEN FONT LICENSE Version 1.1" in line), None)
    if title is None:
        raise SystemExit(f"make_copyright: the fonts of {debian_copyright} are not under the SIL OFL 1.1")
    # The licence starts at its title (and the rule above it); what comes
    # before belongs to the font's notice, such as its reserved names.
    if title > 0 and set(lines[title - 1].strip()) == {"-"}:
        title -= 1
    return "\n".join(lines[title:])


def licence_text(license_file):
    """The game's licence as a License field's continuation: each line indented, empty lines as ' .'."""
    lines = pathlib.Path(license_file).read_text(encoding="utf-8").strip().splitlines()
    start = 1 if lines[0].strip() == "MIT License" else 0
    copyright_line = next(line for line in lines if line.startswith("Copyright"))
    body = [line for line in lines[start:] if line != copyright_line]
    while body and not body[0].strip():
        body.pop(0)
    return copyright_line.removeprefix("Copyright (c) ").strip(), "\n".join(
        f" {line}" if line.strip() else " ." for line in body
    )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--license", required=True)
    parser.add_argument("--font", action="append", default=[])
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    holder, text = licence_text(args.license)
    out = [
        f"Format: {FORMAT}\nUpstream-Name: Spritz\n",
        f"Files: *\nCopyright: {holder}\nLicense: Expat\n{text}\n",
    ]
    ofl = None
    for entry in args.font:
        installed_path, font_file, debian_copyright = entry.split("=")
        out.append(f"Files: {installed_path}\nCopyright: {font_notice(font_file)}\nLicense: OFL-1.1\n")
        ofl = ofl or ofl_text(debian_copyright)
    if ofl:
        out.append(f"License: OFL-1.1\n{ofl}\n")
    args.out.write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    main()
