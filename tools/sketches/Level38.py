#!/usr/bin/env python3
"""Level 38 sketch: bee homes come back in the caves, over rope bridges across the lava; shoot a home before you cross."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish

W, H = 320, 32
s = Sketch.walled(W, H)

# --- the start: bullets, then the first rope bridge over a shallow lava pit
s.ground(0, 20, 2)
s.put('S', 3, 2)
s.put('b', 8, 2); s.put('b', 12, 2)
s.ropes((22, 29, 36), 2)
s.ground(40, 62, 2)
s.put('C', 43, 2)
# the first bee home, alone on open ground: shoot it from afar
s.put('h', 56, 2)
s.put('b', 48, 2)
# --- the climb: ledges, a rope bridge between two of them, a bee home on the upper ledge
s.ground(62, 70, 6)
s.ground(70, 78, 10)
s.ropes((81, 88), 10)
s.ground(92, 102, 14)
s.put('h', 99, 14)
s.put('b', 94, 14)
s.ground(102, 120, 18)
for x, y in ((65, 8), (73, 12), (95, 17)): s.put('o', x, y)
s.put('1', 105, 18)
# the high shelf over the top ledge: two thin steps, the second star above them
s.row('=', 110, 114, 21)
s.row('=', 116, 120, 24)
s.put('2', 118, 28)
s.put('o', 112, 22); s.put('o', 117, 27); s.put('o', 119, 27)
# --- down over the lava on stepped ropes
s.ropes((124, 131), 14)
s.ropes((138, 145), 9)
s.ground(149, 160, 4)
s.put('C', 152, 4)
s.put('H', 156, 4)
# the detour: a low room under a plank, a bee home at its far end guarding the third star
s.ground(160, 180, 1)
s.ground(160, 161, 3)
s.ground(179, 180, 3)
s.put('h', 176, 1)
s.put('3', 171, 1)
s.row('=', 164, 176, 8)
for x in range(165, 176, 2): s.put('o', x, 9)
s.ground(180, 188, 4)
# --- the last crossing: ropes over the lava, two bee homes on the far bank, the flag
s.ropes((191, 198, 205), 4)
s.ground(209, 247, 2)
s.put('b', 212, 2)
s.put('h', 224, 2)
s.put('h', 236, 2)
s.put('H', 244, 2)
s.ropes((250, 257), 2)
s.ground(261, 272, 2)
s.put('b', 265, 2)
# --- one more climb: two ledges, a bee home on the upper one, a last rope bridge and the flag below it
s.ground(272, 280, 6)
s.ground(280, 290, 10)
s.put('h', 288, 10)
s.put('o', 275, 9); s.put('o', 283, 13)
s.ropes((293, 300), 10)
s.ground(304, W, 2)
s.arc(308, 2)
s.put('T', 314, 2)

finish(s, 'Level38', """
map: Level38
world: 3
idea: rope bridges over the lava under bee homes: shoot a home before you cross
prop CameraFollow.minY = 5
obj r = Rope dx=0.5
obj h = BeeHome dy=0.6
obj b = BulletItem dy=0.5
""", keep_sketch=False)
