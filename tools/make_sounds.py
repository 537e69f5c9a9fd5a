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
    """Warm: a soft low chord under a rising bell arpeggio."""
    out = silence(0.0)
    for hz in (261.63, 329.63, 392.0):
        mix(out, tone(hz, hz, 0.9, attack=0.04, release=0.5, overtone=0.35, decay=2.5), 0.0, 0.45)
    for n, hz in enumerate((523.25, 659.25, 783.99)):
        mix(out, tone(hz, hz, 0.55, attack=0.006, release=0.35, overtone=0.15, decay=4.0), 0.05 + n * 0.12, 0.7)
    return out


def pair_sparkle():
    """A pair found, at once: a bright bell run up to a high shimmer, short and clear, so a match
    is heard over a miss; both ghosts ring it together."""
    out = silence(0.0)
    for n, hz in enumerate((783.99, 1046.5, 1318.51, 1567.98)):
        mix(out, tone(hz, hz, 0.32, attack=0.004, release=0.18, overtone=0.3, decay=3.5), n * 0.06, 0.8)
    mix(out, tone(2093.0, 2093.0, 0.3, attack=0.004, release=0.2, overtone=0.1, vibrato=0.01, decay=4.0), 0.24, 0.5)
    return [math.tanh(2.2 * v) for v in out]


def decor_tap():
    """A tap on scenery that hides nothing: a soft wooden boing, so no tap goes unanswered."""
    out = tone(330.0, 250.0, 0.28, attack=0.005, release=0.15, overtone=0.25, vibrato=0.03, decay=7.0)
    return mix(out, tone(660.0, 500.0, 0.12, attack=0.003, release=0.08, overtone=0.0, decay=16.0), 0.0, 0.3)


def pair_failed():
    """Kind: two soft, low, falling hums, no louder than a whisper (two ghosts sing it at once)."""
    out = tone(330.0, 311.0, 0.3, attack=0.05, release=0.2, overtone=0.05, decay=3.0)
    return mix(out, tone(262.0, 247.0, 0.42, attack=0.05, release=0.3, overtone=0.05, decay=3.0), 0.22, 0.8)


def level_fanfare():
    """The won level: a bright rising call, an answer, and a long warm chord with sparkles."""
    out = silence(0.0)
    call = [(0.0, 392.0, 0.18), (0.18, 523.25, 0.18), (0.36, 659.25, 0.18), (0.54, 783.99, 0.5),
            (1.05, 659.25, 0.16), (1.21, 783.99, 0.7)]
    for at, hz, seconds in call:
        mix(out, tone(hz, hz, seconds + 0.1, attack=0.01, release=0.12, overtone=0.4, decay=1.2), at, 0.6)
    for hz in (261.63, 329.63, 392.0, 523.25):
        mix(out, tone(hz, hz, 1.6, attack=0.05, release=0.9, overtone=0.3, decay=1.0), 1.21, 0.35)
    sparkle = random.Random(5)
    for n in range(10):
        hz = 1568.0 + 600.0 * sparkle.random()
        mix(out, tone(hz, hz, 0.15, attack=0.003, release=0.1, overtone=0.0, decay=14.0), 1.3 + n * 0.12, 0.18)
    # Pressed gently, so the whole call stands out over a tap, not only its loudest note.
    return [math.tanh(1.8 * v) for v in out]


def sparkle():
    """A won pair's stars: a quick soft tinkle of high bells, falling a little."""
    out = silence(0.0)
    bells = random.Random(11)
    for n in range(7):
        hz = 1760.0 - 90.0 * n + 120.0 * bells.random()
        mix(out, tone(hz, hz, 0.22, attack=0.003, release=0.15, overtone=0.1, decay=11.0), n * 0.055, 0.5)
    return out


def button_tap():
    """An interface button: a short, round, wooden pop."""
    return tone(440.0, 330.0, 0.12, attack=0.004, release=0.08, overtone=0.3, decay=18.0)


def confetti_pop():
    """The end's confetti: a soft cork pop and a flutter of paper (quiet noise, fading)."""
    out = tone(180.0, 90.0, 0.14, attack=0.002, release=0.08, overtone=0.5, decay=20.0)
    paper = random.Random(3)
    flutter = [(paper.random() * 2.0 - 1.0) * math.exp(-3.0 * i / RATE) * 0.25
               * (0.6 + 0.4 * math.sin(2 * math.pi * 9.0 * i / RATE)) for i in range(int(0.9 * RATE))]
    for i in range(1, len(flutter)):
        flutter[i] = 0.35 * flutter[i] + 0.65 * flutter[i - 1]
    return mix(out, flutter, 0.05, 1.0)


def ghost_reveal():
    """A ghost shows: a rising whoo with a few glints, as long as the ghost takes to show (0.6 s),
    so it has ended when the two ghosts are compared and the answer is heard clear of it."""
    out = tone(300.0, 620.0, 0.6, attack=0.1, release=0.25, overtone=0.25, vibrato=0.02)
    sparkle = random.Random(7)
    for n in range(6):
        hz = 1200.0 + 400.0 * sparkle.random()
        mix(out, tone(hz, hz, 0.1, attack=0.003, release=0.07, overtone=0.0, decay=18.0), 0.15 + n * 0.065, 0.25)
    return out[: int(0.6 * RATE)]


def gate_wrong():
    """A grown-up's "not quite": two soft low notes stepping down, a muffled wooden knock."""
    out = tone(196.0, 190.0, 0.16, attack=0.01, release=0.1, overtone=0.1, decay=8.0)
    return mix(out, tone(165.0, 155.0, 0.26, attack=0.01, release=0.18, overtone=0.1, decay=7.0), 0.13, 0.9)


def gate_right():
    """A short soft chime: two bell notes a fifth apart, the second ringing out."""
    out = tone(783.99, 783.99, 0.35, attack=0.004, release=0.25, overtone=0.1, decay=7.0)
    return mix(out, tone(1174.66, 1174.66, 0.5, attack=0.004, release=0.35, overtone=0.08, decay=6.0), 0.09, 0.8)


CHORDS = {"C": (130.81, 164.81, 196.0), "F": (174.61, 220.0, 261.63), "G": (196.0, 246.94, 293.66),
          "Am": (220.0, 261.63, 329.63), "Dm": (146.83, 174.61, 220.0), "Em": (164.81, 196.0, 246.94)}
SCALE = [261.63, 293.66, 329.63, 349.23, 392.0, 440.0, 493.88, 523.25, 587.33, 659.25, 698.46, 783.99]


def music_loop():
    """A lullaby of 24 bars at 90 beats a minute (64 seconds) in six phrases, so it is a good
    minute before anything repeats; each phrase has its own chords and tune, every note ends
    inside the loop."""
    beat = 60.0 / 90.0
    phrases = [
        ("C", "Am", "F", "G"), ("C", "Am", "Dm", "G"), ("F", "G", "Em", "Am"),
        ("F", "C", "Dm", "G"), ("Am", "Em", "F", "C"), ("F", "G", "C", "C"),
    ]
    length = 24 * 4 * beat
    out = silence(length)
    tune = random.Random(3)
    bar = 0
    for phrase in phrases:
        for name in phrase:
            start = bar * 4 * beat
            low, mid, high = CHORDS[name]
            # a rocking bass: root on one, fifth on three
            mix(out, tone(low / 2, low / 2, 1.9 * beat, attack=0.05, release=0.5, overtone=0.3, decay=0.9), start, 0.38)
            mix(out, tone(high / 2, high / 2, 1.9 * beat, attack=0.05, release=0.5, overtone=0.3, decay=0.9),
                start + 2 * beat, 0.3)
            # a soft harp-like arpeggio on the off-beats
            for n, hz in enumerate((mid, high, mid * 2, high)):
                mix(out, tone(hz, hz, 0.9 * beat, attack=0.01, release=0.3, overtone=0.15, decay=3.0),
                    start + (n + 0.5) * beat, 0.16)
            # the tune: chord tones on the strong beats, steps between them
            chord_tones = [i for i, hz in enumerate(SCALE) if any(abs(hz / c - round(hz / c)) < 0.02 for c in (low, mid, high))]
            at = 0.0
            while at < 4.0:
                held = tune.choice((1.0, 1.0, 0.5, 2.0)) if at + 2.0 <= 4.0 else 1.0
                if at == 0.0 or at == 2.0:
                    index = tune.choice(chord_tones)
                else:
                    index = min(max(index + tune.choice((-1, 1, -2, 2)), 0), len(SCALE) - 1)
                if bar % 4 == 3 and at >= 2.0:
                    index, held = chord_tones[0], 4.0 - at
                hz = SCALE[index]
                mix(out, tone(hz, hz, held * beat * 0.92, attack=0.02, release=0.25, overtone=0.12, vibrato=0.004,
                              decay=1.2), start + at * beat, 0.5)
                at += held
            bar += 1
    return out[: int(length * RATE)]


F_SCALE = [349.23, 392.0, 440.0, 466.16, 523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 932.33, 1046.5]
WALTZ_CHORDS = {"F": (174.61, 220.0, 261.63), "Bb": (116.54, 146.83, 174.61), "C": (130.81, 164.81, 196.0),
                "Dm": (146.83, 174.61, 220.0), "Gm": (196.0, 233.08, 293.66), "Am": (220.0, 261.63, 329.63)}


def music_box(hz, seconds, ring=2.6):
    """A music-box note: a quick bright strike that rings down (a held note rings longer)."""
    return tone(hz, hz, seconds, attack=0.004, release=0.2, overtone=0.35, decay=ring)


def waltz_phrase(tune, chords):
    """Four bars of tune over their chords, as (beat, scale step, beats held): a chord tone on each
    bar's first beat, steps between, and the phrase coming to rest on its last bar."""
    notes = []
    step = None
    for bar, name in enumerate(chords):
        low, mid, high = WALTZ_CHORDS[name]
        tones = [i for i, hz in enumerate(F_SCALE) if any(abs(hz / c - round(hz / c)) < 0.02 for c in (low, mid, high))]
        # Each bar starts on the chord tone nearest the tune, so it moves by small steps.
        nearest = min(tones, key=lambda i: (abs(i - step), tune.random())) if step is not None else None
        if bar == len(chords) - 1:
            notes.append((bar * 3, nearest if nearest is not None else tones[len(tones) // 2], 3.0))
            continue
        rhythm = tune.choice(((1.0, 1.0, 1.0), (2.0, 1.0), (1.0, 0.5, 0.5, 1.0), (1.5, 0.5, 1.0)))
        at = 0.0
        for n, held in enumerate(rhythm):
            if n == 0:
                step = nearest if nearest is not None else tune.choice(tones[len(tones) // 3:])
            else:
                move = tune.choice((-1, 1, 1, -2, 2))
                # turning back at either end of the range rather than sticking to it
                step = step + move if 0 <= step + move < len(F_SCALE) else step - move
            notes.append((bar * 3 + at, step, held))
            at += held
    return notes


def music_waltz():
    """The levels' second piece, so a child does not hear one tune all evening: a music-box waltz in
    F at 96 beats a minute, 32 bars (60 seconds) in eight phrases of which some come back changed,
    as a song's verses do; every note ends inside the loop."""
    beat = 60.0 / 96.0
    tune = random.Random(21)
    a = (["F", "C", "Dm", "Bb"], waltz_phrase(tune, ["F", "C", "Dm", "Bb"]))
    b = (["Gm", "C", "F", "F"], waltz_phrase(tune, ["Gm", "C", "F", "F"]))
    c = (["Dm", "Am", "Bb", "C"], waltz_phrase(tune, ["Dm", "Am", "Bb", "C"]))
    # The answer to the first phrase: its start, then a close of its own.
    a2 = (["F", "C", "Bb", "F"], a[1][:4] + [n for n in waltz_phrase(tune, ["F", "C", "Bb", "F"]) if n[0] >= 6])
    phrases = [a, a2, c, b, a, c, a2, b]
    length = 32 * 3 * beat
    out = silence(length)
    for p, (chords, notes) in enumerate(phrases):
        start = p * 4 * 3 * beat
        for bar, name in enumerate(chords):
            low, mid, high = WALTZ_CHORDS[name]
            at = start + bar * 3 * beat
            # oom-pah-pah: the root low on one, the chord softly on two and three
            mix(out, tone(low / 2, low / 2, 1.6 * beat, attack=0.03, release=0.4, overtone=0.3, decay=1.4), at, 0.4)
            for n in (1, 2):
                for hz in (mid, high):
                    mix(out, tone(hz, hz, 0.7 * beat, attack=0.02, release=0.25, overtone=0.1, decay=3.0),
                        at + n * beat, 0.1)
        for at, step, held in notes:
            hz = F_SCALE[step]
            mix(out, music_box(hz, min(held * beat + 0.4, 1.6), ring=1.2 if held >= 2 else 2.6), start + at * beat,
                0.45)
            # a faint octave shimmer, as a music box's comb has
            mix(out, tone(hz * 2, hz * 2, 0.3, attack=0.003, release=0.15, overtone=0.0, decay=6.0),
                start + at * beat, 0.06)
    return out[: int(length * RATE)]


def night_ambience():
    """Soft wind, far crickets and now and then an owl, 12 seconds; the end is blended into the
    start so it loops without a seam."""
    noise = random.Random(11)
    length, blend = 12.0, 0.8
    count = int((length + blend) * RATE)
    out = []
    smooth = 0.0
    for i in range(count):
        smooth += 0.02 * (noise.uniform(-1.0, 1.0) - smooth)
        swell = 0.6 + 0.4 * math.sin(2 * math.pi * 3 * i / count)
        out.append(smooth * swell * 4.0)
    for start in (0.3, 1.4, 2.6, 3.5, 5.1, 6.0, 7.7, 8.4, 9.9, 11.0):
        for chirp in range(3):
            mix(out, tone(4400.0, 4300.0, 0.035, attack=0.005, release=0.02, overtone=0.0), start + chirp * 0.07,
                0.06)
    for start in (4.2, 9.0):
        mix(out, tone(392.0, 370.0, 0.35, attack=0.06, release=0.2, overtone=0.05), start, 0.12)
        mix(out, tone(392.0, 360.0, 0.6, attack=0.06, release=0.35, overtone=0.05), start + 0.5, 0.12)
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
    "pair_sparkle": pair_sparkle,
    "pair_failed": pair_failed,
    "decor_tap": decor_tap,
    "level_fanfare": level_fanfare,
    "ghost_reveal": ghost_reveal,
    "music_loop": music_loop,
    "music_waltz": music_waltz,
    "night_ambience": night_ambience,
    "gate_wrong": gate_wrong,
    "gate_right": gate_right,
    "sparkle": sparkle,
    "button_tap": button_tap,
    "confetti_pop": confetti_pop,
}


# Of PEAK: the fanfare is the loudest; a match rings out; a miss is barely there. Both ghosts of
# a pair sing the sparkle and the miss at once.
LOUDNESS = {"pair_failed": 0.22, "pair_sparkle": 0.5, "level_fanfare": 1.4, "decor_tap": 0.35, "pair_won": 0.75, "select_first": 0.6, "select_second": 0.6,
            "ghost_reveal": 0.6, "music_loop": 0.55, "music_waltz": 0.55, "night_ambience": 0.45, "gate_wrong": 0.5,
            "gate_right": 0.45, "sparkle": 0.35, "button_tap": 0.4, "confetti_pop": 0.45}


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
        peak = PEAK * LOUDNESS.get(name, 1.0)
        write(folder / (name + ".wav"), normalise(make(), peak))
        print(folder / (name + ".wav"))


if __name__ == "__main__":
    main()
