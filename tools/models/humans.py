"""The people: enemy soldiers in their variants, the sniper (player and ally), the hostage.

blender --background --factory-startup --python tools/models/humans.py [-- Name ...]
"""
import math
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


SNIPERS = {
    # The player: woodland greens under a hood.
    "SniperBody": Outfit(shirt=(0.28, 0.33, 0.2), trousers=(0.3, 0.28, 0.2),
                         vest=(0.36, 0.34, 0.22), gear=(0.2, 0.18, 0.13), headgear="hood",
                         headgear_colour=(0.3, 0.35, 0.2), gloves=(0.2, 0.17, 0.12),
                         backpack=True),
    # The ally: sand and brown under a wide-brimmed hat, told apart from the player at a glance.
    "SniperBodyAlly": Outfit(shirt=(0.62, 0.52, 0.36), trousers=(0.45, 0.36, 0.25),
                             vest=(0.4, 0.3, 0.2), gear=(0.28, 0.2, 0.14), headgear="boonie",
                             headgear_colour=(0.55, 0.46, 0.3), gloves=(0.3, 0.22, 0.15),
                             skin=(0.7, 0.52, 0.4), backpack=True),
}

RELAXED = {"ArmLeft": (-4, -6, 0), "ForearmLeft": (-12, 0, 0),
           "ArmRight": (-4, 6, 0), "ForearmRight": (-12, 0, 0)}
# The right hand up at the rifle slung across the back (BackSocket), the left at the belt.
REACH_BACK = {"ArmRight": (-150, 30, 0), "ForearmRight": (-90, 0, 0), "HandRight": (0, 0, 0),
              "ArmLeft": (-10, -10, 0), "ForearmLeft": (-30, 0, 0), "Chest": (-4, 0, 12),
              "Head": (0, 0, -10)}
KNIFE_READY = {"ArmRight": (-30, 10, 0), "ForearmRight": (-65, 0, 0),
               "ArmLeft": (-20, -5, 0), "ForearmLeft": (-50, 0, -20)}
CROUCHED = {"Root": (0, 0.08, -0.36), "Hips": (10, 0, 0), "Chest": (5, 0, 0), "Head": (-15, 0, 0),
            "LegLeft": (-95, 0, 0), "ShinLeft": (95, 0, 0), "FootLeft": (0, 0, 0),
            "LegRight": (-20, 0, 0), "ShinRight": (115, 0, 0), "FootRight": (-10, 0, 0)}


def arm_swing(p, amount):
    a = amount * math.cos(2 * math.pi * p)
    return {"ArmLeft": (a, -6, 0), "ArmRight": (-a, 6, 0),
            "ForearmLeft": (-15 - max(0, -a) * 0.6, 0, 0), "ForearmRight": (-15 - max(0, a) * 0.6, 0, 0)}


def sniper_clips(arm):
    """The sniper's own controller (Idle, Walk, Aim, Crouch, Die, TakeRifle, PutRifle) and the
    moves of the rifle's controller shown on the body (ScopeIn, Run, KnifeWalk, TakeSniper,
    Reload, Stab). The rifle changes hands at the events' times: it leaves the back at
    OnTakeRifle (0.45 s) and reaches it at OnPutRifle (0.55 s); the reload's hands are back on
    the rifle at OnReloaded, the clip's end."""
    rig.clip(arm, "Idle", 2.0, breathing(2.0, RELAXED), loop=True)
    rig.clip(arm, "Walk", 0.9, cycle(0.9, 8, lambda p: mix(
        arm_swing(p, 22), legs(p, 24, 40, 6, 0.03))), loop=True)
    rig.clip(arm, "Aim", 1.0, breathing(1.0, mix(SHOULDERED, {
        "LegLeft": (-8, 0, 0), "ShinLeft": (10, 0, 0), "LegRight": (6, 0, 0)}), 1.0), loop=True)
    rig.clip(arm, "Crouch", 0.5, [(0.0, RELAXED), (0.5, mix(CROUCHED, LOW_READY))])
    rig.clip(arm, "Die", 1.5, fall_forward(1.5, RELAXED))
    rig.clip(arm, "TakeRifle", 1.0, [(0.0, RELAXED), (0.3, mix(REACH_BACK, {"ArmRight": (20, 0, 0)})),
                                     (0.45, REACH_BACK), (0.75, mix(LOW_READY, {"ArmRight": (-40, 0, 0)})),
                                     (1.0, LOW_READY)])
    rig.clip(arm, "PutRifle", 1.0, [(0.0, LOW_READY), (0.3, mix(LOW_READY, {"ArmRight": (-60, 0, 0)})),
                                    (0.55, REACH_BACK), (0.75, mix(REACH_BACK, {"ArmRight": (30, 0, 0)})),
                                    (1.0, RELAXED)])
    rig.clip(arm, "ScopeIn", 0.3, [(0.0, LOW_READY), (0.3, SHOULDERED)])
    rig.clip(arm, "Run", 0.6, cycle(0.6, 8, lambda p: mix(
        LOW_READY, {"ArmRight": (-10, 0, 0), "ArmLeft": (-10, 0, 0)},
        legs(p, 40, 85, 15, 0.06, lean=8), {"Chest": (6, 0, 0), "Head": (-8, 0, 0),
                                            "Root": (0, 0, -0.04)})), loop=True)
    rig.clip(arm, "KnifeWalk", 1.0, cycle(1.0, 8, lambda p: mix(
        KNIFE_READY, legs(p, 22, 40, 8, 0.03), {"Chest": (6, 0, 0)})), loop=True)
    lowered = mix(LOW_READY, {"ArmRight": (15, 0, 0), "ArmLeft": (15, 0, 0), "Chest": (-3, 0, 0)})
    rig.clip(arm, "TakeSniper", 0.5, [(0.0, lowered), (0.5, LOW_READY)])
    bolt = mix(SHOULDERED, {"ArmLeft": (35, 0, 20), "ForearmLeft": (-30, 0, 25), "Head": (6, 0, 0)})
    rig.clip(arm, "Reload", 1.5, [(0.0, SHOULDERED), (0.3, mix(SHOULDERED, {"ArmRight": (25, 0, 0)})),
                                  (0.55, bolt), (0.8, mix(bolt, {"ForearmLeft": (20, 0, 0)})),
                                  (1.1, bolt), (1.5, SHOULDERED)])
    drawn = mix(KNIFE_READY, {"ArmRight": (30, 0, 0), "ForearmRight": (-40, 0, 0), "Chest": (-5, 0, -15)})
    thrust = mix(KNIFE_READY, {"ArmRight": (-50, 0, 0), "ForearmRight": (50, 0, 0), "Chest": (12, 0, 15),
                               "LegLeft": (-20, 0, 0), "ShinLeft": (20, 0, 0)})
    rig.clip(arm, "Stab", 0.8, [(0.0, KNIFE_READY), (0.25, drawn), (0.4, thrust), (0.55, thrust),
                                (0.8, KNIFE_READY)])


def make_sniper(name):
    kit.fresh_scene()
    arm, mesh = build(name, SNIPERS[name])
    sniper_clips(arm)
    kit.export(name, animations=True)
    print("%s: %d triangles" % (name, kit.triangles(mesh)))
    if preview.enabled():
        kit_rifle = rifles.RIFLES["Rifle2"]
        rifles.hold(rifles.sniper_rifle("Rifle2", kit_rifle), bpy.data.objects["WeaponSocket"])
    preview.sheet(name, [("Idle", 0, 20), ("Walk", 0.2, 90), ("Aim", 0, 40), ("Crouch", 0.5, 60),
                         ("TakeRifle", 0.45, 150), ("Reload", 0.6, 40), ("Stab", 0.45, 70),
                         ("Die", 1.5, 60)], arm)


HOSTAGE = Outfit(skin=(0.78, 0.6, 0.47), shirt=(0.82, 0.8, 0.74), trousers=(0.25, 0.32, 0.48),
                 boots=(0.3, 0.22, 0.15), headgear="none", headgear_colour=(0.2, 0.14, 0.1),
                 bulk=0.92)


def bonds(b, h):
    """Rope at the wrists and ankles, a blindfold: bound at a glance, even through a scope."""
    rope = kit.material("Rope", (0.72, 0.62, 0.42))
    for side, tag in ((1, "Left"), (-1, "Right")):
        b.limb(rope, (0.22 * side, 0.0, 0.95 * h), (0.22 * side, 0.0, 0.9 * h), 0.05, sides=6,
               bone="Forearm" + tag)
        b.limb(rope, (0.10 * side, 0.02, 0.2 * h), (0.10 * side, 0.02, 0.15 * h), 0.068, sides=6,
               bone="Shin" + tag)
    cloth = kit.material("Blindfold", (0.85, 0.85, 0.8))
    b.box(cloth, (0, -0.005, 1.68 * h), (0.185, 0.205, 0.04 * h), bone="Head")


KNEELING = {"Root": (0, 0, -0.40), "LegLeft": (-5, 0, 0), "ShinLeft": (88, 0, 0),
            "FootLeft": (50, 0, 0), "LegRight": (-5, 0, 0), "ShinRight": (88, 0, 0),
            "FootRight": (50, 0, 0), "Chest": (8, 0, 0), "Head": (12, 0, 0),
            # Wrists tied behind the back.
            "ArmLeft": (25, -8, 0), "ForearmLeft": (40, 55, 0),
            "ArmRight": (25, 8, 0), "ForearmRight": (40, -55, 0)}


def hostage_clips(arm):
    """Bound (kneeling, rocking a little, looped) and Release (gets up, hands free)."""
    rig.clip(arm, "Bound", 2.0, [(0.0, KNEELING), (0.7, mix(KNEELING, {"Chest": (5, 0, 4), "Head": (6, 0, -10)})),
                                 (1.4, mix(KNEELING, {"Chest": (2, 0, -4), "Head": (-4, 0, 10)}))], loop=True)
    rising = {"Root": (0, -0.05, -0.25), "Hips": (20, 0, 0), "Chest": (15, 0, 0),
              "LegLeft": (-80, 0, 0), "ShinLeft": (85, 0, 0), "LegRight": (-15, 0, 0),
              "ShinRight": (95, 0, 0), "FootRight": (10, 0, 0),
              "ArmLeft": (-20, -10, 0), "ForearmLeft": (-30, 0, 0),
              "ArmRight": (-20, 10, 0), "ForearmRight": (-30, 0, 0)}
    rig.clip(arm, "Release", 1.0, [(0.0, KNEELING), (0.25, mix(KNEELING, {"ArmLeft": (-20, -20, 0), "ArmRight": (-20, 20, 0),
                                                                       "ForearmLeft": (-40, -55, 0), "ForearmRight": (-40, 55, 0)})),
                                   (0.6, rising), (1.0, mix(RELAXED, {"Head": (-5, 0, 0)}))])


def make_hostage():
    kit.fresh_scene()
    arm, mesh = build("Hostage", HOSTAGE, bonds)
    hostage_clips(arm)
    kit.export("Hostage", animations=True)
    print("Hostage: %d triangles" % kit.triangles(mesh))
    preview.sheet("Hostage", [(None, 0, 20), ("Bound", 0, 30), ("Bound", 0, 150), ("Release", 0.6, 60),
                              ("Release", 1.0, 20)], arm)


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
    for name in kit.wanted(list(SNIPERS)):
        make_sniper(name)
    if kit.wanted(["Hostage"]):
        make_hostage()


if __name__ == "__main__":
    main()
