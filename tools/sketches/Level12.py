#!/usr/bin/env python3
"""Level 12 sketch: springs up the terraces to the stretching platforms, across the heights under the chickens'
eggs, down the ledges, then stretching platforms over the pit under a bat."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 300, 34
s = Sketch.walled(W, H)
# --- the start: a mushroom, a bullet item, the boot's block
s.ground(0, 39, 2)
s.put('S', 3, 2)
s.arc(9, 2)
s.put('m', 16, 2)
s.put('b', 22, 2)
s.put('?', 27, 5)
# --- up the terraces on springs, a chicken on the first one
s.put('s', 36, 2)
for y in (5, 7, 9): s.put('o', 36, y)
s.ground(39, 80, 10)        # the first terrace
s.put('c', 61, 10)
s.put('C', 48, 10)
s.put('h', 54, 13)
s.put('s', 70, 10)
for y in (13, 15, 17): s.put('o', 70, y)
s.ground(73, 80, 18)        # the spring's ledge
s.put('o', 76, 18)
# --- up the stretching platforms over the pit: a slip costs a life, the checkpoint is just below
s.put('p', 84, 20)
s.put('o', 84, 22)
s.put('p', 89, 23)
s.put('o', 89, 25)
# --- the heights: chickens on the long plateau, a fading bridge over the gap, the first star
s.ground(93, 116, 26)
s.put('o', 94, 26)
s.put('c', 104, 26)
s.put('1', 110, 26)
s.row('x', 116, 124, 25)
s.ground(124, 127, 26)      # a pillar in the gap: the second star's jump, high above it
s.put('2', 125, 32)
for y in (28, 30): s.put('o', 125, y)
s.row('y', 127, 135, 25)
s.ground(135, 152, 26)
s.put('c', 144, 26)
s.put('b', 139, 26)
# --- drop down the ledge to the lower meadow
for x, y in ((154, 24), (156, 21), (157, 18)): s.put('o', x, y)
s.ground(156, 162, 14)
for x, y in ((163, 12), (165, 9), (166, 6)): s.put('o', x, y)
s.ground(162, 182, 2)
s.put('C', 170, 2)
s.put('n', 177, 2)
s.put('H', 180, 6)
# --- stretching platforms over the second pit under a bat
for x, y in ((185, 2), (191, 3), (197, 2), (203, 3)):
    s.put('p', x, y)
    s.put('o', x, y + 3)
s.put('v', 194, 8)
s.ground(207, 252, 2)
s.put('f', 211, 2)
s.hidden_star(216, 5)
# --- a spring to the high shelf, a walk along it and down to the flag
s.put('s', 230, 2)
for y in (5, 7, 9): s.put('o', 230, y)
s.row('=', 233, 246, 11)
for x in (235, 237, 239, 241): s.put('o', x, 12)
s.put('m', 238, 2)
s.arc(249, 2)
# --- the last pit: sideways platforms to the pillar and on to the ledge under a bat, a stretching platform down
s.put('t', 254, 2)
for x in (256, 259, 262): s.put('o', x, 5)
s.ground(266, 270, 5)
s.put('H', 268, 8)
s.put('u', 271, 5)
for x in (273, 275, 277): s.put('o', x, 8)
s.ground(280, 284, 8)
s.put('p', 287, 5)
s.put('o', 287, 7)
s.ground(290, W, 2)
s.put('T', 294, 2)

finish(s, 'Level12', """
map: Level12
world: 1
idea: springs up the terraces to the stretching platforms, chickens and fading bridges on the heights, stretching platforms under a bat
prop CameraFollow.minY = 4.4
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj f = Flower dy=0.45
obj c = Chicken dy=0.45 ChickenMonsterController.minX={x-3} ChickenMonsterController.maxX={x+3}
obj v = Bat dy=0.5 BatMonsterController.minX={x-5} BatMonsterController.maxX={x+5} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj s = Spring dy=1
obj u = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x+0.5} TranslateControl.maxX={x+4.5}
obj t = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x+0.5} TranslateControl.maxX={x+8.5}
obj p = StretchPlatform dx=0.5 dy=0.75
obj x = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 116.5) * 0.25}
obj y = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 127.5) * 0.25}
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj b = BulletItem dy=0.5
""")
