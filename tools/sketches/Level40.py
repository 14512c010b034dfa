#!/usr/bin/env python3
"""Level 40 sketch: crushers over the mud monsters' halls, springs up the shaft between them, balls in the gaps."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 320, 40
s = Sketch.walled(W, H)


def mud(x, y, half):
    """A mud monster walking its line from x - half to x + half on the ground at y."""
    s.put('d' if half == 3 else 'D', x, y)


# --- the start: bullets, then the first mud monster on its line, on open ground
s.ground(0, 34, 2)
s.put('S', 3, 2)
s.put('b', 6, 2); s.put('b', 8, 2)
mud(21, 2, 3)
s.arc(21, 2)
# --- the crusher hall: wait for each crusher to rise, a mud monster between two of them
s.ground(34, 70, 2)
for x, ch in ((40, 'j'), (50, 'i'), (62, 'k')):
    s.put(ch, x, 2)
    s.put('o', x, 8)
mud(56, 2, 3)
s.put('b', 45, 2)
# --- the shaft: springs up two ledges, a ball bouncing in the gap between them
s.ground(70, 77, 2)
s.put('p', 74, 2)
s.put('g', 78, 6)
s.ground(79, 90, 12)
s.put('p', 85, 12)
for y in (6, 9, 12): s.put('o', 74, y + 2)
s.ground(90, 100, 22)
s.put('C', 93, 22)
# --- the high road: balls in its pits, a mud monster on its ledge, a crusher, a spring to the second star
s.put('G', 102, 18)
s.ground(104, 120, 22)
mud(113, 22, 4)
s.put('1', 110, 22)
s.ground(120, 136, 22)
s.put('J', 125, 22)
s.put('p', 133, 22)
s.row('-', 128, 138, 31)
s.put('2', 131, 32)
for x in (129, 133, 135): s.put('o', x, 32)
s.put('G', 138, 18)
s.ground(140, 158, 22)
mud(149, 22, 4)
s.put('H', 144, 22)
s.arc(102, 22); s.arc(138, 22)
# --- down the drop into the lower hall
for y in (18, 14, 10, 6): s.put('o', 160, y)
s.ground(158, 236, 2)
s.put('C', 166, 2)
for x, ch in ((174, 'k'), (188, 'j'), (202, 'i')):
    s.put(ch, x, 2)
    s.put('o', x, 8)
mud(181, 2, 3)
mud(195, 2, 3)
s.put('b', 168, 2)
# the third star: a spring to the shelf over the hall's end, a ball bouncing under it
s.put('p', 212, 2)
s.row('-', 214, 224, 12)
s.put('3', 222, 13)
for x in (216, 218, 220): s.put('o', x, 13)
s.put('g', 226, 3)
s.put('H', 230, 2)
# --- the last climb: steps up to the monkey's road, a mud monster and the flag
s.steps(236, 260, 5)
s.ground(260, 278, 14)
mud(270, 14, 4)
s.put('b', 262, 14)
s.put('G', 280, 10)
s.arc(280, 14)
s.ground(282, W, 14)
s.put('m', 300, 14)
s.put('k', 292, 14)
s.put('o', 292, 20)
s.put('T', 314, 14)

finish(s, 'Level40', """
map: Level40
world: 3
idea: crushers over the mud monsters' halls, springs up the shaft between them, balls in the gaps
prop CameraFollow.minY = 5
tile - = oneway_middle
obj m = Monkey dy=0.6
obj b = BulletItem dy=0.5
obj p = Spring dy=1
obj k = Crusher dx=0.5 dy=0.95 RamieController.minY={y} RamieController.maxY={y+3}
obj i = Crusher dx=0.5 dy=2.45 RamieController.minY={y-1.5} RamieController.maxY={y+1.5}
obj j = Crusher dx=0.5 dy=3.95 RamieController.minY={y-3} RamieController.maxY={y}
obj J = Crusher dx=0.5 dy=4.45 RamieController.minY={y-3.5} RamieController.maxY={y}
obj d = MudMonster dy=0 MudMonsterController.isNormal=true MudMonsterController.speed=1.5 MudMonsterController.minX={x-3} MudMonsterController.maxX={x+3} MudMonsterController.minY={y} MudMonsterController.maxY={y}
obj D = MudMonster dy=0 MudMonsterController.isNormal=true MudMonsterController.speed=1.5 MudMonsterController.minX={x-4} MudMonsterController.maxX={x+4} MudMonsterController.minY={y} MudMonsterController.maxY={y}
obj g = Ball BallMonsterController.minY={y-3} BallMonsterController.maxY={y+3}
obj G = Ball BallMonsterController.minY={y-4} BallMonsterController.maxY={y+6}
""", keep_sketch=False)
