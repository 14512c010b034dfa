#!/usr/bin/env python3
"""Level 27 sketch: swinging platforms and fading bridges under moving weights. A weight met on the snow, then
one over the planks of a pit, swinging platforms over the gorge (a star above one's arc for the air jump), the
lift up the cliff past a bee home, the high planks and swings under more weights, down the far side past the
weights on the snowfield, and the last swing and planks to the flag."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 304, 32
s = Sketch.walled(W, H)


def weight(x, ground):
    """A weight whose hook hangs over (x, ground + 3), sweeping three units either way along the ground at `ground`."""
    s.put('W', x, ground + 3)
    s.put('j', x - 3, ground)
    s.put('k', x + 3, ground)


def swing(c, y):
    """A swinging platform from cell c to c + 7 at height y (its top y + 1), sagging between them."""
    s.put('w', c, y)
    s.put('a', c - 1, y)
    s.put('e', c + 7, y)


# --- the start, a weight sweeping the snow
s.ground(0, 42, 2)
s.put('S', 3, 2)
for x in range(7, 12): s.put('o', x, 2)
weight(24, 2)
for x in (34, 36): s.put('b', x, 2)
# --- a pit on fading planks, a weight sweeping them
s.row('x', 42, 58, 1)
weight(50, 2)
for x in (44, 47, 53, 56): s.put('o', x, 3)
s.ground(58, 72, 3)
s.put('h', 68, 3)
# --- swinging platforms over the gorge, the third star above the second's arc
swing(73, 2)
s.ground(82, 86, 3)
swing(87, 2)
s.put('3', 90, 8)
for y in (5, 6): s.put('o', 90, y)
s.ground(96, 104, 3)
s.put('C', 98, 3)
# --- the lift up the cliff; the bee home on the ledge
s.cliff_lift(104, 3, 15, (5, 8, 11, 14))
s.ground(108, 124, 16)
s.put('f', 118, 16)
s.put('1', 114, 16)
s.put('H', 122, 16)
# --- the high planks under a weight, the pillar with the second star, a swing, planks under another weight
s.row('y', 124, 136, 15)
weight(130, 16)
s.ground(136, 139, 16)
for y in (18, 20): s.put('o', 137, y)
s.put('2', 137, 22)
swing(140, 15)
s.ground(149, 158, 16)
s.put('b', 152, 16)
s.row('z', 158, 172, 15)
weight(165, 16)
s.ground(172, 180, 16)
s.put('C', 175, 16)
# --- down the far side to the snowfield, two weights and a bee home to pass
s.ground(180, 186, 11)
s.ground(186, 192, 6)
for x, y in ((183, 11), (189, 6)): s.put('o', x, y)
s.ground(192, 240, 2)
s.ground(240, 246, 3)
weight(204, 2)
s.put('f', 216, 2)
s.put('f', 222, 2)
weight(228, 2)
s.put('H', 238, 2)
# --- the last swing over the pit, planks under a weight to the flag
swing(247, 2)
s.ground(256, 262, 3)
s.row('v', 262, 280, 2)
weight(271, 3)
s.ground(280, W, 3)
s.put('T', 296, 3)
finish(s, 'Level27', """
map: Level27
world: 2
idea: swinging platforms and fading bridges under moving weights, up the cliff past the bee homes and down
prop CameraFollow.minY = 5
obj b = BulletItem dy=0.5
obj h = BeeHome dy=0.6 name=BeeHome{x}
obj f = BeeHome dy=0.6 name=BeeHome{x}
obj e = point dy=0.75 name=SB{x}
obj x = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 42.5) * 0.25}
obj y = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 124.5) * 0.25}
obj z = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 158.5) * 0.25}
obj v = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 262.5) * 0.25}
obj W = HangingWeight dy=0.5 name=Weight{x} SpringJointController.isNormal=false SpringJointController.duration=1.2 SpringJointController.listPoint[0]=@WL{x-3} SpringJointController.listPoint[1]=@WR{x+3}
obj j = point dy=0.5 name=WL{x}
obj k = point dy=0.5 name=WR{x}
obj w = SwingingPlatform dy=0.75 name=Swing{x} BridgeControl.startPos=@SA{x} BridgeControl.endPos=@SB{x+7}
obj a = point dx=1 dy=0.75 name=SA{x}
""" + Sketch.CLIFF_LIFT_HEADER)
