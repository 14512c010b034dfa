"""HUD, buttons, panels, map art, title logo and loading-screen art. All pivots at the centre.

Frames that carry "slice": [left, top, right, bottom] are 9-slice friendly: the corners keep
their size, the edges stretch along one axis and the middle along both.
"""
import math
import pixelkit as pk
import items
import hero
import bosses

WHITE = (255, 255, 255, 255)
INK = (58, 36, 24, 255)
ICONS = ('play', 'replay', 'next', 'menu', 'home', 'shop', 'pause', 'left', 'jump', 'fire', 'sound_on',
         'sound_off', 'close', 'video', 'check', 'lock')


def icon(ctx, name, ink=WHITE, ink2=None, k=2):
    if name == 'right':
        return icon(ctx, 'left', ink, ink2, k).flip_h()
    if name == 'rate':
        st = items.star(ctx, 30)
        return st
    if name == 'replay':
        return replay_icon(ink)
    g = ctx.glyph('icon/' + name, ink, ink2 or pk.hexc('#ffd040'))
    g = g.scaled(k)
    cv = pk.Canvas(g.w + 2, g.h + 2)
    cv.paste(g, 1, 1)
    cv.outline(col=INK)
    return cv


def replay_icon(ink):
    """A circular arrow turning clockwise, open at the top right."""
    cv = pk.Canvas(32, 32)
    c0x, c0y = 16, 17
    for y in range(32):
        for x in range(32):
            dx, dy = x + 0.5 - c0x, y + 0.5 - c0y
            d = math.hypot(dx, dy)
            a = math.degrees(math.atan2(dy, dx)) % 360
            if 7 <= d <= 11 and not (280 <= a <= 345):
                cv.set(x, y, ink)
    cv.poly([(20, 1), (29, 9), (18, 13)], ink, style='flat')
    cv.outline(col=INK)
    return cv


def centred(cv, glyph, dx=0, dy=0):
    cv.paste(glyph, (cv.w - glyph.w) // 2 + dx, (cv.h - glyph.h) // 2 + dy)


def round_button(ctx, colour, name, size=64):
    r = pk.Ramp(colour)
    cv = pk.Canvas(size, size)
    c0 = size / 2.0
    cv.circle(c0, c0 + 2, c0 - 1, pk.Ramp(r.line), style='flat')
    cv.circle(c0, c0, c0 - 2, pk.Ramp('#ffffff'), style='flat')
    cv.circle(c0, c0, c0 - 5, r)
    g = icon(ctx, name)
    centred(cv, g, 1 if name in ('play', 'right') else (-1 if name == 'left' else 0), 0)
    cv.outline(col=INK)
    return cv


def rect_button(ctx, colour, w=96, h=48, name=None):
    r = pk.Ramp(colour)
    cv = pk.Canvas(w, h)
    cv.rrect(0, 3, w, h - 3, 10, pk.Ramp(r.line), style='flat')
    cv.rrect(0, 0, w, h - 3, 10, r, style='bevel')
    cv.rrect(3, 3, w - 6, (h - 3) // 2 - 2, 7, pk.Ramp(r.light), style='flat')
    cv.rrect(3, 3 + (h - 3) // 2 - 2, w - 6, (h - 3) // 2 - 3, 6, r, style='flat')
    for x in range(10, w - 10):
        cv.set(x, 1, r.hi)
    if name:
        centred(cv, icon(ctx, name), 0, -2)
    cv.outline(col=INK)
    return cv


def wood_panel(ctx, size=96):
    c = ctx.ramps('ui')
    cv = pk.Canvas(size, size)
    cv.rrect(0, 0, size, size, 12, c['wood_dark'], style='bevel')
    cv.rrect(4, 4, size - 8, size - 8, 9, c['wood'], style='bevel')
    for y in range(10, size - 10, 6):
        for x in range(8, size - 8):
            if (x * 7 + y * 3) % 23 < 2 and cv.get(x, y) is not None:
                cv.set(x, y, c['wood'].shadow)
    cv.rrect(12, 12, size - 24, size - 24, 5, c['parch'], style='flat')
    for x in range(12, size - 12):
        cv.set(x, 12, c['parch_dark'].shadow)
    for y in range(12, size - 12):
        cv.set(12, y, c['parch_dark'].shadow)
    for (x, y) in ((7, 7), (size - 9, 7), (7, size - 9), (size - 9, size - 9)):
        cv.rect(x, y, 2, 2, c['gold'], style='flat')
    cv.outline(col=INK)
    return cv


def parchment(ctx, size=96):
    c = ctx.ramps('ui')
    cv = pk.Canvas(size, size)
    cv.rrect(0, 0, size, size, 8, c['parch_dark'], style='bevel')
    cv.rrect(4, 4, size - 8, size - 8, 6, c['parch'], style='flat')
    for k in range(40):
        x = 6 + (k * 37) % (size - 12)
        y = 6 + (k * 53) % (size - 12)
        cv.set(x, y, c['parch'].shadow)
    cv.outline(col=INK)
    return cv


def ribbon(ctx, w=128, h=40):
    c = ctx.ramps('ui')
    cv = pk.Canvas(w, h)
    cv.poly([(0, 10), (20, 10), (20, 36), (0, 36), (8, 23)], pk.Ramp(c['red'].shadow))
    cv.poly([(w, 10), (w - 20, 10), (w - 20, 36), (w, 36), (w - 8, 23)], pk.Ramp(c['red'].shadow))
    cv.rect(12, 4, w - 24, 28, c['red'], style='bevel')
    cv.hline(14, w - 15, 7, c['red'].hi)
    cv.outline(col=INK)
    return cv


def bar(ctx, colour, w=64, h=16):
    r = pk.Ramp(colour)
    cv = pk.Canvas(w, h)
    cv.rrect(0, 0, w, h, 6, r, style='bevel')
    cv.hline(4, w - 5, 3, r.hi)
    cv.outline(col=INK)
    return cv


def lock_icon(ctx, w=24, h=28):
    c = ctx.ramps('ui')
    cv = pk.Canvas(w, h)
    m = cv.circle(12, 11, 8, c['lock'])
    for (x, y) in list(m):
        if (x + 0.5 - 12) ** 2 + (y + 0.5 - 11) ** 2 < 20 or y > 12:
            cv.clear(x, y)
    cv.rrect(2, 12, 20, 15, 3, c['gold'], style='bevel')
    cv.rect(11, 16, 2, 6, INK, style='flat')
    cv.circle(12, 17, 2, INK, style='flat')
    cv.outline(col=INK)
    return cv


def level_button(ctx, locked):
    c = ctx.ramps('ui')
    cv = pk.Canvas(64, 64)
    base = c['grey'] if locked else c['green']
    cv.rrect(1, 4, 62, 59, 12, pk.Ramp(base.line), style='flat')
    cv.rrect(1, 1, 62, 59, 12, base, style='bevel')
    cv.rrect(6, 6, 52, 48, 9, pk.Ramp(base.light if not locked else base.shadow), style='flat')
    if locked:
        centred(cv, lock_icon(ctx), 0, -2)
    cv.outline(col=INK)
    return cv


def boss_box(ctx, n, unlocked):
    c = ctx.ramps('ui')
    cv = pk.Canvas(72, 72)
    frame = c['gold'] if unlocked else c['grey']
    cv.rrect(0, 0, 72, 72, 10, frame, style='bevel')
    cv.rrect(5, 5, 62, 62, 7, pk.Ramp('#2a2440' if not unlocked else '#f4e2b0'), style='flat')
    big = {1: bosses.raven(ctx, 1), 2: bosses.golem(ctx, 'idle0'), 3: bosses.boar(ctx, 'walk', 0)}[n]
    k = 58.0 / max(big.w, big.h)
    small = big.resample(62, 62, ox=(62 - big.w * k) / 2, oy=(62 - big.h * k) / 2, sx=k, sy=k)
    if not unlocked:
        small = small.map(lambda p: (70, 60, 100, p[3]))
    cv.paste(small, 5, 5)
    if not unlocked:
        cv.paste(lock_icon(ctx), 44, 40)
    else:
        cv.paste(items.star(ctx, 20), 48, 48)
    cv.outline(col=INK)
    return cv


def world_arrow(ctx, right):
    c = ctx.ramps('ui')
    cv = pk.Canvas(48, 48)
    pts = [(40, 24), (22, 6), (22, 16), (6, 16), (6, 32), (22, 32), (22, 42)]
    cv.poly(pts, c['orange'])
    cv.line(22, 7, 38, 23, c['orange'].hi)
    cv.outline(col=INK)
    cv.outline(col=WHITE)
    return cv if right else cv.flip_h()


def logo(ctx):
    word = 'FERNHOP'
    k = 7
    letters = []
    for i, ch in enumerate(word):
        g = ctx.glyphs['font/' + ch]
        cv = pk.Canvas(5 * k, 7 * k)
        for y, row in enumerate(g):
            for x, v in enumerate(row):
                if v == '#':
                    cv.rect(x * k, y * k, k, k, (0, 0, 0, 255), style='flat')
        letters.append(cv)
    W, H = 340, 96
    out = pk.Canvas(W, H)
    shadow = pk.Canvas(W, H)
    top = pk.hexc('#d6ff6a')
    bot = pk.hexc('#2f9a3c')
    x = 14
    for i, L in enumerate(letters):
        oy = 18 + (4 if i % 2 else 0)
        for (px, py) in L.filled():
            t = py / float(L.h)
            col = pk.mix(top, bot, min(1.0, t * 1.15))
            if py % k == 0 and (L.get(px, py - 1) is None):
                col = pk.mix(col, WHITE, 0.6)
            out.set(x + px, oy + py, col)
            shadow.set(x + px + 4, oy + py + 5, pk.hexc('#1e3a1e'))
        x += L.w + 10
    # a fern sprout growing out of the O, as on the hero's cap
    ox = 14 + 5 * (5 * k + 10) + 5 * k // 2
    leaf = pk.Ramp('#2f9a3c')
    out.capsule(ox, 18, ox - 2, 6, 1.6, leaf, style='flat')
    out.arc(ox + 2, 5, 3.5, 180, 450, leaf.base, steps=40)
    out.arc(ox + 2, 5, 2.5, 180, 450, leaf.base, steps=40)
    out.ellipse(ox - 7, 11, 5, 2.5, pk.Ramp('#66c048'), style='flat')
    out.ellipse(ox + 5, 13, 4, 2, pk.Ramp('#66c048'), style='flat')
    out.outline(col=INK)
    out.outline(col=INK)
    final = shadow
    final.paste(out, 0, 0)
    final.outline(col=WHITE)
    return final


def loading_art(ctx):
    w1 = ctx.colours('world1')
    W, H = 256, 144
    cv = pk.Canvas(W, H)
    for y in range(H):
        for x in range(W):
            t = y / float(H)
            bayer = ((0, 2), (3, 1))[y % 2][x % 2] / 4.0
            lv = min(8, int(t * 8 + bayer))
            cv.set(x, y, pk.mix(w1['sky_top'], w1['sky_bottom'], lv / 8.0))
    for (cx, cy) in ((50, 30), (190, 22)):
        for (ox, oy, rr) in ((0, 0, 12), (12, 4, 9), (-12, 4, 9)):
            cv.circle(cx + ox, cy + oy, rr, WHITE, style='flat')
    hills = pk.Canvas(W, H)
    for x in range(W):
        h = 104 + 10 * math.sin(x * 2 * math.pi / 128.0) + 5 * math.sin(x * 2 * math.pi / 64.0 + 1)
        for y in range(int(h), H):
            hills.set(x, y, w1['grass'] if y < h + 4 else w1['grass_dark'] if y < h + 7 else w1['soil'])
    cv.paste(hills, 0, 0)
    hop = hero.draw_hero(ctx, hero.pose('jump')).scaled(2)
    cv.paste(hop, 104, 16)
    for k in range(3):
        cv.circle(84 - k * 14, 96 - k * 10, 3 - k * 0.6, WHITE, style='flat')
    cv.paste(items.coin(ctx, 0, size=20), 180, 60)
    cv.paste(items.coin(ctx, 1, size=20), 206, 48)
    cv.paste(items.star(ctx, 24), 40, 56)
    return cv


def key_cap(ctx, w, h, glyph=None):
    """A keyboard key seen from the front: a pale cap on a darker base, an icon on top."""
    r = pk.Ramp(pk.hexc('#e8e4da'))
    cv = pk.Canvas(w, h)
    cv.rrect(0, 3, w, h - 3, 5, pk.Ramp(r.line), style='flat')
    cv.rrect(0, 0, w, h - 3, 5, r, style='bevel')
    if glyph is not None:
        centred(cv, glyph, 0, -2)
    cv.outline(col=INK)
    return cv


def hint_card(ctx, top, bottom):
    """A parchment card: the on-screen buttons in a row above the keys that do the same."""
    gap = 6
    tw = sum(p.w for p in top) + gap * (len(top) - 1)
    bw = sum(p.w for p in bottom) + gap * (len(bottom) - 1)
    th, bh = max(p.h for p in top), max(p.h for p in bottom)
    w, h = max(tw, bw) + 20, th + bh + gap + 20
    cv = pk.Canvas(w, h)
    c = ctx.ramps('ui')
    cv.rrect(0, 0, w, h, 8, c['parch_dark'], style='bevel')
    cv.rrect(3, 3, w - 6, h - 6, 6, c['parch'], style='flat')
    x = (w - tw) // 2
    for p in top:
        cv.paste(p, x, 10 + (th - p.h) // 2)
        x += p.w + gap
    x = (w - bw) // 2
    for p in bottom:
        cv.paste(p, x, 10 + th + gap + (bh - p.h) // 2)
        x += p.w + gap
    cv.outline(col=INK)
    return cv


def hints(ctx, c):
    """The first level's signs: move, jump, fire, each with its buttons and its keys."""
    def button(name, col):
        return round_button(ctx, c[col], name, 40)

    def arrow(name):
        return icon(ctx, name, ink=INK, k=1)
    move = hint_card(ctx, [button('left', 'blue'), button('right', 'blue')],
                     [key_cap(ctx, 28, 28, arrow('left')), key_cap(ctx, 28, 28, arrow('right'))])
    jump = hint_card(ctx, [button('jump', 'green')], [key_cap(ctx, 28, 28, arrow('jump'))])
    fire = hint_card(ctx, [button('fire', 'orange')], [key_cap(ctx, 76, 20)])  # the space bar
    return {'hint/move': move, 'hint/jump': jump, 'hint/fire': fire}


def build(ctx, atlas):
    c = ctx.colours('ui')
    add = atlas.add
    ir = ctx.ramps('items')
    add('hud/heart_full', items.heart(ctx, 24, 22))
    add('hud/heart_empty', items.heart(ctx, 24, 22, ramp_=pk.Ramp('#5a5468'), empty=True))
    add('hud/coin', items.coin(ctx, 0, size=24))
    add('hud/bullet', items.bullet_item(ctx, 24))
    add('hud/star_full', items.star(ctx, 24))
    add('hud/star_empty', items.star(ctx, 24, ramp_=pk.Ramp('#5a5468'), empty=True))
    add('star/big_full', items.star(ctx, 64))
    add('star/big_empty', items.star(ctx, 64, ramp_=pk.Ramp('#5a5468'), empty=True))
    for name, col in (('left', 'blue'), ('right', 'blue'), ('jump', 'green'), ('fire', 'orange'),
                      ('pause', 'blue')):
        add('button/round_%s' % name, round_button(ctx, c[col], name, 64 if name != 'pause' else 48))
    for name, col in (('play', 'green'), ('replay', 'orange'), ('next', 'green'), ('menu', 'blue'),
                      ('home', 'blue'), ('shop', 'orange'), ('rate', 'gold'), ('close', 'red'),
                      ('sound_on', 'blue'), ('sound_off', 'grey'), ('video', 'orange')):
        add('button/%s' % name, rect_button(ctx, c[col], name=name))
    for col in ('green', 'orange', 'blue', 'red', 'grey', 'gold'):
        add('button/plain_%s' % col, rect_button(ctx, c[col], 48, 48), slice_=(14, 14, 14, 17))
    add('panel/wood', wood_panel(ctx), slice_=(24, 24, 24, 24))
    add('panel/parchment', parchment(ctx), slice_=(16, 16, 16, 16))
    add('panel/ribbon', ribbon(ctx), slice_=(28, 8, 28, 8))
    add('bar/back', bar(ctx, pk.hexc('#5a5468')), slice_=(7, 7, 7, 7))
    add('bar/fill', bar(ctx, c['green']), slice_=(7, 7, 7, 7))
    for n in (1, 2, 3):
        add('bossbox/%d_locked' % n, boss_box(ctx, n, False))
        add('bossbox/%d_unlocked' % n, boss_box(ctx, n, True))
    add('lock', lock_icon(ctx))
    add('level/open', level_button(ctx, False))
    add('level/locked', level_button(ctx, True))
    add('arrow/world_left', world_arrow(ctx, False))
    add('arrow/world_right', world_arrow(ctx, True))
    for name in ICONS + ('right', 'rate'):
        add('icon/%s' % name, icon(ctx, name))
    for name, card in hints(ctx, c).items():
        add(name, card)
    add('logo', logo(ctx))
    add('loading/art', loading_art(ctx))
    atlas.anim('loading/coin', [items.coin(ctx, i, size=24) for i in range(6)], fps=10)
