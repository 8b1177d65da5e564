#!/usr/bin/env python3
"""Writes the game's sounds into assets/sounds/ as mono 16-bit 22050 Hz WAV files.

    python3 tools/make_sounds.py

Library name -> file (see assets/library/common.json):
    "Button"  -> sounds/tap.wav        navigation and selection blip
    "button"  -> sounds/menu_tap.wav   level menu blip
    "object"  -> sounds/pickup.wav     taking an item
    "click"   -> sounds/click.wav      code dials
    "bgSound" -> sounds/music.wav      the level music, 4 s, loops seamlessly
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


def music(seconds=4.0, volume=0.22):
    """A soft music-box tune of eight notes over a held low fifth. Every note and the drone
    fade to silence before the end, so the loop has no click at its seam."""
    n = int(RATE * seconds)
    out = [0.0] * n
    # C major pentatonic, eighth notes at 120 beats per minute (0.5 s each)
    notes = [523.25, 659.25, 783.99, 659.25, 587.33, 783.99, 880.00, 659.25]
    step = seconds / len(notes)
    for k, f in enumerate(notes):
        start = int(k * step * RATE)
        length = int(step * RATE)
        for i in range(length):
            t = i / RATE
            env = min(1.0, t / 0.01) * math.exp(-3.0 * t / step) * (1.0 - i / length)
            s = math.sin(2 * math.pi * f * t) + 0.2 * math.sin(2 * math.pi * 2 * f * t)
            out[start + i] += 0.7 * env * s
    # drone: C3 and G3, a sine whose envelope is a full cosine bell over the loop
    for i in range(n):
        t = i / RATE
        env = 0.5 - 0.5 * math.cos(2 * math.pi * i / n)
        out[i] += 0.25 * env * (math.sin(2 * math.pi * 130.81 * t) + math.sin(2 * math.pi * 196.0 * t))
    peak = max(abs(s) for s in out) or 1.0
    return [volume * s / peak for s in out]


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
