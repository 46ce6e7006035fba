#!/usr/bin/env python3
"""Draws the ground of the city chapter (levels 6 to 10): a flat town on the valley floor,
its streets, pavements and yards painted into one picture that covers the whole terrain,
and hills closing the view around it. Each level has its own street plan and its own
hills. Standard library only; writes, under assets/Images/Terrain/:

    Level<N>Height.png  the height map (grey level 0..255 is 0..HEIGHT_RANGE metres)
    Level<N>Ground.png  the ground picture, stretched once over the whole terrain

    python3 tools/terrain/chapter2.py [assets_dir]
    python3 tools/terrain/chapter2.py --height LEVEL X Z   prints the ground height there

The terrain objects in Scenes/Level6..10 sit at ORIGIN with size SIZE; keep them in step.
The town floor is TOWN_FLOOR metres high everywhere inside TOWN, so houses, walls and
cars stand on it without being lifted one by one.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
from png import write_png  # noqa: E402

ORIGIN = (-100.0, 0.0, -40.0)        # the terrain's corner in the world
SIZE = (200.0, 20.0, 300.0)          # x extent, height range, z extent
COLUMNS, ROWS = 101, 151             # 2 m between height samples
PICTURE = (320, 480)                 # ground picture: 0.625 m a pixel
HEIGHT_RANGE = SIZE[1]
TOWN_FLOOR = 13 * HEIGHT_RANGE / 255.0  # a grey level of the map exactly (1.02 m)
TOWN = (-62.0, -25.0, 62.0, 262.0)   # x0, z0, x1, z1 of the flat town

# Street plan of each level: rectangles (x0, z0, x1, z1) of road; pavements run round
# every road. The main street is the one player and ally walk up (x about 0).
STREETS = {
    6: [(-5, -25, 5, 250), (-60, 70, 60, 80), (-60, 165, 60, 174), (5, 120, 30, 128)],
    7: [(-5, -25, 5, 250), (-60, 66, 60, 76), (-40, 150, 5, 158), (5, 200, 60, 209)],
    8: [(-5, -25, 5, 250), (-60, 60, 60, 69), (5, 115, 60, 123), (-60, 175, 5, 184), (-60, 225, 60, 233)],
    9: [(-5, -25, 5, 250), (-60, 55, 60, 64), (-60, 140, 60, 149), (5, 200, 60, 208)],
    10: [(-60, 30, 60, 40), (-5, -25, 5, 120), (-60, 95, 60, 104), (30, 40, 38, 240)],
}
# Yards and squares paved in stone (x0, z0, x1, z1).
SQUARES = {
    6: [(8, 130, 30, 150), (-30, 210, -8, 240)],
    7: [(-30, 100, -8, 130)],
    8: [(8, 150, 28, 170)],
    9: [(-28, 100, -8, 125), (8, 160, 30, 185)],
    10: [(-20, 110, 20, 140)],
}
PAVEMENT = 2.0
# Each level's hills: (height, phase) so no two horizons are alike.
HILLS = {6: (11.0, 0.3), 7: (14.0, 1.7), 8: (9.0, 2.9), 9: (16.0, 4.1), 10: (12.0, 5.3)}


def smoothstep(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


def outside_town(x, z):
    """How far (metres) a point lies outside the flat town; 0 inside."""
    x0, z0, x1, z1 = TOWN
    dx = max(x0 - x, 0.0, x - x1)
    dz = max(z0 - z, 0.0, z - z1)
    return math.hypot(dx, dz)


def ground(level, x, z):
    """World height of the ground of `level` at world (x, z)."""
    height, phase = HILLS[level]
    away = outside_town(x, z)
    if away <= 0.0:
        return TOWN_FLOOR
    waves = (math.sin(x * 0.06 + phase) * math.cos(z * 0.045 - phase)
             + 0.5 * math.sin(x * 0.11 - z * 0.07 + 2.0 * phase))
    rise = smoothstep(0.0, 30.0, away) * (height + 3.0 * waves)
    return max(0.0, min(HEIGHT_RANGE, TOWN_FLOOR + rise))


def height_grid(level):
    grid = []
    for r in range(ROWS):
        z = ORIGIN[2] + r / (ROWS - 1) * SIZE[2]
        grid.append([int(round(ground(level, ORIGIN[0] + c / (COLUMNS - 1) * SIZE[0], z) / HEIGHT_RANGE * 255.0))
                     for c in range(COLUMNS)])
    return grid


def inside(rect, x, z, grow=0.0):
    x0, z0, x1, z1 = rect
    return x0 - grow <= x <= x1 + grow and z0 - grow <= z <= z1 + grow


def surface(level, x, z):
    """What the ground is at (x, z): road, kerb line, pavement, square, yard or hill."""
    streets = STREETS[level]
    for rect in streets:
        if inside(rect, x, z):
            # A dashed centre line on the long streets.
            x0, z0, x1, z1 = rect
            long_z = (z1 - z0) > (x1 - x0)
            centre = abs(x - (x0 + x1) / 2) < 0.12 if long_z else abs(z - (z0 + z1) / 2) < 0.12
            dash = (z if long_z else x) % 6.0 < 3.0
            return "line" if centre and dash else "road"
    if any(inside(rect, x, z, PAVEMENT) for rect in streets):
        return "pavement"
    if any(inside(rect, x, z) for rect in SQUARES[level]):
        return "square"
    return "yard" if outside_town(x, z) <= 0.0 else "hill"


COLOURS = {
    "road": (58, 60, 64), "line": (200, 196, 170), "pavement": (148, 146, 140),
    "square": (128, 118, 104), "yard": (106, 98, 76), "hill": (92, 104, 62),
}


def ground_pixel_maker(level):
    rng = random.Random(level)
    width, height = PICTURE
    speckle = [rng.random() for _ in range(width * height)]
    night = 0.55 if level == 10 else 1.0

    def pixel(px, py):
        x = ORIGIN[0] + (px + 0.5) / width * SIZE[0]
        z = ORIGIN[2] + (py + 0.5) / height * SIZE[2]
        kind = surface(level, x, z)
        r, g, b = COLOURS[kind]
        n = speckle[py * width + px] - 0.5
        grain = 26 if kind in ("yard", "hill") else 14
        slab = 0.0
        if kind in ("pavement", "square") and (x % 1.5 < 0.1 or z % 1.5 < 0.1):
            slab = -18.0  # the joints between paving slabs
        return bytes(int(max(0, min(255, (c + grain * n + slab) * night))) for c in (r, g, b))

    return pixel


def main(argv):
    if len(argv) == 4 and argv[0] == "--height":
        print(f"{ground(int(argv[1]), float(argv[2]), float(argv[3])):.3f}")
        return
    assets = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(assets, "Images", "Terrain")
    for level in sorted(STREETS):
        grid = height_grid(level)
        write_png(os.path.join(out, f"Level{level}Height.png"), COLUMNS, ROWS, lambda x, y: (grid[y][x],), channels=1)
        write_png(os.path.join(out, f"Level{level}Ground.png"), PICTURE[0], PICTURE[1], ground_pixel_maker(level),
                  channels=3)


if __name__ == "__main__":
    main(sys.argv[1:])
