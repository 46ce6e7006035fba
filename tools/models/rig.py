"""Armatures, skinning and clips.

A pose gives each bone a rotation in degrees (x, y, z) about the armature's own axes
(x: the character's left, y: its back, z: up), relative to the bone's parent, so the same
numbers mean the same motion on every bone: on a limb hanging down, -x swings it forward;
on the spine, +x leans forward; +z turns to the character's left. `Root` moves the whole
body (hips) by (x, y, z) metres.
"""
import math

import bpy
from mathutils import Euler, Matrix, Quaternion, Vector

from kit import FPS


def armature(name, bones):
    """`bones`: (name, parent or None, head, tail, deform) in world coordinates."""
    data = bpy.data.armatures.new(name)
    obj = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for bone_name, parent, head, tail, deform in bones:
        eb = data.edit_bones.new(bone_name)
        eb.head = Vector(head)
        eb.tail = Vector(tail)
        eb.roll = 0.0
        eb.use_deform = deform
        if parent is not None:
            eb.parent = data.edit_bones[parent]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def skin(mesh_obj, arm_obj):
    mesh_obj.parent = arm_obj
    mod = mesh_obj.modifiers.new("Armature", "ARMATURE")
    mod.object = arm_obj


def _local_rotation(bone, degrees):
    r = bone.matrix_local.to_3x3()
    q = Euler([math.radians(d) for d in degrees], "XYZ").to_matrix()
    return (r.inverted() @ q @ r).to_quaternion()


def clip(arm_obj, name, length, keys, loop=None):
    """One action of `length` seconds from `keys`: (time, pose) with pose {bone: (x, y, z)} and
    optional 'Root': (x, y, z) metres. Every bone is keyed on every key so no clip leaks into
    another; a looping clip gets its first pose again at its end."""
    keys = sorted(keys, key=lambda k: k[0])
    if loop is None:
        loop = False
    if loop:
        keys = [k for k in keys if k[0] < length - 1e-6] + [(length, keys[0][1])]
    action = bpy.data.actions.new(name)
    action.use_fake_user = True
    arm_obj.animation_data_create()
    arm_obj.animation_data.action = action
    bones = arm_obj.data.bones
    root = next(b.name for b in bones if b.parent is None)
    for t, pose in keys:
        frame = round(t * FPS)
        for bone in bones:
            pb = arm_obj.pose.bones[bone.name]
            pb.rotation_mode = "QUATERNION"
            pb.rotation_quaternion = _local_rotation(bone, pose.get(bone.name, (0, 0, 0)))
            pb.keyframe_insert("rotation_quaternion", frame=frame, group=bone.name)
            if bone.name == root:
                offset = Vector(pose.get("Root", (0, 0, 0)))
                pb.location = bone.matrix_local.to_3x3().inverted() @ offset
                pb.keyframe_insert("location", frame=frame, group=bone.name)
    for fc in action.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = "BEZIER"
            kp.handle_left_type = kp.handle_right_type = "AUTO_CLAMPED"
        fc.update()
    arm_obj.animation_data.action = None
    return action


def mix(*poses, **weights):
    """Adds poses together bone by bone (angles add)."""
    out = {}
    for pose in poses:
        for k, v in pose.items():
            a = out.get(k, (0, 0, 0))
            out[k] = tuple(x + y for x, y in zip(a, v))
    return out


def scaled(pose, s):
    return {k: tuple(x * s for x in v) for k, v in pose.items()}
