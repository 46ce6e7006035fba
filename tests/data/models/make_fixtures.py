#!/usr/bin/env python3
"""Writes the small glTF files the model loader's tests read (run it from anywhere; the
files land beside this script). Each is a few hundred bytes:

  Figure.glb         a skinned three-bone figure (Hips > Chest > Head, a WeaponSocket on
                     Hips), one textured material and one glowing, clips "Walk" (linear:
                     the chest turns a quarter and back, the hips rise) and "Hop" (step)
  Truncated.glb      Figure.glb cut off inside its buffer
  MissingBuffer.gltf text glTF whose buffer names a file that is not there
  PastBuffer.glb     an accessor that claims more vertices than its buffer holds
"""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png_2x2():
    rows = b"".join(b"\x00" + bytes(px) for px in ([255, 0, 0, 255, 0, 255, 0, 255], [0, 0, 255, 255, 255, 255, 255, 255]))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, raw, align=4):
        while len(self.data) % align:
            self.data.append(0)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(raw)})
        self.data += raw
        return len(self.views) - 1

    def accessor(self, fmt, values, kind, component, **extra):
        view = self.add(struct.pack("<" + fmt * len(values), *[x for v in values for x in (v if isinstance(v, (list, tuple)) else [v])]))
        entry = {"bufferView": view, "componentType": component, "count": len(values), "type": kind}
        entry.update(extra)
        self.accessors.append(entry)
        return len(self.accessors) - 1


FLOAT, UBYTE, USHORT = 5126, 5121, 5123


def figure():
    b = Buffer()
    positions = [(0, 1, 0), (0.1, 1.5, 0), (-0.1, 1.5, 0), (0, 1.9, 0)]
    pos = b.accessor("fff", positions, "VEC3", FLOAT, min=[-0.1, 1, 0], max=[0.1, 1.9, 0])
    nrm = b.accessor("fff", [(0, 0, 1)] * 4, "VEC3", FLOAT)
    uv = b.accessor("ff", [(0, 0), (1, 0), (0, 1), (1, 1)], "VEC2", FLOAT)
    joints = b.accessor("BBBB", [(0, 0, 0, 0), (1, 0, 0, 0), (0, 1, 0, 0), (2, 1, 0, 0)], "VEC4", UBYTE)
    # The last vertex's weights sum to 0.4: the loader makes them 0.75 and 0.25.
    weights = b.accessor("ffff", [(1, 0, 0, 0), (1, 0, 0, 0), (0.5, 0.5, 0, 0), (0.3, 0.1, 0, 0)], "VEC4", FLOAT)
    indices = b.accessor("H", [0, 1, 2, 1, 3, 2], "SCALAR", USHORT)
    def translation(y):
        return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -y, 0, 1]
    inverse_bind = b.accessor("f" * 16, [translation(1.0), translation(1.5), translation(1.9)], "MAT4", FLOAT)
    s = math.sqrt(0.5)
    walk_times = b.accessor("f", [0, 0.5, 1], "SCALAR", FLOAT, min=[0], max=[1])
    walk_turn = b.accessor("ffff", [(0, 0, 0, 1), (0, 0, s, s), (0, 0, 0, 1)], "VEC4", FLOAT)
    rise_times = b.accessor("f", [0, 1], "SCALAR", FLOAT, min=[0], max=[1])
    rise = b.accessor("fff", [(0, 1, 0), (0, 1.2, 0)], "VEC3", FLOAT)
    hop_times = b.accessor("f", [0, 0.5], "SCALAR", FLOAT, min=[0], max=[0.5])
    hop = b.accessor("fff", [(0, 1, 0), (0, 2, 0)], "VEC3", FLOAT)
    picture = b.add(png_2x2())
    gltf = {
        "asset": {"version": "2.0", "generator": "Longshot test fixtures"},
        "scene": 0,
        "scenes": [{"nodes": [0, 5]}],
        "nodes": [
            {"name": "Armature", "children": [1]},
            {"name": "Hips", "translation": [0, 1, 0], "children": [2, 4]},
            {"name": "Chest", "translation": [0, 0.5, 0], "children": [3]},
            {"name": "Head", "translation": [0, 0.4, 0]},
            {"name": "WeaponSocket", "translation": [0.2, 0, 0.1]},
            {"name": "Body", "mesh": 0, "skin": 0},
        ],
        "meshes": [{"name": "Body", "primitives": [{
            "attributes": {"POSITION": pos, "NORMAL": nrm, "TEXCOORD_0": uv, "JOINTS_0": joints, "WEIGHTS_0": weights},
            "indices": indices, "material": 0}]}],
        "skins": [{"name": "Rig", "joints": [1, 2, 3], "inverseBindMatrices": inverse_bind}],
        "materials": [
            {"name": "Cloth", "pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.4, 0.1, 1], "baseColorTexture": {"index": 0}}},
            {"name": "Lamp", "emissiveFactor": [1, 0.9, 0.5]},
        ],
        "textures": [{"source": 0}],
        "images": [{"bufferView": picture, "mimeType": "image/png"}],
        "animations": [
            {"name": "Walk",
             "samplers": [{"input": walk_times, "output": walk_turn}, {"input": rise_times, "output": rise}],
             "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}},
                          {"sampler": 1, "target": {"node": 1, "path": "translation"}}]},
            {"name": "Hop",
             "samplers": [{"input": hop_times, "output": hop, "interpolation": "STEP"}],
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]},
        ],
        "accessors": b.accessors,
        "bufferViews": b.views,
        "buffers": [{"byteLength": len(b.data)}],
    }
    return gltf, bytes(b.data)


def glb(gltf, binary):
    text = json.dumps(gltf, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    binary += b"\x00" * (-len(binary) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(binary), 0x004E4942) + binary
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def main():
    gltf, binary = figure()
    whole = glb(gltf, binary)
    write("Figure.glb", whole)
    write("Truncated.glb", whole[: len(whole) * 2 // 3])
    missing = dict(gltf)
    missing["buffers"] = [{"byteLength": len(binary), "uri": "missing.bin"}]
    write("MissingBuffer.gltf", json.dumps(missing, indent=1).encode())
    past = json.loads(json.dumps(gltf))
    past["accessors"][0]["count"] = 400
    write("PastBuffer.glb", glb(past, binary))


if __name__ == "__main__":
    main()
