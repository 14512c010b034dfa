#!/usr/bin/env python3
"""Level 43 sketch: up the crater wall under bouncing balls, a tree and a monkey, across the rim past an axe
and an ambush seen from the planks, down the shaft, and through the low cave of ropes, a crusher and mud."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 320, 44
s = Sketch.walled(W, H)

# --- the start: a mushroom to stomp, a pit, a mud monster pacing its line on the way to the wall
s.ground(0, 22, 2)
s.put('S', 3, 2)
s.put('b', 7, 2)
s.put('m', 15, 2)
s.arc(24, 2)
s.ground(27, 52, 2)
s.put('d', 41, 2)
s.put('b', 34, 2)
for x in (37, 39, 43, 45): s.put('o', x, 3)
# --- the climb up the crater wall: ledges three high each, from the cave floor to the rim
tops = [5, 8, 11, 14, 17, 20, 23, 26, 29, 32]
for i, top in enumerate(tops):
    x0 = 52 + 8 * i
    s.ground(x0, x0 + 8, top)
    if i % 2 == 0:
        s.put('o', x0 + 1, top + 1)
# a ball bouncing over the third ledge, a tree bobbing on the fifth, a saw on the seventh
s.put('g', 72, 11)
s.put('t', 88, 17)
s.put('x', 104, 23)
s.put('H', 114, 26)
# the monkey on the wall top throws down the climb
s.put('k', 134, 32)
s.put('1', 120, 29)
# --- the rim: an axe over the floor, then the lookout planks over the ambush's run
s.ground(132, 194, 32)
s.put('X', 144, 36)
s.put('o', 140, 33); s.put('o', 148, 33)
s.row('P', 154, 168, 34)
for x in range(156, 168, 3): s.put('o', x, 35)
s.put('Z', 162, 35)
s.put('A', 174, 32)
# the second ambush, on the floor: seen as it comes out at the edge of the view, jumped or taken
s.put('Y', 184, 33)
s.put('a', 193, 32)
s.put('C', 172, 32)
s.put('b', 175, 32)
# the high shelf: up two plank steps off the rim floor, the second star on it
s.row('P', 180, 185, 35)
s.row('P', 172, 180, 38)
s.put('2', 174, 39)
for x in (173, 175, 179): s.put('o', x, 40)
# --- the shaft: down from the rim to the low cave, coins down its middle
s.ground(194, 198, 4)
for y in range(8, 30, 3): s.put('o', 202, y)
s.ground(198, 222, 4)
s.ground(222, 223, 40, 10)
s.put('H', 212, 4)
s.put('C', 208, 4)
# --- the low cave: rope bridges over the lava, a crusher on the far bank
for x in (224, 231):
    s.put('r', x, 4)
    s.put('o', x + 1, 7)
s.ground(235, 262, 4)
s.put('c', 244, 4)
s.put('d', 255, 4)
# the detour: a room below the bank, the third star past a mud monster pacing its floor
s.ground(262, 284, 1)
s.ground(262, 263, 4)
s.put('D', 271, 1)
s.put('3', 280, 1)
s.row('=', 266, 280, 8)
for x in range(267, 280, 3): s.put('o', x, 9)
s.ground(283, 284, 4)
# --- the way out: a sinking bridge over the last lava, then up the last tower on planks, zigzag past two
# bouncing balls, to the flag on its top
s.ground(284, 290, 4)
s.put('j', 292, 3)
s.ground(298, W, 3)
s.zigzag('P', 311, 299, 8, 5, 8)
s.put('G', 309, 8)
s.put('g', 309, 17)
s.put('H', 302, 15)
s.put('T', 301, 27)
finish(s, 'Level43', """
map: Level43
world: 3
idea: up the crater wall under the monkey's throws, over the ambush from the planks, down the shaft, up the last tower
prop CameraFollow.minY = 5
tile P = oneway_middle
obj m = Mushroom dy=0.45 MushroomController.minX={x-4} MushroomController.maxX={x+4}
obj d = MudMonster MudMonsterController.isNormal=true MudMonsterController.minX={x-5} MudMonsterController.maxX={x+4} MudMonsterController.speed=1.5
obj D = MudMonster MudMonsterController.isNormal=true MudMonsterController.minX=265 MudMonsterController.maxX=278 MudMonsterController.speed=2
obj G = Ball dy=0.5 BallMonsterController.minY={y+0.5} BallMonsterController.maxY={y+6.5}
obj g = Ball dy=0.5 BallMonsterController.minY={y+1} BallMonsterController.maxY={y+5.5}
obj t = Tree dy=0.7 TreeMonsterController.minY={y} TreeMonsterController.maxY={y+2.8}
obj k = Monkey dy=0.6
obj x = Saw dy=0.75
obj X = Axe
obj A = AmbushMonster dy=0.56 active=false name=RimAmbush
obj Z = AmbushZone dy=3 ActiveAmazingMonster.amazingMonster=@RimAmbush
obj a = AmbushMonster dy=0.56 active=false name=FloorAmbush
obj Y = AmbushZone dy=2 ActiveAmazingMonster.amazingMonster=@FloorAmbush
obj b = BulletItem dy=0.5
obj r = Rope dx=0.5
obj c = Crusher dx=0.5 dy=6 RamieController.minY={y+0.95} RamieController.maxY={y+6}
obj j = SinkingBridge dx=1 dy=0.8
""", keep_sketch=False)
