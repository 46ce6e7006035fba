"""The army truck and the jeep, each with its burned hull as a model of its own.

Each wheel is its own node with its pivot on the axle, so the game can turn it; the body is
one node. A vehicle's own left is +X in the file, its front +Z.

blender --background --factory-startup --python tools/models/vehicles.py [-- Name ...]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import preview  # noqa: E402
from kit import Builder, material  # noqa: E402


def P(x, u, f):
    """Vehicle terms (side, up, forward) to Blender's axes (forward is -Y)."""
    return (x, -f, u)


def S(x, u, f):
    """A size in vehicle terms."""
    return (x, f, u)


def wheel(root, name, x, u, f, radius, width, tyre, hub):
    b = Builder()
    b.cylinder(tyre, P(x, u, f), radius, width, axis="X", sides=12)
    side = 1 if x > 0 else -1
    b.cylinder(hub, P(x + side * width / 2, u, f), radius * 0.5, 0.02, axis="X", sides=8)
    return b.to_object(name, origin=P(x, u, f), parent=root)


def wheels(root, track, u, front, back, radius, width, tyre, hub):
    for end, f in (("Front", front), ("Back", back)):
        for side, tag in ((1, "Left"), (-1, "Right")):
            wheel(root, "Wheel" + end + tag, side * track, u, f, radius, width, tyre, hub)


def truck():
    kit.fresh_scene()
    root = kit.empty("Vehicle", (0, 0, 0))
    paint = material("Paint", (0.33, 0.36, 0.22))
    dark = material("Undercarriage", (0.12, 0.12, 0.1))
    glass = material("Glass", (0.2, 0.26, 0.3), roughness=0.2)
    canvas = material("Canvas", (0.4, 0.4, 0.28))
    lamp = material("Headlamp", (0.9, 0.88, 0.75), emission=(0.3, 0.3, 0.25))
    tyre = material("Tyre", (0.08, 0.08, 0.08))
    hub = material("Hub", (0.3, 0.32, 0.22))
    b = Builder()
    b.box(dark, P(0, 0.72, 0), S(1.7, 0.3, 4.4))  # frame
    b.box(paint, P(0, 1.05, 1.55), S(1.9, 0.7, 1.5))  # engine and front
    b.box(paint, P(0, 1.75, 1.3), S(1.9, 0.8, 1.0), taper=(1.0, 0.92))  # cab
    b.box(glass, P(0, 1.85, 1.83), S(1.6, 0.5, 0.04), rotation=(-10, 0, 0))
    for side in (1, -1):
        b.box(glass, P(side * 0.955, 1.85, 1.3), S(0.02, 0.45, 0.6))
        b.box(paint, P(side * 0.97, 0.98, 1.5), S(0.06, 0.12, 1.1))  # mudguard
        b.box(lamp, P(side * 0.7, 1.05, 2.31), S(0.22, 0.16, 0.03))
    b.box(dark, P(0, 0.95, 2.3), S(1.4, 0.4, 0.05))  # grille
    b.box(paint, P(0, 1.0, -0.85), S(1.95, 0.25, 2.9))  # bed floor
    for side in (1, -1):
        b.box(paint, P(side * 0.95, 1.35, -0.85), S(0.05, 0.45, 2.9))
    b.box(paint, P(0, 1.35, -2.28), S(1.95, 0.45, 0.05))
    # The canvas cover over hoops.
    b.box(canvas, P(0, 1.95, -0.85), S(1.98, 0.8, 2.9), taper=(0.9, 1.0))
    b.to_object("Body", parent=root)
    wheels(root, 0.92, 0.45, 1.5, -1.4, 0.45, 0.3, tyre, hub)
    kit.export("Vehicle")
    return root


def truck_burned():
    kit.fresh_scene()
    root = kit.empty("VehicleBurned", (0, 0, 0))
    char = material("Charred", (0.1, 0.09, 0.08), roughness=1.0)
    rust = material("Rust", (0.32, 0.18, 0.1), roughness=1.0)
    ash = material("Ash", (0.25, 0.24, 0.22), roughness=1.0)
    b = Builder()
    b.box(char, P(0, 0.45, 0), S(1.7, 0.3, 4.3), rotation=(0, 4, 0))
    b.box(rust, P(0, 0.85, 1.5), S(1.8, 0.6, 1.4), rotation=(3, 3, 0))
    b.box(char, P(0.05, 1.45, 1.35), S(1.75, 0.7, 0.95), rotation=(6, -3, 2), taper=(0.85, 0.8))
    b.box(rust, P(0, 0.8, -0.8), S(1.9, 0.15, 2.7), rotation=(-2, 5, 0))
    for side in (1, -1):
        b.box(char, P(side * 0.93, 1.05, -0.8), S(0.05, 0.4, 2.5), rotation=(0, side * 12, 0))
    for u in (-0.2, 0.4):  # bare hoops of the burned cover
        b.limb(ash, P(-0.9, 1.25, u - 0.6), P(0, 1.85, u - 0.65), 0.03, sides=4)
        b.limb(ash, P(0, 1.85, u - 0.65), P(0.85, 1.2, u - 0.55), 0.03, sides=4)
    for end, f in ((1.5, 1.5), (-1.4, -1.4)):  # wheel rims on the ground
        for side in (1, -1):
            b.cylinder(ash, P(side * 0.92, 0.3, f), 0.3, 0.2, axis="X", sides=8)
    b.to_object("Hull", parent=root)
    kit.export("VehicleBurned")


def jeep():
    kit.fresh_scene()
    root = kit.empty("Jeep", (0, 0, 0))
    paint = material("Paint", (0.38, 0.4, 0.27))
    dark = material("Undercarriage", (0.12, 0.12, 0.1))
    glass = material("Glass", (0.22, 0.28, 0.32), roughness=0.2)
    seat = material("Seat", (0.2, 0.16, 0.12))
    lamp = material("Headlamp", (0.9, 0.88, 0.75), emission=(0.3, 0.3, 0.25))
    tyre = material("Tyre", (0.08, 0.08, 0.08))
    hub = material("Hub", (0.34, 0.36, 0.24))
    b = Builder()
    b.box(dark, P(0, 0.5, 0.05), S(1.4, 0.2, 3.4))
    b.box(paint, P(0, 0.8, -0.3), S(1.65, 0.55, 2.4))  # tub
    b.box(paint, P(0, 0.92, 1.35), S(1.45, 0.38, 1.0))  # bonnet
    b.box(dark, P(0, 0.88, 1.86), S(1.15, 0.33, 0.04))  # grille
    for side in (1, -1):
        b.box(lamp, P(side * 0.45, 0.95, 1.88), S(0.16, 0.16, 0.03))
        b.box(paint, P(side * 0.8, 0.72, 1.2), S(0.22, 0.06, 0.8))  # wings over the wheels
        b.box(paint, P(side * 0.8, 0.72, -1.1), S(0.22, 0.06, 0.8))
    b.box(glass, P(0, 1.38, 0.8), S(1.5, 0.45, 0.03), rotation=(-10, 0, 0))
    b.box(dark, P(0, 1.62, 0.77), S(1.55, 0.05, 0.06))
    b.box(seat, P(0, 1.15, 0.1), S(1.35, 0.45, 0.15))
    b.box(seat, P(0, 1.15, -0.85), S(1.35, 0.4, 0.15))
    # Roll bar.
    for side in (1, -1):
        b.limb(dark, P(side * 0.75, 1.05, -0.9), P(side * 0.75, 1.6, -0.9), 0.04, sides=6)
    b.limb(dark, P(-0.75, 1.6, -0.9), P(0.75, 1.6, -0.9), 0.04, sides=6)
    b.cylinder(tyre, P(0, 0.95, -1.62), 0.33, 0.2, axis="Y", sides=12)  # spare wheel
    b.to_object("Body", parent=root)
    wheels(root, 0.82, 0.35, 1.2, -1.1, 0.35, 0.25, tyre, hub)
    kit.export("Jeep")


def jeep_burned():
    kit.fresh_scene()
    root = kit.empty("JeepBurned", (0, 0, 0))
    char = material("Charred", (0.1, 0.09, 0.08), roughness=1.0)
    rust = material("Rust", (0.32, 0.18, 0.1), roughness=1.0)
    b = Builder()
    b.box(char, P(0, 0.4, 0), S(1.4, 0.2, 3.3), rotation=(0, 5, 0))
    b.box(rust, P(0, 0.68, -0.3), S(1.6, 0.45, 2.3), rotation=(2, 5, 0), taper=(0.95, 0.95))
    b.box(char, P(0, 0.75, 1.3), S(1.4, 0.3, 0.9), rotation=(-4, 4, 0))
    b.box(rust, P(0, 1.1, 0.7), S(1.4, 0.35, 0.04), rotation=(-25, 0, 0))  # windscreen frame
    b.limb(char, P(-0.72, 0.9, -0.9), P(0.3, 1.3, -0.95), 0.04, sides=5)  # bent roll bar
    for f in (1.2, -1.1):
        for side in (1, -1):
            b.cylinder(rust, P(side * 0.8, 0.22, f), 0.22, 0.16, axis="X", sides=8)
    b.to_object("Hull", parent=root)
    kit.export("JeepBurned")


def look(name, distance=9.0):
    preview.sheet(name, [(None, 0, 35), (None, 0, 150), (None, 0, 270)], target=(0, 0, 1.0),
                  distance=distance, elevation=20)


def main():
    for name, make in (("Vehicle", truck), ("VehicleBurned", truck_burned), ("Jeep", jeep),
                       ("JeepBurned", jeep_burned)):
        if kit.wanted([name]):
            make()
            look(name)


if __name__ == "__main__":
    main()
