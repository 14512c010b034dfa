"""Declarative sources of the sound effects. Each effect is a list of voices:

    (wave, f0, f1, start, dur, vol, extra options)

wave is square, triangle, saw, sine or noise (for noise f is the rate at which a new random
value is drawn: high is hiss, low is rumble). f0 -> f1 is a pitch slide over dur. Options
are the Voice fields of synth.py: duty, adsr, arp, arp_rate, vib, lowpass, seed, slide.
Notes may be written by name ('C6') instead of a frequency.
"""

A_SHORT = (0.002, 0.05, 0.5, 0.04)
PLUCK = (0.002, 0.12, 0.0, 0.02)

EFFECTS = {
    # rising blip
    'jump': [
        ('square', 260, 720, 0.0, 0.13, 0.45, dict(duty=0.25, adsr=(0.002, 0.1, 0.35, 0.04))),
        ('triangle', 130, 360, 0.0, 0.13, 0.3, dict(adsr=(0.002, 0.1, 0.3, 0.04))),
    ],
    # a short "pew": fast falling square with a puff of noise
    'fire': [
        ('square', 1400, 320, 0.0, 0.11, 0.4, dict(duty=0.5, duty_sweep=-0.35, adsr=(0.001, 0.1, 0.1, 0.02))),
        ('noise', 9000, 3000, 0.0, 0.05, 0.15, dict(adsr=(0.0, 0.05, 0.0, 0.01), seed=3)),
    ],
    # enemy defeated: a squashy pop and a little falling tail
    'kill': [
        ('noise', 3000, 400, 0.0, 0.12, 0.5, dict(adsr=(0.001, 0.11, 0.0, 0.03), lowpass=3000, seed=5)),
        ('square', 700, 90, 0.0, 0.22, 0.35, dict(duty=0.25, adsr=(0.001, 0.05, 0.6, 0.05))),
        ('triangle', 'E6', 'C6', 0.14, 0.1, 0.25, dict(adsr=PLUCK)),
    ],
    # game over: a slow falling tune ending on a wobbling low note
    'die': [
        ('square', 'G5', None, 0.00, 0.18, 0.35, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'F#5', None, 0.20, 0.18, 0.35, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'F5', None, 0.40, 0.18, 0.35, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'E5', None, 0.60, 0.50, 0.35, dict(duty=0.5, adsr=(0.002, 0.1, 0.6, 0.1), vib=0.4)),
        ('square', 'C5', None, 1.20, 0.16, 0.32, dict(duty=0.25, adsr=A_SHORT)),
        ('square', 'A4', None, 1.38, 0.16, 0.32, dict(duty=0.25, adsr=A_SHORT)),
        ('square', 'F4', 'C4', 1.56, 0.7, 0.34, dict(duty=0.25, adsr=(0.002, 0.1, 0.7, 0.25), vib=0.5)),
        ('triangle', 'C3', 'C2', 1.56, 0.7, 0.45, dict(adsr=(0.002, 0.1, 0.7, 0.25))),
    ],
    # hurt: a noisy thump
    'bleed': [
        ('noise', 2400, 300, 0.0, 0.2, 0.6, dict(adsr=(0.001, 0.18, 0.0, 0.05), lowpass=1800, seed=7)),
        ('sine', 210, 55, 0.0, 0.22, 0.7, dict(adsr=(0.001, 0.2, 0.0, 0.04))),
        ('square', 330, 150, 0.0, 0.12, 0.2, dict(duty=0.125, adsr=(0.001, 0.1, 0.0, 0.02))),
    ],
    # bright two-note ding
    'coin': [
        ('square', 'B5', None, 0.0, 0.07, 0.35, dict(duty=0.5, adsr=(0.001, 0.02, 0.8, 0.01))),
        ('square', 'E6', None, 0.07, 0.28, 0.35, dict(duty=0.5, adsr=(0.001, 0.25, 0.0, 0.03))),
    ],
    # bullet item: quick rising triad
    'bullet': [
        ('triangle', 'C6', None, 0.0, 0.2, 0.45, dict(arp=[0, 4, 7, 12], arp_rate=0.04, adsr=(0.001, 0.15, 0.3, 0.04))),
        ('square', 'C5', None, 0.0, 0.2, 0.18, dict(duty=0.25, arp=[0, 4, 7, 12], arp_rate=0.04,
                                                    adsr=(0.001, 0.15, 0.3, 0.04))),
    ],
    # star: sparkling arpeggio with an echo
    'star': [
        ('square', 'C6', None, 0.0, 0.36, 0.3, dict(duty=0.25, arp=[0, 4, 7, 12, 16, 19], arp_rate=0.05,
                                                    adsr=(0.001, 0.1, 0.6, 0.1))),
        ('square', 'C6', None, 0.12, 0.36, 0.12, dict(duty=0.125, arp=[0, 4, 7, 12, 16, 19], arp_rate=0.05,
                                                      adsr=(0.001, 0.1, 0.6, 0.15))),
        ('triangle', 'C7', None, 0.36, 0.3, 0.3, dict(adsr=(0.001, 0.28, 0.0, 0.05), vib=0.3, vib_rate=12)),
    ],
    # brick: a crunchy crumble
    'brick_break': [
        ('noise', 5000, 600, 0.0, 0.28, 0.6, dict(adsr=(0.001, 0.26, 0.0, 0.04), seed=11)),
        ('noise', 900, 200, 0.03, 0.2, 0.4, dict(adsr=(0.001, 0.18, 0.0, 0.04), lowpass=1200, seed=12)),
        ('square', 180, 70, 0.0, 0.1, 0.3, dict(duty=0.5, adsr=(0.001, 0.09, 0.0, 0.02))),
    ],
    # question block: a bonk and the item popping out
    'question_break': [
        ('square', 520, 260, 0.0, 0.06, 0.4, dict(duty=0.5, adsr=(0.001, 0.05, 0.2, 0.02))),
        ('triangle', 180, 90, 0.0, 0.08, 0.45, dict(adsr=(0.001, 0.07, 0.0, 0.02))),
        ('square', 'G5', None, 0.09, 0.24, 0.28, dict(duty=0.25, arp=[0, 5, 7, 12], arp_rate=0.045,
                                                      adsr=(0.001, 0.1, 0.6, 0.05))),
    ],
    # checkpoint: a bright chime climbing to a held note
    'checkpoint': [
        ('square', 'G5', None, 0.00, 0.09, 0.32, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'C6', None, 0.10, 0.09, 0.32, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'E6', None, 0.20, 0.09, 0.32, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'G6', None, 0.30, 0.40, 0.30, dict(duty=0.25, adsr=(0.001, 0.1, 0.6, 0.2), vib=0.2)),
        ('triangle', 'C5', None, 0.30, 0.40, 0.35, dict(adsr=(0.001, 0.1, 0.6, 0.2))),
    ],
    # menu click: a tiny blip
    'button_click': [
        ('square', 1100, 900, 0.0, 0.03, 0.35, dict(duty=0.25, adsr=(0.0005, 0.02, 0.2, 0.01))),
        ('noise', 12000, None, 0.0, 0.01, 0.15, dict(adsr=(0.0, 0.01, 0.0, 0.005), seed=13)),
    ],
    # spare clip 15: a spring's boing
    'spring': [
        ('triangle', 180, 620, 0.0, 0.32, 0.55, dict(vib=1.5, vib_rate=22, adsr=(0.002, 0.1, 0.6, 0.08))),
        ('square', 90, 310, 0.0, 0.32, 0.15, dict(duty=0.125, vib=1.5, vib_rate=22, adsr=(0.002, 0.1, 0.5, 0.08))),
    ],
    # spare clip 16: power-up, a climbing scale
    'powerup': [
        ('square', 'C5', None, 0.0, 0.5, 0.3, dict(duty=0.5, arp=[0, 7, 12, 2, 9, 14, 4, 11, 16, 19, 24],
                                                   arp_rate=0.045, adsr=(0.001, 0.05, 0.8, 0.08))),
        ('triangle', 'C4', None, 0.0, 0.5, 0.3, dict(arp=[0, 7, 12, 2, 9, 14, 4, 11, 16, 19, 24],
                                                     arp_rate=0.045, adsr=(0.001, 0.05, 0.8, 0.08))),
    ],
    # level won: a short fanfare
    'win': [
        ('square', 'G4', None, 0.00, 0.11, 0.3, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'C5', None, 0.12, 0.11, 0.3, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'E5', None, 0.24, 0.11, 0.3, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'G5', None, 0.36, 0.30, 0.3, dict(duty=0.5, adsr=(0.002, 0.05, 0.8, 0.05))),
        ('square', 'E5', None, 0.70, 0.11, 0.3, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'G5', None, 0.82, 0.11, 0.3, dict(duty=0.5, adsr=A_SHORT)),
        ('square', 'C6', None, 0.96, 0.9, 0.32, dict(duty=0.5, adsr=(0.002, 0.1, 0.75, 0.3), vib=0.25)),
        ('square', 'E5', None, 0.96, 0.9, 0.18, dict(duty=0.25, adsr=(0.002, 0.1, 0.75, 0.3))),
        ('square', 'G5', None, 0.96, 0.9, 0.14, dict(duty=0.125, adsr=(0.002, 0.1, 0.75, 0.3))),
        ('triangle', 'C3', None, 0.00, 0.34, 0.45, dict(adsr=A_SHORT)),
        ('triangle', 'G3', None, 0.36, 0.30, 0.45, dict(adsr=A_SHORT)),
        ('triangle', 'C3', None, 0.70, 0.22, 0.45, dict(adsr=A_SHORT)),
        ('triangle', 'C3', None, 0.96, 0.9, 0.5, dict(adsr=(0.002, 0.1, 0.75, 0.3))),
        ('noise', 8000, None, 0.96, 0.25, 0.2, dict(adsr=(0.001, 0.24, 0.0, 0.05), seed=17)),
    ],
}
