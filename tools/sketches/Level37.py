#!/usr/bin/env python3
"""Level 37 sketch: rolling enemies back in the caves, penned between rockers over the lava, up a climb and down."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 300, 30
s = Sketch.walled(W, H)


# --- the start and a first pen where a slip costs a heart that waits just past it
s.ground(0, 10, 2)
s.put('S', 3, 2)
s.ground(10, 24, 1)
s.pen(10, 24, 2)
s.put('e', 17, 2)
for x in (14, 15, 19, 20): s.put('o', x, 5)
s.ground(24, 28, 2)
s.put('H', 26, 2)
# --- rockers over the lava
for x in (31, 37, 43):
    s.put('r', x, 1)
    s.put('o', x + 1, 4)
s.ground(47, 62, 2)
s.put('C', 50, 2)
s.put('b', 54, 2)
# --- the climb: ledges up the cave wall, a pen on each of the two highest
s.ground(62, 70, 6)
s.ground(70, 78, 10)
s.ground(78, 92, 14)
s.pen(80, 90, 14, posts=False)
for y in (14, 15): s.put('|', 80, y); s.put('|', 89, y)
s.put('e', 85, 14)
s.ground(92, 108, 18)
for x in (65, 73): s.put('o', x, 8 if x == 65 else 12)
s.put('o', 84, 17); s.put('o', 86, 17)
# the high shelf over the top ledge: two thin steps, the second star above them
s.row('=', 98, 102, 21)
s.row('=', 104, 108, 24)
s.put('2', 106, 28)
s.put('o', 100, 22); s.put('o', 105, 27); s.put('o', 107, 27)
s.put('1', 95, 18)
# --- down again: rockers stepping down over the lava to the lower pens
s.put('r', 111, 14)
s.put('r', 117, 10)
s.put('r', 123, 6)
for x, y in ((112, 17), (118, 13), (124, 9)): s.put('o', x, y)
s.ground(127, 140, 4)
s.put('C', 130, 4)
s.put('H', 134, 4)
# the detour: a low pen with two rolling enemies and the third star beyond them
s.ground(140, 160, 1)
s.pen(140, 160, 2)
s.put('e', 145, 2)
s.put('e', 154, 2)
s.put('3', 157, 3)
s.row('=', 144, 156, 8)
for x in range(145, 156, 2): s.put('o', x, 9)
s.ground(160, 168, 4)
# --- the last stretch: rockers, a raised pen, the flag
s.put('r', 171, 3)
s.put('r', 177, 3)
s.put('o', 172, 6); s.put('o', 178, 6)
s.ground(181, 204, 2)
s.ground(184, 196, 3)
s.pen(184, 196, 4)
s.put('e', 190, 4)
# --- rockers climbing out of the lava to a high pen, down over two more, the last pen with two enemies, the flag
for x, y in ((207, 3), (213, 5), (219, 7)):
    s.put('r', x, y)
    s.put('o', x + 1, y + 3)
s.ground(223, 237, 9)
s.pen(225, 235, 9, posts=False)
for y in (9, 10): s.put('|', 225, y)
s.put('e', 230, 9)
s.put('o', 228, 12); s.put('o', 232, 12)
for x in (241, 247):
    s.put('r', x, 6)
    s.put('o', x + 1, 9)
s.ground(251, W, 2)
s.put('H', 254, 2)
s.put('b', 256, 2)
s.ground(260, 280, 1)
s.pen(260, 280, 2)
s.put('e', 266, 2)
s.put('e', 274, 2)
s.row('=', 263, 278, 6)
for x in range(264, 278, 2): s.put('o', x, 7)
s.arc(286, 2)
s.put('T', 294, 2)

finish(s, 'Level37', """
map: Level37
world: 3
idea: rolling enemies in pens between rockers over the lava
prop CameraFollow.minY = 5
tile _ = ground_top
tile | = wall
obj e = RollEnemy dy=0.45
obj r = Rocker dx=0.5 dy=0.75
obj b = BulletItem dy=0.5
""", keep_sketch=False, pen_floors=True)
