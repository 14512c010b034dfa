#!/usr/bin/env python3
"""Level 19 sketch: spiders guard where the platforms land: ride, then wait on the edge. The drawn part (the
sketch's first 156 columns: the cliff lift, the crusher, the shelf, the weight, the bee home, the swings over
the pits and their spiders, the brick row) stays as it was drawn; the high swing is new: steps up to a ledge,
a swing over the deep gap to a ledge a spider guards, and steps down to the flag."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish
from grow import DRAWN_DECO, grown
from place import lift

OLD_W, W = 176, 204
NEW_X = 156
s = grown('Level19.txt', OLD_W, W, clear_from=NEW_X)
H = s.height
# --- the drawn part ends in a field at height 4; from here on the high swing
s.ground(156, 161, 7)
s.ground(161, 166, 10)
s.put('o', 158, 7); s.put('o', 163, 10)
# --- the swing over the deep gap; a spider over the ledge it lands at
s.put('a', 166, 9); s.put('w', 167, 9); s.put('e', 174, 9)
s.arc(171, 10)
s.ground(176, 186, 10)
s.put('t', 178, 18); s.put('p', 178, 14)
for x in (181, 182, 183): s.put('o', x, 10)
# --- steps down to the flag
s.ground(186, 190, 7)
s.ground(190, W, 4)
s.put('o', 188, 7); s.put('o', 192, 4); s.put('o', 193, 4)
s.put('T', 197, 4)
s.ground(W - 1, W, H)

header = """
map: Level19
world: 2
idea: spiders guard where the platforms land: ride, then wait on the edge
prop CameraFollow.minY = 5
""" + DRAWN_DECO + """obj b = BulletItem dy=0.5 name=Bullet{x}
obj p = Spider dy=0.4 SpiderMonsterController.maxY={y} SpiderMonsterController.minY={y-3.5} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj t = point dy=0 name=Thread{x}
obj w = SwingingPlatform dy=0.75 name=Swing{x} BridgeControl.startPos=@SA{x} BridgeControl.endPos=@SB{x+7}
obj a = point dx=1 dy=0.75 name=SA{x}
obj e = point dy=0.75 name=SB{x}
"""
OLD_THINGS = [
    *lift('Cliff lift', [(35.5, 3.75), (35.5, 11.75)], 2.5),
    ('Crusher', 'Crusher 1', 49.0, 14.95, {'RamieController.maxY': 14.95, 'RamieController.minY': 12.95}),
    ('OneWayPlatformWorld2', 'High shelf', 59.5, 19.0, {}),
    ('HangingWeight', 'Weight 1', 80.0, 9.0, {}),
    ('BeeHome', 'Bee home 92', 92.5, 4.6, {}),
]

s.behind_brick()   # the drawn part's brick row
finish(s, 'Level19', header, drawn=NEW_X, things=OLD_THINGS)
