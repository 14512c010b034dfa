"""Declarative sources of the three music loops.

chords: one entry per bar (two names in one entry split the bar). melody: 8 eighth-note
steps per bar: a note, '-' to hold the previous note, '.' for a rest. bass pattern: one
character per eighth (R root, O octave, F fifth, . rest). arp: chord tones as sixteenths.
drums: one character per sixteenth (K kick, S snare, H closed hat, O open hat, . rest);
"fill" replaces the pattern every fourth bar. Every loop ends where it begins.
"""

SONGS = {
    # level track A: a bouncy meadow tune in C major
    'music_level_a': dict(
        bpm=140,
        chords=['C', 'G', 'Am', 'F', 'C', 'G', 'F G', 'C',
                'F', 'G', 'Em', 'Am', 'F', 'G', 'C', 'C'],
        melody=[
            'E5 . G5 . C6 - G5 .', 'D5 . G5 . B5 - G5 .', 'C5 . E5 . A5 - E5 .', 'F5 - E5 - D5 - C5 .',
            'E5 . G5 . C6 - D6 .', 'B5 - A5 - G5 - D5 .', 'A5 - G5 - F5 . D5 .', 'C5 - - - . . G4 .',
            'A4 . C5 . F5 - A5 .', 'G5 - F5 - E5 - D5 .', 'E5 . G5 . B5 - G5 .', 'A5 - - - E5 - C5 .',
            'F5 . A5 . C6 - A5 .', 'B5 . D6 . B5 - G5 .', 'C6 - G5 - E5 - G5 .', 'C6 - - - . . . .',
        ],
        lead=dict(wave='square', duty=0.25, vol=0.28, echo=True),
        bass=dict(wave='triangle', octave=2, pattern='R.O.R.O.', vol=0.5, gate=0.7),
        arp=dict(octave=4, vol=0.06, duty=0.125, order=[0, 1, 2, 3, 2, 1]),
        drums=dict(pattern='K.H.S.H.K.H.S.HH', fill='K.H.S.H.K.S.SSSS', vol=0.5),
    ),
    # level track B: a driving adventure in A minor
    'music_level_b': dict(
        bpm=128,
        chords=['Am', 'F', 'C', 'G', 'Am', 'F', 'E', 'E',
                'Dm', 'Am', 'F', 'E', 'Am', 'F', 'G E', 'Am'],
        melody=[
            'A4 . C5 . E5 . A5 -', 'G5 . F5 . E5 . C5 .', 'E5 - D5 . C5 . G4 .', 'B4 - D5 - G5 - - .',
            'A5 . G5 . E5 . A5 .', 'C6 - A5 . F5 . C5 .', 'B4 . E5 . G#5 . B5 .', 'B5 - - - G#5 - E5 .',
            'F5 . E5 . D5 . A4 .', 'C5 - E5 - A5 - - .', 'A5 . G5 . F5 . C5 .', 'G#5 - B5 - E6 - - .',
            'E6 . D6 . C6 . A5 .', 'F5 . A5 . C6 . A5 .', 'B5 - G5 - G#5 - B5 -', 'A5 - - - - . . .',
        ],
        lead=dict(wave='square', duty=0.5, vol=0.24, vib=0.12, echo=False),
        bass=dict(wave='saw', octave=2, pattern='RRORRROR', vol=0.22, gate=0.6),
        arp=dict(octave=4, vol=0.055, duty=0.25, order=[0, 2, 3, 2], every=2),
        drums=dict(pattern='K.HHS.HKK.HHS.HH', fill='K.HHS.HKS.SSKSSS', vol=0.5),
    ),
    # menu and world map: a relaxed stroll in F major
    'music_menu': dict(
        bpm=100,
        chords=['F', 'Dm', 'Bb', 'C', 'F', 'Am', 'Bb', 'C', 'Dm', 'Bb', 'C', 'F'],
        melody=[
            'C5 - F5 - A5 - G5 F5', 'D5 - - - A4 - - .', 'D5 - F5 - Bb5 - A5 G5', 'G5 - - - E5 - - .',
            'A5 - C6 - A5 - F5 .', 'E5 - A5 - C6 - B5 A5', 'F5 - D5 - Bb4 - D5 F5', 'E5 - - - G5 - - .',
            'F5 - A5 - D6 - C6 A5', 'Bb5 - A5 - G5 - F5 D5', 'E5 - G5 - C6 - Bb5 G5', 'F5 - - - - - . .',
        ],
        lead=dict(wave='triangle', vol=0.45, adsr=(0.01, 0.1, 0.7, 0.1), vib=0.15, echo=True),
        bass=dict(wave='triangle', octave=2, pattern='R...F...', vol=0.5, gate=1.6),
        arp=dict(octave=4, vol=0.07, duty=0.125, order=[0, 1, 2, 1]),
        drums=dict(pattern='K...H...K.K.H...', vol=0.35),
    ),
}
