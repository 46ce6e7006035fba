"""Level props: the drone and its rotors, the searchlight (post, turning lamp and its glass),
the explosive barrel, the watchtower, sandbags, crates, tents, trees and rocks.

Parts the game moves or points at are nodes of their own, named as the level templates name
them, with their pivot where they turn. Sizes follow the templates'.

blender --background --factory-startup --python tools/models/props.py [-- Name ...]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import preview  # noqa: E402
from kit import Builder, material  # noqa: E402


def P(x, u, f):
    """Game terms (side, up, forward) to Blender's axes (forward is -Y)."""
    return (x, -f, u)


def S(x, u, f):
    return (x, f, u)


# Motor positions (side, forward); each blade spins about its own motor.
MOTORS = ((0.3, 0.3), (-0.3, 0.3), (0.3, -0.3), (-0.3, -0.3))


def drone(root):
    shell = material("Shell", (0.22, 0.23, 0.25), roughness=0.5)
    dark = material("Dark", (0.08, 0.08, 0.09))
    lens = material("Lens", (0.1, 0.15, 0.25), emission=(0.05, 0.1, 0.2), roughness=0.1)
    led = material("Led", (0.9, 0.1, 0.1), emission=(0.9, 0.1, 0.1))
    b = Builder()
    b.box(shell, P(0, 0, 0), S(0.24, 0.1, 0.32), taper=(0.85, 0.85))
    b.box(dark, P(0, -0.065, 0), S(0.16, 0.04, 0.2))
    for x, f in MOTORS:
        end = P(x, 0.02, f)
        b.limb(dark, P(0, 0.01, 0), end, 0.018, sides=4)
        b.cylinder(shell, (end[0], end[1], end[2] + 0.01), 0.035, 0.06, sides=8)
    b.ball(lens, P(0, -0.13, 0.15), 0.05, segments=8, rings=5)
    b.box(led, P(0, 0.055, -0.14), S(0.03, 0.02, 0.03))
    b.to_object("Body", parent=root)
    rotors = kit.empty("Rotors", P(0, 0.1, 0))
    rotors.parent = root
    blade = material("Blade", (0.12, 0.12, 0.13))
    for i, (x, f) in enumerate(MOTORS):
        b = Builder()
        b.box(blade, P(x, 0.1, f), S(0.34, 0.01, 0.04), rotation=(0, 0, 30 * (i + 1)))
        b.to_object("Blade%d" % (i + 1), origin=P(x, 0.1, f), parent=rotors)


def searchlight(root):
    metal = material("Metal", (0.3, 0.31, 0.3), roughness=0.5, metallic=0.4)
    dark = material("Dark", (0.12, 0.12, 0.12))
    glass = material("Glass", (0.95, 0.92, 0.75), emission=(1.0, 0.95, 0.75), roughness=0.1)
    post = kit.empty("Post", (0, 0, 0))
    post.parent = root
    b = Builder()
    b.box(dark, P(0, 0.15, 0), S(0.7, 0.3, 0.7), taper=(0.7, 0.7))
    b.cylinder(metal, P(0, 2.1, 0), 0.08, 3.9, sides=8)
    b.box(metal, P(0, 4.12, 0), S(0.7, 0.08, 0.16))
    for side in (1, -1):
        b.box(metal, P(side * 0.33, 4.32, 0), S(0.06, 0.35, 0.12))
    b.to_object("Pole", parent=post)
    # The lamp turns about its trunnions at 4.45 m.
    lamp = kit.empty("Lamp", P(0, 4.45, 0))
    lamp.parent = root
    b = Builder()
    b.cylinder(metal, P(0, 4.45, 0.0), 0.26, 0.6, axis="Y", sides=12, radius2=0.3)
    b.cylinder(dark, P(0, 4.45, -0.33), 0.2, 0.08, axis="Y", sides=12)
    b.box(dark, P(0, 4.8, -0.1), S(0.08, 0.05, 0.3))
    for side in (1, -1):
        b.box(dark, P(side * 0.05, 4.72, -0.1), S(0.04, 0.1, 0.04))
    b.to_object("Housing", origin=P(0, 4.45, 0), parent=lamp)
    b = Builder()
    b.cylinder(glass, P(0, 4.45, 0.31), 0.27, 0.03, axis="Y", sides=12)
    b.to_object("Glass", origin=P(0, 4.45, 0.31), parent=lamp)


def barrel(root):
    red = material("Red", (0.7, 0.12, 0.08), roughness=0.6)
    band = material("Band", (0.9, 0.75, 0.1))
    b = Builder()
    b.cylinder(red, P(0, 0.45, 0), 0.3, 0.86, sides=12)
    for u in (0.25, 0.65):
        b.cylinder(band, P(0, u, 0), 0.305, 0.06, sides=12)
    b.to_object("Drum", parent=root)
    b = Builder()
    b.cylinder(material("Rim", (0.35, 0.1, 0.07)), P(0, 0.89, 0), 0.31, 0.04, sides=12)
    b.cylinder(material("Cap", (0.2, 0.2, 0.2)), P(0.15, 0.92, 0.05), 0.04, 0.03, sides=6)
    b.to_object("Rim", parent=root)


def watchtower(root):
    wood = material("Wood", (0.42, 0.3, 0.18))
    plank = material("Plank", (0.5, 0.38, 0.24))
    roof = material("Roof", (0.3, 0.3, 0.28))
    b = Builder()
    for x in (-1.3, 1.3):
        for f in (-1.3, 1.3):
            b.box(wood, P(x, 2.5, f), S(0.22, 5.0, 0.22))
            b.box(wood, P(x * 1.09, 6.25, f * 1.09), S(0.12, 2.3, 0.12))
    for f in (-1.3, 1.3):
        b.limb(wood, P(-1.3, 0.2, f), P(1.3, 4.8, f), 0.05, sides=4)
    for x in (-1.3, 1.3):
        b.limb(wood, P(x, 0.2, -1.3), P(x, 4.8, 1.3), 0.05, sides=4)
    b.box(plank, P(0, 5.0, 0), S(3.0, 0.2, 3.0))
    for side in (1, -1):
        b.box(plank, P(0, 5.4, side * 1.45), S(3.0, 0.6, 0.08))
        b.box(plank, P(side * 1.45, 5.4, 0), S(0.08, 0.6, 3.0))
        b.box(roof, P(side * 0.85, 7.65, 0), S(1.95, 0.08, 3.5), rotation=(0, side * 22, 0))
    b.to_object("Tower", parent=root)
    b = Builder()
    for x in (-0.3, 0.3):
        b.box(wood, P(x, 2.6, 1.75), S(0.07, 5.3, 0.07), rotation=(12, 0, 0))
    for u in range(8):
        h = 0.5 + u * 0.62
        b.box(wood, P(0, h, 1.75 + (2.6 - h) * math.tan(math.radians(12))), S(0.6, 0.05, 0.05))
    b.to_object("Ladder", parent=root)


def sandbags(root):
    bag = material("Sack", (0.62, 0.55, 0.4))
    b = Builder()
    for i, (x, u) in enumerate(((-1, 0.18), (0, 0.18), (1, 0.18), (-0.5, 0.5), (0.5, 0.5))):
        b.ball(bag, P(x, u, 0), 0.5, segments=8, rings=5, scale=(1.0, 0.55, 0.34),
               rotation=(0, 0, 3 * (i - 2)))
    b.to_object("Bags", parent=root)


def crate(root):
    wood = material("Wood", (0.55, 0.42, 0.24))
    dark = material("Slat", (0.4, 0.3, 0.17))
    b = Builder()
    b.box(wood, P(0, 0.5, 0), S(1, 1, 1))
    for side in (1, -1):
        for axis in ("x", "f"):
            if axis == "x":
                b.box(dark, P(side * 0.505, 0.5, 0), S(0.02, 0.14, 1.0))
                b.limb(dark, P(side * 0.505, 0.05, -0.45), P(side * 0.505, 0.95, 0.45), 0.03, sides=4)
            else:
                b.box(dark, P(0, 0.5, side * 0.505), S(1.0, 0.14, 0.02))
    b.to_object("Box", parent=root)


def tent(root):
    cloth = material("Canvas", (0.36, 0.38, 0.26))
    dark = material("Shade", (0.12, 0.12, 0.1))
    b = Builder()
    for side in (1, -1):
        b.box(cloth, P(side * 0.75, 0.95, 0), S(0.05, 2.4, 4.0), rotation=(0, side * -50, 0))
    b.box(cloth, P(0, 0.8, 1.95), S(2.2, 1.6, 0.05), taper=(0.1, 1.0))
    b.box(dark, P(0, 0.6, -1.9), S(1.2, 1.2, 0.02), taper=(0.15, 1.0))
    b.cylinder(dark, P(0, 1.88, 0), 0.04, 4.1, axis="Y", sides=5)
    b.to_object("Tent", parent=root)


def tree(root):
    bark = material("Bark", (0.33, 0.24, 0.16))
    leaves = material("Leaves", (0.26, 0.42, 0.18))
    leaves_dark = material("LeavesDark", (0.2, 0.34, 0.14))
    b = Builder()
    b.limb(bark, P(0, 0, 0), P(0, 4.0, 0), 0.28, 0.16, sides=7)
    b.limb(bark, P(0, 2.8, 0), P(-0.9, 3.8, 0.3), 0.1, 0.06, sides=5)
    b.to_object("Trunk", parent=root)
    b = Builder()
    b.ball(leaves, P(0, 4.6, 0), 1.8, segments=9, rings=6, scale=(1.0, 1.0, 0.9))
    b.ball(leaves_dark, P(-1.1, 3.9, 0.4), 1.2, segments=8, rings=5)
    b.ball(leaves, P(1.0, 4.1, -0.5), 1.3, segments=8, rings=5)
    b.to_object("Crown", parent=root)


def pine(root, snow=False):
    bark = material("Bark", (0.3, 0.21, 0.14))
    needles = material("Needles", (0.14, 0.3, 0.18))
    white = material("Snow", (0.92, 0.94, 0.97))
    b = Builder()
    b.limb(bark, P(0, 0, 0), P(0, 5.0, 0), 0.2, 0.08, sides=6)
    b.to_object("Trunk", parent=root)
    b = Builder()
    for base, top, r in ((1.4, 3.9, 1.75), (3.0, 5.3, 1.3), (4.5, 6.6, 0.8)):
        b.limb(needles, P(0, base, 0), P(0, top, 0), r, 0.02, sides=8)
        if snow:
            b.limb(white, P(0, base + (top - base) * 0.45, 0), P(0, top + 0.02, 0),
                   r * 0.55 + 0.03, 0.02, sides=8)
    b.to_object("Tiers", parent=root)


def rock(root):
    stone = material("Stone", (0.45, 0.44, 0.41))
    b = Builder()
    rnd = random.Random(7)  # a fixed seed: the same rock every build
    verts = b.ball(stone, P(0, 0.35, 0), 0.8, segments=8, rings=5, scale=(1.0, 0.8, 0.6))
    for v in verts:
        v.co.x += rnd.uniform(-0.09, 0.09)
        v.co.y += rnd.uniform(-0.09, 0.09)
        v.co.z = max(0.0, v.co.z + rnd.uniform(-0.06, 0.06))
    b.ball(stone, P(0.55, 0.2, 0.25), 0.35, segments=6, rings=4, scale=(1.0, 0.7, 0.8))
    b.to_object("Stone", parent=root)


PROPS = {
    "Drone": (drone, 2.6, 0.0),
    "Searchlight": (searchlight, 9.0, 2.6),
    "Barrel": (barrel, 3.0, 0.5),
    "Watchtower": (watchtower, 17.0, 4.0),
    "Sandbags": (sandbags, 5.0, 0.4),
    "Crate": (crate, 3.5, 0.5),
    "Tent": (tent, 11.0, 1.0),
    "Tree": (tree, 13.0, 3.2),
    "Pine": (lambda root: pine(root), 13.0, 3.3),
    "SnowPine": (lambda root: pine(root, snow=True), 13.0, 3.3),
    "Rock": (rock, 4.0, 0.4),
}


def main():
    for name in kit.wanted(list(PROPS)):
        make, distance, height = PROPS[name]
        kit.fresh_scene()
        root = kit.empty(name, (0, 0, 0))
        make(root)
        kit.export(name)
        preview.sheet(name, [(None, 0, 30), (None, 0, 200)], target=(0, 0, height),
                      distance=distance, elevation=20)


if __name__ == "__main__":
    main()
