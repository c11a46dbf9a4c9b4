"""The background music: a bright 48-second loop in C major at 100 beats a
minute (20 bars), written out note by note. Notes that ring past the end
wrap to the start, so the loop has no seam."""

import functools

from synth import Noise, frames, highpass, lowpass, midi_hz, shape, tone

BEAT = 0.6
BAR = 4 * BEAT
STEP = BEAT / 2  # melody grid: eighth notes

CHORDS = {  # root (bass) and the pad's three notes
    "C": (48, (60, 64, 67)),
    "G": (43, (59, 62, 67)),
    "Am": (45, (60, 64, 69)),
    "F": (41, (60, 65, 69)),
    "Em": (40, (59, 64, 67)),
}

_ = None
PHRASES = {
    "A": (
        ("C", (76, _, 79, _, 81, 79, 76, _)),
        ("G", (74, _, 79, _, 71, _, 74, _)),
        ("Am", (72, _, 76, _, 81, _, 79, 76)),
        ("F", (77, _, 76, _, 72, _, _, _)),
    ),
    "A2": (
        ("C", (76, _, 79, _, 81, 79, 76, _)),
        ("G", (74, _, 79, _, 83, _, 79, _)),
        ("Am", (81, _, 79, _, 76, _, 79, 81)),
        ("F", (77, _, 76, _, 74, _, 72, _)),
    ),
    "B": (
        ("F", (81, _, 84, _, 81, _, 77, _)),
        ("G", (79, _, 83, _, 86, _, 83, _)),
        ("Em", (79, _, 76, _, 71, _, 76, 79)),
        ("Am", (81, _, _, _, 76, _, 79, _)),
    ),
    "B2": (
        ("F", (81, _, 84, _, 81, _, 77, _)),
        ("G", (79, _, 83, _, 86, _, 84, 83)),
        ("Em", (79, _, 76, _, 79, _, 83, _)),
        ("G", (79, _, _, _, 74, _, 71, _)),
    ),
}
FORM = ("A", "A2", "B", "A", "B2")

MARIMBA = ((1, 1.0), (4.0, 0.2), (10.0, 0.03))
PAD = ((1, 1.0), (2.0, 0.25), (3.0, 0.08), (1.004, 0.5))
BASS = ((1, 1.0), (2.0, 0.4), (3.0, 0.1))


@functools.lru_cache(maxsize=None)
def _note(kind, note, seconds):
    if kind == "lead":
        return tuple(tone(midi_hz(note), seconds, MARIMBA, decay=4.0))
    if kind == "pad":
        return tuple(tone(midi_hz(note), seconds, PAD, decay=0.5, attack=0.35))
    if kind == "bass":
        return tuple(lowpass(tone(midi_hz(note), seconds, BASS, decay=3.0, attack=0.006), 900))
    raise ValueError(kind)


@functools.lru_cache(maxsize=None)
def _kick():
    return tuple(tone(70, 0.25, decay=18, glide=-1.2))


@functools.lru_cache(maxsize=None)
def _shaker():
    return tuple(shape(lowpass(highpass(Noise(81).samples(frames(0.08)), 5000), 9000), 0.003, 45))


def _add(loop, samples, at_seconds, gain):
    start, n = frames(at_seconds), len(loop)
    for i, x in enumerate(samples):
        loop[(start + i) % n] += gain * x


def music():
    bars = [bar for name in FORM for bar in PHRASES[name]]
    loop = [0.0] * frames(len(bars) * BAR)
    for b, (chord, melody) in enumerate(bars):
        t0 = b * BAR
        root, pad = CHORDS[chord]
        for note in pad:
            _add(loop, _note("pad", note, BAR + 0.8), t0, 0.09)
        for beat, gain in ((0, 0.35), (2, 0.3), (3.5, 0.18)):
            _add(loop, _note("bass", root if beat != 3.5 else root + 12, BEAT * 1.5), t0 + beat * BEAT, gain)
        for beat in (0, 2):
            _add(loop, _kick(), t0 + beat * BEAT, 0.25)
        for half in range(8):
            _add(loop, _shaker(), t0 + half * STEP, 0.05 if half % 2 == 0 else 0.09)
        for slot, note in enumerate(melody):
            if note is None:
                continue
            rest = next((k for k in range(slot + 1, 8) if melody[k] is not None), 8) - slot
            _add(loop, _note("lead", note, STEP * max(2, rest) + 0.3), t0 + slot * STEP, 0.3)
    return loop
