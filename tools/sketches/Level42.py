#!/usr/bin/env python3
"""Level 42 sketch: swinging platforms over the lava lake, sinking bridges down the shaft, crushers and the ambush in
the low cave, the drop behind the wall, and the tower climbed from side to side to the flag."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 320, 54
R = 12  # the lake's banks
s = Sketch.walled(W, H)


def swing(x, y):
    """A platform swinging from x to x + 12 with its top at y (start and end points one cell up)."""
    s.put('P', x, y - 1)
    s.put('A', x, y)
    s.put('E', x + 12, y)


def weight(x, y):
    """A weight sweeping from x - 2 to x + 2 at ground height y."""
    s.put('w', x, y)
    s.put('l', x - 2, y)
    s.put('r', x + 2, y)


def sinking(x, top):
    s.put('k', x, top - 1)


# --- the start: bullets, a saw on the floor, steps up to the lake's bank
s.ground(0, 24, 2)
s.put('S', 3, 2)
s.put('b', 7, 2); s.put('b', 9, 2)
s.put('s', 15, 2)
s.arc(15, 2)
s.steps(24, 42, 5)
s.ground(42, 56, R)
s.put('C', 45, R)
s.put('b', 50, R)
# --- the lake: three swings between two islands, a weight on each island, a monkey on the far bank
swing(57, R)
s.ground(71, 77, R)
weight(74, R)
swing(78, R)
s.ground(92, 98, R)

s.put('1', 121, R)
# the second star: a plank over the second island, an air jump up from it
s.row('-', 91, 99, R + 5)
s.put('2', 97, R + 6)
s.put('o', 93, R + 6); s.put('o', 95, R + 6)
swing(99, R)
s.ground(113, 150, R)
s.put('m', 130, R)
s.put('H', 118, R)
s.put('s', 125, R)
s.put('c', 140, R)
for x in (63, 84, 105): s.put('o', x, R - 1)
# --- down the shaft on sinking bridges, balls bouncing beside them
sinking(151, 9)

sinking(155, 6)
s.put('o', 152, 10); s.put('o', 156, 7)
s.ground(159, 214, 2)
s.put('C', 165, 2)
s.put('H', 170, 2)
s.put('i', 175, 2)
# the ambush: woken from the shaft, the monster rushes out of the cave and over the lava below the hero, seen from above
for y in range(3, 12): s.put('z', 156, y)
s.put('a', 164, 2)
weight(180, 2)
s.put('g', 186, 4)
s.put('s', 192, 2)
for i, x0 in enumerate((198, 204, 210)):
    s.ground(x0, x0 + 6 if i < 2 else 214, 5 + 3 * i)
s.put('m', 203, 5)
s.arc(192, 2)
s.ground(214, 216, 14)
s.put('o', 207, 10); s.put('o', 212, 13); s.put('o', 215, 16)
# the third star: drop into the gap behind the wall, and a spring out of it
s.ground(216, 222, 2)
s.put('3', 218, 2)
s.put('p', 220, 2)
s.ground(222, 232, 10)
s.put('H', 228, 10)

# --- the last climb: a weight on the first landing, a ball in the pit, the monkey and the flag
s.ground(232, 246, 14)
weight(239, 14)
s.put('b', 234, 14)
s.put('G', 248, 12)
s.ground(250, 262, 17)
s.ground(262, 278, 20)
s.put('s', 270, 20)
s.put('G', 280, 16)
s.ground(282, 304, 20)
# the tower: ledges up from side to side under the monkey's throws, a weight on the second, the flag on the top road
s.ground(288, 290, 52, 23)
for i, (x0, x1) in enumerate(((298, 304), (290, 296)) * 4 + ((298, 304),)):
    top = 23 + 3 * i
    s.ground(x0, x1, top, top - 1)
    s.put('o', (x0 + x1) // 2, top + 1)
weight(293, 26)
s.ground(304, W, 47)
s.put('m', 309, 47)

s.put('H', 295, 32)
s.put('H', 302, 20)
s.put('T', 316, 47)

finish(s, 'Level42', """
map: Level42
world: 3
idea: swinging platforms over the lava lake, sinking bridges down the shaft, crushers and the ambush in the low cave, the tower from side to side to the flag
prop CameraFollow.minY = 5
tile - = oneway_middle
obj m = Monkey dy=0.6
obj s = Saw dy=0.9
obj b = BulletItem dy=0.5
obj p = Spring dy=1
obj a = AmbushMonster dy=0.56 active=false name=Ambush
rect z = AmbushZone ActiveAmazingMonster.amazingMonster=@Ambush
obj K = Crusher dx=0.5 dy=3.95 RamieController.minY={y-3} RamieController.maxY={y}
obj c = Crusher dx=0.5 dy=0.95 RamieController.minY={y} RamieController.maxY={y+3}
obj i = Crusher dx=0.5 dy=2.45 RamieController.minY={y-1.5} RamieController.maxY={y+1.5}
obj P = SwingingPlatform dx=0 dy=0.75 BridgeControl.startPos=@SwingA{x} BridgeControl.endPos=@SwingB{x} name=Swing{x}
obj A = point dy=-0.25 name=SwingA{x}
obj E = point dy=-0.25 name=SwingB{x-12}
obj w = HangingWeight dy=3.5 SpringJointController.isNormal=false SpringJointController.duration=1.2 SpringJointController.listPoint[0]=@WL{x} SpringJointController.listPoint[1]=@WR{x} name=Weight{x}
obj l = point dy=0.5 name=WL{x+2}
obj r = point dy=0.5 name=WR{x-2}
obj k = SinkingBridge dx=1 dy=0.8
obj g = Ball BallMonsterController.minY={y-3} BallMonsterController.maxY={y+3}
obj G = Ball BallMonsterController.minY={y-4} BallMonsterController.maxY={y+5}
""", keep_sketch=False)
