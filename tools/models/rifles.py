"""The sniper rifles Rifle0..Rifle4 (each its own stock, barrel length and scope), the enemy
soldier's carbine, and the shop's pictures of the five rifles.

Parts are placed in the rifle's own terms: `f` forward along the barrel, `u` up, `x` to the
side, the grip at the origin. In the file the barrel runs along +Z.

blender --background --factory-startup --python tools/models/rifles.py [-- Name ...]
"""
import math
import os
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402

import kit  # noqa: E402
import preview  # noqa: E402
from kit import Builder, material  # noqa: E402


def P(x, u, f):
    """Rifle terms to Blender's axes (forward is -Y)."""
    return (x, -f, u)


@dataclass
class Rifle:
    barrel: float  # muzzle's distance ahead of the grip
    bore: float = 0.011  # barrel radius
    stock: str = "wood"  # wood, thumbhole, skeleton, heavy
    stock_colour: tuple = (0.45, 0.28, 0.14)
    metal: tuple = (0.13, 0.13, 0.14)
    scope_length: float = 0.30
    scope_radius: float = 0.018
    objective: float = 0.028  # radius of the front bell
    brake: bool = False
    suppressor: bool = False
    bipod: bool = False
    magazine: bool = False


RIFLES = {
    "Rifle0": Rifle(barrel=0.80, scope_length=0.26, scope_radius=0.016, objective=0.022),
    "Rifle1": Rifle(barrel=0.85, stock_colour=(0.30, 0.34, 0.22), scope_length=0.29,
                    objective=0.026, magazine=True),
    "Rifle2": Rifle(barrel=0.90, stock="thumbhole", stock_colour=(0.18, 0.18, 0.2),
                    scope_length=0.31, objective=0.03, bipod=True),
    "Rifle3": Rifle(barrel=0.95, stock="skeleton", stock_colour=(0.55, 0.48, 0.34),
                    scope_length=0.33, scope_radius=0.02, objective=0.034, suppressor=True,
                    magazine=True),
    "Rifle4": Rifle(barrel=1.00, bore=0.015, stock="heavy", stock_colour=(0.22, 0.24, 0.2),
                    scope_length=0.36, scope_radius=0.022, objective=0.04, brake=True,
                    bipod=True, magazine=True),
}

# Where the scope's eyepiece and the eye sit, shared by every rifle (the lens drawing in
# the game looks from here).
SCOPE_UP = 0.07
SCOPE_BACK = -0.10


def build_stock(r):
    b = Builder()
    wood = material("Stock", r.stock_colour, roughness=0.7)
    metal = material("Metal", r.metal, roughness=0.4, metallic=0.6)
    # Receiver and trigger guard.
    b.box(metal, P(0, 0.012, 0.06), (0.05, 0.26, 0.05))
    b.box(metal, P(0, -0.03, 0.05), (0.012, 0.05, 0.025))
    b.limb(metal, P(0.03, 0.02, 0.03), P(0.06, 0.03, 0.0), 0.008, sides=4)  # bolt handle
    # Pistol grip and fore-end.
    b.box(wood, P(0, -0.05, -0.015), (0.042, 0.05, 0.1), rotation=(-20, 0, 0))
    b.box(wood, P(0, -0.01, 0.3), (0.052, 0.36, 0.05), taper=(0.9, 1.0))
    if r.stock == "wood":
        b.box(wood, P(0, -0.03, -0.26), (0.046, 0.36, 0.1), taper=(1.0, 1.0))
        b.box(wood, P(0, -0.06, -0.38), (0.046, 0.14, 0.12))
    elif r.stock == "thumbhole":
        b.box(wood, P(0, 0.0, -0.25), (0.046, 0.36, 0.045))  # comb
        b.box(wood, P(0, -0.07, -0.3), (0.046, 0.26, 0.04))  # lower bar
        b.box(wood, P(0, -0.04, -0.43), (0.05, 0.04, 0.15))  # butt
    elif r.stock == "skeleton":
        b.limb(wood, P(0, 0.005, -0.05), P(0, 0.015, -0.42), 0.014, sides=6)
        b.limb(wood, P(0, -0.05, -0.08), P(0, -0.08, -0.42), 0.012, sides=6)
        b.box(wood, P(0, -0.035, -0.43), (0.04, 0.03, 0.14))
        b.box(wood, P(0, 0.04, -0.3), (0.036, 0.1, 0.03))  # cheek rest
    else:  # heavy
        b.box(wood, P(0, -0.02, -0.24), (0.06, 0.34, 0.08))
        b.box(wood, P(0, -0.05, -0.4), (0.06, 0.06, 0.16))
        b.box(wood, P(0, 0.04, -0.26), (0.05, 0.14, 0.03))
    if r.magazine:
        b.box(metal, P(0, -0.06, 0.08), (0.03, 0.07, 0.09))
    if r.bipod:
        for side in (-1, 1):
            b.limb(metal, P(0.01 * side, -0.03, 0.44), P(0.06 * side, -0.2, 0.5), 0.006, sides=4)
    return b.to_object("Stock")


def build_barrel(r):
    b = Builder()
    metal = material("Metal", r.metal, roughness=0.4, metallic=0.6)
    b.limb(metal, P(0, 0.012, 0.18), P(0, 0.012, r.barrel), r.bore * 1.3, r.bore, sides=8)
    if r.brake:
        b.box(metal, P(0, 0.012, r.barrel - 0.04), (0.05, 0.08, 0.035))
    if r.suppressor:
        b.limb(metal, P(0, 0.012, r.barrel - 0.2), P(0, 0.012, r.barrel), 0.022, sides=8)
    return b.to_object("Barrel")


def build_scope(r):
    b = Builder()
    tube = material("ScopeTube", (0.08, 0.08, 0.09), roughness=0.35, metallic=0.5)
    glass = material("ScopeGlass", (0.12, 0.2, 0.3), emission=(0.05, 0.09, 0.14), roughness=0.1)
    back, front = SCOPE_BACK, SCOPE_BACK + r.scope_length
    b.limb(tube, P(0, SCOPE_UP, back), P(0, SCOPE_UP, back + 0.06), r.scope_radius * 1.35,
           r.scope_radius, sides=10)
    b.limb(tube, P(0, SCOPE_UP, back + 0.06), P(0, SCOPE_UP, front - 0.08), r.scope_radius,
           sides=10)
    b.limb(tube, P(0, SCOPE_UP, front - 0.08), P(0, SCOPE_UP, front), r.scope_radius,
           r.objective, sides=10)
    b.box(tube, P(0, SCOPE_UP + r.scope_radius + 0.008, back + r.scope_length * 0.45),
          (0.018, 0.02, 0.02))  # turret
    for f in (back + 0.08, front - 0.1):  # mounts
        b.box(tube, P(0, (SCOPE_UP + 0.035) / 2, f), (0.02, 0.02, SCOPE_UP - 0.035))
    b.cylinder(glass, P(0, SCOPE_UP, front + 0.002), r.objective * 0.85, 0.004, axis="Y",
               sides=10)
    return b.to_object("Scope")


def sniper_rifle(name, r):
    root = kit.empty(name, (0, 0, 0))
    parts = [build_stock(r), build_barrel(r), build_scope(r)]
    muzzle = kit.empty("Muzzle", P(0, 0.012, r.barrel))
    eye = kit.empty("ScopeEye", P(0, SCOPE_UP, SCOPE_BACK - 0.06))
    for obj in parts + [muzzle, eye]:
        obj.parent = root
    sniper_rifle.triangles = sum(kit.triangles(p) for p in parts)
    return root


def make_rifle(name, r):
    kit.fresh_scene()
    sniper_rifle(name, r)
    kit.export(name)
    print("%s: %d triangles" % (name, sniper_rifle.triangles))


# The enemy soldier's carbine, carried at the hand's WeaponSocket.
def carbine():
    """The carbine's objects under one root at the grip (also held by the soldiers' previews)."""
    root = kit.empty("SoldierRifle", (0, 0, 0))
    b = Builder()
    black = material("Metal", (0.1, 0.1, 0.1), roughness=0.5, metallic=0.4)
    furniture = material("Furniture", (0.2, 0.19, 0.16))
    b.box(black, P(0, 0.03, 0.08), (0.045, 0.3, 0.07))  # receiver
    b.box(furniture, P(0, -0.05, -0.01), (0.035, 0.045, 0.1), rotation=(-20, 0, 0))  # grip
    b.box(black, P(0, -0.06, 0.12), (0.03, 0.06, 0.14), rotation=(15, 0, 0))  # magazine
    b.box(furniture, P(0, 0.02, 0.33), (0.05, 0.22, 0.06))  # handguard
    b.box(furniture, P(0, 0.0, -0.2), (0.04, 0.26, 0.07), taper=(1.0, 1.0))
    b.box(furniture, P(0, -0.02, -0.33), (0.042, 0.04, 0.13))  # butt
    b.box(black, P(0, 0.08, 0.1), (0.015, 0.02, 0.04))  # rear sight
    b.box(black, P(0, 0.07, 0.42), (0.01, 0.012, 0.05))  # front sight
    stock = b.to_object("Stock")
    bb = Builder()
    bb.limb(material("Metal", (0.1, 0.1, 0.1)), P(0, 0.03, 0.44), P(0, 0.03, 0.62), 0.009, sides=6)
    barrel = bb.to_object("Barrel")
    muzzle = kit.empty("Muzzle", P(0, 0.03, 0.62))
    for obj in (stock, barrel, muzzle):
        obj.parent = root
    return root, kit.triangles(stock) + kit.triangles(barrel)


def make_carbine():
    kit.fresh_scene()
    _, tris = carbine()
    kit.export("SoldierRifle")
    print("SoldierRifle: %d triangles" % tris)


def hold(root, socket):
    """Puts a rifle's grip in a socket, as the game does (previews only)."""
    root.parent = socket
    root.matrix_parent_inverse.identity()
    root.matrix_basis.identity()


PICTURES = os.path.join(kit.REPO, "assets", "Images", "Weapons")


def shop_picture(index, r):
    """assets/Images/Weapons/<index>.png: the rifle from its right side, barrel to the right,
    512x192 on a transparent background."""
    scene = bpy.context.scene
    scene.render.engine = "BLENDER_WORKBENCH"
    shading = scene.display.shading
    shading.light = "STUDIO"
    shading.color_type = "MATERIAL"
    shading.show_object_outline = True
    shading.object_outline_color = (0.02, 0.02, 0.02)
    shading.show_cavity = True
    shading.cavity_type = "WORLD"
    scene.render.resolution_x, scene.render.resolution_y = 512, 192
    scene.render.resolution_percentage = 100
    scene.render.film_transparent = True
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGBA"
    scene.render.image_settings.compression = 100
    scene.view_settings.view_transform = "Standard"
    cam_data = bpy.data.cameras.new("ShopCamera")
    cam_data.type = "ORTHO"
    # Every rifle at the same scale, so the longer ones look longer in the shop.
    cam_data.ortho_scale = 1.62
    cam = bpy.data.objects.new("ShopCamera", cam_data)
    scene.collection.objects.link(cam)
    scene.camera = cam
    # Looking at the rifle's right side (-X) so the muzzle points to the picture's right.
    centre = Vector(P(0, 0.0, 0.27))
    cam.location = centre + Vector((-3.0, 0, 0))
    cam.rotation_euler = (math.radians(90), 0, math.radians(-90))
    scene.render.filepath = os.path.join(PICTURES, "%d.png" % index)
    bpy.ops.render.render(write_still=True)
    print("wrote", scene.render.filepath, flush=True)


def main():
    for name in kit.wanted(list(RIFLES)):
        make_rifle(name, RIFLES[name])
        shop_picture(int(name[5:]), RIFLES[name])
    if kit.wanted(["SoldierRifle"]):
        make_carbine()


if __name__ == "__main__":
    main()
