#!/usr/bin/env python3
"""Level 26 sketch: rockers between spiders. Met on the snow, then over the pit with a spider between each two
rockers, up the icefall on stretching platforms past another, across the heights on rockers under two more,
down the rocker steps, over the rope pits under spiders and across the last pit on stretching platforms."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 314, 32
s = Sketch.walled(W, H)
spiders = []   # (x, top): a spider at rest at its top, its thread 5 above


def spider(x, top):
    s.put('p', x, top)
    s.put('t', x, top + 5)


# --- the start, a spider over the snow
s.ground(0, 36, 2)
s.put('S', 3, 2)
for x in range(7, 12): s.put('o', x, 2)
spider(22, 6)
# --- rockers over the pit, a spider between each two
for x in (38, 44, 50, 56):
    s.put('r', x, 2)
    s.put('o', x + 1, 4)
spider(48, 7)
spider(54, 7)
s.ground(60, 92, 2)
s.put('b', 66, 2)
s.put('m', 76, 2)
s.arc(76, 2)
s.put('C', 84, 2)
# --- up the icefall on stretching platforms, a spider beside the third
for x, y in ((93, 4), (98, 7), (103, 10), (108, 13)):
    s.put('q', x, y)
    s.put('o', x + 1, y + 2)
spider(105, 17)
s.ground(112, 130, 16)
s.put('1', 116, 16)
s.put('b', 120, 16)
s.put('H', 126, 16)
# --- the heights: rockers over the gorge under two spiders
for x in (132, 138, 144):
    s.put('r', x, 15)
    s.put('o', x + 1, 17)
spider(136, 21)
spider(142, 21)
s.ground(148, 166, 16)
s.row('-', 154, 159, 21)
for x in (154, 158): s.put('o', x, 22)
s.put('2', 156, 22)
# --- down the rocker steps to the snowfield
for x, y in ((168, 13), (173, 10), (178, 7), (183, 4)):
    s.put('r', x, y)
    s.put('o', x + 1, y + 2)
s.ground(187, 204, 2)
s.put('C', 192, 2)
s.put('b', 196, 2)
# --- rope pits under spiders
for x0 in (204, 212):
    s.put('R', x0 + 1, 1)
    s.ground(x0 + 4, x0 + 8, 2)
    spider(x0 + 2, 7)
s.ground(220, 226, 2)
s.put('H', 223, 2)
# --- rockers and stretching platforms in turn over the long pit, a spider over each gap
for i, x in enumerate((227, 233, 239, 245)):
    s.put('r' if i % 2 == 0 else 'q', x, 2)
    s.put('o', x + 1, 4)
for x in (230, 242):
    spider(x, 7)
s.ground(249, 256, 2)
s.put('b', 252, 2)
D = 30   # the rest of the level lies this far right of where it was first drawn
# --- the last pit on stretching platforms, a spider between them
for x in (228, 234, 240):
    s.put('q', x + D, 2)
spider(237 + D, 7)
s.ground(244 + D, W, 2)
# --- the third star on the shelf past the wall, from the spring at its foot: step off the wall's top onto it
s.ground(252 + D, 254 + D, 7)
s.put('s', 254 + D, 2)
for y in (5, 7, 9): s.put('o', 254 + D, y)
s.row('-', 256 + D, 261 + D, 11)
s.put('3', 258 + D, 12)
for x in (256, 260): s.put('o', x + D, 12)
s.put('n', 268 + D, 2)
s.put('T', 276 + D, 2)
finish(s, 'Level26', """
map: Level26
world: 2
idea: rockers between spiders: over the pit, up the icefall on stretching platforms, across the heights and down
prop CameraFollow.minY = 5
tile - = oneway_middle
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj b = BulletItem dy=0.5
obj r = Rocker dx=0.5 dy=0.75
obj q = StretchPlatform dx=0.5 dy=0.75
obj R = Rope dx=0.5
obj s = Spring dy=1
obj p = Spider dy=0.4 SpiderMonsterController.maxY={y} SpiderMonsterController.minY={y-3.5} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj t = point dy=0 name=Thread{x}
""")
