#!/usr/bin/env python3
"""Level 44 sketch: down the well past the spider and the saw, through the mud monster's chamber and over the fading
bridge, undying into the ambush, up the steps past the ball, and across the top under the axe to the bee home."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 310, 48
s = Sketch.walled(W, H)

# --- the plateau: a frog on the way, the monkey at the well's lip
s.ground(0, 40, 36, 7)
s.ground(0, 30, 7)
s.put('S', 3, 36)
s.put('b', 8, 36)
s.put('f', 18, 36)
s.put('k', 35, 36)
for x in (12, 24): s.put('o', x, 36)
# --- the well: ledges left and right, down to the cave floor; a saw on the first, a spider over the second
s.ground(40, 57, 30, 28)
s.put('x', 50, 30)
s.ground(56, 76, 24, 22)
s.put('q', 59, 28)
s.put('t', 59, 45)
s.ground(42, 60, 18, 16)
s.put('1', 50, 18)
s.ground(74, 76, 46, 10)
for y in (9, 12, 15): s.put('o', 41, y)
for x in (62, 66): s.put('o', x, 24)
# the alcove under the plateau: the second star at the end of a low tunnel
s.ground(0, 110, 4)
s.row('o', 33, 39, 4)
s.put('2', 31, 4)
# --- the cave floor: the mud monster's chamber, the fading bridge over the lava, undying, the ambush
s.ground(80, 92, 12, 9)
s.put('w', 91, 4)
s.put('G', 92, 4)
s.put('G', 296, 28)
s.put('o', 83, 4); s.put('o', 86, 4)
s.ground(96, 110, 4, 0, '.')
s.row('y', 97, 109, 3)
s.ground(110, 158, 4)
s.put('C', 112, 4)
s.put('U', 118, 4)
s.put('Z', 126, 4)
s.put('A', 142, 4)
s.put('b', 122, 4)
for x in (130, 133, 136): s.put('o', x, 4)
# --- the climb out: steps up the cave wall to the top, the monkey waiting on the corridor above
for i, top in enumerate((7, 10, 13, 16, 19, 22, 25, 28, 31)):
    x0 = 152 + 6 * i
    s.ground(x0, x0 + 6, top)
    s.put('o', x0 + 2, top)
s.ground(203, 230, 34)
s.put('H', 175, 16)
# a ball bouncing over the fifth step, where the jump to the sixth goes
s.put('g', 178, 19)
s.put('C', 191, 25)
s.put('K', 225, 34)
# the third star: a shelf over the climb, a double jump back off the sixth step
s.row('P', 175, 181, 27)
s.put('3', 177, 28)
s.put('o', 176, 28); s.put('o', 179, 28)
# --- the top: axes over the corridor, ropes over the lava, a bee home, a tree, the way down to the flag
s.put('X', 207, 39)
s.put('o', 213, 35)
for x in (233, 240):
    s.put('r', x, 34)
    s.put('o', x + 1, 37)
s.ground(244, 282, 34)
s.put('h', 264, 34)
s.put('b', 250, 34)
s.put('e', 274, 34)
s.ground(282, 290, 30)
s.put('x', 287, 30)
s.ground(290, W, 28)
# a last ball bouncing on the way to the flag
s.arc(296, 28)
s.put('T', 303, 28)

finish(s, 'Level44', """
map: Level44
world: 3
idea: down the well past the spider, undying into the ambush, up the wall past the balls and under the axe to the bee home
prop CameraFollow.minY = 5
tile P = oneway_middle
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj k = Monkey dy=0.6
obj K = Monkey dy=0.6
obj x = Saw dy=0.75
obj q = Spider dy=0.4 SpiderMonsterController.maxY={y+1} SpiderMonsterController.minY={y-3} SpiderMonsterController.posLine=@Thread{x} name=Spider{x}
obj t = point dy=0 name=Thread{x}
obj w = MudMonster MudMonsterController.minX=80.5 MudMonsterController.maxX=91.5 MudMonsterController.minY=4 MudMonsterController.maxY=9
obj y = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 97.5) * 0.25}
obj U = ItemUnDying dy=0.5 name=ItemUnDying
obj A = AmbushMonster dy=0.56 active=false name=CaveAmbush
obj Z = AmbushZone dy=2 ActiveAmazingMonster.amazingMonster=@CaveAmbush
obj X = Axe
obj G = Ball dy=0.5 BallMonsterController.minY={y+0.1} BallMonsterController.maxY={y+3}
obj g = Ball dy=0.5 BallMonsterController.minY={y+1} BallMonsterController.maxY={y+5}
obj r = Rope dx=0.5
obj h = BeeHome dy=0.6
obj e = Tree dy=0.7 TreeMonsterController.minY={y+0.7} TreeMonsterController.maxY={y+3.5}
obj b = BulletItem dy=0.5
""", keep_sketch=False)
