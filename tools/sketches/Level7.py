#!/usr/bin/env python3
"""Level 7 sketch: rockers and stretching platforms over the marsh, bats overhead, the undying item."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 272, 26
s = Sketch.walled(W, H)
# --- the start and a frog
s.ground(0, 22, 2)
s.put('S', 3, 2)
s.arc(9, 2)
s.put('f', 16, 2)
# --- the first rockers, over a dip that only costs a climb back
s.ground(22, 26, 5)
s.ground(26, 34, 2)         # the dip's floor
s.ground(34, 38, 5)
s.put('r', 27, 4); s.put('r', 31, 4)
for x in (27, 28, 31, 32): s.put('o', x, 6)
s.ground(38, 44, 2)
s.put('?', 40, 5)
# --- stretching platforms over a pit, the second star above the middle one
for x in (47, 52, 57): s.put('p', x, 3)
s.put('2', 52, 9)
for y in (6, 7): s.put('o', 52, y)
s.ground(60, 72, 2)
s.put('C', 63, 2)
s.put('h', 67, 5)
# --- the rocker stairs over the marsh floor, a bat across them, the first star on the top one
s.ground(72, 96, 1)         # the marsh floor: a fall costs a walk back
for i, (x, y) in enumerate(((76, 3), (81, 6), (86, 9), (91, 12))):
    s.put('r', x, y)
    s.put('o', x, y + 2)
s.put('1', 92, 15)
s.put('v', 84, 15)
s.ground(96, 120, 14)       # the high meadow
s.put('U', 99, 14)
s.put('f', 106, 14)
s.put('f', 114, 14)
for x in (102, 103, 110, 111, 117, 118): s.put('o', x, 14)
# --- down the stretching platforms to the brick row and its hidden star
for x, y in ((124, 10), (129, 7), (134, 4)): s.put('p', x, y); s.put('o', x, y + 2)
s.ground(138, 160, 2)
s.hidden_star(144, 5)
s.put('w', 155, 2)
# --- rockers over a real pit, under a bat
for x in (162, 168, 174, 179): s.put('r', x, 2); s.put('o', x + 1, 4)
s.put('v', 172, 8)
s.ground(182, 200, 2)
s.put('f', 191, 2)
s.put('b', 186, 2)
# --- the last climb on stretching platforms to the hill, and down to the flag
s.put('p', 204, 4)
s.put('p', 209, 7)
s.ground(212, 230, 10)
s.put('v', 221, 14)
s.arc(221, 10)
s.ground(230, 236, 7)
s.ground(236, 242, 4)
s.ground(242, W, 2)
s.put('m', 250, 2)
for x in (256, 257, 258): s.put('o', x, 2)
s.put('T', 264, 2)

finish(s, 'Level7', """
map: Level7
world: 1
idea: rockers and stretching platforms over the marsh, with bats overhead
prop CameraFollow.minY = 4.4
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj w = Flower dy=0.45
obj r = Rocker dx=0.5 dy=0.75
obj p = StretchPlatform dx=0.5 dy=0.75
obj v = Bat dy=0.5 BatMonsterController.minX={x-5} BatMonsterController.maxX={x+5} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj U = ItemUnDying dy=0.5 name=ItemUnDying
obj b = BulletItem dy=0.5
""")
