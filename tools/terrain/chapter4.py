#!/usr/bin/env python3
"""Draws the ground of the desert chapter, levels 16 to 20. Every level has its own place:

    16  an oil depot on a sandy track between dunes; the depot yard is a flat pad on the right
    17  an oasis village: a track past a palm-ringed water hollow, houses on a low terrace
    18  a rock canyon: red cliffs close in on the track, a mesa on the right holds a lamp post
    19  a dry river bed: the track drops into a wide dry channel that a bridge spans
    20  a night watch: the player lies on a high ridge over a village in a basin

Standard library only; writes, under assets/Images/Terrain/:

    Level<N>Height.png  the height map (grey 0..255 is 0..HEIGHT_RANGE metres)
    Level<N>Ground.png  the tiling ground picture of the terrain's first layer

    python3 tools/terrain/chapter4.py [assets_dir]
    python3 tools/terrain/chapter4.py --height N X Z   prints level N's ground height there

Each level's terrain object sits at ORIGIN with size SIZE; keep the scenes in step.
"""
import math
import os
import random
import sys

# The picture tools' PNG writer, so every generated picture is written the same way.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
from png import write_png  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiling import lattice_noise  # noqa: E402

ORIGIN = (-100.0, 0.0, -50.0)        # the terrain's corner in the world
SIZE = (200.0, 30.0, 250.0)          # x extent, height range, z extent
COLUMNS, ROWS = 161, 201             # 1.25 m between samples
HEIGHT_RANGE = SIZE[1]
FLOOR = 2.0                          # the height of the track the ally and player walk


def smoothstep(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


def box(x, z, x0, x1, z0, z1, soft):
    """1 inside the rectangle, falling to 0 over `soft` metres outside it."""
    fx = smoothstep(x0 - soft, x0, x) * (1.0 - smoothstep(x1, x1 + soft, x))
    fz = smoothstep(z0 - soft, z0, z) * (1.0 - smoothstep(z1, z1 + soft, z))
    return fx * fz


def dunes(x, z):
    """Wind-made crests: long waves leaning across the wind, with smaller ripples."""
    crest = math.sin(x * 0.055 + z * 0.031 + 0.7) * 0.5 + 0.5
    cross = math.sin(z * 0.047 - x * 0.018 + 2.3) * 0.5 + 0.5
    ripple = 0.15 * math.sin(x * 0.21 + z * 0.17)
    return crest * crest * 0.8 + cross * 0.4 + ripple


def rocks(x, z):
    """Broken rock: sharper, terraced bumps."""
    v = (math.sin(x * 0.11 + 0.3) * math.cos(z * 0.083 + 1.1)
         + 0.5 * math.sin(x * 0.29 - z * 0.23) + 0.3 * math.cos(x * 0.47 + z * 0.41))
    return math.floor(v * 3.0) / 3.0 * 0.6 + v * 0.4


def sides(x, z, half_width, rise, height, kind=dunes):
    """The ground off the track: flat for `half_width`, then climbing over `rise` metres."""
    return smoothstep(half_width, half_width + rise, abs(x)) * height * (0.7 + 0.6 * kind(x, z))


def behind_start(z):
    return smoothstep(-10.0, -45.0, z) * 7.0


def level16(x, z):
    """The depot yard on the right, the track straight ahead, dunes around both."""
    pad = box(x, z, 3.0, 34.0, 48.0, 104.0, 8.0)
    h = FLOOR + sides(x, z, 9.0, 30.0, 12.0) * (1.0 - pad)
    h += 3.0 * box(x, z, -30.0, -12.0, 88.0, 108.0, 10.0)          # the dune the left guard watches from
    h += smoothstep(150.0, 195.0, z) * 9.0 + behind_start(z)
    return h


def level17(x, z):
    """The oasis hollow on the left, the village terrace on the right."""
    h = FLOOR + sides(x, z, 10.0, 28.0, 10.0)
    hollow = box(x, z, -26.0, -12.0, 30.0, 55.0, 6.0)
    h -= 1.6 * hollow
    terrace = box(x, z, 4.0, 32.0, 70.0, 130.0, 6.0)
    h = h * (1.0 - terrace) + (FLOOR + 1.0) * terrace
    h += smoothstep(150.0, 200.0, z) * 8.0 + behind_start(z)
    return h


def level18(x, z):
    """A canyon: cliffs a few metres off the track, a mesa top on the right."""
    h = FLOOR + sides(x, z, 7.0, 9.0, 14.0, rocks)
    mesa = box(x, z, 12.0, 30.0, 50.0, 80.0, 4.0)
    h = h * (1.0 - mesa) + (FLOOR + 7.0) * mesa
    h += smoothstep(155.0, 200.0, z) * 10.0 + behind_start(z)
    return h


RIVER_Z0, RIVER_Z1 = 62.0, 84.0      # the dry river's bed, crossing the track
RIVER_DEPTH = 1.2


def level19(x, z):
    """The track runs down into the dry river bed and up the far bank."""
    h = FLOOR + 2.0 + sides(x, z, 11.0, 26.0, 10.0)
    bed = smoothstep(RIVER_Z0 - 6.0, RIVER_Z0, z) * (1.0 - smoothstep(RIVER_Z1, RIVER_Z1 + 6.0, z))
    h -= RIVER_DEPTH * bed * (1.0 - 0.5 * smoothstep(20.0, 60.0, abs(x)))
    h += 0.25 * math.sin(x * 0.3) * bed                                  # the ruts of old water
    h += smoothstep(150.0, 195.0, z) * 8.0 + behind_start(z)
    return h


def level20(x, z):
    """A ridge at the near end, where the player lies, over a basin holding the village."""
    ridge = (1.0 - smoothstep(4.0, 22.0, z)) * 10.0
    basin = FLOOR + sides(x, z, 34.0, 30.0, 10.0)
    h = basin + ridge * (1.0 - smoothstep(20.0, 50.0, abs(x)) * 0.4)
    h += smoothstep(120.0, 185.0, z) * 11.0
    return h


LEVELS = {16: level16, 17: level17, 18: level18, 19: level19, 20: level20}


def ground(level, x, z):
    """World height of level `level`'s ground at world (x, z)."""
    return max(0.0, min(HEIGHT_RANGE, LEVELS[level](x, z)))


def height_grid(level):
    grid = []
    for r in range(ROWS):
        z = ORIGIN[2] + r / (ROWS - 1) * SIZE[2]
        row = []
        for c in range(COLUMNS):
            x = ORIGIN[0] + c / (COLUMNS - 1) * SIZE[0]
            row.append(int(round(ground(level, x, z) / HEIGHT_RANGE * 255.0)))
        grid.append(row)
    return grid


def tiling_noise(seed, cells):
    """Value noise on a torus, so a picture made of it tiles without seams."""
    return lattice_noise(random.Random(seed), cells)


# Each level's ground colour: a base, how much the noise darkens it, and its streaks.
GROUNDS = {
    16: dict(seed=16, base=(214, 180, 128), shade=(46, 40, 34), streak=0.10, cracks=0.0),   # pale sand
    17: dict(seed=17, base=(206, 170, 118), shade=(50, 44, 36), streak=0.08, cracks=0.0),   # oasis sand
    18: dict(seed=18, base=(176, 110, 72), shade=(58, 40, 30), streak=0.02, cracks=0.25),   # red rock
    19: dict(seed=19, base=(190, 158, 118), shade=(48, 42, 36), streak=0.03, cracks=0.55),  # dried clay
    20: dict(seed=20, base=(180, 152, 110), shade=(50, 44, 36), streak=0.08, cracks=0.1),   # sand at night
}


def ground_pixel_maker(level, size):
    look = GROUNDS[level]
    noise = tiling_noise(look["seed"], 16)
    fine = tiling_noise(look["seed"] + 100, 64)
    speckle_rng = random.Random(look["seed"] + 7)
    speckle = [[speckle_rng.random() for _ in range(size)] for _ in range(size)]

    def pixel(px, py):
        u, v = px / size, py / size
        n = 0.55 * noise(u, v) + 0.3 * fine(u, v) + 0.15 * speckle[py][px]
        # Wind streaks along the tile (four waves, so the edges still meet).
        streak = look["streak"] * math.sin((u * 4 + 0.3 * noise(u * 2, v)) * 2 * math.pi)
        # Cracks: thin dark lines where the fine noise crosses its middle.
        crack = look["cracks"] * (1.0 - min(1.0, abs(fine(u + 0.5, v) - 0.5) * 14.0))
        k = n + streak - crack
        return bytes(int(max(0, min(255, b - s * (1.0 - k))))
                     for b, s in zip(look["base"], look["shade"]))

    return pixel


def stored_height(level, x, z):
    """The height the game reads: the map's grey levels, blended between samples."""
    fc = (x - ORIGIN[0]) / SIZE[0] * (COLUMNS - 1)
    fr = (z - ORIGIN[2]) / SIZE[2] * (ROWS - 1)
    c0, r0 = int(math.floor(fc)), int(math.floor(fr))
    tc, tr = fc - c0, fr - r0

    def sample(c, r):
        sx = ORIGIN[0] + c / (COLUMNS - 1) * SIZE[0]
        sz = ORIGIN[2] + r / (ROWS - 1) * SIZE[2]
        return round(ground(level, sx, sz) / HEIGHT_RANGE * 255.0) / 255.0 * HEIGHT_RANGE

    near = sample(c0, r0) * (1 - tc) + sample(c0 + 1, r0) * tc
    far = sample(c0, r0 + 1) * (1 - tc) + sample(c0 + 1, r0 + 1) * tc
    return near * (1 - tr) + far * tr


def main(argv):
    if len(argv) == 4 and argv[0] == "--height":
        print(f"{stored_height(int(argv[1]), float(argv[2]), float(argv[3])):.3f}")
        return
    assets = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(assets, "Images", "Terrain")
    for level in LEVELS:
        grid = height_grid(level)
        write_png(os.path.join(out, f"Level{level}Height.png"), COLUMNS, ROWS, lambda x, y: (grid[y][x],), channels=1)
        write_png(os.path.join(out, f"Level{level}Ground.png"), 128, 128, ground_pixel_maker(level, 128), channels=3)


if __name__ == "__main__":
    main(sys.argv[1:])
