#!/usr/bin/env python3
"""Shrinks the interface's pictures to the largest size they are drawn at, so none holds
more pixels than it ever covers on screen. Sizes are those of the screens' layouts
against the 1920x1080 reference the canvases scale from; a picture larger than its box
is scaled down to fit it, keeping its aspect, each new pixel the coverage-weighted mean
of the pixels under it (colours weighted by their alpha, so clear pixels do not darken
the edges). Pictures already within their box are left alone, so a second run changes
nothing. Run it after the drawing tools (hud_pictures.py, popup_pictures.py), which draw
at their own sizes. Says what it resized.

Pictures the game reads (terrain height maps) and pictures drawn larger than they are
(the scope's mask and crosshair, the menu backgrounds, the rifles, the sunburst) are not
listed.

    python3 tools/pictures/fit.py [assets_dir]          shrinks what is too large
    python3 tools/pictures/fit.py --check [assets_dir]  fails, naming them, if any is
    python3 tools/pictures/fit.py --self-test           tries the scaling on small cases
"""
import os
import sys

from png import read_png, write_png

# Picture, the largest box it is drawn in at the reference size, and where.
DRAWN = [
    ("Images/icon-pause.png", (110, 110), "the HUD's pause button"),
    ("Images/icon-play.png", (110, 110), "the HUD's pause button while paused"),
    ("Images/icon-settings.png", (110, 110), "the settings button"),
    ("Images/icon-sound-on.png", (100, 100), "the settings drop-down"),
    ("Images/icon-sound-off.png", (100, 100), "the settings drop-down"),
    ("Images/icon-vibrate-on.png", (100, 100), "the settings drop-down"),
    ("Images/icon-vibrate-off.png", (100, 100), "the settings drop-down"),
    ("Images/HUD/indicator-arrow.png", (80, 80), "the target indicators' arrow"),
    ("Images/UI/lock.png", (56, 56), "a locked weapon card in the shop"),
]


def fitted_size(width, height, box):
    """The size of a `width` x `height` picture scaled down to fit `box`, keeping its aspect;
    its own size when it already fits."""
    scale = min(box[0] / width, box[1] / height)
    if scale >= 1:
        return width, height
    return max(1, round(width * scale)), max(1, round(height * scale))


def shrink(width, height, channels, rows, new_width, new_height):
    """Each new pixel the mean of the source area it covers, partial pixels by their share."""
    sx, sy = width / new_width, height / new_height
    alpha = channels in (2, 4)
    colours = channels - 1 if alpha else channels

    def spans(start, step, limit):
        out, at, end = [], start * step, (start + 1) * step
        while at < end - 1e-9:
            cell = int(at)
            nxt = min(end, cell + 1)
            out.append((min(cell, limit - 1), nxt - at))
            at = nxt
        return out

    xspans = [spans(x, sx, width) for x in range(new_width)]
    out = []
    for y in range(new_height):
        yspans = spans(y, sy, height)
        line = []
        for x in range(new_width):
            total = [0.0] * channels
            weight = 0.0
            for row, wy in yspans:
                source = rows[row]
                for column, wx in xspans[x]:
                    w = wx * wy
                    at = column * channels
                    a = source[at + channels - 1] / 255 if alpha else 1.0
                    for c in range(colours):
                        total[c] += source[at + c] * w * a
                    if alpha:
                        total[channels - 1] += source[at + channels - 1] * w
                    weight += w * a if alpha else w
            area = sx * sy
            if alpha:
                pixel = [total[c] / weight if weight > 0 else 0 for c in range(colours)]
                pixel.append(total[channels - 1] / area)
            else:
                pixel = [t / area for t in total]
            line.append(tuple(max(0, min(255, round(v))) for v in pixel))
        out.append(line)
    return out


def self_test():
    """The fitted sizes keep the aspect, and shrinking neither darkens edges nor mixes apart colours."""
    faults = []
    for size, box, expected in [((128, 128), (110, 110), (110, 110)), ((512, 192), (280, 105), (280, 105)),
                                ((100, 50), (60, 60), (60, 30)), ((50, 100), (60, 60), (30, 60)),
                                ((96, 96), (200, 200), (96, 96)), ((1000, 3), (100, 100), (100, 1))]:
        got = fitted_size(size[0], size[1], box)
        if got != expected:
            faults.append("%s in %s: %s, not %s" % (size, box, got, expected))
    # Opaque red beside clear black: the red keeps its colour, the clear stays clear.
    rows = [bytearray([255, 0, 0, 255] * 2 + [0, 0, 0, 0] * 2)] * 2
    if shrink(4, 2, 4, rows, 2, 1) != [[(255, 0, 0, 255), (0, 0, 0, 0)]]:
        faults.append("a red and clear picture shrinks to %s" % shrink(4, 2, 4, rows, 2, 1))
    # Three pixels into two: each new one takes the half of the middle pixel it covers.
    # White, white, black: white, then a third white; white, clear, clear: two thirds opaque.
    rows = [bytearray([255, 255, 255, 255] * 2 + [0, 0, 0, 255])]
    if shrink(3, 1, 4, rows, 2, 1) != [[(255, 255, 255, 255), (85, 85, 85, 255)]]:
        faults.append("white, white, black shrinks to %s" % shrink(3, 1, 4, rows, 2, 1))
    rows = [bytearray([255, 255, 255, 255] + [0, 0, 0, 0] * 2)]
    if shrink(3, 1, 4, rows, 2, 1) != [[(255, 255, 255, 170), (0, 0, 0, 0)]]:
        faults.append("white, clear, clear shrinks to %s" % shrink(3, 1, 4, rows, 2, 1))
    for fault in faults:
        print("fit.py:", fault)
    return 1 if faults else 0


def check(root):
    """Fails if a listed picture is larger than it is ever drawn (a drawing tool run again)."""
    faults = 0
    for name, box, where in DRAWN:
        width, height, _, _ = read_png(os.path.join(root, name))
        if fitted_size(width, height, box) != (width, height):
            print("%s: %dx%d, drawn at most %dx%d (%s): run tools/pictures/fit.py" % (name, width, height, box[0],
                                                                                   box[1], where))
            faults += 1
    return 1 if faults else 0


def main():
    args = sys.argv[1:]
    if args[:1] == ["--self-test"]:
        sys.exit(self_test())
    checking = args[:1] == ["--check"]
    if checking:
        args = args[1:]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    if checking:
        sys.exit(check(root))
    resized = 0
    for name, box, where in DRAWN:
        path = os.path.join(root, name)
        width, height, channels, rows = read_png(path)
        new_width, new_height = fitted_size(width, height, box)
        if (new_width, new_height) == (width, height):
            continue
        pixels = shrink(width, height, channels, rows, new_width, new_height)
        if channels == 2:  # grey with alpha is written as RGBA
            pixels = [[(g, g, g, a) for g, a in line] for line in pixels]
        write_png(path, new_width, new_height, lambda x, y: pixels[y][x], 4 if channels == 2 else channels)
        print("%s: %dx%d -> %dx%d (drawn at most %dx%d, %s)" % (name, width, height, new_width, new_height,
                                                                box[0], box[1], where))
        resized += 1
    print("%d resized, %d already fit" % (resized, len(DRAWN) - resized))


if __name__ == "__main__":
    main()
