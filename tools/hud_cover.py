#!/usr/bin/env python3
"""Finds pickups that the HUD hides: a coin, bullet, heart, star or power-up placed so high over the ground the
hero runs on that it sits in the top band of the view, behind the hearts and the coin counter.

    tools/hud_cover.py                    every numbered and boss level in assets/levels
    tools/hud_cover.py --world 2 ...      the levels of these worlds (16-30 and LevelBoss2 for world 2)
    tools/hud_cover.py MAP.tmj ...        these maps
    --check                               exit status 1 when a pickup is under the HUD (else they are warnings)

Prints one line per hidden pickup, `warning: LEVEL.tmj:OBJECT: ... (at X, Y)`, then
`N maps: N pickups under the HUD`.

How the view stands: the level camera centres CAMERA_LIFT units above the hero's feet (never below the map's
`CameraFollow.minY`) and shows HALF_HEIGHT units above its centre. The HUD's hearts (top left) and coin and
bullet counters (top right) reach HUD_BAND units down from the top of the view, the same share of the screen
at every size (the canvas scales with the screen's height). A pickup is taken to be seen from the highest
ground (tiles, one-way tiles, blocks, planks, platforms and bridges where they are placed) under it or up to
three columns to either side: with the hero standing there, a pickup whose middle lies in the band, or less
than a coin's height above the view, crosses the screen behind the HUD at both ends and is only ever cut by
the top edge in between. Pickups over a pit with no ground near are not judged, nor those in a column or a
steep trail (another pickup above or below, at most COLUMN_GAP units away and at least twice as far up as
across: the marks of a lift or a shaft, which the hero meets rising in the middle of the view).

Where the hero waits, the view also lingers above its rest: under a power-up block (a question block named
DestroyQuestion_Boot, _Heart or _Magnet) the hero jumps, bumps it and stands by while the power-up rises and
falls, and the camera, which trails him in height, comes down from up to WAIT_LIFT units above its rest for
most of a second. The counters then stand COUNTERS units right of the view's middle and the hearts HEARTS
units left of it (the 1280 x 720 view: the coin icon's left edge to the bullet count's third digit, the first
heart to the third), so a pickup that far to the side of the block, whose middle lies from the band under the
resting view's top up to a coin's height above the lifted view's top, peeks out at the top edge beside the
counters or the hearts while the hero waits. Those print `... beside the HUD while the view settles at the
power-up block NAME ...`.
"""
import json
import math
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
LEVELS = os.path.join(ROOT, 'assets', 'levels')
SHELL = os.path.join(ROOT, 'assets', 'scenes', 'level_shell.json')
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import level_table  # noqa: E402

PPU = 32              # Tiled pixels in a world unit
CAMERA_LIFT = 0.9     # CameraFollow: the view centres this far above the hero's feet
HALF_HEIGHT = 5.0     # the camera's orthographic size
DEFAULT_MIN_Y = -0.63  # CameraFollow's lower bound when a map sets 0
HUD_BAND = 1.1        # hearts and counters: 76 of the 720 reference pixels, a view 10 units tall
ABOVE_VIEW = 0.3      # a pickup this little above the top edge still shows only its lower part, behind the HUD
STANDABLE_OBJECTS = re.compile(r'^(Brick|Question|OneWayPlatform\w*|Rocker|Platform\w+|\w+Platform|\w+Bridge|Rope)$')
COLUMN_GAP = 3.0      # a pickup with another this near above or below it (a column, a steep trail) is met rising
NOT_JUDGED = {'Brick', 'Question'}  # blocks: their own pickups are judged where they land
POWER_UP_BLOCK = re.compile(r'^DestroyQuestion_(Boot|Heart|Magnet)$')  # the hero waits under these
WAIT_LIFT = 1.3       # the view's top over its rest after a jump that bumps a block 3 units over the ground
COUNTERS = (3.68, 7.64)  # the coin and bullet counters, right of the view's middle
HEARTS = (5.97, 8.54)    # the hearts, left of the view's middle
JUMP_REACH = 4.2      # a block's bottom at most this far over the ground is bumped from it
HERO_HEIGHT = 0.9     # the hero stands under a block whose bottom is at least this far over the ground


def shell_min_y():
    with open(SHELL, encoding='utf-8') as fh:
        shell = json.load(fh)
    for o in shell.get('objects', []):
        for c in o.get('components', []):
            if c.get('class') == 'CameraFollow':
                return float(c.get('minY', 0.0))
    return 0.0


def tileset_flags(m):
    """Global tile id -> 'solid', 'oneway' or None (decoration), from the map's tilesets."""
    flags = {}
    for ts in m.get('tilesets', []):
        first = ts.get('firstgid', 1)
        data = ts
        if 'source' in ts:
            with open(os.path.join(LEVELS, ts['source']), encoding='utf-8') as fh:
                data = json.load(fh)
        if data.get('image') is None and data.get('tiles') and all('image' in t for t in data['tiles']):
            continue  # the object palette: no ground in it
        for tid in range(data.get('tilecount', 0)):
            flags[first + tid] = 'solid'
        for t in data.get('tiles', []):
            p = level_table.properties(t)
            if p.get('collides') is False:
                flags[first + t['id']] = None
            elif p.get('oneway') is True:
                flags[first + t['id']] = 'oneway'
    return flags


def ground_tops(m):
    """Column -> the world heights of the tops the hero can stand on in that column."""
    height = m['height']
    flags = tileset_flags(m)
    tops = {}
    for layer in level_table.tile_layers(m.get('layers', [])):
        if level_table.properties(layer).get('collides') is False:
            continue
        data = layer.get('data', [])
        w = layer.get('width', m['width'])
        if not isinstance(data, list):
            continue
        for i, g in enumerate(data):
            g &= 0x0fffffff
            if not g or not flags.get(g):
                continue
            col, row = i % w, i // w
            above = data[i - w] & 0x0fffffff if row > 0 else 0
            if row > 0 and flags.get(above) == 'solid':
                continue  # buried under another solid tile
            tops.setdefault(col, []).append(height - row)
    for o in level_table.objects(m.get('layers', [])):
        cls = o.get('class') or o.get('type') or ''
        if STANDABLE_OBJECTS.match(cls):
            x, top = centre(o, height)
            top += o.get('height', 0) / PPU / 2 if o.get('gid') else 0.5
            for col in range(int(math.floor(x - 1)), int(math.floor(x + 1)) + 1):
                tops.setdefault(col, []).append(top)
    return tops


def centre(o, map_height):
    """An object's position in world units (a tile object is placed at its middle)."""
    x, y = o['x'], o['y']
    if o.get('gid'):
        x += o.get('width', 0) / 2
        y -= o.get('height', 0) / 2
    elif o.get('width') or o.get('height'):
        x += o.get('width', 0) / 2
        y += o.get('height', 0) / 2
    return x / PPU, map_height - y / PPU


def view_top(ground, min_y):
    """The top of the resting view with the hero's feet on `ground`."""
    return max(min_y, ground + CAMERA_LIFT) + HALF_HEIGHT


def waiting_spots(m, tops):
    """(block name, camera x, ground) of every power-up block the hero bumps from the ground under it."""
    props = level_table.properties(m)
    cam_min_x = float(props.get('CameraFollow.minX', -math.inf))
    cam_max_x = float(props.get('CameraFollow.maxX', math.inf))
    spots = []
    for o in level_table.objects(m.get('layers', [])):
        cls = o.get('class') or o.get('type') or ''
        if cls != 'Question' or not POWER_UP_BLOCK.match(o.get('name') or ''):
            continue
        x, y = centre(o, m['height'])
        bottom = y - 0.5
        under = [t for t in tops.get(int(math.floor(x)), []) if t <= bottom - HERO_HEIGHT]
        if under and bottom - max(under) <= JUMP_REACH:
            spots.append((o['name'], min(max(x, cam_min_x), cam_max_x), max(under)))
    return spots


def hidden_pickups(path, kinds, default_min_y):
    """(name, x, y, ground, view top, block) of every pickup the HUD hides; block names the power-up block
    the hero waits under when the pickup peeks out beside the HUD there, else it is None."""
    with open(path, encoding='utf-8') as fh:
        m = json.load(fh)
    props = level_table.properties(m)
    min_y = float(props.get('CameraFollow.minY', default_min_y))
    if min_y == 0.0:
        min_y = DEFAULT_MIN_Y
    tops = ground_tops(m)
    spots = waiting_spots(m, tops)
    pickups = []
    for o in level_table.objects(m.get('layers', [])):
        cls = o.get('class') or o.get('type') or ''
        if kinds.get(cls) == 'pickups' and cls not in NOT_JUDGED:
            pickups.append((o.get('name') or cls, *centre(o, m['height'])))
    found = []
    for name, x, y in pickups:
        if any(abs(px - x) <= 1.0 and 0 < abs(y - py) <= COLUMN_GAP and 2 * abs(px - x) <= abs(y - py)
               for _, px, py in pickups):
            continue
        waited = next(((block, ground, view_top(ground, min_y)) for block, cam_x, ground in spots
                       if (COUNTERS[0] <= x - cam_x <= COUNTERS[1] or HEARTS[0] <= cam_x - x <= HEARTS[1])
                       and view_top(ground, min_y) - HUD_BAND < y <= view_top(ground, min_y) + WAIT_LIFT + ABOVE_VIEW),
                      None)
        if waited:
            block, ground, top = waited
            found.append((name, x, y, ground, top, block))
            continue
        col = int(math.floor(x))
        under = [t for c in range(col - 3, col + 4) for t in tops.get(c, []) if t <= y]
        if not under:
            continue
        ground = max(under)
        top = view_top(ground, min_y)
        if top - HUD_BAND < y <= top + ABOVE_VIEW:
            found.append((name, x, y, ground, top, None))
    return found


def world_of(file_name):
    m = re.fullmatch(r'Level(?:(\d+)|Boss(\d+))\.tmj', file_name)
    if not m:
        return None
    return (int(m.group(1)) - 1) // level_table.PER_WORLD + 1 if m.group(1) else int(m.group(2))


def main(argv):
    check = '--check' in argv
    worlds, paths, args = set(), [], [a for a in argv if a != '--check']
    while args:
        a = args.pop(0)
        if a == '--world':
            if not args or not args[0].isdigit():
                print('hud_cover.py: --world needs a world number', file=sys.stderr)
                return 2
            worlds.add(int(args.pop(0)))
        else:
            paths.append(a)
    if not paths:
        paths = sorted(os.path.join(LEVELS, f) for f in os.listdir(LEVELS)
                       if world_of(f) and (not worlds or world_of(f) in worlds))
    kinds = level_table.template_kinds(level_table.class_folders())
    default_min_y = shell_min_y()
    total = 0
    for path in paths:
        for name, x, y, ground, top, block in hidden_pickups(path, kinds, default_min_y):
            total += 1
            if block:
                print(f'warning: {os.path.basename(path)}:{name}: beside the HUD while the view settles at the '
                      f'power-up block {block} (ground {ground:g}, view top {top + WAIT_LIFT:.2f} down to '
                      f'{top:.2f}) (at {x:.2f}, {y:.2f})')
                continue
            print(f'warning: {os.path.basename(path)}:{name}: behind the HUD seen from the ground at {ground:g} '
                  f'(view top {top:.2f}, HUD down to {top - HUD_BAND:.2f}) (at {x:.2f}, {y:.2f})')
    print(f'{len(paths)} maps: {total} pickups under the HUD')
    return 1 if check and total else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
