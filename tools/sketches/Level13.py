#!/usr/bin/env python3
"""Level 13 sketch: rockers up the cliff under a bat, the boot over the high pen, sinking
bridges across the gorge, rockers down, undying through the double pen, sideways platforms over the last pit."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 312, 32
s = Sketch.walled(W, H)
# --- the start: a frog, a bullet, the first pen: jump in and shoot its rolling enemy
s.ground(0, 50, 2)
s.put('S', 3, 2)
s.arc(9, 2)
s.put('f', 16, 2)
s.put('?', 22, 5)
s.put('b', 26, 2)
s.pen(30, 44, 2)
s.put('e', 38, 2)
for x in (33, 34, 40, 41): s.put('o', x, 2)
# --- up the rocker stairs to the cliff top, a bat over them, the boot's block before the high pen to leap it; a slip lands on the floor and costs a climb
s.ground(50, 72, 1)
for x, y in ((53, 4), (58, 7), (63, 10), (68, 13)):
    s.put('r', x, y)
    s.put('o', x + 1, y + 2)
s.put('v', 61, 15)
s.ground(72, 100, 16)
s.put('C', 74, 16)
s.put('1', 77, 16)
s.put('q', 80, 19)
s.pen(84, 96, 16)
s.put('e', 89, 16)
s.put('e', 92, 16)
for x, y in ((87, 24), (89, 25), (92, 25), (95, 22)): s.put('o', x, y)
# --- sinking bridges across the gorge between pillars; a spring on the middle pillar to the second star's shelf
for x in (101, 114): s.put('k', x, 15)
s.ground(105, 110, 16)
s.put('s', 107, 16)
for y in (19, 21): s.put('o', 107, y)
s.row('=', 109, 117, 25)
for x in (111, 113): s.put('o', x, 26)
s.put('2', 115, 26)
s.ground(118, 123, 16)
s.put('k', 124, 15)
s.put('k', 130, 15)
s.ground(134, 150, 16)
s.put('n', 142, 16)
s.put('b', 138, 16)
# --- down the rockers to the meadow
for x, y in ((153, 13), (158, 10), (163, 7), (168, 4)):
    s.put('r', x, y)
    s.put('o', x + 1, y + 2)
s.ground(150, 172, 1)
# --- undying, the double pen, the flower, the third star behind a brick
s.ground(172, 232, 2)
s.put('C', 175, 2)
s.put('U', 179, 2)
s.pen(184, 202, 2)
s.put('e', 190, 2)
s.put('e', 197, 2)
s.put('w', 207, 2)
s.hidden_star(212, 5)
s.put('h', 224, 5)
# --- sideways platforms over the last pit under a bat, to the pillar and on to the ledge
s.put('t', 233, 2)
for x in (236, 239, 242): s.put('o', x, 5)
s.ground(246, 250, 4)
s.put('u', 251, 4)
for x in (253, 255, 257): s.put('o', x, 7)
s.put('v', 254, 10)
s.ground(260, 268, 6)
s.put('H', 264, 9)
# --- down to the last field: a frog, the last pen, the flag
s.ground(268, W, 2)
s.put('f', 274, 2)
s.pen(280, 294, 2)
s.put('e', 287, 2)
s.arc(298, 2)
s.put('T', 305, 2)

finish(s, 'Level13', """
map: Level13
world: 1
idea: rockers up the cliff under a bat, the boot over the high pen, sinking bridges over the gorge, undying through the double pen, sideways platforms over the last pit
prop CameraFollow.minY = 4.4
tile _ = ground_top
tile | = wall
obj e = RollEnemy dy=0.45
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj w = Flower dy=0.45
obj v = Bat dy=0.5 BatMonsterController.minX={x-4} BatMonsterController.maxX={x+4} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj r = Rocker dx=0.5 dy=0.75
obj k = SinkingBridge dx=1 dy=0.8
obj s = Spring dy=1
obj t = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x+0.5} TranslateControl.maxX={x+8.5}
obj u = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x+0.5} TranslateControl.maxX={x+4.5}
obj q = Question dy=0.5 name=DestroyQuestion_Boot
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj U = ItemUnDying dy=0.5 name=ItemUnDying
obj b = BulletItem dy=0.5
""", pen_floors=True)
