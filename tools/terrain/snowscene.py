"""Pieces shared by the snow chapter's scene writers: ground heights exactly as the game
samples them from the committed height maps, and the objects every level scene holds
(lighting, terrain, managers, player, ally, kill camera, screens).

A level writer (tools/terrain/level12_scene.py and its siblings) lays out its own place
and problem with these and writes assets/Scenes/LevelN.json.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chapter3  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SOLDIER_PARTS = [("Hips", "Materials/Level/Boots"), ("Hips/Chest", "Materials/Snow/WinterUniform"),
                 ("Hips/Chest/Head", "Materials/Level/Skin"), ("Hips/Chest/Rifle", "Materials/Level/Metal"),
                 ("Hips/LegLeft", "Materials/Snow/WinterUniform"), ("Hips/LegRight", "Materials/Snow/WinterUniform")]


class Ground:
    """The level's height map as the terrain reads it: quantised grey levels, each cell cut
    along the same diagonal as the game's sampler."""

    def __init__(self, level):
        self.level = level
        _, self.origin, self.size, _ = chapter3.LEVELS[level]
        self.grid = chapter3.height_grid(level)

    def cell(self, c, r):
        return self.grid[r][c] / 255.0 * self.size[1]

    def __call__(self, x, z):
        cols, rows = chapter3.COLUMNS, chapter3.ROWS
        gx = min(max((x - self.origin[0]) / self.size[0] * (cols - 1), 0.0), cols - 1.0)
        gz = min(max((z - self.origin[2]) / self.size[2] * (rows - 1), 0.0), rows - 1.0)
        c, r = min(int(gx), cols - 2), min(int(gz), rows - 2)
        fx, fz = gx - c, gz - r
        h00, h10, h01, h11 = self.cell(c, r), self.cell(c + 1, r), self.cell(c, r + 1), self.cell(c + 1, r + 1)
        if fx + fz <= 1.0:
            return round(h00 + (h10 - h00) * fx + (h01 - h00) * fz, 3)
        return round(h11 + (h01 - h11) * (1.0 - fx) + (h10 - h11) * (1.0 - fz), 3)

    def at(self, x, z, lift=0.0):
        return [x, round(self(x, z) + lift, 3), z]


def prop(ground, prefab, x, z, yaw=0.0, scale=None, sink=0.0, name=None):
    entry = {"prefab": prefab, "position": ground.at(x, z, -sink)}
    if name:
        entry["name"] = name
    if yaw:
        entry["rotation"] = [0, yaw, 0]
    if scale:
        entry["scale"] = [scale, scale, scale] if isinstance(scale, (int, float)) else scale
    return entry


def soldier_overrides(extra=None):
    overrides = [{"type": "EnemyMovementController", "autoMove": False}] + list(extra or [])
    overrides += [{"path": path, "type": "SkinnedMeshRenderer", "materials": [material]} for path, material in SOLDIER_PARTS]
    return overrides


def soldier(ground, name, x, z, yaw, step=None, comment=None, ident=None, lift=0.0, overrides=None, components=None):
    entry = {"prefab": "Prefabs/Characters/EnemySoldier", "name": name, "position": ground.at(x, z, lift),
             "rotation": [0, yaw, 0], "overrides": soldier_overrides(overrides)}
    if ident:
        entry["id"] = ident
    if comment:
        entry["comment"] = comment
    parts = list(components or [])
    if step is None:  # not a target: no outline
        entry["overrides"].insert(1, {"type": "OutlineHighlight", "enabled": False})
    if step is not None:
        parts += [{"type": "ActionCompleter", "actionIndex": step, "isGoodTarget": True}, {"type": "TargetObject"}]
    if parts:
        entry["components"] = parts
    return entry


def shoot_step(ground, index, x, z, target_ally, comment):
    return {"id": f"step{index}", "prefab": "Prefabs/Level/ShootStep", "name": f"Step{index}",
            "position": ground.at(x, z, 1.5), "comment": comment,
            "overrides": [{"type": "ShootAction", "index": index, "targetAlly": {"ref": target_ally}}]}


def wait_step(ground, index, x, z, comment, mover=None):
    """A step where the ally crouches; `mover` (an id) is set moving when he gets there.
    The player stops at its firing spot, 8 m short and 1.5 m left, as at a shooting step."""
    action = {"type": "WaitMoveAction", "index": index}
    if mover:
        action["enemyMovementController"] = {"ref": mover}
    return {"id": f"step{index}", "name": f"Step{index}", "position": ground.at(x, z, 1.5), "comment": comment,
            "components": [{"type": "BoxCollider", "size": [8, 4, 2], "isTrigger": True}, action],
            "children": [{"name": "FiringSpot", "position": [-1.5, 0, -8],
                          "components": [{"type": "BoxCollider", "size": [3, 4, 3], "isTrigger": True},
                                         {"type": "PlayerSpot"}]}]}


def path(ground, ident, name, comment, points):
    return {"id": ident, "name": name, "comment": comment,
            "children": [{"name": f"Point{i + 1}", "position": ground.at(x, z)} for i, (x, z) in enumerate(points)]}


def lighting(comment, sky, ambient, fog, fog_start, fog_end, sun_rotation, sun_color, sun_intensity):
    return [
        {"name": "RenderSettings", "comment": comment,
         "components": [{"type": "RenderSettings", "backgroundColor": sky, "ambientLight": ambient,
                         "fog": True, "fogColor": fog, "fogStartDistance": fog_start, "fogEndDistance": fog_end}]},
        {"name": "Sun", "rotation": sun_rotation,
         "components": [{"type": "Light", "lightType": "directional", "color": sun_color, "intensity": sun_intensity}]}]


def terrain(level, comment):
    _, origin, size, _ = chapter3.LEVELS[level]
    return {"name": "Terrain", "tag": "Ground", "layer": "Ground", "position": list(origin),
            "comment": comment,
            "components": [
                {"type": "Terrain", "heightmap": f"Images/Terrain/Level{level}Height", "size": list(size),
                 "terrainLayers": [{"diffuseTexture": f"Images/Terrain/Level{level}Snow", "tileSize": [10, 10]}]},
                {"type": "TerrainCollider"}]}


def route(ground, comment, points):
    return {"name": "Route", "comment": comment,
            "components": [{"type": "BezierPath", "points": [ground.at(x, z, 1.0) for x, z in points]}]}


def managers(ground, pivot_at):
    return [
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "SoundManager", "components": [{"type": "SoundManager"}]},
        {"name": "RadioManager", "components": [{"type": "VoiceTextManager"}]},
        {"name": "Pivot", "comment": "Slides ahead of the player along the route; he faces it when he stops to shoot.",
         "position": ground.at(pivot_at[0], pivot_at[1], 1.0), "components": [{"type": "PivotCamera"}]}]


def player(ground, x, z, overrides=None):
    return {"id": "player", "prefab": "Prefabs/Characters/Player", "position": ground.at(x, z, 0.02),
            "overrides": [{"type": "PlayerMovementController", "pathsParent": {"ref": "playerPath"}}] + list(overrides or [])}


def camera_rig(slow_tracks=True):
    return [
        {"name": "CameraRig", "comment": "The third-person and follow-bullet placements; the scene leaves both off.",
         "components": [{"type": "CameraManager", "_followBulletCamera": {"ref": "followBullet"}}],
         "children": [
             {"name": "ThirdPersonCamera",
              "components": [{"type": "VirtualCamera", "enabled": False, "Follow": {"ref": "player"},
                              "followOffset": [0.6, 2.4, -3.5]},
                             {"type": "ThirdPersonCameraReference"}]},
             {"id": "followBullet", "name": "FollowBulletCamera",
              "components": [{"type": "VirtualCamera", "enabled": False, "fieldOfView": 40, "followOffset": [0, 0.3, -1.5]},
                             {"type": "FollowBulletCameraReference"}]}]},
        {"id": "killCam", "name": "KillCamCamera", "active": False,
         "comment": "Shows the bullet-time kill camera's carts while a marked target's shot plays in slow motion.",
         "components": [{"type": "Camera", "fieldOfView": 50}, {"type": "CameraBrain"}]},
        {"name": "BulletTime",
         "components": [
             {"type": "TimeScale", "slowTimeScale": 0.2},
             {"type": "BulletTime", "cameraBrain": {"ref": "killCam"}, "mainCamera": {"ref": "player/MainCamera"},
              "distanceToChangeCamera": 2, "finishingCameraDuration": 4,
              "bulletTackingSetup": [
                  {"avaliableTrack": "Prefabs/KillCam/BulletTrackBehind", "avaliableDolly": "Prefabs/KillCam/BulletCart",
                   "minDistance": 5, "maxDistance": 30},
                  {"avaliableTrack": "Prefabs/KillCam/BulletTrackSide", "avaliableDolly": "Prefabs/KillCam/BulletCart",
                   "minDistance": 20, "maxDistance": 50}],
              "enemyTrackingSetup": [
                  {"avaliableTrack": "Prefabs/KillCam/EnemyTrackOrbit", "avaliableDolly": "Prefabs/KillCam/EnemyCart"},
                  {"avaliableTrack": "Prefabs/KillCam/EnemyTrackFront", "avaliableDolly": "Prefabs/KillCam/EnemyCart"}]}]}]


def ally(ground, x, z):
    return [
        {"id": "allyTag", "name": "AllyNameTag", "comment": "Floats over the ally's head and turns to the camera.",
         "components": [{"type": "WorldLabel", "fontSize": 48, "characterSize": 0.2, "color": [0.55, 1, 0.45, 1]},
                        {"type": "LookAtCamera"}]},
        {"id": "ally", "prefab": "Prefabs/Characters/Ally", "position": ground.at(x, z, 0.02),
         "overrides": [{"type": "AllyMovementController", "pathsParent": {"ref": "allyPath"}},
                       {"type": "AllyController", "pseudo": {"ref": "allyTag"}},
                       {"path": "Model/Torso", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/AllyUniform"]},
                       {"path": "Model/Head", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/Skin"]},
                       {"path": "Model/LegLeft", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/AllyUniform"]},
                       {"path": "Model/LegRight", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/AllyUniform"]},
                       {"path": "Model/RifleInHands", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/Metal"]},
                       {"path": "Model/RifleOnBack", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/Metal"]},
                       {"path": "Model/Knife", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/Metal"]}],
         "children": [{"name": "HeadMark", "position": [0, 1.7, 0], "components": [{"type": "HeadReference"}]}]}]


def screens():
    return [
        {"prefab": "Prefabs/UI/Screens/MainMenu"},
        {"prefab": "Prefabs/UI/InGame"},
        {"prefab": "Prefabs/UI/Screens/WinScreen"},
        {"prefab": "Prefabs/UI/Screens/LoseScreen"},
        {"name": "AllTime", "comment": "Always on screen, above the menus: the radio captions appear under its content.",
         "components": [
             {"type": "Canvas", "renderMode": 0, "sortingOrder": 5},
             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1},
             {"type": "AllTimeController", "content": {"ref": "allTimeContent"}}],
         "children": [
             {"id": "allTimeContent", "name": "Content",
              "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]


def write_scene(level, objects):
    """One object a line at the top level, so a diff of a moved prop stays small."""
    path = os.path.join(ROOT, "assets", "Scenes", f"Level{level}.json")
    lines = [json.dumps(o, separators=(", ", ": ")) for o in objects]
    with open(path, "w") as f:
        f.write('{"objects": [\n  ' + ",\n  ".join(lines) + "\n]}\n")
    return path


def dog(ground, name, x, z, yaw, walk, step=None, comment=None, ident=None):
    """A guard dog walking the points of `walk` (an id of a path) in a loop."""
    entry = {"prefab": "Prefabs/Characters/GuardDog", "name": name, "position": ground.at(x, z, 0.02),
             "rotation": [0, yaw, 0], "overrides": [{"type": "DogMovementController", "pathsParent": {"ref": walk}}]}
    if ident:
        entry["id"] = ident
    if comment:
        entry["comment"] = comment
    if step is not None:
        entry["components"] = [{"type": "ActionCompleter", "actionIndex": step, "isGoodTarget": True}, {"type": "TargetObject"}]
    return entry


def holder_and_hostage(ground, name, x, z, yaw, step, comment, ident):
    """A soldier holding a hostage 0.6 m before him, facing `yaw`; he is the step's target."""
    import math
    ahead = (math.sin(math.radians(yaw)) * 0.6, math.cos(math.radians(yaw)) * 0.6)
    hx, hz = round(x + ahead[0], 3), round(z + ahead[1], 3)
    holder = {"id": ident, "prefab": "Prefabs/Characters/HostageHolder", "name": name, "position": ground.at(x, z),
              "rotation": [0, yaw, 0], "comment": comment,
              "overrides": [{"type": "TakeHostage", "hostageController": {"ref": ident + "Hostage"}}],
              "components": [{"type": "ActionCompleter", "actionIndex": step, "isGoodTarget": True}, {"type": "TargetObject"}]}
    hostage = {"id": ident + "Hostage", "prefab": "Prefabs/Characters/Hostage", "name": name + "Hostage",
               "position": ground.at(hx, hz), "rotation": [0, yaw, 0],
               "comment": "Held before " + name + ", in the line of fire: Don't kill the hostage!"}
    return [holder, hostage]
