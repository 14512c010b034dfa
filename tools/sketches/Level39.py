#!/usr/bin/env python3
"""Level 39 sketch: hanging weights come to the caves: sweeping the ledges of a lift climb, then the pillars over
the lava, under the monkeys' bananas."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 310, 36
s = Sketch.walled(W, H)


def weight(x, y, span):
    """A weight sweeping from x - span to x + span at ground height y (its hook 3 units above the path)."""
    s.put('w' if span == 3 else 'W', x, y)
    s.put('l' if span == 3 else 'L', x - span, y)
    s.put('r' if span == 3 else 'R', x + span, y)


def lift(ch, x, bottom, top):
    """A chain lift over a lava shaft, from flush with the ground at `bottom` up to a ledge whose top is at `top`."""
    s.put(ch, x, bottom - 1)
    s.put('p', x, bottom)
    s.put('q', x, top - 1)


# --- the start: bullets, then the first weight sweeping the open floor, where a push costs nothing
s.ground(0, 28, 2)
s.put('S', 3, 2)
s.put('b', 7, 2); s.put('b', 9, 2)
weight(18, 2, 3)
s.arc(18, 2)
# a lava gap, then a monkey on the far bank: shoot it before its bananas reach you
s.ground(31, 48, 2)
s.put('m', 45, 2)
s.put('b', 34, 2)
# --- the climb: a lift from the floor to a ledge the weight sweeps, a second lift to the high road
lift('u', 49, 2, 10)
s.ground(51, 62, 10)
weight(55, 10, 3)
s.put('o', 49, 6); s.put('o', 49, 8)
lift('v', 63, 10, 26)
# the third star: ride the second lift to its top and jump back over the ledge to the shelf
s.row('-', 53, 59, 25)
s.put('3', 55, 26)
s.put('o', 57, 26)
s.ground(65, 80, 18)
s.put('C', 68, 18)
s.put('o', 63, 14); s.put('o', 63, 16)
# --- the high road over the lava: a long ledge the weight sweeps, the monkey on its block beyond
s.ground(84, 98, 18)
weight(91, 18, 5)
s.arc(81, 18)
s.ground(102, 116, 18)
s.put('m', 114, 18)
s.put('1', 107, 18)
s.put('b', 103, 18)
s.arc(100, 18)
# the second star: planks up past the monkey
s.row('-', 117, 121, 22)
s.row('-', 123, 127, 26)
s.put('2', 125, 28)
s.put('o', 119, 24); s.put('o', 124, 28)
# --- down the steps to the saws' floor
s.ground(116, 124, 14)
s.ground(124, 132, 10)
s.ground(132, 140, 6)
s.ground(140, 176, 2)
s.put('H', 144, 2)
s.put('s', 152, 2)
s.put('s', 163, 2)
s.arc(152, 2); s.arc(163, 2)
# --- pillars over the lava, a weight sweeping across two of them
for x0 in (179, 186, 193, 200):
    s.ground(x0, x0 + 3, 4)
weight(191.5 - 0.5, 4, 3)
weight(204 - 0.5, 4, 3)
for x in (177, 184, 191, 198, 205): s.put('o', x, 7)
s.ground(207, 230, 4)
s.put('C', 210, 4)
s.put('H', 214, 4)
# --- the last climb: steps up to the high ledge, a weight and a monkey at the top
s.steps(216, 240, 7)
s.ground(240, 258, 19)
weight(247, 19, 3)
s.put('m', 256, 19)
s.put('b', 232, 16)
s.put('H', 242, 19)
s.ground(258, 262, 13)
# --- down to the last floor: the ambush monster's rush, then the flag
s.ground(262, W, 2)
# a lookout: a long plank over the monster's lane, so the hero stands above it when it wakes at the view's right
# edge and watches it rush across the whole view under the plank
s.row('-', 264, 282, 3)
s.put('a', 277, 2)
s.put('s', 289, 2)
s.put('H', 267, 4)
for y in range(4, 12): s.put('z', 268, y)
s.arc(278, 2)
s.put('T', 302, 2)

finish(s, 'Level39', """
map: Level39
world: 3
idea: hanging weights sweep the ledges of a lift climb and the pillars over the lava, under the monkeys' bananas
prop CameraFollow.minY = 5
tile - = oneway_middle
obj m = Monkey dy=0.6
obj a = AmbushMonster dy=0.56 active=false name=Ambush
rect z = AmbushZone ActiveAmazingMonster.amazingMonster=@Ambush
obj s = Saw dy=0.9
obj b = BulletItem dy=0.5
obj u = ChainPlatform dx=0 dy=0.75 RopeChainController.duration=2.5 RopeChainController.listPoint[0]=@LiftBottom{x} RopeChainController.listPoint[1]=@LiftTop{x} name=Lift{x}
obj v = ChainPlatform dx=0 dy=0.75 RopeChainController.duration=3.75 RopeChainController.listPoint[0]=@LiftBottom{x} RopeChainController.listPoint[1]=@LiftTop{x} name=Lift{x}
obj p = point dx=0 dy=-0.25 name=LiftBottom{x}
obj q = point dx=0 dy=1 name=LiftTop{x}
obj w = HangingWeight dy=3.5 SpringJointController.isNormal=false SpringJointController.duration=1.5 SpringJointController.listPoint[0]=@WL{x} SpringJointController.listPoint[1]=@WR{x} name=Weight{x}
obj W = HangingWeight dy=3.5 SpringJointController.isNormal=false SpringJointController.duration=2 SpringJointController.listPoint[0]=@WL{x} SpringJointController.listPoint[1]=@WR{x} name=Weight{x}
obj l = point dy=0.5 name=WL{x+3}
obj r = point dy=0.5 name=WR{x-3}
obj L = point dy=0.5 name=WL{x+5}
obj R = point dy=0.5 name=WR{x-5}
""", keep_sketch=False)
