"""Contact sheets for looking at a model: a row of frames from its clips, rendered headless
with Workbench to $ART_PREVIEW/<name>.png (nothing is written when it is unset)."""
import math
import os

import bpy
from array import array
from mathutils import Vector


def enabled():
    return bool(os.environ.get("ART_PREVIEW"))


def _setup(scene, width, height, target, distance, elevation, azimuth, lens):
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "MATERIAL"
    scene.display.shading.show_shadows = False
    scene.display.shading.show_cavity = False
    scene.display.shading.show_object_outline = True
    scene.render.resolution_x = width
    scene.render.resolution_y = height
    scene.render.resolution_percentage = 100
    scene.render.film_transparent = False
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGBA"
    world = bpy.data.worlds.new("PreviewWorld")
    world.color = (0.55, 0.6, 0.65)
    scene.world = world
    cam_data = bpy.data.cameras.new("PreviewCamera")
    cam_data.lens = lens
    cam = bpy.data.objects.new("PreviewCamera", cam_data)
    scene.collection.objects.link(cam)
    scene.camera = cam
    place_camera(cam, target, distance, elevation, azimuth)
    return cam


def extent(scene):
    """Lowest and highest point of every mesh as posed now."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    zs = []
    for obj in scene.objects:
        if obj.type == "MESH":
            ev = obj.evaluated_get(depsgraph)
            zs += [((ev.matrix_world @ v.co).z, obj.name) for v in ev.to_mesh().vertices]
            ev.to_mesh_clear()
    extent.lowest = min(zs)[1]
    return min(zs)[0], max(zs)[0]


def place_camera(cam, target, distance, elevation, azimuth):
    el, az = math.radians(elevation), math.radians(azimuth)
    # azimuth 0 looks at the character's face (camera on -Y).
    offset = Vector((math.sin(az) * math.cos(el), -math.cos(az) * math.cos(el), math.sin(el)))
    cam.location = Vector(target) + offset * distance
    cam.rotation_euler = (Vector(target) - cam.location).to_track_quat("-Z", "Y").to_euler()


def sheet(name, shots, arm=None, width=300, height=400, target=(0, 0, 0.9), distance=3.4,
          elevation=8, lens=50):
    """`shots`: (action name or None, time in seconds, azimuth). One row, saved as one PNG."""
    if not enabled():
        return
    scene = bpy.context.scene
    cam = _setup(scene, width, height, target, distance, elevation, 0, lens)
    out_dir = os.environ["ART_PREVIEW"]
    os.makedirs(out_dir, exist_ok=True)
    tiles = []
    for i, (action, t, azimuth) in enumerate(shots):
        if arm is not None:
            arm.animation_data_create()
            arm.animation_data.action = bpy.data.actions[action] if action else None
            if action is None:
                for pb in arm.pose.bones:
                    pb.rotation_quaternion = (1, 0, 0, 0)
                    pb.location = (0, 0, 0)
        scene.frame_set(int(round(t * scene.render.fps)))
        if action:
            low, high = extent(scene)
            print("preview %s %s at %.2f s: from %.2f m to %.2f m high (%s lowest)"
                  % (name, action, t, low, high, extent.lowest))
        place_camera(cam, target, distance, elevation, azimuth)
        path = os.path.join(out_dir, "_tile%d.png" % i)
        scene.render.filepath = path
        bpy.ops.render.render(write_still=True)
        img = bpy.data.images.load(path)
        px = array("f", [0.0]) * (width * height * 4)
        img.pixels.foreach_get(px)
        tiles.append(px)
        bpy.data.images.remove(img)
        os.remove(path)
    row = width * 4
    joined = array("f")
    for y in range(height):
        for px in tiles:
            joined.extend(px[y * row:(y + 1) * row])
    out = bpy.data.images.new(name + "Sheet", width * len(tiles), height, alpha=True)
    out.pixels.foreach_set(joined)
    out.filepath_raw = os.path.join(out_dir, name + ".png")
    out.file_format = "PNG"
    out.save()
    print("preview", out.filepath_raw, flush=True)
