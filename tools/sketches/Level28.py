#!/usr/bin/env python3
"""Level 28 sketch: rockers over the first crevasse, a shaft of stretching platforms up the ice wall (an air
jump to the shelf of the second star), bee homes on the plateau, rockers over the high crevasse under a
spider, down the ledges past spiders, under the crushers, on the ferry and over the last crevasse on stretching platforms."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish
from place import crusher, lift, spider, star

W, H = 290, 34
D = 26  # the ferry's pit, after the crushers, moves the rest of the level right
s = Sketch.walled(W, H)
# --- the start and a mushroom
s.ground(0, 30, 2)
s.put('S', 3, 2)
for x in range(6, 11): s.put('o', x, 2)
s.put('m', 20, 2)
s.arc(20, 2)
# --- rockers over the first crevasse (30..51)
for x in (31, 37, 43, 49): s.put('o', x, 5)
s.ground(51, 74, 2)
s.put('b', 53, 2)
s.put('h', 62, 2)
# --- the shaft up the ice wall: stretching platforms, the cliff on the right
s.ground(74, 112, 20)
for x, y in ((68, 7), (71, 10), (68, 14), (71, 17)): s.put('o', x, y)
s.put('2', 64, 21)
# --- the plateau: bee homes
s.put('C', 78, 20)
s.put('b', 81, 20)
s.put('h', 92, 20)
s.put('h', 106, 20)
for x in range(84, 89): s.put('o', x, 20)
for x in range(97, 102): s.put('o', x, 20)
# --- rockers over the high crevasse (112..145)
for x in (113, 119, 125, 131, 137, 143): s.put('o', x, 23)
s.put('1', 134, 23)
s.ground(145, 156, 20)
s.put('H', 149, 20)
# --- down the ledges past the spiders
s.ground(156, 164, 16)
s.ground(164, 172, 12)
s.ground(172, 180, 8)
s.ground(180, 206, 2)
s.ground(230, 214 + D, 2)
for x, y in ((157, 17), (165, 13), (173, 9), (181, 3)): s.put('o', x, y)
# --- under the crushers, the brick row of the third star
s.put('C', 184, 2)
for x in (194, 202): s.put('o', x, 2)
s.row('B', 206 + D, 208 + D, 5)
s.row('B', 209 + D, 211 + D, 5)
for x in range(210, 228, 3): s.put('o', x, 4)
# --- stretching platforms up over the last crevasse to the flag
s.ground(236 + D, W, 8)
for x, y in ((221, 7), (228, 9), (234, 11)): s.put('o', x + D, y)
s.put('n', 248 + D, 8)
s.put('T', 256 + D, 8)

header = """
map: Level28
world: 2
idea: rockers and stretching platforms over the crevasses, bee homes on the plateau between them
prop CameraFollow.minY = 5
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-4} BuleMushroomMonster.maxX={x+4}
obj b = BulletItem dy=0.5 name=Bullet{x}
obj h = BeeHome dy=0.575 name=BeeHome{x}
"""

things = []
for i, x in enumerate((34.5, 40.5, 46.5)):
    things.append(('Rocker', f'Low rocker {i + 1}', x, 2.75, {}))
for i, (x, y) in enumerate(((68.0, 5.25), (71.5, 8.75), (68.0, 12.25), (71.5, 15.75))):
    things.append(('StretchPlatform', f'Shaft stretch {i + 1}', x, y, {}))
things.append(('OneWayPlatformWorld2', 'Star shelf', 64.5, 21.0, {}))
for i, x in enumerate((116.5, 122.5, 128.5, 134.5, 140.5)):
    things.append(('Rocker', f'High rocker {i + 1}', x, 19.75, {}))
things += spider('Crevasse spider', 125.5, 27.5, 22.2, 30)
things += spider('Ledge spider 1', 160.5, 20.0, 16.4, 24)
things += spider('Ledge spider 2', 168.5, 16.0, 12.4, 20)
things += crusher('Crusher 1', 192.0, 2.95, 4.95)
things += crusher('Crusher 2', 199.0, 2.95, 4.95)
things += lift('Ferry', [(208.5, 1.75), (227.5, 1.75)], 4.0)
things += star(208.5 + D, 5.5)
for i, (x, y) in enumerate(((219.0 + D, 3.75), (225.5 + D, 5.75), (232.0 + D, 7.75))):
    things.append(('StretchPlatform', f'Crevasse stretch {i + 1}', x, y, {}))
s.behind_brick()   # the star placed in the brick row
finish(s, 'Level28', header, things=things)
