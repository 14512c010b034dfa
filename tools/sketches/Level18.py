#!/usr/bin/env python3
"""Level 18 sketch: crushers: wait for each one to rise, then run under it. The drawn part (the sketch's first
172 columns: the weight, the first crushers, the swing over the trench, the steps under the crushers to the
summit, the crusher corridor, the ropes, the bee home, the brick row) stays as it was drawn; the ice roof is
new: a step up under a crusher, a ridge under two crushers out of step with each other, and steps down to the
flag."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish
from grow import DRAWN_DECO, grown

OLD_W, W = 180, 214
NEW_X = 172
s = grown('Level18.txt', OLD_W, W, clear_from=NEW_X)
H = s.height
# --- the drawn part ends in a field at height 4; from here on the ice roof
s.ground(NEW_X, 178, 4)
s.ground(178, 186, 7)
for x in (180, 181, 182): s.put('o', x, 7)
# --- the ridge: two crushers out of step, a safe stand between them
s.ground(186, 200, 10)
for x in (190, 192, 193, 195): s.put('o', x, 10)
# --- steps down to the flag
s.ground(200, 204, 7)
s.ground(204, W, 4)
s.put('o', 202, 7); s.put('o', 206, 4); s.put('o', 207, 4)
s.put('T', 209, 4)
s.ground(W - 1, W, H)

header = """
map: Level18
world: 2
idea: crushers: wait for each one to rise, then run under it
prop CameraFollow.minY = 5
""" + DRAWN_DECO + """obj p = Spider dy=0.4 SpiderMonsterController.maxY={y} SpiderMonsterController.minY={y-3.5} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj r = Rope dx=0.5
obj w = SwingingPlatform dy=0.75 name=Swing{x} BridgeControl.startPos=@SA{x} BridgeControl.endPos=@SB{x+7}
obj a = point dx=1 dy=0.75 name=SA{x}
obj b = point dy=0.75 name=SB{x}
obj t = point dy=0 name=Thread{x}
"""
OLD_THINGS = [
    ('Crusher', 'Crusher 1', 24.0, 4.95, {'RamieController.maxY': 4.95, 'RamieController.minY': 2.95}),
    ('HangingWeight', 'Weight 1', 11.0, 7.6, {}),
    ('Crusher', 'Crusher 2', 52.0, 6.95, {'RamieController.maxY': 6.95, 'RamieController.minY': 4.95}),
    ('Crusher', 'Crusher 3', 69.5, 9.95, {'RamieController.maxY': 9.95, 'RamieController.minY': 7.95}),
    ('Crusher', 'Crusher 4', 82.5, 15.95, {'RamieController.maxY': 15.95, 'RamieController.minY': 13.95}),
    ('Crusher', 'Crusher 5', 124.0, 8.0, {'RamieController.maxY': 8.0, 'RamieController.minY': 4.95}),
    ('Crusher', 'Crusher 6', 128.0, 4.95, {'RamieController.maxY': 8.0, 'RamieController.minY': 4.95}),
    ('Crusher', 'Crusher 7', 132.0, 6.475, {'RamieController.maxY': 8.0, 'RamieController.minY': 4.95}),
    ('BeeHome', 'Bee home 168', 168.5, 4.6, {}),
    ('OneWayPlatformWorld2', 'High shelf', 97.5, 22.0, {}),
]
NEW_THINGS = [
    # the step's crusher (it starts part way up: where a crusher starts sets when it comes down)
    ('Crusher', 'Crusher 8', 181.0, 8.7, {'RamieController.maxY': 9.95, 'RamieController.minY': 7.95}),
    # the ridge's two crushers, out of step: the second comes down as the first goes up
    ('Crusher', 'Crusher 9', 190.0, 11.15, {'RamieController.maxY': 13.8, 'RamieController.minY': 11.15}),
    ('Crusher', 'Crusher 10', 195.0, 13.115, {'RamieController.maxY': 14.0, 'RamieController.minY': 11.05}),
]

s.behind_brick()   # the drawn part's brick row
finish(s, 'Level18', header, drawn=NEW_X, things=OLD_THINGS + NEW_THINGS)
