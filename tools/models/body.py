"""The human figure every character shares: its skeleton and a low-poly body dressed by an
outfit (colours, headgear, vest, build)."""
from dataclasses import dataclass, field

from kit import Builder, empty, material
import rig


@dataclass
class Outfit:
    skin: tuple = (0.80, 0.62, 0.48)
    shirt: tuple = (0.33, 0.36, 0.24)
    trousers: tuple = (0.30, 0.32, 0.22)
    boots: tuple = (0.12, 0.10, 0.08)
    vest: tuple = None
    gear: tuple = (0.22, 0.22, 0.16)
    headgear: str = "helmet"  # helmet, cap, beret, hood, none
    headgear_colour: tuple = (0.30, 0.34, 0.22)
    gloves: tuple = None
    bulk: float = 1.0  # torso and limb thickness
    height: float = 1.0  # every height scales with this
    backpack: bool = False
    extra: list = field(default_factory=list)


# Joint positions of a 1.8 m figure (x to the character's left, z up, facing -Y).
SHOULDER = (0.19, 0.0, 1.43)
ELBOW = (0.21, 0.02, 1.16)
WRIST = (0.22, 0.0, 0.92)
HAND_END = (0.22, -0.01, 0.82)
HIP = (0.095, 0.0, 0.92)
KNEE = (0.10, -0.01, 0.50)
ANKLE = (0.10, 0.02, 0.09)
TOE = (0.10, -0.13, 0.03)


def _mirror(p, side):
    return (p[0] * side, p[1], p[2])


def skeleton(h=1.0):
    """Bones as (name, parent, head, tail, deform): the five the ragdoll uses (Hips, Chest,
    Head, LegLeft, LegRight), the arms and lower legs, and the three sockets (no weights)."""
    def s(p):
        return (p[0], p[1], p[2] * h)
    bones = [
        ("Hips", None, s((0, 0, 0.95)), s((0, 0, 1.08)), True),
        ("Chest", "Hips", s((0, 0, 1.08)), s((0, 0, 1.46)), True),
        ("Head", "Chest", s((0, 0, 1.50)), s((0, 0, 1.78)), True),
    ]
    for side, tag in ((1, "Left"), (-1, "Right")):
        m = lambda p: s(_mirror(p, side))  # noqa: E731
        bones += [
            ("Arm" + tag, "Chest", m(SHOULDER), m(ELBOW), True),
            ("Forearm" + tag, "Arm" + tag, m(ELBOW), m(WRIST), True),
            ("Hand" + tag, "Forearm" + tag, m(WRIST), m(HAND_END), True),
            ("Leg" + tag, "Hips", m(HIP), m(KNEE), True),
            ("Shin" + tag, "Leg" + tag, m(KNEE), m(ANKLE), True),
            ("Foot" + tag, "Shin" + tag, m(ANKLE), m(TOE), True),
        ]
    return bones


def build(name, outfit, extra_parts=None):
    """The armature and its one skinned mesh; returns (armature, mesh)."""
    h = outfit.height
    arm = rig.armature(name + "Rig", skeleton(h))
    arm.name = name
    b = Builder()
    _dress(b, outfit, h)
    if extra_parts is not None:
        extra_parts(b, h)
    mesh = b.to_object(name + "Mesh")
    rig.skin(mesh, arm)
    _sockets(arm, h)
    return arm, mesh


def _sockets(arm, h):
    # The grip sits in the right fist; a rifle's barrel (its +Z) runs along the forearm
    # and its top faces the back of the hand, so a raised forearm points the rifle ahead.
    grip = (-WRIST[0] - 0.005, -0.01, (WRIST[2] - 0.06) * h)
    empty("WeaponSocket", grip, arm, "HandRight", rotation=(90, 0, 0))
    empty("KnifeSocket", grip, arm, "HandRight", rotation=(90, 0, 0))
    # Slung across the back, muzzle up over the left shoulder, the grip where the right hand
    # reaches over its shoulder.
    empty("BackSocket", (-0.04, 0.17, 1.32 * h), arm, "Chest", rotation=(-90, 25, 0))


def _dress(b, o, h):
    bulk = o.bulk
    skin = material("Skin", o.skin)
    shirt = material("Shirt", o.shirt)
    trousers = material("Trousers", o.trousers)
    boots = material("Boots", o.boots, roughness=0.6)
    gear = material("Gear", o.gear)
    hands = material("Gloves", o.gloves) if o.gloves else skin

    def z(v):
        return v * h

    # Pelvis and belt.
    b.box(trousers, (0, 0.0, z(0.97)), (0.33 * bulk, 0.21 * bulk, z(0.20)), bone="Hips")
    b.box(gear, (0, 0.0, z(1.06)), (0.35 * bulk, 0.23 * bulk, z(0.05)), bone="Hips")
    # Torso, narrower at the waist, and the neck.
    b.box(shirt, (0, 0.0, z(1.27)), (0.32 * bulk, 0.20 * bulk, z(0.38)), bone="Chest",
          taper=(1.25, 1.05))
    b.limb(skin, (0, 0.0, z(1.44)), (0, 0.0, z(1.56)), 0.055 * bulk, 0.05, sides=6, bone="Chest")
    if o.vest is not None:
        vest = material("Vest", o.vest)
        b.box(vest, (0, 0.0, z(1.28)), (0.36 * bulk, 0.25 * bulk, z(0.30)), bone="Chest",
              taper=(1.08, 1.0))
        for x in (-0.1, 0.0, 0.1):  # magazine pouches
            b.box(gear, (x * bulk, -0.135 * bulk, z(1.20)), (0.075, 0.04, z(0.09)), bone="Chest")
        b.box(vest, (0, 0.0, z(1.435)), (0.30 * bulk, 0.22 * bulk, z(0.04)), bone="Chest")
    if o.backpack:
        b.box(gear, (0, 0.16 * bulk, z(1.25)), (0.28, 0.13, z(0.34)), bone="Chest")
    # Arms: sleeve, forearm, hand.
    for side, tag in ((1, "Left"), (-1, "Right")):
        def m(p):
            return (p[0] * side, p[1], z(p[2]))
        b.ball(shirt, m((0.185, 0.0, 1.41)), 0.075 * bulk, bone="Chest", segments=6, rings=4)
        b.limb(shirt, m(SHOULDER), m(ELBOW), 0.062 * bulk, 0.052 * bulk, bone="Arm" + tag)
        b.limb(shirt, m(ELBOW), m(WRIST), 0.05 * bulk, 0.042 * bulk, bone="Forearm" + tag)
        b.box(hands, m((0.22, -0.005, 0.865)), (0.06, 0.085, z(0.12)), bone="Hand" + tag,
              taper=(0.9, 0.9))
        # Legs: thigh, shin, boot.
        b.limb(trousers, m(HIP), m(KNEE), 0.085 * bulk, 0.066 * bulk, bone="Leg" + tag)
        b.limb(trousers, m(KNEE), m((0.10, 0.02, 0.17)), 0.064 * bulk, 0.056 * bulk,
               bone="Shin" + tag)
        b.box(boots, m((0.10, 0.02, 0.14)), (0.105, 0.12, z(0.12)), bone="Shin" + tag)
        b.box(boots, m((0.10, -0.04, 0.045)), (0.11, 0.26, z(0.09)), bone="Foot" + tag,
              taper=(1.0, 0.85))
    _head(b, o, h, skin)


def _head(b, o, h, skin):
    def z(v):
        return v * h
    b.box(skin, (0, -0.005, z(1.65)), (0.17, 0.19, z(0.22)), bone="Head", taper=(1.05, 1.05))
    b.box(skin, (0, -0.1, z(1.64)), (0.04, 0.03, z(0.05)), bone="Head")  # nose
    eyes = material("Eyes", (0.08, 0.07, 0.06))
    for x in (-0.04, 0.04):
        b.box(eyes, (x, -0.098, z(1.675)), (0.03, 0.01, z(0.018)), bone="Head")
    kind = o.headgear
    if kind == "none":
        hair = material("Hair", o.headgear_colour)
        b.ball(hair, (0, 0.005, z(1.71)), 0.1, bone="Head", scale=(0.92, 1.05, 0.75), cut_below=-0.1)
        return
    hat = material("Headgear", o.headgear_colour)
    if kind == "helmet":
        b.ball(hat, (0, 0.0, z(1.705)), 0.125, bone="Head", segments=10, rings=6,
               scale=(1.0, 1.08, 0.88), cut_below=-0.05)
        b.limb(hat, (0, 0.0, z(1.695)), (0, 0.0, z(1.715)), 0.135, 0.128, sides=10, bone="Head")
        strap = material("Gear", o.gear)
        for x in (-0.088, 0.088):
            b.box(strap, (x, -0.01, z(1.61)), (0.01, 0.025, z(0.12)), bone="Head")
    elif kind == "cap":
        b.ball(hat, (0, 0.0, z(1.725)), 0.1, bone="Head", segments=8, rings=6,
               scale=(0.95, 1.05, 0.7), cut_below=-0.1)
        b.box(hat, (0, -0.12, z(1.72)), (0.16, 0.09, z(0.018)), bone="Head", rotation=(-8, 0, 0))
    elif kind == "boonie":
        b.ball(hat, (0, 0.0, z(1.735)), 0.1, bone="Head", segments=8, rings=6,
               scale=(0.95, 1.05, 0.65), cut_below=-0.1)
        b.limb(hat, (0, 0.0, z(1.715)), (0, 0.0, z(1.73)), 0.17, 0.15, sides=10, bone="Head")
    elif kind == "beret":
        b.ball(hat, (0.025, 0.0, z(1.75)), 0.11, bone="Head", segments=8, rings=4,
               scale=(1.0, 1.0, 0.35), rotation=(0, -12, 0))
    elif kind == "hood":
        b.ball(hat, (0, 0.04, z(1.67)), 0.125, bone="Head", segments=8, rings=6,
               scale=(0.95, 1.05, 1.05), cut_below=-0.2)
        b.box(hat, (0, 0.0, z(1.52)), (0.22, 0.2, z(0.06)), bone="Chest")
