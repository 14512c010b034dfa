#!/usr/bin/env python3
"""Level 11 sketch: rolling enemies in pens between rocker crossings, up to a high pen and down again."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 280, 30
s = Sketch.walled(W, H)


# --- the start, the magnet in its block, the first pen
s.ground(0, 32, 2)
s.put('S', 3, 2)
s.arc(9, 2)
s.put('g', 15, 5)
s.pen(20, 32, 2)
s.put('e', 27, 2)
for x in (23, 24, 29, 30): s.put('o', x, 5)
s.ground(32, 40, 2)
# --- up the rocker stairs to the high ledge; a slip lands on the floor and costs a climb
s.ground(40, 62, 1)
for x, y in ((43, 4), (48, 7), (53, 10), (58, 13)):
    s.put('r', x, y)
    s.put('o', x + 1, y + 2)
s.ground(62, 90, 16)
s.put('C', 64, 16)
s.put('1', 67, 16)
s.pen(71, 85, 16)
s.put('e', 78, 16)
s.put('2', 78, 22)
for y in (19, 21): s.put('o', 78, y)
# --- down the rockers to the undying item and the double pen
for x, y in ((93, 13), (98, 10), (103, 7), (108, 4)):
    s.put('r', x, y)
    s.put('o', x + 1, y + 2)
s.ground(112, 141, 2)
s.put('U', 118, 2)
s.pen(124, 140, 2)
s.put('e', 129, 2)
s.put('e', 135, 2)
s.put('b', 122, 2)
# --- a fading bridge over the pit, the heart above it
s.row('x', 141, 164, 1)
s.put('H', 152, 6)
s.ground(164, 190, 2)
s.put('C', 167, 2)
s.put('f', 172, 2)
s.hidden_star(176, 5)
# --- rockers over the last pit, the last pen, the flag
for x in (192, 197, 202, 207):
    s.put('r', x, 1)
    s.put('o', x + 1, 4)
s.ground(211, W, 2)
s.pen(216, 230, 2)
s.put('e', 223, 2)
s.arc(238, 2)
s.ground(246, 256, 5)          # a last knoll before the flag
s.arc(251, 5)
s.put('T', 270, 2)

finish(s, 'Level11', """
map: Level11
world: 1
idea: rolling enemies penned between rocker crossings: climb to the high pen, come down, run the last pens undying
prop CameraFollow.minY = 4.4
tile _ = ground_top
tile | = wall
obj e = RollEnemy dy=0.45
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj r = Rocker dx=0.5 dy=0.75
obj x = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 141.5) * 0.25}
obj g = Question dy=0.5 name=DestroyQuestion_Magnet
obj U = ItemUnDying dy=0.5 name=ItemUnDying
obj b = BulletItem dy=0.5
""", pen_floors=True)
