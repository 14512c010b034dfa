#!/usr/bin/env python3
"""Shows the objects of a level in Tiled as what they are: the template palette and the map conversion.

    tools/tiled_objects.py                  rebuild the palette, convert every map in assets/levels
    tools/tiled_objects.py MAP.tmj ...      rebuild the palette, convert these maps
    tools/tiled_objects.py --check [MAP ...] change nothing; exit 1 when the palette or a map is not up to date

The palette is an image-collection tileset, assets/levels/objects.tsj, with one tile per template a designer
places (pickups, blocks, enemies, mechanics, checkpoints, the end flag, the start point). Each tile's picture,
assets/levels/objects/<Template>.png, is drawn from the template's sprites at their true size, padded so that
the middle of the picture is the template's origin: a tile object stands in Tiled where the game puts the copy,
because the game places a tile object at its middle. The tile's class is the template's name, so an object
placed from the palette is a copy of that template without typing its class.

Converting a map adds the palette to its tilesets (once) and turns every point whose class is a palette
template into a tile object of that picture around the same point; tile objects already there are fitted to
their picture again. Running it again changes nothing. Rectangles (zones, templates drawn at a size) and
points of other classes stay as they are. Palette tile ids only grow: a new template is appended to PALETTE.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
ART = os.path.join(ROOT, 'assets', 'art')
sys.path.insert(0, ART)
sys.dont_write_bytecode = True
import pixelkit as pk  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from whole_file import write_bytes, write_text  # noqa: E402
from check_assets import decode_png  # noqa: E402

SPRITES = os.path.join(ROOT, 'assets', 'sprites')
TEMPLATES = os.path.join(ROOT, 'assets', 'templates')
LEVELS = os.path.join(ROOT, 'assets', 'levels')
PALETTE_FILE = os.path.join(LEVELS, 'objects.tsj')
PICTURES = 'objects'
PPU = 32
# Tile id = place in this list: append only.
PALETTE = [
    'StartPoint', 'Target', 'Checkpoint',
    'Coin', 'Star', 'Heart', 'BulletItem', 'ItemUnDying', 'Brick', 'Question',
    'Mushroom', 'BlueMushroom', 'Frog', 'RollEnemy', 'Chicken', 'Flower', 'Monkey', 'Bat', 'Spider', 'Tree',
    'Ball', 'MudMonster', 'BeeHome', 'AmbushMonster',
    'Spring', 'Saw', 'Crusher', 'FadingBridge', 'SinkingBridge', 'SwingingPlatform', 'PlatformSideways',
    'PlatformUpDown', 'ChainPlatform', 'StretchPlatform', 'Rocker', 'Rope', 'HangingWeight', 'Axe', 'HintSign',
    'OneWayPlatform', 'OneWayPlatformWorld2', 'OneWayPlatformWorld3',
    'Boss1', 'Boss2', 'Boss3',
]
# Templates that draw nothing of their own: the picture they show in Tiled.
STAND_IN = {'StartPoint': 'hero/idle/0'}


# ------------------------------------------------------------------ pictures
class Sprites:
    def __init__(self):
        self.frames, self.images = {}, {}
        for f in sorted(os.listdir(SPRITES)):
            if not f.endswith('.json') or f == 'backgrounds.json':
                continue
            with open(os.path.join(SPRITES, f), encoding='utf-8') as fh:
                doc = json.load(fh)
            if 'frames' not in doc:
                continue
            for name, fr in doc['frames'].items():
                self.frames[name] = (doc['image'], fr)
            for name, clip in doc.get('clips', {}).items():
                if clip.get('frames') and name not in self.frames:
                    self.frames[name] = self.frames.get(clip['frames'][0])

    def pixels(self, image):
        if image not in self.images:
            self.images[image] = decode_png(os.path.join(SPRITES, image))
        return self.images[image]

    def get(self, name):
        return self.frames.get(name)


def vec(v, n=2, default=0.0):
    if isinstance(v, (int, float)):
        return [float(v)] * n
    v = list(v or [])
    return [float(v[i]) if i < len(v) else default for i in range(n)]


def quads(node, sprites, ox=0.0, oy=0.0, sx=1.0, sy=1.0, top=True):
    """(frame, world-unit left, bottom, width, height, flip) of every sprite in the template tree."""
    out = []
    if not top:
        px, py = vec(node.get('position'), 2)
        ox, oy = ox + px * sx, oy + py * sy
        if 'scale' in node:
            k = vec(node['scale'], 2, 1.0)
            sx, sy = sx * k[0], sy * k[1]
    if node.get('active', True) is False and not top:
        return out
    for c in node.get('components', []):
        if c.get('class') != 'SpriteRenderer' or not c.get('sprite'):
            continue
        found = sprites.get(c['sprite'])
        if not found:
            continue
        image, fr = found
        w, h = fr['w'] / PPU * abs(sx), fr['h'] / PPU * abs(sy)
        left = ox - fr['pivotX'] * w
        bottom = oy - fr['pivotY'] * h
        out.append((image, fr, left, bottom, w, h, bool(c.get('flipX')) != (sx < 0)))
    for ch in node.get('children', []):
        out += quads(ch, sprites, ox, oy, sx, sy, False)
    return out


def picture(name, sprites):
    with open(os.path.join(TEMPLATES, name + '.json'), encoding='utf-8') as fh:
        root = json.load(fh)['root']
    qs = quads(root, sprites)
    if not qs and name in STAND_IN and sprites.get(STAND_IN[name]):
        image, fr = sprites.get(STAND_IN[name])
        w, h = fr['w'] / PPU, fr['h'] / PPU
        qs = [(image, fr, -fr['pivotX'] * w, -fr['pivotY'] * h, w, h, False)]
    if not qs:
        raise SystemExit(f'{name}: the template draws no sprite and has no stand-in picture')
    # Symmetric about the origin, whole even pixels, so the picture's middle is the template's origin.
    half_w = max(max(abs(q[2]), abs(q[2] + q[4])) for q in qs)
    half_h = max(max(abs(q[3]), abs(q[3] + q[5])) for q in qs)
    W = 2 * int(math.ceil(half_w * PPU - 1e-6))
    H = 2 * int(math.ceil(half_h * PPU - 1e-6))
    cv = pk.Canvas(max(W, 2), max(H, 2))
    for image, fr, left, bottom, w, h, flip in qs:
        iw, _, rows = sprites.pixels(image)
        dw, dh = int(round(w * PPU)), int(round(h * PPU))
        x0 = int(round(left * PPU + cv.w / 2))
        y0 = int(round(cv.h / 2 - (bottom + h) * PPU))
        for y in range(dh):
            sy_ = fr['y'] + min(fr['h'] - 1, y * fr['h'] // max(dh, 1))
            row = rows[sy_]
            for x in range(dw):
                sx_ = min(fr['w'] - 1, x * fr['w'] // max(dw, 1))
                if flip:
                    sx_ = fr['w'] - 1 - sx_
                i = (fr['x'] + sx_) * 4
                px = (row[i], row[i + 1], row[i + 2], row[i + 3])
                if px[3]:
                    cv.set(x0 + x, y0 + y, px)
    return cv


def palette_files():
    """{relative path: bytes} of the palette: the tileset and each picture."""
    sprites = Sprites()
    files, tiles = {}, []
    for i, name in enumerate(PALETTE):
        cv = picture(name, sprites)
        rel = PICTURES + '/' + name + '.png'
        files[rel] = pk.png_bytes(cv)
        tiles.append({'id': i, 'image': rel, 'imageheight': cv.h, 'imagewidth': cv.w, 'type': name})
    tsj = {'columns': 0, 'grid': {'height': 1, 'orientation': 'orthogonal', 'width': 1}, 'margin': 0,
           'name': 'objects', 'spacing': 0, 'tilecount': len(PALETTE), 'tiledversion': '1.8.2',
           'tileheight': max(t['imageheight'] for t in tiles), 'tiles': tiles,
           'tilewidth': max(t['imagewidth'] for t in tiles), 'type': 'tileset', 'version': '1.8'}
    files['objects.tsj'] = (json.dumps(tsj, indent=1) + '\n').encode()
    return files, {t['type']: (t['id'], t['imagewidth'], t['imageheight']) for t in tiles}


# ------------------------------------------------------------------ maps
def object_layers(layers):
    for layer in layers:
        if layer.get('type') == 'objectgroup':
            yield layer
        elif layer.get('type') == 'group':
            yield from object_layers(layer.get('layers', []))


def tileset_count(path, ref, map_dir):
    """How many tiles the map's tileset holds, so the palette's ids start after them. A tileset that cannot be
    read stops the conversion: guessing would give the palette ids that clash with the tileset's."""
    if 'tilecount' in ref:
        return ref['tilecount']
    source = ref.get('source')
    if not source:
        raise SystemExit(f'{path}: a tileset without "tilecount" or "source" (firstgid {ref.get("firstgid")})')
    try:
        with open(os.path.join(map_dir, source), encoding='utf-8') as fh:
            return json.load(fh)['tilecount']
    except (OSError, ValueError, KeyError, TypeError) as error:
        raise SystemExit(f'{path}: tileset {source}: cannot read its "tilecount" ({error})')


def num(v):
    """Whole numbers as ints, so a converted map reads as Tiled writes it."""
    v = round(v, 4)
    return int(v) if v == int(v) else v


def convert(m, path, pictures):
    map_dir = os.path.dirname(os.path.abspath(path))
    source = os.path.relpath(PALETTE_FILE, map_dir).replace(os.sep, '/')
    tilesets = m.setdefault('tilesets', [])
    ref = next((t for t in tilesets if os.path.basename(t.get('source', '')) == os.path.basename(PALETTE_FILE)), None)
    if ref is None:
        first = max([t.get('firstgid', 1) + tileset_count(path, t, map_dir) for t in tilesets] or [1])
        ref = {'firstgid': first, 'source': source}
        tilesets.append(ref)
    first = ref['firstgid']
    by_id = {tid: (name, w, h) for name, (tid, w, h) in pictures.items()}
    for layer in object_layers(m.get('layers', [])):
        for o in layer.get('objects', []):
            cls = o.get('class') or o.get('type') or ''
            if o.get('rotation'):
                # Tiled turns a tile object about its corner and the game about its middle: leave it as it is.
                print(f'note: {path}: object {o.get("id")} ({cls or "tile"}) is turned; left as it is')
                continue
            if 'gid' in o:
                local = (o['gid'] & 0x0fffffff) - first
                if local not in by_id:
                    continue
                name, w, h = by_id[local]
                # Fit to the picture again around the same middle.
                cx, cy = o['x'] + o.get('width', 0) / 2, o['y'] - o.get('height', 0) / 2
            elif o.get('point') and cls in pictures:
                name, (local, w, h) = cls, pictures[cls]
                cx, cy = o['x'], o['y']
                del o['point']
                o['gid'] = first + local
            else:
                continue
            o['width'], o['height'] = w, h
            o['x'], o['y'] = num(cx - w / 2), num(cy + h / 2)
    return m


def dump_like(m, original):
    text = json.dumps(m, indent=1, ensure_ascii=False)
    return text + ('\n' if original.endswith('\n') else '')


def main(argv):
    check = '--check' in argv
    maps = [a for a in argv if not a.startswith('--')]
    if not maps:
        maps = sorted(os.path.join(LEVELS, f) for f in os.listdir(LEVELS) if f.endswith('.tmj') and not f.startswith('.'))
    files, pictures = palette_files()
    stale = []
    for rel, data in files.items():
        path = os.path.join(LEVELS, rel)
        try:
            with open(path, 'rb') as fh:
                same = fh.read() == data
        except OSError:
            same = False
        if not same:
            stale.append(os.path.relpath(path, ROOT))
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                write_bytes(path, data)
    kept = set(files)
    # Dot files are another run's pictures on their way in (whole_file): not ours to judge or remove.
    for f in sorted(os.listdir(os.path.join(LEVELS, PICTURES))) if os.path.isdir(os.path.join(LEVELS, PICTURES)) else []:
        if PICTURES + '/' + f not in kept and not f.startswith('.'):
            stale.append(os.path.relpath(os.path.join(LEVELS, PICTURES, f), ROOT))
            if not check:
                try:
                    os.remove(os.path.join(LEVELS, PICTURES, f))
                except FileNotFoundError:
                    pass  # another run removed it first
    for path in maps:
        with open(path, encoding='utf-8') as fh:
            original = fh.read()
        # Compared as data: a map Tiled saved keeps Tiled's own layout until something really changes.
        converted = convert(json.loads(original), path, pictures)
        if converted != json.loads(original):
            text = dump_like(converted, original)
            stale.append(os.path.relpath(os.path.abspath(path), ROOT))
            if not check:
                write_text(path, text)
    if check:
        for s in stale:
            print(f'FAIL {s} is not up to date: run tools/tiled_objects.py')
        print(f'{len(maps) + len(files) - len(stale)} passed, {len(stale)} failed')
        return 1 if stale else 0
    for s in stale:
        print(f'wrote {s}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
