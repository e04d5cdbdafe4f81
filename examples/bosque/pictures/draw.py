#!/usr/bin/env python3
"""Draws the pictures of the example adventure "bosque" and writes them as
PCX files with netpbm's ppmtopcx, so that the kit's viewer is shown files
that a third-party writer made.

    python3 draw.py [FOLDER]     (default: the folder of this script)

Each scene is drawn procedurally into an indexed canvas (plain Python, no
libraries), written as a PPM and handed to ppmtopcx with the options that
give the display type the location needs:

    claro.pcx     320 x 200, 256 colours   ppmtopcx -8bit            type 8
    rio.pcx       640 x 480, 16 colours    ppmtopcx -planes=4        type 7
    cabana.pcx    640 x 350, 16 colours    ppmtopcx -planes=4        type 5
    barranco.pcx  320 x 200, 16 colours    ppmtopcx -planes=4        type 2
    cueva.pcx     320 x 200, 4 colours     ppmtopcx -packed          type 0
    aldea.pcx     640 x 480, 2 colours     ppmtopcx                  type 6

The EGA pictures use only colours of the EGA's 64 (each component 0, 85,
170 or 255), which the EGA palette rule turns into exactly those colours.
The CGA picture follows the CGA convention of the PCX format: the red of
colour 0 carries the background colour in its high nibble and the red of
colour 1, shifted right by 5, the palette selector (here 2: the cyan,
magenta and light grey palette, low intensity); its colours are chosen so
that the file's own colours are close to what a CGA shows. The two-colour
picture keeps black as colour 0 and white as colour 1, as the mode's
default palette has them. The output is the same on every run (the one
change made to ppmtopcx's output: header palette entries it leaves
undefined are cleared).
"""

import math
import os
import random
import subprocess
import sys
import tempfile


class Canvas:
    """An indexed picture: one palette index per pixel."""

    def __init__(self, width, height, colour=0):
        self.width = width
        self.height = height
        self.pixels = bytearray([colour]) * (width * height)

    def span(self, y, x0, x1, colour):
        """Pixels x0..x1 (inclusive) of row y, clipped."""
        if y < 0 or y >= self.height:
            return
        x0 = max(0, int(x0))
        x1 = min(self.width - 1, int(x1))
        if x0 > x1:
            return
        start = y * self.width
        self.pixels[start + x0:start + x1 + 1] = bytes([colour]) * (x1 - x0 + 1)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(int(y0), int(y1) + 1):
            self.span(y, x0, x1, colour)

    def point(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[int(y) * self.width + int(x)] = colour

    def polygon(self, points, colour):
        """Fills a polygon by the even-odd rule over pixel centres."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height - 1, int(max(ys)) + 1) + 1):
            cy = y + 0.5
            xs = []
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(y, round(xs[i]), round(xs[i + 1]) - 1, colour)

    def ellipse(self, cx, cy, rx, ry, colour, top_only=False):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            if top_only and y > cy:
                break
            d = 1 - ((y - cy) / ry) ** 2 if ry else 0
            if d < 0:
                continue
            half = rx * d ** 0.5
            self.span(y, round(cx - half), round(cx + half), colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            self.rect(round(x - width / 2), round(y - width / 2),
                      round(x + width / 2) - 1 if width > 1 else round(x),
                      round(y + width / 2) - 1 if width > 1 else round(y), colour)

    def ppm(self, palette):
        rgb = bytearray()
        table = [bytes(c) for c in palette]
        for index in self.pixels:
            rgb += table[index]
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + bytes(rgb)


def blend(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def gradient(palette, first, count, top, bottom):
    """Palette entries first..first+count-1 running from `top` to `bottom`."""
    for i in range(count):
        palette[first + i] = blend(top, bottom, i / max(1, count - 1))


# The 16 colours of the PC, and the EGA's 64 colours as components.
PC16 = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
        (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
        (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]


def fir(c, x, base, height, width, colour, trunk=None):
    """A fir tree: stacked triangles on an optional trunk."""
    if trunk is not None:
        c.rect(x - width // 10, base - height // 6, x + width // 10, base, trunk)
    tiers = 3
    for t in range(tiers):
        top = base - height + t * height // (tiers + 1)
        bottom = top + height // 2
        half = width / 2 * (0.6 + 0.4 * t / (tiers - 1))
        c.polygon([(x, top), (x + half, bottom), (x - half, bottom)], colour)


def leafy(c, rng, x, base, height, radius, leaves, trunk, shade=None):
    """A broad tree: a trunk and a crown of overlapping round clumps."""
    c.rect(x - radius // 6, base - height, x + radius // 6, base, trunk)
    for _ in range(9):
        dx = rng.uniform(-radius, radius)
        dy = rng.uniform(-radius * 0.6, radius * 0.5)
        r = rng.uniform(radius * 0.45, radius * 0.7)
        c.ellipse(x + dx, base - height + dy, r, r * 0.85, leaves)
    if shade is not None:
        for _ in range(4):
            dx = rng.uniform(-radius * 0.8, radius * 0.8)
            dy = rng.uniform(0, radius * 0.5)
            c.ellipse(x + dx, base - height + dy, radius * 0.3, radius * 0.22, shade)


# --- claro.pcx: the clearing at sunset, 320 x 200 x 256 --------------------

def clearing():
    rng = random.Random(1)
    c = Canvas(320, 200)
    pal = [(0, 0, 0)] * 256
    gradient(pal, 0, 64, (40, 70, 150), (250, 180, 110))      # sky, top to horizon
    gradient(pal, 64, 48, (120, 170, 60), (40, 90, 30))       # meadow, far to near
    gradient(pal, 112, 16, (20, 50, 30), (50, 90, 50))        # far woods
    gradient(pal, 128, 16, (10, 40, 15), (30, 80, 25))        # near crowns
    gradient(pal, 144, 8, (60, 35, 20), (110, 70, 40))        # bark and wood
    gradient(pal, 152, 8, (255, 240, 170), (255, 200, 120))   # sun and its light
    pal[160] = (200, 190, 150)                                # the sign's board
    pal[161] = (70, 45, 25)                                   # its letters
    for y in range(120):
        c.span(y, 0, 319, y * 64 // 120)
    c.ellipse(160, 112, 18, 18, 152)
    for y in range(120, 200):
        c.span(y, 0, 319, 64 + (y - 120) * 48 // 80)
    # Woods on the horizon, then the two walls of trees around the clearing.
    for x in range(-10, 330, 9):
        fir(c, x + rng.randint(-3, 3), 124, rng.randint(28, 46), rng.randint(14, 20),
            112 + rng.randint(0, 6))
    for side in (0, 1):
        for i in range(7):
            x = (18 + i * 14) if side == 0 else (302 - i * 14)
            base = 150 + i * 4 + rng.randint(-3, 3)
            leafy(c, rng, x, base, rng.randint(50, 70), rng.randint(18, 26),
                  128 + rng.randint(0, 10), 144 + rng.randint(0, 3), 140)
    # Light falling into the clearing.
    for ray in range(3):
        x = 130 + ray * 22
        c.polygon([(x, 0), (x + 8, 0), (x + 40, 190), (x + 26, 190)], 155 + ray)
    for y in range(150, 200):
        for x in range(0, 320, 7):
            if rng.random() < 0.08:
                c.point(x + rng.randint(0, 6), y, 64 + 40 + rng.randint(0, 7))
    # The old sign on its post.
    c.rect(92, 132, 95, 176, 147)
    c.rect(70, 128, 118, 146, 160)
    for i in range(5):
        c.rect(75 + i * 8, 133, 79 + i * 8, 134, 161)
        c.rect(75 + i * 8, 139, 80 + i * 8, 140, 161)
    return c, pal


# --- rio.pcx: the river, the drawbridge and the mill, 640 x 480 x 16 -------

def river():
    rng = random.Random(2)
    pal = [(120, 170, 230), (180, 210, 240), (30, 90, 40), (60, 140, 60), (20, 60, 130),
           (60, 120, 200), (170, 220, 250), (110, 70, 35), (70, 45, 25), (150, 150, 150),
           (90, 90, 95), (200, 60, 40), (230, 220, 200), (100, 160, 80), (15, 40, 20),
           (0, 0, 0)]
    c = Canvas(640, 480, 0)
    for y in range(0, 90):
        if y % 18 < 9:
            c.span(y, 0, 639, 1 if y > 60 else 0)
    # The far bank with its woods.
    c.rect(0, 170, 639, 230, 3)
    for x in range(-10, 650, 22):
        fir(c, x + rng.randint(-6, 6), 200, rng.randint(70, 110), rng.randint(30, 44), 14)
    for x in range(0, 640, 37):
        fir(c, x + rng.randint(-8, 8), 228, rng.randint(50, 80), rng.randint(26, 36), 2)
    # The river, with its ripples.
    c.rect(0, 230, 639, 360, 4)
    for band in range(8):
        y = 236 + band * 16
        for x in range(rng.randint(0, 40), 640, rng.randint(60, 90)):
            c.rect(x, y, x + rng.randint(20, 50), y + 2, 5 if band % 2 else 6)
    # The near bank.
    c.polygon([(0, 350), (640, 340), (640, 480), (0, 480)], 13)
    c.polygon([(0, 400), (260, 380), (640, 420), (640, 480), (0, 480)], 3)
    for _ in range(160):
        x, y = rng.randint(0, 639), rng.randint(390, 475)
        c.line(x, y, x + rng.randint(-3, 3), y - rng.randint(4, 9), 2)
    # The raised drawbridge: posts on either bank, the deck standing up.
    c.rect(196, 150, 212, 236, 8)
    c.rect(300, 150, 316, 236, 8)
    c.polygon([(212, 236), (300, 236), (300, 96), (212, 96)], 7)
    for y in range(104, 236, 14):
        c.rect(214, y, 298, y + 2, 8)
    c.line(204, 150, 256, 96, 9, 2)
    c.line(308, 150, 256, 96, 9, 2)
    c.rect(190, 340, 214, 380, 8)
    c.rect(298, 336, 322, 376, 8)
    # The mill on the near bank, its wheel in the water.
    c.rect(470, 210, 610, 350, 12)
    for y in range(214, 350, 12):
        c.rect(470, y, 610, y, 9)
    c.polygon([(455, 212), (540, 150), (625, 212)], 11)
    c.rect(520, 290, 556, 350, 8)
    c.rect(490, 240, 514, 266, 15)
    c.rect(570, 240, 594, 266, 15)
    c.ellipse(440, 320, 56, 56, 7)
    c.ellipse(440, 320, 44, 44, 4)
    for i in range(8):
        a = i * math.pi / 4
        c.line(440, 320, 440 + 54 * math.cos(a), 320 + 54 * math.sin(a), 8, 4)
    c.ellipse(440, 320, 8, 8, 8)
    c.rect(380, 352, 500, 362, 6)
    return c, pal


# --- cabana.pcx: the woodcutter's cabin, 640 x 350 x 16 (EGA colours) ------

def cabin():
    rng = random.Random(3)
    # Sky, light sky, dark green, green, light green, brown, dark grey,
    # light grey, black, dark red, red, yellow, white, dark brown, grey
    # green, dark blue: all of them EGA colours.
    pal = [(85, 170, 255), (170, 255, 255), (0, 85, 0), (0, 170, 0), (85, 255, 85),
           (170, 85, 0), (85, 85, 85), (170, 170, 170), (0, 0, 0), (85, 0, 0),
           (170, 0, 0), (255, 255, 85), (255, 255, 255), (85, 85, 0), (85, 170, 85),
           (0, 0, 85)]
    c = Canvas(640, 350, 0)
    for y in range(0, 120, 24):
        c.rect(0, y, 639, y + 10, 1)
    c.rect(0, 150, 639, 349, 3)
    for x in range(-20, 660, 28):
        fir(c, x + rng.randint(-6, 6), 170, rng.randint(90, 140), rng.randint(40, 56), 2, 13)
    c.rect(0, 170, 639, 349, 3)
    for _ in range(260):
        x, y = rng.randint(0, 639), rng.randint(180, 345)
        c.line(x, y, x + rng.randint(-2, 2), y - rng.randint(3, 7), 4 if rng.random() < 0.4 else 14)
    # The path to the door.
    c.polygon([(300, 349), (360, 349), (332, 262), (318, 262)], 13)
    # Log walls, the roof, the chimney.
    c.rect(180, 150, 470, 262, 5)
    for y in range(152, 262, 12):
        c.rect(180, y + 9, 470, y + 11, 13)
        c.ellipse(180, y + 5, 6, 5, 13)
        c.ellipse(470, y + 5, 6, 5, 13)
    c.polygon([(160, 152), (325, 60), (490, 152)], 9)
    for k in range(1, 6):
        c.line(160 + k * 28, 152 - k * 15.6, 490 - k * 28, 152 - k * 15.6, 10, 2)
    c.rect(410, 60, 436, 110, 6)
    c.rect(406, 56, 440, 62, 7)
    for i, r in enumerate((10, 14, 18)):
        c.ellipse(430 + i * 14, 44 - i * 16, r, r * 0.7, 7)
    # The oak door with its iron lock, and a window on each side.
    c.rect(300, 176, 352, 262, 13)
    for x in range(304, 352, 12):
        c.rect(x, 178, x + 1, 260, 8)
    c.rect(338, 214, 346, 228, 6)
    c.rect(341, 220, 343, 225, 8)
    for x0 in (214, 396):
        c.rect(x0, 180, x0 + 44, 218, 8)
        c.rect(x0 + 4, 184, x0 + 40, 214, 11)
        c.rect(x0 + 21, 184, x0 + 23, 214, 8)
        c.rect(x0 + 4, 198, x0 + 40, 200, 8)
    # A chopping block with the axe's mark beside the door.
    c.rect(120, 240, 150, 268, 5)
    c.ellipse(135, 240, 15, 4, 7)
    return c, pal


# --- barranco.pcx: the edge of the ravine, 320 x 200 x 16 (EGA colours) ----

def ravine():
    rng = random.Random(4)
    pal = [(0, 85, 170), (85, 170, 255), (170, 255, 255), (255, 255, 255), (85, 85, 85),
           (170, 170, 170), (0, 0, 0), (0, 85, 0), (0, 170, 0), (85, 85, 0), (170, 85, 0),
           (85, 0, 0), (0, 0, 85), (85, 85, 170), (170, 170, 85), (255, 85, 85)]
    c = Canvas(320, 200, 0)
    for y in range(0, 120):
        c.span(y, 0, 319, 0 if y < 40 else (1 if y < 90 else 2))
    # Clouds blown by the wind.
    for _ in range(6):
        x, y = rng.randint(0, 320), rng.randint(10, 70)
        for k in range(4):
            c.ellipse(x + k * 12, y + rng.randint(-3, 3), 14, 5, 3)
    # The far wall of the ravine and its depth, in the west (on the left).
    c.polygon([(0, 70), (60, 64), (120, 80), (150, 200), (0, 200)], 13)
    c.polygon([(0, 110), (40, 104), (100, 120), (130, 200), (0, 200)], 12)
    c.polygon([(40, 150), (110, 140), (140, 200), (30, 200)], 6)
    for _ in range(40):
        x, y = rng.randint(0, 120), rng.randint(80, 190)
        c.line(x, y, x + rng.randint(4, 12), y + rng.randint(-2, 2), 4)
    # Mist over the drop.
    for _ in range(9):
        x, y = rng.randint(0, 110), rng.randint(130, 185)
        c.ellipse(x, y, rng.randint(14, 26), rng.randint(3, 5), 5)
    # The near side: the forest's last ground, ending at a cut edge.
    c.polygon([(140, 96), (320, 90), (320, 200), (170, 200), (150, 150)], 9)
    c.polygon([(150, 96), (320, 90), (320, 118), (158, 120)], 8)
    c.polygon([(140, 96), (160, 96), (172, 200), (156, 200)], 10)
    for _ in range(60):
        x, y = rng.randint(160, 318), rng.randint(96, 196)
        c.line(x, y, x + rng.randint(-2, 2), y - rng.randint(2, 5), 7 if y > 120 else 8)
    for x in (230, 262, 296):
        fir(c, x, 110, rng.randint(70, 96), rng.randint(26, 34), 7, 11)
    # The wind in the grass.
    for i in range(6):
        c.line(180 + i * 20, 140 + i * 7, 170 + i * 20, 136 + i * 7, 14)
    return c, pal


# --- cueva.pcx: the mouth of the cave, 320 x 200 x 4 (CGA palette 1) ------

CGA_PALETTE = [(0, 0, 0), (85, 170, 170), (170, 0, 170), (170, 170, 170)]


def cave():
    rng = random.Random(5)
    BLACK, CYAN, MAGENTA, GREY = 0, 1, 2, 3
    c = Canvas(320, 200, CYAN)
    # The hillside of grey rock, cracked.
    c.polygon([(0, 40), (90, 20), (200, 30), (320, 14), (320, 200), (0, 200)], GREY)
    for _ in range(36):
        x, y = rng.randint(0, 319), rng.randint(30, 190)
        c.line(x, y, x + rng.randint(-14, 14), y + rng.randint(4, 14), BLACK)
    # The mouth: dark, with an arch of stones.
    c.ellipse(170, 140, 78, 84, BLACK, top_only=True)
    c.rect(92, 140, 248, 199, BLACK)
    for k in range(13):
        a = math.pi + k * math.pi / 12
        x, y = 170 + 86 * math.cos(a), 140 + 92 * math.sin(a)
        c.ellipse(x, y, 9, 7, GREY)
        if k % 3 == 0:
            c.ellipse(x, y, 9, 7, BLACK, top_only=True)
    # Brambles, cut back on either side of the way in.
    for side in (40, 290):
        for _ in range(70):
            x = side + rng.randint(-36, 36)
            y = rng.randint(120, 199)
            c.line(x, y, x + rng.randint(-10, 10), y - rng.randint(6, 18), MAGENTA)
        for _ in range(30):
            c.point(side + rng.randint(-36, 36), rng.randint(110, 199), BLACK)
    # A drip of light from the stones above the arch.
    for y in range(60, 100, 8):
        c.point(170, y, CYAN)
    return c, CGA_PALETTE


# --- aldea.pcx: the village at night, 640 x 480 x 2 ------------------------

def village():
    rng = random.Random(6)
    BLACK, WHITE = 0, 1
    c = Canvas(640, 480, BLACK)
    for _ in range(140):
        c.point(rng.randint(0, 639), rng.randint(0, 220), WHITE)
    c.ellipse(520, 80, 34, 34, WHITE)
    c.ellipse(534, 72, 30, 30, BLACK)
    # The hill the village stands on.
    c.polygon([(0, 330), (160, 300), (340, 312), (640, 290), (640, 480), (0, 480)], WHITE)
    c.polygon([(0, 340), (160, 310), (340, 322), (640, 300), (640, 480), (0, 480)], BLACK)
    # Houses: dark walls, white outlines and lit windows.
    houses = [(40, 250, 130, 60), (190, 230, 150, 80), (380, 240, 120, 70), (530, 255, 90, 55)]
    for x, y, w, h in houses:
        base = y + h
        c.polygon([(x - 10, y), (x + w / 2, y - h * 0.7), (x + w + 10, y)], WHITE)
        c.polygon([(x - 4, y - 2), (x + w / 2, y - h * 0.7 + 5), (x + w + 4, y - 2)], BLACK)
        c.rect(x, y, x + w, base, WHITE)
        c.rect(x + 3, y + 3, x + w - 3, base, BLACK)
        for k in range(w // 40):
            wx = x + 14 + k * 40
            c.rect(wx, y + 14, wx + 16, y + 30, WHITE)
            c.rect(wx + 7, y + 14, wx + 8, y + 30, BLACK)
        c.rect(x + w - 28, base - 30, x + w - 12, base, WHITE)
        c.rect(x + w - 25, base - 27, x + w - 15, base, BLACK)
    # The neighbours' torches along the way up.
    for i, x in enumerate(range(90, 600, 85)):
        y = 360 + (i % 2) * 24
        c.rect(x, y, x + 3, y + 40, WHITE)
        c.ellipse(x + 1.5, y - 6, 6, 10, WHITE)
        c.ellipse(x + 1.5, y - 3, 2, 4, BLACK)
    # The stony path.
    for i in range(14):
        y = 470 - i * 10
        x = 300 + (i % 3 - 1) * 8
        c.ellipse(x, y, 16 - i // 2, 3, WHITE)
    return c, [(0, 0, 0), (255, 255, 255)]


SCENES = [
    ("claro.pcx", clearing, ["-8bit"]),
    ("rio.pcx", river, ["-planes=4"]),
    ("cabana.pcx", cabin, ["-planes=4"]),
    ("barranco.pcx", ravine, ["-planes=4"]),
    ("cueva.pcx", cave, ["-packed", "PALETTE"]),
    ("aldea.pcx", village, ["PALETTE"]),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as work:
        for name, draw, options in SCENES:
            canvas, palette = draw()
            used = sorted(set(canvas.pixels))
            if any(i >= len(palette) for i in used):
                sys.exit("%s: a colour outside its palette" % name)
            args = []
            for option in options:
                if option == "PALETTE":
                    # The palette's order is the order of its pixels.
                    strip = Canvas(len(palette), 1)
                    strip.pixels = bytearray(range(len(palette)))
                    path = os.path.join(work, name + ".palette.ppm")
                    with open(path, "wb") as f:
                        f.write(strip.ppm(palette))
                    args.append("-palette=" + path)
                else:
                    args.append(option)
            pcx = bytearray(subprocess.run(["ppmtopcx", "-quiet"] + args, input=canvas.ppm(palette),
                                           stdout=subprocess.PIPE, check=True).stdout)
            if len(palette) < 16:
                # With -palette, ppmtopcx leaves the header palette's unused
                # entries as whatever its memory held; they are cleared so
                # that every run gives the same file.
                pcx[16 + 3 * len(palette):64] = bytes(48 - 3 * len(palette))
            with open(os.path.join(folder, name), "wb") as f:
                f.write(pcx)
            print("%-13s %4d x %-4d %3d colours %6d bytes" %
                  (name, canvas.width, canvas.height, len(used), len(pcx)))


if __name__ == "__main__":
    main()
