#!/usr/bin/env python3
"""Draws the game's interface icons into data/sprites/ as PNG files.

Every icon is flat-shaded low-poly art drawn here from polygons: the parcels in the colours and
shapes the location layouts give their belts' parcels (seen from above at the game's angle), and
the interface's own symbols (coin, lock, tabs, upgrades, rays, sparkle, arrow). Only the standard
library is used. Run it after changing a palette or a symbol: scripts/make-icons.py [DATA_DIR]
"""

import json
import math
import pathlib
import struct
import sys
import zlib

SIZE = 128
SUB = 4  # vertical subsamples per pixel; horizontal coverage is exact


class Canvas:
    def __init__(self, size=SIZE):
        self.size = size
        self.rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def polygon(self, points, color, alpha=1.0):
        """Fills a polygon (pixel coordinates, y down) with anti-aliased edges, even-odd rule."""
        n = self.size
        cover = {}
        ys = [p[1] for p in points]
        top = max(0, int(math.floor(min(ys) * SUB)))
        bottom = min(n * SUB, int(math.ceil(max(ys) * SUB)))
        edges = list(zip(points, points[1:] + points[:1]))
        for sub in range(top, bottom):
            y = (sub + 0.5) / SUB
            xs = []
            for (x0, y0), (x1, y1) in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            row = int(y) * n
            for a, b in zip(xs[0::2], xs[1::2]):
                a, b = max(a, 0.0), min(b, float(n))
                if b <= a:
                    continue
                first, last = int(a), min(int(b), n - 1)
                for px in range(first, last + 1):
                    covered = min(b, px + 1.0) - max(a, float(px))
                    if covered > 0:
                        cover[row + px] = cover.get(row + px, 0.0) + covered / SUB
        r, g, b = color
        for index, c in cover.items():
            a = min(1.0, c) * alpha
            dst = self.rgba[index]
            out = a + dst[3] * (1 - a)
            if out > 0:
                for k, v in enumerate((r, g, b)):
                    dst[k] = (v * a + dst[k] * dst[3] * (1 - a)) / out
            dst[3] = out

    def ellipse(self, cx, cy, rx, ry, color, alpha=1.0, start=0.0, end=2 * math.pi, steps=48):
        pts = [(cx + rx * math.cos(start + (end - start) * i / steps),
                cy + ry * math.sin(start + (end - start) * i / steps)) for i in range(steps + 1)]
        if end - start < 2 * math.pi - 1e-6:
            pts.append((cx, cy))
        self.polygon(pts, color, alpha)

    def fade(self, falloff):
        """Multiplies alpha by falloff(distance from the centre / half size)."""
        half = self.size / 2
        for i, px in enumerate(self.rgba):
            x, y = i % self.size + 0.5 - half, i // self.size + 0.5 - half
            px[3] *= max(0.0, min(1.0, falloff(math.hypot(x, y) / half)))

    def png(self):
        n = self.size
        # Transparent pixels take their neighbours' colour so filtering leaves no dark fringe.
        rgba = [list(p) for p in self.rgba]
        for _ in range(3):
            grown = [list(p) for p in rgba]
            for i, p in enumerate(rgba):
                if p[3] > 0:
                    continue
                x, y = i % n, i // n
                near = [rgba[j] for j in (i - 1 if x > 0 else -1, i + 1 if x < n - 1 else -1,
                                          i - n if y > 0 else -1, i + n if y < n - 1 else -1)
                        if j >= 0 and (rgba[j][3] > 0 or rgba[j][:3] != [0.0, 0.0, 0.0])]
                if near:
                    grown[i][:3] = [sum(q[k] for q in near) / len(near) for k in range(3)]
            rgba = grown
        raw = bytearray()
        for y in range(n):
            raw.append(0)
            for x in range(n):
                raw.extend(max(0, min(255, round(v * 255))) for v in rgba[y * n + x])

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hex_color(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def shade(color, factor):
    if factor >= 1:
        return tuple(c + (1 - c) * (factor - 1) for c in color)
    return tuple(c * factor for c in color)


WHITE = (1.0, 1.0, 1.0)
GOLD = hex_color("#F5B700")
GOLD_DARK = hex_color("#B07800")
GOLD_LIGHT = hex_color("#FFD95A")
INK = hex_color("#2B2B2B")

# The game's camera looks down at about 50 degrees; icons use the same kind of view, turned 45
# degrees so that two sides show.
COS, SIN = math.cos(math.radians(45)), math.sin(math.radians(45))
TILT = 0.62


class Iso:
    def __init__(self, scale, center=(64, 76)):
        self.scale, self.cx, self.cy = scale, center[0], center[1]

    def __call__(self, x, y, z):
        sx = (x * COS - z * SIN) * self.scale
        depth = x * SIN + z * COS
        sy = (depth * TILT - y * math.sqrt(1 - TILT * TILT)) * self.scale
        return (self.cx + sx, self.cy + sy)


def box(c, p, lo, hi, color, faces="txz"):
    """An axis-aligned box from lo to hi: its top and the two sides that face the viewer."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    if "x" in faces:
        c.polygon([p(x1, y0, z0), p(x1, y0, z1), p(x1, y1, z1), p(x1, y1, z0)], shade(color, 0.72))
    if "z" in faces:
        c.polygon([p(x0, y0, z1), p(x1, y0, z1), p(x1, y1, z1), p(x0, y1, z1)], shade(color, 0.88))
    if "t" in faces:
        c.polygon([p(x0, y1, z0), p(x1, y1, z0), p(x1, y1, z1), p(x0, y1, z1)], shade(color, 1.12))


def ring(c, p, x, z, rx, rz, y, color, steps=20):
    pts = [p(x + rx * math.cos(2 * math.pi * i / steps), y, z + rz * math.sin(2 * math.pi * i / steps))
           for i in range(steps)]
    c.polygon(pts, color)


def shadow(c, p, rx, rz):
    pts = [p(rx * math.cos(2 * math.pi * i / 32), 0, rz * math.sin(2 * math.pi * i / 32)) for i in range(32)]
    c.polygon(pts, (0.0, 0.0, 0.0), 0.22)


def parcel(look):
    c = Canvas()
    color, band, shape = hex_color(look["color"]), hex_color(look.get("band", "#FFFFFF")), look["shape"]
    if shape == "flat":
        p = Iso(150, (64, 70))
        shadow(c, p, 0.38, 0.3)
        box(c, p, (-0.3, 0, -0.21), (0.3, 0.14, 0.21), color)
        # The flap's fold and the seal, as on the parcel's lid.
        c.polygon([p(-0.3, 0.141, -0.21), p(0.3, 0.141, -0.21), p(0, 0.141, 0.04)], shade(color, 0.94))
        box(c, p, (-0.25, 0.14, -0.14), (0.25, 0.145, -0.1), band, "t")
        ring(c, p, 0, 0.02, 0.08, 0.08, 0.15, band)
    elif shape == "tall":
        p = Iso(118, (64, 90))
        shadow(c, p, 0.32, 0.32)
        box(c, p, (-0.21, 0, -0.21), (0.21, 0.62, 0.21), color)
        box(c, p, (-0.22, 0.38, -0.22), (0.22, 0.46, 0.22), band, "xz")
    elif shape == "crate":
        p = Iso(130, (64, 84))
        shadow(c, p, 0.36, 0.36)
        box(c, p, (-0.26, 0, -0.26), (0.26, 0.44, 0.26), color)
        for y in (0.06, 0.33):
            box(c, p, (-0.275, y, -0.275), (0.275, y + 0.07, 0.275), band, "xz")
        for t in (-0.09, 0.09):
            c.polygon([p(t - 0.012, 0.441, -0.26), p(t + 0.012, 0.441, -0.26), p(t + 0.012, 0.441, 0.26),
                       p(t - 0.012, 0.441, 0.26)], shade(color, 0.8))
    elif shape == "sack":
        c.ellipse(64, 106, 38, 10, (0.0, 0.0, 0.0), 0.22)
        # Faceted body: a lighter left half and a shaded right half, a cone tie and its string.
        c.ellipse(64, 78, 40, 34, shade(color, 0.78))
        c.ellipse(60, 76, 34, 30, color)
        c.ellipse(54, 70, 16, 14, shade(color, 1.12))
        c.polygon([(50, 44), (78, 44), (64, 22)], shade(color, 0.9))
        c.polygon([(50, 44), (78, 44), (76, 50), (52, 50)], band)
    elif shape == "tube":
        p = Iso(140, (60, 84))
        shadow(c, p, 0.42, 0.24)
        r = 0.22
        steps = 16
        def end(x, col):
            pts = [p(x, 0.25 + r * math.sin(2 * math.pi * i / steps), r * math.cos(2 * math.pi * i / steps))
                   for i in range(steps)]
            c.polygon(pts, col)
        top = [p(-0.31, 0.25 + r, 0), p(0.31, 0.25 + r, 0)]
        bottom = [p(0.31, 0.25 - r, 0), p(-0.31, 0.25 - r, 0)]
        front = [p(-0.31, 0.25, r), p(0.31, 0.25, r)]
        c.polygon(top + [front[1], front[0]], shade(color, 1.1))
        c.polygon(front + bottom, shade(color, 0.8))
        for x in (-0.3, 0.26):
            c.polygon([p(x, 0.25 + r + 0.01, 0), p(x + 0.06, 0.25 + r + 0.01, 0), p(x + 0.06, 0.25, r + 0.01),
                       p(x + 0.06, 0.25 - r - 0.01, 0), p(x, 0.25 - r - 0.01, 0), p(x, 0.25, r + 0.01)], band)
        end(0.32, shade(band, 0.85))
    else:
        p = Iso(140, (64, 82))
        shadow(c, p, 0.34, 0.34)
        box(c, p, (-0.25, 0, -0.25), (0.25, 0.36, 0.25), color)
        box(c, p, (-0.05, 0, -0.26), (0.05, 0.37, 0.26), band, "tz")
    return c


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    return [(cx + (outer if i % 2 == 0 else inner) * math.cos(turn + math.pi * i / points),
             cy + (outer if i % 2 == 0 else inner) * math.sin(turn + math.pi * i / points))
            for i in range(points * 2)]


def coin():
    c = Canvas()
    c.ellipse(64, 66, 58, 58, GOLD_DARK)
    c.ellipse(64, 62, 58, 58, GOLD)
    c.ellipse(64, 62, 44, 44, GOLD_DARK)
    c.ellipse(64, 64, 42, 42, GOLD_LIGHT)
    c.polygon(star(64, 66, 28, 12), GOLD_DARK)
    c.polygon(star(64, 63, 28, 12), GOLD)
    return c


def lock():
    c = Canvas()
    # The shackle: an arch of a thick ring, then the body with its keyhole.
    outer, inner = 34, 22
    arch = [(64 + outer * math.cos(math.pi + math.pi * i / 24), 58 + outer * math.sin(math.pi + math.pi * i / 24))
            for i in range(25)]
    arch += [(64 + inner, 64), (64 + inner, 58)]
    arch += [(64 + inner * math.cos(-math.pi * i / 24), 58 + inner * math.sin(-math.pi * i / 24))
             for i in range(25)]
    arch += [(64 - inner, 64), (64 - outer, 64)]
    c.polygon(arch, hex_color("#DADFE6"))
    c.polygon(rounded(22, 58, 106, 118, 12), GOLD)
    c.polygon(rounded(22, 58, 106, 70, 8), GOLD_LIGHT)
    c.ellipse(64, 84, 10, 10, INK)
    c.polygon([(58, 86), (70, 86), (67, 104), (61, 104)], INK)
    return c


def rounded(x0, y0, x1, y1, r, steps=6):
    pts = []
    for cx, cy, start in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arrow_up(c, cx, top, width, color, stem=0.42):
    half = width / 2
    c.polygon([(cx, top), (cx + half, top + half), (cx + half * stem, top + half),
               (cx + half * stem, top + width * 1.05), (cx - half * stem, top + width * 1.05),
               (cx - half * stem, top + half), (cx - half, top + half)], color)


def tab_upgrades():
    c = Canvas()
    arrow_up(c, 64, 12, 96, WHITE)
    return c


def tab_offices():
    c = Canvas()
    c.polygon([(10, 58), (64, 14), (118, 58)], WHITE)
    c.polygon([(22, 58), (106, 58), (106, 116), (22, 116)], WHITE)
    c.polygon([(52, 78), (76, 78), (76, 116), (52, 116)], hex_color("#2F6FB5"))
    return c


def chevrons(color):
    c = Canvas()
    for x in (18, 60):
        c.polygon([(x, 18), (x + 26, 18), (x + 54, 64), (x + 26, 110), (x, 110), (x + 28, 64)], color)
    return c


def percent_tag():
    c = Canvas()
    green = hex_color("#43A047")
    c.polygon([(12, 64), (44, 20), (116, 20), (116, 108), (44, 108)], green)
    c.ellipse(36, 64, 8, 8, WHITE)
    c.ellipse(66, 46, 11, 11, WHITE)
    c.ellipse(94, 82, 11, 11, WHITE)
    c.polygon([(90, 36), (100, 42), (70, 92), (60, 86)], WHITE)
    return c


def golden_parcel():
    c = parcel({"shape": "box", "color": "#F5B700", "band": "#FFF3C4"})
    c.polygon(star(100, 26, 22, 6, 4), WHITE)
    c.polygon(star(24, 40, 12, 4, 4), WHITE)
    return c


def clock():
    c = Canvas()
    c.ellipse(64, 64, 56, 56, hex_color("#5B7FA6"))
    c.ellipse(64, 64, 46, 46, WHITE)
    for i in range(12):
        a = 2 * math.pi * i / 12
        c.ellipse(64 + 38 * math.cos(a), 64 + 38 * math.sin(a), 3, 3, INK)
    c.polygon([(61, 64), (67, 64), (67, 30), (61, 30)], INK)
    c.polygon([(64, 61), (64, 67), (92, 79), (95, 73)], INK)
    c.ellipse(64, 64, 6, 6, hex_color("#C0392B"))
    return c


def rays():
    c = Canvas()
    count = 14
    for i in range(count):
        a0 = 2 * math.pi * i / count
        a1 = a0 + math.pi / count
        c.polygon([(64, 64), (64 + 90 * math.cos(a0), 64 + 90 * math.sin(a0)),
                   (64 + 90 * math.cos(a1), 64 + 90 * math.sin(a1))], WHITE)
    c.fade(lambda r: (1 - r) * 1.6 if r > 0.15 else r / 0.15 * 1.36)
    return c


def sparkle():
    c = Canvas()
    c.polygon(star(64, 64, 60, 12, 4), WHITE)
    c.ellipse(64, 64, 14, 14, WHITE)
    return c


def arrow_down():
    c = Canvas()
    outline = [(p[0], 128 - p[1]) for p in
               [(64, 4), (124, 64), (88, 64), (88, 124), (40, 124), (40, 64), (4, 64)]]
    c.polygon(outline, hex_color("#1B5E20"))
    inner = [(p[0], 128 - p[1]) for p in
             [(64, 16), (110, 60), (80, 60), (80, 116), (48, 116), (48, 60), (18, 60)]]
    c.polygon(inner, hex_color("#66BB6A"))
    return c


def close_cross():
    c = Canvas()
    for sign in (1, -1):
        pts = []
        for x, y in ((-58, -10), (58, -10), (58, 10), (-58, 10)):
            a = sign * math.pi / 4
            pts.append((64 + x * math.cos(a) - y * math.sin(a), 64 + x * math.sin(a) + y * math.cos(a)))
        c.polygon(pts, WHITE)
    return c


def stock():
    """Three cartons stacked: how many parcels the office holds."""
    c = Canvas()
    p = Iso(120, (64, 96))
    shadow(c, p, 0.5, 0.36)
    brown, tape = hex_color("#C98B4B"), hex_color("#F3D9A4")
    for lo, hi in (((-0.46, 0, -0.2), (-0.02, 0.3, 0.2)), ((0.02, 0, -0.2), (0.46, 0.3, 0.2)),
                   ((-0.22, 0.3, -0.2), (0.22, 0.6, 0.2))):
        box(c, p, lo, hi, brown)
        mid = (lo[0] + hi[0]) / 2
        box(c, p, (mid - 0.04, lo[1], lo[2] - 0.005), (mid + 0.04, hi[1] + 0.005, hi[2] + 0.005), tape, "tz")
    return c


def truck():
    """A delivery truck with a full cargo box: how much the office's truck carries."""
    c = Canvas()
    p = Iso(100, (60, 86))
    shadow(c, p, 0.62, 0.3)
    box(c, p, (-0.6, 0.1, -0.22), (0.22, 0.56, 0.22), hex_color("#F2F2F2"))
    box(c, p, (0.22, 0.1, -0.22), (0.56, 0.4, 0.22), hex_color("#F5B700"))
    box(c, p, (0.3, 0.28, -0.23), (0.5, 0.38, 0.23), hex_color("#5B7FA6"), "xz")
    for x in (-0.4, 0.36):
        center = p(x, 0.1, 0.23)
        c.ellipse(center[0], center[1], 11, 11, INK)
        c.ellipse(center[0], center[1], 5, 5, hex_color("#9E9E9E"))
    return c


def loading_speed():
    """A carton on the move with a bolt: how fast the forklift loads."""
    c = Canvas()
    p = Iso(120, (70, 90))
    shadow(c, p, 0.34, 0.3)
    box(c, p, (-0.24, 0, -0.22), (0.24, 0.4, 0.22), hex_color("#C98B4B"))
    for y, length in ((46, 30), (66, 40), (86, 26)):
        c.polygon([(8, y - 3), (8 + length, y - 3), (8 + length, y + 3), (8, y + 3)], hex_color("#2F6FB5"))
    c.polygon([(84, 4), (60, 52), (76, 52), (66, 88), (100, 36), (82, 36), (96, 4)], hex_color("#F5B700"))
    return c


def parcel_looks(data):
    """Each parcel kind's look: the palette entry of its office's position in its location."""
    catalogs = data / "catalogs"
    offices = {o["id"]: o for o in json.loads((catalogs / "OfficeTypesManager.json").read_text())["items"]}
    parcels = {p["id"]: p for p in json.loads((catalogs / "PostSubjectTypesManager.json").read_text())["items"]}
    layouts = {}
    for file in sorted((data / "locations").glob("*.json")):
        layout = json.loads(file.read_text())
        layouts[layout["location"]] = layout
    looks = {}
    for location in json.loads((catalogs / "LocationTypesManager.json").read_text())["items"]:
        palette = layouts[location["id"]]["palette"]["parcels"]
        for position, office in enumerate(location["officeTypes"]):
            kind = parcels[offices[office]["postSubjectType"]]
            looks[kind["icon"]] = palette[position]
    return looks


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    data = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "data"
    out = data / "sprites"
    out.mkdir(exist_ok=True)
    icons = {name: (lambda look=look: parcel(look)) for name, look in parcel_looks(data).items()}
    icons.update({
        "ui_coin": coin, "ui_lock": lock, "ui_tab_upgrades": tab_upgrades, "ui_tab_offices": tab_offices,
        "ui_belt_speed": lambda: chevrons(hex_color("#2F6FB5")), "ui_upgrade_cost": percent_tag,
        "ui_golden_package": golden_parcel, "ui_offline_earnings": clock, "ui_rays": rays,
        "ui_sparkle": sparkle, "ui_arrow": arrow_down, "ui_close": close_cross,
        "ui_office_max_stock": stock, "ui_office_truck_capacity": truck,
        "ui_office_truck_speed": loading_speed,
    })
    for name, draw in sorted(icons.items()):
        (out / (name + ".png")).write_bytes(draw().png())
        print(out / (name + ".png"))


if __name__ == "__main__":
    main()
