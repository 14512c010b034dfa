#!/usr/bin/env python3
"""Level 16 sketch: ropes and swinging platforms, first over soft snow, then over the gorge. The drawn part (the
sketch's first 212 columns: the first rope, the swing over the trough, the summit, the spiders, the swings over
the gorge, the brick row) stays as it was drawn; the hill before the flag is new: a second checkpoint, a step
up to a rope over a soft hollow, and the hilltop with the flag. A fall from the rope lands on snow a step
below, so it costs only the climb back."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish
from grow import DRAWN_DECO, grown

OLD_W, W = 220, 242
NEW_X = 212
s = grown('Level16.txt', OLD_W, W, clear_from=NEW_X)
H = s.height
# --- the drawn part ends in a field at height 4; from here on the hill
s.ground(NEW_X, 220, 4)
s.put('C', 216, 4)
s.ground(220, 224, 7)
s.put('o', 222, 8)
# --- a rope over a soft hollow: a fall lands a step below the rope
s.ground(224, 228, 4)
s.put('r', 225, 7)
s.put('o', 226, 9); s.put('o', 227, 10)  # over the rope's zone, not in it
# --- the flag on the hilltop
s.ground(228, W, 10)
s.put('o', 229, 10); s.put('o', 230, 10)
s.put('o', 233, 10); s.put('o', 234, 10)
s.put('T', 237, 10)
s.ground(W - 1, W, H)
s.behind_brick()   # the drawn part's brick row
finish(s, 'Level16', """
map: Level16
world: 2
idea: ropes and swinging platforms, first over soft snow, then over the gorge
prop CameraFollow.minY = 5
""" + DRAWN_DECO + """obj r = Rope dx=0.5
obj w = SwingingPlatform dy=0.75 name=Swing{x} BridgeControl.startPos=@SA{x} BridgeControl.endPos=@SB{x+7}
obj a = point dx=1 dy=0.75 name=SA{x}
obj b = point dy=0.75 name=SB{x}
obj s = Spider dy=0.4 SpiderMonsterController.maxY={y} SpiderMonsterController.minY={y-2} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj p = Spider dy=0.4 SpiderMonsterController.maxY={y} SpiderMonsterController.minY={y-3.5} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj q = Spider dy=0.4 SpiderMonsterController.maxY={y} SpiderMonsterController.minY={y-5.5} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj t = point dy=0 name=Thread{x}
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
""", drawn=NEW_X)
