#!/usr/bin/env python3
"""Writes the game's sounds into assets/sounds/ as mono 16-bit 22050 Hz WAV files.

    python3 tools/make_sounds.py

Library name -> file (see assets/library/common.json):
    "Button"  -> sounds/tap.wav        navigation and selection blip
    "button"  -> sounds/menu_tap.wav   level menu blip
    "object"  -> sounds/pickup.wav     taking an item
    "click"   -> sounds/click.wav      code dials
    "bgSound" -> sounds/music.wav      the level music, 32 s, loops seamlessly
"""

import math
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    frames = b"".join(
        struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples
    )
    with wave.open(str(OUT / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def blip(freq, seconds, volume=0.5, attack=0.004, harmonic=0.25):
    """A sine blip with a short attack and an exponential decay that ends at silence."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-5.0 * t / seconds) * (1.0 - i / n)
        s = math.sin(2 * math.pi * freq * t) + harmonic * math.sin(4 * math.pi * freq * t)
        out.append(volume * env * s / (1.0 + harmonic))
    return out


def chirp(f0, f1, seconds, volume=0.45):
    """A rising tone: the pitch glides from f0 to f1."""
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / n)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / 0.005) * (1.0 - i / n) ** 1.5
        out.append(volume * env * math.sin(phase))
    return out


def click(seconds=0.035, volume=0.6):
    """A dry mechanical tick: a high partial that dies within a few milliseconds."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t / 0.004)
        s = 0.7 * math.sin(2 * math.pi * 2400 * t) + 0.3 * math.sin(2 * math.pi * 3700 * t)
        out.append(volume * env * s)
    return out


NOTE = {n: 440.0 * 2 ** ((i - 9) / 12) for i, n in enumerate(
    ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def pitch(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    return NOTE[name[:-1]] * 2 ** (int(name[-1]) - 4)


def add_note(out, start, freq, seconds, volume, decay, partials):
    """Adds one plucked note to a looping buffer: whatever rings past the end wraps round to
    the start, so the loop has no seam to click at."""
    n = len(out)
    length = int(seconds * RATE)
    for i in range(length):
        t = i / RATE
        env = min(1.0, t / 0.006) * math.exp(-decay * t) * (1.0 - i / length)
        s = sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in partials)
        out[(start + i) % n] += volume * env * s


def music(volume=0.3):
    """The level music: a quiet music-box tune in A minor over a plucked bass, 16 bars of four
    beats at 120 beats a minute (32 s). It is rendered round a loop, so it repeats seamlessly."""
    beat = 0.5
    bars = [  # chord root of each bar and its melody, one note or rest ("-") per half beat
        ("A2", "A4 - C5 - E5 - C5 -"), ("F2", "A4 - C5 - F5 - E5 -"),
        ("C3", "G4 - C5 - E5 - G5 -"), ("G2", "D5 - B4 - G4 - - -"),
        ("A2", "E5 - D5 - C5 - A4 -"), ("F2", "C5 - A4 - F4 - A4 -"),
        ("D3", "D5 - F5 - A5 - F5 -"), ("E2", "E5 - D5 - B4 - G#4 -"),
        ("A2", "A4 C5 E5 - A5 - E5 -"), ("F2", "F5 - E5 - C5 - A4 -"),
        ("C3", "C5 E5 G5 - E5 - C5 -"), ("G2", "B4 - D5 - G5 - D5 -"),
        ("F2", "A5 - F5 - C5 - F5 -"), ("D3", "F5 - D5 - A4 - D5 -"),
        ("E2", "E5 - B4 - G#4 - B4 -"), ("A2", "A4 - - - - - - -"),
    ]
    n = int(len(bars) * 4 * beat * RATE)
    out = [0.0] * n
    bell = [(1, 1.0), (2, 0.35), (3, 0.12)]
    pluck = [(1, 1.0), (2, 0.5), (3, 0.2)]
    for b, (root, tune) in enumerate(bars):
        bar_start = int(b * 4 * beat * RATE)
        for k in (0, 2):  # bass on beats 1 and 3, the fifth on 3
            f = pitch(root) * (1.5 if k == 2 else 1.0)
            add_note(out, bar_start + int(k * beat * RATE), f, 2 * beat, 0.32, 2.2, pluck)
        for k, name in enumerate(tune.split()):
            if name != "-":
                add_note(out, bar_start + int(k * beat / 2 * RATE), pitch(name), 1.6, 0.42, 2.8, bell)
    mean = sum(out) / n
    peak = max(abs(s - mean) for s in out) or 1.0
    return [volume * (s - mean) / peak for s in out]


def main():
    write("tap.wav", blip(880.0, 0.09))
    write("menu_tap.wav", blip(587.33, 0.12, harmonic=0.5))
    write("pickup.wav", chirp(520.0, 1320.0, 0.22))
    write("click.wav", click())
    write("music.wav", music())
    for f in sorted(OUT.glob("*.wav")):
        print(f.relative_to(OUT.parent.parent))


if __name__ == "__main__":
    main()
