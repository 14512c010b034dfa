#!/usr/bin/env python3
"""Level 2 sketch: moving platforms, met over a dip, then up a cliff and over pits; a spring to the high road."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 250, 26
s = Sketch.walled(W, H)
# --- the start: blocks and a mushroom
s.ground(0, 20, 2)
s.put('S', 3, 2)
s.put('?', 5, 5); s.put('B', 6, 5); s.put('?', 7, 5)
s.put('m', 15, 2)
# --- the first sideways platform, over a dip that only costs a climb back
s.ground(20, 24, 5)
s.ground(24, 36, 2)
s.ground(36, 40, 5)
s.put('p', 25, 4)
for x in (26, 29, 32, 35): s.put('o', x, 6)
s.ground(40, 49, 2)           # the lift stands in a shaft at the cliff's foot
s.put('i', 42, 2)
# --- the lift up the cliff, the first star on its top
s.put('u', 50, 1)
for y in (4, 6, 8): s.put('o', 51, y)
s.ground(54, 72, 9)
s.put('m', 62, 9)
s.put('1', 57, 10)
for x in (58, 59, 66, 67): s.put('o', x, 9)
# --- two sideways platforms over the pit, a frog beyond, the checkpoint
s.put('p', 73, 8)
s.put('p', 80, 8)
for x in (75, 78, 83, 86): s.put('o', x, 11)
s.ground(88, 112, 9)
s.put('f', 96, 9)
s.put('C', 102, 9)
s.put('h', 106, 12)
# --- down to the spring: the high road over the meadow for the second star
s.ground(112, 150, 2)
s.put('s', 117, 2)
for y in (5, 7, 9, 11): s.put('o', 117, y)
s.row('=', 121, 148, 15)
for x in range(123, 146, 3): s.put('o', x, 16)
s.put('2', 146, 16)
s.put('m', 124, 2)
s.put('f', 136, 2)
s.row('B', 129, 133, 5)
s.put('?', 131, 5)
# --- up-down platforms over the pit
s.put('v', 152, 1)
s.put('w', 160, 1)
for x, y in ((153, 7), (161, 7)): s.put('o', x, y)
for x, y in ((150, 14), (151, 12), (152, 10)): s.put('o', x, y)   # the high road's end: coins show the drop to the lift
s.ground(165, 200, 2)
s.put('b', 168, 2)
s.put('m', 176, 2)
# the brick row: the coin under it marks the brick with the third star
s.hidden_star(182, 5)
s.put('f', 194, 2)
s.ground(200, 214, 2)
s.arc(202, 2)
for x in (209, 210, 211): s.put('o', x, 2)
# --- a last sideways platform over the pit before the flag
s.put('p', 215, 1)
for x in (217, 220): s.put('o', x, 4)
s.ground(226, W, 2)
for x in (229, 230, 231): s.put('o', x, 2)
s.put('T', 240, 2)

finish(s, 'Level2', """
map: Level2
world: 1
idea: moving platforms: met over a dip, then up a cliff and over pits; a spring to the high road
prop CameraFollow.minY = 4.4
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj p = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x} TranslateControl.maxX={x+6}
obj u = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=1.75 Translate.maxY=5.75
obj v = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=1.75 Translate.maxY=4.75
obj w = PlatformUpDown dx=0.5 dy=3.75 Translate.minY=1.75 Translate.maxY=4.75
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj s = Spring dy=1
obj b = BulletItem dy=0.5
obj i = HintSign
""")
