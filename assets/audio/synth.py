"""A tiny chiptune synthesizer: oscillators, ADSR envelopes, pitch slides, arpeggios,
vibrato, a one-pole low-pass filter and a step sequencer. Standard library only and
deterministic (noise comes from seeded generators).
"""
import math
import random
import struct
import wave

RATE = 22050
NOTE_INDEX = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def note_freq(name):
    """'A4' -> 440.0; sharps 'C#5', flats 'Bb4'."""
    n = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest and rest[0] == '#':
        n += 1
        rest = rest[1:]
    elif rest and rest[0] == 'b':
        n -= 1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + n
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def semis(f, s):
    return f * 2 ** (s / 12.0)


class Voice:
    """One sound: a waveform with a pitch path, an envelope and optional filter.

    wave: square | triangle | saw | sine | noise
    f0, f1: start and end frequency (Hz); slide: 'exp' or 'lin'
    arp: semitone offsets cycled every arp_rate seconds
    adsr: attack, decay, sustain level, release (seconds, level 0..1)
    """

    def __init__(self, wave='square', f0=440.0, f1=None, dur=0.2, vol=0.5, duty=0.5, slide='exp',
                 adsr=(0.005, 0.05, 0.6, 0.05), arp=None, arp_rate=0.05, vib=0.0, vib_rate=6.0,
                 lowpass=None, seed=1, start=0.0, duty_sweep=0.0):
        self.__dict__.update(locals())
        del self.__dict__['self']
        self.f1 = f0 if f1 is None else f1

    def length(self):
        return self.dur + self.adsr[3]

    def ads(self, t):
        a, d, s, _ = self.adsr
        if t < a:
            return t / a
        if t < a + d:
            return 1.0 - (1.0 - s) * ((t - a) / d)
        return s

    def render(self):
        n = int(round(self.length() * RATE))
        out = [0.0] * n
        a, d, s, r = self.adsr
        rng = random.Random(self.seed)
        phase = 0.0
        held = rng.random() * 2 - 1
        lp = 0.0
        alpha = 1 - math.exp(-2 * math.pi * self.lowpass / RATE) if self.lowpass else None
        total = max(1e-6, self.dur)
        for i in range(n):
            t = i / float(RATE)
            u = min(1.0, t / total)
            if self.slide == 'exp' and self.f0 > 0 and self.f1 > 0:
                f = self.f0 * (self.f1 / self.f0) ** u
            else:
                f = self.f0 + (self.f1 - self.f0) * u
            if self.arp:
                f = semis(f, self.arp[int(t / self.arp_rate) % len(self.arp)])
            if self.vib:
                f = semis(f, self.vib * math.sin(2 * math.pi * self.vib_rate * t))
            prev = phase
            phase += f / RATE
            frac = phase % 1.0
            w = self.wave
            if w == 'square':
                duty = min(0.9, max(0.05, self.duty + self.duty_sweep * u))
                v = 1.0 if frac < duty else -1.0
            elif w == 'triangle':
                v = 4.0 * abs(frac - 0.5) - 1.0
            elif w == 'saw':
                v = 2.0 * frac - 1.0
            elif w == 'sine':
                v = math.sin(2 * math.pi * frac)
            else:
                if int(phase) != int(prev):
                    held = rng.random() * 2 - 1
                v = held
            if t < self.dur:
                env = self.ads(t)
            else:
                env = self.ads(self.dur) * max(0.0, 1.0 - (t - self.dur) / r) if r > 0 else 0.0
            v *= env * self.vol
            if alpha:
                lp += alpha * (v - lp)
                v = lp
            out[i] = v
        return out


def mix_into(buf, samples, start, loop=False):
    n = len(buf)
    for i, v in enumerate(samples):
        j = start + i
        if j >= n:
            if not loop:
                break
            j %= n
        buf[j] += v


def render_voices(voices, tail=0.05):
    length = max(v.start + v.length() for v in voices) + tail
    buf = [0.0] * int(round(length * RATE))
    for v in voices:
        mix_into(buf, v.render(), int(round(v.start * RATE)))
    return buf


def finish(buf, peak=0.85):
    """Soft-limit and normalise to a fixed peak, so every clip sits at the same level."""
    m = max(abs(x) for x in buf) or 1.0
    g = peak / m
    return [math.tanh(x * g * 1.1) / math.tanh(1.1) for x in buf]


def write_wav(path, buf):
    frames = b''.join(struct.pack('<h', max(-32767, min(32767, int(round(x * 32767))))) for x in buf)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ------------------------------------------------------------------ sequencer
CHORDS = {'': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'dim': (0, 3, 6), 'sus': (0, 5, 7)}


def chord_notes(name, octave):
    root = name[0]
    rest = name[1:]
    if rest[:1] in ('#', 'b'):
        root += rest[0]
        rest = rest[1:]
    base = note_freq(root + str(octave))
    return [semis(base, s) for s in CHORDS[rest]]


def parse_steps(text):
    """'E5 . G5 - C6' -> list of tokens: a note, '-' (hold) or '.' (rest)."""
    return text.split()


def notes_from_steps(tokens, step_len):
    """Turns step tokens into (start, duration, freq) events."""
    events = []
    cur = None
    for i, tok in enumerate(tokens):
        if tok == '-':
            if cur:
                cur[1] += step_len
            continue
        if cur:
            events.append(tuple(cur))
            cur = None
        if tok != '.':
            cur = [i * step_len, step_len, note_freq(tok)]
    if cur:
        events.append(tuple(cur))
    return events


def drum(kind, start, vol, seed):
    if kind == 'K':
        return [Voice('sine', 150, 40, dur=0.12, vol=vol, adsr=(0.001, 0.1, 0.0, 0.02), start=start),
                Voice('noise', 3000, dur=0.01, vol=vol * 0.3, adsr=(0.0, 0.01, 0, 0.01), start=start, seed=seed)]
    if kind == 'S':
        return [Voice('noise', 6000, dur=0.12, vol=vol * 0.7, adsr=(0.001, 0.11, 0.0, 0.03), start=start,
                      lowpass=5000, seed=seed),
                Voice('triangle', 220, 160, dur=0.06, vol=vol * 0.5, adsr=(0.001, 0.05, 0, 0.01), start=start)]
    if kind == 'H':
        return [Voice('noise', 11000, dur=0.03, vol=vol * 0.25, adsr=(0.0, 0.03, 0.0, 0.01), start=start, seed=seed)]
    if kind == 'O':
        return [Voice('noise', 11000, dur=0.12, vol=vol * 0.22, adsr=(0.0, 0.12, 0.0, 0.03), start=start, seed=seed)]
    raise ValueError(kind)


def render_song(song):
    """song: dict with bpm, bars, chords, melody, and accompaniment styles. Loops seamlessly."""
    beat = 60.0 / song['bpm']
    bar = beat * 4
    bars = len(song['chords'])
    total = bars * bar
    n = int(round(total * RATE))
    buf = [0.0] * n
    voices = []
    lead = song['lead']
    # melody: 8 steps of an eighth note per bar
    mel = []
    for line in song['melody']:
        mel += parse_steps(line)
    for (st, du, f) in notes_from_steps(mel, beat / 2):
        voices.append(Voice(lead.get('wave', 'square'), f, dur=du * 0.92, vol=lead.get('vol', 0.30),
                            duty=lead.get('duty', 0.25), adsr=lead.get('adsr', (0.005, 0.08, 0.6, 0.06)),
                            vib=lead.get('vib', 0.0), vib_rate=5.5, start=st))
        if lead.get('echo'):
            voices.append(Voice(lead.get('wave', 'square'), f, dur=du * 0.9, vol=lead.get('vol', 0.3) * 0.3,
                                duty=0.125, adsr=(0.005, 0.08, 0.5, 0.08), start=st + beat * 0.75))
    # bass and arpeggio from the chord list
    bass = song['bass']
    arp = song.get('arp')
    for b, ch in enumerate(song['chords']):
        t0 = b * bar
        parts = ch.split()
        for half, cname in enumerate(parts):
            span = bar / len(parts)
            tc = t0 + half * span
            tones = chord_notes(cname, bass.get('octave', 2))
            root, fifth = tones[0], tones[2]
            pat = bass['pattern']  # one char per eighth: R root, O octave, F fifth, . rest
            steps = int(round(span / (beat / 2)))
            for k in range(steps):
                c = pat[(k + half * steps) % len(pat)]
                if c == '.':
                    continue
                f = {'R': root, 'O': root * 2, 'F': fifth}[c]
                voices.append(Voice(bass.get('wave', 'triangle'), f, dur=beat / 2 * bass.get('gate', 0.8),
                                    vol=bass.get('vol', 0.45), adsr=(0.003, 0.05, 0.8, 0.03), start=tc + k * beat / 2))
            if arp:
                at = chord_notes(cname, arp.get('octave', 4))
                seq = at + [at[0] * 2]
                order = arp.get('order', [0, 1, 2, 3])
                sixteenth = beat / 4
                steps16 = int(round(span / sixteenth))
                for k in range(steps16):
                    if arp.get('every', 1) > 1 and k % arp['every']:
                        continue
                    f = seq[order[k % len(order)] % len(seq)]
                    voices.append(Voice('square', f, dur=sixteenth * 0.6, vol=arp.get('vol', 0.09),
                                        duty=arp.get('duty', 0.125), adsr=(0.002, 0.03, 0.5, 0.02),
                                        start=tc + k * sixteenth))
    # drums: one char per sixteenth, pattern repeats every bar
    dr = song.get('drums')
    if dr:
        seed = 1000
        for b in range(bars):
            pat = dr['fill'] if dr.get('fill') and b % 4 == 3 else dr['pattern']
            for k, c in enumerate(pat):
                if c == '.':
                    continue
                seed += 1
                voices += drum(c, b * bar + k * beat / 4, dr.get('vol', 0.5), seed)
    for v in voices:
        mix_into(buf, v.render(), int(round(v.start * RATE)), loop=True)
    return finish(buf, 0.8)
