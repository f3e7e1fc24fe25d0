#!/usr/bin/env python3
"""Measures the WAVs `velmora sound dump DIR` writes, for a listen-check without a sound card.

    build/dev/velmora sound dump /tmp/snd && tools/sound_levels.py /tmp/snd

One row per cue or loop: length, peak and loudness (dBFS, after the volume its definition plays
it at), DC offset, the jump of the first and last sample (a click where a sound starts or stops),
clipped samples, the share of energy above 6 kHz (harshness) and, for loops, the jump at the wrap
point against the wave's usual step. Flags what falls outside the house limits.
Plain Python, no packages: the standard library's wave module and a few biquads.
"""

import math
import pathlib
import re
import struct
import sys
import wave

ROOT = pathlib.Path(__file__).resolve().parent.parent
RATE = 48000
LOOPS = {"home", "play", "drama"}

# House limits (see the flags column).
MAX_PEAK_DB = -1.0  # below the mixer's limiter knee with room to spare
MAX_DC = 0.002
MAX_EDGE = 0.01  # first / last sample, of full scale
MAX_HF = 0.08  # share of energy above 6 kHz
LOUDNESS_BAND_DB = 4.5  # cues' loudness within this much of the cues' median


def volumes():
    """The volume each cue and track is played at, read from their definitions."""
    found = {}
    for path in (ROOT / "content/audio").glob("*.cpp"):
        text = path.read_text()
        for m in re.finditer(r'Audio::Define\("(\w+)",\s*\w+(?:,\s*\{([^}]*)\})?\)', text):
            vol = re.search(r"\.volume\s*=\s*([0-9.]+)f?", m.group(2) or "")
            found[m.group(1)] = float(vol.group(1)) if vol else 1.0
        for m in re.finditer(r'DefineMusic\("(\w+)",\s*\w+(?:,\s*([0-9.]+)f?)?\)', text):
            found[m.group(1)] = float(m.group(2)) if m.group(2) else 1.0
    return found


def read(path):
    with wave.open(str(path), "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 2 and w.getframerate() == RATE
        raw = w.readframes(w.getnframes())
    data = struct.unpack("<%dh" % (len(raw) // 2), raw)
    return [s / 32768.0 for s in data[0::2]], [s / 32768.0 for s in data[1::2]]


def biquad(x, b0, b1, b2, a1, a2):
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def highpass(x, hz, q=0.7071):
    w = 2 * math.pi * hz / RATE
    alpha = math.sin(w) / (2 * q)
    c = math.cos(w)
    a0 = 1 + alpha
    return biquad(x, (1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0)


def db(v):
    return 20 * math.log10(v) if v > 1e-9 else -120.0


def measure(name, left, right, volume):
    n = len(left)
    mono = [(a + b) * 0.5 for a, b in zip(left, right)]
    peak = max(max(map(abs, left)), max(map(abs, right)))
    clipped = sum(1 for s in left + right if abs(s) >= 0.999)
    dc = max(abs(sum(left) / n), abs(sum(right) / n))
    edge_in = max(abs(left[0]), abs(right[0]))
    edge_out = max(abs(left[-1]), abs(right[-1]))
    # Loudness: the loudest 100 ms of the sound, low end weighted down as the ear does (a 2nd-order
    # high pass at 150 Hz), at the volume the game plays it. For loops, the whole loop.
    weighted = highpass(mono, 150.0)
    if name in LOOPS:
        loud = math.sqrt(sum(v * v for v in weighted) / n)
    else:
        win = RATE // 10
        acc = sum(v * v for v in weighted[:win])
        best = acc
        for i in range(win, n):
            acc += weighted[i] ** 2 - weighted[i - win] ** 2
            best = max(best, acc)
        loud = math.sqrt(max(best, 0.0) / min(win, n))
    hf = highpass(highpass(mono, 6000.0), 6000.0)
    total = sum(v * v for v in mono)
    hf_share = sum(v * v for v in hf) / total if total > 0 else 0.0
    row = {
        "name": name,
        "seconds": n / RATE,
        "peak": db(peak * volume),
        "loud": db(loud * volume),
        "dc": dc,
        "in": edge_in,
        "out": edge_out,
        "clip": clipped,
        "hf": hf_share,
        "wrap": None,
    }
    if name in LOOPS:
        steps = sorted(abs(mono[i] - mono[i - 1]) for i in range(1, n))
        usual = steps[int(len(steps) * 0.999)]
        row["wrap"] = abs(mono[0] - mono[-1]) / usual if usual > 0 else 0.0
    return row


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: sound_levels.py DIR  (DIR from `velmora sound dump DIR`)")
    vols = volumes()
    rows = []
    for path in sorted(pathlib.Path(sys.argv[1]).glob("*.wav")):
        left, right = read(path)
        rows.append(measure(path.stem, left, right, vols.get(path.stem, 1.0)))
    cues = sorted(r["loud"] for r in rows if r["name"] not in LOOPS)
    median = cues[len(cues) // 2] if cues else 0.0
    print(f"{'name':14} {'sec':>5} {'peak':>6} {'loud':>6} {'dc':>7} {'first':>6} {'last':>6} "
          f"{'clip':>4} {'>6k':>5} {'wrap':>5}  flags")
    for r in rows:
        flags = []
        if r["peak"] > MAX_PEAK_DB or r["clip"]:
            flags.append("hot")
        if r["dc"] > MAX_DC:
            flags.append("dc")
        if r["in"] > MAX_EDGE and r["name"] not in LOOPS:  # loops: the mixer fades them in
            flags.append("click-in")
        if r["out"] > MAX_EDGE and r["name"] not in LOOPS:
            flags.append("click-out")
        if r["hf"] > MAX_HF:
            flags.append("harsh")
        if r["name"] not in LOOPS and abs(r["loud"] - median) > LOUDNESS_BAND_DB:
            flags.append("loud" if r["loud"] > median else "quiet")
        if r["wrap"] is not None and r["wrap"] > 1.0:
            flags.append("seam")
        wrap = f"{r['wrap']:5.2f}" if r["wrap"] is not None else "    -"
        print(f"{r['name']:14} {r['seconds']:5.2f} {r['peak']:6.1f} {r['loud']:6.1f} {r['dc']:7.4f} "
              f"{r['in']:6.3f} {r['out']:6.3f} {r['clip']:4d} {r['hf']:5.3f} {wrap}  {' '.join(flags)}")
    print(f"cues' loudness median {median:.1f} dBFS (loudest 100 ms, 150 Hz high pass, at play volume)")


if __name__ == "__main__":
    main()
