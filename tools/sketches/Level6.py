#!/usr/bin/env python3
"""Level 6 sketch: fading bridges, met over a safe dip, then over pits and up a tower; chickens on the roofs."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 282, 28
s = Sketch.walled(W, H)
# --- the start, then the first fading planks over a dip that only costs a climb
s.ground(0, 30, 2)
s.put('S', 3, 2)
s.arc(10, 2)
s.put('f', 20, 2)
s.ground(30, 34, 5)
s.put('i', 31, 5)
for x in range(34, 40): s.put('x', x, 4)          # a wave, a quarter second a plank
for x in range(34, 40): s.put('o', x, 6)
s.ground(40, 44, 5)
s.ground(34, 40, 2)       # the dip's floor
s.put('o', 36, 2); s.put('o', 37, 2)
s.ground(44, 56, 2)
s.put('?', 49, 5)
# --- the chickens: one on the ground, one on the roof
s.put('c', 53, 2)
s.ground(56, 60, 5)
s.ground(60, 75, 8)
s.put('c', 70, 8)
for x in (62, 63, 64): s.put('o', x, 8)
s.ground(75, 96, 2)
# the spring to the high shelf and the third star
s.put('s', 83, 2)
for y in (5, 7, 9): s.put('o', 83, y)
s.row('=', 88, 94, 14)
s.put('3', 92, 15)
for x in (89, 90, 91): s.put('o', x, 15)
s.put('C', 95, 2)
# --- the pit with fading planks, the second star above them
for x in range(96, 108): s.put('w', x, 1)
s.put('2', 102, 9)
for y in (5, 7): s.put('o', 102, y)
s.ground(108, 130, 2)
s.put('h', 116, 5)
s.put('f', 122, 2)
# --- the tower: up fading planks between its walls, the first star on the top plank
s.ground(130, 132, H - 2, bottom=5)   # the left wall, open at the foot
s.ground(130, 148, 2)
s.ground(148, 200, 18)                # the right wall and the roof beyond
s.zigzag('y', 143, 137, 3, 4, 5, coin_rise=2)
s.put('1', 145, 17)
s.arc(139, 2)
# the roof and its chicken
s.put('c', 172, 18)
for x in (156, 157, 158, 186, 187, 188): s.put('o', x, 18)
# down to the yard: the magnet and its coins
s.ground(200, 206, 14)
s.ground(206, 212, 10)
s.ground(212, 230, 6)
s.put('g', 215, 9)
for x in range(218, 230, 2): s.put('o', x, 9)
for x in range(219, 230, 2): s.put('o', x, 10)
# the last pit with fading planks, the frog and the chicken before the flag
for x in range(230, 240): s.put('z', x, 5)
s.ground(240, W, 6)
s.put('f', 250, 6)
s.put('c', 262, 6)
s.arc(256, 6)
s.put('T', 274, 6)

finish(s, 'Level6', """
map: Level6
world: 1
idea: fading bridges: met over a dip, then over pits and up a tower, under the chickens' eggs
prop CameraFollow.minY = 4.4
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj c = Chicken dy=0.45 ChickenMonsterController.minX={x-3} ChickenMonsterController.maxX={x+3}
obj x = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 34.5) * 0.25}
obj w = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 96.5) * 0.25}
obj y = FadingBridge dy=0.8 RedBridgeController.timeDelay={(y % 2) * 1.2}
obj z = FadingBridge dy=0.8 RedBridgeController.timeDelay={(x - 230.5) * 0.25}
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj g = Question dy=0.5 name=DestroyQuestion_Magnet
obj s = Spring dy=1
obj i = HintSign
""")
