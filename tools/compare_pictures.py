#!/usr/bin/env python3
"""Compares two folders of PNG pictures (the same names in both) pixel by pixel.

A pixel differs when one of its red, green and blue bytes is more than
--tolerance apart. Prints, per picture, the largest difference and the share
of differing pixels; fails when a picture is missing, has another size, or
differs in more than --share of its pixels.

  tools/compare_pictures.py BEFORE_DIR AFTER_DIR [--tolerance 3] [--share 0.001]
"""
import argparse
import pathlib
import struct
import sys
import zlib


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit, non-interlaced PNG."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        chunk = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def compare(before, after, tolerance):
    """(largest difference, share of pixels differing by more than tolerance)."""
    w1, h1, c1, rows1 = read_png(before)
    w2, h2, c2, rows2 = read_png(after)
    if (w1, h1) != (w2, h2):
        raise ValueError(f"{after.name}: {w2}x{h2}, was {w1}x{h1}")
    largest, differing = 0, 0
    for row1, row2 in zip(rows1, rows2):
        if row1 == row2 and c1 == c2:
            continue
        for x in range(w1):
            d = max(abs(row1[x * c1 + k] - row2[x * c2 + k]) for k in range(3))
            largest = max(largest, d)
            differing += d > tolerance
    return largest, differing / (w1 * h1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before", type=pathlib.Path)
    parser.add_argument("after", type=pathlib.Path)
    parser.add_argument("--tolerance", type=int, default=3, help="bytes a channel may move (default 3)")
    parser.add_argument("--share", type=float, default=0.001, help="share of pixels that may move more")
    args = parser.parse_args()
    failed = False
    names = sorted(p.name for p in args.before.glob("*.png"))
    if not names:
        print(f"no pictures in {args.before}", file=sys.stderr)
        return 1
    for name in names:
        after = args.after / name
        if not after.exists():
            print(f"{name}: missing in {args.after}")
            failed = True
            continue
        largest, share = compare(args.before / name, after, args.tolerance)
        verdict = "same" if share <= args.share else "DIFFERS"
        failed |= share > args.share
        print(f"{name}: largest difference {largest}, {share * 100:.3f} % of pixels over {args.tolerance}: {verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
