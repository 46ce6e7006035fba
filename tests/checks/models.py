#!/usr/bin/env python3
"""Checks every committed model against the file conventions the game loads by:
a binary glTF with a JSON chunk, the bones its family needs, a clip for every state and
clip of its animator controller (as long as the controller says), at most four normalised
joint weights per vertex, and the named parts of rifles.

models.py ASSETS_DIR          check every assets/Models/*.glb; one line per fault
models.py --self-test         the checker finds the faults it is for, on small made-up files
models.py --table ASSETS_DIR  the table of tools/models/README.md: triangles, bones, clips
"""
import json
import os
import struct
import sys

HUMAN_BONES = ["Hips", "Chest", "Head", "ArmLeft", "ForearmLeft", "HandLeft", "ArmRight",
               "ForearmRight", "HandRight", "LegLeft", "ShinLeft", "FootLeft", "LegRight",
               "ShinRight", "FootRight"]
HUMAN_SOCKETS = ["WeaponSocket", "BackSocket", "KnifeSocket"]
DOG_BONES = ["Body", "Chest", "Neck", "Head", "Snout", "EarLeft", "EarRight", "Tail",
             "LegBackLeft", "LegBackRight", "LegFrontLeft", "LegFrontRight"]
RIFLE_NODES = ["Stock", "Barrel", "Scope", "Muzzle", "ScopeEye"]
# Half a frame at the clips' 20 frames a second.
LENGTH_TOLERANCE = 0.026


def family(name):
    """(bones, controller files) the model named `name` must carry."""
    if name.startswith("Rifle") and name[5:].isdigit():
        return "rifle", []
    if name.endswith("Rifle"):
        return "carbine", []
    if name == "GuardDog":
        return "dog", ["Dog"]
    if name.startswith("SniperBody"):
        return "human", ["SniperBody", "SniperRifle"]
    if name == "Hostage":
        return "human", ["Hostage"]
    if name.startswith("Soldier") or name.endswith("Soldier"):
        return "human", ["Soldier"]
    return "prop", []


def read_glb(data):
    """(json, binary chunk) of a glb, or raises ValueError naming what is wrong."""
    if len(data) < 20:
        raise ValueError("shorter than a glTF binary header")
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2:
        raise ValueError("not a glTF 2 binary file")
    if length != len(data):
        raise ValueError("header says %d bytes, file has %d" % (length, len(data)))
    chunk_len, chunk_type = struct.unpack_from("<I4s", data, 12)
    if chunk_type != b"JSON" or 20 + chunk_len > len(data):
        raise ValueError("first chunk is not a whole JSON chunk")
    doc = json.loads(data[20:20 + chunk_len].decode("utf-8"))
    binary = b""
    at = 20 + chunk_len
    if at + 8 <= len(data):
        bin_len, bin_type = struct.unpack_from("<I4s", data, at)
        if bin_type != b"BIN\x00" or at + 8 + bin_len > len(data):
            raise ValueError("second chunk is not a whole BIN chunk")
        binary = data[at + 8:at + 8 + bin_len]
    return doc, binary


COMPONENTS = {5126: ("f", 4), 5121: ("B", 1), 5123: ("H", 2), 5125: ("I", 4)}
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def accessor(doc, binary, index):
    """The accessor's values as tuples (normalised integers read as 0..1)."""
    acc = doc["accessors"][index]
    view = doc["bufferViews"][acc["bufferView"]]
    fmt, size = COMPONENTS[acc["componentType"]]
    width = WIDTH[acc["type"]]
    stride = view.get("byteStride", size * width)
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    if start + stride * (acc["count"] - 1) + size * width > len(binary):
        raise ValueError("accessor %d runs past the binary chunk" % index)
    scale = 1.0
    if acc.get("normalized") and fmt != "f":
        scale = 1.0 / (2 ** (8 * size) - 1)
    return [tuple(v * scale for v in struct.unpack_from("<%d%s" % (width, fmt), binary,
                                                        start + i * stride))
            for i in range(acc["count"])]


def controller_clips(animations_dir, controller):
    with open(os.path.join(animations_dir, controller + ".json")) as f:
        doc = json.load(f)
    return {c["name"]: c["length"] for c in doc.get("states", []) + doc.get("clips", [])}


def check_model(name, data, animations_dir):
    """Every fault of one model, as short phrases."""
    try:
        doc, binary = read_glb(data)
    except (ValueError, UnicodeDecodeError, json.JSONDecodeError) as e:
        return [str(e)]
    faults = []
    kind, controllers = family(name)
    nodes = [n.get("name", "") for n in doc.get("nodes", [])]
    if doc.get("cameras") or "KHR_lights_punctual" in doc.get("extensions", {}):
        faults.append("has cameras or lights")
    needed = {"human": HUMAN_BONES + HUMAN_SOCKETS, "dog": DOG_BONES, "rifle": RIFLE_NODES,
              "carbine": ["Stock", "Barrel", "Muzzle"]}
    for node in needed.get(kind, []):
        if node not in nodes:
            faults.append("no node %s" % node)
    if kind in ("human", "dog"):
        skins = doc.get("skins", [])
        if len(skins) != 1:
            faults.append("has %d skins, wants one" % len(skins))
        joints = {nodes[j] for s in skins for j in s["joints"]}
        bones = HUMAN_BONES if kind == "human" else DOG_BONES
        for bone in bones:
            if bone in nodes and bone not in joints:
                faults.append("bone %s is not a joint of the skin" % bone)
        faults += check_weights(doc, binary)
    elif doc.get("skins"):
        faults.append("a %s has a skin" % kind)
    clips = {}
    for anim in doc.get("animations", []):
        times = [t for ch in anim["channels"]
                 for t in accessor(doc, binary, anim["samplers"][ch["sampler"]]["input"])]
        clips[anim.get("name", "")] = max(t[0] for t in times) if times else 0.0
    # A name two controllers share is the first one's (the sniper's body plays its own Die).
    wanted = {}
    for controller in controllers:
        for clip, length in controller_clips(animations_dir, controller).items():
            wanted.setdefault(clip, (length, controller))
    for clip, (length, controller) in sorted(wanted.items()):
        if clip not in clips:
            faults.append("no clip %s (controller %s)" % (clip, controller))
        elif abs(clips[clip] - length) > LENGTH_TOLERANCE:
            faults.append("clip %s lasts %.3f s, controller %s says %.3f s"
                          % (clip, clips[clip], controller, length))
    return faults


def check_weights(doc, binary):
    faults = []
    for mesh in doc.get("meshes", []):
        for p, prim in enumerate(mesh["primitives"]):
            attrs = prim["attributes"]
            if "JOINTS_1" in attrs or "WEIGHTS_1" in attrs:
                faults.append("mesh %s has more than four joint weights a vertex" % mesh.get("name"))
            if "WEIGHTS_0" not in attrs or "JOINTS_0" not in attrs:
                faults.append("mesh %s primitive %d is not skinned" % (mesh.get("name"), p))
                continue
            for w in accessor(doc, binary, attrs["WEIGHTS_0"]):
                if abs(sum(w) - 1.0) > 0.01 or min(w) < 0.0:
                    faults.append("mesh %s has weights %s, not normalised" % (mesh.get("name"), w))
                    break
    return faults


def check_all(models_dir, animations_dir):
    names = sorted(f[:-4] for f in os.listdir(models_dir) if f.endswith(".glb"))
    failed = 0
    for name in names:
        with open(os.path.join(models_dir, name + ".glb"), "rb") as f:
            faults = check_model(name, f.read(), animations_dir)
        for fault in faults:
            print("Models/%s.glb: %s" % (name, fault))
        failed += bool(faults)
    print("%d models, %d with faults" % (len(names), failed))
    return 1 if failed or not names else 0


# --- The checker's own test: small made-up models with one fault each. ---

def make_glb(doc, binary):
    doc = dict(doc, buffers=[{"byteLength": len(binary)}])
    text = json.dumps(doc).encode()
    text += b" " * (-len(text) % 4)
    binary += b"\0" * (-len(binary) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(binary), b"BIN\x00") + binary
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def tiny_human(weights=(1.0, 0.0, 0.0, 0.0), drop_node=None, clip_length=2.0, extra_attr=None):
    names = [n for n in HUMAN_BONES + HUMAN_SOCKETS if n != drop_node]
    binary = struct.pack("<4f", *weights) + struct.pack("<4H", 0, 0, 0, 0) + struct.pack("<2f", 0.0, clip_length)
    views = [{"buffer": 0, "byteOffset": 0, "byteLength": 16}, {"buffer": 0, "byteOffset": 16, "byteLength": 8},
             {"buffer": 0, "byteOffset": 24, "byteLength": 8}]
    accessors = [{"bufferView": 0, "componentType": 5126, "count": 1, "type": "VEC4"},
                 {"bufferView": 1, "componentType": 5123, "count": 1, "type": "VEC4"},
                 {"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR"}]
    attrs = {"WEIGHTS_0": 0, "JOINTS_0": 1}
    if extra_attr:
        attrs[extra_attr] = 0
    doc = {"asset": {"version": "2.0"}, "nodes": [{"name": n} for n in names],
           "skins": [{"joints": list(range(len(names)))}],
           "meshes": [{"name": "Body", "primitives": [{"attributes": attrs}]}],
           "animations": [{"name": "Bound", "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}}],
                           "samplers": [{"input": 2, "output": 0}]}],
           "accessors": accessors, "bufferViews": views}
    return make_glb(doc, binary)


def self_test():
    """A table of made-up hostages (whose controller is the smallest) and what must be said."""
    import tempfile
    animations = tempfile.mkdtemp()
    with open(os.path.join(animations, "Hostage.json"), "w") as f:
        json.dump({"states": [{"name": "Bound", "length": 2.0}]}, f)
    good = tiny_human()
    cases = [
        ("a good model", good, None),
        ("a truncated file", good[:len(good) - 9], "header says"),
        ("not a glb", b"{\"asset\": {}}" + b" " * 20, "not a glTF 2"),
        ("a missing bone", tiny_human(drop_node="ShinLeft"), "no node ShinLeft"),
        ("a missing socket", tiny_human(drop_node="WeaponSocket"), "no node WeaponSocket"),
        ("weights that do not add up", tiny_human(weights=(0.5, 0.2, 0.0, 0.0)), "not normalised"),
        ("a fifth weight", tiny_human(extra_attr="WEIGHTS_1"), "more than four"),
        ("a clip too short", tiny_human(clip_length=1.5), "clip Bound lasts 1.500"),
    ]
    wrong = 0
    for what, data, expected in cases:
        faults = check_model("Hostage", data, animations)
        ok = (not faults) if expected is None else any(expected in f for f in faults)
        if not ok:
            wrong += 1
            print("self-test: %s gave %s, wanted %s" % (what, faults or "no fault", expected or "none"))
    print("self-test: %d of %d cases right" % (len(cases) - wrong, len(cases)))
    return 1 if wrong else 0


def table(models_dir):
    print("| model | triangles | bones | clips |")
    print("| --- | ---: | ---: | --- |")
    for f in sorted(os.listdir(models_dir)):
        if not f.endswith(".glb"):
            continue
        with open(os.path.join(models_dir, f), "rb") as g:
            doc, _ = read_glb(g.read())
        tris = sum(doc["accessors"][p["indices"]]["count"] // 3
                   for m in doc.get("meshes", []) for p in m["primitives"] if "indices" in p)
        bones = sum(len(s["joints"]) for s in doc.get("skins", []))
        clips = ", ".join(a.get("name", "") for a in doc.get("animations", []))
        print("| %s | %d | %s | %s |" % (f[:-4], tris, bones or "-", clips or "-"))


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    if sys.argv[1:2] == ["--table"]:
        sys.exit(table(os.path.join(sys.argv[2] if len(sys.argv) > 2 else "assets", "Models")))
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    sys.exit(check_all(os.path.join(assets, "Models"), os.path.join(assets, "Animations")))
