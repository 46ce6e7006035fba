"""Shared building blocks of the model scripts: an empty scene, flat colours, low-poly parts
placed by world coordinates, and the one glTF export every model goes through.

Blender's axes: +Z up, a character faces -Y, its own left is +X. The exporter turns that
into glTF's +Y up with the character facing +Z.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
MODELS_DIR = os.path.join(REPO, "assets", "Models")
# Clip times are whole frames at this rate: every controller length and event time
# (0.35 s, 0.45 s, 0.55 s ...) is a multiple of 1/20 s.
FPS = 20


def fresh_scene():
    """An empty scene with nothing left over from the previous model (actions included)."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.render.fps_base = 1.0
    scene.frame_start = 0
    return scene


_materials = {}


def material(name, colour, emission=None, roughness=0.8, metallic=0.0):
    """A flat glTF PBR material: base colour factor (sRGB 0..1), optional emission."""
    key = name
    found = bpy.data.materials.get(key)
    if found is not None:
        return found
    mat = bpy.data.materials.new(key)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*srgb_to_linear(colour), 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Specular"].default_value = 0.3
    if emission is not None:
        bsdf.inputs["Emission"].default_value = (*srgb_to_linear(emission), 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    mat.diffuse_color = (*srgb_to_linear(colour), 1.0)
    return mat


def srgb_to_linear(colour):
    def one(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return tuple(one(c) for c in colour)


class Builder:
    """Collects parts into one mesh: each part has a material and (for characters) the bone
    that carries it, with optional blended weights near a joint."""

    def __init__(self):
        self.bm = bmesh.new()
        self.materials = []
        self.deform = self.bm.verts.layers.deform.verify()
        self.groups = []

    def _material_index(self, mat):
        if mat not in self.materials:
            self.materials.append(mat)
        return self.materials.index(mat)

    def _group_index(self, name):
        if name not in self.groups:
            self.groups.append(name)
        return self.groups.index(name)

    def _take(self, geom, mat, bone, matrix, blend=None):
        verts = [g for g in geom if isinstance(g, bmesh.types.BMVert)]
        bmesh.ops.transform(self.bm, matrix=matrix, verts=verts)
        index = self._material_index(mat)
        faces = {f for v in verts for f in v.link_faces}
        for f in faces:
            f.material_index = index
            f.smooth = False
        if bone is not None:
            for v in verts:
                weights = {bone: 1.0} if blend is None else blend(v.co)
                for name, w in weights.items():
                    if w > 0.0:
                        v[self.deform][self._group_index(name)] = w
        return verts

    def box(self, mat, centre, size, bone=None, rotation=None, taper=None, blend=None):
        """A box of `size` (x, y, z) at `centre`; `taper` scales the top face (x, y)."""
        geom = bmesh.ops.create_cube(self.bm, size=1.0)["verts"]
        if taper is not None:
            for v in geom:
                if v.co.z > 0:
                    v.co.x *= taper[0]
                    v.co.y *= taper[1]
        m = Matrix.Translation(Vector(centre)) @ _rot(rotation) @ Matrix.Diagonal((*size, 1.0))
        return self._take(geom, mat, bone, m, blend)

    def limb(self, mat, a, b, ra, rb=None, sides=6, bone=None, blend=None, caps=True):
        """A tapered prism from point a (radius ra) to point b (radius rb)."""
        rb = ra if rb is None else rb
        a, b = Vector(a), Vector(b)
        length = (b - a).length
        geom = bmesh.ops.create_cone(self.bm, cap_ends=caps, segments=sides, radius1=ra,
                                     radius2=rb, depth=length)["verts"]
        direction = (b - a).normalized()
        rot = Vector((0, 0, 1)).rotation_difference(direction).to_matrix().to_4x4()
        m = Matrix.Translation((a + b) / 2) @ rot
        return self._take(geom, mat, bone, m, blend)

    def ball(self, mat, centre, radius, bone=None, segments=8, rings=6, scale=(1, 1, 1),
             cut_below=None, rotation=None, blend=None):
        """A low UV sphere; `cut_below` (-1..1 of the radius) flattens its lower part into a dome."""
        geom = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings,
                                         radius=1.0)["verts"]
        if cut_below is not None:
            for v in geom:
                v.co.z = max(v.co.z, cut_below)
        m = (Matrix.Translation(Vector(centre)) @ _rot(rotation)
             @ Matrix.Diagonal((radius * scale[0], radius * scale[1], radius * scale[2], 1.0)))
        return self._take(geom, mat, bone, m, blend)

    def cylinder(self, mat, centre, radius, depth, axis="Z", sides=8, bone=None, radius2=None):
        a = Vector(centre)
        d = Vector({"X": (1, 0, 0), "Y": (0, 1, 0), "Z": (0, 0, 1)}[axis]) * depth / 2
        return self.limb(mat, a - d, a + d, radius, radius2, sides=sides, bone=bone)

    def to_object(self, name, collection=None, origin=None, parent=None):
        """The mesh as object `name`; `origin` (world) becomes its pivot, e.g. a wheel's axle."""
        if origin is not None:
            bmesh.ops.translate(self.bm, vec=-Vector(origin), verts=self.bm.verts)
        bmesh.ops.remove_doubles(self.bm, verts=self.bm.verts, dist=1e-6)
        bmesh.ops.dissolve_degenerate(self.bm, edges=self.bm.edges, dist=1e-6)
        # Triangulated here, by a fixed rule, so every export splits the faces the same way.
        bmesh.ops.triangulate(self.bm, faces=self.bm.faces, quad_method="FIXED",
                              ngon_method="EAR_CLIP")
        # The operators above may leave faces in an order that changes from run to run;
        # sorted by place, the same script writes the same bytes.
        def place(co):
            return (round(co.z, 4), round(co.y, 4), round(co.x, 4))
        _sort(self.bm.verts, lambda v: place(v.co))
        _sort(self.bm.faces, lambda f: (f.material_index, sorted(v.index for v in f.verts)))
        mesh = bpy.data.meshes.new(name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        for mat in self.materials:
            mesh.materials.append(mat)
        obj = bpy.data.objects.new(name, mesh)
        (collection or bpy.context.scene.collection).objects.link(obj)
        for g in self.groups:
            obj.vertex_groups.new(name=g)
        if parent is not None:
            obj.parent = parent
        if origin is not None:
            # `origin` is in world coordinates; a parent's placement is taken out.
            inverse = parent.matrix_world.inverted() if parent is not None else Matrix.Identity(4)
            obj.location = inverse @ Vector(origin)
        return obj


def _sort(seq, key):
    seq.index_update()
    order = sorted(seq, key=key)
    rank = {e.index: i for i, e in enumerate(order)}
    seq.sort(key=lambda e: rank[e.index])
    seq.index_update()


def _rot(rotation):
    if rotation is None:
        return Matrix.Identity(4)
    from mathutils import Euler
    return Euler([math.radians(r) for r in rotation], "XYZ").to_matrix().to_4x4()


def empty(name, location, parent=None, parent_bone=None, rotation=None):
    """A named point (muzzle, socket, eye) in world coordinates, optionally riding a bone."""
    obj = bpy.data.objects.new(name, None)
    obj.empty_display_size = 0.05
    bpy.context.scene.collection.objects.link(obj)
    world = Matrix.Translation(Vector(location)) @ _rot(rotation)
    if parent is not None:
        obj.parent = parent
        if parent_bone is not None:
            obj.parent_type = "BONE"
            obj.parent_bone = parent_bone
        bpy.context.view_layer.update()
        obj.matrix_parent_inverse = Matrix.Identity(4)
        bpy.context.view_layer.update()
        parent_world = obj.matrix_world @ obj.matrix_basis.inverted()
        obj.matrix_basis = parent_world.inverted() @ world
    else:
        obj.matrix_world = world
    return obj


def triangles(obj):
    return sum(len(p.vertices) - 2 for p in obj.data.polygons)


def export(name, animations=False):
    """Writes assets/Models/<name>.glb from the whole scene."""
    os.makedirs(MODELS_DIR, exist_ok=True)
    path = os.path.join(MODELS_DIR, name + ".glb")
    bpy.context.view_layer.update()
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_yup=True, export_apply=False,
        export_texcoords=False, export_normals=True, export_colors=False,
        export_materials="EXPORT", export_cameras=False, export_lights=False,
        export_extras=False, use_selection=False, export_animations=animations,
        export_frame_range=False, export_force_sampling=True, export_nla_strips=True,
        export_def_bones=False, export_optimize_animation_size=False,
        export_anim_single_armature=True, export_skins=True, export_all_influences=False,
        export_morph=False, export_current_frame=False, export_reset_pose_bones=True,
        export_copyright="")
    print("wrote", path, flush=True)
    return path


def wanted(names):
    """Models named after `--` on the command line, or all of them."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return [n for n in names if not argv or n in argv]
