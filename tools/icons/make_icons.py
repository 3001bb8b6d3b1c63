#!/usr/bin/env python3
"""Draws Upright's UI icons (rounded, flat colours) as PNGs with the standard library only.

Usage: tools/icons/make_icons.py [output folder]   (default: assets/Resources/Texture/UI)
Each shape is sampled 4x4 per pixel for smooth edges.
"""
import math
import os
import struct
import sys
import zlib

SS = 4  # samples per pixel side

CREAM = (255, 248, 235)
ORANGE = (255, 159, 67)
GREEN = (46, 204, 113)
GREEN_DARK = (39, 174, 96)
GRAY = (176, 180, 186)
BLUE = (84, 160, 255)
RED = (235, 77, 75)
WHITE = (255, 255, 255)
INK = (72, 52, 41)


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width, a0, a1):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(cy - y, x - cx))
        return abs(d - r) <= width / 2 and a0 <= a <= a1
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def render(width, height, layers):
    """layers: list of (shape, rgb) painted in order; coordinates in pixels, y down."""
    pixels = bytearray(width * height * 4)
    for py in range(height):
        for px in range(width):
            r = g = b = a = 0.0
            for sy in range(SS):
                for sx in range(SS):
                    x, y = px + (sx + 0.5) / SS, py + (sy + 0.5) / SS
                    colour = None
                    for shape, rgb in layers:
                        if shape(x, y):
                            colour = rgb
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SS * SS
            o = (py * width + px) * 4
            if a:
                pixels[o:o + 4] = bytes((int(r / a), int(g / a), int(b / a), int(255 * a / n)))
    return pixels


def speaker(s):
    return [(polygon([(30 * s, 50 * s), (48 * s, 50 * s), (70 * s, 30 * s), (70 * s, 98 * s), (48 * s, 78 * s),
                      (30 * s, 78 * s)]), INK)]


def phone(s):
    return [(rounded_rect(44 * s, 26 * s, 84 * s, 102 * s, 8 * s), INK),
            (rounded_rect(50 * s, 34 * s, 78 * s, 88 * s, 3 * s), CREAM)]


def badge(colour):
    return [(circle(64, 64, 60), colour), (circle(64, 64, 52), CREAM)]


ICONS = {
    "SoundOn": lambda: badge(ORANGE) + speaker(1) + [(ring(72, 64, 16, 7, -50, 50), INK),
                                                     (ring(72, 64, 30, 7, -50, 50), INK)],
    "SoundOff": lambda: badge(GRAY) + speaker(1) + [(segment(80, 50, 104, 78, 8), RED),
                                                    (segment(104, 50, 80, 78, 8), RED)],
    "VibrateOn": lambda: badge(ORANGE) + phone(1) + [(segment(30, 48, 36, 80, 6), INK),
                                                     (segment(98, 48, 92, 80, 6), INK)],
    "VibrateOff": lambda: badge(GRAY) + phone(1) + [(segment(28, 100, 100, 28, 8), RED)],
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                              "Resources", "Texture", "UI")
    os.makedirs(out, exist_ok=True)
    for name, layers in ICONS.items():
        write_png(os.path.join(out, name + ".png"), 128, 128, render(128, 128, layers()))
    # Buttons and the panel: flat rounded shapes with a darker lower lip.
    write_png(os.path.join(out, "ButtonGreen.png"), 256, 96,
              render(256, 96, [(rounded_rect(2, 8, 254, 94, 30), GREEN_DARK), (rounded_rect(2, 2, 254, 86, 30), GREEN)]))
    write_png(os.path.join(out, "ButtonGray.png"), 256, 96,
              render(256, 96, [(rounded_rect(2, 8, 254, 94, 30), (140, 144, 150)), (rounded_rect(2, 2, 254, 86, 30), GRAY)]))
    write_png(os.path.join(out, "ButtonBlue.png"), 256, 96,
              render(256, 96, [(rounded_rect(2, 8, 254, 94, 30), (54, 120, 220)), (rounded_rect(2, 2, 254, 86, 30), BLUE)]))
    write_png(os.path.join(out, "Panel.png"), 128, 128,
              render(128, 128, [(rounded_rect(0, 4, 128, 128, 28), (230, 214, 190)), (rounded_rect(0, 0, 128, 122, 28), CREAM)]))
    # Sized for their nodes at half the reference resolution, so corners stay round when stretched.
    write_png(os.path.join(out, "PromptPanel.png"), 430, 280,
              render(430, 280, [(rounded_rect(0, 6, 430, 280, 36), (230, 214, 190)), (rounded_rect(0, 0, 430, 272, 36), CREAM)]))
    write_png(os.path.join(out, "TipsBg.png"), 450, 65, render(450, 65, [(rounded_rect(0, 0, 450, 65, 32), WHITE)]))
    write_png(os.path.join(out, "Star.png"), 64, 64,
              render(64, 64, [(polygon([(32 + 30 * math.sin(math.radians(36 * i)) * (1 if i % 2 == 0 else 0.45),
                                         34 - 30 * math.cos(math.radians(36 * i)) * (1 if i % 2 == 0 else 0.45))
                                        for i in range(10)]), (255, 200, 60))]))


if __name__ == "__main__":
    main()
