"""The guard dog: a shepherd, black saddle on tan, rigged and skinned, with the clips of its
controller (Idle, Walk, GallopWalk, Die, AttackCrouch).

blender --background --factory-startup --python tools/models/dog.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import preview  # noqa: E402
import rig  # noqa: E402
from kit import Builder, material  # noqa: E402
from rig import mix  # noqa: E402

# Facing -Y: the hips at +Y, the head at -Y.
HIPS_Y, SHOULDER_Y, BACK = 0.28, -0.2, 0.58
LEG_X = 0.085

BONES = [
    ("Body", None, (0, HIPS_Y, BACK - 0.03), (0, 0.02, BACK), True),
    ("Chest", "Body", (0, 0.02, BACK), (0, SHOULDER_Y - 0.08, BACK + 0.02), True),
    ("Neck", "Chest", (0, SHOULDER_Y - 0.08, BACK + 0.04), (0, -0.36, 0.76), True),
    ("Head", "Neck", (0, -0.36, 0.78), (0, -0.45, 0.8), True),
    ("Snout", "Head", (0, -0.45, 0.77), (0, -0.6, 0.73), True),
    ("EarLeft", "Head", (0.05, -0.37, 0.86), (0.06, -0.36, 0.97), True),
    ("EarRight", "Head", (-0.05, -0.37, 0.86), (-0.06, -0.36, 0.97), True),
    ("Tail", "Body", (0, HIPS_Y + 0.05, BACK), (0, HIPS_Y + 0.32, BACK - 0.2), True),
]
for side, tag in ((1, "Left"), (-1, "Right")):
    x = LEG_X * side
    BONES += [
        ("LegBack" + tag, "Body", (x, HIPS_Y, 0.5), (x, HIPS_Y + 0.06, 0.27), True),
        ("LegBack" + tag + "Lower", "LegBack" + tag, (x, HIPS_Y + 0.06, 0.27), (x, HIPS_Y + 0.02, 0.02), True),
        ("LegFront" + tag, "Chest", (x, SHOULDER_Y, 0.5), (x, SHOULDER_Y, 0.27), True),
        ("LegFront" + tag + "Lower", "LegFront" + tag, (x, SHOULDER_Y, 0.27), (x, SHOULDER_Y - 0.01, 0.02), True),
    ]


def body(b):
    tan = material("Tan", (0.66, 0.48, 0.28))
    saddle = material("Saddle", (0.12, 0.1, 0.09))
    dark = material("Nose", (0.05, 0.05, 0.05), roughness=0.4)
    light = material("Belly", (0.76, 0.6, 0.4))
    # Hindquarters, ribcage and the black saddle over them.
    b.box(tan, (0, HIPS_Y - 0.02, BACK - 0.06), (0.19, 0.2, 0.2), bone="Body", taper=(1.05, 1.0))
    b.box(light, (0, 0.05, BACK - 0.1), (0.17, 0.3, 0.16), bone="Body", taper=(1.1, 1.0))
    b.box(tan, (0, SHOULDER_Y + 0.02, BACK - 0.06), (0.22, 0.26, 0.26), bone="Chest", taper=(1.0, 1.0))
    b.box(saddle, (0, 0.07, BACK + 0.02), (0.2, 0.5, 0.06), bone="Body")
    b.box(saddle, (0, -0.12, BACK + 0.02), (0.225, 0.2, 0.08), bone="Chest")
    # Neck, head, muzzle, nose, ears.
    b.limb(tan, (0, SHOULDER_Y - 0.1, BACK - 0.0), (0, -0.38, 0.78), 0.085, 0.07, sides=6, bone="Neck")
    b.limb(saddle, (0, SHOULDER_Y - 0.07, BACK + 0.05), (0, -0.34, 0.82), 0.05, 0.035, sides=5, bone="Neck")
    b.box(tan, (0, -0.42, 0.8), (0.15, 0.15, 0.13), bone="Head", taper=(0.9, 0.95))
    b.box(saddle, (0, -0.41, 0.86), (0.13, 0.1, 0.03), bone="Head")
    b.box(tan, (0, -0.53, 0.76), (0.075, 0.15, 0.07), bone="Snout", taper=(0.9, 0.9))
    b.box(dark, (0, -0.6, 0.78), (0.04, 0.03, 0.03), bone="Snout")
    b.box(dark, (0, -0.54, 0.725), (0.06, 0.11, 0.02), bone="Snout")  # jaw line
    eye = material("DogEyes", (0.15, 0.08, 0.02))
    for side, tag in ((1, "Left"), (-1, "Right")):
        b.box(eye, (0.055 * side, -0.48, 0.83), (0.02, 0.02, 0.02), bone="Head")
        b.limb(saddle, (0.05 * side, -0.37, 0.85), (0.065 * side, -0.36, 0.98), 0.035, 0.005, sides=3,
               bone="Ear" + tag)
    b.limb(tan, (0, HIPS_Y + 0.05, BACK), (0, HIPS_Y + 0.2, BACK - 0.1), 0.035, 0.03, sides=5, bone="Tail")
    b.limb(saddle, (0, HIPS_Y + 0.2, BACK - 0.1), (0, HIPS_Y + 0.33, BACK - 0.24), 0.03, 0.012, sides=5,
           bone="Tail")
    # Legs: thigh, lower leg, paw.
    for side, tag in ((1, "Left"), (-1, "Right")):
        x = LEG_X * side
        b.limb(tan, (x, HIPS_Y - 0.02, 0.52), (x, HIPS_Y + 0.06, 0.27), 0.06, 0.04, sides=5, bone="LegBack" + tag)
        b.limb(tan, (x, HIPS_Y + 0.06, 0.27), (x, HIPS_Y + 0.02, 0.04), 0.03, 0.025, sides=5,
               bone="LegBack" + tag + "Lower")
        b.box(light, (x, HIPS_Y - 0.0, 0.02), (0.05, 0.08, 0.04), bone="LegBack" + tag + "Lower")
        b.limb(tan, (x, SHOULDER_Y, 0.5), (x, SHOULDER_Y, 0.27), 0.05, 0.035, sides=5, bone="LegFront" + tag)
        b.limb(tan, (x, SHOULDER_Y, 0.27), (x, SHOULDER_Y - 0.01, 0.04), 0.03, 0.025, sides=5,
               bone="LegFront" + tag + "Lower")
        b.box(light, (x, SHOULDER_Y - 0.03, 0.02), (0.05, 0.08, 0.04), bone="LegFront" + tag + "Lower")


def leg_pose(prefix, swing, bend):
    return {prefix: (swing, 0, 0), prefix + "Lower": (bend, 0, 0)}


def gait(phase, swing, lift, offsets, bob, spine=0.0):
    """Each leg swings `swing` degrees either way at its own phase offset; as it comes forward
    a front paw folds back under the wrist, a back paw tucks the other way at the hock."""
    pose = {"Root": (0, 0, -bob * abs(math.sin(2 * math.pi * phase)))}
    for leg, offset in offsets.items():
        p = (phase + offset) % 1.0
        a = -swing * math.cos(2 * math.pi * p)
        fold = lift * max(0.0, math.sin(2 * math.pi * (p - 0.5)))
        pose.update(leg_pose(leg, a, -0.6 * fold if "Back" in leg else fold))
    pose["Chest"] = (spine * math.sin(2 * math.pi * phase), 0, 0)
    pose["Tail"] = (10, 0, 15 * math.sin(2 * math.pi * phase))
    return pose


def clips(arm):
    rig.clip(arm, "Idle", 2.0, [
        (0.0, {"Tail": (20, 0, -12), "Head": (0, 0, 0), "Neck": (0, 0, 0)}),
        (0.5, {"Tail": (20, 0, 12), "Head": (-5, 0, 8), "Chest": (-1, 0, 0)}),
        (1.0, {"Tail": (20, 0, -12), "Head": (-3, 0, 12), "EarLeft": (-10, 0, 0)}),
        (1.5, {"Tail": (20, 0, 12), "Head": (0, 0, 4), "Chest": (-1, 0, 0)})], loop=True)
    walk = {"LegFrontLeft": 0.0, "LegBackRight": 0.25, "LegFrontRight": 0.5, "LegBackLeft": 0.75}
    rig.clip(arm, "Walk", 0.7, [(0.7 * i / 8, mix(gait(i / 8, 18, 40, walk, 0.015), {"Head": (5, 0, 0)}))
                                for i in range(8)], loop=True)
    # A rotary gallop: the front pair close together, the back pair half a stride later.
    gallop = {"LegFrontLeft": 0.0, "LegFrontRight": 0.1, "LegBackLeft": 0.5, "LegBackRight": 0.6}
    rig.clip(arm, "GallopWalk", 0.35, [(0.35 * i / 7, mix(gait(i / 7, 35, 60, gallop, 0.05, spine=8),
                                                            {"Neck": (10 * math.sin(2 * math.pi * i / 7), 0, 0),
                                                             "EarLeft": (30, 0, 0), "EarRight": (30, 0, 0)}))
                                       for i in range(7)], loop=True)
    crouch = {"Root": (0, 0.04, -0.05), "Body": (-6, 0, 0), "Chest": (14, 0, 0), "Neck": (-20, 0, 0),
              "Head": (8, 0, 0), "Snout": (-8, 0, 0), "EarLeft": (40, 0, 0), "EarRight": (40, 0, 0),
              "Tail": (40, 0, 0),
              "LegFrontLeft": (-25, 0, 0), "LegFrontLeftLower": (45, 0, 0),
              "LegFrontRight": (-15, 0, 0), "LegFrontRightLower": (40, 0, 0),
              "LegBackLeft": (-30, 0, 0), "LegBackLeftLower": (40, 0, 0),
              "LegBackRight": (-30, 0, 0), "LegBackRightLower": (40, 0, 0)}
    rig.clip(arm, "AttackCrouch", 0.6, [(0.0, {}), (0.3, mix(crouch, {"Snout": (-10, 0, 0)})),
                                        (0.45, crouch), (0.6, mix(crouch, {"Snout": (-12, 0, 0)}))])
    # Falls onto its right side, legs out.
    down = {"Root": (0, 0.0, -0.4), "Body": (0, -88, 0), "Neck": (-15, 0, -10), "Head": (20, 0, 0),
            "Tail": (40, 0, 0), "EarLeft": (30, 0, 0), "EarRight": (30, 0, 0),
            "LegFrontLeft": (-30, 0, 0), "LegFrontLeftLower": (-20, 0, 0),
            "LegFrontRight": (-15, 0, 0), "LegBackLeft": (30, 0, 0), "LegBackLeftLower": (20, 0, 0),
            "LegBackRight": (15, 0, 0)}
    rig.clip(arm, "Die", 0.8, [(0.0, {}), (0.2, {"Root": (0, 0, -0.08), "Chest": (-15, 0, 0), "Neck": (-25, 0, 0),
                                              "LegFrontLeft": (-20, 0, 0), "LegFrontRight": (-20, 0, 0)}),
                               (0.5, mix(down, {"Root": (0, 0, 0.12), "Body": (0, 30, 0)})),
                               (0.7, mix(down, {"Root": (0, 0, 0.02)})), (0.8, down)])


def main():
    kit.fresh_scene()
    arm = rig.armature("GuardDogRig", BONES)
    arm.name = "GuardDog"
    b = Builder()
    body(b)
    mesh = b.to_object("GuardDogMesh")
    rig.skin(mesh, arm)
    clips(arm)
    kit.export("GuardDog", animations=True)
    print("GuardDog: %d triangles" % kit.triangles(mesh))
    preview.sheet("GuardDog", [(None, 0, 60), ("Idle", 0.5, 30), ("Walk", 0.2, 90), ("GallopWalk", 0.1, 90),
                               ("GallopWalk", 0.25, 90), ("AttackCrouch", 0.6, 40), ("Die", 0.8, 60)],
                  arm, target=(0, 0, 0.45), distance=2.4)


if __name__ == "__main__":
    main()
