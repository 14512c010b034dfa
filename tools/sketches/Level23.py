#!/usr/bin/env python3
"""Level 23 sketch: the meadow comes back to the snow: sideways platforms under a bat, a chicken and frogs on
the banks, sinking bridges high over the spiders' floor, ropes over the last gorge."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 280, 28
s = Sketch.walled(W, H)
# --- the start and a frog on the first bank
s.ground(0, 28, 2)
s.put('S', 3, 2)
for x in range(6, 11): s.put('o', x, 2)
s.put('f', 19, 2)
s.arc(19, 2)
# --- sideways platforms over the first pit, a bat above them
s.put('p', 29, 1)
s.put('p', 36, 1)
s.put('v', 36, 8)
for x in (31, 34, 38, 41): s.put('o', x, 4)
s.ground(42, 56, 2)
s.put('C', 45, 2)
s.put('c', 52, 2)
# --- the climb to the high ledge
s.ground(56, 60, 5)
s.ground(60, 64, 8)
s.ground(64, 68, 11)
s.ground(68, 82, 14)
for x, y in ((58, 6), (62, 9), (66, 12)): s.put('o', x, y)
s.put('H', 71, 14)
s.put('1', 76, 14)
s.put('o', 74, 14); s.put('o', 78, 14)
# --- high: sinking bridges to the shelf of the second star; low: the spiders' floor
s.put('k', 83, 13)
s.put('k', 89, 13)
s.ground(95, 105, 14, bottom=12)
s.put('2', 100, 14)
for x in (85, 86, 91, 92): s.put('o', x, 15)
s.ground(82, 122, 2)
s.put('t', 92, 12); s.put('q', 92, 8)
s.put('t', 101, 10); s.put('q', 101, 8)
s.put('t', 111, 12); s.put('q', 111, 8)
for x in (88, 96, 97, 106, 107, 116): s.put('o', x, 2)
s.put('C', 118, 2)
# --- ropes over the last gorge, the third star on a shelf above them
for x0 in (122, 128, 134, 140):
    s.ground(x0, x0 + 4, 2)
    for x in range(x0, x0 + 4):
        for y in range(0, 2): s.put('.', x, y)
    s.put('.', x0, 1); s.put('r', x0 + 1, 1)
    s.ground(x0 + 4, x0 + 6, 2)
s.row('=', 129, 135, 7)
s.put('3', 132, 8)
for x in (130, 134): s.put('o', x, 8)
for x in (126, 132, 138): s.put('o', x, 3)
# --- the last field: a flower, a frog, a rolling enemy in its pen, the flag
s.ground(146, 190, 2)
s.put('w', 156, 2)
s.put('b', 150, 2)
s.put('f', 168, 2)
s.ground(176, 190, 2)
s.put('|', 176, 2); s.put('|', 189, 2)
s.put('e', 183, 2)
for x in (181, 182, 184, 185): s.put('o', x, 6)
# --- sinking bridges over the last pit, a chicken under a bat, the flag
s.put('H', 198, 2)
s.ground(190, 204, 2)
s.put('k', 205, 1)
s.put('k', 211, 1)
s.put('k', 217, 1)
for x in (207, 213, 219): s.put('o', x, 4)
s.ground(223, W, 2)
s.put('b', 227, 2)
s.put('c', 240, 2)
s.put('v', 252, 8)
s.arc(240, 2)
s.put('T', 271, 2)
finish(s, 'Level23', """
map: Level23
world: 2
idea: the meadow comes back: sideways platforms under a bat, sinking bridges over the spiders' floor
prop CameraFollow.minY = 5
tile | = wall
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj c = Chicken dy=0.45 ChickenMonsterController.minX={x-3} ChickenMonsterController.maxX={x+3}
obj p = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x} TranslateControl.maxX={x+4}
obj v = Bat dy=0.5 BatMonsterController.minX={x-5} BatMonsterController.maxX={x+5} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj k = SinkingBridge dx=1 dy=0.8
obj q = Spider dy=0.4 SpiderMonsterController.maxY={y} SpiderMonsterController.minY={y-5.5} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj t = point dy=0 name=Thread{x}
obj r = Rope dx=0.5
obj w = Flower dy=0.45
obj e = RollEnemy dy=0.45
obj b = BulletItem dy=0.5
""")
