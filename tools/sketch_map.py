#!/usr/bin/env python3
"""Roughs out a Tiled level map from a text sketch, so a designer can draw a level's shape in an editor
window and then finish it in Tiled.

    tools/sketch_map.py SKETCH [-o assets/levels/LevelN.tmj]

A sketch is a header, a line `---`, then the grid: one character per tile, the top row first. Header lines:

    map: Level4                     the map's name (output assets/levels/Level4.tmj unless -o)
    world: 1                        tileset tiles_world<N>.tsj and template BackgroundWorld<N>
    idea: springs over a sinking bridge
    prop CameraFollow.minY = 4.4    any map property (number or text)
    tile X = wall                   a Ground-layer character drawing the named tile of the tileset
    deco X = deco_flower            a Decor-layer character drawing the named tile
    obj X = Template dy=0.45 dx=0 Class.field={x-2} name=Text
                                    a character placing a template; {...} is a Python expression of the
                                    cell's x, y (world units: the cell's bottom centre), W and H, also
                                    in the name (name=Swing{x}); the template `point` places a plain
                                    marker point; a value @Name is an object property pointing at the
                                    object of that name (BridgeControl.endPos=@Swing{x+6})
    rect X = Template Class.field=1 a run of X cells becomes one rectangle object of that class
    zone X = Game Over              a run of X cells becomes a rectangle carrying that tag

Built in: `#` ground (its edges chosen from its neighbours), `=` a thin platform, `.` and space empty,
`S` the start point, `T` the end flag, `C` a checkpoint, `o` a coin, `1` `2` `3` the level's stars, `H` a
heart, `B` a brick, `?` a question block. Every map also gets a "Game Over" zone under its whole width
and its world's background. The map it writes is the level's source from then on: open it in Tiled.
"""
import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from whole_file import write_text  # noqa: E402

TILE = 32
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

BUILT_IN = {
    'S': ('StartPoint', {'dy': 0.0, 'name': 'StartPoint'}),
    'T': ('Target', {'dy': 0.0, 'name': 'Target', 'CheckpointControl.minY': '{y}', 'CheckpointControl.maxY': '{y}'}),
    'C': ('Checkpoint', {'dy': 0.0, 'CheckpointControl.minY': '{y}', 'CheckpointControl.maxY': '{y}'}),
    'o': ('Coin', {'dy': 0.5}),
    'H': ('Heart', {'dy': 0.5}),
    'B': ('Brick', {'dy': 0.5}),
    '?': ('Question', {'dy': 0.5}),
}
STAR_CHARS = '123'
# Names the level shell uses for its own objects (the HUD's hearts, the win panel's stars): a placed
# copy must not take one, or the game finds the wrong object.
SHELL_NAMES = {'Heart 1', 'Heart 2', 'Heart 3', 'Star 1', 'Star 2', 'Star 3'}


class SketchError(Exception):
    pass


def parse_value(text):
    try:
        return 'int', int(text)
    except ValueError:
        pass
    try:
        return 'float', float(text)
    except ValueError:
        pass
    if text in ('true', 'false'):
        return 'bool', text == 'true'
    return 'string', text


def read_sketch(path):
    header, grid, in_grid = [], [], False
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if in_grid:
                grid.append(line)
            elif line.strip() == '---':
                in_grid = True
            elif line.strip() and not line.lstrip().startswith('#'):
                header.append((number, line.strip()))
    if not grid:
        raise SketchError(f'{path}: no grid (a line "---" then the rows)')
    return header, grid


def parse_args_list(words, where):
    fields = {}
    for word in words:
        if '=' not in word:
            raise SketchError(f'{where}: "{word}" is not name=value')
        key, value = word.split('=', 1)
        fields[key] = value
    return fields


def parse_header(path, header):
    info = {'props': {}, 'tiles': {}, 'decos': {}, 'objects': dict(BUILT_IN), 'rects': {}, 'zones': {}}
    defined = {}
    for number, line in header:
        where = f'{path}:{number}'
        m = re.match(r'(map|world|idea):\s*(.*)$', line)
        if m:
            info[m.group(1)] = m.group(2).strip()
            continue
        m = re.match(r'prop\s+(\S+)\s*=\s*(.*)$', line)
        if m:
            info['props'][m.group(1)] = m.group(2).strip()
            continue
        m = re.match(r'(tile|deco|obj|rect|zone)\s+(\S)\s*=\s*(.*)$', line)
        if not m:
            raise SketchError(f'{where}: cannot read "{line}"')
        kind, char, rest = m.groups()
        # A character means one thing: the grid is read tiles first, so a second meaning would be lost.
        if char in defined:
            raise SketchError(f'{where}: "{char}" is already given by line {defined[char]}')
        defined[char] = number
        if kind in ('tile', 'deco'):
            info['tiles' if kind == 'tile' else 'decos'][char] = rest.strip()
        elif kind == 'zone':
            info['zones'][char] = rest.strip()
        else:
            # Values may hold spaces only inside {...}; split on spaces outside braces.
            words = re.findall(r'(?:[^\s{]|\{[^}]*\})+', rest)
            if not words:
                raise SketchError(f'{where}: {kind} {char} names no template')
            target = info['objects'] if kind == 'obj' else info['rects']
            target[char] = (words[0], parse_args_list(words[1:], where))
    for key in ('map', 'world'):
        if key not in info:
            raise SketchError(f'{path}: the header has no "{key}:" line')
    return info


def load_tile_names(world):
    path = os.path.join(ROOT, 'assets', 'levels', f'tiles_world{world}.tsj')
    with open(path, encoding='utf-8') as f:
        tileset = json.load(f)
    names = {}
    for tile in tileset.get('tiles', []):
        for prop in tile.get('properties', []):
            if prop['name'] == 'name':
                names[prop['value']] = tile['id']
    return names, f'tiles_world{world}.tsj'


def ground_tile(grid, r, c, solid):
    def at(rr, cc):
        return 0 <= rr < len(grid) and 0 <= cc < len(grid[rr]) and grid[rr][cc] in solid
    up, down, left, right = at(r - 1, c), at(r + 1, c), at(r, c - 1), at(r, c + 1)
    if not up:
        if not left and not right:
            return 'ground_top_single'
        return 'ground_top_left' if not left else 'ground_top_right' if not right else 'ground_top'
    if not down:
        return 'ground_bottom_left' if not left else 'ground_bottom_right' if not right else 'ground_bottom'
    if not left:
        return 'ground_left'
    if not right:
        return 'ground_right'
    return 'ground_fill_alt' if (r * 7 + c * 3) % 11 == 0 else 'ground_fill'


def platform_tile(row, c):
    left = c > 0 and row[c - 1] == '='
    right = c + 1 < len(row) and row[c + 1] == '='
    if left and right:
        return 'platform_middle'
    return 'platform_left' if right else 'platform_right' if left else 'platform_middle'


def runs_of(grid, char):
    """Bounding boxes of the 4-connected groups of `char` cells, as (c0, r0, c1, r1) inclusive."""
    seen, boxes = set(), []
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            if ch != char or (r, c) in seen:
                continue
            stack, cells = [(r, c)], []
            seen.add((r, c))
            while stack:
                rr, cc = stack.pop()
                cells.append((rr, cc))
                for nr, nc in ((rr + 1, cc), (rr - 1, cc), (rr, cc + 1), (rr, cc - 1)):
                    if 0 <= nr < len(grid) and 0 <= nc < len(grid[nr]) and grid[nr][nc] == char \
                            and (nr, nc) not in seen:
                        seen.add((nr, nc))
                        stack.append((nr, nc))
            rows = [p[0] for p in cells]
            cols = [p[1] for p in cells]
            boxes.append((min(cols), min(rows), max(cols), max(rows)))
    return boxes


def build(path):
    header, grid = read_sketch(path)
    info = parse_header(path, header)
    width = max(len(row) for row in grid)
    height = len(grid)
    grid = [row.ljust(width, '.') for row in grid]
    names, tileset_source = load_tile_names(info['world'])

    def gid(name, where):
        if name not in names:
            raise SketchError(f'{where}: the world {info["world"]} tileset has no tile named "{name}"')
        return names[name] + 1

    ground = [0] * (width * height)
    decor = [0] * (width * height)
    objects = []
    next_id = [1]

    def add_object(obj):
        obj.setdefault('rotation', 0)
        obj.setdefault('visible', True)
        obj['id'] = next_id[0]
        next_id[0] += 1
        objects.append(obj)

    def expand(raw, env):
        def value(m):
            v = round(float(eval(m.group(1), {}, env)), 3)
            return repr(int(v)) if v == int(v) else repr(v)
        return re.sub(r'\{([^}]*)\}', value, raw)

    links = []  # (property, object name, where): object references, resolved once every object is placed

    def props_of(fields, env, where):
        props = []
        for key, raw in sorted(fields.items()):
            if key in ('dx', 'dy', 'name'):
                continue
            if raw.startswith('@'):
                prop = {'name': key, 'type': 'object', 'value': 0}
                links.append((prop, expand(raw[1:], env), where))
                props.append(prop)
                continue
            text = re.sub(r'\{([^}]*)\}', lambda m: repr(round(float(eval(m.group(1), {}, env)), 3)), raw)
            kind, value = parse_value(text)
            props.append({'name': key, 'type': kind, 'value': value})
        return props

    counts = {}
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            where = f'{path}: row {r + 1}, column {c + 1}'
            i = r * width + c
            if ch == '#':
                ground[i] = gid(ground_tile(grid, r, c, '#'), where)
            elif ch == '=':
                ground[i] = gid(platform_tile(row, c), where)
            elif ch in info['tiles']:
                ground[i] = gid(info['tiles'][ch], where)
            elif ch in info['decos']:
                decor[i] = gid(info['decos'][ch], where)
            elif ch in STAR_CHARS:
                x, y = c + 0.5, height - r - 0.5
                add_object({'name': f'Level star {ch}', 'type': 'Star', 'point': True, 'x': x * TILE,
                            'y': (height - y) * TILE, 'width': 0, 'height': 0, 'properties': [
                                {'name': 'StarItemController.starCollected', 'type': 'string',
                                 'value': f'/Canvas/HUD/Star mark {ch}'},
                                {'name': 'StarItemController.starParticle', 'type': 'string',
                                 'value': '/Effects/Star win 1#ParticleSystem'}]})
            elif ch in info['objects']:
                template, fields = info['objects'][ch]
                x = c + 0.5 + float(fields.get('dx', 0))
                y = height - r - 1 + float(fields.get('dy', 0))
                env = {'x': x, 'y': y, 'W': width, 'H': height, 'c': c, 'r': r}
                counts[template] = counts.get(template, 0) + 1
                name = expand(fields['name'], env) if 'name' in fields else f'{template} {counts[template]}'
                if name in SHELL_NAMES:
                    name = f'{template} pickup {counts[template]}'  # the HUD's hearts, the win panel's stars
                obj = {'name': name, 'type': '' if template == 'point' else template, 'point': True, 'x': round(x * TILE, 3),
                       'y': round((height - y) * TILE, 3), 'width': 0, 'height': 0}
                props = props_of(fields, env, where)
                if props:
                    obj['properties'] = props
                add_object(obj)
            elif ch not in '. ' and ch not in info['rects'] and ch not in info['zones']:
                raise SketchError(f'{where}: "{ch}" is in no legend line')

    for char, (template, fields) in info['rects'].items():
        for n, (c0, r0, c1, r1) in enumerate(runs_of(grid, char), 1):
            env = {'x': (c0 + c1 + 1) / 2, 'y': height - (r0 + r1 + 1) / 2, 'W': width, 'H': height,
                   'c': c0, 'r': r0}
            obj = {'name': fields.get('name', f'{template} {n}'), 'type': template, 'x': c0 * TILE,
                   'y': r0 * TILE, 'width': (c1 - c0 + 1) * TILE, 'height': (r1 - r0 + 1) * TILE}
            props = props_of(fields, env, f'{path}: rect {char}')
            if props:
                obj['properties'] = props
            add_object(obj)
    for char, tag in info['zones'].items():
        for n, (c0, r0, c1, r1) in enumerate(runs_of(grid, char), 1):
            add_object({'name': f'{tag} {n}', 'type': '', 'x': c0 * TILE, 'y': r0 * TILE,
                        'width': (c1 - c0 + 1) * TILE, 'height': (r1 - r0 + 1) * TILE,
                        'properties': [{'name': 'tag', 'type': 'string', 'value': tag}]})

    by_name = {}
    for obj in objects:
        by_name.setdefault(obj['name'], []).append(obj['id'])
    for prop, name, where in links:
        if len(by_name.get(name, [])) != 1:
            raise SketchError(f'{where}: {prop["name"]} points at "{name}", which names '
                              f'{len(by_name.get(name, []))} objects (needs exactly one)')
        prop['value'] = by_name[name][0]

    # The floor under the whole level ends any play that falls out of it.
    add_object({'name': 'Floor', 'type': '', 'x': -2 * TILE, 'y': height * TILE, 'width': (width + 4) * TILE,
                'height': 2 * TILE, 'properties': [{'name': 'tag', 'type': 'string', 'value': 'Game Over'}]})
    add_object({'name': 'Background', 'type': f'BackgroundWorld{info["world"]}', 'point': True, 'x': 0,
                'y': height * TILE, 'width': 0, 'height': 0})
    if not any(o['type'] == 'StartPoint' for o in objects):
        raise SketchError(f'{path}: no start point (S) in the grid')

    props = {'shell': 'level_shell', 'CameraFollow.minX': 8.9, 'CameraFollow.maxX': round(width - 8.9, 3)}
    if 'idea' in info:
        props['idea'] = info['idea']
    for key, raw in info['props'].items():
        props[key] = parse_value(raw)[1]
    map_props = [{'name': k, 'type': parse_value(str(v))[0] if not isinstance(v, str) else 'string', 'value': v}
                 for k, v in sorted(props.items())]
    for prop in map_props:
        if isinstance(prop['value'], bool):
            prop['type'] = 'bool'
        elif isinstance(prop['value'], int):
            prop['type'] = 'int'
        elif isinstance(prop['value'], float):
            prop['type'] = 'float'

    def tile_layer(layer_id, name, data, properties):
        return {'data': data, 'height': height, 'id': layer_id, 'name': name, 'opacity': 1,
                'properties': properties, 'type': 'tilelayer', 'visible': True, 'width': width, 'x': 0, 'y': 0}

    return info['map'], {
        'compressionlevel': -1, 'height': height, 'infinite': False, 'layers': [
            tile_layer(1, 'Decor', decor, [{'name': 'Tilemap.sortingOrder', 'type': 'int', 'value': -1},
                                            {'name': 'collides', 'type': 'bool', 'value': False}]),
            tile_layer(2, 'Ground', ground, [{'name': 'layer', 'type': 'int', 'value': 8},
                                              {'name': 'tag', 'type': 'string', 'value': 'wall'}]),
            {'draworder': 'topdown', 'id': 3, 'name': 'Objects', 'objects': objects, 'opacity': 1,
             'type': 'objectgroup', 'visible': True, 'x': 0, 'y': 0}],
        'nextlayerid': 4, 'nextobjectid': next_id[0], 'orientation': 'orthogonal', 'properties': map_props,
        'renderorder': 'right-down', 'tiledversion': '1.8.2', 'tileheight': TILE,
        'tilesets': [{'firstgid': 1, 'source': tileset_source}], 'tilewidth': TILE, 'type': 'map',
        'version': '1.8', 'width': width}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('sketch')
    parser.add_argument('-o', '--output')
    args = parser.parse_args()
    try:
        name, tiled_map = build(args.sketch)
    except (SketchError, OSError, SyntaxError, NameError) as error:
        print(f'error: {error}', file=sys.stderr)
        return 2
    out = args.output or os.path.join(ROOT, 'assets', 'levels', f'{name}.tmj')
    write_text(out, json.dumps(tiled_map, indent=1) + '\n')
    print(f'wrote {out}: {tiled_map["width"]} x {tiled_map["height"]} tiles, {len(tiled_map["layers"][2]["objects"])} objects')
    return 0


if __name__ == '__main__':
    sys.exit(main())
