"""The people: enemy soldiers in their variants, the sniper (player and ally), the hostage.

blender --background --factory-startup --python tools/models/humans.py [-- Name ...]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402

import kit  # noqa: E402
import preview  # noqa: E402
import rifles  # noqa: E402
import rig  # noqa: E402
from body import Outfit, build  # noqa: E402
from poses import (LOW_READY, SHOULDERED, breathing, cycle, fall_forward, legs,  # noqa: E402
                   mix)

OLIVE = (0.34, 0.37, 0.24)
DARK_OLIVE = (0.24, 0.27, 0.17)

SOLDIERS = {
    "Soldier": Outfit(shirt=OLIVE, trousers=DARK_OLIVE, vest=(0.22, 0.25, 0.16),
                      headgear="helmet", headgear_colour=(0.27, 0.31, 0.19),
                      gloves=(0.15, 0.13, 0.1)),
    "SoldierHelmet": Outfit(shirt=(0.30, 0.30, 0.28), trousers=(0.22, 0.22, 0.22),
                            vest=(0.14, 0.15, 0.14), gear=(0.1, 0.1, 0.1), headgear="helmet",
                            headgear_colour=(0.18, 0.19, 0.17), gloves=(0.08, 0.08, 0.08),
                            bulk=1.12, backpack=True),
    "SoldierCap": Outfit(shirt=(0.42, 0.40, 0.30), trousers=(0.30, 0.30, 0.22), vest=None,
                         headgear="cap", headgear_colour=(0.28, 0.30, 0.2), bulk=0.94,
                         skin=(0.62, 0.45, 0.33)),
    "DesertSoldier": Outfit(shirt=(0.72, 0.62, 0.45), trousers=(0.62, 0.53, 0.38),
                            vest=(0.5, 0.43, 0.3), gear=(0.36, 0.3, 0.22), headgear="helmet",
                            headgear_colour=(0.66, 0.57, 0.42), gloves=(0.4, 0.33, 0.25),
                            skin=(0.58, 0.42, 0.3)),
}


def soldier_clips(arm):
    """The enemy soldier's controller: Idle, Walk, Aim, HoldHostage, Run (states), Die and
    StabHostage (clips)."""
    rig.clip(arm, "Idle", 2.0, breathing(2.0, LOW_READY), loop=True)
    rig.clip(arm, "Walk", 1.0, cycle(1.0, 8, lambda p: mix(
        LOW_READY, legs(p, 24, 40, 6, 0.03), {"Chest": (3, 0, 0)})), loop=True)
    rig.clip(arm, "Run", 0.6, cycle(0.6, 8, lambda p: mix(
        LOW_READY, {"ArmRight": (-10, 0, 0), "ArmLeft": (-10, 0, 0)},
        legs(p, 40, 85, 15, 0.06, lean=8), {"Chest": (6, 0, 0), "Head": (-8, 0, 0),
                                            "Root": (0, 0, -0.04)})), loop=True)
    rig.clip(arm, "Aim", 1.0, breathing(1.0, mix(SHOULDERED, {
        "LegLeft": (-8, 0, 0), "ShinLeft": (10, 0, 0), "LegRight": (6, 0, 0)}), 1.0), loop=True)
    hold = {"ArmLeft": (-70, 0, -40), "ForearmLeft": (-40, 0, -70),
            "ArmRight": (-35, 0, 20), "ForearmRight": (-70, 0, 40), "HandRight": (-20, 0, 0),
            "Chest": (5, 0, 0), "LegLeft": (-10, 0, 0), "ShinLeft": (12, 0, 0),
            "LegRight": (8, 0, 0)}
    rig.clip(arm, "HoldHostage", 2.0, [
        (0.0, hold), (1.0, mix(hold, {"Chest": (-2, 0, 6), "Head": (0, 0, -10),
                                      "Root": (0.02, 0, 0)}))], loop=True)
    raised = mix(hold, {"ArmRight": (-80, 0, -10), "ForearmRight": (-40, 0, 0),
                        "Chest": (-6, 0, -15)})
    struck = mix(hold, {"ArmRight": (-10, 0, 10), "ForearmRight": (10, 0, 10),
                        "Chest": (14, 0, 15)})
    rig.clip(arm, "StabHostage", 1.0, [(0.0, hold), (0.35, raised), (0.5, struck),
                                       (0.7, struck), (1.0, hold)])
    rig.clip(arm, "Die", 1.2, fall_forward(1.2, LOW_READY))


def make_soldier(name):
    kit.fresh_scene()
    arm, mesh = build(name, SOLDIERS[name])
    soldier_clips(arm)
    kit.export(name, animations=True)
    print("%s: %d triangles" % (name, kit.triangles(mesh)))
    if preview.enabled():
        rifles.hold(rifles.carbine()[0], bpy.data.objects["WeaponSocket"])
    preview.sheet(name, [(None, 0, 0), ("Idle", 0, 20), ("Walk", 0.25, 90), ("Run", 0.15, 90),
                         ("Aim", 0, 30), ("HoldHostage", 0, 40), ("StabHostage", 0.5, 60),
                         ("Die", 1.2, 60)], arm)


def main():
    for name in kit.wanted(list(SOLDIERS)):
        make_soldier(name)


if __name__ == "__main__":
    main()
