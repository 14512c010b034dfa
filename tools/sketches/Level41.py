#!/usr/bin/env python3
"""Level 41 sketch: axes swing over the fading bridges and the ropes, trees bob on the climb, the ambush monster
rushes the high road; a gap in the road drops to the room with the third star."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 320, 40
R = 20  # the high road's top
s = Sketch.walled(W, H)


def bridge(ch, x0, x1, y):
    """Fading planks from x0 to x1 with their tops at y (the wave of fading runs the way the hero goes)."""
    for x in range(x0, x1):
        s.put(ch, x, y - 1)


# --- the start: bullets, the first axe swinging over open ground, where a knock costs a heart at most
s.ground(0, 30, 2)
s.put('S', 3, 2)
s.put('b', 7, 2); s.put('b', 9, 2)
s.put('x', 17, 2)
s.arc(19, 2)
# --- the fading bridge over the lava, an axe swinging over its middle
bridge('f', 30, 58, 2)
s.put('x', 43, 2)
for x in (34, 38, 48, 52): s.put('o', x, 4)
s.ground(58, 64, 2)
s.put('C', 60, 2)
# --- the climb: steps up to the high road, a tree bobbing on each
for i, x0 in enumerate(range(64, 100, 6)):
    top = 5 + 3 * i
    s.ground(x0, x0 + 6, top)
    if i in (1, 3):
        s.put('t', x0 + 5, top)
    else:
        s.put('o', x0 + 3, top + 2)
s.put('b', 65, 5)
s.ground(100, 104, R)
s.put('H', 102, R)
# --- the high road: a fading bridge over a gap under an axe, the first star, the ambush monster's rush
bridge('g', 104, 128, R)
s.put('x', 116, R)
s.ground(128, 150, R)
s.ground(150, 160, R, R - 2)
s.put('1', 134, R)
for y in range(R, R + 10): s.put('z', 144, y)
s.put('a', 172, R)
s.put('!', 141, R)  # a danger sign before the ambush zone
# the second star: planks up from the road over the ambush
s.row('-', 138, 142, R + 4)
s.row('-', 144, 148, R + 8)
s.put('2', 146, R + 9)
s.put('o', 140, R + 6); s.put('o', 144, R + 10)
# the third star: the gap in the road drops into the room below it
s.ground(163, 176, R, R - 2)
s.ground(150, 176, R - 8)
s.put('3', 152, R - 8)
s.put('H', 164, R - 8)
for x in (155, 161, 167): s.put('o', x, R - 7)
s.arc(161, R)
# --- down to the low floor, ropes over the lava under an axe
s.ground(176, 190, 2)
s.put('C', 180, 2)
s.put('b', 184, 2)
s.ropes((191, 198, 205, 212), 2)
s.put('x', 221, 2)
s.ground(216, 244, 2)
s.put('t', 226, 2)
s.put('H', 232, 2)
# --- the last climb: steps under an axe and a tree, the flag on the top
s.steps(244, 268, 5)
s.ground(268, 290, 14)
s.put('x', 274, 14)
s.put('t', 282, 14)
# the last fading bridge over the lava, a tree bobbing over its middle, then the flag
bridge('h', 290, 304, 14)
s.put('t', 297, 14)
for x in (292, 302): s.put('o', x, 16)
s.ground(304, W, 14)
s.put('T', 314, 14)

finish(s, 'Level41', """
map: Level41
world: 3
idea: axes swing over the fading bridges and the ropes, trees bob on the climb, the ambush monster rushes the high road
prop CameraFollow.minY = 5
tile - = oneway_middle
deco ! = sign_danger
obj b = BulletItem dy=0.5
obj x = Axe dy=3.7
obj t = Tree dy=0.7 TreeMonsterController.minY={y} TreeMonsterController.maxY={y+3}
obj f = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 30.5) * 0.25}
obj g = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 104.5) * 0.25 + 0.525}
obj h = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 290.5) * 0.25 + 1.925}
obj r = Rope dx=0.5
obj a = AmbushMonster dy=0.56 active=false name=Ambush
rect z = AmbushZone ActiveAmazingMonster.amazingMonster=@Ambush
""", keep_sketch=False)
