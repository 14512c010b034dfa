#!/usr/bin/env python3
"""Level 25 sketch: fading bridges under crushers. Met over a shallow dip, then over the pits with a crusher
above the planks, up the cliff on a lift past a bee home, across the high gorge the same way, and down to a
last run of crushers and planks."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 262, 30
s = Sketch.walled(W, H)
# --- the start, a crusher over the snow to wait out (it costs nothing to watch)
s.ground(0, 40, 3)
s.put('S', 3, 3)
for x in range(7, 12): s.put('o', x, 3)
s.put('k', 24, 6)
for x in (23, 24, 25): s.put('o', x, 3)
# --- the first fading planks, over a dip a fall only costs a climb out of
s.ground(40, 56, 1)
s.row('x', 40, 56, 2)
s.arc(48, 3)
# --- a pit: the planks under a crusher
s.ground(56, 70, 3)
s.put('b', 62, 3)
s.row('y', 70, 84, 2)
s.put('K', 77, 3)
for x in (72, 74, 80, 82): s.put('o', x, 4)
s.ground(84, 100, 3)
s.put('1', 88, 3)
s.put('C', 92, 3)
for x in (95, 96): s.put('b', x, 3)
# --- the lift up the cliff, the bee home on the ledge
s.cliff_lift(100, 3, 13, (6, 8, 10, 12))
s.ground(104, 128, 14)
s.put('e', 114, 14)
s.put('H', 124, 14)
for x in (108, 110, 118, 120): s.put('o', x, 14)
# --- the high gorge: planks under a crusher to the pillar, the second star above it, planks under another
s.row('z', 128, 140, 13)
s.put('M', 134, 17)
s.ground(140, 144, 14)
for y in (16, 18): s.put('o', 141, y)
s.put('2', 141, 20)
s.row('w', 144, 156, 13)
s.put('N', 150, 17)
s.ground(156, 168, 14)
s.put('C', 160, 14)
# --- the long high bridge: two crushers out of step over one run of planks
s.ground(168, 170, 14)
s.row('u', 170, 186, 13)
s.put('V', 174, 17)
s.put('X', 181, 14)
for x in (172, 178, 184): s.put('o', x, 14)
s.ground(186, 198, 14)
s.put('h', 190, 14)
# --- down the far side, the brick row with the third star over the landing
s.ground(198, 204, 10)
s.ground(204, 210, 6)
for x, y in ((200, 10), (206, 6)): s.put('o', x, y)
s.ground(210, 228, 3)
s.row('B', 214, 222, 6)
s.put('3', 219, 6)
s.put('m', 224, 3)
# --- the last run: two crushers, a last bridge under a third, the flag
s.put('P', 231, 6)
s.put('Q', 236, 6)
s.ground(228, 242, 3)
s.row('v', 242, 250, 2)
s.put('R', 246, 6)
s.ground(250, W, 3)
s.put('T', 256, 3)
s.behind_brick()   # the brick row drawn above
finish(s, 'Level25', """
map: Level25
world: 2
idea: fading bridges under crushers: cross when the crusher rises and the planks hold
prop CameraFollow.minY = 5
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj b = BulletItem dy=0.5
obj e = BeeHome dy=0.6
obj x = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 40.5) * 0.25}
obj y = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 70.5) * 0.25}
obj z = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 128.5) * 0.25}
obj w = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 144.5) * 0.25}
obj v = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 242.5) * 0.25}
obj u = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 170.5) * 0.25}
obj k = Crusher dy=0.95 name=Crusher1 RamieController.minY=3.95 RamieController.maxY=6.95
obj K = Crusher dx=0.5 dy=0.95 name=Crusher2 RamieController.minY=3.95 RamieController.maxY=6.95
obj M = Crusher dx=0.5 dy=0.95 name=Crusher3 RamieController.minY=14.95 RamieController.maxY=17.95
obj N = Crusher dx=0.5 dy=0.95 name=Crusher4 RamieController.minY=14.95 RamieController.maxY=17.95
obj P = Crusher dy=0.95 name=Crusher5 RamieController.minY=3.95 RamieController.maxY=6.95
obj Q = Crusher dy=-1.05 name=Crusher6 RamieController.minY=3.95 RamieController.maxY=6.95
obj V = Crusher dx=0.5 dy=0.95 name=Crusher8 RamieController.minY=14.95 RamieController.maxY=17.95
obj X = Crusher dx=0.5 dy=0.95 name=Crusher9 RamieController.minY=14.95 RamieController.maxY=17.95
obj h = BulletItem dy=0.5 name=Bullet190
obj R = Crusher dy=0.95 name=Crusher7 RamieController.minY=3.95 RamieController.maxY=6.95
""" + Sketch.CLIFF_LIFT_HEADER)
