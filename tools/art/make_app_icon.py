#!/usr/bin/env python3
"""Writes the desktop icon into a hicolor icon theme tree.

    make_app_icon.py OUT_DIR --name NAME [--sizes 16 32 ...]

OUT_DIR/scalable/apps/NAME.svg is the drawing, OUT_DIR/<n>x<n>/apps/NAME.png
its rasterisation at each size.
"""

import argparse
import pathlib
import subprocess

import app_icon


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir", type=pathlib.Path)
    parser.add_argument("--name", required=True)
    parser.add_argument("--sizes", type=int, nargs="+", default=[16, 32, 48, 64, 128, 256, 512])
    args = parser.parse_args()

    svg_file = args.out_dir / "scalable" / "apps" / f"{args.name}.svg"
    svg_file.parent.mkdir(parents=True, exist_ok=True)
    svg_file.write_text(app_icon.picture())
    for size in args.sizes:
        png_file = args.out_dir / f"{size}x{size}" / "apps" / f"{args.name}.png"
        png_file.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(
            ["rsvg-convert", "--format=png", f"--width={size}", f"--height={size}", "-o", str(png_file), str(svg_file)],
            check=True,
        )
    print(f"make_app_icon: {args.name} at {len(args.sizes)} sizes")


if __name__ == "__main__":
    main()
