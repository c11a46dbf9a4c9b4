"""Tiny synthesiser for the Spritz sounds: oscillators, envelopes, noise,
one-pole filters, mixing, loudness matching and WAV output.

Pure Python so it runs anywhere the build runs; every random source is a
seeded generator of our own, so a build is repeatable bit for bit.
"""

import math
import struct
import wave

RATE = 44100


class Noise:
    """A xorshift generator: same seed, same noise, on every Python."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0

    def samples(self, count):
        return [self.next() for _ in range(count)]


def frames(seconds):
    return int(round(seconds * RATE))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def tone(freq, seconds, partials=((1, 1.0),), decay=6.0, attack=0.004, glide=0.0):
    """A sum of sine partials with an exponential decay; `glide` bends the
    pitch by that many octaves over the sound."""
    n = frames(seconds)
    out = [0.0] * n
    for ratio, gain in partials:
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = freq * ratio * 2.0 ** (glide * t / seconds)
            phase += 2.0 * math.pi * f / RATE
            out[i] += gain * math.sin(phase)
    return shape(out, attack, decay)


def shape(samples, attack, decay):
    a = max(1, frames(attack))
    for i in range(len(samples)):
        t = i / RATE
        env = min(1.0, i / a) * math.exp(-decay * t)
        samples[i] *= env
    return samples


def fade_out(samples, seconds):
    n = min(len(samples), frames(seconds))
    for i in range(n):
        samples[len(samples) - n + i] *= 1.0 - i / n
    return samples


def lowpass(samples, cutoff):
    k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def silence(seconds):
    return [0.0] * frames(seconds)


def mix_into(target, source, at_seconds, gain=1.0):
    start = frames(at_seconds)
    need = start + len(source)
    if need > len(target):
        target.extend([0.0] * (need - len(target)))
    for i, x in enumerate(source):
        target[start + i] += gain * x
    return target


def gated_rms_db(samples, block_seconds=0.05, gate_db=20.0):
    """Loudness as heard: the RMS of the blocks within `gate_db` of the
    loudest block, so the tail of a one-shot does not pull it down."""
    size = frames(block_seconds)
    blocks = [samples[i : i + size] for i in range(0, len(samples) - size + 1, size)] or [samples]
    powers = [sum(x * x for x in b) / len(b) for b in blocks]
    loudest = max(powers)
    if loudest <= 0.0:
        return -120.0
    kept = [p for p in powers if p >= loudest * 10 ** (-gate_db / 10.0)]
    return 10.0 * math.log10(sum(kept) / len(kept))


def match_loudness(samples, target_db, ceiling=0.89):
    """Scales to the target loudness; peaks above the ceiling are rounded off
    by a soft knee instead of clipping."""
    gain = 10 ** ((target_db - gated_rms_db(samples)) / 20.0)
    out = []
    for x in samples:
        y = x * gain
        if abs(y) > ceiling * 0.7:
            knee = ceiling * 0.7
            y = math.copysign(knee + (ceiling - knee) * math.tanh((abs(y) - knee) / (ceiling - knee)), y)
        out.append(y)
    return out


def write_wav(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(
            b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in samples)
        )
