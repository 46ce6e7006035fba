"""Level props: the drone and its rotors, the searchlight (its post, and the lamp body with its glass),
the explosive barrel, the watchtower, sandbags, crates, tents, trees and rocks, lamps and
lanterns (their lit part a node of its own), the palm, the oil tank, drums, the flag,
the campfire.

Parts the game moves or points at are nodes of their own, named as the level templates name
them, with their pivot where they turn. Sizes and places follow the templates' (see
kit.template_space).

blender --background --factory-startup --python tools/models/props.py [-- Name ...]
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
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
        spins_about_z(b.to_object("Blade%d" % (i + 1), origin=P(x, 0.1, f), parent=rotors))


def spins_about_z(obj):
    """The drone's controller spins each blade about the blade's own z axis: the node is
    turned so that axis points up, its mesh turned back so the blade lies as built."""
    from mathutils import Matrix
    obj.data.transform(Matrix.Rotation(math.radians(90), 4, "X"))
    obj.rotation_euler = (math.radians(-90), 0, 0)


def searchlight(root):
    """The post; the lamp body that turns, breaks and droops is SearchlightLamp."""
    metal = material("Metal", (0.3, 0.31, 0.3), roughness=0.5, metallic=0.4)
    dark = material("Dark", (0.12, 0.12, 0.12))
    b = Builder()
    b.box(dark, P(0, 0.15, 0), S(0.7, 0.3, 0.7), taper=(0.7, 0.7))
    b.cylinder(metal, P(0, 2.1, 0), 0.08, 3.9, sides=8)
    b.box(metal, P(0, 4.12, 0), S(0.7, 0.08, 0.16))
    for side in (1, -1):
        b.box(metal, P(side * 0.33, 4.32, 0), S(0.06, 0.35, 0.12))
    b.to_object("Pole", parent=root)


def searchlight_lamp(root):
    """The lamp body, its origin on the trunnions (4.45 m up the post), the glass to +z."""
    metal = material("Metal", (0.3, 0.31, 0.3), roughness=0.5, metallic=0.4)
    dark = material("Dark", (0.12, 0.12, 0.12))
    glass = material("Glass", (0.95, 0.92, 0.75), emission=(1.0, 0.95, 0.75), roughness=0.1)
    b = Builder()
    b.cylinder(metal, P(0, 0, 0.0), 0.26, 0.6, axis="Y", sides=12, radius2=0.3)
    b.cylinder(dark, P(0, 0, -0.33), 0.2, 0.08, axis="Y", sides=12)
    b.box(dark, P(0, 0.35, -0.1), S(0.08, 0.05, 0.3))
    for side in (1, -1):
        b.box(dark, P(side * 0.05, 0.27, -0.1), S(0.04, 0.1, 0.04))
    b.to_object("Housing", parent=root)
    b = Builder()
    b.cylinder(glass, P(0, 0, 0.31), 0.27, 0.03, axis="Y", sides=12)
    b.to_object("Glass", origin=P(0, 0, 0.31), parent=root)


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


def street_lamp(root):
    """Post, arm and shade; the bulb under the shade is the level template's own, dark by
    day, which a night level lights by giving it the glowing material."""
    metal = material("LampPost", (0.2, 0.21, 0.22), metallic=0.5, roughness=0.5)
    b = Builder()
    b.cylinder(metal, P(0, 0.2, 0), 0.15, 0.4, sides=8, radius2=0.1)
    b.cylinder(metal, P(0, 2.5, 0), 0.08, 5.0, sides=8, radius2=0.06)
    b.to_object("Post", parent=root)
    arm = kit.empty("Arm", P(0, 4.9, 0))
    arm.parent = root
    b = Builder()
    b.limb(metal, P(0, 4.9, 0), P(0, 4.95, 1.2), 0.04, sides=6)
    b.box(metal, P(0, 4.85, 1.2), S(0.4, 0.12, 0.4), taper=(0.6, 0.6))
    b.to_object("Bar", origin=P(0, 4.9, 0), parent=arm)


def lantern(root):
    wood = material("LanternPost", (0.35, 0.26, 0.17))
    metal = material("LanternMetal", (0.15, 0.15, 0.14), metallic=0.5)
    light = material("LanternLight", (1.0, 0.8, 0.45), emission=(1.0, 0.75, 0.35))
    b = Builder()
    b.cylinder(wood, P(0, 1.1, 0), 0.05, 2.2, sides=6)
    b.box(wood, P(0.2, 2.15, 0), S(0.45, 0.05, 0.05))
    b.box(metal, P(0.38, 2.12, 0), S(0.26, 0.05, 0.26), taper=(0.5, 0.5))
    b.to_object("Post", parent=root)
    b = Builder()
    b.box(light, P(0.38, 1.95, 0), S(0.16, 0.24, 0.16))
    for x in (-0.085, 0.085):
        b.box(metal, P(0.38 + x, 1.95, 0), S(0.02, 0.28, 0.2))
    b.to_object("Lamp", origin=P(0.38, 1.95, 0), parent=root)


def palm(root):
    bark = material("PalmBark", (0.48, 0.38, 0.25))
    ring = material("PalmRing", (0.38, 0.3, 0.2))
    frond = material("Frond", (0.3, 0.5, 0.2))
    dates = material("Dates", (0.5, 0.3, 0.1))
    b = Builder()
    points = [(0, 0), (0.1, 1.2), (0.4, 3.5), (0.85, 5.7), (1.15, 6.8)]
    for i in range(len(points) - 1):
        (x0, u0), (x1, u1) = points[i], points[i + 1]
        r0, r1 = 0.22 - i * 0.03, 0.19 - i * 0.03
        b.limb(bark, P(x0, u0, 0), P(x1, u1, 0), r0, r1, sides=7)
        b.limb(ring, P(x1, u1 - 0.05, 0), P(x1, u1 + 0.05, 0), r1 + 0.02, sides=7)
    b.to_object("Trunk", parent=root)
    crown = kit.empty("Crown", P(1.15, 6.8, 0))
    crown.parent = root
    b = Builder()
    b.ball(frond, P(1.15, 6.8, 0), 0.35, segments=7, rings=4, scale=(1, 1, 0.7))
    for i in range(7):
        a = math.radians(i * 360 / 7)
        mid = P(1.15 + 1.1 * math.cos(a), 6.55, 1.1 * math.sin(a))
        tip = P(1.15 + 2.3 * math.cos(a), 5.9, 2.3 * math.sin(a))
        b.limb(frond, P(1.15, 6.85, 0), mid, 0.22, 0.28, sides=3)
        b.limb(frond, mid, tip, 0.28, 0.02, sides=3)
    b.ball(dates, P(1.15, 6.35, 0.2), 0.2, segments=6, rings=4)
    b.to_object("Fronds", origin=P(1.15, 6.8, 0), parent=crown)


def oil_tank(root):
    steel = material("TankSteel", (0.62, 0.63, 0.6), metallic=0.4, roughness=0.5)
    band = material("TankBand", (0.4, 0.42, 0.4))
    rust = material("TankRust", (0.4, 0.25, 0.15))
    b = Builder()
    b.cylinder(steel, P(0, 2.25, 0), 2.5, 4.5, sides=16)
    b.cylinder(band, P(0, 1.2, 0), 2.53, 0.35, sides=16)
    b.cylinder(steel, P(0, 4.6, 0), 2.4, 0.2, sides=16, radius2=1.6)
    for x in (-0.25, 0.25):
        b.box(rust, P(x, 2.3, -2.6), S(0.06, 4.6, 0.06))
    for i in range(12):
        b.box(rust, P(0, 0.3 + i * 0.36, -2.6), S(0.5, 0.04, 0.04))
    b.cylinder(rust, P(2.9, 0.5, 0), 0.175, 1.6, axis="X", sides=8)
    b.to_object("Shell", parent=root)


def drum_stack(root):
    colours = [material("DrumBlue", (0.2, 0.3, 0.5)), material("DrumGreen", (0.25, 0.35, 0.2)),
               material("DrumRust", (0.45, 0.25, 0.12))]
    b = Builder()
    spots = [(-0.33, 0.45, -0.33), (0.33, 0.45, -0.33), (-0.33, 0.45, 0.33), (0.33, 0.45, 0.33),
             (0, 1.35, 0)]
    for i, (x, u, f) in enumerate(spots):
        b.cylinder(colours[i % 3], P(x, u, f), 0.3, 0.88, sides=10)
        b.cylinder(colours[(i + 1) % 3], P(x, u + 0.2, f), 0.305, 0.05, sides=10)
    b.to_object("Drums", parent=root)


def flag_pole(root):
    metal = material("FlagPoleMetal", (0.6, 0.6, 0.6), metallic=0.6)
    cloth = material("FlagCloth", (0.6, 0.12, 0.1))
    b = Builder()
    b.cylinder(metal, P(0, 2.5, 0), 0.04, 5.0, sides=6)
    b.ball(metal, P(0, 5.02, 0), 0.06, segments=6, rings=4)
    b.to_object("Pole", parent=root)
    b = Builder()
    for i in range(4):  # a flag in a soft wave
        x = 0.05 + i * 0.3
        b.box(cloth, P(x + 0.15, 4.6, 0.04 * math.sin(i * 1.6)), S(0.3, 0.7, 0.03),
              rotation=(0, 0, 12 * math.cos(i * 1.6)))
    b.to_object("Flag", origin=P(0, 4.6, 0), parent=root)


def campfire(root):
    stone = material("FireStone", (0.4, 0.39, 0.37))
    wood = material("FireLog", (0.3, 0.2, 0.12))
    flame = material("Flame", (1.0, 0.55, 0.15), emission=(1.0, 0.5, 0.1))
    core = material("FlameCore", (1.0, 0.85, 0.4), emission=(1.0, 0.8, 0.35))
    b = Builder()
    for i in range(9):
        a = math.radians(i * 40)
        b.ball(stone, P(0.52 * math.cos(a), 0.07, 0.52 * math.sin(a)), 0.12, segments=6, rings=4,
               scale=(1.2, 1.0, 0.8))
    for a in (30, -60, 80):
        r = math.radians(a)
        b.limb(wood, P(-0.4 * math.cos(r), 0.08, -0.4 * math.sin(r)),
               P(0.4 * math.cos(r), 0.3, 0.4 * math.sin(r)), 0.07, sides=6)
    b.to_object("Stones", parent=root)
    b = Builder()
    b.limb(flame, P(0, 0.15, 0), P(0, 0.85, 0), 0.28, 0.02, sides=6)
    b.limb(core, P(0.04, 0.15, 0.02), P(0.06, 0.65, 0.0), 0.15, 0.01, sides=5)
    b.to_object("Flames", parent=root)


def desert_rock(root):
    sand = material("Sandstone", (0.7, 0.52, 0.36))
    dark = material("SandstoneDark", (0.6, 0.43, 0.3))
    rnd = random.Random(11)
    b = Builder()
    for colour, centre, size, turn in ((sand, P(0, 0.35, 0), S(3.0, 1.0, 2.3), 8),
                                       (dark, P(0.15, 1.15, -0.1), S(2.5, 0.7, 1.9), -6),
                                       (sand, P(-0.1, 1.7, 0.05), S(1.9, 0.45, 1.5), 14)):
        verts = b.box(colour, centre, size, rotation=(0, 0, turn), taper=(0.85, 0.85))
        for v in verts:
            v.co.x += rnd.uniform(-0.12, 0.12)
            v.co.y += rnd.uniform(-0.12, 0.12)
    b.to_object("Rock", parent=root)


PROPS = {
    "Drone": (drone, 2.6, 0.0),
    "Searchlight": (searchlight, 9.0, 2.6),
    "SearchlightLamp": (searchlight_lamp, 2.5, 0.0),
    "Barrel": (barrel, 3.0, 0.5),
    "Watchtower": (watchtower, 17.0, 4.0),
    "Sandbags": (sandbags, 5.0, 0.4),
    "Crate": (crate, 3.5, 0.5),
    "Tent": (tent, 11.0, 1.0),
    "Tree": (tree, 13.0, 3.2),
    "Pine": (lambda root: pine(root), 13.0, 3.3),
    "SnowPine": (lambda root: pine(root, snow=True), 13.0, 3.3),
    "Rock": (rock, 4.0, 0.4),
    "StreetLamp": (street_lamp, 11.0, 2.6),
    "Lantern": (lantern, 5.5, 1.1),
    "Palm": (palm, 16.0, 3.5),
    "OilTank": (oil_tank, 14.0, 2.3),
    "DrumStack": (drum_stack, 4.5, 0.8),
    "FlagPole": (flag_pole, 11.0, 2.6),
    "Campfire": (campfire, 3.5, 0.3),
    "DesertRock": (desert_rock, 8.0, 1.0),
}


def main():
    for name in kit.wanted(list(PROPS)):
        make, distance, height = PROPS[name]
        kit.fresh_scene()
        kit.template_space(True)
        root = kit.empty(name, (0, 0, 0))
        make(root)
        kit.export(name)
        preview.sheet(name, [(None, 0, 30), (None, 0, 200)], target=(0, 0, height),
                      distance=distance, elevation=20)


if __name__ == "__main__":
    main()
