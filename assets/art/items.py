"""Pickups, collect effects and breakable blocks. All pivots at the centre."""
import math
import pixelkit as pk

WHITE = (255, 255, 255, 255)


def coin(ctx, i, n=6, size=20):
    r = ctx.ramps('items')
    cv = pk.Canvas(size, size)
    c0 = size / 2.0
    rad = size / 2.0 - 2
    w = abs(math.cos(math.pi * i / n)) * rad
    if w < 1.6:
        cv.rect(c0 - 1.5, c0 - rad, 3, rad * 2, r['gold'], style='bevel')
        cv.vline(int(c0 - 1), int(c0 - rad + 2), int(c0 + rad - 3), r['gold'].hi)
    else:
        cv.ellipse(c0, c0, w, rad, r['gold'])
        if w > 3:
            cv.ellipse(c0, c0, max(1.0, w - 2.5), rad - 2.5, pk.Ramp(r['gold'].shadow), style='flat')
            cv.ellipse(c0, c0, max(0.6, w - 3.5), rad - 3.5, r['gold'], style='bevel')
            # leaf emblem squeezed with the coin
            k = w / rad
            cv.ellipse(c0 - 0.5 * k, c0 - 0.5, max(0.6, 1.5 * k), 3.5, r['gold'].hi, style='flat')
            cv.vline(int(c0), int(c0 + 2), int(c0 + 4), r['gold'].shadow)
    cv.outline()
    return cv


def star(ctx, size=24, glint=False, ramp_=None, empty=False):
    r = ctx.ramps('items')
    cv = pk.Canvas(size, size)
    c0 = size / 2.0
    ro, ri = size / 2.0 - 1.5, size / 4.4
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = ro if k % 2 == 0 else ri
        pts.append((c0 + math.cos(a) * rr, c0 + 1 + math.sin(a) * rr))
    ramp_ = ramp_ or r['star']
    cv.poly(pts, ramp_)
    if not empty:
        cv.ellipse(c0 - size * 0.08, c0 - size * 0.04, size * 0.05, size * 0.1, ramp_.hi, style='flat')
        e = size / 24.0
        cv.rect(c0 - 3 * e, c0, max(1, int(e)), max(2, int(2 * e)), (90, 50, 20, 255), style='flat')
        cv.rect(c0 + 2 * e, c0, max(1, int(e)), max(2, int(2 * e)), (90, 50, 20, 255), style='flat')
    cv.outline()
    if glint:
        for d in range(-3, 4):
            cv.set(int(size * 0.78) + d, int(size * 0.2), WHITE)
            cv.set(int(size * 0.78), int(size * 0.2) + d, WHITE)
    return cv


def heart(ctx, w=20, h=18, ramp_=None, empty=False):
    r = ctx.ramps('items')
    ramp_ = ramp_ or r['heart']
    cv = pk.Canvas(w, h)
    s = w / 20.0
    shape = pk.Canvas(w, h)
    shape.circle(6 * s, 6 * s, 4.8 * s, ramp_)
    shape.circle(14 * s, 6 * s, 4.8 * s, ramp_)
    shape.poly([(1.4 * s, 7.5 * s), (10 * s, 16.5 * s), (18.6 * s, 7.5 * s), (10 * s, 5 * s)], ramp_, style='flat')
    # reshade the whole heart as one sphere
    for (x, y) in shape.filled():
        nx, ny = (x + 0.5 - 9 * s) / (9 * s), (y + 0.5 - 8 * s) / (8 * s)
        nz = math.sqrt(max(0.0, 1 - min(1.0, nx * nx + ny * ny)))
        d = pk.LIGHT[0] * nx + pk.LIGHT[1] * ny + pk.LIGHT[2] * nz
        lvl = 4 if d > 0.86 else 3 if d > 0.58 else 2 if d > 0.12 else 1
        cv.set(x, y, ramp_.shade(lvl))
    if not empty:
        cv.ellipse(5.5 * s, 5 * s, 1.5 * s, 2 * s, WHITE, style='flat')
    cv.outline()
    return cv


def boot_item(ctx, size=24):
    r = ctx.ramps('items')
    cv = pk.Canvas(size, size)
    cv.rect(9, 4, 8, 12, r['boot'])
    cv.ellipse(14, 17, 8.5, 4.5, r['boot'])
    cv.rect(8, 3, 10, 3, pk.Ramp('#ffffff'), style='flat')
    cv.hline(6, 22, 21, (80, 40, 20, 255))
    cv.poly([(9, 8), (2, 3), (4, 8), (1, 10), (4, 13), (9, 13)], pk.Ramp('#ffffff'), style='flat')
    cv.outline()
    return cv


def magnet_item(ctx, size=24):
    r = ctx.ramps('items')
    cv = pk.Canvas(size, size)
    m = cv.circle(12, 11, 9.5, r['magnet'])
    for (x, y) in list(m):
        if (x + 0.5 - 12) ** 2 + (y + 0.5 - 11) ** 2 < 16 or y >= 11:
            cv.clear(x, y)
    cv.rect(2.5, 11, 6, 7, r['magnet'])
    cv.rect(15.5, 11, 6, 7, r['magnet'])
    cv.rect(2.5, 17, 6, 5, r['magnet_tip'])
    cv.rect(15.5, 17, 6, 5, r['magnet_tip'])
    cv.outline()
    return cv


def shield_item(ctx, size=24):
    r = ctx.ramps('items')
    cv = pk.Canvas(size, size)
    pts = [(3, 3), (12, 1), (21, 3), (21, 11), (17, 18), (12, 22), (7, 18), (3, 11)]
    cv.poly(pts, r['gold'])
    inner = [(5.5, 5), (12, 3.5), (18.5, 5), (18.5, 11), (15.5, 16.5), (12, 19.5), (8.5, 16.5), (5.5, 11)]
    cv.poly(inner, r['shield'])
    st = star(ctx, 12)
    cv.paste(st, 6, 5)
    cv.outline()
    return cv


def bullet_item(ctx, size=22):
    r = ctx.ramps('items')
    cv = pk.Canvas(size, size)
    cv.circle(11, 11, 10, pk.with_alpha(r['glow'].base, 70), style='flat')
    for (x, y) in ((7.5, 13), (14.5, 13), (11, 7.5)):
        cv.circle(x, y, 4.2, r['seed'])
        cv.set(int(x - 1.5), int(y - 1.5), WHITE)
    cv.outline()
    return cv


def sparkle(ctx, i, size=24):
    r = ctx.ramps('items')
    cv = pk.Canvas(size, size)
    c0 = size // 2
    reach = (3, 6, 9, 10)[i]
    core = r['sparkle']
    alpha = (255, 255, 220, 140)[i]
    col = pk.with_alpha(core.base, alpha)
    gold = pk.with_alpha(r['star'].base, alpha)
    for d in range(-reach, reach + 1):
        cv.set(c0 + d, c0, col if abs(d) < reach - 1 else gold)
        cv.set(c0, c0 + d, col if abs(d) < reach - 1 else gold)
    diag = reach * 2 // 3
    for d in range(-diag, diag + 1):
        if i >= 1:
            cv.set(c0 + d, c0 + d, gold)
            cv.set(c0 + d, c0 - d, gold)
    if i < 3:
        cv.circle(c0 + 0.5, c0 + 0.5, (2, 2.5, 1.5)[i], col, style='flat')
    if i >= 2:
        for k in range(4):
            a = math.radians(45 + k * 90)
            cv.set(int(c0 + math.cos(a) * (reach + 1)), int(c0 + math.sin(a) * (reach + 1)), col)
    return cv


def puff(ctx, i, size=32):
    cv = pk.Canvas(size, size)
    c0 = size / 2.0
    spread = 3 + i * 3.5
    rad = (5, 5, 4, 2.5)[i]
    ramp_ = pk.Ramp('#f4f0ff')
    for k in range(6):
        a = math.radians(k * 60 + i * 10)
        cv.circle(c0 + math.cos(a) * spread, c0 + math.sin(a) * spread, rad, ramp_)
    if i == 0:
        cv.circle(c0, c0, 6, ramp_)
    cv.outline()
    return cv.fade((1.0, 0.95, 0.8, 0.55)[i])


def heart_burst(ctx, i, size=28):
    cv = pk.Canvas(size, size)
    h = heart(ctx, 14, 13)
    offs = ((7, 10), (7, 6), (7, 3), (7, 1))[i]
    cv.paste(h.fade((1, 1, 0.8, 0.45)[i]), offs[0], offs[1])
    for k in range(3):
        a = math.radians(200 + k * 70 + i * 12)
        rr = 5 + i * 3
        cv.set(int(14 + math.cos(a) * rr), int(15 + math.sin(a) * rr), (255, 200, 220, 255))
    return cv


# ------------------------------------------------------------------ blocks
def brick(ctx):
    r = ctx.ramps('items')
    cv = pk.Canvas(32, 32)
    cv.rect(0, 0, 32, 32, r['mortar'], style='flat')
    for row in range(4):
        y = row * 8
        starts = (0, 16) if row % 2 == 0 else (-8, 8, 24)
        for x in starts:
            x0, x1 = max(0, x + 1), min(32, x + 16)
            cv.rect(x0, y + 1, x1 - x0, 6, r['brick'], style='bevel')
    for x in range(32):
        cv.set(x, 31, r['mortar'].line)
    for y in range(32):
        cv.set(31, y, r['mortar'].line)
    return cv


def qblock(ctx, frame, used=False):
    r = ctx.ramps('items')
    cv = pk.Canvas(32, 32)
    ramp_ = r['used'] if used else r['qblock']
    cv.rrect(0, 0, 32, 32, 3, ramp_, style='bevel')
    cv.rrect(2, 2, 28, 28, 2, ramp_, style='flat')
    for (x, y) in ((3, 3), (27, 3), (3, 27), (27, 27)):
        cv.rect(x, y, 2, 2, ramp_.line, style='flat')
        cv.set(x, y, ramp_.hi)
    if not used:
        q = ctx.glyph('block/qmark', r['qmark'].base)
        shadow = ctx.glyph('block/qmark', ramp_.line)
        cv.paste(shadow, 12, 10)
        cv.paste(q, 11, 9)
        if frame == 1:
            for k in range(-2, 3):
                for t in range(0, 30):
                    x, y = 4 + t + k, 26 - t
                    if 2 <= x < 30 and 2 <= y < 30 and abs(k) < 2:
                        p = cv.get(x, y)
                        cv.set(x, y, pk.mix(p, WHITE, 0.45))
    else:
        cv.hline(9, 22, 16, ramp_.shadow)
    for x in range(32):
        cv.set(x, 31, ramp_.line)
    for y in range(32):
        cv.set(31, y, ramp_.line)
    return cv


def fragments(block, size=14):
    """Four jagged quarter chunks of a block for the break burst."""
    out = []
    jag = ((0, 1, 0, 2, 1, 0, 2, 1, 0, 1, 2, 0, 1, 0),)
    for qy in range(2):
        for qx in range(2):
            cv = pk.Canvas(size, size)
            for y in range(size):
                for x in range(size):
                    p = block.get(qx * 16 + x + (1 if qx else 0), qy * 16 + y + (1 if qy else 0))
                    edge_cut = jag[0][(x + y * 3) % 14]
                    if x >= size - 1 - edge_cut or y >= size - 1 - jag[0][(y + x) % 14]:
                        continue
                    cv.set(x, y, p)
            cv.outline()
            out.append(cv)
    return out


def build(ctx, atlas):
    A = atlas.anim
    A('coin/spin', [coin(ctx, i) for i in range(6)], fps=10)
    A('item/bullet', [bullet_item(ctx)], fps=1)
    A('star/twinkle', [star(ctx), star(ctx, glint=True)], fps=3)
    A('item/heart', [heart(ctx)], fps=1)
    A('item/boot', [boot_item(ctx)], fps=1)
    A('item/magnet', [magnet_item(ctx)], fps=1)
    A('item/undying', [shield_item(ctx)], fps=1)
    A('effect/sparkle', [sparkle(ctx, i) for i in range(4)], fps=8, loop=False)
    A('effect/hit', [puff(ctx, i) for i in range(4)], fps=12, loop=False)
    A('effect/heart', [heart_burst(ctx, i) for i in range(4)], fps=8, loop=False)
    b = brick(ctx)
    atlas.add('block/brick', b)
    A('block/question', [qblock(ctx, 0), qblock(ctx, 1)], fps=4)
    # hold the plain face twice as long as the shimmer
    atlas.clips['block/question']['frames'].insert(0, 'block/question/0')
    atlas.add('block/question_used', qblock(ctx, 0, used=True))
    for i, f in enumerate(fragments(b)):
        atlas.add('fragment/brick/%d' % i, f)
    for i, f in enumerate(fragments(qblock(ctx, 0))):
        atlas.add('fragment/question/%d' % i, f)
