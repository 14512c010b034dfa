#!/usr/bin/env python3
"""Level 14 sketch: up the cliff on two springs up past the bat, across the heights on fading bridges and a
sideways platform under the chicken's eggs, down the rockers, over the stretching platforms and the last field."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 310, 32
s = Sketch.walled(W, H)
# --- the start: the magnet in its block, a mushroom, a sinking bridge over the first pit, a flower
s.ground(0, 26, 2)
s.put('S', 3, 2)
s.arc(9, 2)
s.put('g', 12, 5)
s.put('m', 17, 2)
s.put('b', 22, 2)
s.put('k', 28, 1)
s.put('o', 29, 4)
s.ground(32, 46, 2)
s.arc(36, 2)
s.put('w', 41, 2)
# --- the climb, taller than the screen: two springs, each to a higher ledge
s.spring_climb(46, 86)
s.put('n', 58, 13)
s.put('C', 67, 21)
s.put('v', 79, 23)
s.put('1', 82, 21)
# --- across the heights: fading bridges to the pillar (the heart, the second star above it), the sideways
# platform to the chicken's shelf
s.row('x', 86, 96, 20)
s.ground(96, 99, 21)
s.put('H', 97, 21)
s.put('2', 97, 27)
for y in (23, 25): s.put('o', 97, y)
s.put('p', 100, 20)
s.put('o', 103, 23)
s.ground(111, 124, 21)
s.put('c', 119, 21)
# --- down the rockers to the meadow; a brick row hides the third star
for x, y in ((127, 18), (132, 15), (137, 12), (142, 9)):
    s.put('r', x, y)
    s.put('o', x + 1, y + 2)
s.ground(146, 170, 5)
s.hidden_star(153, 9)
s.put('f', 165, 5)
# --- the stretching platforms over the pit
for x in (174, 180):
    s.put('t', x, 4)
    s.put('o', x, 6)
s.ground(184, 202, 2)
s.put('C', 186, 2)
s.put('q', 190, 5)
s.put('c', 198, 2)
# --- the fading bridge over the long pit, the last field, the knoll, the flag
s.row('z', 202, 216, 1)
s.ground(216, 244, 2)
s.put('b', 219, 2)
s.put('n', 224, 2)
s.arc(229, 2)
s.put('m', 234, 2)
s.ground(244, 252, 5)
s.put('w', 248, 5)
s.arc(248, 5)
s.ground(252, 258, 2)
# --- sinking bridges up out of the last pit to the bat's ledge, down the steps to the flag
for x, y in ((259, 1), (265, 3), (271, 5), (277, 7)):
    s.put('k', x, y)
    s.put('o', x + 1, y + 3)
s.ground(282, 292, 10)
s.put('v', 288, 13)
s.put('m', 289, 10)
s.ground(292, 297, 6)
s.ground(297, W, 2)
s.arc(300, 2)
s.put('T', 304, 2)

finish(s, 'Level14', """
map: Level14
world: 1
idea: everything the meadow taught on one climb: two springs up past the bat, fading bridges and a sideways platform under the chicken, rockers and stretching platforms down, sinking bridges up to the last ledge
prop CameraFollow.minY = 4.4
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj c = Chicken dy=0.45 ChickenMonsterController.minX={x-3} ChickenMonsterController.maxX={x+3}
obj w = Flower dy=0.45
obj v = Bat dy=0.5 BatMonsterController.minX={x-5} BatMonsterController.maxX={x+5} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj k = SinkingBridge dx=1 dy=0.8
obj s = Spring dy=1
obj p = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x} TranslateControl.maxX={x+6}
obj x = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 86.5) * 0.25}
obj z = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 202.5) * 0.25}
obj r = Rocker dx=0.5 dy=0.75
obj t = StretchPlatform dx=0.5 dy=0.75
obj g = Question dy=0.5 name=DestroyQuestion_Magnet
obj q = Question dy=0.5 name=DestroyQuestion_Boot
obj b = BulletItem dy=0.5
""")
