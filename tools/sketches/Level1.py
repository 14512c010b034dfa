#!/usr/bin/env python3
"""Level 1 sketch: the controls, one at a time, each shown by a hint sign: run, jump, stomp, air-jump, fire."""
import json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from draw import Sketch, finish, write_text

W, H = 306, 24
s = Sketch.walled(W, H)
# --- run: coins along the ground
s.ground(0, 42, 2)
s.put('S', 3, 2)
s.put('R', 4, 2)
for x in range(8, 14): s.put('o', x, 2)
# --- jump: a low block with coins over it
s.put('J', 16, 2)
s.ground(20, 22, 4)
s.arc(21, 2)
# --- blocks to bump and the first mushroom to stomp
s.put('?', 28, 5); s.put('B', 29, 5); s.put('?', 30, 5)
s.put('m', 36, 2)
# the first pit: a short jump
s.ground(45, 66, 2)
s.arc(43, 2)
# the brick row: the coin under it marks the brick that hides the second star
s.hidden_star(52, 5, '2')
s.put('m', 62, 2)
# --- the hill: up three steps to the plateau, the checkpoint, and the air jump to the high shelf
s.ground(66, 72, 5)
s.ground(72, 78, 8)
s.ground(78, 84, 11)
s.ground(84, 100, 14)
for x, y in ((69, 5), (75, 8), (81, 11)): s.put('o', x, y)
s.put('C', 86, 14)
s.put('h', 88, 17)
s.put('A', 92, 14)
for y in (16, 17, 18): s.put('o', 93, y)
s.row('=', 95, 99, 19)
s.put('3', 97, 20)
s.put('o', 96, 20); s.put('o', 98, 20)
# down the far side
s.ground(100, 104, 11)
s.ground(104, 108, 8)
s.ground(108, 112, 5)
s.ground(112, 142, 2)
for x, y in ((102, 11), (106, 8), (110, 5)): s.put('o', x, y)
# --- fire: a bullet item, the sign, and two mushrooms to shoot
s.put('b', 118, 2)
s.put('F', 121, 2)
s.put('m', 130, 2)
s.put('m', 137, 2)
# the second pit with the first star in the coin arc over it
s.ground(146, 156, 2)
s.arc(144, 2)
s.put('1', 144, 6)
# a step up to the block row, and down
s.ground(156, 160, 4)
s.ground(160, 172, 6)
s.put('?', 163, 9); s.put('B', 164, 9); s.put('?', 165, 9); s.put('B', 166, 9)
s.put('m', 186, 2)
s.ground(172, 178, 2)
# the last two pits
s.ground(182, 190, 2)
s.arc(180, 2)
s.ground(194, 202, 2)
s.arc(192, 2)
# the mushroom plateau: stomp them one after the other
s.ground(202, 206, 5)
s.ground(206, 222, 8)
s.put('m', 211, 8)
s.put('m', 218, 8)
for x in (203, 204, 208, 209, 214, 215): s.put('o', x, {203: 5, 204: 5}.get(x, 8))
s.ground(222, 226, 5)
s.ground(226, 244, 2)
s.put('o', 223, 5); s.put('o', 227, 2)
# the last block row and a pit
s.put('?', 231, 5); s.put('B', 232, 5); s.put('?', 233, 5); s.put('B', 234, 5); s.put('?', 235, 5)
s.ground(248, 256, 2)
s.arc(246, 2)
# --- all of it once more: jump up the steps, air-jump the high wall, stomp the mushroom on top, down the far side
s.ground(256, 263, 5)
s.ground(263, 272, 8)
s.ground(272, 282, 13)
for x, y in ((255, 5), (262, 8)): s.put('o', x, y)
for y in (10, 12, 14): s.put('o', 271, y)
s.put('m', 279, 13)
s.ground(282, 286, 9)
s.ground(286, 290, 5)
s.ground(290, 292, 2)
for x, y in ((283, 11), (287, 7)): s.put('o', x, y)
# the last pit, and the flag on its own with no enemy near
s.ground(296, W, 2)
s.arc(294, 2)
for x in (298, 299, 300): s.put('o', x, 2)
s.put('T', 302, 2)
s.put('P', 42, 0); s.put('P', 43, 0); s.put('P', 44, 0)   # the first pit's own zone, named Pit

header = """
map: Level1
world: 1
idea: the controls, one at a time: run, jump, stomp, air-jump and fire, each shown by a hint sign
prop CameraFollow.minY = 4.4
obj m = Mushroom dy=0.45 MushroomController.minX={x-3} MushroomController.maxX={x+3}
obj h = Question dy=0.5 name=DestroyQuestion_Heart
obj b = BulletItem dy=0.5
obj R = HintMove name=Move_sign
obj J = HintJump name=Jump_sign
obj A = HintJump name=Air_jump_sign
obj F = HintFire name=Fire_sign
zone P = Game Over
"""


def name_objects(path):
    """The first pit's zone is the level's "Pit" (the level's tests drop a box into it); the signs get their names.
    The level's tests find a block row's brick and question block and the first mushroom by these names."""
    with open(path, encoding='utf-8') as f:
        tiled = json.load(f)
    objects = tiled['layers'][2]['objects']
    for o in objects:
        if o['name'] == 'Game Over 1':
            o['name'] = 'Pit'
        if o['name'].endswith('_sign'):   # the signs' names, as the tests find them ("Air jump sign")
            o['name'] = o['name'].replace('_', ' ')
    h_px = tiled['height'] * 32

    def name_as(template, x, y, name):
        at = next(o for o in objects if o['type'] == template and abs(o['x'] / 32 - x) < 0.01
                  and abs((h_px - o['y']) / 32 - y) < 0.01)
        for o in objects:
            if o['name'] == name:
                o['name'] = at['name']
        at['name'] = name

    name_as('Brick', 53.5, 5.5, 'Brick 1')
    name_as('Question', 30.5, 5.5, 'Question 1')
    name_as('Mushroom', 36.5, 2.45, 'Mushroom 1')
    write_text(path, json.dumps(tiled, indent=1) + '\n')


finish(s, 'Level1', header, edit=name_objects)
