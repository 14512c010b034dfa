"""The hero: a small fern-green hopping creature in a red cap, facing right.

Frames are 32x42 with the pivot at the centre of the feet. Every pose is a set of
numbers (body offset and squash, feet, arms, face) fed to one drawing routine, so the
boot overlay can be drawn at exactly the same feet positions.
"""
import math
import pixelkit as pk

W, H = 32, 42
FEET = (0.5, 0.0)

# pose fields: bx, by body offset; sq squash (+ wider/shorter); feet [(x, y)] back, front;
# arms [(sx, sy, hx, hy)] back, front (shoulder -> hand); eyes; mouth; lean (deg, clockwise)
BASE = dict(bx=0, by=0, sq=0, feet=[(11, 38.5), (20, 38.5)], arms=[(8, 31, 6, 35), (24, 33, 26, 36)],
            eyes='open', mouth='smile', lean=0, cap=0)

POSES = {
    'idle0': {},
    'idle1': dict(by=1, sq=0.7, arms=[(8, 32, 5.5, 36), (24, 33.5, 26.5, 36.5)]),
    'run0': dict(by=-1, feet=[(7, 37.5), (23, 38.5)], arms=[(8, 30, 11, 34), (24, 33, 21, 36)], lean=6),
    'run1': dict(by=0, sq=0.5, feet=[(12, 38.5), (18, 37)], arms=[(8, 30, 7, 34), (24, 33, 25, 36)], lean=6),
    'run2': dict(by=-1, feet=[(23, 38.5), (8, 37.5)], arms=[(8, 30, 4, 32), (24, 33, 28, 34)], lean=6),
    'run3': dict(by=0, sq=0.5, feet=[(18, 37), (12, 38.5)], arms=[(8, 30, 7, 34), (24, 33, 25, 36)], lean=6),
    'jump': dict(by=-3, sq=-1.2, feet=[(11, 35), (20, 36)], arms=[(8, 27, 3, 21), (24, 29, 29, 23)],
                 mouth='open', lean=-4),
    'fall': dict(by=-2, sq=-0.6, feet=[(10, 38.5), (21, 38.5)], arms=[(8, 28, 2, 24), (24, 29, 30, 25)],
                 eyes='wide', mouth='o'),
    'cling': dict(bx=0, by=-2, feet=[(20, 36), (26, 38.5)], arms=[(20, 32, 29, 31), (24, 29, 29, 24)],
                  eyes='wince', mouth='flat', lean=5),
    'fire0': dict(feet=[(9, 38.5), (21, 38.5)], arms=[(8, 30, 6, 34), (24, 31, 30, 29)], mouth='open'),
    'fire1': dict(bx=-1, feet=[(9, 38.5), (21, 38.5)], arms=[(8, 30, 5, 34), (24, 31, 28, 31)], mouth='smile'),
    'hit': dict(bx=0, by=-1, feet=[(9, 38.5), (18, 37)], arms=[(8, 28, 3, 25), (23, 30, 27, 26)],
                eyes='wince', mouth='o', lean=-8, cap=-2),
    'death0': dict(by=-2, feet=[(10, 37), (21, 37)], arms=[(8, 27, 3, 20), (24, 29, 29, 23)],
                   eyes='x', mouth='o', cap=-3),
    'death1': dict(by=-4, sq=-0.8, feet=[(9, 36), (22, 36)], arms=[(8, 26, 2, 18), (24, 28, 30, 21)],
                   eyes='x', mouth='o', cap=-5),
}


def pose(name):
    p = dict(BASE)
    p.update(POSES[name])
    return p


def draw_hero(ctx, p):
    c = ctx.ramps('hero')
    col = ctx.colours('hero')
    cv = pk.Canvas(W, H)
    bx, by, sq = p['bx'], p['by'], p['sq']
    cx, cy = 15.5 + bx, 28.0 + by
    rx, ry = 10.5 + sq, 10.5 - sq
    # back foot and arm sit behind the body
    (fbx, fby), (ffx, ffy) = p['feet']
    cv.ellipse(fbx, fby, 4.2, 2.4, c['shoe'].shadow)
    a = p['arms'][0]
    cv.capsule(a[0] + bx, a[1] + by, a[2] + bx, a[3] + by, 1.8, pk.Ramp(c['skin'].shadow), edge=True)
    cv.ellipse(cx, cy, rx, ry, c['skin'])
    cv.ellipse(cx + 2.5, cy + 4.5, rx * 0.55, ry * 0.45, c['belly'], style='sphere')
    cv.ellipse(cx - 5.5, cy + 1.5, 1.8, 1.2, col['cheek'])
    cv.ellipse(ffx, ffy, 4.4, 2.5, c['shoe'])
    draw_face(cv, p, cx, cy, col)
    draw_cap(cv, c, cx, cy - ry - 1.5 + p['cap'] * 0.3, p['cap'])
    a = p['arms'][1]
    cv.capsule(a[0] + bx, a[1] + by, a[2] + bx, a[3] + by, 1.9, c['skin'], edge=True)
    cv.outline()
    if p['lean']:
        cv = cv.rotate(p['lean'], 16, 38)
    return cv


def draw_face(cv, p, cx, cy, col):
    ex = [cx + 3.5, cx + 8.0]
    ey = cy - 1.0
    white, pupil = col['eye'], col['pupil']
    kind = p['eyes']
    for i, x in enumerate(ex):
        if kind in ('open', 'wide'):
            ry = 3.6 if kind == 'open' else 4.0
            cv.ellipse(x, ey, 2.3, ry, white, style='flat')
            cv.rect(int(x), int(ey - 1.5), 2, 3 if kind == 'open' else 2, pupil, style='flat')
            cv.set(int(x), int(ey - 2), white)
        elif kind == 'wince':
            cv.line(x - 2, ey - 2, x + 1, ey, pupil)
            cv.line(x + 1, ey, x - 2, ey + 2, pupil)
        elif kind == 'x':
            cv.line(x - 2, ey - 2, x + 1, ey + 1, pupil)
            cv.line(x - 2, ey + 1, x + 1, ey - 2, pupil)
    mx, my = int(cx + 6), int(cy + 3)
    m = p['mouth']
    if m == 'smile':
        cv.hline(mx - 1, mx + 1, my, pupil)
        cv.set(mx - 2, my - 1, pupil)
        cv.set(mx + 2, my - 1, pupil)
    elif m == 'open':
        cv.ellipse(mx + 0.5, my + 0.5, 2.2, 1.8, pupil, style='flat')
        cv.hline(mx - 1, mx + 1, my + 1, pk.hexc('#ff6a7a'))
    elif m == 'o':
        cv.ellipse(mx + 0.5, my + 0.5, 1.3, 1.7, pupil, style='flat')
    else:
        cv.hline(mx - 1, mx + 2, my, pupil)


def draw_cap(cv, c, cx, top, tilt):
    cap = pk.Canvas(W, H)
    cap.ellipse(cx - 0.5, top + 6.5, 10.5, 7.5, c['cap'])
    for y in range(int(top + 7), H):
        for x in range(W):
            cap.clear(x, y)
    cap.capsule(cx + 2, top + 6.5, cx + 12.5, top + 7.5, 1.7, c['brim'])
    # leaf emblem
    cap.ellipse(cx - 1.5, top + 3.2, 2.4, 1.5, c['sprout'].light, style='flat')
    cap.set(int(cx - 1.5), int(top + 3), c['sprout'].shadow)
    # fern sprout curling out of the top
    sx, sy = cx - 3, top + 1
    cap.capsule(sx, sy, sx - 1, sy - 5, 0.9, c['sprout'], style='flat')
    cap.arc(sx + 1.2, sy - 6, 2.2, 180, 450, c['sprout'].base)
    cap.ellipse(sx - 3.2, sy - 3, 2.2, 1.2, c['sprout'].light, style='flat')
    cap.ellipse(sx + 1.8, sy - 2.2, 1.8, 1.0, c['sprout'].base, style='flat')
    if tilt:
        cap = cap.rotate(tilt * 3, cx, top + 6)
    cv.paste(cap, 0, 0)


def draw_boot(ctx, p):
    """Boots over the feet of the matching hero pose: golden with a little white wing."""
    c = ctx.ramps('hero')
    cv = pk.Canvas(W, H)
    for (fx, fy) in p['feet']:
        cv.rect(fx - 3.5, fy - 7, 6, 7, c['boot'])
        cv.ellipse(fx + 0.8, fy - 0.3, 4.8, 2.6, c['boot'])
        cv.rect(fx - 4, fy - 8, 7, 2, c['wing'], style='flat')
        cv.hline(int(fx - 4), int(fx + 5), int(fy + 2), c['shoe'].line)
        cv.hline(int(fx - 3), int(fx + 4), int(fy + 1), c['shoe'].shadow)
        wx, wy = fx - 4, fy - 5
        cv.poly([(wx, wy), (wx - 5, wy - 4), (wx - 3.5, wy - 1), (wx - 5.5, wy + 0), (wx - 3, wy + 2), (wx, wy + 2)],
                c['wing'], style='flat')
    cv.outline()
    if p['lean']:
        cv = cv.rotate(p['lean'], 16, 38)
    return cv


def magnet_ring(ctx, i, n=4):
    col = ctx.colours('hero')
    size = 56
    cv = pk.Canvas(size, size)
    c0 = size / 2.0
    ring = pk.with_alpha(col['magnet'], 220)
    for k in range(48):
        a = math.radians(k * 7.5 + i * 90.0 / n)
        if (k // 4) % 2:
            continue
        for r in (25.5, 24.5, 23.5):
            cv.set(int(c0 + math.cos(a) * r), int(c0 + math.sin(a) * r), ring)
    inner = pk.with_alpha(pk.mix(col['magnet'], (255, 255, 255, 255), 0.5), 110)
    for k in range(64):
        a = math.radians(k * 360 / 64.0)
        cv.set(int(c0 + math.cos(a) * 21), int(c0 + math.sin(a) * 21), inner)
    for k in range(3):
        a = math.radians(i * 30 + k * 120)
        sx, sy = c0 + math.cos(a) * 24.5, c0 + math.sin(a) * 24.5
        spark(cv, int(sx), int(sy), pk.hexc('#ffffff'), 2)
    return cv


def spark(cv, x, y, col, r):
    for d in range(-r, r + 1):
        cv.set(x + d, y, col)
        cv.set(x, y + d, col)


def hero_bullet(ctx, i):
    col = ctx.colours('hero')
    cv = pk.Canvas(14, 14)
    glow = pk.with_alpha(col['spore'], 70)
    cv.circle(7, 7, 6.5 - i * 0.5, glow, style='flat')
    cv.circle(7, 7, 4.0, pk.Ramp(col['spore']))
    cv.circle(6.2, 6.2, 1.5, pk.hexc('#ffffff'), style='flat')
    return cv


def build(ctx, atlas):
    def h(name):
        return draw_hero(ctx, pose(name))

    atlas.anim('hero/idle', [h('idle0'), h('idle1')], fps=3, pivot=FEET)
    atlas.anim('hero/run', [h('run%d' % i) for i in range(4)], fps=10, pivot=FEET)
    atlas.anim('hero/jump', [h('jump')], fps=1, loop=False, pivot=FEET)
    atlas.anim('hero/fall', [h('fall')], fps=1, loop=False, pivot=FEET)
    atlas.anim('hero/cling', [h('cling')], fps=1, loop=False, pivot=FEET)
    atlas.anim('hero/fire', [h('fire0'), h('fire1')], fps=10, loop=False, pivot=FEET)
    atlas.anim('hero/hit', [h('hit')], fps=1, loop=False, pivot=FEET)
    atlas.anim('hero/death', [h('death0'), h('death1')], fps=4, loop=False, pivot=FEET)

    def b(name):
        return draw_boot(ctx, pose(name))
    atlas.anim('boot/idle', [b('idle0'), b('idle1')], fps=3, pivot=FEET)
    atlas.anim('boot/run', [b('run%d' % i) for i in range(4)], fps=10, pivot=FEET)
    atlas.anim('boot/jump', [b('jump')], fps=1, loop=False, pivot=FEET)
    atlas.anim('boot/cling', [b('cling')], fps=1, loop=False, pivot=FEET)

    atlas.anim('effect/magnet', [magnet_ring(ctx, i) for i in range(4)], fps=8)
    atlas.anim('bullet/hero', [hero_bullet(ctx, i) for i in range(2)], fps=12)
