#!/usr/bin/env python3
"""Draws the muddy ground that the night levels lay over the terrain while the scope's night
vision is on: a tileable 128x128 brown mud with darker puddles, from value noise on a
wrapping grid so the texture repeats without seams. Standard library only; writes
assets/Prefabs/TerrainLayers/Muddy.png.

    python3 tools/pictures/muddy.py [output_file]
"""
import os
import random
import sys

from png import write_png

SIZE = 128


def wrapping_noise(cells, seed):
    """Smooth value noise over a `cells` x `cells` grid that wraps at the picture's edges."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x * cells / SIZE, y * cells / SIZE
        x0, y0 = int(fx), int(fy)
        tx, ty = fx - x0, fy - y0
        sx, sy = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a, b = grid[y0 % cells][x0 % cells], grid[y0 % cells][(x0 + 1) % cells]
        c, d = grid[(y0 + 1) % cells][x0 % cells], grid[(y0 + 1) % cells][(x0 + 1) % cells]
        return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy

    return at


def mud():
    coarse, fine, grain = wrapping_noise(4, 7), wrapping_noise(16, 11), wrapping_noise(64, 13)

    def pixel(x, y):
        wet = coarse(x, y)
        shade = 0.55 * wet + 0.3 * fine(x, y) + 0.15 * grain(x, y)
        puddle = max(0.0, min(1.0, (0.62 - wet) * 6))  # low ground holds dark water
        r = 92 + 60 * shade - 40 * puddle
        g = 70 + 42 * shade - 30 * puddle
        b = 46 + 24 * shade - 12 * puddle
        return tuple(int(max(0, min(255, round(v)))) for v in (r, g, b)) + (255,)

    return pixel


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Prefabs", "TerrainLayers", "Muddy.png")
    write_png(out, SIZE, SIZE, mud())
    print(out)


if __name__ == "__main__":
    main()
