#!/usr/bin/env python3
"""Writes the package's copyright file in Debian's machine-readable format
(1.0): the game under its own licence, and each bundled font under the
licence its Debian package states, copied from that package's own
machine-readable copyright file.

    make_copyright.py --license LICENSE --font INSTALLED_PATH=DEBIAN_COPYRIGHT ... --out FILE
"""

import argparse
import pathlib
import re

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


def font_stanzas(installed_path, debian_copyright):
    """The font's Files paragraph, and the standalone License paragraph it names when its text is not inline."""
    text = pathlib.Path(debian_copyright).read_text(encoding="utf-8")
    if not text.startswith("Format:"):
        raise SystemExit(f"make_copyright: {debian_copyright} is not in the machine-readable format")
    parts = paragraphs(text)
    upstream = next((p for p in parts if field(p, "Files") == "*"), None)
    if upstream is None:
        raise SystemExit(f"make_copyright: {debian_copyright} has no 'Files: *' paragraph")
    licence = field(upstream, "License")
    stanza = f"Files: {installed_path}\nCopyright: {field(upstream, 'Copyright')}\nLicense: {licence}"
    standalone = None
    if "\n" not in licence:
        standalone = next((p for p in parts if field(p, "Files") is None and licence_name(p) == licence), None)
        if standalone is None:
            raise SystemExit(f"make_copyright: {debian_copyright} names licence {licence} but has no text for it")
    return stanza, standalone and f"License: {field(standalone, 'License')}"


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
    standalone = []
    for entry in args.font:
        installed_path, _, debian_copyright = entry.partition("=")
        stanza, licence = font_stanzas(installed_path, debian_copyright)
        out.append(stanza + "\n")
        if licence and licence not in standalone:
            standalone.append(licence)
    out += [licence + "\n" for licence in standalone]
    args.out.write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    main()
