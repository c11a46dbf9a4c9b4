"""The sound effects, one function each, named as the game names them."""

import functools
import math

from synth import (
    Noise,
    fade_out,
    frames,
    highpass,
    lowpass,
    midi_hz,
    mix_into,
    shape,
    silence,
    tone,
)

BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.18), (4.2, 0.08))
GLASS = ((1, 1.0), (2.76, 0.3), (5.4, 0.12))
MARIMBA = ((1, 1.0), (4.0, 0.25), (10.0, 0.05))
BRASS = ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.3), (5, 0.15))
PLUCK = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12))
WOOD = ((1, 1.0), (2.7, 0.35), (5.2, 0.1))


def button_click():
    pop = tone(900, 0.07, ((1, 1.0), (2, 0.2)), decay=55, attack=0.001, glide=-1.0)
    tick = shape(highpass(Noise(11).samples(frames(0.012)), 3000), 0.0005, 300)
    return mix_into(pop, tick, 0.0, 0.35)


def win():
    out = silence(0.1)
    for i, note in enumerate((72, 76, 79, 84)):
        mix_into(out, tone(midi_hz(note), 0.9, BELL, decay=4.5), 0.09 * i, 0.6)
    mix_into(out, tone(midi_hz(88), 1.2, BELL, decay=3.0), 0.38, 0.45)
    mix_into(out, sparkles(Noise(21), 1.0, 14), 0.3, 0.25)
    return fade_out(out, 0.2)


def water():
    noise = Noise(31).samples(frames(0.7))
    body = lowpass(highpass(noise, 400), 2600)
    splash = shape(body, 0.01, 5.5)
    drops = silence(0.7)
    for i, at in enumerate((0.12, 0.22, 0.35, 0.47)):
        mix_into(drops, tone(midi_hz(86 + 3 * i), 0.08, decay=40, glide=0.6), at, 0.25)
    return fade_out(mix_into(splash, drops, 0.0), 0.1)


def collect():
    out = tone(midi_hz(88), 0.09, GLASS, decay=20)
    mix_into(out, tone(midi_hz(95), 0.35, GLASS, decay=9), 0.07, 0.9)
    return fade_out(out, 0.05)


def crunch(seed, seconds):
    noise = Noise(seed)
    out = shape(lowpass(noise.samples(frames(seconds)), 1800), 0.002, 9)
    for i in range(9):
        at = 0.02 + 0.045 * i + 0.01 * noise.next()
        crack = shape(highpass(noise.samples(frames(0.03)), 1500), 0.0005, 120)
        mix_into(out, crack, max(0.0, at), 0.5 * math.exp(-i * 0.25))
    return out


def break_box():
    thump = tone(110, 0.35, ((1, 1.0), (1.5, 0.3)), decay=12, glide=-0.8)
    out = mix_into(thump, crunch(41, 0.5), 0.0, 0.8)
    return fade_out(out, 0.08)


def sparkles(noise, seconds, count):
    out = silence(seconds)
    for _ in range(count):
        at = (noise.next() * 0.5 + 0.5) * seconds * 0.8
        note = 96 + int((noise.next() * 0.5 + 0.5) * 12)
        mix_into(out, tone(midi_hz(note), 0.15, GLASS, decay=25), at, 0.3)
    return out


def unlock():
    sweep_noise = Noise(51).samples(frames(0.45))
    sweep = [x * (i / len(sweep_noise)) for i, x in enumerate(lowpass(highpass(sweep_noise, 1200), 6000))]
    out = mix_into(silence(0.9), sweep, 0.0, 0.4)
    for i, note in enumerate((79, 83, 86)):
        mix_into(out, tone(midi_hz(note), 0.6, BELL, decay=6), 0.35 + 0.06 * i, 0.5)
    return fade_out(out, 0.15)


def unlock_collection():
    out = silence(1.6)
    chord = (72, 76, 79)
    for i, note in enumerate(chord + (84,)):
        mix_into(out, tone(midi_hz(note), 0.35, MARIMBA, decay=10), 0.1 * i, 0.55)
    for note in chord + (84, 88):
        mix_into(out, tone(midi_hz(note), 1.3, BELL, decay=2.6, attack=0.02), 0.45, 0.3)
    mix_into(out, sparkles(Noise(61), 1.2, 18), 0.45, 0.3)
    return fade_out(out, 0.25)


def ting():
    return fade_out(tone(midi_hz(93), 0.7, BELL, decay=6), 0.1)


def locked():
    # A soft wooden "uh-uh": two low knocks, the second lower, muffled.
    out = tone(midi_hz(62), 0.12, WOOD, decay=30, attack=0.002)
    mix_into(out, tone(midi_hz(57), 0.16, WOOD, decay=24, attack=0.002), 0.11)
    return fade_out(lowpass(out, 2500), 0.04)


def collect2():
    out = tone(midi_hz(83), 0.07, ((1, 1.0), (3, 0.3), (5, 0.12)), decay=25)
    mix_into(out, tone(midi_hz(88), 0.28, ((1, 1.0), (3, 0.3), (5, 0.12)), decay=12), 0.065)
    return fade_out(out, 0.05)


def spray_loop():
    """A hiss that loops without a seam: the tail is cross-faded into the head."""
    length, overlap = frames(2.0), frames(0.25)
    noise = Noise(71).samples(length + overlap)
    hiss = lowpass(highpass(noise, 700), 5200)
    # a slow wobble in level, a whole number of cycles per loop
    hiss = [x * (0.85 + 0.15 * math.sin(2 * math.pi * 3 * i / length)) for i, x in enumerate(hiss)]
    loop = hiss[:length]
    for i in range(overlap):
        w = i / overlap
        loop[i] = loop[i] * w + hiss[length + i] * (1.0 - w)
    return loop


def chirps(noise, seconds, count):
    out = silence(seconds)
    for _ in range(count):
        at = (noise.next() * 0.5 + 0.5) * seconds * 0.7
        note = 91 + int((noise.next() * 0.5 + 0.5) * 7)
        mix_into(out, tone(midi_hz(note), 0.07, decay=30, glide=0.5), at, 0.35)
    return out


def knocks(noise, seconds, count):
    out = silence(seconds)
    for i in range(count):
        knock = shape(lowpass(noise.samples(frames(0.06)), 900), 0.001, 60)
        mix_into(out, knock, 0.16 * i, 0.9)
    return out


def sleigh(noise, seconds, count):
    out = silence(seconds)
    for i in range(count):
        shake = shape(highpass(noise.samples(frames(0.09)), 5000), 0.002, 35)
        mix_into(out, shake, 0.11 * i, 0.5)
        mix_into(out, tone(midi_hz(100 + (i % 3)), 0.12, GLASS, decay=30), 0.11 * i, 0.2)
    return out


# Each flourish with how many of its bits it scatters over a second.
FLOURISHES = {"sparkles": (sparkles, 10), "chirps": (chirps, 6), "knocks": (knocks, 3), "sleigh": (sleigh, 8)}


def display(notes, timbre, flourish=None, seed=1, step=0.13, decay=5.0):
    """A collection display's own motif: its notes one after another in its
    timbre, the last one left ringing, with the collection's flourish."""
    out = silence(1.5)
    for i, note in enumerate(notes):
        last = i == len(notes) - 1
        ring = tone(midi_hz(note), 1.1 if last else 0.45, timbre, decay=decay * (0.45 if last else 1.0))
        mix_into(out, ring, step * i, 0.5)
    if flourish:
        make, count = FLOURISHES[flourish]
        mix_into(out, make(Noise(seed), 1.0, count), 0.05, 0.3)
    return fade_out(out, 0.25)


# Each collection display's sound, by the collection's name: the groups,
# then the daily collections, then the holiday one.
DISPLAYS = {
    "KitchenWare": functools.partial(display, (79, 84, 88), GLASS),
    "Conqueror": functools.partial(display, (67, 72, 76, 79), BRASS, step=0.15),
    "Garden": functools.partial(display, (76, 79, 83), MARIMBA, "chirps", 3),
    "Toys": functools.partial(display, (84, 88, 91, 96), BELL, step=0.1),
    "PaintedKitchen": functools.partial(display, (72, 76, 79, 84), MARIMBA),
    "GoldenConqueror": functools.partial(display, (67, 72, 76, 79), BRASS, "sparkles", 5, step=0.15),
    "ColorfulGarden": functools.partial(display, (76, 79, 83, 88), MARIMBA, "chirps", 7),
    "Chess": functools.partial(display, (60, 67, 72), WOOD, "knocks", 9, step=0.16),
    "MusicalInstrument": functools.partial(display, (72, 76, 79, 83, 86), PLUCK, step=0.09),
    "GoldenChess": functools.partial(display, (60, 67, 72), WOOD, "sparkles", 11, step=0.16),
    "HouseWare": functools.partial(display, (76, 72, 79), GLASS, step=0.18),
    "Room": functools.partial(display, (65, 69, 72, 77), BELL, step=0.14, decay=3.5),
    "CrystalPets": functools.partial(display, (81, 85, 88), GLASS, "sparkles", 13),
    "CrystalChess": functools.partial(display, (69, 76, 81), GLASS, "knocks", 15, step=0.16),
    "CrystalGarden": functools.partial(display, (78, 81, 85, 90), GLASS, "chirps", 17),
    "CrystalConqueror": functools.partial(display, (69, 74, 78, 81), GLASS, "sparkles", 19, step=0.15),
    "CrystalKitchen": functools.partial(display, (83, 88, 91), GLASS, "sparkles", 21),
    "CrystalToys": functools.partial(display, (86, 90, 93, 98), GLASS, "sparkles", 23, step=0.1),
    "Christmas": functools.partial(display, (76, 76, 76, 79, 72), BELL, "sleigh", 25, step=0.14),
}

# The table the build writes: file name (as the game names the sound) and
# its synthesis. `SoundName` order first, then the beds.
EFFECTS = {
    "ButtonClick": button_click,
    "Win": win,
    "Water": water,
    "Collect": collect,
    "Break": break_box,
    "Unlock": unlock,
    "UnlockCollection": unlock_collection,
    "Ting": ting,
    "Collect2": collect2,
    "SprayLoop": spray_loop,
    "Locked": locked,
}
EFFECTS.update({f"Display{name}": make for name, make in DISPLAYS.items()})
