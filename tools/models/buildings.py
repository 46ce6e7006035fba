"""Buildings and barriers of the level chapters: the town house, the snowy hut, the adobe house,
the bridge, the camp tent, the palisade, the wire fence and the stone wall.

Windows are one node of their own (`Windows`) so the game can light them at night. Sizes
and places follow the level templates' (their -Z is a building's front, where the door is;
see kit.template_space).

blender --background --factory-startup --python tools/models/buildings.py [-- Name ...]
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import preview  # noqa: E402
from kit import Builder, material  # noqa: E402
from props import P, S  # noqa: E402

def window_glass():
    return material("WindowGlass", (0.16, 0.2, 0.24), roughness=0.15)


def house(root):
    plaster = material("Plaster", (0.72, 0.68, 0.6))
    trim = material("Trim", (0.5, 0.46, 0.4))
    roof = material("RoofTar", (0.3, 0.28, 0.27))
    door = material("Door", (0.35, 0.22, 0.13))
    b = Builder()
    b.box(trim, P(0, 0.15, 0), S(8.1, 0.6, 8.1))
    b.box(plaster, P(0, 3.0, 0), S(8.0, 6.0, 8.0))
    b.box(trim, P(0, 3.1, 0), S(8.08, 0.15, 8.08))  # floor line
    b.box(roof, P(0, 6.1, 0), S(8.2, 0.2, 8.2))
    for side in (1, -1):
        b.box(trim, P(0, 6.45, side * 4.0), S(8.2, 0.5, 0.2))
        b.box(trim, P(side * 4.0, 6.45, 0), S(0.2, 0.5, 8.0))
    b.box(door, P(1.8, 1.1, -4.03), S(1.2, 2.2, 0.08))
    b.box(trim, P(1.8, 2.3, -4.06), S(1.5, 0.15, 0.12))
    b.to_object("Walls", parent=root)
    w = Builder()
    glass = window_glass()
    for u in (1.8, 4.4):
        for t in (-2.6, 0.0, 2.6):
            for side in (1, -1):
                if not (u < 2 and t > 2 and side < 0):  # the door's place
                    w.box(glass, P(t, u, side * 4.03), S(1.1, 1.3, 0.06))
                w.box(glass, P(side * 4.03, u, t), S(0.06, 1.3, 1.1))
    w.to_object("Windows", parent=root)


def hut(root):
    logs = material("Logs", (0.42, 0.3, 0.2))
    dark = material("DarkWood", (0.26, 0.18, 0.12))
    snow = material("Snow", (0.92, 0.94, 0.97))
    stone = material("Stone", (0.45, 0.44, 0.42))
    b = Builder()
    b.box(stone, P(0, 0.15, 0), S(5.2, 0.3, 4.2))
    for i in range(7):  # log courses
        u = 0.3 + i * 0.36 + 0.18
        b.box(logs if i % 2 == 0 else dark, P(0, u, 0), S(5.0 + (0.1 if i % 2 else 0), 0.36, 4.0))
    b.box(logs, P(0, 3.2, 0), S(3.6, 0.8, 3.9), taper=(0.2, 1.0))  # gable
    for side in (1, -1):
        b.box(dark, P(side * 1.3, 3.35, 0), S(3.2, 0.25, 4.6), rotation=(0, side * 32, 0))
        b.box(snow, P(side * 1.36, 3.5, 0), S(3.1, 0.14, 4.5), rotation=(0, side * 32, 0))
    b.box(stone, P(1.5, 3.9, -1), S(0.4, 1.2, 0.4))
    b.box(dark, P(-1.1, 1.0, 2.01), S(0.9, 1.9, 0.06))
    b.to_object("Walls", parent=root)
    w = Builder()
    w.box(window_glass(), P(1.2, 1.5, 2.02), S(0.8, 0.6, 0.05))
    w.to_object("Windows", parent=root)


def adobe(root):
    mud = material("Adobe", (0.76, 0.6, 0.42))
    lip = material("AdobeLip", (0.7, 0.54, 0.37))
    wood = material("Beam", (0.4, 0.27, 0.16))
    b = Builder()
    b.box(mud, P(0, 1.6, 0), S(6, 3.2, 6), taper=(0.98, 0.98))
    b.box(lip, P(0, 3.15, 0), S(6.2, 0.12, 6.2))
    for side in (1, -1):
        b.box(lip, P(0, 3.45, side * 3.0), S(6.2, 0.5, 0.25))
        b.box(lip, P(side * 3.0, 3.45, 0), S(0.25, 0.5, 6.2))
    for x in (-2.2, -0.7, 0.7, 2.2):
        b.cylinder(wood, P(x, 2.9, -3.2), 0.08, 0.5, axis="Y", sides=6)
    b.box(wood, P(-1.2, 1.05, -3.02), S(1.1, 2.1, 0.08))
    for x in (-0.25, 0.25):
        b.box(wood, P(2.2 + x, 1.7, 3.3), S(0.07, 3.6, 0.07), rotation=(12, 0, 0))
    for i in range(6):
        u = 0.3 + i * 0.55
        b.box(wood, P(2.2, u, 3.3 + (1.7 - u) * math.tan(math.radians(12))), S(0.5, 0.05, 0.05))
    b.to_object("Walls", parent=root)
    w = Builder()
    glass = material("Opening", (0.12, 0.1, 0.08))
    w.box(glass, P(1.4, 1.8, -3.02), S(0.9, 0.8, 0.06))
    w.box(glass, P(-3.02, 1.8, 0.8), S(0.06, 0.8, 0.9))
    w.box(glass, P(3.02, 1.8, -0.6), S(0.06, 0.8, 0.9))
    w.to_object("Windows", parent=root)


def bridge(root):
    planks = material("Planks", (0.45, 0.33, 0.2))
    beam = material("BridgeBeam", (0.3, 0.22, 0.14))
    stone = material("Pier", (0.48, 0.47, 0.45))
    b = Builder()
    for i in range(18):  # planks across, a little uneven
        b.box(planks, P(0, 0.85 + (0.02 if i % 3 == 0 else 0), -8.5 + i), S(4, 0.3, 0.96))
    for side in (1, -1):
        b.box(beam, P(side * 1.9, 0.55, 0), S(0.3, 0.4, 18.4))
        b.box(beam, P(side * 1.95, 1.9, 0), S(0.12, 0.12, 18))
        for f in (-8.8, -4.4, 0, 4.4, 8.8):
            b.box(beam, P(side * 1.95, 1.45, f), S(0.16, 1.0, 0.16))
    for f in (-4.5, 4.5):
        b.box(stone, P(0, -0.6, f), S(3.6, 2.6, 0.5))
    b.to_object("Deck", parent=root)
    lamps = Builder()
    lamp = material("BridgeLamp", (0.95, 0.85, 0.55), emission=(1.0, 0.85, 0.5))
    for side in (1, -1):
        lamps.ball(lamp, P(side * 1.95, 2.1, 0), 0.125, segments=8, rings=5)
    lamps.to_object("Lamps", parent=root)


def camp_tent(root):
    canvas = material("Canvas", (0.42, 0.43, 0.3))
    dark = material("CanvasShade", (0.3, 0.31, 0.22))
    pole = material("Pole", (0.3, 0.25, 0.18))
    b = Builder()
    for side in (1, -1):
        b.box(canvas, P(side * 2, 0.8, 0), S(0.05, 1.6, 5))
        b.box(dark, P(side * 1.0, 2.2, 0), S(2.45, 0.06, 5.3), rotation=(0, side * 31, 0))
        b.box(canvas, P(side * 1.35, 0.8, -2.5), S(1.3, 1.6, 0.05))
    b.box(canvas, P(0, 0.8, 2.5), S(4, 1.6, 0.05))
    for f in (2.47, -2.47):
        b.box(canvas, P(0, 2.2, f), S(4.0, 1.2, 0.04), taper=(0.02, 1.0))
    b.box(dark, P(0, 0.8, -2.53), S(1.4, 1.6, 0.03))
    b.cylinder(pole, P(0, 2.82, 0), 0.04, 5.4, axis="Y", sides=6)
    b.to_object("Tent", parent=root)


def palisade(root):
    wood = material("Stakes", (0.42, 0.31, 0.2))
    dark = material("Rails", (0.3, 0.22, 0.14))
    snow = material("Snow", (0.92, 0.94, 0.97))
    b = Builder()
    for i in range(20):
        x = -2.85 + i * 0.3
        top = 2.2 - (0.08 if i % 2 else 0)
        b.limb(wood, P(x, 0, 0), P(x, top - 0.15, 0), 0.14, sides=6)
        b.limb(wood, P(x, top - 0.15, 0), P(x, top, 0), 0.14, 0.02, sides=6)
    for u in (1.85, 0.55):
        b.box(dark, P(0, u, 0.18), S(6, 0.14, 0.1))
    b.box(snow, P(0, 2.24, 0), S(6, 0.1, 0.34))
    for side in (1, -1):
        b.cylinder(dark, P(side * 3, 1.25, 0), 0.17, 2.5, sides=8)
    b.to_object("Stakes", parent=root)


def fence(root):
    wood = material("Posts", (0.4, 0.3, 0.2))
    wire = material("Wire", (0.35, 0.35, 0.36), metallic=0.7, roughness=0.4)
    b = Builder()
    for x in (-2, 0, 2):
        b.cylinder(wood, P(x, 0.65, 0), 0.06, 1.3, sides=6)
    for u in (0.4, 0.8, 1.2):
        b.box(wire, P(0, u, 0), S(4, 0.025, 0.025))
    b.to_object("Fence", parent=root)


def wall(root):
    stone = material("WallStone", (0.55, 0.52, 0.47))
    dark = material("WallStoneDark", (0.45, 0.43, 0.39))
    cap = material("WallCap", (0.4, 0.39, 0.36))
    b = Builder()
    for row in range(5):  # courses of blocks, every other one offset
        u = 0.21 + row * 0.42
        offset = 0.5 if row % 2 else 0.0
        for i in range(7):
            x0 = -3 + i * 1.0 - offset
            x1 = min(3.0, x0 + 1.0)
            x0 = max(-3.0, x0)
            if x1 - x0 < 0.05:
                continue
            b.box(stone if (row + i) % 3 else dark, P((x0 + x1) / 2, u, 0), S(x1 - x0 - 0.03, 0.4, 0.4))
    b.box(cap, P(0, 2.16, 0), S(6.1, 0.12, 0.5))
    b.to_object("Stones", parent=root)


BUILDINGS = {
    "House": (house, 22.0, 3.0),
    "Hut": (hut, 14.0, 1.8),
    "AdobeHouse": (adobe, 16.0, 1.8),
    "Bridge": (bridge, 28.0, 0.5),
    "CampTent": (camp_tent, 13.0, 1.3),
    "Palisade": (palisade, 12.0, 1.1),
    "Fence": (fence, 9.0, 0.6),
    "Wall": (wall, 12.0, 1.0),
}


def main():
    for name in kit.wanted(list(BUILDINGS)):
        make, distance, height = BUILDINGS[name]
        kit.fresh_scene()
        kit.template_space(True)
        root = kit.empty(name, (0, 0, 0))
        make(root)
        kit.export(name)
        preview.sheet(name, [(None, 0, 30), (None, 0, 200)], target=(0, 0, height),
                      distance=distance, elevation=20)


if __name__ == "__main__":
    main()
