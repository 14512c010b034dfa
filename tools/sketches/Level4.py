#!/usr/bin/env python3
"""Level 4 sketch: up the frog terraces and over the summit, then across the pits beyond."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 312, 26
s = Sketch.walled(W, H)
# --- the climb: terraces three units high, frogs on the broad ones
s.ground(0, 20, 2)
s.ground(20, 30, 5)
s.ground(30, 42, 8)
s.ground(42, 54, 11)
s.ground(54, 68, 14)       # the summit
# the way down, a terrace at a time
s.ground(68, 74, 11)
s.ground(74, 80, 8)
s.ground(80, 86, 5)
s.ground(86, 98, 2)
# --- the pits
# 98..104 pit with the up-down platform
s.ground(104, 114, 2)
# 114..120 pit with the sideways platform
s.ground(120, 130, 2)
s.ground(130, 134, 4)
s.ground(134, 150, 6)     # the spring terrace
# 150..155 pit
s.ground(155, 170, 4)
s.ground(170, 177, 7)
s.ground(177, 192, 8)
# the pillars, then the frog meadow with the second checkpoint
s.ground(196, 200, 11)
s.ground(203, 207, 12)
s.ground(210, 214, 10)
s.ground(217, 232, 6)
# the valley and the lift out of it
s.ground(232, 233, 2)        # the lift rises out of a shaft in the valley floor
s.ground(237, 238, 2)
s.ground(238, 252, 8)
# the last climb to the flag
s.ground(252, 262, 11)
s.ground(262, 272, 14)
s.ground(272, 284, 17)     # the end hill
s.ground(284, 298, 13)     # a last frog's terrace below it, then up to the flag's hilltop
s.ground(298, W, 16)

# start
s.put('S', 2, 2)
s.arc(7, 2)
s.put('?', 10, 5)
s.put('m', 14, 2)
for x in range(16, 19): s.put('o', x, 2)
# terrace 5: coins up the steps
for x in (22, 23, 24): s.put('o', x, 5)
s.put('f', 26, 5)
# terrace 8
s.put('f', 35, 8)
for x in (32, 40): s.put('o', x, 9)
# terrace 11
s.put('m', 48, 11)
for x in (44, 45, 51, 52): s.put('o', x, 11)
# the summit: a shelf above for the air-jump star
s.put('f', 64, 14)
s.row('=', 60, 64, 20)
s.put('2', 62, 21)
for y in (16, 17, 18, 19): s.put('o', 58, y)
s.put('o', 61, 21); s.put('o', 63, 21)
s.put('H', 56, 15)
# down
for x in (70, 71, 76, 77, 82, 83): s.put('o', x, {70: 11, 71: 11, 76: 8, 77: 8, 82: 5, 83: 5}[x])
s.put('m', 77, 8)
# checkpoint and the heart block before the pits
s.put('C', 89, 2)
s.row('B', 91, 97, 5)
s.put('h', 93, 5)
s.put('?', 95, 5)
# pit 1: the up-down platform, the star above its top
s.put('u', 100, 1)
s.put('1', 101, 7)
s.put('o', 101, 6)
s.put('o', 101, 5)
# island with a frog
s.put('f', 109, 2)
s.arc(109, 2)
# pit 2: sideways platform
s.put('p', 115, 1)
for x in (115, 117, 119): s.put('o', x, 4)
# mushrooms, then the steps to the spring terrace
s.put('m', 125, 2)
s.put('o', 131, 4); s.put('o', 132, 4)
s.put('s', 138, 6)
for y in (9, 10, 11, 12): s.put('o', 138, y)
s.put('o', 139, 14); s.put('o', 140, 16); s.put('o', 141, 18)
s.put('i', 134, 6)
s.row('=', 142, 158, 17)
s.put('3', 146, 18)
for x in (150, 152, 154, 156): s.put('o', x, 18)
s.put('m', 146, 6)
# pit 3 and the frogs before the end hill
s.arc(152, 6)
# the arc's last coin one lower, seen under the coin counter from the ground past the pit
s.put('.', 154, 9)
s.put('o', 154, 8)
for x in (171, 172): s.put('o', x, 8)
s.put('o', 178, 8); s.put('o', 179, 8)
s.put('f', 186, 8)
s.arc(194, 8)
for x in (197, 198, 204, 205, 211, 212): s.put('o', x, {197: 11, 198: 11, 204: 12, 205: 12, 211: 10, 212: 10}[x])
s.put('C', 219, 6)
s.put('h', 222, 9)
s.put('f', 227, 6)
s.arc(235, 2)
s.put('o', 233, 2); s.put('o', 234, 2)
s.put('v', 234, 1)
s.put('m', 246, 8)
s.put('o', 249, 8); s.put('o', 250, 8)
s.put('f', 257, 11)
s.arc(257, 11)
for x in (265, 266, 267): s.put('o', x, 14)


s.arc(278, 17)
s.put('f', 291, 13)
s.arc(291, 13)
for x in (300, 301, 302): s.put('o', x, 16)
s.put('T', 306, 16)

finish(s, 'Level4', """
map: Level4
world: 1
idea: frogs on the terraces: up the hill, over the summit, down and across
prop CameraFollow.minY = 4.4
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj v = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=1.75 Translate.maxY=5.25
obj u = PlatformUpDown dx=0.5 dy=0.75 Translate.minY=1.75 Translate.maxY=5.75
obj p = PlatformSideways dx=0.5 dy=0.75 TranslateControl.minX={x} TranslateControl.maxX={x+4}
obj s = Spring dy=1
obj i = HintSign
obj H = Heart dy=0.5 name=Summit_heart
""")
