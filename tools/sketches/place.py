"""Places objects by their world position (x right, y up, one unit a tile) in a map that tools/sketch_map.py
wrote, for things a sketch cell cannot hold well: lifts and their chain points, crushers, weights, rockers.

    from place import Ref, place
    place('assets/levels/Level28.tmj', [
        ('point', 'Lift 1 bottom', 63.5, 2.75, {}),
        ('ChainPlatform', 'Lift 1', 63.5, 2.75, {'RopeChainController.listPoint[0]': Ref('Lift 1 bottom'), ...}),
    ])

A property value Ref(name) points at the object of that name (placed here or already in the map).
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from whole_file import write_text  # noqa: E402


class Ref:
    def __init__(self, name):
        self.name = name


def _prop(key, value):
    if isinstance(value, Ref):
        return {'name': key, 'type': 'object', 'value': value}
    if isinstance(value, bool):
        return {'name': key, 'type': 'bool', 'value': value}
    if isinstance(value, int):
        return {'name': key, 'type': 'int', 'value': value}
    if isinstance(value, float):
        return {'name': key, 'type': 'float', 'value': round(value, 3)}
    return {'name': key, 'type': 'string', 'value': value}


def place(map_path, things, tile=32):
    with open(map_path, encoding='utf-8') as f:
        tiled = json.load(f)
    height = tiled['height']
    layer = next(l for l in tiled['layers'] if l['type'] == 'objectgroup')
    objects = layer['objects']
    for template, name, x, y, props in things:
        obj = {'name': name, 'type': '' if template == 'point' else template, 'point': True,
               'x': round(x * tile, 3), 'y': round((height - y) * tile, 3), 'width': 0, 'height': 0,
               'rotation': 0, 'visible': True, 'id': tiled['nextobjectid']}
        tiled['nextobjectid'] += 1
        if props:
            obj['properties'] = sorted((_prop(k, v) for k, v in props.items()), key=lambda p: p['name'])
        objects.append(obj)
    by_name = {}
    for obj in objects:
        by_name.setdefault(obj['name'], []).append(obj['id'])
    for obj in objects:
        for p in obj.get('properties', []):
            if isinstance(p['value'], Ref):
                ids = by_name.get(p['value'].name, [])
                if len(ids) != 1:
                    raise SystemExit(f'{map_path}: {obj["name"]}: {p["name"]} points at "{p["value"].name}", '
                                     f'which names {len(ids)} objects (needs exactly one)')
                p['value'] = ids[0]
    write_text(map_path, json.dumps(tiled, indent=1) + '\n')


def lift(name, points, duration):
    """A chain platform starting on the first of its points (x, y: the platform's middle)."""
    things = [('point', f'{name} point {i + 1}', px, py, {}) for i, (px, py) in enumerate(points)]
    props = {'RopeChainController.duration': float(duration)}
    for i in range(len(points)):
        props[f'RopeChainController.listPoint[{i}]'] = Ref(f'{name} point {i + 1}')
    things.append(('ChainPlatform', name, points[0][0], points[0][1], props))
    return things


def spider(name, x, top, bottom, thread):
    """A spider running between the heights top and bottom under a thread hung from height thread."""
    return [('point', f'{name} thread', x, thread, {}),
            ('Spider', name, x, top, {'SpiderMonsterController.maxY': float(top),
                                      'SpiderMonsterController.minY': float(bottom),
                                      'SpiderMonsterController.posLine': Ref(f'{name} thread')})]


def crusher(name, x, low, high):
    """A crusher whose middle runs between the heights low and high (its box is 1.9 units square)."""
    return [('Crusher', name, x, low, {'RamieController.minY': float(low), 'RamieController.maxY': float(high)})]


def weight(name, x, hook, left=None, right=None, duration=1.2, low=None):
    """A weight hanging 3 units below its hook; with left and right x it also runs between them, at the height
    low (default half a unit above the hook), its chain drawn from the hook."""
    if left is None:
        return [('HangingWeight', name, x, hook, {})]
    low = hook + 0.5 if low is None else low
    return [('point', f'{name} left', left, low, {}), ('point', f'{name} right', right, low, {}),
            ('HangingWeight', name, x, hook, {'SpringJointController.isNormal': False,
                                              'SpringJointController.duration': float(duration),
                                              'SpringJointController.listPoint[0]': Ref(f'{name} left'),
                                              'SpringJointController.listPoint[1]': Ref(f'{name} right')})]


def swing(name, x0, x1, y):
    """A swinging platform running between (x0, y) and (x1, y) along its sagging arc."""
    return [('point', f'{name} start', x0, y, {}), ('point', f'{name} end', x1, y, {}),
            ('SwingingPlatform', name, x0, y, {'BridgeControl.startPos': Ref(f'{name} start'),
                                               'BridgeControl.endPos': Ref(f'{name} end')})]


def star(x, y, n=3):
    """Star n at (x, y), with the HUD mark it lights and the particles it wins with, as sketch_map.py makes one
    (draw.hide_behind_brick puts a brick over it)."""
    return [('Star', f'Level star {n}', x, y, {'StarItemController.starCollected': f'/Canvas/HUD/Star mark {n}',
                                               'StarItemController.starParticle': '/Effects/Star win 1#ParticleSystem'})]


class Planks:
    """Fading bridges drawn plank by plank: bridge() lays one plank a unit from x0 to x1 with its top at `top`,
    the first fading after `start` seconds and each next `step` later; things() are the planks, numbered in
    the order they were laid."""

    def __init__(self):
        self.planks = []   # (x of the plank's left edge, top, fading delay)

    def bridge(self, x0, x1, top, start=0.0, step=0.25):
        for x in range(x0, x1):
            self.planks.append((x, top, start + (x - x0) * step))

    def things(self):
        return [('FadingBridge', f'Plank {n}', x + 0.5, top - 0.1875,
                 {'RedBridgeController.timeDelay': round(delay, 3) + 0.0})
                for n, (x, top, delay) in enumerate(self.planks, 1)]
