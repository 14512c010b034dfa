#!/usr/bin/env python3
"""Level 5 sketch: springs over sinking bridges, blue mushrooms to shoot or jump."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 302, 28
s = Sketch.walled(W, H)
# --- the first field: a bullet item and the fire hint before the first blue mushroom
s.ground(0, 28, 2)
s.put('S', 3, 2)
s.put('F', 8, 2)
s.put('b', 10, 2)
for x in (12, 13, 14): s.put('o', x, 2)
s.put('n', 20, 2)
s.put('?', 25, 5)
# pit 28..34 with the first sinking bridge
s.put('k', 30, 1)
s.put('o', 31, 4)
s.ground(34, 44, 2)
s.put('w', 39, 2)
s.arc(39, 2)
# the spring step, and the long shelf over the bridges for the combo throw
s.ground(44, 56, 5)
s.put('i', 46, 5)
s.put('s', 49, 5)
for y in (8, 10, 12): s.put('o', 49, y)
s.put('o', 50, 13); s.put('o', 51, 15)
s.row('=', 53, 73, 14)
for x in (55, 57, 59, 61, 63): s.put('o', x, 15)
s.put('2', 66, 15)
# pit 56..70: two sinking bridges
s.put('k', 58, 4)
s.put('k', 64, 4)
for x in (59, 65): s.put('o', x, 7)
s.ground(70, 84, 5)
s.put('C', 81, 5)
s.put('h', 72, 8)
s.put('b', 77, 5)
# down to the blue mushroom's field
s.ground(84, 100, 2)
s.put('n', 92, 2)
for x in (86, 87, 97, 98): s.put('o', x, 2)
# --- the spring climb: two springs, each to a higher ledge
s.ground(100, 107, 5)
s.put('s', 104, 5)
for y in (8, 10): s.put('o', 104, y)
s.ground(107, 121, 13)
s.put('o', 106, 12); s.put('o', 107, 14)
s.put('n', 113, 13)
s.put('s', 118, 13)
for y in (16, 18): s.put('o', 118, y)
s.ground(121, 136, 21)
s.put('o', 120, 20); s.put('o', 121, 22)
for x in (124, 125, 126): s.put('o', x, 21)
s.put('1', 130, 21)
s.put('H', 127, 21)
# down the sinking bridges, a step lower each
for i in range(4):
    s.put('k', 137 + 4 * i, 18 - 2 * i)
    s.put('o', 138 + 4 * i, 20 - 2 * i)
# the brick row off the way down hides the third star
s.hidden_star(160, 9, width=6)
s.ground(154, 172, 6)
s.put('w', 171, 6)
for x in (158, 159, 169): s.put('o', x, 6)
# the last field: a bridge pit, a flower, blue mushrooms
s.ground(172, 186, 2)
s.put('n', 180, 2)
s.put('b', 175, 2)
s.put('k', 188, 1)
s.arc(189, 2)
s.ground(192, 212, 2)
s.put('w', 200, 2)
s.ground(212, 222, 5)
s.put('n', 217, 5)
s.ground(222, 232, 2)
s.arc(227, 2)
# the gorge: sinking bridges between pillars, each a step higher
for i, x in enumerate((233, 246, 258)):
    s.put('k', x - 1, 1 + 2 * i)
    s.put('o', x, 5 + 2 * i)
s.ground(239, 242, 4)
s.ground(251, 254, 6)
s.put('o', 240, 4); s.put('o', 252, 6)
s.ground(263, 278, 8)
s.put('C', 266, 8)
s.put('q', 270, 11)
s.put('s', 275, 8)
for y in (11, 13): s.put('o', 275, y)
# over the wall and down its far side to the flag
s.ground(278, 282, 14)
s.put('o', 279, 15); s.put('o', 280, 15)
s.ground(282, 286, 11)
s.ground(286, 290, 8)
s.ground(290, W, 5)
s.put('o', 287, 8); s.put('o', 291, 5)
s.put('T', 296, 5)

finish(s, 'Level5', """
map: Level5
world: 1
idea: springs over sinking bridges: keep moving, jump as the spring squashes
prop CameraFollow.minY = 4.4
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj w = Flower dy=0.45
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj q = Question dy=0.5 name=DestroyQuestion_Boot
obj k = SinkingBridge dx=1 dy=0.8
obj s = Spring dy=1
obj b = BulletItem dy=0.5
obj i = HintSign
obj F = HintFire
obj H = Heart dy=0.5 name=Top_heart
""")
