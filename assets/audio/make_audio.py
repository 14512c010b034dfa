#!/usr/bin/env python3
"""Renders every music loop and sound effect of the game from the sources in this folder.

    python3 assets/audio/make_audio.py [--out DIR] [--only NAME ...]

Sources: sounds.py (effects), songs.py (music), synth.py (the synthesizer). Output
defaults to assets/sounds/: 16-bit PCM mono WAV at 22050 Hz, plus clips.json, the audio
controller's clip list in index order. Output is deterministic: same bytes on every run.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import synth  # noqa: E402
from sounds import EFFECTS  # noqa: E402
from songs import SONGS  # noqa: E402

# The audio controller's clip list: index, file stem, the operation that plays it.
CLIP_LIST = [
    (0, 'music_level_a', 'MusicPlay (a level starts)'),
    (1, 'music_level_b', 'MusicPlay (a level starts)'),
    (2, 'jump', 'PlayerJump'),
    (3, 'fire', 'PlayerFire'),
    (4, 'kill', 'PlayerKillBoss'),
    (5, 'die', 'PlayerDie'),
    (6, 'bleed', 'PlayerBleed'),
    (7, 'coin', 'CoinCollected'),
    (8, 'bullet', 'BulletCollected'),
    (9, 'star', 'StarCollected'),
    (10, 'brick_break', 'BrickBreak'),
    (11, 'question_break', 'QuestionBreak'),
    (12, 'checkpoint', 'CheckPointUnlock'),
    (13, 'music_menu', 'MusicPlay(13) (home screen and world map)'),
    (14, 'button_click', 'ButtonClick'),
    (15, 'spring', 'none (spare)'),
    (16, 'powerup', 'none (spare)'),
    (17, 'win', 'WinGame'),
]


def freq(v):
    return synth.note_freq(v) if isinstance(v, str) else float(v)


def render_effect(layers):
    voices = []
    for (wave, f0, f1, start, dur, vol, opts) in layers:
        a = freq(f0)
        b = a if f1 is None else freq(f1)
        voices.append(synth.Voice(wave, a, b, dur=dur, vol=vol, start=start, **opts))
    return synth.finish(synth.render_voices(voices), 0.85)


def main(argv):
    out = os.path.join(os.path.dirname(HERE), 'sounds')
    if '--out' in argv:
        out = argv[argv.index('--out') + 1]
    only = set(argv[argv.index('--only') + 1:]) if '--only' in argv else None
    os.makedirs(out, exist_ok=True)
    listing = []
    for index, name, op in CLIP_LIST:
        kind = 'music' if name in SONGS else 'effect'
        listing.append({'index': index, 'name': name, 'file': name + '.wav', 'operation': op, 'kind': kind,
                        'loop': kind == 'music'})
        if only and name not in only:
            continue
        buf = synth.render_song(SONGS[name]) if kind == 'music' else render_effect(EFFECTS[name])
        synth.write_wav(os.path.join(out, name + '.wav'), buf)
        print('%-16s %6.2f s' % (name + '.wav', len(buf) / float(synth.RATE)))
    with open(os.path.join(out, 'clips.json'), 'w', newline='\n') as f:
        json.dump({'sampleRate': synth.RATE, 'clips': listing}, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main(sys.argv[1:])
