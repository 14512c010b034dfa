#!/usr/bin/env python3
"""Level 15 sketch: the meadow's last climb and drop before the boss: rockers over the first pit, a rolling
enemy's pen, two springs up past the chicken and the bat, fading bridges and rockers across the heights to the
high pen, down the sinking stairs, the undying run through the double pen, a lift and a sideways platform to
the flag."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 318, 32
s = Sketch.walled(W, H)
# --- the start: a flower to shoot, a block, the rockers over the first pit
s.ground(0, 30, 2)
s.put('S', 3, 2)
s.arc(9, 2)
s.put('w', 16, 2)
s.put('?', 20, 5)
s.put('b', 24, 2)
for x in (32, 38, 44):
    s.put('r', x, 1)
    s.put('o', x + 1, 4)
# --- a rolling enemy's pen, the blue mushroom at the foot of the cliff
s.ground(49, 84, 2)
s.pen(56, 70, 2)
s.put('e', 63, 2)
for x in (59, 60, 66, 67): s.put('o', x, 5)
s.put('b', 73, 2)
s.put('n', 79, 2)
# --- the climb, taller than the screen: the step, a spring to the chicken's ledge, a spring to the cliff top
s.spring_climb(84, 120)
s.put('c', 97, 13)
s.put('C', 105, 21)
s.put('v', 112, 21)
s.put('1', 121, 21)
# --- across the heights: fading bridges to the pillar and its heart, rockers to the high pen; the second star
# is an air jump above the pen
s.row('x', 120, 132, 20)
s.ground(132, 135, 21)
s.put('H', 133, 21)
for x in (137, 142):
    s.put('r', x, 20)
    s.put('o', x + 1, 23)
s.ground(146, 162, 21)
s.pen(148, 160, 21)
s.put('e', 155, 21)
s.put('2', 150, 26)   # near the wall, so it shows under the HUD from the wall's top it is jumped from
s.put('o', 150, 24)
# --- the drop, taller than the screen: down the sinking stairs, each sinks while you stand on it
for x, y in ((164, 18), (169, 15), (174, 12), (179, 9), (184, 6), (189, 3)):
    s.put('k', x, y)
    s.put('o', x + 1, y + 3)
s.ground(193, 234, 2)
s.put('C', 195, 2)
s.put('U', 198, 2)
s.pen(202, 218, 2)
s.put('e', 207, 2)
s.put('e', 213, 2)
s.hidden_star(222, 5)
# --- a lift out of the pit to the frog's ledge
s.put('u', 237, 1)
for y in (5, 7): s.put('o', 237, y)
s.ground(244, 262, 5)
s.put('q', 247, 8)
s.put('f', 254, 5)
s.arc(254, 5)
# --- the sideways platform over the last pit, the chicken, down the steps to the flag
s.put('p', 264, 4)
s.put('o', 270, 7)
s.ground(280, 296, 5)
s.put('c', 287, 5)
s.ground(296, 300, 3)
s.ground(300, W, 2)
s.put('m', 305, 2)
s.put('T', 312, 2)

finish(s, 'Level15', """
map: Level15
world: 1
idea: the meadow's last climb and drop: springs up past the chicken and the bat, fading bridges and rockers to the high pen, down the sinking stairs, undying through the double pen, a lift and a sideways platform to the flag
prop CameraFollow.minY = 4.4
tile _ = ground_top
tile | = wall
obj e = RollEnemy dy=0.45
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj c = Chicken dy=0.45 ChickenMonsterController.minX={x-2} ChickenMonsterController.maxX={x+1}
obj w = Flower dy=0.45
obj v = Bat dy=0.5 BatMonsterController.minX={x-5} BatMonsterController.maxX={x+5} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj k = SinkingBridge dx=1 dy=0.8
obj s = Spring dy=1
obj u = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=1.75 Translate.maxY=4.75
obj p = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x} TranslateControl.maxX={x+9}
obj x = FadingBridge dy=0.8 RedBridgeController.timeDelay={3.73 + (x - 120.5) * 0.25}
obj r = Rocker dx=0.5 dy=0.75
obj q = Question dy=0.5 name=DestroyQuestion_Boot
obj U = ItemUnDying dy=0.5 name=ItemUnDying
obj b = BulletItem dy=0.5
""", pen_floors=True)
