#!/usr/bin/env python3
"""Level 29 sketch: fading bridges over the first pit, up the icefall on rows of fading planks (taller than a
screen), the plateau's bee homes and the high shelf of the second star, swinging platforms over the gorge under
the spiders, down the lift into the valley, past the swinging weights and over the long fading bridge under a
spider, up the steps to the flag."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish
from place import lift, spider, swing, weight, Planks, star

W, H = 300, 36
s = Sketch.walled(W, H)
planks = Planks()


# --- the start, a frog, the first fading bridge over the pit
s.ground(0, 32, 2)
s.put('S', 3, 2)
for x in range(6, 11): s.put('o', x, 2)
s.put('f', 20, 2)
planks.bridge(32, 44, 2)
for x in range(33, 44, 2): s.put('o', x, 3)
s.ground(44, 60, 2)
s.put('b', 47, 2)
# --- up the icefall: rows of fading planks between the frozen walls, the plateau at 22

rows = ((62, 67, 5.5), (68, 73, 9.0), (62, 67, 12.5), (68, 73, 16.0), (62, 67, 19.5))
for i, (a, b, top) in enumerate(rows):
    planks.bridge(a, b, top, start=1.2 * (i % 2), step=0.15)
    s.put('o', (a + b) // 2, int(top) + 1)
s.ground(73, 76, 22)
s.ground(76, 130, 22)
s.put('C', 80, 22)
s.put('h', 96, 22)
s.put('b', 84, 22)
for x in range(88, 93): s.put('o', x, 22)
# the second star's shelf over the plateau (an air jump from the rocker)
s.row('_', 108, 112, 28)
s.put('2', 110, 29)
s.put('o', 109, 29); s.put('o', 111, 29)
s.put('h', 122, 22)
# --- swinging platforms over the gorge (130..170), the spiders between them
s.ground(141, 144, 22)
s.ground(155, 158, 22)
s.put('1', 149, 25)
for x in (134, 137, 147, 151, 161, 165): s.put('o', x, 23)
s.ground(169, 172, 22)
s.put('H', 170, 22)
# --- the lift down into the valley (taller than a screen)
for y in (18, 14, 10, 6): s.put('o', 174, y)
s.ground(176, 204, 2)
s.put('C', 180, 2)
s.put('m', 196, 2)
# --- the long fading bridge over the valley's pit, a spider over its middle
planks.bridge(204, 226, 2, step=0.2)
for x in range(206, 226, 3): s.put('o', x, 3)
s.ground(226, 240, 2)
s.put('b', 228, 2)
s.put('h', 238, 2)
# --- up the steps under the swinging weights, the brick row of the third star, the flag
s.ground(240, 248, 4)
s.ground(248, 256, 6)
s.ground(256, W, 8)
s.row('B', 266, 268, 11)
s.row('B', 269, 271, 11)
s.put('n', 280, 8)
s.put('T', 290, 8)

header = """
map: Level29
world: 2
idea: fading planks up the icefall, swinging platforms over the gorge, the long fading bridge under a spider
prop CameraFollow.minY = 5
tile _ = oneway_middle
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-4} BuleMushroomMonster.maxX={x+4}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj b = BulletItem dy=0.5 name=Bullet{x}
obj h = BeeHome dy=0.575 name=BeeHome{x}
"""

things = planks.things()
things.append(('Rocker', 'Plateau rocker', 110.0, 24.25, {}))
things += swing('Swing 1', 132.0, 139.5, 21.75)
things += swing('Swing 2', 146.0, 153.5, 21.75)
things += swing('Swing 3', 160.0, 167.5, 21.75)
things += spider('Gorge spider 1', 142.5, 28.0, 23.0, 31)
things += spider('Gorge spider 2', 156.5, 28.0, 23.0, 31)
things += lift('Valley lift', [(173.5, 21.75), (173.5, 1.75)], 4.0)
things += spider('Bridge spider', 215.5, 7.5, 3.2, 11)
things += weight('Step weight 1', 244.0, 9.0, 241.0, 247.0, 1.4, low=4.6)
things += weight('Step weight 2', 252.0, 11.0, 249.0, 255.0, 1.4, low=6.6)
things += star(268.5, 11.5)
s.behind_brick()   # the star placed in the brick row
finish(s, 'Level29', header, things=things)
