#!/usr/bin/env python3
"""Level 3 sketch: shoot or jump: blue mushrooms, flowers and chickens, sinking bridges under a bat."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 296, 26
s = Sketch.walled(W, H)
# --- a bullet, then a blue mushroom to shoot and a flower
s.ground(0, 32, 2)
s.put('S', 3, 2)
s.put('b', 8, 2)
for x in (11, 12, 13): s.put('o', x, 2)
s.put('n', 19, 2)
s.put('w', 28, 2)
# --- the first sinking bridge, under a bat
s.put('k', 32, 1)
s.put('v', 35, 7)
for x in (33, 35): s.put('o', x, 4)
s.ground(38, 50, 2)
s.put('b', 42, 2)
# --- up the steps to the chickens' plateau, the checkpoint on it, the first star at its end
s.ground(50, 56, 5)
s.ground(56, 62, 8)
s.ground(62, 90, 11)
for x, y in ((53, 5), (59, 8)): s.put('o', x, y)
s.put('C', 65, 11)
s.put('c', 78, 11)
s.put('w', 85, 11)
s.put('1', 89, 13)
for x in (70, 71, 72): s.put('o', x, 11)
# --- down to the meadow: the heart block, blue mushrooms, the brick row hiding the third star
s.ground(90, 132, 2)
s.put('h', 96, 5)
s.put('n', 104, 2)
s.hidden_star(110, 5)
s.put('n', 124, 2)
s.put('b', 120, 2)
# --- three sinking bridges over the pit, a bat above, the second star over the middle bridge
for x in (133, 139, 145): s.put('k', x, 1)
s.put('v', 141, 8)
s.put('2', 140, 8)
for y in (5, 6): s.put('o', 140, y)
s.ground(150, 162, 2)
# --- over the rise: a sinking bridge under a bat, a blue mushroom on the step, a flower and a chicken on the top
s.put('b', 155, 2)
s.put('k', 163, 1)
s.put('v', 165, 8)
for x in (164, 166): s.put('o', x, 4)
s.ground(168, 180, 4)
s.put('n', 175, 4)
s.ground(180, 186, 7)
s.ground(186, 216, 10)
for x, y in ((179, 5), (183, 8), (187, 11)): s.put('o', x, y)
s.put('b', 189, 10)
s.put('w', 193, 10)
s.put('b', 188, 10)
s.put('c', 201, 10)
for x in (197, 198, 199): s.put('o', x, 10)
for x in (206, 208, 210): s.put('o', x, 13)
s.put('n', 211, 10)
s.ground(216, 220, 6)
s.ground(220, W, 2)
for x, y in ((217, 7), (221, 3)): s.put('o', x, y)
# --- the last field: a chicken, a flower, a blue mushroom, the flag well clear of them
s.put('b', 232, 2)
s.put('c', 244, 2)
s.put('b', 250, 2)
s.put('w', 260, 2)
s.put('b', 266, 2)
s.put('n', 272, 2)
s.arc(279, 2)
s.put('T', 288, 2)

finish(s, 'Level3', """
map: Level3
world: 1
idea: shoot or jump: blue mushrooms, flowers and chickens, and sinking bridges under a bat
prop CameraFollow.minY = 4.4
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj w = Flower dy=0.45
obj c = Chicken dy=0.45 ChickenMonsterController.minX={x-3} ChickenMonsterController.maxX={x+3}
obj k = SinkingBridge dx=1 dy=0.8
obj v = Bat dy=0.5 BatMonsterController.minX={x-5} BatMonsterController.maxX={x+5} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj b = BulletItem dy=0.5
""")
