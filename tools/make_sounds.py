#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/: soft, friendly tones for young children.

Standard library only. The output is deterministic, so running it again changes nothing.
Usage: tools/make_sounds.py [output folder]
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
PEAK = 0.45  # of full scale: gentle, never harsh


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, count, attack, release):
    """A smooth rise and fall (raised cosine) over a note of count samples."""
    a = max(int(attack * RATE), 1)
    r = max(int(release * RATE), 1)
    if i < a:
        return 0.5 - 0.5 * math.cos(math.pi * i / a)
    if i > count - r:
        return 0.5 - 0.5 * math.cos(math.pi * max(count - i, 0) / r)
    return 1.0


def tone(start_hz, end_hz, seconds, attack=0.01, release=0.08, overtone=0.2, vibrato=0.0, decay=0.0):
    """A sine gliding from start_hz to end_hz, with a soft second harmonic and optional vibrato."""
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        hz = start_hz + (end_hz - start_hz) * (i / count)
        hz *= 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * hz / RATE
        value = math.sin(phase) + overtone * math.sin(2 * phase)
        value *= envelope(i, count, attack, release) * math.exp(-decay * t)
        out.append(value)
    return out


def mix(into, sound, at_seconds, gain=1.0):
    start = int(at_seconds * RATE)
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, value in enumerate(sound):
        into[start + i] += gain * value
    return into


def normalise(samples, peak=PEAK):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def bubble(low, high):
    return tone(low, high, 0.18, attack=0.008, release=0.1, overtone=0.15, decay=6.0)


def pair_won():
    out = silence(0.0)
    for n, hz in enumerate((523.25, 659.25, 783.99, 1046.5)):
        mix(out, tone(hz, hz, 0.45, attack=0.005, release=0.3, overtone=0.3, decay=5.0), n * 0.11)
    return out


def pair_failed():
    out = tone(392.0, 370.0, 0.32, attack=0.02, release=0.15, overtone=0.1, vibrato=0.01, decay=2.0)
    return mix(out, tone(330.0, 311.0, 0.42, attack=0.02, release=0.3, overtone=0.1, vibrato=0.01, decay=2.0),
               0.28, 0.9)


def ghost_reveal():
    out = tone(300.0, 620.0, 0.9, attack=0.15, release=0.35, overtone=0.25, vibrato=0.02)
    sparkle = random.Random(7)
    for n in range(6):
        hz = 1200.0 + 400.0 * sparkle.random()
        mix(out, tone(hz, hz, 0.12, attack=0.003, release=0.09, overtone=0.0, decay=18.0), 0.25 + n * 0.1, 0.25)
    return out


def music_loop():
    """Two bars of a lullaby in C major at 90 beats a minute; every note ends inside the loop."""
    beat = 60.0 / 90.0
    length = 8 * beat
    out = silence(length)
    melody = [(0, 659.25, 1), (1, 783.99, 1), (2, 659.25, 1), (3, 523.25, 1),
              (4, 587.33, 1), (5, 659.25, 1), (6, 523.25, 1.6)]
    for at, hz, beats in melody:
        mix(out, tone(hz, hz, beats * beat * 0.95, attack=0.03, release=0.25, overtone=0.1, decay=1.5), at * beat,
            0.55)
    for at, hz in ((0, 130.81), (2, 196.0), (4, 174.61), (6, 130.81)):
        mix(out, tone(hz, hz, 2 * beat * 0.95, attack=0.05, release=0.4, overtone=0.3, decay=0.8), at * beat, 0.4)
    return out[: int(length * RATE)]


def night_ambience():
    """Soft wind and far crickets; the end is blended into the start so it loops without a seam."""
    noise = random.Random(11)
    length, blend = 4.0, 0.5
    count = int((length + blend) * RATE)
    wind = []
    smooth = 0.0
    for i in range(count):
        smooth += 0.02 * (noise.uniform(-1.0, 1.0) - smooth)
        swell = 0.6 + 0.4 * math.sin(2 * math.pi * i / count)
        wind.append(smooth * swell * 4.0)
    out = wind
    for start in (0.3, 1.4, 2.6, 3.5):
        for chirp in range(3):
            mix(out, tone(4400.0, 4300.0, 0.035, attack=0.005, release=0.02, overtone=0.0), start + chirp * 0.07,
                0.06)
    whole = int(length * RATE)
    fade = int(blend * RATE)
    looped = out[:whole]
    for i in range(fade):
        w = i / fade
        looped[i] = looped[i] * w + out[whole + i] * (1.0 - w)
    return looped


SOUNDS = {
    "select_first": lambda: bubble(520.0, 660.0),
    "select_second": lambda: bubble(660.0, 880.0),
    "pair_won": pair_won,
    "pair_failed": pair_failed,
    "ghost_reveal": ghost_reveal,
    "music_loop": music_loop,
    "night_ambience": night_ambience,
}


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        peak = PEAK * (0.6 if name == "night_ambience" else 1.0)
        write(folder / (name + ".wav"), normalise(make(), peak))
        print(folder / (name + ".wav"))


if __name__ == "__main__":
    main()
