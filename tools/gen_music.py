#!/usr/bin/env python3
"""Writes the four songs of the jukebox (assets/music/*.json) from a score kept here:
chords, melodies and drum grids per section, and the form that plays the sections in
order. Each piece runs for one and a half to two minutes before it repeats, and its last
section leads back into its first, so the loop is seamless (the synthesizer lets note
tails and echoes of the end ring on into the start).

Score notation used below:
  melody  "E5:4 A4:2 r:2 C5+E5:8"   note (or chord joined by +) and its length in steps,
                                   "r" a rest; "@0.6" after the length sets the level
  grid    "x.g.o..."               one character per step: x full, o 0.6, g 0.35 (ghost),
                                   "." nothing
  chords  "Am F C G"               one chord per bar (root, then m / 7 / m7 / dim / sus)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import assetfiles  # noqa: E402

OUTPUTS = ["assets/music/menu.json", "assets/music/fight.json", "assets/music/boss.json",
           "assets/music/graveyard.json"]

# ------------------------------------------------------------------ notes and chords

PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "dim": (0, 3, 6),
           "sus": (0, 5, 7), "maj7": (0, 4, 7, 11), "5": (0, 7)}


def midi(note):
    """'C#4' -> 61."""
    semitone = PITCH[note[0]]
    rest = note[1:]
    if rest[0] == "#":
        semitone += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semitone -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semitone


def name(m):
    return f"{NAMES[m % 12]}{m // 12 - 1}"


def chord(symbol, octave):
    """Notes of a chord symbol with its root in the given octave: chord('Am', 3) -> A3 C4 E4."""
    root = symbol[0] + (symbol[1] if len(symbol) > 1 and symbol[1] in "#b" else "")
    quality = symbol[len(root):]
    base = midi(root + str(octave))
    return [base + i for i in QUALITY[quality]]


def held(notes, steps, level=None):
    token = "+".join(name(n) for n in notes)
    if level is not None:
        token += f":{level:g}"
    return [token] + ["-"] * (steps - 1)


# ------------------------------------------------------------------ patterns

def melody(text):
    tokens = []
    for event in text.split():
        what, length = event.split(":")
        level = None
        if "@" in length:
            length, level = length.split("@")
        length = int(length)
        if what == "r":
            tokens += ["."] * length
            continue
        token = what
        if level is not None:
            token += ":" + level
        tokens += [token] + ["-"] * (length - 1)
    return tokens


def grid(text):
    marks = {"x": "x", "o": "x:0.6", "g": "x:0.35", "X": "x:1.25", ".": "."}
    return [marks[c] for c in text if c != " "]


def join(tokens, steps_per_bar):
    bars = [" ".join(tokens[i:i + steps_per_bar]) for i in range(0, len(tokens), steps_per_bar)]
    return " | ".join(bars)


BAR = [16]  # steps per bar of the piece being written, for the bar marks


def track(instrument, tokens, volume=None, transpose=None):
    t = {"instrument": instrument}
    if volume is not None:
        t["volume"] = volume
    if transpose:
        t["transpose"] = transpose
    t["pattern"] = join(tokens, BAR[0])
    return t


def bars_of(chords):
    return chords.split()


def pads(chords, octave, bar, level=None):
    out = []
    for c in bars_of(chords):
        out += held(chord(c, octave), bar, level)
    return out


def arpeggio(chords, octave, bar, order, step):
    """Chord tones in `order` (indices; 3 and up climb octaves) every `step` steps."""
    out = []
    for c in bars_of(chords):
        tones = chord(c, octave)[:3]
        for k in range(bar // step):
            i = order[k % len(order)]
            n = tones[i % 3] + 12 * (i // 3)
            out += [name(n)] + ["-"] * (step - 1)
    return out


def bassline(chords, octave, figure):
    """figure: one bar of (degree, length) with degree 0 root, 1 fifth, 2 octave, None rest."""
    out = []
    for c in bars_of(chords):
        root = chord(c, octave)[0]
        for degree, length in figure:
            if degree is None:
                out += ["."] * length
            else:
                n = root + {0: 0, 1: 7, 2: 12, -1: -5, 3: 3 if "m" in c else 4}[degree]
                out += [name(n)] + ["-"] * (length - 1)
    return out


def rest(bars, bar):
    return ["."] * (bars * bar)


def repeat(tokens, times):
    return tokens * times


# ------------------------------------------------------------------ instruments

def env(attack, decay, sustain, release, hold=0.0):
    e = {"attack": attack, "decay": decay, "sustain": sustain, "release": release}
    if hold:
        e["hold"] = hold
    return e


def lowpass(f, q=0.707, end=None):
    flt = {"type": "lowpass", "frequency": f, "q": q}
    if end:
        flt["frequencyEnd"] = end
    return flt


def band(f, q=1.0):
    return {"type": "bandpass", "frequency": f, "q": q}


def highpass(f):
    return {"type": "highpass", "frequency": f}


def voice(wave, volume, envelope, frequency=440, **extra):
    v = {"wave": wave}
    if wave not in ("noise", "pink"):
        v["frequency"] = frequency
    v["volume"] = volume
    v.update(extra)
    v["envelope"] = envelope
    return v


def kick(volume=1.0, low=42, punch=150):
    return {"voices": [voice("sine", volume, env(0.001, 0.25, 0.0, 0.05), punch, frequencyEnd=low, slideTime=0.12),
                       voice("noise", 0.25 * volume, env(0.0, 0.01, 0.0, 0.005), filters=[lowpass(3000)])]}


def snare(volume=0.6, tone=2200):
    return {"voices": [voice("noise", volume, env(0.001, 0.14, 0.0, 0.05), filters=[band(tone, 0.8)]),
                       voice("triangle", 0.8 * volume, env(0.001, 0.07, 0.0, 0.02), 210, frequencyEnd=150)]}


def hat(volume=0.2, decay=0.03):
    return {"voices": [voice("noise", volume, env(0.0, decay, 0.0, 0.01), filters=[highpass(7000)])]}


def pad(volume, cutoff, attack=0.6, release=1.0, detune=3):
    return {"voices": [voice("saw", volume, env(attack, 0.4, 0.75, release), 440, filters=[lowpass(cutoff, 0.8)]),
                       voice("saw", volume, env(attack, 0.4, 0.75, release), 440 + detune,
                             tremolo={"rate": 0.4, "depth": 0.15}, filters=[lowpass(cutoff * 0.8, 0.8)])]}


def bell(volume, decay=0.9, ratio=4.02):
    return {"voices": [voice("sine", volume, env(0.003, decay, 0.0, 0.3)),
                       voice("sine", volume * 0.25, env(0.002, decay * 0.35, 0.0, 0.1), round(440 * ratio, 1))]}


# ------------------------------------------------------------------ menu theme

def menu():
    bar = BAR[0] = 16
    instruments = {
        "pad": pad(0.2, 900),
        "bass": {"voices": [voice("triangle", 0.8, env(0.02, 0.4, 0.6, 0.3)),
                            voice("sine", 0.15, env(0.02, 0.3, 0.3, 0.2), 880)]},
        "bell": bell(0.42),
        "flute": {"voices": [voice("triangle", 0.5, env(0.05, 0.2, 0.75, 0.18), vibrato={"rate": 5.0, "depth": 0.12}),
                             voice("sine", 0.28, env(0.06, 0.2, 0.7, 0.18), 880),
                             voice("noise", 0.02, env(0.05, 0.1, 0.3, 0.1), filters=[band(2500, 2.0)])]},
        "pluck": {"voices": [voice("saw", 0.3, env(0.002, 0.25, 0.0, 0.1), filters=[lowpass(2200, 1.0, 500)])]},
        "kick": kick(0.55, 45, 110),
        "brush": {"voices": [voice("noise", 0.22, env(0.01, 0.12, 0.0, 0.06), filters=[band(3500, 0.7)])]},
        "shaker": hat(0.12, 0.04),
    }
    verse = "Am F C G Am F Dm E"
    lift = "C G Am Em F C Dm E"
    theme = melody("E5:4 A4:2 B4:2 C5:6 B4:2  A4:6 G4:2 F4:4 A4:4  G4:4 C5:2 D5:2 E5:6 D5:2  D5:8 B4:4 G4:4 "
                   "E5:4 A4:2 B4:2 C5:6 E5:2  F5:6 E5:2 D5:4 C5:4  D5:4 C5:2 B4:2 A4:4 C5:4  B4:8 G#4:4 E4:4")
    answer = melody("G5:6 E5:2 C5:8  D5:6 B4:2 G4:8  A4:4 C5:4 E5:4 A5:4  G5:6 F#5:2 E5:8 "
                    "F5:6 E5:2 D5:4 C5:4  E5:6 D5:2 C5:8  D5:4 F5:4 A5:4 F5:4  E5:12 r:4")
    counter = melody("r:8 C5:4 B4:4  r:8 A4:4 C5:4  r:8 G4:4 A4:4  B4:8 D5:8 "
                     "r:8 C5:4 E5:4  r:8 A4:4 F4:4  r:8 F4:4 A4:4  G#4:16")
    walk = bassline(verse, 2, [(0, 6), (0, 2), (1, 4), (2, 4)])
    steady = bassline(verse, 2, [(0, 8), (0, 4), (1, 4)])
    beat = grid("x.......o.......") + grid("x.......o...g...")
    brushes = grid("....x.......x...") + grid("....x.......x.g.")
    shake = grid("..g...o...g...o.")
    bridge = "Dm Bb Gm E"
    sections = {
        "intro": [
            track("pad", pads("Am F C G", 3, bar), 0.8),
            track("bell", arpeggio("Am F C G", 4, bar, [0, 1, 2, 3, 2, 1, 2, 1], 2), 0.55),
            track("bass", bassline("Am F C G", 1, [(0, 16)]), 0.7),
            track("shaker", rest(2, bar) + repeat(shake, 2)),
        ],
        "theme": [
            track("flute", theme, 0.9),
            track("pad", pads(verse, 3, bar), 0.6),
            track("bass", steady),
            track("pluck", arpeggio(verse, 3, bar, [0, 1, 2, 1], 4), 0.5),
            track("kick", repeat(grid("x.......x......."), 1), 0.8),
            track("shaker", shake),
        ],
        "theme2": [
            track("bell", theme, 0.8, 12),
            track("flute", counter, 0.55),
            track("pad", pads(verse, 3, bar), 0.6),
            track("bass", walk),
            track("pluck", arpeggio(verse, 3, bar, [0, 2, 1, 2, 3, 2, 1, 2], 2), 0.45),
            track("kick", beat, 0.8),
            track("brush", brushes, 0.8),
            track("shaker", shake),
        ],
        "lift": [
            track("flute", answer, 0.95),
            track("pad", pads(lift, 3, bar), 0.65),
            track("bass", bassline(lift, 2, [(0, 6), (1, 2), (2, 4), (1, 4)])),
            track("pluck", arpeggio(lift, 4, bar, [0, 1, 2, 3], 2), 0.35),
            track("kick", beat, 0.85),
            track("brush", brushes, 0.85),
            track("shaker", shake),
        ],
        "bridge": [
            track("pad", pads(bridge, 3, bar), 0.75),
            track("bell", melody("D5:6 F5:2 A5:8  D5:6 F5:2 Bb5:8  G5:6 Bb4:2 D5:8  G#4:4 B4:4 D5:4 E5:4"), 0.6),
            track("bass", bassline(bridge, 1, [(0, 12), (1, 4)]), 0.8),
            track("shaker", rest(3, bar) + shake),
        ],
        "reprise": [
            track("flute", theme, 0.9),
            track("bell", counter, 0.6, 12),
            track("pad", pads(verse, 3, bar), 0.6),
            track("bass", walk),
            track("pluck", arpeggio(verse, 3, bar, [0, 2, 1, 2, 3, 2, 1, 2], 2), 0.4),
            track("kick", beat, 0.8),
            track("brush", brushes, 0.8),
            track("shaker", shake),
        ],
        # Winds down and hands back to the intro on the dominant.
        "outro": [
            track("bell", melody("E5:4 A4:2 B4:2 C5:8  A4:4 F4:2 G4:2 A4:8  F4:4 A4:4 D5:8  B4:8 G#4:8"), 0.6),
            track("pad", pads("Am F Dm E", 3, bar), 0.7),
            track("bass", bassline("Am F Dm E", 2, [(0, 8), (1, 8)]), 0.8),
            track("shaker", shake + shake + rest(2, bar)),
        ],
    }
    form = ["intro", "theme", "theme2", "lift", "bridge", "reprise", "outro"]
    return {"comment": "The main menu: an inviting tune in A minor that lifts to C major, 84 beats per minute. "
                       "Intro, the theme on the flute, the theme on the bell with a counter-line, the major "
                       "lift, a quiet bridge, the theme again, and an outro that leads back to the intro. "
                       "Written by tools/gen_music.py; do not edit by hand.",
            "tempo": 84, "stepsPerBeat": 4, "volume": 0.4, "loop": True,
            "echo": {"delaySteps": 6, "feedback": 0.3, "mix": 0.22, "lowpass": 2500},
            "instruments": instruments, "sections": sections, "form": form}


# ------------------------------------------------------------------ regular gameplay

def fight():
    bar = BAR[0] = 16
    instruments = {
        "bass": {"voices": [voice("saw", 0.6, env(0.003, 0.12, 0.4, 0.05), drive=0.5,
                                  filters=[lowpass(1400, 2.0, 300)]),
                            voice("square", 0.3, env(0.003, 0.1, 0.3, 0.05), 220, filters=[lowpass(500)])]},
        "pad": pad(0.16, 700, 0.4, 0.6, -3),
        "lead": {"voices": [voice("square", 0.22, env(0.005, 0.1, 0.5, 0.08), duty=0.3,
                                  vibrato={"rate": 6.0, "depth": 0.08}, filters=[lowpass(3200, 1.2)]),
                            voice("saw", 0.16, env(0.005, 0.1, 0.5, 0.08), 441.5, filters=[lowpass(2400, 1.0)])]},
        "stab": {"voices": [voice("square", 0.3, env(0.004, 0.15, 0.2, 0.1), duty=0.35,
                                  filters=[lowpass(3000, 1.5, 800)])]},
        "pluck": {"voices": [voice("saw", 0.28, env(0.002, 0.15, 0.0, 0.05), filters=[lowpass(3000, 1.5, 600)])]},
        "kick": kick(1.0),
        "snare": snare(0.55),
        "hat": hat(0.2),
        "openhat": hat(0.14, 0.16),
        "tom": {"voices": [voice("sine", 0.8, env(0.001, 0.3, 0.0, 0.05), 180, frequencyEnd=90, slideTime=0.2)]},
    }
    verse = "Em Em C D Em Em C B"
    chorus = "Am C G D Am C B B"
    riff = melody("E5:2 r:2 E5:2 G5:2 r:2 F#5:2 E5:2 D5:2  E5:2 r:2 B4:2 D5:2 r:2 E5:4 r:2 "
                  "C5:2 r:2 C5:2 E5:2 r:2 D5:2 C5:2 B4:2  D5:2 r:2 D5:2 F#5:2 r:2 A5:2 F#5:2 D5:2 "
                  "E5:2 r:2 E5:2 G5:2 r:2 F#5:2 E5:2 D5:2  E5:2 r:2 B4:2 D5:2 r:2 E5:4 r:2 "
                  "C5:2 r:2 E5:2 G5:2 r:2 A5:2 G5:2 E5:2  D#5:4 F#5:4 B5:8")
    hook = melody("A5:6 G5:2 E5:8  G5:6 E5:2 C5:8  B4:4 D5:4 G5:8  F#5:6 E5:2 D5:8 "
                  "A5:6 G5:2 E5:8  G5:4 A5:4 B5:8  B5:4 A5:4 G5:4 F#5:4  D#5:12 r:4")
    drive = bassline(verse, 1, [(0, 2), (0, 2), (2, 2), (0, 2), (0, 2), (2, 2), (0, 2), (1, 2)])
    pulse = bassline(verse, 1, [(0, 2)] * 8)
    chorus_bass = bassline(chorus, 1, [(0, 2), (2, 2), (0, 2), (2, 2), (0, 2), (2, 2), (1, 2), (2, 2)])
    four = grid("x...x...x...x...")
    four_fill = grid("x...x...x...x.x.")
    back = grid("....x.......x...")
    back_fill = grid("....x.......x.gg")
    hats = grid("x.o.x.o.x.o.x.oo")
    offbeat = grid("..x...x...x...x.")
    breakdown = "C C Am Am C C B B"
    sections = {
        "intro": [
            track("kick", repeat(four, 4)),
            track("hat", rest(2, bar) + repeat(hats, 2), 0.8),
            track("bass", rest(1, bar) + bassline("Em C D", 1, [(0, 2)] * 8), 0.8),
            track("pad", pads("Em C D B", 3, bar), 0.6),
            track("snare", rest(3, bar) + grid("....x...x.x.xxxx")),
        ],
        "verse": [
            track("lead", riff, 0.85),
            track("bass", drive),
            track("pad", pads(verse, 3, bar), 0.5),
            track("kick", repeat(four, 7) + four_fill),
            track("snare", repeat(back, 7) + back_fill),
            track("hat", hats, 0.8),
        ],
        "verse2": [
            track("lead", riff, 0.8),
            track("pluck", arpeggio(verse, 4, bar, [0, 1, 2, 3, 2, 1, 2, 1], 2), 0.4),
            track("stab", [t for c in bars_of(verse) for t in held(chord(c, 4), 2) + ["."] * 6 + held(chord(c, 4), 2) + ["."] * 6], 0.5),
            track("bass", drive),
            track("pad", pads(verse, 3, bar), 0.45),
            track("kick", repeat(four, 7) + four_fill),
            track("snare", repeat(back, 3) + back_fill),
            track("hat", hats, 0.8),
            track("openhat", offbeat, 0.8),
        ],
        "chorus": [
            track("lead", hook, 0.9),
            track("stab", pads(chorus, 4, bar, 0.5), 0.35),
            track("bass", chorus_bass),
            track("pad", pads(chorus, 3, bar), 0.55),
            track("kick", repeat(four, 7) + four_fill),
            track("snare", repeat(back, 7) + grid("....x...x.x.xxxx")),
            track("hat", hats, 0.8),
            track("openhat", offbeat, 0.9),
        ],
        # The drums drop out and come back with a roll.
        "breakdown": [
            track("pad", pads(breakdown, 3, bar), 0.8),
            track("pluck", arpeggio(breakdown, 4, bar, [0, 2, 1, 2, 3, 2, 1, 2], 2), 0.5),
            track("bass", bassline(breakdown, 1, [(0, 14), (None, 2)]), 0.8),
            track("tom", rest(4, bar) + repeat(grid("x.....x.....x..."), 2) + grid("x..x..x..x..x.x.") + grid("x.x.x.x.xxxxxxxx"), 0.7),
            track("kick", rest(6, bar) + four + grid("x.x.x.x.x.x.x.x.")),
            track("snare", rest(6, bar) + grid("g.g.g.g.o.o.o.o.") + grid("oooooooxxxxxxxxX")),
            track("hat", rest(4, bar) + repeat(grid("x.x.x.x.x.x.x.x."), 4), 0.6),
        ],
        # A bar of the riff's opening over the changes, to hand back to the intro.
        "turn": [
            track("lead", melody("E5:2 r:2 E5:2 G5:2 r:8  C5:2 r:2 C5:2 E5:2 r:8  D5:2 r:2 D5:2 F#5:2 r:8  "
                                 "D#5:4 F#5:4 B4:8"), 0.8),
            track("bass", bassline("Em C D B", 1, [(0, 2)] * 8)),
            track("pad", pads("Em C D B", 3, bar), 0.5),
            track("kick", repeat(four, 3) + four_fill),
            track("snare", repeat(back, 3) + grid("....x...x.x.xxxx")),
            track("hat", hats, 0.8),
        ],
    }
    form = ["intro", "verse", "verse2", "chorus", "breakdown",
            {"section": "verse2", "transpose": 2}, {"section": "chorus", "transpose": 2}, "turn"]
    return {"comment": "Regular waves: driving, E minor, 132 beats per minute. Intro on kick and bass, the riff, "
                       "the riff with stabs and arpeggios, the chorus hook, a breakdown that builds back with a "
                       "roll, the riff and chorus a tone higher, and a turn that leads back to the intro. "
                       "Written by tools/gen_music.py; do not edit by hand.",
            "tempo": 132, "stepsPerBeat": 4, "volume": 0.38, "loop": True,
            "echo": {"delaySteps": 3, "feedback": 0.2, "mix": 0.12, "lowpass": 3000},
            "instruments": instruments, "sections": sections, "form": form}


# ------------------------------------------------------------------ boss theme

def boss():
    bar = BAR[0] = 16
    instruments = {
        "bass": {"voices": [voice("saw", 0.55, env(0.003, 0.15, 0.55, 0.06), drive=0.8,
                                  filters=[lowpass(900, 2.5, 250)]),
                            voice("square", 0.35, env(0.003, 0.1, 0.5, 0.06), 220, filters=[lowpass(400)])]},
        "ostinato": {"voices": [voice("saw", 0.2, env(0.002, 0.08, 0.2, 0.04), filters=[lowpass(2500, 3.0, 700)]),
                                voice("square", 0.1, env(0.002, 0.06, 0.2, 0.04), 880, duty=0.25,
                                      filters=[lowpass(1800)])]},
        "choir": {"voices": [voice("saw", 0.12, env(0.5, 0.3, 0.8, 0.8), vibrato={"rate": 4.5, "depth": 0.1},
                                   filters=[band(700, 3.0)]),
                             voice("saw", 0.12, env(0.5, 0.3, 0.8, 0.8), 442, filters=[band(1100, 4.0)]),
                             voice("saw", 0.1, env(0.5, 0.3, 0.8, 0.8), 438, filters=[lowpass(500)])]},
        "brass": {"voices": [voice("saw", 0.35, env(0.02, 0.25, 0.45, 0.15), drive=0.4,
                                   filters=[lowpass(2600, 1.8, 700)]),
                             voice("saw", 0.3, env(0.02, 0.25, 0.45, 0.15), 443, filters=[lowpass(1800, 1.0)])]},
        "lead": {"voices": [voice("saw", 0.2, env(0.01, 0.1, 0.6, 0.1), vibrato={"rate": 6.5, "depth": 0.15},
                                  filters=[lowpass(3500, 1.5)]),
                            voice("square", 0.12, env(0.01, 0.1, 0.6, 0.1), 439, duty=0.4, filters=[lowpass(2500)])]},
        "kick": kick(1.0, 38, 130),
        "snare": snare(0.6, 1800),
        "hat": hat(0.16),
        "timpani": {"voices": [voice("sine", 0.9, env(0.002, 0.8, 0.0, 0.2), 73.4, frequencyEnd=66, slideTime=0.3),
                               voice("sine", 0.3, env(0.002, 0.4, 0.0, 0.1), 110),
                               voice("noise", 0.15, env(0.001, 0.05, 0.0, 0.02), filters=[lowpass(600)])]},
        "swell": {"voices": [voice("pink", 0.25, env(3.0, 0.0, 1.0, 0.4), filters=[band(400, 1.5)])]},
    }
    heavy = "D D Eb D C D Bb A"
    march = "Bb A Gm A Bb C A A"
    heavy_bass = bassline(heavy, 1, [(0, 3), (0, 1), (None, 2), (0, 2), (0, 3), (0, 1), (2, 2), (1, 2)])
    ost = arpeggio(heavy, 4, bar, [0, 0, 2, 0, 0, 1, 0, 2], 2)
    ost16 = [t for c in bars_of(march) for t in
             [name(chord(c, 4)[i]) for i in (0, 0, 2, 0, 1, 0, 2, 0, 0, 0, 2, 0, 1, 0, 2, 1)]]
    half = grid("x.....x.x.......")
    half_fill = grid("x.....x.x...x.x.")
    backbeat = grid("........x.......")
    double = grid("x.x...x.x.x...x.")
    sections = {
        "intro": [
            track("swell", held([midi("A4")], 4 * bar), 0.9),
            track("bass", held([midi("D1")], 4 * bar, 0.7), 0.7),
            track("timpani", repeat(grid("x...............") , 2) + grid("x.......x.......") + grid("x...x...x.x.xxxx"),
                  0.8),
            track("ostinato", rest(2, bar) + arpeggio("D Eb", 4, bar, [0, 0, 2, 0], 2), 0.7),
            track("hat", rest(3, bar) + grid("x.x.x.x.x.x.x.x."), 0.6),
        ],
        "riff": [
            track("bass", heavy_bass),
            track("brass", melody("D4+A4:3 D4+A4:1 r:4 Eb4+Bb4:4 r:4") * 1, 0.5),
            track("ostinato", ost, 0.6),
            track("kick", repeat(half, 7) + half_fill),
            track("snare", backbeat),
            track("hat", grid("x.o.x.o.x.o.x.o."), 0.7),
        ],
        "riff2": [
            track("bass", heavy_bass),
            track("choir", pads(heavy, 3, bar), 0.8),
            track("lead", melody("A5:8 Bb5:4 A5:4  G5:8 F5:4 E5:4  F5:6 E5:2 D5:8  Eb5:12 r:4 "
                                 "A5:8 Bb5:4 C6:4  Bb5:8 A5:4 G5:4  F5:4 G5:4 A5:4 Bb5:4  C#5:12 r:4"), 0.8),
            track("ostinato", ost, 0.5),
            track("kick", repeat(double, 7) + half_fill),
            track("snare", repeat(backbeat, 7) + grid("........x...x.xx")),
            track("hat", grid("x.o.x.o.x.o.x.oo"), 0.7),
            track("timpani", grid("x...............") + rest(7, bar), 0.7),
        ],
        # Double time: the snare on every second beat and a running figure.
        "charge": [
            track("ostinato", ost16, 0.6),
            track("brass", pads(march, 3, bar, 0.8), 0.5),
            track("bass", bassline(march, 1, [(0, 2)] * 8)),
            track("choir", pads(march, 4, bar), 0.6),
            track("kick", repeat(grid("x...x...x...x..."), 7) + grid("x.x.x.x.x.x.xxxx")),
            track("snare", repeat(grid("....x.......x..."), 7) + grid("....x...x.x.xxxx")),
            track("hat", grid("x.x.x.x.x.x.x.x."), 0.7),
        ],
        # The floor drops out: a heartbeat, a held choir and the running figure, rising.
        "dread": [
            track("choir", held(chord("Dm", 3), 3 * bar) + held(chord("Bb", 3), 3 * bar), 0.9),
            track("ostinato", arpeggio("Dm Dm Dm Bb Bb A", 4, bar, [0, 1, 0, 2], 2), 0.5),
            track("kick", repeat(grid("x..x............"), 4) + grid("x..x....x..x....") + grid("x.x.x.x.x.x.x.x."), 0.8),
            track("snare", rest(5, bar) + grid("g.g.g.g.o.o.o.oX"), 0.9),
            track("swell", rest(3, bar) + held([midi("A4")], 3 * bar), 0.8),
        ],
        "climax": [
            track("brass", melody("D4+A4:3 D4+A4:1 r:2 D4+A4:2 Eb4+Bb4:4 r:4  D4+A4:3 D4+A4:1 r:2 F4+C5:2 E4+B4:2 "
                                  "Eb4+Bb4:4 r:2"), 0.6),
            track("bass", heavy_bass),
            track("lead", melody("D6:4 A5:4 Bb5:4 A5:4  G5:4 A5:4 F5:8  E5:4 F5:4 G5:4 A5:4  Bb5:16"), 0.7),
            track("timpani", grid("x.......x.......") + rest(3, bar), 0.6),
            track("kick", grid("x.x...x.x.x...x.") + grid("x.x...x.x.x.x.x.")),
            track("snare", backbeat + grid("........x...x.x.")),
            track("hat", grid("x.o.x.o.x.o.x.o."), 0.7),
        ],
    }
    form = ["intro", "riff", "riff2", "charge", "dread", {"section": "riff2", "transpose": 1}, "climax"]
    return {"comment": "Boss waves: tense and heavy, D phrygian, 112 beats per minute, half-time drums under a "
                       "distorted bass riff. Intro swell with timpani, the riff, the riff with choir and lead, a "
                       "double-time charge, a dread bridge on a heartbeat, the riff a semitone higher, and a "
                       "climax that falls back to the intro. Written by tools/gen_music.py; do not edit by hand.",
            "tempo": 112, "stepsPerBeat": 4, "volume": 0.36, "loop": True,
            "echo": {"delaySteps": 4, "feedback": 0.2, "mix": 0.1, "lowpass": 2000},
            "instruments": instruments, "sections": sections, "form": form}


# ------------------------------------------------------------------ graveyard ambience

def graveyard():
    bar = BAR[0] = 8  # eighths, four beats of a slow 60
    instruments = {
        "wind": {"voices": [voice("pink", 0.5, env(2.0, 0.0, 1.0, 2.0), tremolo={"rate": 0.3, "depth": 0.5},
                                  filters=[{"type": "bandpass", "frequency": 300, "frequencyEnd": 900, "q": 2.0}]),
                            voice("pink", 0.3, env(2.0, 0.0, 1.0, 2.0), seed=7, tremolo={"rate": 0.17, "depth": 0.6},
                                  filters=[{"type": "bandpass", "frequency": 1200, "frequencyEnd": 500, "q": 3.0}])]},
        "drone": {"voices": [voice("saw", 0.25, env(3.0, 0.0, 1.0, 3.0), filters=[lowpass(220, 1.5)]),
                             voice("saw", 0.2, env(3.0, 0.0, 1.0, 3.0), 441.5, filters=[lowpass(300, 1.0)])]},
        "bell": {"voices": [voice("sine", 0.3, env(0.005, 2.5, 0.0, 0.5)),
                            voice("sine", 0.09, env(0.005, 1.2, 0.0, 0.3), 1196),
                            voice("sine", 0.05, env(0.005, 0.6, 0.0, 0.2), 2420)]},
        "musicbox": {"voices": [voice("triangle", 0.22, env(0.002, 0.5, 0.0, 0.2)),
                                voice("sine", 0.07, env(0.002, 0.25, 0.0, 0.1), 1760)]},
        "choir": {"voices": [voice("saw", 0.1, env(2.0, 0.5, 0.8, 2.0), vibrato={"rate": 4.0, "depth": 0.12},
                                   filters=[band(400, 4.0)]),
                             voice("saw", 0.08, env(2.2, 0.5, 0.8, 2.0), 437, filters=[band(800, 5.0)])]},
        "thud": {"voices": [voice("sine", 0.6, env(0.004, 0.5, 0.0, 0.2), 90, frequencyEnd=60, slideTime=0.2),
                            voice("noise", 0.05, env(0.002, 0.08, 0.0, 0.05), filters=[lowpass(400)])]},
        "bird": {"voices": [voice("sine", 0.12, env(0.05, 0.1, 0.6, 0.2, 0.15), 440, frequencyEnd=400,
                                  vibrato={"rate": 8, "depth": 0.2})]},
    }
    fifth = [midi("A1"), midi("E2")]
    sections = {
        "opening": [
            track("wind", held([midi("A4")], 4 * bar)),
            track("drone", held(fifth, 4 * bar), 0.9),
            track("bell", rest(2, bar) + melody("A4:8  r:8")),
        ],
        "theme": [
            track("wind", held([midi("A4")], 8 * bar), 0.7),
            track("drone", held(fifth, 4 * bar) + held([midi("F1"), midi("C2")], 4 * bar), 0.9),
            track("bell", melody("A4:3 C5:3 B4:2  r:8  A4:3 E5:3 D#5:2  r:8 "
                                 "F4:3 A4:3 G#4:2  r:8  E4:6 F4:2  r:8")),
            track("thud", grid("x.......") + rest(3, bar) + grid("x.......") + rest(3, bar), 0.7),
            track("bird", rest(5, bar) + melody("r:3 E6:2 r:1 C6:2") + rest(2, bar), 0.6),
        ],
        "choir": [
            track("choir", pads("Am Am Fm Fm Dm Dm E E", 3, bar), 0.9),
            track("drone", held(fifth, 6 * bar) + held([midi("E1"), midi("B1")], 2 * bar), 0.8),
            track("wind", held([midi("A4")], 8 * bar), 0.5),
            track("musicbox", rest(1, bar) + melody("E6:2 C6:2 A5:4") + rest(1, bar) + melody("Eb6:2 C6:2 Ab5:4")
                  + rest(1, bar) + melody("F6:2 D6:2 B5:4") + melody("G#5:8") + rest(1, bar), 0.7),
            track("bell", melody("A3:8") + rest(3, bar) + melody("F3:8") + rest(3, bar), 0.6),
        ],
        # Almost nothing: the wind, a far bell, a heartbeat.
        "still": [
            track("wind", held([midi("A4")], 4 * bar), 0.9),
            track("drone", held([midi("A1")], 4 * bar), 0.6),
            track("thud", repeat(grid("x.x....."), 2) + rest(1, bar) + grid("x.x....."), 0.6),
            track("bell", rest(3, bar) + melody("D#5:8"), 0.5),
        ],
        "theme2": [
            track("musicbox", melody("A5:3 C6:3 B5:2  A5:3 E6:3 D#6:2  F5:3 A5:3 G#5:2  E5:8"), 0.8),
            track("drone", held(fifth, 2 * bar) + held([midi("F1"), midi("C2")], 1 * bar)
                  + held([midi("E1"), midi("B1")], 1 * bar), 0.8),
            track("choir", held(chord("Am", 3), 2 * bar) + held(chord("F", 3), bar) + held(chord("E", 3), bar), 0.5),
            track("wind", held([midi("A4")], 4 * bar), 0.6),
        ],
    }
    form = ["opening", "theme", "choir", "still", "theme2", {"section": "theme", "transpose": -2}]
    return {"comment": "The graveyard: sparse and eerie, A minor with a sharpened fourth, 60 beats per minute. "
                       "Wind and a low drone open, a bell theme with long silences, a distant choir with a music "
                       "box, a stillness of heartbeats, the theme on the music box, and the bell theme a tone "
                       "lower before the wind returns. Written by tools/gen_music.py; do not edit by hand.",
            "tempo": 60, "stepsPerBeat": 2, "volume": 0.5, "loop": True,
            "echo": {"delaySteps": 3, "feedback": 0.45, "mix": 0.3, "lowpass": 1800},
            "instruments": instruments, "sections": sections, "form": form}


def steps(piece):
    per = {n: max(len(t["pattern"].replace("|", " ").split()) for t in s) for n, s in piece["sections"].items()}
    total = 0
    for e in piece["form"]:
        e = {"section": e} if isinstance(e, str) else e
        total += per[e["section"]] * e.get("repeat", 1)
    return total


def main():
    for path, piece in zip(OUTPUTS, [menu(), fight(), boss(), graveyard()]):
        seconds = steps(piece) * 60.0 / (piece["tempo"] * piece["stepsPerBeat"])
        if seconds < 90:
            raise SystemExit(f"{path}: only {seconds:.0f} s before it repeats")
        assetfiles.write(path, piece)


if __name__ == "__main__":
    main()
