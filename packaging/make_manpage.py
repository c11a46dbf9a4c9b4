#!/usr/bin/env python3
"""Writes the program's man page (section 6) from its own --help, so the
options listed there are always the ones the program takes.

    make_manpage.py PROGRAM --version V --date YYYY-MM-DD --content-dir DIR --out spritz.6[.gz]

The date is the version's release date, so the same version makes the same page.

A name ending in .gz is compressed the way Debian wants it (no name or time
stamp inside, so the same input makes the same bytes).
"""

import argparse
import gzip
import pathlib
import re
import subprocess

# "  -h,--help   Print this help..." or "  --frames INT:NONNEGATIVE   Run this many...";
# a description too long for the column goes on the next line, indented.
OPTION = re.compile(r"^  (?:(-\w),)?(--[\w-]+)(?: (\S+))?(?:\s{2,}(.*))?$")
CONTINUATION = re.compile(r"^ {6,}(\S.*)$")


def parse_help(text):
    """[(short option or None, option, value or None, description)] in the order --help lists them."""
    options = []
    in_options = False
    for line in text.splitlines():
        if line.strip() == "Options:":
            in_options = True
            continue
        if not in_options or not line.strip():
            continue
        match = OPTION.match(line)
        if match:
            options.append([match.group(1), match.group(2), match.group(3), match.group(4) or ""])
            continue
        more = CONTINUATION.match(line)
        if more and options:
            options[-1][3] = (options[-1][3] + " " + more.group(1)).strip()
            continue
        raise SystemExit(f"make_manpage: cannot read this line of --help: {line!r}")
    if not options:
        raise SystemExit("make_manpage: --help listed no options")
    return [tuple(option) for option in options]


def roff(text):
    """Text safe inside a roff line: backslashes and hyphens escaped, no leading dot."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def value_name(value):
    # CLI11 writes the type and the accepted values ("INT:NONNEGATIVE",
    # "TEXT:{EN,JP}"); the page names the values where there are some.
    kind, _, check = value.partition(":")
    if check.startswith("{"):
        return check.strip("{}").replace(",", "|")
    return {"TEXT": "VALUE", "UINT": "N", "INT": "N"}.get(kind, kind)


def page(options, version, date, content_dir):
    lines = [
        f'.TH SPRITZ 6 "{date}" "Spritz {version}" "Games"',
        ".SH NAME",
        "spritz \\- spray the dirt off, one object at a time",
        ".SH SYNOPSIS",
        ".B spritz",
        "[\\fIOPTIONS\\fR]",
        ".SH DESCRIPTION",
        "Spritz is a casual 3D spray\\-cleaning game. A dirty object turns slowly in front of you;",
        "hold the mouse button (or a finger) on the screen and a water stream washes the dirt away.",
        "Clean enough of it and the level is won. Keys and diamonds hide under the dirt, and cleaned",
        "objects fill collections. Escape is the back key.",
        ".SH OPTIONS",
    ]
    for short, option, value, description in options:
        lines.append(".TP")
        head = f"\\fB{roff(short)}\\fR, " if short else ""
        head += f"\\fB{roff(option)}\\fR"
        if value:
            head += f" \\fI{roff(value_name(value))}\\fR"
        lines.append(head)
        lines.append(roff(description))
    lines += [
        ".SH ENVIRONMENT",
        ".TP",
        "\\fBSPRITZ_CONTENT_DIR\\fR",
        "Read the content from this folder, unless \\fB\\-\\-content\\-dir\\fR names one.",
        ".TP",
        "\\fBSDL_VIDEODRIVER\\fR",
        "\\fBoffscreen\\fR runs the game without a display (for screenshots on a server).",
        ".SH FILES",
        ".TP",
        f"\\fI{roff(content_dir)}\\fR",
        "The game's content: pictures, sounds, fonts, texts and levels.",
        ".TP",
        "\\fI~/.local/share/Larkspire/Spritz/\\fR",
        "The player record (\\fIprefs.sqlite\\fR), written on every change, and the log of the last run",
        "(\\fIspritz.log\\fR); \\fB\\-\\-data\\-dir\\fR puts them elsewhere.",
        ".SH EXAMPLES",
        ".TP",
        "\\fBspritz \\-\\-lang JP\\fR",
        "Plays in Japanese.",
        ".TP",
        "\\fBspritz \\-\\-headless \\-\\-autoplay 3 \\-\\-data\\-dir /tmp/spritz\\fR",
        "A bot plays three levels without a window, on a scratch player record.",
    ]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--version", required=True)
    parser.add_argument("--date", required=True)
    parser.add_argument("--content-dir", required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    help_text = subprocess.run([args.program, "--help"], check=True, capture_output=True, text=True).stdout
    text = page(parse_help(help_text), args.version, args.date, args.content_dir).encode()
    if args.out.suffix == ".gz":
        with open(args.out, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0) as out:
            out.write(text)
    else:
        args.out.write_bytes(text)


if __name__ == "__main__":
    main()
