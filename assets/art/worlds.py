"""Tiles and backgrounds of the three worlds: 1 green meadow, 2 frozen peaks, 3 lava cave.

Per world this writes
  tiles_worldN.png / .tsj  a Tiled tileset: a plain 8-column grid of 32x32 tiles, no margin or spacing
  worldN.png / .json       the same tiles as a padded atlas (frames "worldN/<tile name>", pivot centre)
  bg_worldN_sky.png        a vertical sky gradient, 64x256 (stretch it across the screen)
  bg_worldN_far.png        far hills or mountains, 512x256, tileable horizontally
  bg_worldN_near.png       nearer trees or rocks, 512x256, tileable horizontally
and backgrounds.json lists the background images with suggested parallax factors.
"""
import json
import math
import os

import pixelkit as pk

T = 32
COLUMNS = 8
TILES = [
    'ground_top_left', 'ground_top', 'ground_top_right', 'platform_left', 'platform_middle', 'platform_right',
    'wall', 'ground_top_single',
    'ground_left', 'ground_fill', 'ground_right', 'ground_fill_alt', 'deco_grass', 'deco_rock', 'deco_bush',
    'deco_flower',
    'ground_bottom_left', 'ground_bottom', 'ground_bottom_right', 'ground_inner_left', 'ground_inner_right',
    'ground_column', 'deco_extra', 'back_fill',
    # Appended: ids above stay as they are, so maps already drawn keep their meaning.
    'oneway_left', 'oneway_middle', 'oneway_right', 'oneway_single', 'step_left', 'step_right', 'stone_block',
    'ground_top_alt',
    'bridge_post', 'bridge_post_top', 'ladder', 'ladder_top', 'sign_right', 'sign_left', 'sign_danger', 'sign_blank',
    'ground_fill_dark', 'ground_fill_stones', 'deco_grass_tall', 'deco_pebbles', 'deco_fence', 'deco_vine',
    'deco_mushrooms', 'back_fill_dark',
]
# Tiles that only draw (no collider) and tiles the hero jumps up through and stands on from above.
DECOR = {'deco_grass', 'deco_rock', 'deco_bush', 'deco_flower', 'deco_extra', 'back_fill', 'bridge_post',
         'bridge_post_top', 'ladder', 'ladder_top', 'sign_right', 'sign_left', 'sign_danger', 'sign_blank',
         'deco_grass_tall', 'deco_pebbles', 'deco_fence', 'deco_vine', 'deco_mushrooms', 'back_fill_dark'}
ONE_WAY = {'oneway_left', 'oneway_middle', 'oneway_right', 'oneway_single'}
STYLE = {1: 'meadow', 2: 'ice', 3: 'lava'}
BG_W, BG_H = 512, 256


def noise(x, y, seed):
    """Deterministic hash noise in [0, 1)."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xffffffff
    h = ((h ^ (h >> 13)) * 1274126177) & 0xffffffff
    return ((h ^ (h >> 16)) & 0xffff) / 65536.0


# ------------------------------------------------------------------ tiles
class World:
    def __init__(self, ctx, n):
        self.n = n
        self.style = STYLE[n]
        self.c = ctx.colours('world%d' % n)
        self.r = ctx.ramps('world%d' % n)
        self.ctx = ctx

    def soil(self, x, y, alt=False):
        r = self.r
        v = noise(x, y, self.n * 7 + (3 if alt else 0))
        if self.style == 'lava':
            # glowing cracks on dark rock
            crack = abs(math.sin((x + 2 * math.sin(y * 0.4)) * 0.35 + y * 0.2 + (1.7 if alt else 0)))
            if crack < 0.07 and noise(x // 3, y // 3, 5) > 0.35:
                return pk.hexc('#ff8a2a') if v > 0.3 else pk.hexc('#ffd060')
            base = r['soil'].base if v > 0.22 else r['soil'].shadow
            return r['soil'].light if v > 0.95 else base
        if self.style == 'ice':
            # packed ice bricks
            row = y // 8
            bx = (x + (4 if row % 2 else 0) + (8 if alt else 0)) % 16
            if y % 8 == 7 or bx == 15:
                return r['soil_dark'].base
            if y % 8 == 0 or bx == 0:
                return r['soil'].light
            return r['soil'].base if v > 0.12 else r['soil'].hi
        # meadow: earth with pebbles
        pe = noise(x // 4, y // 4, 11 + (5 if alt else 0))
        if pe > 0.9 and (x % 4 in (1, 2)) and (y % 4 in (1, 2)):
            return self.r['stone'].base if (x % 4 == 1 and y % 4 == 1) else self.r['stone'].shadow
        return r['soil'].base if v > 0.15 else (r['soil'].shadow if v > 0.05 else r['soil_dark'].base)

    def grass_depth(self, x):
        return 7 + int(round(1.5 * math.sin(2 * math.pi * x / 16.0) + noise(x, 0, self.n) * 1.6))

    def top_layer(self, cv, x, y, depth):
        r = self.r
        if y >= depth + 1:
            return False
        if y == depth:
            cv.set(x, y, r['grass_dark'].line if self.style != 'ice' else r['grass_dark'].shadow)
        elif y == 0:
            cv.set(x, y, r['grass'].hi)
        elif y <= 2:
            cv.set(x, y, r['grass'].light)
        elif y >= depth - 1:
            cv.set(x, y, r['grass_dark'].base)
        else:
            cv.set(x, y, r['grass'].base if noise(x, y, 2) > 0.12 else r['grass_dark'].base)
        return True

    def ground(self, top=False, left=False, right=False, bottom=False, alt=False, inner=None):
        r = self.r
        cv = pk.Canvas(T, T)
        rad = 6

        def inside(x, y):
            for (on, cx, cy, sx, sy) in ((top and left, rad, rad, -1, -1), (top and right, T - rad - 1, rad, 1, -1),
                                         (bottom and left, rad, T - rad - 1, -1, 1),
                                         (bottom and right, T - rad - 1, T - rad - 1, 1, 1)):
                if on and (x - cx) * sx > 0 and (y - cy) * sy > 0 and (x - cx) ** 2 + (y - cy) ** 2 > rad * rad:
                    return False
            return True

        for y in range(T):
            for x in range(T):
                if not inside(x, y):
                    continue
                cv.set(x, y, self.soil(x, y, alt))
                if top:
                    self.top_layer(cv, x, y, self.grass_depth(x))
                if inner == 'left' and x < 10 and y < 10 and (x - 10) ** 2 + (y - 10) ** 2 >= 100:
                    self.top_layer(cv, x, y, min(9, self.grass_depth(x)))
                if inner == 'right' and x > 21 and y < 10 and (x - 21) ** 2 + (y - 10) ** 2 >= 100:
                    self.top_layer(cv, x, y, min(9, self.grass_depth(x)))
        # side light and shadow, then a line on every exposed side
        for y in range(T):
            for x in range(T):
                p = cv.get(x, y)
                if p is None:
                    continue
                if left and x < 3 and (not top or y > self.grass_depth(x)):
                    cv.set(x, y, pk.mix(p, r['soil'].light, 0.5))
                if right and x > T - 4 and (not top or y > self.grass_depth(x)):
                    cv.set(x, y, pk.mix(p, r['soil_dark'].base, 0.5))
                if bottom and y > T - 4:
                    cv.set(x, y, pk.mix(p, r['soil_dark'].base, 0.45))
        line = r['soil_dark'].line
        for y in range(T):
            for x in range(T):
                if cv.get(x, y) is None:
                    continue
                edge = ((left and (x == 0 or cv.get(x - 1, y) is None)) or
                        (right and (x == T - 1 or cv.get(x + 1, y) is None)) or
                        (bottom and (y == T - 1 or cv.get(x, y + 1) is None)) or
                        (top and (y == 0 or cv.get(x, y - 1) is None)))
                if edge:
                    cv.set(x, y, line if not (top and y < self.grass_depth(x)) else r['grass_dark'].line)
        if self.style == 'ice' and top:
            for x in range(2, 30, 7):
                ln = 2 + int(noise(x, 1, 9) * 4)
                for k in range(ln):
                    if cv.get(x, self.grass_depth(x) + 1 + k) is not None:
                        cv.set(x, self.grass_depth(x) + 1 + k, pk.hexc('#e8f8ff'))
        if self.style == 'lava' and top:
            for x in range(T):
                if noise(x, 3, 4) > 0.8 and cv.get(x, 0) is not None:
                    cv.set(x, 0, pk.hexc('#ffd060'))
        return cv

    def platform(self, part):
        r = self.r
        cv = pk.Canvas(T, T)
        x0 = 2 if part == 'left' else 0
        x1 = T - 2 if part == 'right' else T
        slab = r['plank']
        cv.rect(x0, 0, x1 - x0, 12, slab, style='bevel')
        for x in range(x0, x1):
            d = 3 + int(round(math.sin(2 * math.pi * x / 16.0)))
            for y in range(0, d):
                cv.set(x, y, r['grass'].light if y < 2 else r['grass'].base)
            cv.set(x, d, r['grass_dark'].base)
            if x % 8 == 0 and part != 'left' or (part == 'left' and x % 8 == 0 and x > x0):
                cv.vline(x, d + 1, 11, slab.shadow)
        cv.outline()
        if self.style == 'lava':
            for x in range(x0 + 3, x1 - 2, 9):
                cv.set(x, 8, pk.hexc('#ff8a2a'))
                cv.set(x + 1, 8, pk.hexc('#ffd060'))
        return cv

    def wall(self):
        r = self.r
        cv = pk.Canvas(T, T)
        cv.rect(0, 0, T, T, r['stone'].line, style='flat')
        for row in range(4):
            off = 0 if row % 2 == 0 else 8
            for k in range(-1, 3):
                x = k * 16 + off
                x0, x1 = max(0, x + 1), min(T, x + 16)
                if x1 > x0:
                    cv.rect(x0, row * 8 + 1, x1 - x0, 7, r['stone'], style='bevel')
        for i in range(6):
            x, y = int(noise(i, 1, self.n) * 30), int(noise(i, 2, self.n) * 30)
            cv.set(x, y, r['stone'].shadow)
        return cv

    def column(self, top):
        base = self.ground(top=top, left=True, right=True)
        return base

    def deco(self, kind):
        r, c = self.r, self.c
        cv = pk.Canvas(T, T)
        st = self.style
        if kind == 'grass':
            blade = r['grass'] if st != 'ice' else pk.Ramp('#c8e8f8')
            if st == 'lava':
                blade = pk.Ramp('#ff6a2a')
            for k, (x, h, lean) in enumerate(((9, 10, -3), (13, 14, -1), (16, 16, 1), (19, 12, 3), (23, 9, 4))):
                cv.poly([(x - 1.5, 32), (x + lean, 32 - h), (x + 1.5, 32)], blade)
        elif kind == 'rock':
            rock = r['stone']
            cv.ellipse(16, 26, 12, 7, rock)
            cv.ellipse(12, 23, 6, 5, rock)
            for y in range(31, 33):
                for x in range(32):
                    cv.clear(x, y)
            if st == 'ice':
                cv.poly([(18, 31), (21, 14), (24, 31)], pk.Ramp('#a8f0ff'))
                cv.poly([(22, 31), (27, 19), (28, 31)], pk.Ramp('#d8fbff'))
            if st == 'lava':
                cv.line(10, 27, 16, 24, pk.hexc('#ff8a2a'))
                cv.line(16, 24, 20, 28, pk.hexc('#ffd060'))
        elif kind == 'bush':
            if st == 'ice':
                for (y, w) in ((8, 5), (15, 8), (22, 11)):
                    cv.poly([(16, y - 7), (16 + w, y + 4), (16 - w, y + 4)], r['bush'])
                    cv.hline(16 - w + 2, 16 + w - 2, y + 3, pk.hexc('#f4f8ff'))
                cv.rect(14, 26, 4, 5, r['trunk'] if False else pk.Ramp('#5a4a4a'))
            elif st == 'lava':
                for (x, h, rr) in ((10, 12, 5), (18, 20, 6), (25, 10, 4)):
                    cv.rect(x - 1, 31 - h, 3, h, pk.Ramp('#e0d0f0'), style='bevel')
                    cv.ellipse(x, 31 - h, rr, rr * 0.6, r['bush'])
                    cv.set(x - 1, int(31 - h - rr * 0.3), pk.hexc('#ffd0ff'))
            else:
                for (x, y, rr) in ((9, 24, 7), (23, 24, 7), (16, 19, 9)):
                    cv.circle(x, y, rr, r['bush'])
                for y in range(31, 33):
                    for x in range(32):
                        cv.clear(x, y)
                cv.set(13, 16, pk.hexc('#ff6a8a'))
                cv.set(21, 21, pk.hexc('#ff6a8a'))
        elif kind == 'flower':
            if st == 'meadow':
                for (x, h, col) in ((11, 14, '#ff6a8a'), (20, 18, '#ffd040')):
                    cv.vline(x, 31 - h, 31, r['grass_dark'].base)
                    for a in range(5):
                        t = math.radians(a * 72)
                        cv.circle(x + math.cos(t) * 2.6, 31 - h + math.sin(t) * 2.6, 1.8, pk.Ramp(col))
                    cv.circle(x, 31 - h, 1.4, pk.hexc('#fff0a0'), style='flat')
            elif st == 'ice':
                cx, cy = 16, 16
                for a in range(6):
                    t = math.radians(a * 60)
                    cv.line(cx, cy, cx + math.cos(t) * 9, cy + math.sin(t) * 9, pk.hexc('#e8fbff'))
                    cv.line(cx + math.cos(t) * 5, cy + math.sin(t) * 5,
                            cx + math.cos(t + 0.6) * 7, cy + math.sin(t + 0.6) * 7, pk.hexc('#a8e8ff'))
            else:
                cv.vline(16, 16, 31, pk.hexc('#5a3a2a'))
                for (dy, rr) in ((0, 6), (-3, 4), (-5, 2.5)):
                    cv.ellipse(16, 16 + dy, rr * 0.8, rr, pk.Ramp(('#ff5a20', '#ffa030', '#ffe070')[[6, 4, 2.5].index(rr)]))
        elif kind == 'extra':
            if st == 'meadow':
                cv.ellipse(16, 24, 7, 2.5, pk.Ramp('#f2dcb4'))
                cv.rect(13, 24, 6, 7, pk.Ramp('#f2dcb4'), style='bevel')
                cv.ellipse(16, 21, 10, 6, pk.Ramp('#e0503a'))
                for y in range(22, 28):
                    for x in range(4, 28):
                        if y > 23:
                            continue
                cv.circle(12, 19, 1.5, pk.hexc('#fff0d2'), style='flat')
                cv.circle(19, 18, 1.8, pk.hexc('#fff0d2'), style='flat')
            elif st == 'ice':
                cv.poly([(4, 0), (10, 0), (7, 18)], pk.Ramp('#c8f4ff'))
                cv.poly([(12, 0), (20, 0), (16, 26)], pk.Ramp('#d8faff'))
                cv.poly([(22, 0), (28, 0), (25, 14)], pk.Ramp('#c8f4ff'))
            else:
                cv.poly([(8, 31), (12, 8), (17, 31)], pk.Ramp('#60e0ff'))
                cv.poly([(15, 31), (21, 3), (26, 31)], pk.Ramp('#a070ff'))
        cv.outline()
        return cv

    def back_fill(self):
        g = self.ground()
        return g.map(lambda p: pk.mix(p, (20, 10, 40, 255), 0.55))

    # ---- appended tiles
    def oneway(self, part):
        """A thin plank the hero jumps up through: 8 px at the top of the tile, posts under the ends."""
        r = self.r
        cv = pk.Canvas(T, T)
        x0 = 2 if part in ('left', 'single') else 0
        x1 = T - 2 if part in ('right', 'single') else T
        wood = r['plank']
        cv.rect(x0, 0, x1 - x0, 7, wood, style='bevel')
        for x in range(x0, x1):
            if x % 8 == 3:
                cv.set(x, 3, wood.line)
        cv.hline(x0, x1 - 1, 0, wood.hi)
        for end, on in ((x0 + 2, part in ('left', 'single')), (x1 - 4, part in ('right', 'single'))):
            if on:
                cv.poly([(end - 1, 7), (end + 3, 7), (end + 1, 12)], wood.shadow, style='flat')
        if self.style == 'ice':
            for x in range(x0 + 1, x1 - 1, 5):
                cv.vline(x, 7, 7 + 1 + int(noise(x, 4, 2) * 4), pk.hexc('#d8faff'))
        if self.style == 'lava':
            for x in range(x0 + 4, x1 - 2, 10):
                cv.set(x, 4, pk.hexc('#ff8a2a'))
        cv.outline()
        return cv

    def step(self, side):
        """A stair block: ground with a worn stone lip on the open side."""
        cv = self.ground(top=True, left=side == 'left', right=side == 'right')
        stone = self.r['stone']
        xs = range(0, 12) if side == 'left' else range(T - 12, T)
        for x in xs:
            for y in range(0, 6):
                if cv.get(x, y) is not None:
                    cv.set(x, y, stone.light if y < 2 else (stone.base if y < 5 else stone.line))
        return cv

    def stone_block(self):
        r = self.r
        cv = pk.Canvas(T, T)
        cv.rect(0, 0, T, T, r['stone'], style='bevel')
        cv.rect(4, 4, T - 8, T - 8, r['stone'], style='flat')
        for (x, y) in ((7, 9), (21, 13), (12, 22), (24, 24)):
            cv.set(x, y, r['stone'].shadow)
            cv.set(x + 1, y, r['stone'].line)
        return cv

    def ground_top_alt(self):
        cv = self.ground(top=True, alt=True)
        r = self.r
        for x in range(1, T - 1, 6):
            h = 3 + int(noise(x, 7, self.n) * 4)
            for k in range(h):
                cv.set(x + (k % 2), k - h + 3, r['grass'].light)
        for x in range(T):
            if noise(x, 8, self.n) > 0.85:
                cv.set(x, 4, self.c['flower'])
        return cv

    def post(self, top):
        r = self.r
        cv = pk.Canvas(T, T)
        wood = r['plank']
        cv.rect(11, 4 if top else 0, 10, T - (4 if top else 0), wood, style='bevel')
        for y in range(6 if top else 2, T, 9):
            cv.hline(12, 19, y, wood.shadow)
        if top:
            cv.rect(9, 0, 14, 5, wood, style='bevel')
            cv.line(13, 8, 18, 12, pk.hexc('#8a8a90'))
        cv.outline()
        return cv

    def ladder(self, top):
        r = self.r
        cv = pk.Canvas(T, T)
        wood = r['plank']
        cv.rect(6, 0 if not top else 2, 4, T - (0 if not top else 2), wood, style='bevel')
        cv.rect(22, 0 if not top else 2, 4, T - (0 if not top else 2), wood, style='bevel')
        for y in range(5, T, 9):
            cv.rect(10, y, 12, 3, wood, style='bevel')
        if top:
            cv.circle(8, 2, 2, wood.light)
            cv.circle(24, 2, 2, wood.light)
        cv.outline()
        return cv

    def sign(self, kind):
        r = self.r
        cv = pk.Canvas(T, T)
        wood = r['plank']
        cv.rect(14, 16, 4, 16, r['plank'], style='bevel')
        if kind == 'danger':
            cv.poly([(16, 1), (29, 22), (3, 22)], pk.Ramp('#f0c030'), style='bevel')
            cv.rect(15, 7, 2, 8, pk.Ramp('#2a1a10'), style='flat')
            cv.rect(15, 17, 2, 2, pk.Ramp('#2a1a10'), style='flat')
        else:
            cv.rect(3, 4, 26, 14, wood, style='bevel')
            ink = wood.line
            if kind in ('right', 'left'):
                pts = [(7, 9), (19, 9), (19, 6), (25, 11), (19, 16), (19, 13), (7, 13)]
                if kind == 'left':
                    pts = [(T - 1 - x, y) for (x, y) in pts]
                cv.poly(pts, pk.Ramp('#f4ecd8'), style='flat')
            else:
                for y in (8, 11, 14):
                    cv.hline(7, 24 - (y % 5), y, ink)
        cv.outline()
        return cv

    def fill_variant(self, kind):
        if kind == 'dark':
            return self.ground().map(lambda p: pk.mix(p, self.r['soil_dark'].line, 0.3))
        cv = self.ground(alt=True)
        stone = self.r['stone']
        for i in range(5):
            cx, cy = 4 + int(noise(i, 3, self.n) * 24), 4 + int(noise(i, 4, self.n) * 24)
            cv.ellipse(cx, cy, 3 + (i % 2), 2.2, stone)
        return cv

    def more_deco(self, kind):
        r, st = self.r, self.style
        cv = pk.Canvas(T, T)
        blade = r['grass'] if st != 'ice' else pk.Ramp('#c8e8f8')
        if kind == 'grass_tall':
            for (x, h, lean) in ((5, 18, -4), (9, 26, -2), (14, 30, 0), (18, 24, 2), (23, 28, 3), (27, 17, 5)):
                cv.poly([(x - 1.5, 32), (x + lean, 32 - h), (x + 1.5, 32)], blade)
        elif kind == 'pebbles':
            for i in range(6):
                x = 3 + i * 5 + int(noise(i, 9, self.n) * 3)
                cv.ellipse(x, 29, 2 + (i % 2), 1.6, r['stone'])
        elif kind == 'fence':
            wood = r['plank']
            for x in (4, 16, 28):
                cv.rect(x - 2, 12, 4, 20, wood, style='bevel')
                cv.poly([(x - 2, 12), (x, 9), (x + 2, 12)], wood, style='flat')
            cv.rect(0, 16, T, 3, wood, style='bevel')
            cv.rect(0, 25, T, 3, wood, style='bevel')
        elif kind == 'vine':
            leaf = r['bush']
            for (x0, ln) in ((9, 30), (20, 22)):
                for y in range(0, ln):
                    x = x0 + int(round(2 * math.sin(y * 0.35 + x0)))
                    cv.set(x, y, r['grass_dark'].base)
                    if y % 6 == 3:
                        cv.ellipse(x + (2 if y % 12 == 3 else -2), y, 2.2, 1.4, leaf)
        elif kind == 'mushrooms':
            caps = {'meadow': '#e0503a', 'ice': '#8ae8ff', 'lava': '#ffb030'}[st]
            for (x, h, rr) in ((9, 9, 5), (19, 13, 6), (26, 6, 3)):
                cv.rect(x - 1, 32 - h, 3, h, pk.Ramp('#f2dcb4'), style='bevel')
                cv.ellipse(x, 32 - h, rr, rr * 0.6, pk.Ramp(caps))
        cv.outline()
        return cv

    def tiles(self):
        out = {}
        out['ground_top_left'] = self.ground(top=True, left=True)
        out['ground_top'] = self.ground(top=True)
        out['ground_top_right'] = self.ground(top=True, right=True)
        out['platform_left'] = self.platform('left')
        out['platform_middle'] = self.platform('middle')
        out['platform_right'] = self.platform('right')
        out['wall'] = self.wall()
        out['ground_top_single'] = self.ground(top=True, left=True, right=True)
        out['ground_left'] = self.ground(left=True)
        out['ground_fill'] = self.ground()
        out['ground_right'] = self.ground(right=True)
        out['ground_fill_alt'] = self.ground(alt=True)
        out['deco_grass'] = self.deco('grass')
        out['deco_rock'] = self.deco('rock')
        out['deco_bush'] = self.deco('bush')
        out['deco_flower'] = self.deco('flower')
        out['ground_bottom_left'] = self.ground(left=True, bottom=True)
        out['ground_bottom'] = self.ground(bottom=True)
        out['ground_bottom_right'] = self.ground(right=True, bottom=True)
        out['ground_inner_left'] = self.ground(inner='left')
        out['ground_inner_right'] = self.ground(inner='right')
        out['ground_column'] = self.ground(left=True, right=True)
        out['deco_extra'] = self.deco('extra')
        out['back_fill'] = self.back_fill()
        for part in ('left', 'middle', 'right', 'single'):
            out['oneway_' + part] = self.oneway(part)
        out['step_left'] = self.step('left')
        out['step_right'] = self.step('right')
        out['stone_block'] = self.stone_block()
        out['ground_top_alt'] = self.ground_top_alt()
        out['bridge_post'] = self.post(False)
        out['bridge_post_top'] = self.post(True)
        out['ladder'] = self.ladder(False)
        out['ladder_top'] = self.ladder(True)
        for kind in ('right', 'left', 'danger', 'blank'):
            out['sign_' + kind] = self.sign(kind)
        out['ground_fill_dark'] = self.fill_variant('dark')
        out['ground_fill_stones'] = self.fill_variant('stones')
        for kind in ('grass_tall', 'pebbles', 'fence', 'vine', 'mushrooms'):
            out['deco_' + kind] = self.more_deco(kind)
        out['back_fill_dark'] = self.back_fill().map(lambda p: pk.mix(p, (8, 4, 20, 255), 0.45))
        return out

    # ------------------------------------------------------------------ backgrounds
    def sky(self):
        cv = pk.Canvas(64, BG_H)
        top, bot = self.c['sky_top'], self.c['sky_bottom']
        bands = 12
        for y in range(BG_H):
            t = y / float(BG_H - 1)
            for x in range(64):
                # ordered dither between the bands keeps the gradient smooth in few colours
                bayer = ((0, 2), (3, 1))[y % 2][x % 2] / 4.0
                level = min(bands, int(t * bands + bayer))
                cv.set(x, y, pk.mix(top, bot, level / float(bands)))
        return cv

    def ridge(self, x, terms, base):
        return base + sum(a * math.sin(2 * math.pi * k * x / BG_W + ph) for (k, a, ph) in terms)

    def far(self):
        cv = pk.Canvas(BG_W, BG_H)
        c, r = self.c, self.r
        st = self.style
        if st == 'meadow':
            for k in range(7):
                cx = (k * 83 + 30) % BG_W
                cy = 40 + (k * 37) % 60
                for dx in (-BG_W, 0, BG_W):
                    for (ox, oy, rr) in ((0, 0, 14), (14, 4, 11), (-14, 5, 10), (6, -7, 10)):
                        cv.circle(cx + dx + ox, cy + oy, rr, pk.with_alpha(pk.hexc('#ffffff'), 200), style='flat')
            layers = (([(2, 18, 0.3), (5, 8, 1.1), (9, 4, 2.0)], 150, c['far']),
                      ([(3, 14, 2.1), (7, 6, 0.4), (11, 3, 1.3)], 185, c['far2']))
        elif st == 'ice':
            layers = (([(3, 30, 0.5), (7, 16, 1.7), (13, 7, 0.2)], 130, c['far']),
                      ([(4, 22, 2.6), (9, 12, 0.9), (17, 5, 2.2)], 175, c['far2']))
        else:
            layers = (([(4, 20, 0.8), (10, 10, 2.2)], 150, c['far']),
                      ([(5, 16, 1.9), (12, 8, 0.1)], 190, c['far2']))
        for terms, base, col in layers:
            ramp_ = pk.Ramp(col)
            for x in range(BG_W):
                h = self.ridge(x, terms, base)
                if st == 'ice':
                    # sharpen into peaks
                    h = base - abs(self.ridge(x, terms, 0)) * 1.1
                for y in range(max(0, int(h)), BG_H):
                    if y <= h + 1:
                        colr = ramp_.light
                    elif st == 'ice' and y < h + 10 and y < base - 10:
                        colr = pk.hexc('#f4f8ff')
                    else:
                        colr = col
                    cv.set(x, y, colr)
        if st == 'lava':
            for x in range(BG_W):
                h = 40 + abs(self.ridge(x, [(6, 18, 0.4), (13, 10, 1.0)], 0))
                for y in range(0, int(h)):
                    cv.set(x, y, c['far2'])
            for y in range(BG_H - 40, BG_H):
                t = (y - (BG_H - 40)) / 40.0
                for x in range(BG_W):
                    if (x + y) % 2 == 0 or t > 0.5:
                        cv.set(x, y, pk.mix(c['far2'], pk.hexc('#ff6a20'), t * 0.8))
        return cv

    def near(self):
        cv = pk.Canvas(BG_W, BG_H)
        c, r = self.c, self.r
        st = self.style
        ground = lambda x: 220 + 6 * math.sin(2 * math.pi * 3 * x / BG_W) + 4 * math.sin(2 * math.pi * 7 * x / BG_W + 1)
        spots = [(k * 64 + int(noise(k, 0, self.n) * 40)) % BG_W for k in range(8)]
        for i, sx in enumerate(spots):
            size = 0.8 + noise(i, 1, self.n) * 0.5
            for dx in (-BG_W, 0, BG_W):
                x = sx + dx
                gy = ground(sx % BG_W)
                if st == 'meadow':
                    cv.rect(x - 4 * size, gy - 40 * size, 8 * size, 40 * size + 2, pk.Ramp(c['trunk']), style='bevel')
                    for (ox, oy, rr) in ((0, -58, 22), (-16, -44, 16), (16, -44, 16), (0, -40, 18)):
                        cv.circle(x + ox * size, gy + oy * size, rr * size, r['near'])
                elif st == 'ice':
                    cv.rect(x - 3 * size, gy - 16 * size, 6 * size, 18 * size, pk.Ramp(c['trunk']), style='bevel')
                    for (y0, w) in ((-80, 10), (-62, 16), (-44, 22), (-26, 28)):
                        pts = [(x, gy + (y0 - 16) * size), (x + w * size, gy + (y0 + 14) * size),
                               (x - w * size, gy + (y0 + 14) * size)]
                        cv.poly(pts, r['near'])
                        cv.hline(x - (w - 4) * size, x + (w - 4) * size, gy + (y0 + 12) * size, pk.hexc('#e8f4ff'))
                else:
                    h = 60 + 50 * noise(i, 2, 3)
                    cv.poly([(x - 14 * size, gy + 4), (x - 5 * size, gy - h * size), (x + 3 * size, gy - h * size - 6),
                             (x + 14 * size, gy + 4)], r['near'])
                    cv.circle(x + 8 * size, gy - 10, 3, pk.Ramp('#ff8a2a'), style='flat')
                    # stalactites from the ceiling
                    cv.poly([(x + 20, 0), (x + 30, 0), (x + 25, 30 + 40 * noise(i, 5, 1))], r['near'])
        for x in range(BG_W):
            gy = int(ground(x))
            for y in range(gy, BG_H):
                cv.set(x, y, r['near2'].base if y > gy + 2 else r['near2'].light)
        if st == 'lava':
            for x in range(BG_W):
                for y in range(BG_H - 10, BG_H):
                    v = math.sin(x * 0.11 + y * 0.7)
                    cv.set(x, y, pk.hexc('#ff7a20') if v > 0 else pk.hexc('#ffc040'))
        cv.outline(k=0.6)
        return cv


def tile_properties(name):
    """A tile's properties in Tiled's order (by name): collides (false for decoration), name, oneway."""
    props = []
    if name in DECOR:
        props.append({'name': 'collides', 'type': 'bool', 'value': False})
    props.append({'name': 'name', 'type': 'string', 'value': name})
    if name in ONE_WAY:
        props.append({'name': 'oneway', 'type': 'bool', 'value': True})
    return props


def levels_dir(out):
    """The maps' folder beside the output folder: assets/levels for assets/sprites."""
    path = os.path.join(os.path.dirname(os.path.abspath(out)), 'levels')
    os.makedirs(path, exist_ok=True)
    return path


def write_tileset(ctx, n, out, Atlas):
    import make_art
    w = World(ctx, n)
    tiles = w.tiles()
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    grid = pk.Canvas(COLUMNS * T, rows * T)
    atlas = Atlas('world%d' % n)
    for i, name in enumerate(TILES):
        grid.paste(tiles[name], (i % COLUMNS) * T, (i // COLUMNS) * T)
        atlas.add('world%d/%s' % (n, name), tiles[name])
    image = 'tiles_world%d.png' % n
    pk.write_png(out + '/' + image, grid)
    tsj = {
        'type': 'tileset', 'version': '1.8', 'tiledversion': '1.8.2', 'name': 'tiles_world%d' % n,
        'image': image, 'imagewidth': grid.w, 'imageheight': grid.h, 'tilewidth': T, 'tileheight': T,
        'margin': 0, 'spacing': 0, 'columns': COLUMNS, 'tilecount': len(TILES),
        'tiles': [{'id': i, 'properties': tile_properties(nm)} for i, nm in enumerate(TILES)],
    }
    make_art.write_json(out + '/tiles_world%d.tsj' % n, tsj)
    # The maps' copy beside the levels, keyed as Tiled saves it (a save in Tiled leaves it unchanged).
    levels = dict(tsj, image='../sprites/' + image)
    pk.write_file(os.path.join(levels_dir(out), 'tiles_world%d.tsj' % n),
                  (json.dumps(levels, indent=1, sort_keys=True) + '\n').encode())
    aw, ah = atlas.write(out)
    bgs = {}
    for layer, cv, parallax in (('sky', w.sky(), 0.0), ('far', w.far(), 0.2), ('near', w.near(), 0.5)):
        name = 'bg_world%d_%s' % (n, layer)
        pk.write_png(out + '/' + name + '.png', cv)
        bgs[name] = {'image': name + '.png', 'w': cv.w, 'h': cv.h, 'world': n, 'layer': layer,
                     'parallax': parallax, 'tileX': True}
    return ['tiles_world%d.png %dx%d (%d tiles, %d columns); world%d.png %dx%d' %
            (n, grid.w, grid.h, len(TILES), COLUMNS, n, aw, ah)], bgs


def build_all(ctx, Atlas, out):
    import make_art
    lines, bgs = [], {}
    for n in (1, 2, 3):
        ln, b = write_tileset(ctx, n, out, Atlas)
        lines += ln
        bgs.update(b)
    make_art.write_json(out + '/backgrounds.json', {'pixelsPerUnit': make_art.PPU, 'backgrounds': bgs})
    lines.append('backgrounds: %d images' % len(bgs))
    return lines
