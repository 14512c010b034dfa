#!/usr/bin/env python3
"""Level 8 sketch: rolling enemies in walled pens, leapt with the boot; up the pens and down a hidden shaft; up a
stair of pens to the lookout and down the long drop to the flag."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 320, 26
s = Sketch.walled(W, H)


# --- the start, and the first pen where a hit costs a heart and the heart comes back at once
s.ground(0, 12, 2)
s.put('S', 3, 2)
s.put('J', 8, 2)
s.ground(12, 28, 1)
s.pen(12, 28, 2)
s.put('e', 20, 2)
for x in (16, 17, 23, 24): s.put('o', x, 5)
s.ground(28, 32, 2)
s.put('H', 30, 2)
# --- sideways platforms over a pit, under a bat
s.put('p', 33, 1)
s.put('p', 40, 1)
s.put('v', 39, 7)
for x in (35, 38, 41, 44): s.put('o', x, 4)
s.ground(46, 60, 2)
s.put('C', 49, 2)
s.put('q', 54, 5)
# --- up the pens: the boot's shelf over the second, a lift, the third and fourth on ledges
s.ground(60, 76, 1)
s.pen(60, 76, 2)
s.put('e', 68, 2)
s.row('=', 66, 72, 11)
s.put('2', 69, 12)
for x in (67, 68, 70, 71): s.put('o', x, 12)

s.ground(76, 98, 5)
s.row('_', 86, 94, 2)                              # the third pen: a trough in the ledge, its sides its walls
for y in (3, 4): s.row('.', 86, 94, y)
s.put('e', 90, 3)
s.ground(98, 112, 9)
for y in (7, 8): s.row('.', 101, 109, y)
s.row('_', 101, 109, 6)                            # the fourth pen, a trough in the high ledge
s.put('e', 105, 7)
s.put('1', 104, 14)
for x, y in ((102, 12), (103, 13), (106, 13), (107, 12)): s.put('o', x, y)
# --- the shaft behind the high ledge drops to the third star in the tunnel under the steps
s.ground(112, 128, 2)
for y in range(6, 9): s.row('#', 116, 122, y)     # the upper step
for y in range(4, 6): s.row('#', 122, 128, y)     # the lower step
for y in (4, 6, 8): s.put('o', 114, y)
s.put('3', 119, 2)
s.put('o', 117, 2); s.put('o', 124, 2)
s.ground(128, 166, 2)
s.put('g', 128, 5)
for x in range(130, 142, 2): s.put('o', x, 6)
for x in range(131, 142, 2): s.put('o', x, 7)
s.put('n', 134, 2)
s.put('n', 147, 2)
s.put('c', 156, 2)
s.put('C', 162, 2)
s.put('b', 159, 2)
# --- the floating pen over the pit
s.ground(170, 184, 2)
s.pen(170, 184, 3)
s.put('e', 177, 3)
for x in (167, 168, 186, 187): s.put('o', x, 6)
# --- the last field: the undying item, a pen with two rolling enemies, the flag
s.ground(190, 234, 2)
s.put('U', 195, 2)
s.ground(200, 220, 1)
s.pen(200, 220, 2)
s.put('e', 205, 2)
s.put('e', 214, 2)
s.arc(226, 2)
s.put('b', 230, 2)
# --- the stair of pens: each step a trough or a walled pen with its rolling enemy, up to the lookout
s.ground(234, 248, 5)
s.row('_', 239, 244, 2)                            # a trough in the first step
for y in (3, 4): s.row('.', 239, 244, y)
s.put('e', 241, 3)
for x in (240, 241, 242, 243): s.put('o', x, 8)
s.ground(248, 258, 8)
s.pen(250, 258, 8)                                 # a walled pen on the second step
s.put('e', 254, 8)
s.ground(258, 270, 11)
s.row('_', 261, 267, 8)                            # a trough in the third step
for y in (9, 10): s.row('.', 261, 267, y)
s.put('e', 264, 9)
for x in (262, 264, 266): s.put('o', x, 14)
s.ground(270, 282, 14)
s.pen(273, 281, 14)                                # a walled pen on the fourth step
s.put('e', 277, 14)
s.ground(282, 290, 17)                             # the lookout: the field below is clear, the coins show the drop
s.put('h', 286, 17)
for y in (15, 12, 9, 6): s.put('o', 292, y)
# --- the field under the drop, a last ride over the pit, and the flag
s.ground(290, 300, 2)
s.put('P', 302, 1)
for x in (303, 306, 309): s.put('o', x, 4)
s.ground(312, W, 2)
s.put('T', 316, 2)

finish(s, 'Level8', """
map: Level8
world: 1
idea: rolling enemies in walled pens: leap them, stomp them, or take the boot and clear them; then up a stair of pens and down the long drop
prop CameraFollow.minY = 4.4
tile _ = ground_top
tile | = wall
obj e = RollEnemy dy=0.45
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-3} BuleMushroomMonster.maxX={x+3}
obj c = Chicken dy=0.45 ChickenMonsterController.minX={x-3} ChickenMonsterController.maxX={x+3}
obj p = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x} TranslateControl.maxX={x+4}
obj P = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x-1} TranslateControl.maxX={x+6}
obj v = Bat dy=0.5 BatMonsterController.minX={x-5} BatMonsterController.maxX={x+5} BatMonsterController.minY={y-0.5} BatMonsterController.maxY={y+0.5}
obj q = Question dy=0.5 name=DestroyQuestion_Boot
obj g = Question dy=0.5 name=DestroyQuestion_Magnet
obj U = ItemUnDying dy=0.5 name=ItemUnDying
obj b = BulletItem dy=0.5
obj H = Heart dy=0.5 name=Pen_heart
obj J = HintSign
obj h = HintSign
""", pen_floors=True)
