#!/usr/bin/env python3
"""Draws the rifle scope's pictures: the reticle drawn over the lens (white, tinted red or
green by its material) and the mask around the lens that blacks out the rest of the view
while the scope is at the eye. Standard library only. Writes, under the assets folder:

    Images/Scope/reticle.png   256x256, a duplex crosshair on transparency
    Images/Scope/mask.png      1024x1024, black with a round see-through hole

    python3 tools/pictures/scope_pictures.py [assets_dir]

The mask is a square MASK_SIDE metres wide hung MASK_DISTANCE before the eye when the scope
is up, just nearer than the lens (LENS_SIDE wide at LENS_DISTANCE); its hole shows the lens
and hides the lens's square edge.
"""
import math
import os
import sys

from hud_pictures import box, disc, either, painter, ring
from png import write_png

LENS_SIDE, LENS_DISTANCE = 0.1, 0.11
MASK_SIDE, MASK_DISTANCE = 0.32, 0.1085
# The hole's radius as a share of the mask's side: the lens's half-width seen from the eye,
# brought to the mask's distance, a little inside the edge.
MASK_HOLE = 0.97 * (LENS_SIDE / 2) * (MASK_DISTANCE / LENS_DISTANCE) / MASK_SIDE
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
    size = 1024
    c = size / 2
    hole = MASK_HOLE * size
    shade = 0.3 * hole  # the lens darkens towards its rim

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
