#!/usr/bin/env python3
"""Level 24 sketch: up-down lifts up the frozen cliff under a bat, a high shelf for the air jump, then the
meadow's walkers on the long snowfield."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 230, 30
s = Sketch.walled(W, H)
# --- the start, a mushroom to shoot or jump
s.ground(0, 34, 2)
s.put('S', 3, 2)
for x in range(6, 11): s.put('o', x, 2)
s.put('m', 22, 2)
s.arc(22, 2)
# --- the first lift up the cliff (it starts at the top and comes down for the hero)
s.put('u', 35, 6)
for y in (4, 6): s.put('o', 36, y)
s.ground(38, 52, 7)
s.put('1', 44, 7)
s.put('v', 45, 12)
s.put('C', 40, 7)
# --- the second lift to the high ledge, the shelf of the second star above it
s.put('w', 53, 6)
for y in (9, 11): s.put('o', 54, y)
s.ground(56, 76, 12, bottom=9)
s.row('=', 62, 67, 16)
s.put('2', 64, 17)
for x in (63, 65): s.put('o', x, 17)
s.put('H', 58, 12)
s.put('f', 70, 12)
# --- down the far side onto the snowfield: ropes, a chicken, the roll enemy's pen, the flag
s.ground(76, 80, 8)
s.ground(80, 84, 5)
s.ground(84, 110, 2)
for x, y in ((78, 8), (82, 5)): s.put('o', x, y)
s.put('c', 98, 2)
s.put('b', 88, 2)
for x0 in (110, 116, 122):
    s.put('r', x0 + 1, 1)
    s.ground(x0 + 4, x0 + 6, 2)
s.ground(128, W, 2)
for x in (113, 119, 125): s.put('o', x, 4)
s.put('C', 131, 2)
s.put('f', 142, 2)
s.put('|', 150, 2); s.put('|', 163, 2)
s.put('e', 157, 2)
s.row('B', 176, 182, 6)
s.put('3', 179, 7)
for x in (177, 181): s.put('o', x, 7)
s.put('q', 205, 2)
for x in (194, 196, 198): s.put('o', x, 2)
s.put('T', 220, 2)
finish(s, 'Level24', """
map: Level24
world: 2
idea: lifts up the frozen cliff under a bat, then the meadow's walkers on the snowfield
prop CameraFollow.minY = 5
tile | = wall
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj c = Chicken dy=0.45 ChickenMonsterController.minX={x-3} ChickenMonsterController.maxX={x+3}
obj u = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=1.75 Translate.maxY=6.75
obj w = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=6.75 Translate.maxY=11.75
obj v = Bat dy=0.5 BatMonsterController.minX={x-5} BatMonsterController.maxX={x+5} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj r = Rope dx=0.5
obj e = RollEnemy dy=0.45
obj b = BulletItem dy=0.5
obj q = Flower dy=0.45
""")
