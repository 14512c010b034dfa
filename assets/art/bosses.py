"""The three bosses, 3 to 4 units tall, facing left.

Boss 1, a giant purple raven, flies (pivot at its centre). Boss 2, a mossy stone golem,
stands still and boss 3, a maned boar, walks and charges (pivot at the centre of the feet).
"""
import math
import pixelkit as pk
from enemies import eye

FEET = (0.5, 0.0)
MID = (0.5, 0.5)


# ------------------------------------------------------------------ boss 1: raven
def raven(ctx, wing, mood='fly'):
    r = ctx.ramps('bosses')
    cv = pk.Canvas(128, 112)
    die = mood == 'die'
    # far wing behind the body
    lift = {0: -34, 1: 0, 2: 26}[wing]

    def wing_poly(sx, sy, side, ramp_, dx=0):
        tip = (sx + side * 0 + 40 + dx, sy + lift)
        pts = [(sx, sy - 6), (sx + 22 + dx, sy - 8 + lift * 0.5), tip, (sx + 36 + dx, sy + 6 + lift * 0.6),
               (sx + 28 + dx, sy + 10 + lift * 0.35), (sx + 20 + dx, sy + 14 + lift * 0.2), (sx + 8, sy + 14)]
        cv.poly(pts, ramp_)
        for k in range(3):
            t = 0.35 + k * 0.2
            cv.line(sx + 6, sy + 4, sx + (40 + dx) * t + 14 * t, sy + lift * t + 10 * (1 - t),
                    ramp_.line if k != 1 else ramp_.shadow)

    wing_poly(70, 44, 1, pk.Ramp(r['raven_wing'].shadow), dx=8)
    # tail feathers
    for k, (tx, ty) in enumerate(((118, 70), (122, 78), (116, 86))):
        cv.poly([(88, 66), (tx, ty - 5), (tx + 2, ty + 2), (88, 78)], r['raven_wing'])
    cv.ellipse(70, 64, 30, 26, r['raven'])
    cv.ellipse(64, 72, 18, 15, r['raven_belly'])
    for (bx, by) in ((58, 66), (66, 72), (60, 78), (70, 80), (54, 74)):
        cv.arc(bx, by, 3, 20, 160, r['raven_belly'].shadow)
    # talons
    for tx in (58, 74):
        cv.capsule(tx, 88, tx - 2, 98, 2.5, r['beak'])
        for k in (-4, 0, 4):
            cv.line(tx - 2, 98, tx - 2 + k, 103, r['beak'].shadow)
    # head with a crest
    for k in range(3):
        cv.poly([(38 + k * 6, 26), (34 + k * 9, 6 + k * 3), (46 + k * 6, 22)], r['raven_wing'])
    cv.circle(42, 40, 20, r['raven'])
    k = 'x' if die else ('shut' if mood == 'hit' else 'open')
    eye(cv, 32, 36, 5, 6, angry=True, kind=k, iris=(255, 200, 40, 255))
    eye(cv, 47, 35, 5, 6, angry=True, kind=k, iris=(255, 200, 40, 255))
    if die or mood == 'hit':
        for (a, b) in (((28, 32), (35, 40)), ((28, 40), (35, 32)), ((43, 31), (50, 39)), ((43, 39), (50, 31))):
            cv.line(a[0], a[1], b[0], b[1], (28, 24, 48, 255))
    gape = 6 if mood in ('hit', 'die') else 0
    cv.poly([(28, 44), (6, 50), (28, 52)], r['beak'])
    cv.poly([(28, 52), (10, 53 + gape), (30, 58)], pk.Ramp(r['beak'].shadow))
    wing_poly(64, 52, 1, r['raven_wing'])
    cv.outline()
    if mood == 'hit':
        cv = cv.rotate(-8, 64, 56)
    if die:
        cv = cv.flip_v()
    return cv


# ------------------------------------------------------------------ boss 2: stone golem
def golem(ctx, pose):
    r = ctx.ramps('bosses')
    cv = pk.Canvas(120, 128)
    die = pose == 'die'
    breathe = 1 if pose == 'idle1' else 0
    # legs
    for lx in (38, 70):
        cv.rrect(lx, 96, 20, 28, 4, r['golem'])
        cv.rect(lx - 2, 118, 24, 8, pk.Ramp(r['golem'].shadow))
    # arms: resting at the sides, raised (attack0) or slammed down (attack1)
    arm_pos = {
        'idle0': ((26, 52, 16, 92), (94, 52, 104, 92)),
        'idle1': ((26, 53, 15, 93), (94, 53, 105, 93)),
        'attack0': ((28, 48, 18, 12), (92, 48, 102, 12)),
        'attack1': ((26, 54, 10, 108), (94, 54, 110, 108)),
        'die': ((26, 56, 12, 100), (94, 56, 108, 100)),
    }[pose]
    for (sx, sy, hx, hy) in arm_pos:
        cv.capsule(sx, sy, hx, hy, 9, r['golem'])
        cv.circle(hx, hy, 13, r['golem'])
        cv.line(hx - 6, hy - 3, hx + 5, hy - 6, r['golem'].shadow)
    # torso
    cv.rrect(26, 40 + breathe, 68, 62, 14, r['golem'])
    for (x0, y0, x1, y1) in ((36, 60, 48, 66), (72, 82, 84, 78), (40, 88, 52, 94), (76, 56, 84, 50)):
        cv.line(x0, y0 + breathe, x1, y1 + breathe, r['golem'].shadow)
    cv.ellipse(60, 70 + breathe, 9, 11, r['crystal'])
    cv.ellipse(57, 66 + breathe, 2.5, 4, r['crystal'].hi, style='flat')
    # moss on shoulders and head
    for (mx, my, mr) in ((32, 44, 9), (44, 40, 8), (80, 42, 9), (90, 46, 7), (60, 39, 6)):
        cv.circle(mx, my + breathe, mr, r['golem_moss'])
    # head
    cv.rrect(42, 8 + breathe * 2, 36, 34, 9, r['golem'])
    cv.rect(42, 6 + breathe * 2, 36, 7, r['golem_moss'], style='bevel')
    for (ex, ey) in ((51, 24), (67, 24)):
        if die:
            eye(cv, ex, ey + breathe * 2, kind='x')
        else:
            glow = r['golem_eye'] if pose.startswith('attack') else pk.Ramp('#ffb020')
            cv.rect(ex - 4, ey - 2 + breathe * 2, 8, 5, glow, style='flat')
            cv.rect(ex - 2, ey - 1 + breathe * 2, 3, 2, (255, 255, 220, 255), style='flat')
    brow = 4 if pose.startswith('attack') else 2
    cv.line(45, 18 - brow + breathe * 2, 56, 20 + breathe * 2, r['golem'].line)
    cv.line(75, 18 - brow + breathe * 2, 64, 20 + breathe * 2, r['golem'].line)
    if pose.startswith('attack'):
        cv.rect(52, 32 + breathe * 2, 16, 6, (40, 30, 40, 255), style='flat')
        for t in range(53, 67, 4):
            cv.rect(t, 32, 2, 2, (240, 240, 240, 255), style='flat')
    else:
        cv.hline(53, 67, 34 + breathe * 2, r['golem'].line)
    cv.outline()
    if die:
        cv = cv.grey(0.8)
        for (a, b) in (((40, 44), (56, 80)), ((56, 80), (48, 100)), ((80, 50), (70, 74)), ((60, 10), (56, 30))):
            cv.line(a[0], a[1], b[0], b[1], (30, 30, 40, 255))
    return cv


# ------------------------------------------------------------------ boss 3: boar
def boar(ctx, pose, frame=0):
    r = ctx.ramps('bosses')
    cv = pk.Canvas(136, 108)
    die = pose == 'die'
    charge = pose == 'inspecial'
    gait = [(0, 6, -6, 0), (4, 0, 0, -4), (6, -6, 6, -6), (0, -4, 4, 0)][frame % 4] if pose == 'walk' else \
        ((8, 8, -8, -8) if charge else (0, 0, 0, 0))
    legs = ((40, gait[0]), (56, gait[1]), (92, gait[2]), (108, gait[3]))
    for i, (lx, sw) in enumerate(legs):
        ramp_ = r['boar'] if i % 2 else pk.Ramp(r['boar'].shadow)
        cv.capsule(lx, 70, lx + sw, 96, 6, ramp_)
        cv.rect(lx + sw - 6, 96, 12, 7, pk.Ramp('#3a2a2a'))
    # tail
    cv.arc(126, 52, 6, -120, 120, r['boar_mane'].base)
    cv.ellipse(78, 58, 46, 26, r['boar'])
    cv.ellipse(74, 70, 32, 12, pk.Ramp(r['boar'].light))
    # mane along the back
    for k in range(9):
        x = 44 + k * 9
        cv.poly([(x - 6, 40), (x + 2, 18 + (k % 2) * 6 - (6 if charge else 0)), (x + 6, 40)], r['boar_mane'])
    head_y = 58 if charge else 50
    cv.circle(34, head_y, 22, r['boar'])
    cv.ellipse(34, head_y - 18, 6, 9, r['boar'])
    cv.ellipse(34, head_y - 18, 3, 5, r['boar_snout'], style='flat')
    cv.ellipse(14, head_y + 6, 11, 10, r['boar_snout'])
    cv.ellipse(9, head_y + 4, 2, 3, (90, 30, 30, 255), style='flat')
    cv.ellipse(17, head_y + 4, 2, 3, (90, 30, 30, 255), style='flat')
    # tusks
    cv.poly([(22, head_y + 12), (14, head_y - 4), (27, head_y + 10)], r['tusk'])
    cv.poly([(8, head_y + 14), (1, head_y - 2), (12, head_y + 13)], r['tusk'])
    k = 'x' if die else ('shut' if pose == 'startspecial' else 'open')
    eye(cv, 30, head_y - 6, 4.5, 4.5, angry=True, kind=k, iris=(255, 60, 40, 255))
    if charge:
        for (y, x0) in ((30, 112), (50, 122), (70, 116), (86, 124)):
            cv.hline(x0 + frame * 3, x0 + 10 + frame * 3, y, (255, 255, 255, 200))
        for k2 in range(3):
            cv.circle(112 + k2 * 8 - frame * 4, 100 - k2 * 2, 5 - k2, pk.Ramp('#d8c8a8'))
    cv.outline()
    if pose == 'startspecial':
        cv = cv.rotate(12, 112, 102)
    if charge:
        cv = cv.rotate(-6, 40, 102)
    if die:
        cv = cv.flip_v()
    return cv


def build(ctx, atlas):
    A = atlas.anim
    A('boss1/fly', [raven(ctx, 0), raven(ctx, 1), raven(ctx, 2), raven(ctx, 1)], fps=8)
    A('boss1/hit', [raven(ctx, 1, 'hit')], fps=1, loop=False)
    A('boss1/die', [raven(ctx, 1, 'die')], fps=1, loop=False)
    A('boss2/idle', [golem(ctx, 'idle0'), golem(ctx, 'idle1')], fps=2, pivot=FEET)
    A('boss2/attack', [golem(ctx, 'attack0'), golem(ctx, 'attack1')], fps=3, loop=False, pivot=FEET)
    A('boss2/die', [golem(ctx, 'die')], fps=1, loop=False, pivot=FEET)
    A('boss3/walk', [boar(ctx, 'walk', i) for i in range(4)], fps=8, pivot=FEET)
    A('boss3/startspecial', [boar(ctx, 'startspecial')], fps=1, loop=False, pivot=FEET)
    A('boss3/inspecial', [boar(ctx, 'inspecial', i) for i in range(2)], fps=10, pivot=FEET)
    A('boss3/die', [boar(ctx, 'die')], fps=1, loop=False, pivot=FEET)
