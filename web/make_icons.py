#!/usr/bin/env python3
"""Draws the web app's icons from the game's own art: the hero's jump pose, drawn by assets/art/hero.py,
scaled up pixel for pixel on a round-cornered meadow-green tile.

    python3 web/make_icons.py OUT_DIR      # -> OUT_DIR/icon-192.png, icon-512.png, icon-180.png, icon-maskable-512.png
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(os.path.dirname(HERE), 'assets', 'art')
sys.path.insert(0, ART)

import pixelkit as pk  # noqa: E402
import make_art  # noqa: E402
import hero  # noqa: E402

SKY = pk.hexc('#8fd3f4')
GRASS = pk.hexc('#4caf50')
DARK = pk.hexc('#1b2b1e')


def icon(size, sprite, maskable):
    cv = pk.Canvas(size, size)
    radius = 0 if maskable else size // 6
    ground = int(size * 0.78)
    for y in range(size):
        for x in range(size):
            # round corners: leave the pixels outside the quarter circles transparent
            cx = min(max(x, radius), size - 1 - radius)
            cy = min(max(y, radius), size - 1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
                continue
            cv.set(x, y, GRASS if y >= ground else SKY)
            if ground <= y < ground + max(2, size // 64):
                cv.set(x, y, DARK)
    # the hero fills about half the tile (a maskable icon keeps it inside the safe middle circle)
    share = 0.45 if maskable else 0.6
    k = max(1, int(size * share / max(sprite.w, sprite.h)))
    ox = (size - sprite.w * k) // 2
    oy = ground - sprite.h * k + k * 2
    for y in range(sprite.h):
        for x in range(sprite.w):
            c = sprite.get(x, y)
            if c is None or (len(c) > 3 and c[3] == 0):
                continue
            for dy in range(k):
                for dx in range(k):
                    cv.set(ox + x * k + dx, oy + y * k + dy, c)
    return cv


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    ctx = make_art.Context(out)
    sprite = hero.draw_hero(ctx, hero.pose('jump'))
    for name, size, maskable in (('icon-192.png', 192, False), ('icon-512.png', 512, False),
                                 ('icon-180.png', 180, False), ('icon-maskable-512.png', 512, True)):
        pk.write_png(os.path.join(out, name), icon(size, sprite, maskable))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
