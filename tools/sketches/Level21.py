#!/usr/bin/env python3
"""Level 21 sketch: spiders and bee homes together. The drawn part (the sketch's first 200 columns: the spiders
and bee homes of the slopes, the summit, the ropes over the pit, the swing, the brick row) stays as it was
drawn; the last climb is new: a spider over the second step, a bee home on the ridge to shoot from below, a
spider over the ridge's far end, and steps down to a last spider and a last bee home on the
field, a rope over the last pit to a spider's bank and steps up to the flag."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish
from grow import DRAWN_DECO, grown

OLD_W, W = 200, 270
NEW_X = 186
s = grown('Level21.txt', OLD_W, W, clear_from=NEW_X)
H = s.height
# --- the drawn part ends in a field at height 4; from here on the last climb
s.ground(NEW_X, 190, 4)
s.put('C', 188, 4)
s.ground(190, 195, 7)
s.ground(195, 201, 10)
s.put('t', 198, 18); s.put('p', 198, 14)
s.put('o', 192, 8); s.put('o', 196, 11); s.put('o', 197, 11)
# --- the ridge: its bee home, shot from the step below, and a spider over its far end
s.ground(201, 216, 13)
s.put('b', 203, 13)
for x in (205, 206, 207): s.put('o', x, 13)
s.put('t', 213, 21); s.put('p', 213, 17)
# --- steps down to the field, a last spider over it, the last bee home, the flag
s.ground(216, 220, 10)
s.ground(220, 224, 7)
s.ground(224, 246, 4)
s.put('o', 218, 11); s.put('o', 222, 8)
for x in (226, 227, 228, 229): s.put('o', x, 4)
s.put('t', 231, 12); s.put('p', 231, 8)
s.put('o', 235, 4); s.put('o', 236, 4)
# --- a rope over the last pit, a spider over the far bank, steps up to the flag on the rise
s.ground(246, 250, 4)
for x in range(246, 250):
    for y in range(0, 4): s.put('.', x, y)
s.put('r', 247, 4)
s.put('o', 248, 6)  # over the rope's zone, not in it
s.ground(250, 256, 4)
s.put('t', 253, 12); s.put('p', 253, 8)
s.ground(256, 261, 7)
s.ground(261, W, 10)
s.put('o', 258, 7); s.put('o', 262, 10)
s.put('T', 265, 10)
s.ground(W - 1, W, H)

header = """
map: Level21
world: 2
idea: spiders and bee homes together: wait out what you can, shoot what you cannot
prop CameraFollow.minY = 5
""" + DRAWN_DECO + """obj b = BulletItem dy=0.5 name=Bullet{x}
obj r = Rope dx=0.5
obj p = Spider dy=0.4 SpiderMonsterController.maxY={y} SpiderMonsterController.minY={y-3.5} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj t = point dy=0 name=Thread{x}
obj w = SwingingPlatform dy=0.75 name=Swing{x} BridgeControl.startPos=@SA{x} BridgeControl.endPos=@SB{x+7}
obj a = point dx=1 dy=0.75 name=SA{x}
obj e = point dy=0.75 name=SB{x}
"""
OLD_THINGS = [
    ('BeeHome', 'Bee home 26.5', 26.5, 2.6, {}),
    ('BeeHome', 'Bee home 64.5', 64.5, 14.6, {}),
    ('BeeHome', 'Bee home 115.5', 115.5, 4.6, {}),
    ('BeeHome', 'Bee home 176.5', 176.5, 4.6, {}),
    ('OneWayPlatformWorld2', 'High shelf', 60.5, 21.0, {}),
]
NEW_THINGS = [
    ('BeeHome', 'Bee home 209.5', 209.5, 13.6, {}),
    ('BeeHome', 'Bee home 240.5', 240.5, 4.6, {}),
]

s.behind_brick()   # the drawn part's brick row
finish(s, 'Level21', header, drawn=NEW_X, things=OLD_THINGS + NEW_THINGS)
