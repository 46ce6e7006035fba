#!/usr/bin/env python3
"""Draws the rifle scope's pictures: the reticle drawn over the lens (white, tinted red or
green by its material) and the mask that blacks out the screen around the lens while the
scope is at the eye. Standard library only. Writes, under the assets folder:

    Images/Scope/reticle.png   256x256, a duplex crosshair on transparency
    Images/Scope/mask.png      512x512, black with a round see-through hole

    python3 tools/pictures/scope_pictures.py [assets_dir]

The hole's radius is MASK_HOLE of the picture's side. The mask is shown as a square as tall
as the screen, and the raised lens (0.1 m wide, 0.11 m before the eye, under a 60 degree
view) spans 0.787 of the screen's height, so a hole of 0.38 sits just inside the lens.
"""
import math
import os
import sys

from hud_pictures import box, disc, either, painter, ring
from png import write_png

MASK_HOLE = 0.38
WHITE = (255, 255, 255, 255)


def reticle(path):
    size = 256
    c = size / 2
    thin, thick = 0.6, 2.5
    posts = either(box(0, c - thick, c - 78, c + thick), box(c + 78, c - thick, size, c + thick),
                   box(c - thick, 0, c + thick, c - 78), box(c - thick, c + 78, c + thick, size))
    lines = either(box(c - 78, c - thin, c - 5, c + thin), box(c + 5, c - thin, c + 78, c + thin),
                   box(c - thin, c - 78, c + thin, c - 5), box(c - thin, c + 5, c + thin, c + 78))
    write_png(path, size, size, painter([(posts, WHITE), (lines, WHITE), (disc(c, c, 2.2), WHITE),
                                         (ring(c, c, 40, 38.6), (255, 255, 255, 150))]))


def mask(path):
    size = 512
    c = size / 2
    hole = MASK_HOLE * size
    shade = 0.12 * size  # the lens darkens towards its rim

    def pixel(x, y):
        r = math.hypot(x + 0.5 - c, y + 0.5 - c)
        if r >= hole + 1.5:
            return (0, 0, 0, 255)
        edge = min(1.0, max(0.0, (r - hole + 1.5) / 3.0))  # a soft 3 px rim
        vignette = min(1.0, max(0.0, (r - (hole - shade)) / shade)) ** 2 * 0.55
        alpha = edge + (1 - edge) * vignette
        return (0, 0, 0, int(round(alpha * 255)))

    write_png(path, size, size, pixel)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    images = os.path.join(root, "Images", "Scope")
    reticle(os.path.join(images, "reticle.png"))
    mask(os.path.join(images, "mask.png"))


if __name__ == "__main__":
    main()
