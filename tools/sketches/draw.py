"""Draws a level sketch for tools/sketch_map.py from world coordinates (x right, y up, one unit a tile), so a
long level's sketch can be laid out as ground profiles and placed things rather than typed cell by cell.

    from draw import Sketch, finish
    s = Sketch.walled(width=180, height=26)   # the map's edges are walls
    s.ground(0, 20, 2)           # solid ground from x 0 to 20 (exclusive), top at y 2
    s.put('o', 5, 2)             # the character in the cell whose bottom-left corner is (5, 2)
    finish(s, 'Level4', header)  # decorated, written to tools/sketches/Level4.txt and made into the map
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from whole_file import write_text  # noqa: E402


class Sketch:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.cells = [['.'] * width for _ in range(height)]
        self.hidden_stars = []   # the stars hidden_star() drew, each to get its brick in the map

    @classmethod
    def walled(cls, width, height):
        """A sketch whose first and last columns are ground to the top: the map's edges are walls."""
        s = cls(width, height)
        s.ground(0, 1, height)
        s.ground(width - 1, width, height)
        return s

    def put(self, ch, x, y):
        x, y = int(x), int(y)
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise ValueError(f'{ch!r} at ({x}, {y}) is outside the {self.width} x {self.height} map')
        self.cells[self.height - 1 - y][x] = ch

    def at(self, x, y):
        return self.cells[self.height - 1 - int(y)][int(x)]

    def ground(self, x0, x1, top, bottom=0, ch='#'):
        for x in range(x0, x1):
            for y in range(bottom, top):
                self.put(ch, x, y)

    def row(self, ch, x0, x1, y):
        for x in range(x0, x1):
            self.put(ch, x, y)

    def pen(self, x0, x1, top, posts=True):
        """A pen's floor from x0 to x1 at height top: its top row on a layer of its own ('_'), walls ('|') at
        its ends unless posts is False."""
        self.row('_', x0, x1, top - 1)
        if posts:
            for x in (x0, x1 - 1):
                self.put('|', x, top)
                self.put('|', x, top + 1)

    def ropes(self, xs, y):
        """A rope bridge's pieces ('r') at xs at height y, a coin three above each."""
        for x in xs:
            self.put('r', x, y)
            self.put('o', x, y + 3)

    def steps(self, x0, x1, top):
        """Steps six wide from x0 to x1, the first with its top at `top` and each next three higher, a coin two
        above each one's middle."""
        for i, x in enumerate(range(x0, x1, 6)):
            self.ground(x, x + 6, top + 3 * i)
            self.put('o', x + 3, top + 3 * i + 2)

    def spring_climb(self, x0, x1):
        """The climb taller than the screen: a step at height 5 from x0 with a spring, a ledge at 13 with a spring
        at its far end, and the cliff top at 21 on to x1, coins up each spring's throw and over the last edge."""
        self.ground(x0, x0 + 8, 5)
        self.put('s', x0 + 4, 5)
        for y in (8, 10, 12): self.put('o', x0 + 4, y)
        self.ground(x0 + 8, x0 + 18, 13)
        self.put('s', x0 + 16, 13)
        for y in (16, 18): self.put('o', x0 + 16, y)
        self.ground(x0 + 18, x1, 21)
        self.put('o', x0 + 17, 20); self.put('o', x0 + 18, 22)

    def zigzag(self, ch, first_x, other_x, width, y0, count, coin_rise=1):
        """`count` planks of `ch`, `width` wide, climbing three a step from y0 from side to side: the first and
        every other one from first_x, the rest from other_x; a coin `coin_rise` above each one's middle."""
        for i in range(count):
            y = y0 + 3 * i
            x0 = first_x if i % 2 == 0 else other_x
            self.row(ch, x0, x0 + width, y)
            self.put('o', x0 + width // 2, y + coin_rise)

    def hidden_star(self, x0, y, star='3', width=7):
        """Star `star` in a row of bricks from x0 at height y, the fourth of the row, a coin two below it marking
        its brick; finish() puts a brick over the star in the map."""
        self.row('B', x0, x0 + width, y)
        self.put(star, x0 + 3, y)
        self.put('o', x0 + 3, y - 2)
        self.behind_brick(star)

    def behind_brick(self, star='3'):
        """Star `star`, already in a brick row of the sketch (drawn by hand), gets its brick in the map too."""
        self.hidden_stars.append(f'Level star {star}')

    # the characters cliff_lift() draws (add it to the header)
    CLIFF_LIFT_HEADER = ('obj l = ChainPlatform dx=1 dy=0.75 name=CliffLift RopeChainController.duration=2.5 '
                         'RopeChainController.listPoint[0]=@LiftBottom RopeChainController.listPoint[1]=@LiftTop\n'
                         'obj L = point dy=0.75 name=LiftBottom\n'
                         'obj U = point dy=1.0 name=LiftTop\n')

    def cliff_lift(self, x, bottom, top, coins):
        """The lift up a cliff: its platform from cell x at height `bottom` up to `top` (over x + 1), coins at the
        heights `coins` along its way."""
        self.put('l', x, bottom)
        self.put('L', x + 1, bottom)
        self.put('U', x + 1, top)
        for y in coins:
            self.put('o', x + 1, y)

    def arc(self, x, ground, ch='o'):
        """Five coins in a jump's arc peaking over x, from ground at `ground` (cells, so heights round down)."""
        for dx, dy in ((-2, 3), (-1, 4), (0, 4), (1, 4), (2, 3)):
            self.put(ch, x + dx, ground + dy)

    def write(self, path, header):
        write_text(path, header.strip() + '\n---\n' + ''.join(''.join(line) + '\n' for line in self.cells))

    DECO_HEADER = 'deco , = deco_grass\ndeco ; = deco_rock\ndeco % = deco_bush\ndeco * = deco_flower\n'

    def decorate(self, seed=1):
        """Grass, flowers, bushes and rocks on open ground tops (add Sketch.DECO_HEADER to the header)."""
        pattern = ',.*.,%..,.;.,*..%.,..'
        n = seed
        for x in range(self.width):
            for y in range(1, self.height):
                if self.at(x, y - 1) == '#' and self.at(x, y) == '.':
                    n += 7
                    ch = pattern[n % len(pattern)]
                    if ch != '.':
                        self.put(ch, x, y)


def build_map(sketch_path):
    """Runs tools/sketch_map.py on the sketch; returns the map file it wrote."""
    import subprocess
    here = os.path.dirname(os.path.abspath(__file__))
    out = subprocess.run([sys.executable, os.path.join(here, '..', 'sketch_map.py'), sketch_path],
                         capture_output=True, text=True)
    if out.returncode:
        raise SystemExit(out.stderr)
    print(out.stdout.strip())
    return out.stdout.split()[1].rstrip(':')


def hide_behind_brick(map_path, object_name):
    """Puts a brick over the named pickup (a star or a coin) and draws the pickup under it, as Tiled would."""
    with open(map_path, encoding='utf-8') as f:
        tiled = json.load(f)
    objects = next(l for l in tiled['layers'] if l['type'] == 'objectgroup')['objects']
    target = next(o for o in objects if o['name'] == object_name)
    target.setdefault('properties', []).append({'name': 'SpriteRenderer.sortingOrder', 'type': 'int', 'value': 0})
    target['properties'].sort(key=lambda p: p['name'])
    objects.append({'name': f'Brick over {object_name}', 'type': 'Brick', 'point': True, 'x': target['x'],
                    'y': target['y'], 'width': 0, 'height': 0, 'rotation': 0, 'visible': True,
                    'id': tiled['nextobjectid']})
    tiled['nextobjectid'] += 1
    write_text(map_path, json.dumps(tiled, indent=1) + '\n')


def cells_of(sketch, ch):
    """The (x, y) cells of the sketch holding the character."""
    return [(x, y) for y in range(sketch.height) for x in range(sketch.width) if sketch.at(x, y) == ch]


def split_layer(map_path, cells, name, properties):
    """Moves the Ground tiles of the cells to a tile layer of their own (say, floors a rolling enemy may roll on
    without taking them for a wall), placed right after Ground."""
    with open(map_path, encoding='utf-8') as f:
        tiled = json.load(f)
    width, height = tiled['width'], tiled['height']
    ground = next(l for l in tiled['layers'] if l['name'] == 'Ground')
    data = [0] * (width * height)
    # ground tiles under a moved floor lose their grass edge: ids of the tileset's top edges -> their bodies
    body = {0: 8, 1: 9, 2: 10, 7: 21}
    for x, y in cells:
        i = (height - 1 - y) * width + x
        data[i], ground['data'][i] = ground['data'][i], 0
        below = i + width
        if y > 0 and ground['data'][below] - 1 in body:
            ground['data'][below] = body[ground['data'][below] - 1] + 1
    layer = dict(ground, id=tiled['nextlayerid'], name=name, data=data, properties=properties)
    tiled['nextlayerid'] += 1
    tiled['layers'].insert(tiled['layers'].index(ground) + 1, layer)
    write_text(map_path, json.dumps(tiled, indent=1) + '\n')


def show_objects_in_tiled(map_path):
    """Turns the map's template points into palette tile objects (tools/tiled_objects.py), as the shipped maps are."""
    import subprocess
    here = os.path.dirname(os.path.abspath(__file__))
    out = subprocess.run([sys.executable, os.path.join(here, '..', 'tiled_objects.py'), map_path],
                         capture_output=True, text=True)
    if out.returncode:
        raise SystemExit(out.stderr or out.stdout)


PEN_FLOORS = [{'name': 'layer', 'type': 'int', 'value': 8}]   # the layer rolling enemies roll on


def finish(s, name, header, keep_sketch=True, pen_floors=False, edit=None, drawn=0, things=None):
    """Decorates the sketch and makes its map: writes the sketch with the decoration's characters and `header`
    (worlds 1 and 2 keep it as tools/sketches/<name>.txt; otherwise it goes to a throwaway folder), runs
    sketch_map.py, hides the stars hidden_star() drew (or behind_brick() named) behind bricks, places `things`
    by world position (tools/sketches/place.py; a star among them named by behind_brick() gets its brick once
    placed), moves the pen floors ('_') to a layer of their own when asked, runs `edit` on the map's path, and
    shows the objects in Tiled. The first `drawn` columns (a grown sketch's drawn part) keep the decoration they
    were drawn with. Returns the map's path."""
    kept = [row[:drawn] for row in s.cells]
    s.decorate()
    for row, old in zip(s.cells, kept):
        row[:drawn] = old
    if keep_sketch:
        sketch = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + '.txt')
        s.write(sketch, Sketch.DECO_HEADER + header)
        path = build_map(sketch)
    else:
        with tempfile.TemporaryDirectory(prefix=name + '_sketch_') as scratch:
            sketch = os.path.join(scratch, name + '.txt')
            s.write(sketch, Sketch.DECO_HEADER + header)
            path = build_map(sketch)
    placed = {thing[1] for thing in things or ()}
    for star in s.hidden_stars:
        if star not in placed:
            hide_behind_brick(path, star)
    if things:
        from place import place
        place(path, things)
        for star in s.hidden_stars:
            if star in placed:
                hide_behind_brick(path, star)
    if pen_floors:
        split_layer(path, cells_of(s, '_'), 'Pen floors', PEN_FLOORS)
    if edit:
        edit(path)
    show_objects_in_tiled(path)
    return path
