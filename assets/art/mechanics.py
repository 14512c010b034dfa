"""Level mechanics: platforms, bridges, springs, crushers, ropes, chains, hazards, flags, signs.

Pivots at the centre, except flags and the hint sign (bottom centre, they stand on the
ground), the rope hook (its top, where it hangs from) and the rope bridge (its top, the rope
the hero walks on).
"""
import math
import pixelkit as pk
from enemies import eye

MID = (0.5, 0.5)
BOTTOM = (0.5, 0.0)
WHITE = (255, 255, 255, 255)


def platform_piece(ctx, part):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(32, 16)
    x0 = 3 if part == 'left' else 0
    x1 = 29 if part == 'right' else 32
    cv.rect(x0, 2, x1 - x0, 10, r['wood'], style='bevel')
    for gx in range(x0 + 5, x1 - 2, 11):
        cv.hline(gx, gx + 5, 6, r['wood'].shadow)
    cv.hline(x0, x1 - 1, 12, r['wood_dark'].shadow)
    cv.rect(x0, 12, x1 - x0, 3, r['metal'], style='bevel')
    for bx in range(x0 + 4, x1 - 2, 8):
        cv.set(bx, 13, r['steel'].hi)
    if part == 'left':
        cv.rrect(0, 1, 6, 14, 2, r['metal'], style='bevel')
        cv.set(2, 7, r['metal'].line)
    if part == 'right':
        cv.rrect(26, 1, 6, 14, 2, r['metal'], style='bevel')
        cv.set(29, 7, r['metal'].line)
    cv.hline(0, 31, 1, r['wood'].line) if part == 'middle' else None
    out = pk.Canvas(32, 16)
    out.paste(cv, 0, 0)
    # outline only top, bottom and the outer ends, so pieces join without seams
    for x in range(32):
        if out.get(x, 2) is not None and part == 'middle':
            out.set(x, 1, r['wood'].line)
        if out.get(x, 14) is not None:
            out.set(x, 15, r['metal'].line)
    return out


def plank(ctx, ramp_, glow=False):
    cv = pk.Canvas(32, 12)
    cv.rect(0, 1, 32, 10, ramp_, style='bevel')
    cv.hline(0, 31, 5, ramp_.shadow)
    for nx in (3, 28):
        cv.set(nx, 3, ramp_.line)
        cv.set(nx, 8, ramp_.line)
    cv.hline(0, 31, 0, ramp_.line)
    cv.hline(0, 31, 11, ramp_.line)
    cv.vline(0, 0, 11, ramp_.line)
    cv.vline(31, 0, 11, ramp_.line)
    if glow:
        for x in range(4, 28, 6):
            cv.set(x, 2, ramp_.hi)
            cv.set(x + 1, 2, ramp_.hi)
    return cv


def spring(ctx, squashed=False):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(32, 32)
    top = 20 if squashed else 6
    cv.rrect(4, 26, 24, 6, 2, r['metal'], style='bevel')
    n = 4
    for k in range(n):
        y0 = top + 5 + (26 - top - 5) * k / n
        y1 = top + 5 + (26 - top - 5) * (k + 0.5) / n
        y2 = top + 5 + (26 - top - 5) * (k + 1) / n
        cv.capsule(8, y0, 24, y1, 1.4, r['coil'])
        cv.capsule(24, y1, 8, y2, 1.4, r['coil'])
    cv.rrect(2, top, 28, 6, 3, r['spring'], style='bevel')
    cv.outline()
    return cv


def crusher(ctx):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(64, 64)
    cv.rrect(4, 2, 56, 48, 6, r['crusher'], style='bevel')
    cv.rrect(8, 6, 48, 40, 4, pk.Ramp(r['crusher'].shadow), style='flat')
    for (x, y) in ((9, 7), (53, 7), (9, 42), (53, 42)):
        cv.circle(x + 1, y + 1, 2, r['metal'])
    for k in range(7):
        x = 4 + k * 8
        cv.poly([(x, 49), (x + 4, 62), (x + 8, 49)], r['spikes'])
    eye(cv, 24, 26, 5, 5, angry=True, iris=(255, 60, 40, 255))
    eye(cv, 40, 26, 5, 5, angry=True, iris=(255, 60, 40, 255), look=1)
    cv.rect(22, 36, 20, 4, (30, 24, 34, 255), style='flat')
    for t in range(23, 41, 4):
        cv.rect(t, 36, 2, 2, WHITE, style='flat')
    cv.outline()
    return cv


def rope_segment(ctx):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(8, 32)
    for y in range(32):
        for x in range(2, 6):
            t = (x + y) % 4
            cv.set(x, y, (r['rope'].light, r['rope'].base, r['rope'].base, r['rope'].shadow)[t])
        cv.set(1, y, r['rope'].line)
        cv.set(6, y, r['rope'].line)
    return cv


def rope_bridge(ctx):
    """A rope bridge 4 units wide: wooden slats hung between a top rope, where the hero's feet go,
    and a lower rope, tied at every slat, so a rope over a gap reads as a way across."""
    r = ctx.ramps('mechanics')
    rope, wood = r['rope'], r['wood']
    w, h = 128, 14
    cv = pk.Canvas(w, h)
    for x0 in range(1, w - 1, 8):
        cv.rect(x0, 2, 6, 9, wood, style='bevel')
        cv.set(x0 + 1, 6, wood.shadow)
        cv.set(x0 + 4, 6, wood.shadow)
    for x in range(w):
        top = (rope.light, rope.base, rope.base, rope.shadow)[x % 4]
        cv.set(x, 1, top)
        cv.set(x, 2, rope.shadow)
        cv.set(x, 10, (rope.base, rope.shadow)[(x // 2) % 2])
    for x0 in range(1, w - 1, 8):  # the ties round each slat
        for y in (3, 9):
            cv.set(x0 + 2, y, rope.base)
            cv.set(x0 + 3, y, rope.light)
    cv.outline()
    return cv


def rope_hook(ctx):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(16, 16)
    cv.rect(2, 0, 12, 4, r['metal'], style='bevel')
    m = cv.circle(8, 9, 5.5, r['steel'])
    for (x, y) in list(m):
        if (x + 0.5 - 8) ** 2 + (y + 0.5 - 9) ** 2 < 7:
            cv.clear(x, y)
    cv.outline()
    return cv


def chain_link(ctx, turn=False):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(10, 16)
    if turn:
        cv.rect(3, 1, 4, 14, r['steel'], style='bevel')
    else:
        cv.rrect(1, 1, 8, 14, 3, r['steel'], style='bevel')
        for y in range(4, 12):
            for x in range(4, 6):
                cv.clear(x, y)
    cv.outline()
    return cv


def weight(ctx):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(32, 32)
    m = cv.circle(16, 4, 3.5, r['metal'])
    for (x, y) in list(m):
        if (x + 0.5 - 16) ** 2 + (y + 0.5 - 4) ** 2 < 3:
            cv.clear(x, y)
    cv.poly([(9, 8), (23, 8), (29, 30), (3, 30)], r['crusher'], style='sphere')
    cv.hline(10, 22, 8, r['metal'].hi)
    # "1T" stamped on the weight
    ink = r['crusher'].line
    cv.vline(11, 15, 24, ink)
    cv.set(10, 16, ink)
    cv.hline(15, 21, 15, ink)
    cv.vline(18, 15, 24, ink)
    cv.outline()
    return cv


def axe(ctx):
    """A pendulum blade: a half-moon of steel under a short shaft."""
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(48, 48)
    cv.rect(21, 0, 6, 24, r['wood'], style='bevel')
    m = cv.circle(24, 12, 23.5, r['steel'])
    for (x, y) in list(m):
        if y < 21:
            cv.clear(x, y)
    cv.rect(21, 0, 6, 22, r['wood'], style='bevel')
    cv.arc(24, 12, 21.5, 25, 155, WHITE, steps=60)
    cv.rrect(17, 18, 14, 9, 3, r['metal'], style='bevel')
    cv.set(22, 22, r['metal'].line)
    cv.set(25, 22, r['metal'].line)
    cv.outline()
    return cv


def saw(ctx, frame):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(48, 48)
    c0 = 24
    teeth = 16
    pts = []
    for k in range(teeth * 2):
        a = math.radians(k * 180.0 / teeth + frame * 180.0 / teeth / 2)
        rr = 23 if k % 2 == 0 else 18
        pts.append((c0 + math.cos(a) * rr, c0 + math.sin(a) * rr))
    cv.poly(pts, r['steel'])
    cv.circle(c0, c0, 15, r['metal'], style='sphere')
    cv.circle(c0, c0, 5, r['crusher'])
    for k in range(3):
        a = math.radians(k * 120 + frame * 40)
        cv.circle(c0 + math.cos(a) * 10, c0 + math.sin(a) * 10, 2.2, r['crusher'].shadow, style='flat')
    cv.outline()
    return cv


def flag(ctx, kind, frame=0):
    r = ctx.ramps('mechanics')
    h = 96 if kind == 'end' else 64
    cv = pk.Canvas(40, h)
    pole = r['goal'] if kind == 'end' else r['flag_pole']
    cv.rect(6, 6, 4, h - 10, pole, style='bevel')
    cv.rrect(1, h - 6, 14, 6, 2, r['wood_dark'], style='bevel')
    cv.circle(8, 5, 4, r['goal'] if kind != 'down' else r['flag_pole'])
    if kind == 'end':
        wave = (0, 2)[frame]
        top = 9
        for yy in range(0, 24):
            for xx in range(0, 28):
                off = int(round(math.sin((xx / 28.0) * math.pi * 1.5 + frame * 1.6) * 2))
                sq = ((xx // 4) + (yy // 4)) % 2
                col = r['goal_cloth'] if sq else r['goal']
                shade = col.shadow if (xx + wave) % 14 > 9 else col.base
                cv.set(10 + xx, top + yy + off, shade)
        st = pk.Canvas(40, h)
        cv.paste(st, 0, 0)
    else:
        up = kind == 'up'
        cloth = r['check_on'] if up else r['check_off']
        y = 8 if up else h - 26
        flap = [(10, y), (30 + (frame * 2), y + 4), (26, y + 8), (30, y + 14), (10, y + 14)]
        cv.poly(flap, cloth)
        if up:
            cv.poly([(15, y + 3.5), (18, y + 10), (23, y + 4)], pk.Ramp('#ffffff'), style='flat')
            cv.poly([(16, y + 4), (18, y + 8), (21, y + 4)], cloth, style='flat')
    cv.outline()
    return cv


def sign(ctx):
    r = ctx.ramps('mechanics')
    cv = pk.Canvas(32, 32)
    cv.rect(14, 18, 4, 14, r['wood_dark'], style='bevel')
    cv.rrect(2, 2, 28, 18, 3, r['sign'], style='bevel')
    cv.rrect(5, 5, 22, 12, 2, r['sign_face'], style='flat')
    ink = (90, 50, 30, 255)
    cv.rect(15, 6, 2, 6, ink, style='flat')
    cv.rect(15, 14, 2, 2, ink, style='flat')
    cv.outline()
    return cv


def build(ctx, atlas):
    r = ctx.ramps('mechanics')
    add = atlas.add
    for part in ('left', 'middle', 'right'):
        add('platform/%s' % part, platform_piece(ctx, part))
    add('bridge/plank', plank(ctx, r['wood']))
    add('bridge/red', plank(ctx, r['red_plank'], glow=True))
    add('spring/normal', spring(ctx))
    add('spring/squashed', spring(ctx, squashed=True))
    atlas.clips['spring/bounce'] = {'frames': ['spring/squashed', 'spring/normal'], 'fps': 10, 'loop': False}
    add('crusher', crusher(ctx))
    add('rope/segment', rope_segment(ctx))
    add('rope/hook', rope_hook(ctx), pivot=(0.5, 1.0))
    add('rope/bridge', rope_bridge(ctx), pivot=(0.5, 1.0))
    add('chain/link', chain_link(ctx))
    add('chain/link_side', chain_link(ctx, turn=True))
    add('weight', weight(ctx))
    add('axe', axe(ctx))
    atlas.anim('saw/spin', [saw(ctx, 0), saw(ctx, 1)], fps=16)
    add('flag/checkpoint_down', flag(ctx, 'down'), pivot=BOTTOM)
    add('flag/checkpoint_up', flag(ctx, 'up'), pivot=BOTTOM)
    atlas.clips['flag/checkpoint_raise'] = {'frames': ['flag/checkpoint_down', 'flag/checkpoint_up'],
                                            'fps': 4, 'loop': False}
    atlas.anim('flag/end', [flag(ctx, 'end', 0), flag(ctx, 'end', 1)], fps=4, pivot=BOTTOM)
    add('sign/hint', sign(ctx), pivot=BOTTOM)
