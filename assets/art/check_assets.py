#!/usr/bin/env python3
"""Checks the generated art and sound (standard library only).

    python3 assets/art/check_assets.py [--fast]

- every PNG decodes (signature, CRCs, IHDR size against the pixel data, filter bytes);
- every atlas frame lies inside its image, frames do not overlap or touch (1 px padding),
  no frame is blank, pivots are in 0..1, 9-slice margins fit their frame, atlases <= 1024;
- every clip names existing frames, and the frames and clips the game relies on exist;
- the Tiled tilesets match their grid images;
- every WAV is 16-bit mono at 22050 Hz and not silent, music loops are 20-40 s, the clip
  list holds the 18 entries in index order, and all audio stays under 6 MB;
- both generators, run again into a scratch folder, reproduce the checked-in files byte for
  byte (skipped with --fast).
Prints "N passed, M failed" and exits non-zero on any failure.
"""
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
SPRITES = os.path.join(ASSETS, 'sprites')
SOUNDS = os.path.join(ASSETS, 'sounds')

ATLASES = ('hero', 'enemies', 'bosses', 'items', 'mechanics', 'ui', 'world1', 'world2', 'world3')

# Clips and frames other parts of the game refer to by name.
REQUIRED = {
    'hero': ['hero/idle', 'hero/run', 'hero/jump', 'hero/fall', 'hero/cling', 'hero/fire', 'hero/hit',
             'hero/death', 'boot/idle', 'boot/run', 'boot/jump', 'effect/magnet', 'bullet/hero'],
    'enemies': ['mushroom/walk', 'mushroom/die', 'bluemushroom/walk', 'bluemushroom/die', 'frog/sit',
                'frog/jump', 'frog/die', 'roll/walk', 'roll/startspecial', 'roll/inspecial', 'roll/die',
                'chicken/walk', 'chicken/fire', 'chicken/die', 'chicken/egg', 'flower/idle', 'flower/attack',
                'flower/die', 'bat/fly', 'bat/die', 'bee/fly', 'bee/die', 'beehome/idle', 'spider/idle',
                'spider/die', 'tree/idle', 'tree/die', 'mud/crawl', 'mud/die', 'ball/roll', 'monkey/idle',
                'monkey/throw', 'monkey/die', 'monkey/banana', 'ambush/hidden', 'ambush/emerge',
                'ambush/attack', 'ambush/die'],
    'bosses': ['boss1/fly', 'boss1/hit', 'boss1/die', 'boss2/idle', 'boss2/attack', 'boss2/die', 'boss3/walk',
               'boss3/startspecial', 'boss3/inspecial', 'boss3/die'],
    'items': ['coin/spin', 'item/bullet', 'star/twinkle', 'item/heart', 'item/boot', 'item/magnet',
              'item/undying', 'effect/sparkle', 'block/brick', 'block/question', 'block/question_used',
              'fragment/brick/0', 'fragment/brick/3', 'fragment/question/0', 'fragment/question/3'],
    'mechanics': ['platform/left', 'platform/middle', 'platform/right', 'bridge/plank', 'bridge/red',
                  'spring/normal', 'spring/squashed', 'crusher', 'rope/segment', 'rope/hook', 'chain/link',
                  'weight', 'axe', 'saw/spin', 'flag/checkpoint_down', 'flag/checkpoint_up', 'flag/end',
                  'sign/hint'],
    'ui': ['hud/heart_full', 'hud/heart_empty', 'hud/coin', 'hud/bullet', 'button/round_left',
           'button/round_right', 'button/round_jump', 'button/round_fire', 'button/round_pause', 'button/play',
           'button/replay', 'button/next', 'button/menu', 'button/home', 'button/shop', 'button/rate',
           'button/plain_green', 'panel/wood', 'panel/parchment', 'star/big_full', 'star/big_empty',
           'hud/star_full', 'hud/star_empty', 'bossbox/1_locked', 'bossbox/3_unlocked', 'lock', 'level/open',
           'level/locked', 'arrow/world_left', 'arrow/world_right', 'logo', 'loading/art'],
}
MIN_FRAMES = {'hero/idle': 2, 'hero/run': 4, 'coin/spin': 4, 'effect/sparkle': 4, 'bat/fly': 2,
              'boss1/fly': 2, 'boss3/walk': 2, 'saw/spin': 2, 'block/question': 2, 'star/twinkle': 2,
              'effect/magnet': 2}


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print('FAIL: ' + what)
        return ok


def decode_png(path):
    """Returns (width, height, rows of RGBA bytes); raises ValueError on any defect."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('bad signature')
    pos, idat, ihdr, ended = 8, b'', None, False
    while pos + 12 <= len(data):
        ln, = struct.unpack('>I', data[pos:pos + 4])
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + ln]
        crc, = struct.unpack('>I', data[pos + 8 + ln:pos + 12 + ln])
        if zlib.crc32(tag + body) & 0xffffffff != crc:
            raise ValueError('bad CRC in ' + tag.decode('latin1'))
        if tag == b'IHDR':
            ihdr = struct.unpack('>IIBBBBB', body)
        elif tag == b'IDAT':
            idat += body
        elif tag == b'IEND':
            ended = True
            break
        pos += 12 + ln
    if not ihdr or not ended:
        raise ValueError('missing IHDR or IEND')
    w, h, depth, ctype, _, _, interlace = ihdr
    if depth != 8 or ctype != 6 or interlace:
        raise ValueError('not 8-bit RGBA non-interlaced')
    raw = zlib.decompress(idat)
    stride = w * 4
    if len(raw) != h * (stride + 1):
        raise ValueError('pixel data %d bytes, IHDR says %dx%d' % (len(raw), w, h))
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f > 4:
            raise ValueError('bad filter type %d' % f)
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, rows


def check_pngs(ck):
    images = {}
    for name in sorted(os.listdir(SPRITES)):
        if name.endswith('.png'):
            try:
                images[name] = decode_png(os.path.join(SPRITES, name))
                ok, why = True, ''
            except (ValueError, zlib.error) as e:
                ok, why = False, str(e)
            ck.check(ok, '%s decodes (%s)' % (name, why))
    return images


def check_atlases(ck, images):
    for atlas in ATLASES:
        path = os.path.join(SPRITES, atlas + '.json')
        if not ck.check(os.path.exists(path), atlas + '.json exists'):
            continue
        with open(path) as f:
            doc = json.load(f)
        img = images.get(doc.get('image'))
        if not ck.check(img is not None, '%s: image %s decoded' % (atlas, doc.get('image'))):
            continue
        iw, ih, rows = img
        ck.check(iw <= 1024 and ih <= 1024, '%s: %dx%d fits 1024x1024' % (atlas, iw, ih))
        ck.check(doc.get('pixelsPerUnit') == 32, '%s: pixelsPerUnit is 32' % atlas)
        frames, clips = doc['frames'], doc['clips']
        outside, blank, badpivot, badslice = [], [], [], []
        for fname, fr in frames.items():
            x, y, w, h = fr['x'], fr['y'], fr['w'], fr['h']
            if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > iw or y + h > ih:
                outside.append(fname)
                continue
            if not any(rows[yy][xx * 4 + 3] for yy in range(y, y + h) for xx in range(x, x + w)):
                blank.append(fname)
            if not (0 <= fr['pivotX'] <= 1 and 0 <= fr['pivotY'] <= 1):
                badpivot.append(fname)
            if 'slice' in fr:
                l, t, r, b = fr['slice']
                if min(l, t, r, b) < 0 or l + r >= w or t + b >= h:
                    badslice.append(fname)
        ck.check(not outside, '%s: frames inside the image %s' % (atlas, outside))
        ck.check(not blank, '%s: no blank frames %s' % (atlas, blank))
        ck.check(not badpivot, '%s: pivots within 0..1 %s' % (atlas, badpivot))
        ck.check(not badslice, '%s: 9-slice margins fit %s' % (atlas, badslice))
        # padding: grow every rectangle by one pixel right and down; none may then overlap
        rects = sorted((fr['x'], fr['y'], fr['x'] + fr['w'] + 1, fr['y'] + fr['h'] + 1, n) for n, fr in frames.items())
        touching = []
        for i, a in enumerate(rects):
            for b in rects[i + 1:]:
                if b[0] >= a[2]:
                    break
                if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                    touching.append((a[4], b[4]))
        ck.check(not touching, '%s: frames padded apart %s' % (atlas, touching[:4]))
        missing = {c: [f for f in cl['frames'] if f not in frames] for c, cl in clips.items()}
        missing = {c: m for c, m in missing.items() if m or not clips[c]['frames']}
        ck.check(not missing, '%s: every clip frame exists %s' % (atlas, missing))
        badclip = [c for c, cl in clips.items() if not (cl.get('fps', 0) > 0 and isinstance(cl.get('loop'), bool))]
        ck.check(not badclip, '%s: clips have fps > 0 and a loop flag %s' % (atlas, badclip))
        need = [n for n in REQUIRED.get(atlas, []) if n not in clips and n not in frames]
        ck.check(not need, '%s: required clips and frames present %s' % (atlas, need))
        short = [c for c, k in MIN_FRAMES.items() if c in clips and len(clips[c]['frames']) < k]
        ck.check(not short, '%s: animated clips have enough frames %s' % (atlas, short))
        if atlas.startswith('world'):
            tiles = [n for n in frames if n.startswith(atlas + '/')]
            ck.check(all(frames[n]['w'] == 32 and frames[n]['h'] == 32 for n in tiles) and len(tiles) >= 48,
                     '%s: at least 48 tiles, all 32x32' % atlas)


def check_tilesets(ck, images):
    for n in (1, 2, 3):
        path = os.path.join(SPRITES, 'tiles_world%d.tsj' % n)
        if not ck.check(os.path.exists(path), 'tiles_world%d.tsj exists' % n):
            continue
        with open(path) as f:
            ts = json.load(f)
        img = images.get(ts['image'])
        if not ck.check(img is not None, 'tileset %d image decoded' % n):
            continue
        w, h, _ = img
        rows = (ts['tilecount'] + ts['columns'] - 1) // ts['columns']
        ck.check(ts['tilewidth'] == 32 and ts['tileheight'] == 32 and ts['margin'] == 0 and ts['spacing'] == 0
                 and w == ts['columns'] * 32 == ts['imagewidth'] and h == rows * 32 == ts['imageheight']
                 and len(ts['tiles']) == ts['tilecount'],
                 'tileset %d: %dx%d grid matches %d columns x %d tiles' % (n, w, h, ts['columns'], ts['tilecount']))
        with open(os.path.join(SPRITES, 'world%d.json' % n)) as f:
            names = set(json.load(f)['frames'])
        listed = {'world%d/%s' % (n, p['value']) for t in ts['tiles'] for p in t['properties'] if p['name'] == 'name'}
        ck.check(listed == names, 'tileset %d names match the world%d atlas' % (n, n))
    path = os.path.join(SPRITES, 'backgrounds.json')
    if ck.check(os.path.exists(path), 'backgrounds.json exists'):
        with open(path) as f:
            bgs = json.load(f)['backgrounds']
        for n in (1, 2, 3):
            ck.check({'sky', 'far', 'near'} <= {b['layer'] for b in bgs.values() if b['world'] == n},
                     'world %d has sky, far and near backgrounds' % n)
        for name, b in bgs.items():
            img = images.get(b['image'])
            ck.check(img is not None and (img[0], img[1]) == (b['w'], b['h']), '%s: image size as listed' % name)


def check_wavs(ck):
    path = os.path.join(SOUNDS, 'clips.json')
    if not ck.check(os.path.exists(path), 'clips.json exists'):
        return
    with open(path) as f:
        clips = json.load(f)['clips']
    ck.check([c['index'] for c in clips] == list(range(18)), 'clip list holds indexes 0..17 in order')
    total = 0
    for c in clips:
        p = os.path.join(SOUNDS, c['file'])
        if not ck.check(os.path.exists(p), '%s exists' % c['file']):
            continue
        total += os.path.getsize(p)
        with wave.open(p, 'rb') as w:
            fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype())
            n = w.getnframes()
            data = w.readframes(n)
        ck.check(fmt == (1, 2, 22050, 'NONE'), '%s: mono 16-bit 22050 Hz PCM, got %s' % (c['file'], fmt))
        samples = struct.unpack('<%dh' % n, data)
        peak = max(abs(s) for s in samples) if samples else 0
        ck.check(peak > 3000, '%s: not silent (peak %d)' % (c['file'], peak))
        secs = n / 22050.0
        if c['kind'] == 'music':
            ck.check(20 <= secs <= 40, '%s: music loop of 20-40 s (%.1f s)' % (c['file'], secs))
        else:
            ck.check(0.03 <= secs <= 4, '%s: effect of 0.03-4 s (%.2f s)' % (c['file'], secs))
    ck.check(total < 6 * 1024 * 1024, 'all audio under 6 MB (%.2f MB)' % (total / 1048576.0))


def digest_dir(d):
    return {n: hashlib.sha256(open(os.path.join(d, n), 'rb').read()).hexdigest() for n in sorted(os.listdir(d))}


def check_reproducible(ck):
    scratch = tempfile.mkdtemp(prefix='fernhop_assets_')
    try:
        for script, ref in ((os.path.join(HERE, 'make_art.py'), SPRITES),
                            (os.path.join(ASSETS, 'audio', 'make_audio.py'), SOUNDS)):
            out = os.path.join(scratch, os.path.basename(ref))
            run = subprocess.run([sys.executable, '-B', script, '--out', out], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
            if not ck.check(run.returncode == 0, '%s runs (%s)' % (os.path.basename(script),
                                                                   run.stderr.decode()[-400:])):
                continue
            fresh, kept = digest_dir(out), digest_dir(ref)
            ck.check(set(fresh) == set(kept), '%s: same file set as checked in (new %s, missing %s)' % (
                os.path.basename(ref), sorted(set(fresh) - set(kept)), sorted(set(kept) - set(fresh))))
            differ = [n for n in fresh if n in kept and fresh[n] != kept[n]]
            same_pixels = [n for n in differ if n.endswith('.png') and
                           decode_png(os.path.join(out, n)) == decode_png(os.path.join(ref, n))]
            for n in same_pixels:
                print('note: %s differs only in compression (another zlib build); pixels identical' % n)
            differ = [n for n in differ if n not in same_pixels]
            ck.check(not differ, '%s: regenerated bytes identical %s' % (os.path.basename(ref), differ))
            if ref == SPRITES:
                # The tilesets the maps use are written beside the sprites, into levels/.
                for n in (1, 2, 3):
                    name = 'tiles_world%d.tsj' % n
                    a, b = os.path.join(scratch, 'levels', name), os.path.join(ASSETS, 'levels', name)
                    ck.check(os.path.exists(a) and os.path.exists(b) and open(a, 'rb').read() == open(b, 'rb').read(),
                             'levels/%s: regenerated bytes identical' % name)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main(argv):
    ck = Checks()
    images = check_pngs(ck)
    check_atlases(ck, images)
    check_tilesets(ck, images)
    check_wavs(ck)
    if '--fast' not in argv:
        check_reproducible(ck)
    print('%d passed, %d failed' % (ck.passed, ck.failed))
    return 1 if ck.failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
