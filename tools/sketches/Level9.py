#!/usr/bin/env python3
"""Level 9 sketch: lifts up the cliff, rockers down its far side, fading bridges across the heights."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 246, 30
s = Sketch.walled(W, H)
# --- the start, a mushroom, and the foot of the cliff
s.ground(0, 24, 2)
s.put('S', 3, 2)
s.arc(10, 2)
s.put('m', 17, 2)
# --- up the cliff on three lifts: a fall from any of them lands on the floor and costs a climb back
s.ground(24, 60, 2)         # the cliff's foot
s.put('u', 26, 2)           # lift 1: the floor to the first ledge
s.ground(30, 37, 8)
s.put('?', 6, 6)
s.put('v', 39, 8)           # lift 2: the first ledge to the second
s.ground(43, 50, 14)
s.put('h', 46, 17)
s.put('w', 52, 14)          # lift 3: the second ledge to the cliff top
for y in (5, 7, 9): s.put('o', 26, y)
for y in (11, 13): s.put('o', 39, y)
for y in (17, 19): s.put('o', 52, y)
s.ground(56, 74, 20)        # the cliff top
s.put('C', 58, 20)
s.put('1', 64, 20)
s.put('f', 69, 20)
# --- fading bridges across the gorge, the second star above the middle, an air jump up
s.row('x', 74, 86, 19)
s.ground(86, 89, 20)        # a pillar in the gorge: a rest between the bridges, and the star's jump
s.row('y', 89, 100, 19)
s.put('2', 87, 26)
for y in (22, 24): s.put('o', 87, y)
s.ground(100, 112, 20)      # the far side of the heights, the checkpoint
s.put('C', 104, 20)
s.put('b', 108, 20)
# --- down the rockers to the lower meadow
for x, y in ((115, 17), (120, 14), (125, 11), (130, 8)):
    s.put('r', x, y)
    s.put('o', x + 1, y + 2)
# the rockers hang over a pit
s.ground(134, 158, 5)
s.hidden_star(141, 9)
s.put('n', 153, 5)
# --- the last crossing: a fading bridge over a pit to the flag's field
s.ground(158, 166, 5)
s.row('z', 166, 176, 4)
s.ground(176, 196, 2)
s.put('H', 162, 5)
s.arc(185, 2)
s.put('m', 191, 2)
# --- all of it together: a lift out of a pit to fading bridges, a pillar between them, down to the flag
s.put('k', 198, 1)
for y in (4, 6): s.put('o', 198, y)
s.row('j', 202, 214, 8)
s.ground(214, 218, 9)
s.put('b', 216, 9)
s.row('l', 218, 229, 8)
s.ground(229, W, 2)
s.arc(234, 2)
s.put('T', 240, 2)

finish(s, 'Level9', """
map: Level9
world: 1
idea: up the cliff on lifts, across the heights on fading bridges, down the far side on rockers
prop CameraFollow.minY = 4.4
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj u = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=2.75 Translate.maxY=8.25
obj v = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=8.75 Translate.maxY=14.25
obj w = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=14.75 Translate.maxY=20.25
obj x = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 74.5) * 0.25}
obj y = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 89.5) * 0.25}
obj j = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 202.5) * 0.25}
obj l = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 218.5) * 0.25}
obj k = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=1.75 Translate.maxY=8.25
obj z = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 166.5) * 0.25}
obj r = Rocker dx=0.5 dy=0.75
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj b = BulletItem dy=0.5
""")
