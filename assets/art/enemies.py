"""The fifteen ordinary enemy kinds and their projectiles. Enemies face left.

Walkers and standers have the pivot at the centre of their feet; flyers, hangers and
projectiles at their centre. A "die" frame is the look the engine shows while the
killed enemy falls out of the level.
"""
import math
import pixelkit as pk

FEET = (0.5, 0.0)
MID = (0.5, 0.5)


def clip_below(cv, y0):
    for y in range(int(y0), cv.h):
        for x in range(cv.w):
            cv.clear(x, y)


def eye(cv, x, y, r=2.5, ry=None, look=-1, angry=False, kind='open', pupil=(28, 24, 48, 255),
        white=(255, 255, 255, 255), iris=None):
    ry = ry or r * 1.25
    if kind == 'x':
        cv.line(x - 2, y - 2, x + 1, y + 1, pupil)
        cv.line(x - 2, y + 1, x + 1, y - 2, pupil)
        return
    if kind == 'shut':
        cv.hline(int(x - r), int(x + r - 1), int(y), pupil)
        return
    cv.ellipse(x, y, r, ry, white, style='flat')
    px = int(x + look * r * 0.35 - (0 if look < 0 else 1))
    pc = iris or pupil
    cv.rect(px - (1 if look < 0 else 0), int(y - ry * 0.2), 2, max(2, int(ry)), pc, style='flat')
    if angry:
        # brow slanting down toward the middle of the face
        cv.line(x - r - 0.5, y - ry - (0 if look < 0 else 1.5), x + r, y - ry - (1.5 if look < 0 else 0), pupil)


def dead(cv):
    return cv.flip_v()


# ------------------------------------------------------------------ mushrooms
def mushroom(ctx, frame, blue=False, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(32, 32)
    cap = r['blue_cap'] if blue else r['mush_cap']
    bob = 1 if frame == 1 else 0
    fx = (9, 22) if frame == 0 else (11, 20)
    cv.ellipse(fx[0], 29.5, 4.2, 2.2, pk.Ramp('#4a2e22'))
    cv.ellipse(fx[1], 29.5, 4.2, 2.2, pk.Ramp('#5e3a28'))
    cv.ellipse(16, 22 + bob, 9, 7, r['mush_stem'])
    if not die:
        eye(cv, 12, 21 + bob, 2.2, 3, angry=not blue)
        eye(cv, 18, 21 + bob, 2.2, 3, angry=not blue)
        if blue:
            cv.hline(13, 16, 26 + bob, (90, 40, 50, 255))
        else:
            cv.hline(12, 17, 26 + bob, (90, 40, 50, 255))
            cv.set(12, 25 + bob, (255, 255, 255, 255))
            cv.set(16, 25 + bob, (255, 255, 255, 255))
    else:
        eye(cv, 12, 21, kind='x')
        eye(cv, 19, 21, kind='x')
    capcv = pk.Canvas(32, 32)
    if blue:
        capcv.ellipse(16, 14 + bob, 13, 12, cap)
        clip_below(capcv, 17 + bob)
        capcv.ellipse(16, 16.5 + bob, 13, 2, pk.Ramp(cap.shadow), style='flat')
        for (sx, sy, sr) in ((10, 8, 2.5), (19, 6, 2), (23, 12, 2.5), (13, 13, 1.6)):
            capcv.circle(sx, sy + bob, sr, pk.Ramp('#f4fbff'))
    else:
        capcv.ellipse(16, 15 + bob, 15, 11, cap)
        clip_below(capcv, 17 + bob)
        capcv.ellipse(16, 16.5 + bob, 14, 2, pk.Ramp(cap.shadow), style='flat')
        for (sx, sy, sr) in ((9, 10, 2.5), (17, 7, 3), (24, 11, 2.5)):
            capcv.circle(sx, sy + bob, sr, r['mush_spot'])
    cv.paste(capcv, 0, 0)
    cv.outline()
    if die:
        squash = pk.Canvas(32, 32)
        cv.resample(32, 32, ox=-2, oy=16, sx=1.12, sy=0.5, into=squash)
        return squash
    return cv


# ------------------------------------------------------------------ frog
def frog(ctx, pose, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(36, 32)
    jump = pose == 'jump'
    dy = -4 if jump else 0
    if jump:
        cv.capsule(26, 24, 31, 30, 2.5, r['frog'])
        cv.capsule(10, 24, 6, 29, 1.8, r['frog'])
    else:
        cv.ellipse(27, 25, 6, 5, r['frog'].shadow)
        cv.ellipse(9, 29, 3.5, 1.8, r['frog'])
        cv.ellipse(30, 29.5, 4.5, 1.8, r['frog'])
    cv.ellipse(19, 21 + dy, 13, 8.5 if not jump else 9.5, r['frog'])
    throat = 4.5 if pose == 'sit1' else 3.5
    cv.ellipse(14, 25 + dy, 7, throat, r['frog_belly'])
    for (sx, sy, sr) in ((22, 16, 1.8), (27, 19, 1.5), (18, 18, 1.2), (29, 23, 1.2)):
        cv.circle(sx, sy + dy, sr, r['frog_spot'], style='flat')
    for ex in (11, 20):
        cv.circle(ex, 13 + dy, 4.5, r['frog'])
        eye(cv, ex - 0.5, 12.5 + dy, 2.5, 2.8, kind='x' if die else ('shut' if pose == 'sit1' else 'open'))
    cv.line(7, 21 + dy, 15, 22 + dy, (90, 30, 40, 255))
    cv.outline()
    return dead(cv) if die else cv


# ------------------------------------------------------------------ rolling enemy
def armadillo_ball(ctx, angle):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(32, 32)
    cv.circle(16, 18, 11.5, r['armadillo'])
    for k in range(4):
        a = math.radians(angle + k * 45)
        dx, dy = math.cos(a), math.sin(a)
        cv.line(16 - dx * 11, 18 - dy * 11, 16 + dx * 11, 18 + dy * 11, r['band'].base)
    cv.circle(16, 18, 3, r['band'])
    cv.outline()
    return cv


def armadillo(ctx, frame, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(32, 32)
    step = frame % 2
    for lx in ((10, 22) if step == 0 else (13, 19)):
        cv.rect(lx - 1.5, 25, 4, 5, r['band'])
    shell = pk.Canvas(32, 32)
    m = shell.ellipse(18, 22, 13, 12, r['armadillo'])
    for bx in (12, 17, 22):
        for (x, y) in m:
            if x == bx and y > 11:
                shell.set(x, y, r['band'].base)
    clip_below(shell, 26)
    shell.hline(5, 30, 25, r['band'].shadow)
    cv.paste(shell, 0, 0)
    cv.ellipse(6, 22, 4.5, 3.5, r['armadillo'].light and pk.Ramp('#b8a8c8'))
    cv.ellipse(2.5, 23.5, 2, 1.5, pk.Ramp('#e89ab0'), style='flat')
    cv.ellipse(8, 17.5, 1.6, 2.6, pk.Ramp('#b8a8c8'))
    eye(cv, 5.5, 21, 1.6, 1.8, kind='x' if die else 'open')
    cv.outline()
    return dead(cv) if die else cv


def armadillo_curl(ctx):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(32, 32)
    cv.ellipse(17, 20, 12, 10.5, r['armadillo'])
    for bx in (11, 16, 21):
        cv.arc(17, 20, 11, 200, 340, r['band'].base) if bx == 16 else None
    cv.line(11, 11, 10, 29, r['band'].base)
    cv.line(17, 10, 17, 30, r['band'].base)
    cv.line(23, 11, 24, 29, r['band'].base)
    cv.ellipse(9, 25, 4, 3, pk.Ramp('#b8a8c8'))
    eye(cv, 8, 24, 1.4, 1.6, kind='shut')
    cv.outline()
    return cv


# ------------------------------------------------------------------ chicken
def chicken(ctx, pose, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(32, 32)
    fire = pose == 'fire'
    lean = 2 if fire else 0
    legs = ((15, 20) if pose == 'walk0' else (17, 18)) if not fire else (16, 20)
    legc = r['beak'].shadow
    for i, lx in enumerate(legs):
        cv.line(lx, 25, lx + (-1 if i == 0 else 1) * (1 if pose == 'walk0' else -1), 30, legc)
        cv.hline(lx - 2, lx + 1, 30, legc)
    cv.ellipse(19, 19, 10, 8, r['chicken'])
    cv.poly([(27, 14), (31, 10), (31, 17), (28, 19)], r['chicken'])
    cv.ellipse(20, 19, 5, 3.5, pk.Ramp('#e8e8dc'))
    hx, hy = 11 - lean, 11 + lean
    cv.circle(hx, hy, 6, r['chicken'])
    cv.circle(hx - 1, hy - 6, 2, r['comb'])
    cv.circle(hx + 2, hy - 6.5, 2, r['comb'])
    cv.circle(hx + 1, hy + 6.5, 1.6, r['comb'])
    if fire:
        cv.poly([(hx - 5, hy - 1), (hx - 11, hy - 3), (hx - 6, hy + 0.5)], r['beak'], style='flat')
        cv.poly([(hx - 5, hy + 2), (hx - 10, hy + 4), (hx - 5, hy + 3)], r['beak'], style='flat')
        cv.set(int(hx - 6), int(hy + 1), (120, 30, 30, 255))
    else:
        cv.poly([(hx - 5, hy - 1), (hx - 10, hy + 1), (hx - 5, hy + 3)], r['beak'])
    eye(cv, hx - 1.5, hy - 1.5, 1.6, 1.9, angry=not die, kind='x' if die else 'open')
    cv.outline()
    return dead(cv) if die else cv


def egg(ctx):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(12, 14)
    cv.ellipse(6, 7.5, 4.5, 5.8, r['egg'])
    cv.set(4, 9, (210, 190, 150, 255))
    cv.set(7, 11, (210, 190, 150, 255))
    cv.outline()
    return cv


# ------------------------------------------------------------------ flower
def flower(ctx, pose, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(34, 44)
    sway = {'idle0': 0, 'idle1': 1, 'attack0': -1, 'attack1': -3}[pose]
    cv.capsule(17, 43, 17 + sway * 0.5, 24, 2, r['stem'])
    cv.poly([(17, 36), (27, 30), (30, 33), (22, 38)], r['leaf'])
    cv.poly([(17, 38), (7, 33), (4, 36), (12, 40)], r['leaf'])
    cx, cy = 16 + sway, 16
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        cv.circle(cx + math.cos(a) * 10, cy + math.sin(a) * 10, 5, r['petal'])
    cv.circle(cx, cy, 9, r['petal_in'])
    if pose.startswith('attack'):
        big = pose == 'attack1'
        mw, mh = (7, 6) if big else (5, 4)
        cv.ellipse(cx - 2, cy + 1, mw, mh, (110, 20, 50, 255), style='flat')
        for t in range(-mw + 1, mw, 3):
            cv.set(cx - 2 + t, int(cy + 1 - mh + 1), (255, 255, 255, 255))
            cv.set(cx - 2 + t, int(cy + 1 + mh - 1), (255, 255, 255, 255))
        eye(cv, cx - 4, cy - 6, 1.6, 1.8, angry=True)
        eye(cv, cx + 2, cy - 6, 1.6, 1.8, angry=True)
    else:
        eye(cv, cx - 4, cy - 2, 1.8, 2.2, kind='x' if die else 'open')
        eye(cv, cx + 2, cy - 2, 1.8, 2.2, kind='x' if die else 'open')
        cv.hline(cx - 4, cx + 1, cy + 4, (110, 20, 50, 255))
        cv.set(cx - 5, cy + 3, (110, 20, 50, 255))
        cv.set(cx + 2, cy + 3, (110, 20, 50, 255))
    cv.outline()
    if die:
        cv = cv.grey(0.9).tint((140, 100, 60, 255), 0.35)
    return cv


# ------------------------------------------------------------------ bat
def bat(ctx, frame, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(40, 28)
    cx, cy = 20, 14
    tips = {0: -10, 1: 0, 2: 9}[frame]
    for side in (-1, 1):
        pts = [(cx + side * 4, cy - 3), (cx + side * 12, cy - 5 + tips * 0.4), (cx + side * 19, cy + tips),
               (cx + side * 15, cy + 2 + tips * 0.5), (cx + side * 12, cy + 4 + tips * 0.3),
               (cx + side * 8, cy + 3), (cx + side * 4, cy + 3)]
        cv.poly(pts, r['bat_wing'])
    cv.poly([(cx - 5, cy - 4), (cx - 4, cy - 11), (cx - 1, cy - 5)], r['bat'])
    cv.poly([(cx + 5, cy - 4), (cx + 4, cy - 11), (cx + 1, cy - 5)], r['bat'])
    cv.ellipse(cx, cy, 6, 6.5, r['bat'])
    eye(cv, cx - 3, cy - 1, 1.8, 2, angry=not die, kind='x' if die else 'open', iris=(220, 40, 40, 255))
    eye(cv, cx + 2, cy - 1, 1.8, 2, angry=not die, kind='x' if die else 'open', iris=(220, 40, 40, 255))
    cv.set(cx - 2, cy + 4, (255, 255, 255, 255))
    cv.set(cx + 1, cy + 4, (255, 255, 255, 255))
    cv.outline()
    return dead(cv) if die else cv


# ------------------------------------------------------------------ bee and hive
def bee(ctx, frame, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(26, 24)
    wing = pk.with_alpha(r['bee_wing'].base, 210)
    wy = 5 if frame == 0 else 8
    cv.ellipse(13, wy, 4, 5 if frame == 0 else 3, wing, style='flat')
    cv.ellipse(18, wy + 1, 3.5, 4 if frame == 0 else 2.5, wing, style='flat')
    m = cv.ellipse(15, 14, 8, 6, r['bee'])
    for (x, y) in m:
        if x in (14, 15, 18, 19):
            cv.set(x, y, r['bee_band'].shadow if y > 15 else r['bee_band'].base)
    cv.poly([(22, 13), (25.5, 15), (22, 16.5)], r['bee_band'], style='flat')
    cv.circle(7, 13, 4.5, r['bee'])
    eye(cv, 6, 12, 1.5, 1.8, kind='x' if die else 'open')
    cv.line(6, 8, 4, 4, r['bee_band'].base)
    cv.line(8, 8, 9, 4, r['bee_band'].base)
    cv.outline()
    return dead(cv) if die else cv


def beehome(ctx, cracked=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(32, 38)
    cv.rect(13, 0, 6, 4, pk.Ramp('#7a4e2a'))
    rings = ((6, 7), (12, 10), (19, 13), (26, 12), (32, 8))
    for (y, rx) in rings:
        cv.ellipse(16, y, rx, 4.2, r['hive'], edge=True)
    cv.ellipse(16, 21, 3.5, 3, (60, 30, 20, 255), style='flat')
    if cracked:
        cv.line(9, 10, 13, 16, (60, 30, 20, 255))
        cv.line(13, 16, 11, 22, (60, 30, 20, 255))
        cv.line(22, 25, 25, 31, (60, 30, 20, 255))
    cv.circle(24, 30, 1.5, (255, 220, 90, 255), style='flat')
    cv.outline()
    return cv


# ------------------------------------------------------------------ spider
def spider(ctx, frame, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(34, 30)
    cx, cy = 17, 14
    legc = r['spider'].line
    wig = 1 if frame else 0
    for side in (-1, 1):
        for k in range(4):
            ky = cy - 3 + k * 2.5
            kx1 = cx + side * (9 + k % 2)
            ky1 = ky - 5 + k * 1.5 + (wig if side * (k % 2 * 2 - 1) > 0 else -wig)
            kx2 = cx + side * (14 + (k == 1 or k == 2) * 1)
            ky2 = ky + 6 + k * 1.2
            cv.line(cx + side * 3, ky, kx1, ky1, legc)
            cv.line(kx1, ky1, kx2, ky2, legc)
    cv.ellipse(cx, cy - 5, 7, 7, r['spider'])
    cv.ellipse(cx, cy + 4, 6, 5, r['spider'])
    eye(cv, cx - 2.5, cy + 3, 1.8, 2, kind='x' if die else 'open', iris=r['spider_eye'].base, look=-1)
    eye(cv, cx + 2.5, cy + 3, 1.8, 2, kind='x' if die else 'open', iris=r['spider_eye'].base, look=1)
    cv.set(cx - 1, cy + 8, (255, 255, 255, 255))
    cv.set(cx + 1, cy + 8, (255, 255, 255, 255))
    cv.circle(cx - 2, cy - 8, 1.3, r['spider'].hi, style='flat')
    cv.outline()
    return dead(cv) if die else cv


# ------------------------------------------------------------------ tree monster
def tree(ctx, frame, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(40, 48)
    up = frame == 1
    cv.capsule(11, 28, 3, 22 if up else 30, 2, r['bark'])
    cv.capsule(29, 28, 37, 22 if up else 30, 2, r['bark'])
    cv.rrect(10, 18, 20, 29, 4, r['bark'])
    for (x0, y0, y1) in ((14, 30, 40), (25, 32, 44), (20, 40, 46)):
        cv.vline(x0, y0, y1, r['bark'].shadow)
    for (x, y, rad) in ((20, 10, 9), (11, 14, 7), (29, 14, 7), (15, 6, 6), (26, 6, 6)):
        cv.circle(x, y + (1 if up else 0), rad, r['crown'])
    eye(cv, 15, 25, 2.4, 2.6, angry=not die, kind='x' if die else 'open', iris=(240, 200, 40, 255))
    eye(cv, 23, 25, 2.4, 2.6, angry=not die, kind='x' if die else 'open', iris=(240, 200, 40, 255))
    cv.ellipse(18, 34, 5, 2.5 if up else 1.8, (50, 25, 15, 255), style='flat')
    cv.outline()
    return dead(cv) if die else cv


# ------------------------------------------------------------------ mud monster
def mud(ctx, frame, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(34, 24)
    s = (0, 1, 2)[frame]
    cv.ellipse(17, 16 + s * 0.5, 15 + s, 7.5 - s * 0.5, r['mud'])
    cv.ellipse(15 - s, 12 + s * 0.5, 8, 6, r['mud'])
    for (x, h) in ((6 + s, 3), (27 - s, 2), (20, 2.5)):
        cv.ellipse(x, 22, 1.5, h, r['mud'])
    for (x, y) in ((24, 14), (9, 17), (21, 19)):
        cv.circle(x + s, y, 1.3, r['mud'].hi, style='flat')
    if die:
        flat = pk.Canvas(34, 24)
        flat.ellipse(17, 20, 16, 3.5, r['mud'])
        eye(flat, 12, 19, kind='x')
        eye(flat, 19, 19, kind='x')
        flat.outline()
        return flat
    eye(cv, 11 - s, 10 + s * 0.5, 2.2, 2.8)
    eye(cv, 17 - s, 9 + s * 0.5, 2.2, 2.8)
    cv.hline(9 - s, 14 - s, 16, r['mud_dark'].line)
    cv.outline()
    return cv


# ------------------------------------------------------------------ spiky ball
def spiky(ctx, angle, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(34, 34)
    c0 = 17
    for k in range(8):
        a = math.radians(angle + k * 45)
        ca, sa = math.cos(a), math.sin(a)
        px, py = -sa, ca
        cv.poly([(c0 + ca * 8 + px * 3.2, c0 + sa * 8 + py * 3.2), (c0 + ca * 16, c0 + sa * 16),
                 (c0 + ca * 8 - px * 3.2, c0 + sa * 8 - py * 3.2)], r['spike'])
    cv.circle(c0, c0, 10, r['ball'])
    eye(cv, 13, 15, 2, 2.5, angry=not die, kind='x' if die else 'open')
    eye(cv, 20, 15, 2, 2.5, angry=not die, kind='x' if die else 'open')
    cv.hline(13, 20, 21, (30, 24, 40, 255))
    cv.outline()
    return cv


# ------------------------------------------------------------------ monkey and banana
def monkey(ctx, pose, die=False):
    r = ctx.ramps('enemies')
    cv = pk.Canvas(34, 38)
    tail = 1 if pose == 'idle1' else 0
    cv.arc(26, 26 - tail, 5, -90, 180, r['monkey'].shadow)
    cv.arc(26, 26 - tail, 4, -90, 180, r['monkey'].shadow)
    cv.ellipse(12, 35, 4, 2.2, r['monkey'].shadow)
    cv.ellipse(21, 35, 4, 2.2, r['monkey'].shadow)
    cv.ellipse(17, 26, 8, 8.5, r['monkey'])
    cv.ellipse(16, 28, 5, 5, r['monkey_face'])
    if pose == 'throw0':
        cv.capsule(21, 22, 26, 11, 2, r['monkey'])
        draw_banana(cv, 22, 2, 0, ctx)
    elif pose == 'throw1':
        cv.capsule(11, 22, 3, 17, 2, r['monkey'])
    else:
        cv.capsule(10, 22, 8, 31, 2, r['monkey'])
    cv.capsule(23, 22, 25, 31, 2, r['monkey'].shadow) if pose != 'throw0' else None
    hx, hy = 15, 13
    cv.circle(hx - 8, hy, 3, r['monkey'])
    cv.circle(hx + 8, hy, 3, r['monkey'])
    cv.circle(hx, hy, 8, r['monkey'])
    cv.ellipse(hx - 1, hy + 2, 6, 5, r['monkey_face'])
    k = 'x' if die else ('shut' if pose == 'idle1' else 'open')
    eye(cv, hx - 3.5, hy, 1.6, 2, kind=k)
    eye(cv, hx + 1.5, hy, 1.6, 2, kind=k)
    if pose == 'throw1':
        cv.ellipse(hx - 1, hy + 5, 2, 1.5, (90, 30, 30, 255), style='flat')
    else:
        cv.hline(hx - 3, hx + 1, hy + 5, (90, 40, 30, 255))
    cv.outline()
    return dead(cv) if die else cv


def draw_banana(cv, ox, oy, angle, ctx):
    r = ctx.ramps('enemies')
    b = pk.Canvas(16, 16)
    m = b.circle(8, 6, 7, r['banana'])
    for (x, y) in list(m):
        if (x + 0.5 - 8) ** 2 + (y + 0.5 - 2.5) ** 2 <= 40:
            b.clear(x, y)
    b.rect(1, 4, 2, 2, pk.Ramp('#7a5a20'), style='flat')
    b.rect(13, 4, 2, 2, pk.Ramp('#7a5a20'), style='flat')
    b.outline()
    if angle:
        b = b.rotate(angle)
    cv.paste(b, ox, oy)


def banana(ctx):
    cv = pk.Canvas(16, 16)
    draw_banana(cv, 0, 0, 0, ctx)
    return cv


# ------------------------------------------------------------------ ambush monster
def ambush(ctx, pose, die=False):
    r = ctx.ramps('enemies')
    body = pk.Canvas(44, 36)
    open_ = pose == 'attack0'
    step = pose == 'attack1'
    if pose.startswith('attack'):
        for lx in ((14, 28) if step else (18, 24)):
            body.capsule(lx, 28, lx + (-3 if step else 2), 34, 2.5, r['ambush'].shadow)
    for k in range(5):
        x = 14 + k * 6
        body.poly([(x - 3, 10), (x + 1, 1 + (k % 2) * 2), (x + 3, 10)], pk.Ramp('#e8d860'))
    body.ellipse(24, 20, 18, 12, r['ambush'])
    body.ellipse(26, 26, 11, 5, pk.Ramp('#a8d890'))
    if open_:
        body.poly([(2, 12), (18, 19), (2, 30)], r['ambush_in'], style='flat')
        for t in range(3, 16, 4):
            body.poly([(t, 12 + t * 0.45), (t + 2, 12 + t * 0.45), (t + 1, 15 + t * 0.45)], (255, 255, 255, 255),
                      style='flat')
            body.poly([(t, 30 - t * 0.7), (t + 2, 30 - t * 0.7), (t + 1, 27 - t * 0.7)], (255, 255, 255, 255),
                      style='flat')
    else:
        body.line(6, 21, 19, 21, r['ambush'].line)
        for t in range(8, 18, 4):
            body.set(t, 22, (255, 255, 255, 255))
    eye(body, 16, 12, 2.8, 3.2, angry=not die, kind='x' if die else 'open', iris=(230, 60, 60, 255))
    eye(body, 23, 11, 2.8, 3.2, angry=not die, kind='x' if die else 'open', iris=(230, 60, 60, 255))
    body.outline()
    if die:
        return dead(body)
    if pose == 'hidden':
        cv = pk.Canvas(44, 36)
        body.resample(44, 36, ox=0, oy=20, into=cv)
        cv.ellipse(22, 33, 20, 4, pk.Ramp('#6a5030'))
        cv.outline()
        return cv
    if pose.startswith('emerge'):
        cv = pk.Canvas(44, 36)
        shift = 10 if pose == 'emerge0' else 4
        body.resample(44, 36, ox=0, oy=shift, into=cv)
        cv.ellipse(22, 33.5, 21, 3.5, pk.Ramp('#6a5030'))
        cv.outline()
        return cv
    return body


def build(ctx, atlas):
    A = atlas.anim
    A('mushroom/walk', [mushroom(ctx, 0), mushroom(ctx, 1)], fps=6, pivot=FEET)
    A('mushroom/die', [mushroom(ctx, 0, die=True)], fps=1, loop=False, pivot=FEET)
    A('bluemushroom/walk', [mushroom(ctx, 0, True), mushroom(ctx, 1, True)], fps=6, pivot=FEET)
    A('bluemushroom/die', [mushroom(ctx, 0, True, die=True)], fps=1, loop=False, pivot=FEET)
    A('frog/sit', [frog(ctx, 'sit0'), frog(ctx, 'sit1')], fps=2, pivot=FEET)
    A('frog/jump', [frog(ctx, 'jump')], fps=1, loop=False, pivot=FEET)
    A('frog/die', [frog(ctx, 'sit0', die=True)], fps=1, loop=False, pivot=FEET)
    A('roll/walk', [armadillo(ctx, 0), armadillo(ctx, 1)], fps=6, pivot=FEET)
    A('roll/startspecial', [armadillo_curl(ctx)], fps=1, loop=False, pivot=FEET)
    A('roll/inspecial', [armadillo_ball(ctx, a) for a in (0, -22.5, -45, -67.5)], fps=16, pivot=FEET)
    A('roll/die', [armadillo(ctx, 0, die=True)], fps=1, loop=False, pivot=FEET)
    A('chicken/walk', [chicken(ctx, 'walk0'), chicken(ctx, 'walk1')], fps=6, pivot=FEET)
    A('chicken/fire', [chicken(ctx, 'fire')], fps=1, loop=False, pivot=FEET)
    A('chicken/die', [chicken(ctx, 'walk0', die=True)], fps=1, loop=False, pivot=FEET)
    A('chicken/egg', [egg(ctx)], fps=1)
    A('flower/idle', [flower(ctx, 'idle0'), flower(ctx, 'idle1')], fps=3, pivot=FEET)
    A('flower/attack', [flower(ctx, 'attack0'), flower(ctx, 'attack1')], fps=8, loop=False, pivot=FEET)
    A('flower/die', [flower(ctx, 'idle0', die=True)], fps=1, loop=False, pivot=FEET)
    A('bat/fly', [bat(ctx, 0), bat(ctx, 1), bat(ctx, 2), bat(ctx, 1)], fps=10)
    A('bat/die', [bat(ctx, 1, die=True)], fps=1, loop=False)
    A('bee/fly', [bee(ctx, 0), bee(ctx, 1)], fps=16)
    A('bee/die', [bee(ctx, 0, die=True)], fps=1, loop=False)
    A('beehome/idle', [beehome(ctx)], fps=1)
    A('beehome/die', [beehome(ctx, cracked=True)], fps=1, loop=False)
    A('spider/idle', [spider(ctx, 0), spider(ctx, 1)], fps=4)
    A('spider/die', [spider(ctx, 0, die=True)], fps=1, loop=False)
    A('tree/idle', [tree(ctx, 0), tree(ctx, 1)], fps=3)
    A('tree/die', [tree(ctx, 0, die=True)], fps=1, loop=False)
    A('mud/crawl', [mud(ctx, 0), mud(ctx, 1), mud(ctx, 2), mud(ctx, 1)], fps=6, pivot=FEET)
    A('mud/die', [mud(ctx, 0, die=True)], fps=1, loop=False, pivot=FEET)
    A('ball/roll', [spiky(ctx, a) for a in (0, 11.25, 22.5, 33.75)], fps=12)
    A('ball/die', [spiky(ctx, 0, die=True)], fps=1, loop=False)
    A('monkey/idle', [monkey(ctx, 'idle0'), monkey(ctx, 'idle1')], fps=2, pivot=FEET)
    A('monkey/throw', [monkey(ctx, 'throw0'), monkey(ctx, 'throw1')], fps=6, loop=False, pivot=FEET)
    A('monkey/die', [monkey(ctx, 'idle0', die=True)], fps=1, loop=False, pivot=FEET)
    A('monkey/banana', [banana(ctx)], fps=1)
    A('ambush/hidden', [ambush(ctx, 'hidden')], fps=1, pivot=FEET)
    A('ambush/emerge', [ambush(ctx, 'emerge0'), ambush(ctx, 'emerge1')], fps=6, loop=False, pivot=FEET)
    A('ambush/attack', [ambush(ctx, 'attack0'), ambush(ctx, 'attack1')], fps=8, pivot=FEET)
    A('ambush/die', [ambush(ctx, 'attack1', die=True)], fps=1, loop=False, pivot=FEET)
