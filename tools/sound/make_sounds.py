#!/usr/bin/env python3
"""Synthesises every Spritz sound and the music as loudness-matched OGG.

    make_sounds.py OUT_DIR [--stamp FILE]

Effects land in OUT_DIR/Sound, the music in OUT_DIR/Music. Every clip is
matched to one gated loudness so the game's volume table starts level.
"""

import argparse
import concurrent.futures
import pathlib
import subprocess
import tempfile

import effects
import music
from synth import match_loudness, write_wav

LOUDNESS_DB = -18.0


def encode(samples, ogg_path, serial):
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "clip.wav"
        write_wav(wav, match_loudness(samples, LOUDNESS_DB))
        # A fixed stream serial keeps the file identical from build to build.
        subprocess.run(["oggenc", "-Q", "-q", "5", f"--serial={serial}", "-o", str(ogg_path), str(wav)], check=True)


def render(job):
    make, path, serial = job
    encode(make(), path, serial)
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir", type=pathlib.Path)
    parser.add_argument("--stamp", type=pathlib.Path)
    args = parser.parse_args()
    sound_dir, music_dir = args.out_dir / "Sound", args.out_dir / "Music"
    sound_dir.mkdir(parents=True, exist_ok=True)
    music_dir.mkdir(parents=True, exist_ok=True)

    jobs = [(music.music, music_dir / "Background.ogg", 1)]
    jobs += [(make, sound_dir / f"{name}.ogg", 100 + i) for i, (name, make) in enumerate(effects.EFFECTS.items())]
    # Processes, not threads: the synthesis is pure Python.
    with concurrent.futures.ProcessPoolExecutor(max_workers=2) as pool:
        for path in pool.map(render, jobs):
            print(f"make_sounds: {path.name}")
    if args.stamp:
        args.stamp.write_text("sounds\n")


if __name__ == "__main__":
    main()
