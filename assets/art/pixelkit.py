"""Tiny pixel-art toolkit: canvas, shaded shapes, outlines, PNG writing, atlas packing.

Standard library only; every operation is deterministic so the generated files are
byte-identical from run to run.
"""
import math
import os
import struct
import tempfile
import zlib

# Light comes from the top-left, slightly in front of the screen.
_L = (-0.45, -0.62, 0.64)
_LN = math.sqrt(sum(c * c for c in _L))
LIGHT = tuple(c / _LN for c in _L)


# ---------------------------------------------------------------- colours
def hexc(s, a=255):
    s = s.lstrip('#')
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(3)) + (c1[3] if len(c1) > 3 else 255,)


def scale(c, k):
    return tuple(max(0, min(255, int(round(c[i] * k)))) for i in range(3)) + (c[3] if len(c) > 3 else 255,)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


class Ramp:
    """Five shades of one material: line, shadow, base, light, highlight."""

    def __init__(self, base, line=None, shadow=None, light=None, hi=None):
        b = hexc(base) if isinstance(base, str) else base
        cool = (40, 30, 90, 255)
        warm = (255, 242, 175, 255)
        self.base = b
        self.shadow = hexc(shadow) if shadow else mix(scale(b, 0.74), cool, 0.12)
        self.line = hexc(line) if line else mix(scale(b, 0.38), cool, 0.25)
        self.light = hexc(light) if light else mix(b, warm, 0.28)
        self.hi = hexc(hi) if hi else mix(b, warm, 0.62)

    def shade(self, level):
        return (self.line, self.shadow, self.base, self.light, self.hi)[level]


def ramp(c):
    return c if isinstance(c, Ramp) else Ramp(c)


def _quantise(d, hi=True):
    if d > 0.86 and hi:
        return 4
    if d > 0.58:
        return 3
    if d > 0.12:
        return 2
    return 1


# ---------------------------------------------------------------- canvas
class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [None] * (w * h)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return None

    def set(self, x, y, c):
        if c is None:
            return
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            if len(c) > 3 and c[3] < 255:
                under = self.px[y * self.w + x]
                if c[3] == 0:
                    return
                if under is not None:
                    a = c[3] / 255.0
                    ua = under[3] / 255.0
                    oa = a + ua * (1 - a)
                    col = tuple(int(round((c[i] * a + under[i] * ua * (1 - a)) / oa)) for i in range(3))
                    c = col + (int(round(oa * 255)),)
            self.px[y * self.w + x] = c

    def clear(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = None

    # ---- generic masked fill with shading
    def _fill(self, bbox, inside, normal, mat, style, edge, hi=True):
        r = ramp(mat) if not (isinstance(mat, tuple)) else None
        x0, y0, x1, y1 = bbox
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w - 1, int(math.ceil(x1))), min(self.h - 1, int(math.ceil(y1)))
        mask = set()
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if inside(x + 0.5, y + 0.5):
                    mask.add((x, y))
        dither = (x1 - x0) * (y1 - y0) > 900
        for (x, y) in sorted(mask):
            if r is None:
                col = mat
            elif style == 'flat':
                col = r.base
            else:
                nx, ny = normal(x + 0.5, y + 0.5)
                if style == 'bevel':
                    up = (x, y - 1) not in mask or (x - 1, y) not in mask
                    down = (x, y + 1) not in mask or (x + 1, y) not in mask
                    d = 0.7 if up and not down else (-0.2 if down else 0.3)
                    if up and (x - 1, y - 1) not in mask and (x, y - 1) not in mask and (x - 1, y) not in mask:
                        d = 0.9
                else:
                    rr = nx * nx + ny * ny
                    nz = math.sqrt(max(0.0, 1.0 - min(1.0, rr)))
                    d = LIGHT[0] * nx + LIGHT[1] * ny + LIGHT[2] * nz
                if dither:
                    d += ((x + y) % 2 - 0.5) * 0.07
                col = r.shade(_quantise(d, hi))
            if edge and r is not None:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    if (x + dx, y + dy) not in mask:
                        col = r.line if edge is True else edge
                        break
            self.set(x, y, col)
        return mask

    def ellipse(self, cx, cy, rx, ry, mat, style='sphere', edge=False, hi=True):
        def inside(px, py):
            return ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0

        def normal(px, py):
            return ((px - cx) / rx, (py - cy) / ry)
        return self._fill((cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1), inside, normal, mat, style, edge, hi)

    def circle(self, cx, cy, r, mat, **kw):
        return self.ellipse(cx, cy, r, r, mat, **kw)

    def rect(self, x, y, w, h, mat, style='bevel', edge=False, hi=True):
        cx, cy = x + w / 2.0, y + h / 2.0

        def inside(px, py):
            return x <= px < x + w and y <= py < y + h

        def normal(px, py):
            return ((px - cx) / (w / 2.0), (py - cy) / (h / 2.0))
        return self._fill((x, y, x + w, y + h), inside, normal, mat, style, edge, hi)

    def rrect(self, x, y, w, h, rad, mat, style='bevel', edge=False, hi=True):
        cx, cy = x + w / 2.0, y + h / 2.0

        def inside(px, py):
            if not (x <= px < x + w and y <= py < y + h):
                return False
            qx = min(px - x, x + w - px)
            qy = min(py - y, y + h - py)
            if qx < rad and qy < rad:
                return (rad - qx) ** 2 + (rad - qy) ** 2 <= rad * rad
            return True

        def normal(px, py):
            return ((px - cx) / (w / 2.0), (py - cy) / (h / 2.0))
        return self._fill((x, y, x + w, y + h), inside, normal, mat, style, edge, hi)

    def poly(self, pts, mat, style='sphere', edge=False, hi=True):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        cx, cy = (min(xs) + max(xs)) / 2.0, (min(ys) + max(ys)) / 2.0
        hw, hh = max(0.5, (max(xs) - min(xs)) / 2.0), max(0.5, (max(ys) - min(ys)) / 2.0)

        def inside(px, py):
            c = False
            n = len(pts)
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py):
                    if px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        c = not c
                j = i
            return c

        def normal(px, py):
            return ((px - cx) / hw, (py - cy) / hh)
        return self._fill((min(xs), min(ys), max(xs), max(ys)), inside, normal, mat, style, edge, hi)

    def capsule(self, x0, y0, x1, y1, r, mat, style='sphere', edge=False, hi=True):
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy or 1e-9

        def near(px, py):
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / ll))
            qx, qy = x0 + dx * t, y0 + dy * t
            return px - qx, py - qy

        def inside(px, py):
            ex, ey = near(px, py)
            return ex * ex + ey * ey <= r * r

        def normal(px, py):
            ex, ey = near(px, py)
            return (ex / r, ey / r)
        return self._fill((min(x0, x1) - r - 1, min(y0, y1) - r - 1, max(x0, x1) + r + 1, max(y0, y1) + r + 1),
                          inside, normal, mat, style, edge, hi)

    def line(self, x0, y0, x1, y1, col):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, col)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def hline(self, x0, x1, y, col):
        for x in range(int(x0), int(x1) + 1):
            self.set(x, y, col)

    def vline(self, x, y0, y1, col):
        for y in range(int(y0), int(y1) + 1):
            self.set(x, y, col)

    def arc(self, cx, cy, r, a0, a1, col, steps=None):
        steps = steps or max(8, int(abs(a1 - a0) * r / 20))
        pts = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        for i in range(len(pts) - 1):
            self.line(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], col)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y * other.w + x]
                if c is not None:
                    self.set(ox + x, oy + y, c)

    def filled(self):
        return [(i % self.w, i // self.w) for i, c in enumerate(self.px) if c is not None]

    # ---- whole-sprite passes
    def outline(self, col=None, k=0.32, diagonal=False):
        """Outer outline: each empty pixel touching the sprite gets a dark line colour."""
        add = []
        nb = ((1, 0), (-1, 0), (0, 1), (0, -1))
        if diagonal:
            nb = nb + ((1, 1), (-1, -1), (1, -1), (-1, 1))
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y * self.w + x] is not None:
                    continue
                for dx, dy in nb:
                    c = self.get(x + dx, y + dy)
                    if c is not None and c[3] > 100:
                        add.append((x, y, col if col else mix(scale(c, k), (30, 15, 40, 255), 0.35)))
                        break
        for x, y, c in add:
            self.px[y * self.w + x] = c
        return self

    def flip_h(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                c.px[y * self.w + x] = self.px[y * self.w + (self.w - 1 - x)]
        return c

    def flip_v(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            c.px[y * self.w:(y + 1) * self.w] = self.px[(self.h - 1 - y) * self.w:(self.h - y) * self.w]
        return c

    def rotate(self, deg, cx=None, cy=None):
        """Nearest-neighbour rotation about (cx, cy), clockwise on screen for positive deg."""
        cx = self.w / 2.0 if cx is None else cx
        cy = self.h / 2.0 if cy is None else cy
        a = math.radians(deg)
        ca, sa = math.cos(a), math.sin(a)
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5 - cx, y + 0.5 - cy
                sx = ca * px + sa * py + cx
                sy = -sa * px + ca * py + cy
                v = self.get(int(math.floor(sx)), int(math.floor(sy)))
                if v is not None:
                    c.px[y * self.w + x] = v
        return c

    def scaled(self, k):
        c = Canvas(self.w * k, self.h * k)
        for y in range(c.h):
            for x in range(c.w):
                c.px[y * c.w + x] = self.px[(y // k) * self.w + (x // k)]
        return c

    def resample(self, w, h, ox=0, oy=0, sx=1.0, sy=1.0, into=None):
        """Draw this canvas scaled by (sx, sy) with its top-left at (ox, oy) onto a new canvas w x h."""
        c = into or Canvas(w, h)
        for y in range(h):
            for x in range(w):
                u = (x + 0.5 - ox) / sx
                v = (y + 0.5 - oy) / sy
                val = self.get(int(math.floor(u)), int(math.floor(v))) if u >= 0 and v >= 0 else None
                if val is not None:
                    c.px[y * w + x] = val
        return c

    def map(self, fn):
        c = Canvas(self.w, self.h)
        c.px = [None if p is None else fn(p) for p in self.px]
        return c

    def tint(self, col, t):
        return self.map(lambda p: mix(p, col, t)[:3] + (p[3],))

    def grey(self, k=1.0):
        def g(p):
            v = int(p[0] * 0.3 + p[1] * 0.59 + p[2] * 0.11)
            v = max(0, min(255, int(v * k)))
            return (v, v, v, p[3])
        return self.map(g)

    def fade(self, a):
        return self.map(lambda p: (p[0], p[1], p[2], int(p[3] * a)))

    def hue_swap(self, fn):
        """Recolour with fn(r, g, b) -> (r, g, b)."""
        return self.map(lambda p: tuple(fn(p[0], p[1], p[2])) + (p[3],))

    def raw(self):
        out = bytearray()
        for y in range(self.h):
            out.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                if p is None:
                    out += b'\x00\x00\x00\x00'
                else:
                    out += bytes((p[0], p[1], p[2], p[3] if len(p) > 3 else 255))
        return bytes(out)


def grid_canvas(rows, legend):
    """Canvas from character rows; legend maps a character to a colour, '.' and ' ' are empty."""
    h = len(rows)
    w = max(len(r) for r in rows)
    c = Canvas(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in '. ':
                continue
            c.set(x, y, legend[ch])
    return c


# ---------------------------------------------------------------- PNG
def _chunk(tag, data):
    return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)


def png_bytes(canvas):
    ihdr = struct.pack('>IIBBBBB', canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', ihdr) +
            _chunk(b'IDAT', zlib.compress(canvas.raw(), 9)) + _chunk(b'IEND', b''))


def write_file(path, data):
    """Writes the bytes whole: they go to a fresh file beside `path` that then takes its place, so a tool reading
    the file at the same time (a level generator drawing the palette from the atlases) sees the old file or the
    new one, never half of one."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, scratch = tempfile.mkstemp(dir=folder, prefix='.' + os.path.basename(path) + '.', suffix='.tmp')
    try:
        with os.fdopen(fd, 'wb') as f:
            f.write(data)
        try:
            mode = os.stat(path).st_mode & 0o777
        except FileNotFoundError:
            mode = 0o644
        os.chmod(scratch, mode)
        os.replace(scratch, path)
    except BaseException:
        try:
            os.remove(scratch)
        except FileNotFoundError:
            pass
        raise


def write_png(path, canvas):
    write_file(path, png_bytes(canvas))


# ---------------------------------------------------------------- atlas packing
class Frame:
    def __init__(self, name, canvas, pivot=(0.5, 0.5), slice_=None):
        self.name, self.canvas, self.pivot, self.slice = name, canvas, pivot, slice_


def pack(frames, max_size=1024, pad=1):
    """Shelf packing, tallest first. Returns (width, height, {name: (x, y)})."""
    order = sorted(frames, key=lambda f: (-f.canvas.h, -f.canvas.w, f.name))
    for width in (128, 256, 512, 1024):
        if width > max_size:
            break
        x = y = shelf = 0
        pos = {}
        ok = True
        for f in order:
            w, h = f.canvas.w, f.canvas.h
            if w > width:
                ok = False
                break
            if x + w > width:
                x = 0
                y += shelf + pad
                shelf = 0
            pos[f.name] = (x, y)
            x += w + pad
            shelf = max(shelf, h)
        height = y + shelf
        if ok and height <= width:
            hh = 8
            while hh < height:
                hh *= 2
            return width, hh, pos
    raise ValueError('frames do not fit in %dx%d' % (max_size, max_size))
