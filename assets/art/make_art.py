#!/usr/bin/env python3
"""Builds every sprite atlas, tileset and background of the game from the sources in this folder.

    python3 assets/art/make_art.py [--out DIR]

Sources: palettes.txt (base colours), glyphs.txt (icon and letter grids) and one drawing
module per group (hero, enemies, bosses, items, mechanics, worlds, ui). Output defaults to
assets/sprites/. Output is deterministic: same bytes on every run.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import pixelkit as pk  # noqa: E402

PPU = 32


def load_palettes(path):
    """[section] headers, then "name = #rrggbb  # optional comment" lines."""
    pals, cur = {}, None
    with open(path) as f:
        for raw in f:
            s = raw.strip()
            if not s or s.startswith('#'):
                continue
            if s.startswith('['):
                cur = pals.setdefault(s.strip('[]'), {})
                continue
            name, val = s.split('=', 1)
            cur[name.strip()] = val.split()[0]
    return pals


def load_glyphs(path):
    glyphs, name, rows = {}, None, []
    with open(path) as f:
        for raw in f:
            s = raw.rstrip('\n')
            if s.startswith('@glyph'):
                if name:
                    glyphs[name] = rows
                name, rows = s.split()[1], []
            elif s.startswith('#') and name is None:
                continue
            elif s.strip() == '':
                if name:
                    glyphs[name] = rows
                name, rows = None, []
            elif name:
                rows.append(s.strip())
    if name:
        glyphs[name] = rows
    return glyphs


class Atlas:
    def __init__(self, name):
        self.name = name
        self.frames = []
        self.clips = {}

    def add(self, name, canvas, pivot=(0.5, 0.5), slice_=None):
        if any(f.name == name for f in self.frames):
            raise ValueError('duplicate frame ' + name)
        self.frames.append(pk.Frame(name, canvas, pivot, slice_))
        return name

    def anim(self, clip, canvases, fps=8, loop=True, pivot=(0.5, 0.5)):
        names = [self.add('%s/%d' % (clip, i), c, pivot) for i, c in enumerate(canvases)]
        self.clips[clip] = {'frames': names, 'fps': fps, 'loop': loop}
        return names

    def write(self, out):
        w, h, pos = pk.pack(self.frames)
        sheet = pk.Canvas(w, h)
        frames = {}
        for f in self.frames:
            x, y = pos[f.name]
            sheet.paste(f.canvas, x, y)
            entry = {'x': x, 'y': y, 'w': f.canvas.w, 'h': f.canvas.h,
                     'pivotX': round(f.pivot[0], 4), 'pivotY': round(f.pivot[1], 4)}
            if f.slice:
                entry['slice'] = list(f.slice)
            frames[f.name] = entry
        image = self.name + '.png'
        pk.write_png(os.path.join(out, image), sheet)
        doc = {'image': image, 'pixelsPerUnit': PPU, 'frames': frames, 'clips': self.clips}
        write_json(os.path.join(out, self.name + '.json'), doc)
        return w, h


def write_json(path, doc):
    pk.write_file(path, (json.dumps(doc, indent=1, separators=(',', ': ')) + '\n').encode())


class Context:
    def __init__(self, out):
        self.out = out
        self.pal = load_palettes(os.path.join(HERE, 'palettes.txt'))
        self.glyphs = load_glyphs(os.path.join(HERE, 'glyphs.txt'))

    def colours(self, section):
        return {k: pk.hexc(v) for k, v in self.pal[section].items()}

    def ramps(self, section):
        return {k: pk.Ramp(v) for k, v in self.pal[section].items()}

    def glyph(self, name, ink, ink2=None):
        legend = {'#': ink, '+': ink2 or ink}
        return pk.grid_canvas(self.glyphs[name], legend)


def main(argv):
    out = os.path.join(os.path.dirname(HERE), 'sprites')
    if '--out' in argv:
        out = argv[argv.index('--out') + 1]
    os.makedirs(out, exist_ok=True)
    ctx = Context(out)

    import hero
    import enemies
    import bosses
    import items
    import mechanics
    import worlds
    import ui

    report = []
    for name, module in (('hero', hero), ('enemies', enemies), ('bosses', bosses), ('items', items),
                         ('mechanics', mechanics), ('ui', ui)):
        atlas = Atlas(name)
        module.build(ctx, atlas)
        w, h = atlas.write(out)
        report.append('%s.png %dx%d, %d frames' % (name, w, h, len(atlas.frames)))
    for line in worlds.build_all(ctx, Atlas, out):
        report.append(line)
    for line in report:
        print(line)


if __name__ == '__main__':
    main(sys.argv[1:])
