#!/usr/bin/env python3
"""Level 20 sketch: weights on the move. The drawn part (the sketch's first 172 columns: the weight on the snow,
the cliff lift, the crusher, the ferries over the pillars' weights, the brick row) stays as it was drawn; the
high road is new: steps up to a pillar swept by a weight, a ferry over the gap under a second one, steps
down to a last pillar's weight, and a last ferry to a weight's pillar and steps up to
the flag on the rise; a second checkpoint at the foot of the high road."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, build_map, hide_behind_brick, show_objects_in_tiled
from grow import grown
from place import Ref, place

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
old = [row[:152] for row in s.cells]
s.decorate()
for row, kept in zip(s.cells, old):
    row[:152] = kept

header = Sketch.DECO_HEADER + """
map: Level20
world: 2
idea: weights on the move: jump each one as it swings toward you
prop CameraFollow.minY = 5
deco g = deco_grass
deco k = deco_rock
deco u = deco_bush
deco f = deco_flower
"""
OLD_THINGS = [
    ('point', 'Weight 1 left', 15.0, 2.5, {}),
    ('point', 'Weight 1 right', 21.0, 2.5, {}),
    ('HangingWeight', 'Weight 1', 18.0, 5.5, {'SpringJointController.duration': 1.2, 'SpringJointController.isNormal': False, 'SpringJointController.listPoint[0]': Ref('Weight 1 left'), 'SpringJointController.listPoint[1]': Ref('Weight 1 right')}),
    ('point', 'Cliff lift point 1', 35.5, 3.75, {}),
    ('point', 'Cliff lift point 2', 35.5, 11.75, {}),
    ('ChainPlatform', 'Cliff lift', 35.5, 3.75, {'RopeChainController.duration': 2.5, 'RopeChainController.listPoint[0]': Ref('Cliff lift point 1'), 'RopeChainController.listPoint[1]': Ref('Cliff lift point 2')}),
    ('Crusher', 'Crusher 1', 46.0, 14.95, {'RamieController.maxY': 14.95, 'RamieController.minY': 12.95}),
    ('OneWayPlatformWorld2', 'High shelf', 57.5, 19.0, {}),
    ('BeeHome', 'Bee home 84', 84.5, 4.6, {}),
    ('point', 'Ferry 1 point 1', 91.5, 3.75, {}),
    ('point', 'Ferry 1 point 2', 94.5, 3.75, {}),
    ('ChainPlatform', 'Ferry 1', 91.5, 3.75, {'RopeChainController.duration': 1.0, 'RopeChainController.listPoint[0]': Ref('Ferry 1 point 1'), 'RopeChainController.listPoint[1]': Ref('Ferry 1 point 2')}),
    ('point', 'Weight 2 left', 98.5, 4.5, {}),
    ('point', 'Weight 2 right', 101.5, 4.5, {}),
    ('HangingWeight', 'Weight 2', 100.0, 7.5, {'SpringJointController.duration': 1.2, 'SpringJointController.isNormal': False, 'SpringJointController.listPoint[0]': Ref('Weight 2 left'), 'SpringJointController.listPoint[1]': Ref('Weight 2 right')}),
    ('point', 'Ferry 2 point 1', 105.5, 3.75, {}),
    ('point', 'Ferry 2 point 2', 108.5, 3.75, {}),
    ('ChainPlatform', 'Ferry 2', 105.5, 3.75, {'RopeChainController.duration': 1.0, 'RopeChainController.listPoint[0]': Ref('Ferry 2 point 1'), 'RopeChainController.listPoint[1]': Ref('Ferry 2 point 2')}),
    ('point', 'Weight 3 left', 112.5, 4.5, {}),
    ('point', 'Weight 3 right', 115.5, 4.5, {}),
    ('HangingWeight', 'Weight 3', 114.0, 7.5, {'SpringJointController.duration': 1.2, 'SpringJointController.isNormal': False, 'SpringJointController.listPoint[0]': Ref('Weight 3 left'), 'SpringJointController.listPoint[1]': Ref('Weight 3 right')}),
    ('point', 'Ferry 3 point 1', 119.5, 3.75, {}),
    ('point', 'Ferry 3 point 2', 122.5, 3.75, {}),
    ('ChainPlatform', 'Ferry 3', 119.5, 3.75, {'RopeChainController.duration': 1.0, 'RopeChainController.listPoint[0]': Ref('Ferry 3 point 1'), 'RopeChainController.listPoint[1]': Ref('Ferry 3 point 2')}),
]
NEW_THINGS = [
    # the weight sweeping the pillar on the high road
    ('point', 'Weight 4 left', 169.5, 13.5, {}),
    ('point', 'Weight 4 right', 173.5, 13.5, {}),
    ('HangingWeight', 'Weight 4', 171.5, 16.5, {'SpringJointController.duration': 1.2, 'SpringJointController.isNormal': False, 'SpringJointController.listPoint[0]': Ref('Weight 4 left'), 'SpringJointController.listPoint[1]': Ref('Weight 4 right')}),
    # the ferry over the gap, and the weight sweeping where it lands
    ('point', 'Ferry 4 point 1', 181.5, 12.75, {}),
    ('point', 'Ferry 4 point 2', 184.5, 12.75, {}),
    ('ChainPlatform', 'Ferry 4', 181.5, 12.75, {'RopeChainController.duration': 1.0, 'RopeChainController.listPoint[0]': Ref('Ferry 4 point 1'), 'RopeChainController.listPoint[1]': Ref('Ferry 4 point 2')}),
    ('point', 'Weight 5 left', 187.5, 13.5, {}),
    ('point', 'Weight 5 right', 190.5, 13.5, {}),
    ('HangingWeight', 'Weight 5', 189.0, 16.5, {'SpringJointController.duration': 1.2, 'SpringJointController.isNormal': False, 'SpringJointController.listPoint[0]': Ref('Weight 5 left'), 'SpringJointController.listPoint[1]': Ref('Weight 5 right')}),
    # the last weight, on the pillar before the flag
    ('point', 'Weight 6 left', 210.5, 4.5, {}),
    ('point', 'Weight 6 right', 213.5, 4.5, {}),
    ('HangingWeight', 'Weight 6', 212.0, 7.5, {'SpringJointController.duration': 1.2, 'SpringJointController.isNormal': False, 'SpringJointController.listPoint[0]': Ref('Weight 6 left'), 'SpringJointController.listPoint[1]': Ref('Weight 6 right')}),
    # the last ferry and the weight on the pillar it brings the hero to
    ('point', 'Ferry 5 point 1', 221.5, 3.75, {}),
    ('point', 'Ferry 5 point 2', 224.5, 3.75, {}),
    ('ChainPlatform', 'Ferry 5', 221.5, 3.75, {'RopeChainController.duration': 1.0, 'RopeChainController.listPoint[0]': Ref('Ferry 5 point 1'), 'RopeChainController.listPoint[1]': Ref('Ferry 5 point 2')}),
    ('point', 'Weight 7 left', 226.5, 4.5, {}),
    ('point', 'Weight 7 right', 229.5, 4.5, {}),
    ('HangingWeight', 'Weight 7', 228.0, 7.5, {'SpringJointController.duration': 1.2, 'SpringJointController.isNormal': False, 'SpringJointController.listPoint[0]': Ref('Weight 7 left'), 'SpringJointController.listPoint[1]': Ref('Weight 7 right')}),
]

sketch = os.path.join(os.path.dirname(__file__), 'Level20.txt')
s.write(sketch, header)
path = build_map(sketch)
hide_behind_brick(path, 'Level star 3')
place(path, OLD_THINGS + NEW_THINGS)
show_objects_in_tiled(path)
