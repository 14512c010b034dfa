"""Grows a level that was first drawn as a plain sketch (LevelN.txt) and finished by hand in Tiled: the
level's generator keeps the drawn part as it stands in the sketch's first columns, draws its new sections to
the right of it, and places again the objects the designer added in Tiled (lifts, weights, crushers, bee
homes) with tools/sketches/place.py.

    from grow import grown
    s = grown('Level20.txt', old_width=172, width=216)   # the drawn part, widened; its end flag taken away
    s = grown('Level21.txt', 200, 270, clear_from=186)   # and its columns from 186 on cleared for new sections

Running a generator again reads the same first columns back, so it writes the same map.
"""
import os

from draw import Sketch

HERE = os.path.dirname(os.path.abspath(__file__))
# the decoration characters the drawn sketches were drawn with: a grown level's header keeps them
DRAWN_DECO = 'deco g = deco_grass\ndeco k = deco_rock\ndeco u = deco_bush\ndeco f = deco_flower\n'


def grown(sketch_name, old_width, width, keep_flag=False, clear_from=None):
    with open(os.path.join(HERE, sketch_name), encoding='utf-8') as f:
        lines = f.read().split('\n')
    grid = lines[lines.index('---') + 1:]
    grid = [row for row in grid if row]
    s = Sketch(width, len(grid))
    for r, row in enumerate(grid):
        for c, ch in enumerate(row[:old_width]):
            if ch == 'T' and not keep_flag:
                ch = '.'
            if clear_from is not None and c >= clear_from:
                ch = '.'
            s.cells[r][c] = ch
    return s
