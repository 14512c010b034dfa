#!/usr/bin/env python3
"""Level 10 sketch: stretching platforms up to the ledge, sinking bridges down and across the river."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 292, 28
s = Sketch.walled(W, H)
# --- the start, a mushroom, the magnet in its block
s.ground(0, 26, 2)
s.put('S', 3, 2)
s.arc(9, 2)
s.put('m', 14, 2)
s.put('g', 20, 5)
# --- up the stretching platforms to the high ledge; a slip lands on the floor below and costs a climb
s.ground(26, 48, 1)
for x, y in ((29, 4), (34, 7), (39, 10), (44, 13)):
    s.put('p', x, y)
    s.put('o', x, y + 2)
s.ground(48, 62, 15)
s.put('C', 50, 15)
s.put('1', 56, 15)
s.put('f', 59, 15)
# --- down the sinking bridges: keep moving, each one sinks while you stand on it
for x, y in ((63, 12), (68, 9), (73, 6), (78, 3)):
    s.put('k', x, y)
    s.put('o', x + 1, y + 3)
s.ground(82, 100, 2)
s.put('h', 86, 5)
for x in range(88, 98, 2): s.put('o', x, 7)
s.put('n', 95, 2)
# --- across the river: sinking bridges and stretching platforms in turn, the second star above the middle
for x in (101, 111, 121): s.put('k', x, 1)
for x in (107, 117, 127): s.put('p', x, 2)
s.put('2', 117, 9)
for y in (5, 7): s.put('o', 117, y)
s.ground(130, 170, 2)
s.put('U', 132, 2)
s.put('C', 136, 2)
s.put('f', 145, 2)
s.put('b', 150, 2)
s.hidden_star(156, 5)
s.put('q', 166, 5)
# --- the last climb on stretching platforms over a pit, the hill, and down to the flag
s.put('p', 173, 4)
s.put('p', 178, 7)
s.ground(181, 196, 10)
s.arc(188, 10)
s.put('m', 192, 10)
s.ground(196, 201, 6)
s.ground(201, 216, 2)
# --- a rolling enemy's pen: stomp it or leap it, then sinking bridges up out of the last pit
s.ground(216, 232, 1)
s.pen(216, 232, 2)
s.put('e', 226, 2)
for x in (220, 221, 227, 228): s.put('o', x, 5)
s.ground(232, 238, 2)
for x, y in ((239, 1), (245, 3), (251, 5), (257, 7)):
    s.put('k', x, y)
    s.put('o', x + 1, y + 3)
s.ground(262, 275, 10)
s.put('v', 268, 14)
s.ground(275, 280, 6)
s.ground(280, W, 2)
s.put('T', 285, 2)

finish(s, 'Level10', """
map: Level10
world: 1
idea: stretching platforms up to the ledge, then sinking bridges down, across the river and up out of the last pit: never stand still
prop CameraFollow.minY = 4.4
tile _ = ground_top
tile | = wall
obj e = RollEnemy dy=0.45
obj v = Bat dy=0.5 BatMonsterController.minX={x-4} BatMonsterController.maxX={x+4} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj p = StretchPlatform dx=0.5 dy=0.75
obj k = SinkingBridge dx=1 dy=0.8
obj q = Question dy=0.5 name=DestroyQuestion_Boot
obj g = Question dy=0.5 name=DestroyQuestion_Magnet
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj U = ItemUnDying dy=0.5 name=ItemUnDying
obj b = BulletItem dy=0.5
""", pen_floors=True)
