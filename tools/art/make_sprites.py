#!/usr/bin/env python3
"""Writes every Spritz sprite as SVG and rasterises the ones that changed.

    make_sprites.py OUT_DIR --svg-dir DIR [--stamp FILE]

PNGs land in OUT_DIR/Sprite, the SVGs they come from in the --svg-dir. The output depends only on
these scripts, so a run is repeatable; a sprite whose SVG text is unchanged
and whose PNG exists is not rasterised again. The collection pictures in the
same folder are rendered from the level objects by the level generator; this
script leaves them alone, and so are the tool pictures, drawn from the
tools' own models.
"""

import argparse
import concurrent.futures
import pathlib
import subprocess

import boxes
import icons
import ui


def all_sprites():
    sprites = {}
    for module in (ui, icons, boxes):
        for name, svg_text in module.sprites().items():
            if name in sprites:
                raise SystemExit(f"make_sprites: sprite {name} is drawn twice")
            sprites[name] = svg_text
    return sprites


def rasterise(svg_file, png_file):
    subprocess.run(["rsvg-convert", "--format=png", "-o", str(png_file), str(svg_file)], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir", type=pathlib.Path)
    parser.add_argument("--svg-dir", type=pathlib.Path, required=True)
    parser.add_argument("--stamp", type=pathlib.Path)
    args = parser.parse_args()

    svg_dir, png_dir = args.svg_dir, args.out_dir / "Sprite"
    svg_dir.mkdir(parents=True, exist_ok=True)
    png_dir.mkdir(parents=True, exist_ok=True)

    sprites = all_sprites()
    # A sprite no longer drawn leaves the content too. Only what this script
    # drew (it has an SVG here) goes: other steps write sprites there as well.
    for stale in svg_dir.glob("*.svg"):
        if stale.stem not in sprites:
            (png_dir / f"{stale.stem}.png").unlink(missing_ok=True)
            stale.unlink()

    jobs = []
    for name, svg_text in sorted(sprites.items()):
        svg_file, png_file = svg_dir / f"{name}.svg", png_dir / f"{name}.png"
        if svg_file.exists() and svg_file.read_text() == svg_text and png_file.exists():
            continue
        svg_file.write_text(svg_text)
        jobs.append((svg_file, png_file))

    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for future in [pool.submit(rasterise, *job) for job in jobs]:
            future.result()
    print(f"make_sprites: {len(jobs)} sprite(s) rasterised")
    if args.stamp:
        args.stamp.write_text("sprites\n")


if __name__ == "__main__":
    main()
