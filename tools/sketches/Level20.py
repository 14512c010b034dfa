#!/usr/bin/env python3
"""Level 20 sketch: weights on the move. The drawn part (the sketch's first 172 columns: the weight on the snow,
the cliff lift, the crusher, the ferries over the pillars' weights, the brick row) stays as it was drawn; the
high road is new: steps up to a pillar swept by a weight, a ferry over the gap under a second one, steps
down to a last pillar's weight, and a last ferry to a weight's pillar and steps up to
the flag on the rise; a second checkpoint at the foot of the high road."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish
from grow import DRAWN_DECO, grown
from place import lift, weight

OLD_W, W = 172, 252
s = grown('Level20.txt', OLD_W, W, clear_from=152)
H = s.height
# --- the drawn part ends in a field at height 4; the old flag's place is cleared for the high road
s.ground(152, 157, 7)
s.ground(157, 162, 10)
s.ground(162, 167, 13)
s.ground(169, 174, 13)
s.ground(176, 180, 13)
s.put('o', 154, 8); s.put('o', 159, 11)
for x in (164, 165, 177, 178): s.put('o', x, 13)
s.arc(171, 13)
# --- the gap on the high road: a ferry under a weight sweeping its landing
s.ground(186, 192, 13)
for x in (182, 183, 184): s.put('o', x, 15)
# --- steps down past the last weight to the flag
s.ground(192, 196, 10)
s.ground(196, 200, 7)
s.ground(200, 208, 4)
s.ground(210, 214, 4)
s.ground(216, 220, 4)
s.put('o', 194, 11); s.put('o', 198, 8)
s.arc(212, 4)
# --- the last ferry, over the pit to a pillar its weight sweeps, and the flag
for x in (222, 223, 224): s.put('o', x, 6)
s.ground(226, 230, 4)
s.arc(228, 4)
s.ground(232, 238, 4)
# --- steps up to the flag on the rise
s.ground(238, 243, 7)
s.ground(243, W, 10)
s.put('o', 240, 7); s.put('o', 245, 10)
s.put('T', 248, 10)
# the second checkpoint, at the foot of the high road
s.put('C', 149, 4)
s.ground(W - 1, W, H)

header = """
map: Level20
world: 2
idea: weights on the move: jump each one as it swings toward you
prop CameraFollow.minY = 5
""" + DRAWN_DECO
OLD_THINGS = [
    *weight('Weight 1', 18.0, 5.5, 15.0, 21.0, low=2.5),
    *lift('Cliff lift', [(35.5, 3.75), (35.5, 11.75)], 2.5),
    ('Crusher', 'Crusher 1', 46.0, 14.95, {'RamieController.maxY': 14.95, 'RamieController.minY': 12.95}),
    ('OneWayPlatformWorld2', 'High shelf', 57.5, 19.0, {}),
    ('BeeHome', 'Bee home 84', 84.5, 4.6, {}),
    *lift('Ferry 1', [(91.5, 3.75), (94.5, 3.75)], 1.0),
    *weight('Weight 2', 100.0, 7.5, 98.5, 101.5, low=4.5),
    *lift('Ferry 2', [(105.5, 3.75), (108.5, 3.75)], 1.0),
    *weight('Weight 3', 114.0, 7.5, 112.5, 115.5, low=4.5),
    *lift('Ferry 3', [(119.5, 3.75), (122.5, 3.75)], 1.0),
]
NEW_THINGS = [
    # the weight sweeping the pillar on the high road
    *weight('Weight 4', 171.5, 16.5, 169.5, 173.5, low=13.5),
    # the ferry over the gap, and the weight sweeping where it lands
    *lift('Ferry 4', [(181.5, 12.75), (184.5, 12.75)], 1.0),
    *weight('Weight 5', 189.0, 16.5, 187.5, 190.5, low=13.5),
    # the last weight, on the pillar before the flag
    *weight('Weight 6', 212.0, 7.5, 210.5, 213.5, low=4.5),
    # the last ferry and the weight on the pillar it brings the hero to
    *lift('Ferry 5', [(221.5, 3.75), (224.5, 3.75)], 1.0),
    *weight('Weight 7', 228.0, 7.5, 226.5, 229.5, low=4.5),
]

s.behind_brick()   # the drawn part's brick row
finish(s, 'Level20', header, drawn=152, things=OLD_THINGS + NEW_THINGS)
