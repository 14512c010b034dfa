#!/usr/bin/env python3
"""The level catalogue: reads every level map and prints, per world, each level's size in tiles, par time,
enemies, mechanics and pickups by kind, checkpoints and its one-line idea (the map property `idea`).

    tools/level_table.py            print the catalogue (Markdown)
    tools/level_table.py --write    write it to docs/levels.md
    tools/level_table.py --check    exit 1 when docs/levels.md is not what --write would write

Par time is the frames the level's replay takes to win, kept by the replay runner in
replays/figures/<Level>.json (tools/run_replays.py build/release/fernhop replays --write-figures).
Worlds: levels 1-15 and LevelBoss1, 16-30 and LevelBoss2, 31-45 and LevelBoss3. What an object is comes from
the folder of its template's game classes: enemies/ and bosses/ are enemies, mechanics/ mechanics, pickups/
pickups; the one-way platform templates and one-way tiles are mechanics too.
"""
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
LEVELS = os.path.join(ROOT, 'assets', 'levels')
TEMPLATES = os.path.join(ROOT, 'assets', 'templates')
FIGURES = os.path.join(ROOT, 'replays', 'figures')
DOC = os.path.join(ROOT, 'docs', 'levels.md')
FOLDERS = {'enemies': 'enemies', 'bosses': 'enemies', 'mechanics': 'mechanics', 'pickups': 'pickups'}
NOT_COUNTED = {'AmbushZone'}  # the ambush monster's trigger zone: the monster is counted
FRAME_RATE = 60
WORLDS = 3
PER_WORLD = 15


def class_folders():
    """Game class name -> its folder, from the headers."""
    out = {}
    for folder in FOLDERS:
        path = os.path.join(ROOT, folder)
        if os.path.isdir(path):
            for f in os.listdir(path):
                if f.endswith('.h'):
                    out[f[:-2]] = folder
    return out


def template_kinds(classes):
    """Template name -> 'enemies', 'mechanics', 'pickups' or None."""
    kinds = {}
    for f in sorted(os.listdir(TEMPLATES)):
        if not f.endswith('.json'):
            continue
        name = f[:-5]
        with open(os.path.join(TEMPLATES, f), encoding='utf-8') as fh:
            doc = json.load(fh)
        found, one_way = [], False
        stack = [doc.get('root', {})]
        while stack:
            o = stack.pop(0)
            for c in o.get('components', []):
                if c.get('class') in classes:
                    found.append(FOLDERS[classes[c['class']]])
                if c.get('oneWay'):
                    one_way = True
            stack.extend(o.get('children', []))
        kinds[name] = found[0] if found else ('mechanics' if one_way else None)
    return kinds


def properties(thing):
    return {p['name']: p.get('value') for p in thing.get('properties', [])}


def one_way_gids(m):
    """Global tile ids of the map's tiles that carry oneway = true."""
    gids = set()
    for ts in m.get('tilesets', []):
        first = ts.get('firstgid', 1)
        data = ts
        if 'source' in ts:
            try:
                with open(os.path.join(LEVELS, ts['source']), encoding='utf-8') as fh:
                    data = json.load(fh)
            except (OSError, ValueError):
                continue
        for t in data.get('tiles', []):
            if properties(t).get('oneway') is True:
                gids.add(first + t['id'])
    return gids


def objects(layers):
    for layer in layers:
        if layer.get('type') == 'objectgroup':
            yield from layer.get('objects', [])
        elif layer.get('type') == 'group':
            yield from objects(layer.get('layers', []))


def tile_layers(layers):
    for layer in layers:
        if layer.get('type') == 'tilelayer':
            yield layer
        elif layer.get('type') == 'group':
            yield from tile_layers(layer.get('layers', []))


def describe(counts):
    return ', '.join(f'{k} {n}' if n > 1 else k for k, n in sorted(counts.items())) or '—'


def level_row(name, kinds):
    with open(os.path.join(LEVELS, name + '.tmj'), encoding='utf-8') as fh:
        m = json.load(fh)
    found = {'enemies': {}, 'mechanics': {}, 'pickups': {}}
    checkpoints = 0
    for o in objects(m.get('layers', [])):
        cls = o.get('class') or o.get('type') or ''
        if cls == 'Checkpoint':
            checkpoints += 1
            continue
        kind = kinds.get(cls)
        if kind and cls not in NOT_COUNTED:
            found[kind][cls] = found[kind].get(cls, 0) + 1
    one_way = one_way_gids(m)
    tiles = sum(1 for layer in tile_layers(m.get('layers', [])) for g in layer.get('data', [])
                if isinstance(g, int) and (g & 0x0fffffff) in one_way)
    if tiles:
        found['mechanics']['one-way tiles'] = tiles
    par = '—'
    try:
        with open(os.path.join(FIGURES, name + '.json'), encoding='utf-8') as fh:
            frames = json.load(fh).get('frames')
        if frames:
            par = f'{frames} ({frames / FRAME_RATE:.1f} s)'
    except (OSError, ValueError):
        pass
    idea = str(properties(m).get('idea') or '—').replace('|', '\\|')
    return (f"| {name} | {m.get('width')} x {m.get('height')} | {par} | {describe(found['enemies'])} | "
            f"{describe(found['mechanics'])} | {describe(found['pickups'])} | {checkpoints} | {idea} |")


def world_of(name):
    n = re.fullmatch(r'Level(\d+)', name)
    if n:
        return (int(n.group(1)) - 1) // PER_WORLD + 1, int(n.group(1))
    b = re.fullmatch(r'LevelBoss(\d+)', name)
    if b:
        return int(b.group(1)), 1000
    return None


def catalogue():
    kinds = template_kinds(class_folders())
    names = [f[:-4] for f in os.listdir(LEVELS) if f.endswith('.tmj') and not f.startswith('.')]
    placed = sorted((world_of(n), n) for n in names if world_of(n))
    out = ['# Levels', '',
           'Generated by `tools/level_table.py --write` from the maps in `assets/levels/` and the replays\' figures in',
           '`replays/figures/`; do not edit by hand. Par is the frames the level\'s replay takes to win (60 a second).',
           'Counts follow each kind when more than one.', '']
    for world in range(1, WORLDS + 1):
        out += [f'## World {world}: levels {(world - 1) * PER_WORLD + 1} to {world * PER_WORLD} and LevelBoss{world}', '',
                '| level | size (tiles) | par (frames) | enemies | mechanics | pickups | checkpoints | idea |',
                '|---|---|---|---|---|---|---|---|']
        rows = [level_row(n, kinds) for (w, _), n in placed if w == world]
        out += rows or ['| — | | | | | | | |']
        out.append('')
    return '\n'.join(out)


def main(argv):
    text = catalogue()
    if '--write' in argv:
        with open(DOC, 'w', encoding='utf-8', newline='\n') as fh:
            fh.write(text)
        print(f'wrote {os.path.relpath(DOC, ROOT)}')
        return 0
    if '--check' in argv:
        try:
            with open(DOC, encoding='utf-8') as fh:
                kept = fh.read()
        except OSError:
            kept = None
        if kept != text:
            print('FAIL docs/levels.md is out of date with the maps or the replays\' figures: '
                  'run tools/level_table.py --write (after tools/run_replays.py build/release/fernhop replays '
                  '--write-figures when a replay changed)')
            print('0 passed, 1 failed')
            return 1
        print('ok   docs/levels.md is up to date')
        print('1 passed, 0 failed')
        return 0
    sys.stdout.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
