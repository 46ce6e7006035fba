#!/usr/bin/env python3
"""Draws the pictures of the popups and the settings drop-down: the sound and vibration
switch icons, the settings gear, the weapon shop's padlock and card gradient, and the
sun-burst behind a newly earned rifle. Shares the shape helpers of the HUD pictures.
Writes, under the assets folder:

    Images/icon-sound-on.png, Images/icon-sound-off.png
    Images/icon-vibrate-on.png, Images/icon-vibrate-off.png
    Images/icon-settings.png
    Images/UI/lock.png, Images/UI/card-gradient.png, Images/UI/sunburst.png

    python3 tools/pictures/popup_pictures.py [assets_dir]

The icons come out larger than the screens draw them: run fit.py afterwards.
"""
import math
import os
import sys

from hud_pictures import box, disc, either, icon, minus, painter, polygon, ring
from png import write_png


def speaker():
    return either(box(30, 50, 48, 78), polygon([(46, 50), (70, 30), (70, 98), (46, 78)]))


def sound_on(path):
    waves = either(minus(ring(70, 64, 22, 15), box(0, 0, 76, 128)), minus(ring(70, 64, 36, 29), box(0, 0, 78, 128)))
    icon(path, either(speaker(), waves))


def stroke(x0, y0, x1, y1, half_width):
    """A straight bar from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * half_width, dx / length * half_width
    return polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


def sound_off(path):
    cross = either(stroke(80, 48, 104, 80, 4), stroke(80, 80, 104, 48, 4))
    icon(path, either(speaker(), cross))


def phone():
    return minus(box(46, 26, 82, 102), box(52, 34, 76, 90))


def vibrate_on(path):
    marks = either(box(30, 44, 36, 84), box(92, 44, 98, 84), box(20, 52, 25, 76), box(103, 52, 108, 76))
    icon(path, either(phone(), marks))


def vibrate_off(path):
    icon(path, either(minus(phone(), stroke(30, 100, 98, 28, 8)), stroke(30, 100, 98, 28, 4)))


def settings(path):
    teeth = [stroke(64 + 24 * math.cos(a), 64 + 24 * math.sin(a), 64 + 42 * math.cos(a), 64 + 42 * math.sin(a), 7)
             for a in (k * math.pi / 4 for k in range(8))]
    icon(path, minus(either(disc(64, 64, 30), *teeth), disc(64, 64, 12)))


def lock(path):
    """A white padlock on a transparent 128 px picture."""
    shape = either(minus(box(28, 56, 100, 112), disc(64, 80, 8)), minus(ring(64, 52, 28, 18), box(0, 52, 128, 128)),
                   box(36, 48, 46, 58), box(82, 48, 92, 58))
    write_png(path, 128, 128, painter([(shape, (255, 255, 255, 255))]))


def card_gradient(path):
    """White, opaque at the bottom and clear at the top; the card sets its strength."""
    width, height = 8, 128
    write_png(path, width, height, lambda x, y: (255, 255, 255, int(round(255 * y / (height - 1)))))


def sunburst(path):
    """Sixteen white rays fading towards the rim, on a transparent 512 px picture."""
    size, rays = 512, 16
    centre = size / 2

    def pixel(x, y):
        u, v = x + 0.5 - centre, y + 0.5 - centre
        r = math.hypot(u, v)
        if r > centre:
            return (0, 0, 0, 0)
        phase = (math.atan2(v, u) / (2 * math.pi) * rays) % 1.0
        ray = 1.0 if phase < 0.5 else 0.0
        # Softened ray edges so the turning burst does not shimmer.
        edge = min(phase, abs(0.5 - phase), 1.0 - phase) * 2 * math.pi * r / rays
        ray = ray if edge > 1.0 else 0.5
        fade = 1.0 - r / centre
        return (255, 255, 255, int(round(200 * ray * fade)))

    write_png(path, size, size, pixel)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    images = os.path.join(root, "Images")
    sound_on(os.path.join(images, "icon-sound-on.png"))
    sound_off(os.path.join(images, "icon-sound-off.png"))
    vibrate_on(os.path.join(images, "icon-vibrate-on.png"))
    vibrate_off(os.path.join(images, "icon-vibrate-off.png"))
    settings(os.path.join(images, "icon-settings.png"))
    lock(os.path.join(images, "UI", "lock.png"))
    card_gradient(os.path.join(images, "UI", "card-gradient.png"))
    sunburst(os.path.join(images, "UI", "sunburst.png"))


if __name__ == "__main__":
    main()
