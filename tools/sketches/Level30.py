#!/usr/bin/env python3
"""Level 30 sketch, the world's last: rockers under a spider, a shaft of stretching platforms and fading rows up
the ice wall (an air jump to the shelf of the second star), crushers on the summit, swinging platforms over the
gorge under a spider, the drop into the valley, the fading bridge, the ferry under the crusher, and the steps
under the swinging weights to the flag before the boss."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish
from place import crusher, lift, spider, swing, weight, Planks, star

W, H = 262, 38
s = Sketch.walled(W, H)
planks = Planks()


# --- the start, the blue mushroom
s.ground(0, 30, 2)
s.put('S', 3, 2)
s.put('b', 8, 2)
s.put('n', 22, 2)
for x in range(10, 15): s.put('o', x, 2)
# --- rockers over the first crevasse, a spider over its middle gap
for x in (31, 37, 43, 49): s.put('o', x, 5)
s.ground(51, 74, 2)
s.put('b', 53, 2)
s.put('h', 61, 2)
# --- the shaft: stretching platforms and fading rows up to the summit at 20
planks.bridge(70, 74, 9.0, step=0.2)
planks.bridge(70, 74, 16.0, start=1.2, step=0.2)
for x, y in ((68, 7), (72, 10), (68, 14), (72, 17)): s.put('o', x, y)
s.put('2', 64, 21)
s.ground(74, 112, 20)
# --- the summit: crushers, the checkpoint and the heart
s.put('C', 78, 20)
s.put('H', 81, 20)
for x in (87, 94, 101): s.put('o', x, 20)
# --- swinging platforms over the gorge, a spider over the pillar between them
s.ground(122, 125, 20)
s.put('1', 130, 23)
for x in (115, 119, 129, 133): s.put('o', x, 21)
s.ground(136, 146, 20)
s.put('b', 139, 20)
# --- the drop into the valley (past the lift)
for y in (16, 12, 8, 4): s.put('o', 148, y)
s.ground(150, 166, 2)
s.put('C', 154, 2)
s.put('m', 161, 2)
# --- the fading bridge, the ferry under the crusher
planks.bridge(166, 180, 2, step=0.2)
for x in range(167, 180, 3): s.put('o', x, 3)
s.ground(180, 186, 2)
s.ground(206, 214, 2)
for x in range(190, 204, 3): s.put('o', x, 4)
# --- up the steps under the swinging weights, the brick row of the third star, the flag
s.ground(214, 222, 4)
s.ground(222, 230, 6)
s.ground(230, W, 8)
s.row('B', 236, 238, 11)
s.row('B', 239, 241, 11)
s.put('f', 246, 8)
s.put('T', 254, 8)

header = """
map: Level30
world: 2
idea: the summit: rockers, stretching platforms and fading rows, crushers and swings, every trick of the snow before the boss
prop CameraFollow.minY = 5
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj n = BlueMushroom dy=0.45 BuleMushroomMonster.minX={x-4} BuleMushroomMonster.maxX={x+4}
obj f = Frog dy=0.45 FrogMonsterController.minX={x-3} FrogMonsterController.maxX={x+3}
obj b = BulletItem dy=0.5 name=Bullet{x}
obj h = BeeHome dy=0.575 name=BeeHome{x}
"""

things = planks.things()
for i, x in enumerate((34.5, 40.5, 46.5)):
    things.append(('Rocker', f'Rocker {i + 1}', x, 2.75, {}))
things += spider('Crevasse spider', 43.5, 9.5, 4.2, 12)
things.append(('StretchPlatform', 'Shaft stretch 1', 68.0, 5.25, {}))
things.append(('StretchPlatform', 'Shaft stretch 2', 68.0, 12.25, {}))
things.append(('OneWayPlatformWorld2', 'Star shelf', 64.5, 21.0, {}))
things += crusher('Summit crusher 1', 92.5, 20.95, 22.95)
things += crusher('Summit crusher 2', 102.5, 20.95, 23.45)
things += swing('Swing 1', 114.0, 120.5, 19.75)
things += swing('Swing 2', 127.0, 133.5, 19.75)
things += spider('Pillar spider', 123.5, 26.0, 21.0, 29)
things += lift('Valley lift', [(147.5, 19.75), (147.5, 1.75)], 4.0)
things += lift('Ferry', [(188.0, 1.75), (204.0, 1.75)], 3.5)
things += crusher('Ferry crusher', 196.0, 4.2, 6.2)
things += weight('Step weight 1', 218.0, 9.0, 215.0, 221.0, 1.4, low=4.6)
things += weight('Step weight 2', 226.0, 11.0, 223.0, 229.0, 1.4, low=6.6)
things += star(238.5, 11.5)
s.behind_brick()   # the star placed in the brick row
finish(s, 'Level30', header, keep_sketch=False, things=things)
