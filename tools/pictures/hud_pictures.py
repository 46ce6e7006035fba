#!/usr/bin/env python3
"""Draws the HUD's pictures: the pause and play icons of the pause button, the target
indicator's arrow, and the five rifle pictures shown by the win screen and the
weapon shop. Standard library only; each shape is drawn as a coverage test per pixel with
4x4 supersampling so the edges stay smooth. Writes, under the assets folder:

    Images/icon-pause.png, Images/icon-play.png
    Images/HUD/indicator-arrow.png
    Images/Weapons/0.png .. Images/Weapons/4.png

    python3 tools/pictures/hud_pictures.py [assets_dir]

The icons and the arrow come out larger than the screens draw them: run fit.py afterwards.
"""
import math
import os
import sys

from png import write_png

SAMPLES = 4  # per axis


def coverage(inside, x, y):
    """Share of the pixel (x, y) whose sample points satisfy inside(u, v). A pixel whose
    corners and centre agree is taken as wholly in or out (no shape here is thinner)."""
    probes = [inside(x, y), inside(x + 1, y), inside(x, y + 1), inside(x + 1, y + 1), inside(x + 0.5, y + 0.5)]
    if all(probes):
        return 1.0
    if not any(probes):
        return 0.0
    hits = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            if inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def painter(layers):
    """Layers back to front as (inside(u, v), (r, g, b, a)); over-composited per pixel."""
    def pixel(x, y):
        r = g = b = a = 0.0
        for inside, colour in layers:
            if len(colour) == 3:
                colour = colour + (255,)
            c = coverage(inside, x, y) * colour[3] / 255.0
            if c <= 0:
                continue
            r = colour[0] * c + r * (1 - c)
            g = colour[1] * c + g * (1 - c)
            b = colour[2] * c + b * (1 - c)
            a = c + a * (1 - c)
        if a <= 0:
            return (0, 0, 0, 0)
        return (int(round(min(255, r / a))), int(round(min(255, g / a))), int(round(min(255, b / a))),
                int(round(a * 255)))
    return pixel


def box(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def disc(cx, cy, radius):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= radius ** 2


def ring(cx, cy, outer, inner):
    return lambda u, v: inner ** 2 <= (u - cx) ** 2 + (v - cy) ** 2 <= outer ** 2


def polygon(points):
    """Even-odd test against a closed polygon."""
    def inside(u, v):
        hit = False
        n = len(points)
        for k in range(n):
            (x0, y0), (x1, y1) = points[k], points[(k + 1) % n]
            if (y0 > v) != (y1 > v) and u < x0 + (v - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def either(*shapes):
    return lambda u, v: any(s(u, v) for s in shapes)


def minus(shape, hole):
    return lambda u, v: shape(u, v) and not hole(u, v)


WHITE = (255, 255, 255, 255)
SHADOW = (0, 0, 0, 150)


def icon(path, shape):
    """A 128 px white icon on a dark disc, so it reads over sky and ground alike."""
    size = 128
    write_png(path, size, size, painter([(disc(64, 64, 62), (20, 24, 28, 170)), (shape, WHITE)]))


def pause_icon(path):
    icon(path, either(box(40, 34, 56, 94), box(72, 34, 88, 94)))


def play_icon(path):
    icon(path, polygon([(46, 32), (46, 96), (98, 64)]))


def indicator_arrow(path):
    """A chevron pointing up (the code turns it towards the target), white to be tinted."""
    size = 96
    outline = polygon([(48, 6), (90, 70), (66, 70), (48, 42), (30, 70), (6, 70)])
    shade = polygon([(48, 12), (92, 78), (66, 78), (48, 50), (30, 78), (4, 78)])
    write_png(path, size, size, painter([(shade, SHADOW), (outline, WHITE)]))


# Rifles: (body colour, accent, barrel length, stock kind, scope length, magazine depth)
RIFLES = [
    ((88, 70, 52), (40, 40, 44), 0.30, "wood", 0.20, 0.10),
    ((64, 72, 58), (30, 32, 30), 0.34, "thumb", 0.24, 0.12),
    ((52, 56, 62), (24, 26, 30), 0.38, "skeleton", 0.26, 0.14),
    ((176, 150, 108), (46, 44, 40), 0.40, "thumb", 0.28, 0.16),
    ((34, 36, 40), (150, 30, 30), 0.44, "skeleton", 0.30, 0.18),
]


def rifle(path, body, accent, barrel, stock, scope, magazine):
    """A side view silhouette, muzzle to the right, on a transparent 512x192 picture."""
    w, h = 512, 192
    mid = 96
    receiver_x0, receiver_x1 = 150, 300
    parts = []
    # Stock
    if stock == "wood":
        parts.append((polygon([(30, mid - 10), (150, mid - 16), (150, mid + 14), (40, mid + 40), (22, mid + 40)]), body))
    elif stock == "thumb":
        parts.append((minus(polygon([(28, mid - 14), (150, mid - 16), (150, mid + 16), (60, mid + 44), (24, mid + 44)]),
                            disc(88, mid + 10, 12)), body))
    else:
        frame = polygon([(26, mid - 12), (150, mid - 14), (150, mid + 14), (34, mid + 42), (20, mid + 42)])
        parts.append((minus(frame, polygon([(50, mid - 2), (130, mid - 4), (130, mid + 6), (56, mid + 28)])), body))
    # Receiver and grip
    parts.append((box(receiver_x0, mid - 18, receiver_x1, mid + 12), body))
    parts.append((polygon([(200, mid + 10), (228, mid + 10), (218, mid + 52), (192, mid + 52)]), accent))
    parts.append((ring(236, mid + 18, 14, 9), accent))
    # Magazine
    depth = int(magazine * h)
    parts.append((polygon([(250, mid + 10), (278, mid + 10), (284, mid + 10 + depth), (256, mid + 10 + depth)]), accent))
    # Barrel with its muzzle brake
    end = receiver_x1 + int(barrel * w)
    parts.append((box(receiver_x1, mid - 10, end, mid - 2), accent))
    parts.append((box(end - 18, mid - 13, end, mid + 1), accent))
    # Scope on its rings
    s0, s1 = 170, 170 + int(scope * w)
    parts.append((box(s0 + 20, mid - 30, s0 + 30, mid - 18), accent))
    parts.append((box(s1 - 30, mid - 30, s1 - 20, mid - 18), accent))
    parts.append((box(s0 + 12, mid - 46, s1 - 12, mid - 30), accent))
    parts.append((polygon([(s0, mid - 50), (s0 + 14, mid - 46), (s0 + 14, mid - 30), (s0, mid - 26)]), accent))
    parts.append((polygon([(s1 - 14, mid - 46), (s1, mid - 52), (s1, mid - 24), (s1 - 14, mid - 30)]), accent))
    # Bipod folded under the barrel
    parts.append((box(receiver_x1 + 20, mid - 2, receiver_x1 + 70, mid + 3), accent))
    write_png(path, w, h, painter(parts))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    images = os.path.join(root, "Images")
    pause_icon(os.path.join(images, "icon-pause.png"))
    play_icon(os.path.join(images, "icon-play.png"))
    indicator_arrow(os.path.join(images, "HUD", "indicator-arrow.png"))
    for number, look in enumerate(RIFLES):
        rifle(os.path.join(images, "Weapons", "%d.png" % number), *look)


if __name__ == "__main__":
    main()
