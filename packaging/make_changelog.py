#!/usr/bin/env python3
"""Writes the package's changelog (Debian's format, compressed) from the
releases in the AppStream metadata, so the two never tell different stories.

    make_changelog.py METAINFO --maintainer "Name <mail>" --out changelog.gz
"""

import argparse
import datetime
import gzip
import textwrap
import xml.etree.ElementTree as ElementTree


def entries(metainfo):
    """(version, date, [paragraph texts]) for each release, newest first."""
    root = ElementTree.parse(metainfo).getroot()
    releases = root.findall("./releases/release")
    if not releases:
        raise SystemExit(f"make_changelog: {metainfo} lists no release")
    for release in releases:
        notes = [" ".join("".join(p.itertext()).split()) for p in release.findall("./description/*")]
        yield release.get("version"), datetime.date.fromisoformat(release.get("date")), notes or ["A new release."]


def changelog(metainfo, maintainer):
    out = []
    for version, date, notes in entries(metainfo):
        out.append(f"spritz ({version}) unstable; urgency=medium\n")
        for note in notes:
            out.append(textwrap.fill(note, width=78, initial_indent="  * ", subsequent_indent="    "))
        stamp = datetime.datetime.combine(date, datetime.time(12), datetime.timezone.utc)
        out.append(f"\n -- {maintainer}  {stamp.strftime('%a, %d %b %Y %H:%M:%S +0000')}\n")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("metainfo")
    parser.add_argument("--maintainer", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    text = changelog(args.metainfo, args.maintainer).encode()
    with open(args.out, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0) as out:
        out.write(text)


if __name__ == "__main__":
    main()
