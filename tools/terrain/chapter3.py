#!/usr/bin/env python3
"""Draws the snow chapter's ground, one height map and one snow picture per level:

    11  the logging camp: a wooded hollow with a sawmill clearing and a lamp-lit gate
    12  the pass: a road climbing between white slopes to a fenced compound, a searchlight
        on a knoll above the road
    13  the prison huts: a terrace of huts on a hillside where prisoners are held
    14  the lookout: a long snowfield under a watchtower, open to the sky (and a drone)
    15  the frozen river at night: a ridge where the sniper lies, looking down on a river
        frozen in its bed, its bridge and the camp on the far bank

Standard library only; writes, under assets/Images/Terrain/:

    LevelNHeight.png  the height map (grey level 0..255 is 0..the level's height range)
    LevelNSnow.png    the tiling snow picture of the terrain's first layer

    python3 tools/terrain/chapter3.py [assets_dir]
    python3 tools/terrain/chapter3.py --height N X Z   prints level N's ground height there

The terrain object of Scenes/LevelN sits at the level's ORIGIN with its SIZE; keep them in step.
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

COLUMNS, ROWS = 161, 201


def smoothstep(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


def ripples(x, z, seed=0.0):
    """Crossed waves for rolling drifts; deterministic, no random seed needed."""
    return (math.sin(x * 0.067 + 1.1 + seed) * math.cos(z * 0.049 + 0.7 - seed)
            + 0.6 * math.sin(x * 0.12 - z * 0.085 + 2.3 + seed)
            + 0.35 * math.cos(x * 0.21 + z * 0.17 + seed))


def bump(x, z, cx, cz, radius, height):
    """A smooth round hill (or hollow, with a negative height)."""
    d = math.hypot(x - cx, z - cz)
    return height * (1.0 - smoothstep(0.0, radius, d))


def valley_walls(x, z, half_width, rise, seed):
    side = abs(x)
    return smoothstep(half_width, half_width + 36.0, side) * (rise + 3.0 * ripples(x, z, seed))


def level11(x, z):
    floor = 2.0 + 0.8 * smoothstep(40.0, 90.0, z)
    walls = valley_walls(x - 3.0 * math.sin(z * 0.03), z, 14.0, 10.0, 0.4)
    sawmill = -0.6 * (1.0 - smoothstep(8.0, 20.0, math.hypot(x - 4.0, z - 70.0)))
    gate_knoll = bump(x, z, -3.0, 150.0, 22.0, 2.0)
    ridge = smoothstep(170.0, 200.0, z) * 9.0
    near = smoothstep(-10.0, -40.0, z) * 6.0
    drifts = 0.3 * ripples(x * 2.0, z * 2.0, 0.4) * smoothstep(5.0, 12.0, abs(x))
    return floor + walls + sawmill + gate_knoll + ridge + near + drifts


def level12(x, z):
    road = 2.0 + 3.0 * smoothstep(0.0, 200.0, z)              # the pass climbs northwards
    walls = valley_walls(x, z, 13.0, 12.0, 1.7)
    knoll = bump(x, z, -13.0, 104.0, 12.0, 2.5)                # the searchlight's knoll
    compound = -3.0 * smoothstep(160.0, 190.0, z) * (1.0 - smoothstep(18.0, 30.0, abs(x)))
    ridge = smoothstep(205.0, 240.0, z) * 8.0
    near = smoothstep(-10.0, -40.0, z) * 6.0
    drifts = 0.3 * ripples(x * 2.0, z * 2.0, 1.7) * smoothstep(5.0, 12.0, abs(x))
    return road + walls + knoll + max(compound, -1.5) + ridge + near + drifts


def level13(x, z):
    # A hillside falling to the east: the path runs along it, the huts stand on terraces.
    slope = 2.0 + 0.09 * (-x) + 1.2 * smoothstep(0.0, 160.0, z)
    terrace_a = bump(x, z, 12.0, 48.0, 14.0, 1.0)
    terrace_b = bump(x, z, -10.0, 112.0, 14.0, 1.5)
    gully = -1.5 * (1.0 - smoothstep(3.0, 9.0, abs(z - 80.0))) * smoothstep(20.0, 5.0, abs(x - 18.0))
    walls = smoothstep(30.0, 70.0, abs(x)) * (8.0 + 2.5 * ripples(x, z, 2.9))
    ridge = smoothstep(170.0, 200.0, z) * 9.0
    near = smoothstep(-10.0, -40.0, z) * 6.0
    return max(0.5, slope + terrace_a + terrace_b + gully + walls + ridge + near)


def level14(x, z):
    field = 2.0 + 0.6 * ripples(x * 0.5, z * 0.5, 3.3)
    tower_rise = bump(x, z, 8.0, 95.0, 20.0, 1.5)
    walls = valley_walls(x, z, 24.0, 11.0, 3.3)
    ridge = smoothstep(180.0, 210.0, z) * 10.0
    near = smoothstep(-10.0, -40.0, z) * 6.0
    return field + tower_rise + walls + ridge + near


RIVER_Z = 78.0      # the centre of the frozen river in level 15
RIVER_HALF = 5.0    # half its width at the ice


def level15(x, z):
    ridge = 9.0 * (1.0 - smoothstep(-5.0, 25.0, z))            # the sniper's ridge to the south
    plain = 2.0 + 0.4 * ripples(x, z, 4.1)
    bed = -2.2 * (1.0 - smoothstep(RIVER_HALF - 1.0, RIVER_HALF + 5.0, abs(z - RIVER_Z)))
    far_bank = 1.5 * smoothstep(RIVER_Z + 8.0, RIVER_Z + 25.0, z)
    walls = smoothstep(45.0, 85.0, abs(x)) * (9.0 + 2.0 * ripples(x, z, 4.1))
    hills = smoothstep(150.0, 190.0, z) * 10.0
    return max(0.3, plain + ridge + bed + far_bank + walls + hills)


# Level: (ground function, terrain corner, size (x, height range, z), snow tint)
LEVELS = {
    11: (level11, (-100.0, 0.0, -50.0), (200.0, 24.0, 260.0), (226, 232, 240)),
    12: (level12, (-100.0, 0.0, -50.0), (200.0, 28.0, 300.0), (232, 236, 242)),
    13: (level13, (-100.0, 0.0, -50.0), (200.0, 26.0, 260.0), (222, 228, 236)),
    14: (level14, (-100.0, 0.0, -50.0), (200.0, 26.0, 270.0), (236, 238, 244)),
    15: (level15, (-120.0, 0.0, -60.0), (240.0, 24.0, 260.0), (196, 206, 222)),
}


def height(level, x, z):
    ground, _, size, _ = LEVELS[level]
    return max(0.0, min(size[1], ground(x, z)))


def height_grid(level):
    _, origin, size, _ = LEVELS[level]
    grid = []
    for r in range(ROWS):
        z = origin[2] + r / (ROWS - 1) * size[2]
        row = []
        for c in range(COLUMNS):
            x = origin[0] + c / (COLUMNS - 1) * size[0]
            row.append(int(round(height(level, x, z) / size[1] * 255.0)))
        grid.append(row)
    return grid


def snow_pixel_maker(size, tint, seed):
    """A tiling snow picture: soft value noise on a torus with sparkles and blue shadows."""
    rng = random.Random(seed)
    cells = 12
    noise = lattice_noise(rng, cells)
    speckle = [[rng.random() for _ in range(size)] for _ in range(size)]

    def pixel(px, py):
        u, v = px / size, py / size
        n = noise(u, v)
        shade = 1.0 - 0.12 * n - 0.05 * speckle[py][px]
        sparkle = 18 if speckle[py][px] > 0.985 else 0
        r = tint[0] * shade + sparkle
        g = tint[1] * shade + sparkle
        b = tint[2] * (1.0 - 0.06 * n) + sparkle
        return bytes(int(max(0, min(255, c))) for c in (r, g, b))

    return pixel


def main(argv):
    if len(argv) == 4 and argv[0] == "--height":
        print(f"{height(int(argv[1]), float(argv[2]), float(argv[3])):.3f}")
        return
    assets = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(assets, "Images", "Terrain")
    for level, (_, _, _, tint) in LEVELS.items():
        grid = height_grid(level)
        write_png(os.path.join(out, f"Level{level}Height.png"), COLUMNS, ROWS, lambda x, y: (grid[y][x],), channels=1)
        write_png(os.path.join(out, f"Level{level}Snow.png"), 128, 128, snow_pixel_maker(128, tint, level), channels=3)


if __name__ == "__main__":
    main(sys.argv[1:])
