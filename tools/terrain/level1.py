#!/usr/bin/env python3
"""Draws the first level's ground: a grassy valley that the ally and the player walk up,
with a low knoll where the enemy post stands and a ridge closing the far end.
Standard library only; writes, under assets/Images/Terrain/:

    Level1Height.png  the height map (grey level 0..255 is 0..HEIGHT_RANGE metres)
    Grass.png         the tiling ground picture of the terrain's first layer

    python3 tools/terrain/level1.py [assets_dir]
    python3 tools/terrain/level1.py --height X Z   prints the ground height there

The terrain object in Scenes/Level1 sits at ORIGIN with size SIZE; keep them in step.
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
SIZE = (200.0, 24.0, 250.0)          # x extent, height range, z extent
COLUMNS, ROWS = 161, 201             # 1.25 m between samples
HEIGHT_RANGE = SIZE[1]


def smoothstep(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


def ripples(x, z):
    """Low hills made of a few crossed waves; deterministic, no seed needed."""
    return (math.sin(x * 0.071 + 1.3) * math.cos(z * 0.053 + 0.4)
            + 0.6 * math.sin(x * 0.13 - z * 0.09 + 2.1)
            + 0.35 * math.cos(x * 0.23 + z * 0.19))


def ground(x, z):
    """World height of the ground at world (x, z)."""
    floor = 2.0 + 1.5 * smoothstep(48.0, 70.0, z)          # the knoll of the enemy post
    floor -= 1.0 * smoothstep(90.0, 110.0, z) * (1.0 - smoothstep(110.0, 130.0, z))
    side = abs(x)
    walls = smoothstep(12.0, 48.0, side) * (11.0 + 3.0 * ripples(x, z))
    ridge = smoothstep(125.0, 195.0, z) * (9.0 + 2.0 * ripples(z, x))
    near = smoothstep(-10.0, -45.0, z) * 6.0                # the slope behind the start
    bumps = 0.25 * ripples(x * 2.0, z * 2.0) * smoothstep(4.0, 10.0, side)
    return max(0.0, min(HEIGHT_RANGE, floor + walls + ridge + near + bumps))


def height_grid():
    grid = []
    for r in range(ROWS):
        z = ORIGIN[2] + r / (ROWS - 1) * SIZE[2]
        row = []
        for c in range(COLUMNS):
            x = ORIGIN[0] + c / (COLUMNS - 1) * SIZE[0]
            row.append(int(round(ground(x, z) / HEIGHT_RANGE * 255.0)))
        grid.append(row)
    return grid


def grass_pixel_maker(size):
    """A tiling grass picture: value noise on a torus, so its edges meet."""
    rng = random.Random(7)
    cells = 16
    noise = lattice_noise(rng, cells)
    speckle = [[rng.random() for _ in range(size)] for _ in range(size)]

    def pixel(px, py):
        u, v = px / size, py / size
        n = 0.6 * noise(u, v) + 0.4 * speckle[py][px]
        dry = noise((u + 0.37) % 1.0, (v + 0.61) % 1.0)
        r = 52 + 34 * n + 38 * dry
        g = 88 + 44 * n + 16 * dry
        b = 36 + 16 * n
        return bytes(int(max(0, min(255, c))) for c in (r, g, b))

    return pixel


def main(argv):
    if len(argv) == 3 and argv[0] == "--height":
        print(f"{ground(float(argv[1]), float(argv[2])):.3f}")
        return
    assets = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(assets, "Images", "Terrain")
    grid = height_grid()
    write_png(os.path.join(out, "Level1Height.png"), COLUMNS, ROWS, lambda x, y: (grid[y][x],), channels=1)
    write_png(os.path.join(out, "Grass.png"), 128, 128, grass_pixel_maker(128), channels=3)


if __name__ == "__main__":
    main(sys.argv[1:])
