#!/usr/bin/env python3
"""Draws the main menu's background pictures, one per setting of the levels:
earth (green hills), city (a skyline at dusk), snow (white peaks) and sand (dunes).
Standard library only; writes assets/Images/SpriteBackground/<theme>.png.

    python3 tools/pictures/backgrounds.py [output_dir]
"""
import math
import os
import sys

from png import write_png

WIDTH, HEIGHT = 480, 270  # 16:9; the menu stretches it over the screen


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ridge(x, base, waves):
    """Height (0 at the bottom, 1 at the top) of a ridge line at column x."""
    u = x / WIDTH
    return base + sum(amp * math.sin(freq * u * 2 * math.pi + phase) for amp, freq, phase in waves)


def layered(sky_top, sky_bottom, layers):
    """A sky gradient behind ridges; `layers` go back to front as (base, waves, colour)."""
    def pixel(x, y):
        v = 1.0 - y / (HEIGHT - 1)
        colour = mix(sky_bottom, sky_top, (v - 0.3) / 0.7)
        for base, waves, fill in layers:
            if v < ridge(x, base, waves):
                colour = fill
        return colour
    return pixel


def earth():
    return layered((90, 150, 210), (200, 225, 235), [
        (0.55, [(0.06, 1.3, 0.4), (0.03, 3.1, 1.7)], (120, 150, 120)),
        (0.42, [(0.05, 2.0, 2.2), (0.02, 5.3, 0.3)], (80, 125, 60)),
        (0.25, [(0.04, 1.6, 4.0), (0.02, 7.0, 1.1)], (60, 95, 40)),
        (0.10, [(0.02, 3.0, 0.8)], (85, 70, 45)),
    ])


def city():
    sky = layered((40, 45, 85), (235, 140, 90), [(0.08, [(0.01, 4.0, 0.0)], (35, 35, 45))])
    towers = []
    x, seed = 0, 7
    while x < WIDTH:
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        width = 18 + seed % 30
        height = 0.25 + (seed >> 8) % 100 / 250.0
        towers.append((x, x + width, height, 40 + (seed >> 4) % 25))
        x += width + 2 + (seed >> 12) % 6

    def pixel(x, y):
        v = 1.0 - y / (HEIGHT - 1)
        for left, right, height, shade in towers:
            if left <= x < right and v < height:
                lit = (x - left) % 6 in (2, 3) and int(v * HEIGHT) % 9 in (3, 4) and (x * 7 + y) % 5 != 0
                return (230, 200, 120) if lit else (shade, shade, shade + 15)
        return sky(x, y)
    return pixel


def snow():
    return layered((70, 110, 170), (215, 230, 245), [
        (0.58, [(0.12, 1.7, 0.9), (0.05, 4.3, 2.0)], (170, 185, 205)),
        (0.40, [(0.10, 2.4, 3.1), (0.04, 6.1, 0.2)], (225, 235, 245)),
        (0.18, [(0.04, 1.2, 1.5), (0.02, 5.0, 2.6)], (245, 248, 252)),
    ])


def sand():
    return layered((235, 150, 70), (250, 215, 150), [
        (0.45, [(0.05, 1.1, 0.3), (0.03, 2.7, 1.9)], (215, 160, 95)),
        (0.30, [(0.06, 1.8, 2.5), (0.02, 4.4, 0.7)], (200, 140, 75)),
        (0.14, [(0.04, 1.3, 4.2), (0.02, 3.6, 1.2)], (180, 120, 60)),
    ])


THEMES = {"earth": earth, "city": city, "snow": snow, "sand": sand}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Images", "SpriteBackground")
    os.makedirs(out, exist_ok=True)
    for name, draw in THEMES.items():
        write_png(os.path.join(out, name + ".png"), WIDTH, HEIGHT, draw(), channels=3)
        print(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
