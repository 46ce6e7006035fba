#!/usr/bin/env python3
"""Draws the ground of the green-hills chapter after the first level: levels 2, 3, 4, 5 and
21 (the repeat of level 1). Each level has its own valley, shaped around its mission:

    2   a farm valley: a fenced track, a field camp on a rise to the right, a rocky
        ledge up the left slope
    3   a forest ford: a narrow wooded valley, a stream across the path, a camp up a
        bank on the right
    4   a hill camp: the track climbs past a watchtower knoll to a camp on a shelf
    5   a night overlook: a high rock where the player lies, above a basin with a camp
    21  a long valley: a checkpoint, a watchtower on a spur, a clearing, a last post

Standard library only; writes, under assets/Images/Terrain/:

    Level<N>Height.png  the height map (grey 0..255 is 0..the level's height range)
    Level<N>Ground.png  the tiling picture of the terrain's first layer

    python3 tools/terrain/chapter1.py [assets_dir]
    python3 tools/terrain/chapter1.py --height N X Z   the ground height of level N there,
                                                       as the game samples the height map

Each level's terrain object sits at its ORIGIN with its SIZE; keep the scenes in step.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
from png import write_png  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiling import lattice_noise  # noqa: E402

SPACING = 1.25  # metres between height samples


def smoothstep(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


def bump(x, z, cx, cz, rx, rz):
    """1 at (cx, cz), falling smoothly to 0 at the ellipse of radii rx, rz."""
    d = math.hypot((x - cx) / rx, (z - cz) / rz)
    return 1.0 - smoothstep(0.0, 1.0, d)


def plateau(x, z, cx, cz, rx, rz, edge=0.45):
    """A flat-topped rise: 1 over the inner part of the ellipse, 0 outside it."""
    d = math.hypot((x - cx) / rx, (z - cz) / rz)
    return 1.0 - smoothstep(1.0 - edge, 1.0, d)


def ripples(x, z, phase):
    return (math.sin(x * 0.071 + phase) * math.cos(z * 0.053 + 0.4 * phase)
            + 0.6 * math.sin(x * 0.13 - z * 0.09 + 2.1 + phase)
            + 0.35 * math.cos(x * 0.23 + z * 0.19 - phase))


def valley_walls(x, z, centre, inner, outer, height, phase):
    side = abs(x - centre)
    return smoothstep(inner, outer, side) * (height + 3.0 * ripples(x, z, phase))


def farm_valley(x, z):
    """Level 2."""
    centre = 0.1 * z * smoothstep(60.0, 160.0, z)
    floor = 2.0 + 0.01 * z
    walls = valley_walls(x, z, centre, 14.0, 50.0, 11.0, 0.7)
    ledge = 6.5 * plateau(x, z, -27.0, 160.0, 14.0, 14.0)         # the rocky ledge on the left
    camp = 2.2 * plateau(x, z, 24.0, 118.0, 12.0, 14.0)           # the field camp's rise
    start = smoothstep(-10.0, -45.0, z) * 6.0
    far = smoothstep(175.0, 225.0, z) * 10.0
    bumps = 0.2 * ripples(x * 2.0, z * 2.0, 1.1) * smoothstep(5.0, 10.0, abs(x - centre))
    return floor + walls + ledge + camp + start + far + bumps


def forest_ford(x, z):
    """Level 3."""
    centre = 4.0 * math.sin(z * 0.02)
    floor = 2.0 + 0.015 * z
    walls = valley_walls(x, z, centre, 10.0, 40.0, 13.0, 2.3)
    stream = -0.9 * (1.0 - smoothstep(1.5, 4.0, abs(z - 60.0)))   # the ford across the path
    bank = 4.5 * plateau(x, z, 20.0, 170.0, 10.0, 12.0)            # the camp up the right bank
    start = smoothstep(-10.0, -45.0, z) * 6.0
    far = smoothstep(185.0, 225.0, z) * 9.0
    bumps = 0.3 * ripples(x * 2.0, z * 2.0, 0.2) * smoothstep(4.0, 9.0, abs(x - centre))
    return floor + walls + stream + bank + start + far + bumps


def hill_camp(x, z):
    """Level 4."""
    floor = 2.0 + 4.0 * smoothstep(20.0, 110.0, z)                 # the track climbs
    walls = valley_walls(x, z, 0.0, 16.0, 55.0, 10.0, 4.1)
    knoll = 2.0 * bump(x, z, -8.0, 66.0, 9.0, 9.0)                 # the watchtower's knoll
    shelf = 1.5 * plateau(x, z, 8.0, 150.0, 22.0, 16.0)            # the camp's shelf
    start = smoothstep(-10.0, -45.0, z) * 5.0
    far = smoothstep(185.0, 225.0, z) * 10.0
    bumps = 0.22 * ripples(x * 2.0, z * 2.0, 3.3) * smoothstep(5.0, 10.0, abs(x))
    return floor + walls + knoll + shelf + start + far + bumps


def night_overlook(x, z):
    """Level 5: the player lies on the rock at (0, 0); the basin falls away before him."""
    rock = 11.0 * plateau(x, z, 0.0, -6.0, 20.0, 26.0, edge=0.6)   # flat on top, where he lies
    basin = 2.0 + 0.02 * max(0.0, z - 40.0)
    walls = valley_walls(x, z, 0.0, 28.0, 70.0, 12.0, 5.2)
    spur = 2.0 * bump(x, z, -16.0, 60.0, 8.0, 8.0)                 # the near watchtower's spur
    rise = 1.5 * bump(x, z, 14.0, 90.0, 8.0, 8.0)                  # the far watchtower's rise
    far = smoothstep(150.0, 200.0, z) * 10.0
    bumps = 0.2 * ripples(x * 2.0, z * 2.0, 0.9)
    return max(basin + walls + spur + rise + far + bumps, rock + 2.0 + bumps)


def long_valley(x, z):
    """Level 21."""
    centre = -6.0 * math.sin(z * 0.012)
    floor = 2.0 + 0.012 * z
    walls = valley_walls(x, z, centre, 13.0, 48.0, 12.0, 6.0)
    spur = 2.5 * plateau(x, z, 14.0, 98.0, 9.0, 9.0)               # the watchtower's spur
    clearing = -0.4 * bump(x, z, -8.0, 150.0, 14.0, 12.0)
    start = smoothstep(-10.0, -45.0, z) * 6.0
    far = smoothstep(215.0, 255.0, z) * 10.0
    bumps = 0.25 * ripples(x * 2.0, z * 2.0, 2.7) * smoothstep(4.0, 9.0, abs(x - centre))
    return floor + walls + spur + clearing + start + far + bumps


# level: (origin, size (x extent, height range, z extent), ground, picture colours, seed)
LEVELS = {
    2: ((-100.0, 0.0, -50.0), (200.0, 30.0, 280.0), farm_valley, ((56, 96, 38), (40, 40, 14)), 11),
    3: ((-100.0, 0.0, -50.0), (200.0, 30.0, 280.0), forest_ford, ((40, 74, 34), (30, 26, 12)), 12),
    4: ((-100.0, 0.0, -50.0), (200.0, 30.0, 280.0), hill_camp, ((70, 94, 40), (46, 36, 12)), 13),
    5: ((-100.0, 0.0, -50.0), (200.0, 30.0, 270.0), night_overlook, ((44, 78, 36), (30, 30, 14)), 14),
    21: ((-100.0, 0.0, -50.0), (200.0, 30.0, 310.0), long_valley, ((60, 100, 40), (38, 34, 14)), 15),
}


def grid_shape(level):
    _, size, _, _, _ = LEVELS[level]
    return int(round(size[0] / SPACING)) + 1, int(round(size[2] / SPACING)) + 1


def height_grid(level):
    origin, size, ground, _, _ = LEVELS[level]
    columns, rows = grid_shape(level)
    grid = []
    for r in range(rows):
        z = origin[2] + r / (rows - 1) * size[2]
        row = []
        for c in range(columns):
            x = origin[0] + c / (columns - 1) * size[0]
            h = max(0.0, min(size[1], ground(x, z)))
            row.append(int(round(h / size[1] * 255.0)))
        grid.append(row)
    return grid


_GRIDS = {}


def sampled_height(level, x, z):
    """The ground height at world (x, z) as the game reads it: the stored grey levels, each
    cell cut along its diagonal from (c + 1, r) to (c, r + 1)."""
    if level not in _GRIDS:
        _GRIDS[level] = height_grid(level)
    grid = _GRIDS[level]
    origin, size, _, _, _ = LEVELS[level]
    columns, rows = grid_shape(level)
    gx = min(max((x - origin[0]) / size[0] * (columns - 1), 0.0), columns - 1)
    gz = min(max((z - origin[2]) / size[2] * (rows - 1), 0.0), rows - 1)
    c, r = min(int(gx), columns - 2), min(int(gz), rows - 2)
    fx, fz = gx - c, gz - r
    h = lambda cc, rr: grid[rr][cc] / 255.0 * size[1]  # noqa: E731
    if fx + fz <= 1.0:
        return origin[1] + h(c, r) + (h(c + 1, r) - h(c, r)) * fx + (h(c, r + 1) - h(c, r)) * fz
    return origin[1] + h(c + 1, r + 1) + (h(c, r + 1) - h(c + 1, r + 1)) * (1 - fx) + \
        (h(c + 1, r) - h(c + 1, r + 1)) * (1 - fz)


def ground_pixel_maker(size, colours, seed):
    """A tiling ground picture: value noise on a torus, so its edges meet."""
    base, spread = colours
    rng = random.Random(seed)
    cells = 16
    noise = lattice_noise(rng, cells)
    speckle = [[rng.random() for _ in range(size)] for _ in range(size)]

    def pixel(px, py):
        u, v = px / size, py / size
        n = 0.6 * noise(u, v) + 0.4 * speckle[py][px]
        dry = noise((u + 0.37) % 1.0, (v + 0.61) % 1.0)
        r = base[0] - 8 + spread[0] * n + spread[1] * dry
        g = base[1] - 10 + spread[1] * n + spread[2] * dry
        b = base[2] - 4 + spread[2] * n
        return bytes(int(max(0, min(255, c))) for c in (r, g, b))

    return pixel


def main(argv):
    if len(argv) == 4 and argv[0] == "--height":
        print(f"{sampled_height(int(argv[1]), float(argv[2]), float(argv[3])):.3f}")
        return
    assets = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(assets, "Images", "Terrain")
    for level, (_, _, _, colours, seed) in LEVELS.items():
        grid = height_grid(level)
        columns, rows = grid_shape(level)
        write_png(os.path.join(out, f"Level{level}Height.png"), columns, rows, lambda x, y: (grid[y][x],), channels=1)
        write_png(os.path.join(out, f"Level{level}Ground.png"), 128, 128, ground_pixel_maker(128, colours, seed),
                  channels=3)


if __name__ == "__main__":
    main(sys.argv[1:])
