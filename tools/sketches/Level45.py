#!/usr/bin/env python3
"""Level 45 sketch, the last of the caves: up the cinder steps under a tree, a ball and a saw, across the high rim
past the axe, the ambush under the lookout, a sinking bridge and a bee home, down the well, through the mud
monster's chamber, over the fading bridge and undying into the second ambush, the ropes, and up the last tower."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 320, 50
s = Sketch.walled(W, H)

# --- the start: a mushroom, a mud monster pacing its line, a ball bouncing at the foot of the steps
s.ground(0, 50, 4)
s.put('S', 3, 4)
s.put('b', 8, 4)
s.put('m', 16, 4)
s.put('d', 30, 4)
s.put('b', 36, 4)
s.put('G', 44, 4)
for x in (11, 21, 25, 39): s.put('o', x, 4)
# --- the cinder steps: nine steps three high each, up to the rim; a tree, a ball and a saw on the way
for i in range(9):
    x0, top = 50 + 6 * i, 7 + 3 * i
    s.ground(x0, x0 + 6, top)
    s.put('o', x0 + 1, top)
s.put('t', 71, 16)
s.put('g', 83, 22)
s.put('H', 89, 25)
s.put('x', 95, 28)
# --- the high rim: the monkey, the first star, the axe, the lookout planks over the ambush's run
s.ground(104, 160, 31)
s.ground(160, 170, 31, 7)
s.put('k', 112, 31)
s.put('1', 108, 31)
s.put('X', 118, 36)
s.row('P', 124, 136, 33)
for x in range(125, 136, 3): s.put('o', x, 34)
s.put('Z', 130, 34)
s.put('A', 142, 31)
s.put('C', 140, 31)
s.put('b', 143, 31)
# a sinking bridge over the gap in the rim, a bee home on the far side
s.ground(146, 154, 31, 0, '.')
s.put('j', 148, 30)
s.put('h', 163, 31)
# --- the well: ledges down to the cave floor, a saw on the second
s.ground(170, 187, 25, 23)
s.ground(183, 200, 19, 17)
s.put('x', 186, 19)
s.ground(172, 190, 13, 11)
s.ground(200, 202, 45, 10)
for x in (178, 182): s.put('o', x, 25)
for y in (7, 10): s.put('o', 171, y)
# the alcove under the rim: the second star at the end of a low tunnel
s.ground(0, 170, 4)
s.row('o', 163, 169, 4)
s.put('2', 161, 4)
s.ground(146, 154, 4, 0, '.')
# --- the low cave: the mud monster's chamber, the fading bridge, undying, the second ambush, the ropes
s.ground(170, 222, 4)
s.ground(206, 218, 12, 9)
s.put('w', 217, 4)
# a monkey at the foot of the well throws at the tunnel
s.put('k', 196, 4)
s.row('y', 223, 236, 3)
s.ground(236, 262, 4)
s.put('C', 238, 4)
s.put('U', 242, 4)
s.put('H', 245, 4)
s.put('Y', 248, 4)
s.put('a', 260, 4)
for x in (264, 271):
    s.put('r', x, 4)
    s.put('o', x + 1, 7)
# --- the last tower: planks zigzag up past two balls, the third star on a shelf at the top, the flag
s.ground(275, W, 4)
s.put('G', 285, 4)
s.zigzag('P', 311, 299, 8, 6, 8)
s.put('G', 309, 9)
s.put('g', 309, 18)
s.put('H', 305, 16)
# a mud monster pacing the plank under the star's shelf
s.put('n', 313, 25)
s.row('P', 312, 319, 30)
s.put('3', 315, 31)
s.put('T', 301, 28)

finish(s, 'Level45', """
map: Level45
world: 3
idea: everything the caves hold: up the cinder steps, the rim's ambush and sinking bridge, down the well, undying through the last ambush, up the last tower
prop CameraFollow.minY = 5
tile P = oneway_middle
obj m = Mushroom dy=0.45 MushroomController.minX={x-4} MushroomController.maxX={x+4}
obj d = MudMonster MudMonsterController.isNormal=true MudMonsterController.minX={x-5} MudMonsterController.maxX={x+4} MudMonsterController.speed=1.5
obj n = MudMonster MudMonsterController.isNormal=true MudMonsterController.minX=311.5 MudMonsterController.maxX=318.5 MudMonsterController.speed=1.5
obj w = MudMonster MudMonsterController.minX=206.5 MudMonsterController.maxX=217.5 MudMonsterController.minY=4 MudMonsterController.maxY=9
obj G = Ball dy=0.5 BallMonsterController.minY={y+0.1} BallMonsterController.maxY={y+3}
obj g = Ball dy=0.5 BallMonsterController.minY={y+1} BallMonsterController.maxY={y+5.5}
obj t = Tree dy=0.7 TreeMonsterController.minY={y} TreeMonsterController.maxY={y+2.8}
obj k = Monkey dy=0.6
obj x = Saw dy=0.75
obj X = Axe
obj A = AmbushMonster dy=0.56 active=false name=RimAmbush
obj Z = AmbushZone dy=3 ActiveAmazingMonster.amazingMonster=@RimAmbush
obj a = AmbushMonster dy=0.56 active=false name=CaveAmbush
obj Y = AmbushZone dy=2 ActiveAmazingMonster.amazingMonster=@CaveAmbush
obj U = ItemUnDying dy=0.5 name=ItemUnDying
obj j = SinkingBridge dx=1 dy=0.8
obj h = BeeHome dy=0.6
obj y = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 223.5) * 0.25}
obj r = Rope dx=0.5
obj b = BulletItem dy=0.5
""", keep_sketch=False)
