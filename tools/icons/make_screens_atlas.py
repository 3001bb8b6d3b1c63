#!/usr/bin/env python3
"""Draws the art of the game screens into one sprite atlas, with the standard library only.

Usage: tools/icons/make_screens_atlas.py [output folder]   (default: assets/Resources/Texture/UI)
Writes Screens.png and Screens.atlas.json (the atlas "Texture/UI/Screens" that window templates name).

One direction for every screen, as the prompt and tips set it: cream panels with a soft shadow, rounded
buttons with a darker lower lip, flat icons in the ink and accent colours of make_icons.py. Shapes are
signed distance functions, so edges are smooth at any size and shadows are a wide blur of the same shape.
Sprites are drawn at their size in canvas units at the 1080 x 1920 reference, so nothing is magnified
on the largest phones; panels and buttons carry a nine-slice border so they stretch without warping.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_icons import BLUE, CREAM, GRAY, GREEN, GREEN_DARK, INK, ORANGE, RED, WHITE, write_png  # noqa: E402

ORANGE_DARK = (224, 122, 34)
BLUE_DARK = (54, 120, 220)
GRAY_DARK = (140, 144, 150)
CREAM_DARK = (230, 214, 190)
SHADOW = (72, 52, 41)
GOLD = (255, 200, 60)
SKY = (170, 214, 240)
ROAD = (222, 200, 168)

# --- signed distance shapes: negative inside, in pixels --------------------------------------------


def rrect(x0, y0, x1, y1, r):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    r = min(r, hw, hh)

    def sdf(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def arc(cx, cy, r, width, a0, a1):
    """A ring between angles a0 and a1 (degrees, counter-clockwise from +x, y up), with round caps."""
    ends = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))) for a in (a0, a1)]

    def sdf(x, y):
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        inside = lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
        if inside:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return sdf


def segment(ax, ay, bx, by, width):
    def sdf(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return sdf


def polygon(points):
    def sdf(x, y):
        d = float("inf")
        inside = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            ex, ey = xj - xi, yj - yi
            t = max(0.0, min(1.0, ((x - xi) * ex + (y - yi) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - xi - t * ex, y - yi - t * ey))
            if (yi > y) != (yj > y) and x < ex * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return -d if inside else d
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def star_points(cx, cy, r, inner=0.45, n=5):
    return [(cx + r * math.sin(math.radians(180 / n * i)) * (1 if i % 2 == 0 else inner),
             cy - r * math.cos(math.radians(180 / n * i)) * (1 if i % 2 == 0 else inner)) for i in range(2 * n)]


# --- painting ------------------------------------------------------------------------------------


def paint(width, height, layers):
    """layers: (sdf, rgb, alpha, softness) painted in order; softness > 1 blurs the edge (shadows)."""
    pixels = bytearray(width * height * 4)
    for py in range(height):
        for px in range(width):
            x, y = px + 0.5, py + 0.5
            r = g = b = a = 0.0
            for sdf, rgb, alpha, soft in layers:
                d = sdf(x, y)
                if d >= soft:
                    continue
                cover = max(0.0, min(1.0, 0.5 - d / soft)) if soft > 1 else max(0.0, min(1.0, 0.5 - d))
                if soft > 1:
                    cover = cover * cover * (3 - 2 * cover)
                k = cover * alpha
                if k <= 0:
                    continue
                r, g, b = r * (1 - k) + rgb[0] * k, g * (1 - k) + rgb[1] * k, b * (1 - k) + rgb[2] * k
                a = a * (1 - k) + k
            if a > 0:
                o = (py * width + px) * 4
                # Colours were blended over black; undo that so edges keep their own colour.
                pixels[o:o + 4] = bytes((min(255, int(r / a + 0.5)), min(255, int(g / a + 0.5)),
                                         min(255, int(b / a + 0.5)), int(255 * a + 0.5)))
    return pixels


def solid(sdf, rgb, alpha=1.0):
    return (sdf, rgb, alpha, 1.0)


def shadow(sdf, blur=14, alpha=0.28):
    return (sdf, SHADOW, alpha, blur)


# --- sprites: name -> (width, height, border [left, bottom, right, top] or None, layers) ----------


def panel(w, h, r, fill=CREAM, lip=CREAM_DARK, m=18):
    """A rounded panel with a soft shadow below it; m is the margin the shadow takes."""
    return [shadow(rrect(m, m + 6, w - m, h - m + 6, r)),
            solid(rrect(m, m + 6, w - m, h - m + 4, r), lip),
            solid(rrect(m, m, w - m, h - m, r), fill)]


def button(w, h, r, face, lip, m=6):
    return [shadow(rrect(m, m + 6, w - m, h - m + 4, r), blur=8, alpha=0.22),
            solid(rrect(m, m + 10, w - m, h - m, r), lip),
            solid(rrect(m, m, w - m, h - m - 10, r), face),
            solid(rrect(m + r * 0.5, m + 8, w - m - r * 0.5, m + 16, 4), WHITE, 0.25)]


def icon(draw):
    """An icon drawn in a 128 x 128 box."""
    return (128, 128, None, draw())


def bolt():
    return [solid(polygon([(74, 12), (30, 72), (60, 72), (50, 116), (98, 52), (68, 52), (80, 12)]), GOLD),
            solid(polygon([(74, 12), (60, 52), (68, 52), (80, 12)]), WHITE, 0.35)]


def camera():
    return [solid(rrect(14, 38, 114, 106, 16), INK), solid(rrect(42, 26, 86, 44, 6), INK),
            solid(circle(64, 72, 24), CREAM), solid(circle(64, 72, 15), INK), solid(circle(96, 52, 5), CREAM)]


def heart():
    lobes = union(circle(44, 50, 26), circle(84, 50, 26), polygon([(20, 60), (108, 60), (64, 110)]))
    return [solid(lobes, RED), solid(circle(40, 44, 8), WHITE, 0.45)]


def video():
    return [solid(rrect(10, 26, 118, 102, 18), WHITE),
            solid(polygon([(50, 42), (50, 86), (88, 64)]), ORANGE)]


def restart():
    return [solid(arc(64, 66, 36, 14, 110, 430 - 60), WHITE),
            solid(polygon([(48, 12), (48, 54), (84, 30)]), WHITE)]


def skip():
    return [solid(polygon([(18, 28), (18, 100), (62, 64)]), WHITE),
            solid(polygon([(60, 28), (60, 100), (104, 64)]), WHITE), solid(rrect(102, 28, 114, 100, 4), WHITE)]


def hand():
    finger = rrect(52, 14, 76, 78, 12)
    palm = rrect(40, 56, 100, 118, 22)
    return [solid(ring(64, 26, 22, 5), WHITE, 0.8), solid(union(finger, palm), WHITE),
            solid(subtract(union(finger, palm), union(rrect(56, 18, 72, 74, 8), rrect(44, 60, 96, 114, 18))), INK)]


def flag():
    return [solid(rrect(26, 10, 36, 120, 5), INK),
            solid(polygon([(34, 14), (106, 30), (34, 64)]), RED)]


def crown():
    return [solid(polygon([(14, 96), (20, 36), (44, 66), (64, 24), (84, 66), (108, 36), (114, 96)]), GOLD),
            solid(rrect(14, 92, 114, 110, 6), GOLD), solid(circle(64, 76, 8), RED)]


def house(roof, wall):
    return [solid(polygon([(14, 62), (64, 18), (114, 62)]), roof),
            solid(rrect(26, 56, 102, 108, 6), wall), solid(rrect(54, 74, 74, 108, 4), INK),
            solid(rrect(32, 66, 48, 82, 3), SKY), solid(rrect(80, 66, 96, 82, 3), SKY)]


def placed(layers, cx, cy, size):
    """An icon's layers (drawn in a 128 x 128 box) moved to centre (cx, cy) at size pixels."""
    k = 128 / size

    def move(sdf):
        return lambda x, y: sdf((x - cx) * k + 64, (y - cy) * k + 64) / k
    return [(move(sdf), rgb, alpha, soft) for sdf, rgb, alpha, soft in layers]


def map_tile(rim, roof):
    """A level position of the map: a round tile with a little house; gray when not reached yet."""
    return (112, 112, None, [shadow(circle(56, 60, 46), blur=8, alpha=0.3), solid(circle(56, 56, 48), rim),
                             solid(circle(56, 56, 40), CREAM)] + placed(house(roof, WHITE), 56, 56, 64))


def boss_tile():
    return (140, 140, None, [shadow(circle(70, 74, 58), blur=10, alpha=0.32), solid(circle(70, 70, 60), RED),
                             solid(circle(70, 70, 50), CREAM)] + placed(crown(), 70, 68, 80))


def focus_corner():
    """The focus marker: a corner bracket pointing down-left at its target (the bottom one is flipped)."""
    return (120, 120, None, [shadow(union(rrect(12, 12, 108, 36, 12), rrect(84, 12, 108, 108, 12)), 6, 0.3),
                             solid(union(rrect(8, 8, 104, 32, 12), rrect(80, 8, 104, 104, 12)), WHITE)])


def bar(w, h, rgb, shine=True):
    layers = [solid(rrect(0, 0, w, h, h / 2), rgb)]
    if shine:
        layers.append(solid(rrect(h / 2, 4, w - h / 2, h * 0.38, h * 0.15), WHITE, 0.35))
    return (w, h, None, layers)


def track(w, h):
    return (w, h, None, [solid(rrect(0, 0, w, h, h / 2), INK, 0.25),
                         solid(rrect(3, 3, w - 3, h - 3, h / 2 - 3), (60, 44, 36), 0.35)])


def countdown_ring():
    return (240, 240, None, [solid(ring(120, 120, 104, 22), ORANGE)])


def ring_track():
    return (240, 240, None, [solid(ring(120, 120, 104, 22), CREAM_DARK)])


def map_background():
    """The map's board: a cream panel with a winding road the level tiles sit on."""
    w, h = 940, 600
    road = [segment(ax, ay, bx, by, 26) for (ax, ay), (bx, by) in zip(MAP_POINTS, MAP_POINTS[1:])]
    dots = [circle(ax + (bx - ax) * t / 4, ay + (by - ay) * t / 4, 5)
            for (ax, ay), (bx, by) in zip(MAP_POINTS, MAP_POINTS[1:]) for t in (1, 2, 3)]
    return (w, h, None, panel(w, h, 48) + [solid(union(*road), ROAD)] + [solid(union(*dots), WHITE, 0.9)])


# Tile centres on the map board (pixels from its top-left); index is the level position, 10 the boss.
MAP_POINTS = [(110, 470), (270, 490), (430, 470), (590, 490), (780, 450), (800, 300), (620, 290),
              (450, 300), (280, 290), (120, 230), (470, 120)]


def dropdown_box():
    return (200, 100, [40, 40, 60, 40], button(200, 100, 30, WHITE, CREAM_DARK) +
            [solid(polygon([(150, 40), (178, 40), (164, 58)]), INK)])


def sprites():
    return {
        "Panel": (200, 200, [72, 72, 72, 72], panel(200, 200, 48)),
        "PanelSmall": (140, 140, [56, 56, 56, 56], panel(140, 140, 30, m=12)),
        "Pill": (120, 120, [58, 58, 58, 58], [solid(rrect(2, 2, 118, 118, 58), WHITE)]),
        "ButtonGreen": (200, 140, [64, 64, 64, 64], button(200, 140, 44, GREEN, GREEN_DARK)),
        "ButtonOrange": (200, 140, [64, 64, 64, 64], button(200, 140, 44, ORANGE, ORANGE_DARK)),
        "ButtonBlue": (200, 140, [64, 64, 64, 64], button(200, 140, 44, BLUE, BLUE_DARK)),
        "ButtonGray": (200, 140, [64, 64, 64, 64], button(200, 140, 44, GRAY, GRAY_DARK)),
        "ButtonRound": (140, 140, None, [shadow(circle(70, 76, 60), 8, 0.22), solid(circle(70, 72, 62), CREAM_DARK),
                                          solid(circle(70, 68, 62), CREAM)]),
        "Dropdown": dropdown_box(),
        "Bolt": icon(bolt), "Camera": icon(camera), "Heart": icon(heart), "Video": icon(video),
        "Restart": icon(restart), "Skip": icon(skip), "Hand": icon(hand), "Flag": icon(flag),
        "Crown": icon(crown),
        "Star": (128, 128, None, [solid(polygon(star_points(64, 68, 58)), GOLD),
                                  solid(polygon(star_points(64, 68, 30)), WHITE, 0.3)]),
        "MapTile": map_tile(GREEN, ORANGE),
        "MapBoss": boss_tile(),
        "MapBoard": map_background(),
        "Focus": focus_corner(),
        "BarTrack": track(640, 44),
        "BarFill": bar(640, 44, GREEN),
        "VitTrack": track(240, 26),
        "VitFill": bar(240, 26, GOLD),
        "CountdownTrack": ring_track(),
        "CountdownRing": countdown_ring(),
        "Shade": (8, 8, None, [solid(lambda x, y: -1, WHITE)]),
    }


# Sprites show at down to a quarter of their size, read from the texture's mipmaps: two levels down a gap of
# 8 px is still 2 texels, so no sprite picks up a neighbour's edge (a 2 px gap left a line under the video icon).
GAP = 8


def pack(items, width):
    """Shelf packing, tallest first, GAP px apart; returns {name: (x, y)} from the top-left and the height."""
    places, x, y, shelf = {}, 0, 0, 0
    for name, (w, h) in sorted(items.items(), key=lambda kv: (-kv[1][1], kv[0])):
        if x + w > width:
            x, y, shelf = 0, y + shelf + GAP, 0
        places[name] = (x, y)
        x, shelf = x + w + GAP, max(shelf, h)
    return places, y + shelf


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                              "Resources", "Texture", "UI")
    os.makedirs(out, exist_ok=True)
    art = sprites()
    width = 1024
    places, used = pack({n: (w, h) for n, (w, h, _, _) in art.items()}, width)
    height = used
    atlas = bytearray(width * height * 4)
    entries = {}
    for name, (w, h, border, layers) in sorted(art.items()):
        pixels = paint(w, h, layers)
        x0, y0 = places[name]
        for row in range(h):
            o = ((y0 + row) * width + x0) * 4
            atlas[o:o + w * 4] = pixels[row * w * 4:(row + 1) * w * 4]
        entry = {"rect": [x0, y0, w, h]}
        if border:
            entry["border"] = border
        entries[name] = entry
    write_png(os.path.join(out, "Screens.png"), width, height, atlas)
    with open(os.path.join(out, "Screens.atlas.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"texture": "Texture/UI/Screens", "sprites": entries}, indent=1) + "\n")


if __name__ == "__main__":
    main()
