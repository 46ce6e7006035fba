#!/usr/bin/env python3
"""Writes the city chapter's level scenes (assets/Scenes/Level6..10.json) from the plans
below: the mission of each level (its steps, targets, patrols and the ally's shots) is
written out by hand in LEVELS; the town around it (houses along the streets, parked cars,
street lamps) is laid out from the street plan of tools/terrain/chapter2.py, leaving every
line of fire from a firing spot to its targets open.

    python3 tools/terrain/chapter2_scenes.py [assets_dir]

Standard library only. Edit the plans here and run it again rather than editing the
scenes by hand: the scenes are its output.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chapter2  # noqa: E402
from chapter2 import TOWN_FLOOR as FLOOR  # noqa: E402

FLOOR = round(FLOOR, 3)
ROOF = FLOOR + 6.2          # where a soldier stands on a House roof
SPOT_OFFSET = (-1.5, -8.0)  # a ShootStep's firing spot, from the step
EYE = 1.6
HOUSE_HALF = 4.0
KILL_CAM_REACH = 45.0

SOLDIER_LOOK = [{"path": "Hips", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/Boots"]},
                {"path": "Hips/Chest", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/EnemyUniform"]},
                {"path": "Hips/Chest/Head", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/Skin"]},
                {"path": "Hips/Chest/Rifle", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/Metal"]},
                {"path": "Hips/LegLeft", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/EnemyUniform"]},
                {"path": "Hips/LegRight", "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/EnemyUniform"]}]
ALLY_LOOK = [{"path": "Model/" + part, "type": "SkinnedMeshRenderer", "materials": ["Materials/Level/" + mat]}
             for part, mat in (("Torso", "AllyUniform"), ("Head", "Skin"), ("LegLeft", "AllyUniform"),
                               ("LegRight", "AllyUniform"), ("RifleInHands", "Metal"), ("RifleOnBack", "Metal"),
                               ("Knife", "Metal"))]


def v(x, y, z):
    return [round(x, 3), round(y, 3), round(z, 3)]


def facing(frm, to):
    """Yaw (degrees) that turns +z from `frm` towards `to` (x, z pairs)."""
    return round(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])), 1)


# ----------------------------------------------------------------------------------------
# The pieces of a scene.

class Scene:
    def __init__(self, level, night=False):
        self.level = level
        self.night = night
        self.objects = []
        self.lines = []      # (eye, target) lines of fire that must stay open, in (x, z)
        self.blocked = []    # footprints (x0, z0, x1, z1) already taken
        self.count = {}

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    def add(self, obj):
        self.objects.append(obj)
        return obj

    def soldier(self, name, pos, look_at, step=None, good=True, path=None, roof=False, marker=True, comment=None,
                alarm=None):
        x, y, z = pos
        obj = {"id": name, "prefab": "Prefabs/Characters/EnemySoldier", "name": name[0].upper() + name[1:],
               "position": v(x, y, z), "rotation": [0, facing((x, z), look_at), 0],
               "overrides": [dict({"type": "EnemyMovementController", "autoMove": bool(path)},
                                  **({"pathsParent": {"ref": path}} if path else {}),
                                  **({"notAdjustWithTerrain": True} if roof else {}))] + SOLDIER_LOOK}
        if alarm is not None:
            obj["overrides"].append({"type": "EnemyController", "spottedOthersRadius": alarm})
        comps = []
        if step is not None:
            comps.append({"type": "ActionCompleter", "actionIndex": step, "isGoodTarget": good})
            if marker:
                comps.append({"type": "TargetObject"})
        if comps:
            obj["components"] = comps
        if comment:
            obj["comment"] = comment
        return self.add(obj)

    def dog(self, name, pos, path, step=None, comment=None):
        x, y, z = pos
        obj = {"id": name, "prefab": "Prefabs/Characters/GuardDog", "name": name[0].upper() + name[1:], "position": v(x, y, z),
               "overrides": [{"type": "DogMovementController", "pathsParent": {"ref": path}}]}
        if step is not None:
            obj["components"] = [{"type": "ActionCompleter", "actionIndex": step, "isGoodTarget": True},
                                 {"type": "TargetObject"}]
        if comment:
            obj["comment"] = comment
        return self.add(obj)

    def drone(self, name, pos, step, comment=None):
        obj = {"id": name, "prefab": "Prefabs/Level/TargetDrone", "name": name[0].upper() + name[1:], "position": v(*pos),
               "rotation": [0, 180, 0],
               "components": [{"type": "ActionCompleter", "actionIndex": step, "isGoodTarget": True},
                              {"type": "TargetObject"}]}
        if comment:
            obj["comment"] = comment
        self.add(obj)
        # The drone is gone once hit; the ally's parting shot goes where it hung.
        return self.add({"id": name + "Wreck", "name": name[0].upper() + name[1:] + "Wreck", "position": v(*pos),
                         "comment": "Where the drone hung: the ally's parting shot goes here once it is down."})

    def path(self, pid, points, comment=None, roof=False):
        y = ROOF if roof else FLOOR
        obj = {"id": pid, "name": pid[0].upper() + pid[1:],
               "children": [{"name": f"Point{i + 1}", "position": v(x, y, z)} for i, (x, z) in enumerate(points)]}
        if comment:
            obj["comment"] = comment
        return self.add(obj)

    def shoot_step(self, index, z, targets, target_ally, x=1.2, comment=None):
        """A ShootAction at (x, z); `targets` are the (x, y, z) points the spot must see."""
        spot = (x + SPOT_OFFSET[0], z + SPOT_OFFSET[1])
        for t in targets:
            self.lines.append((spot, (t[0], t[2])))
            # A kill-camera bullet flies 50 m in its life: marked bodies stand well inside that.
            reach = math.hypot(t[0] - spot[0], t[2] - spot[1])
            assert reach <= KILL_CAM_REACH or target_ally.endswith("Wreck"), (self.level, index, t, reach)
        obj = {"id": f"step{index}", "prefab": "Prefabs/Level/ShootStep", "name": f"Step{index}",
               "position": v(x, FLOOR, z),
               "overrides": [{"type": "ShootAction", "index": index, "targetAlly": {"ref": target_ally}}]}
        if comment:
            obj["comment"] = comment
        return self.add(obj)

    def cover_step(self, index, z, targets, target_ally, x=1.2, comment=None):
        """A step of the fixed-position level: the ally aims, the player shoots from his overlook."""
        for t in targets:
            self.lines.append(((self.overlook[0], self.overlook[2]), (t[0], t[2])))
            reach = math.dist(self.overlook, t)
            assert reach <= KILL_CAM_REACH, (self.level, index, t, reach)
        obj = {"id": f"step{index}", "prefab": "Prefabs/Level/CoverStep", "name": f"Step{index}",
               "position": v(x, FLOOR, z),
               "overrides": [{"type": "ShootAction", "index": index, "targetAlly": {"ref": target_ally}}]}
        if comment:
            obj["comment"] = comment
        return self.add(obj)

    def wait_step(self, index, z, mover, x=1.2, comment=None):
        """A WaitMoveAction: the ally crouches and `mover` sets off; the player waits at the spot."""
        obj = {"id": f"step{index}", "name": f"Step{index}", "position": v(x, FLOOR, z),
               "components": [{"type": "BoxCollider", "size": [8, 4, 2], "isTrigger": True},
                              {"type": "WaitMoveAction", "index": index, "enemyMovementController": {"ref": mover}}],
               "children": [{"name": "FiringSpot", "position": v(SPOT_OFFSET[0], 0, SPOT_OFFSET[1]),
                             "components": [{"type": "BoxCollider", "size": [3, 4, 3], "isTrigger": True},
                                            {"type": "PlayerSpot"}]}]}
        if comment:
            obj["comment"] = comment
        return self.add(obj)

    # -- the town ------------------------------------------------------------------------

    def open_line(self, rect, own=None):
        """Whether a footprint keeps every line of fire open (`own` is the house a target stands on)."""
        for (a, b) in self.lines:
            if own and inside_rect(own, b):
                if rect == own:
                    continue
            if segment_hits_rect(a, b, grow(rect, 0.6)):
                return False
        return True

    def free(self, rect, streets=True):
        if streets and any(overlap(rect, grow(s, chapter2.PAVEMENT - 0.2)) for s in chapter2.STREETS[self.level]):
            return False
        if any(overlap(rect, grow(s, 0.5)) for s in chapter2.SQUARES[self.level]):
            return False
        return not any(overlap(rect, b) for b in self.blocked)

    def house(self, x, z, yaw, scale=(1, 1, 1), keep=False, comment=None, hid=None):
        hx, hz = HOUSE_HALF * (scale[0] if yaw % 180 == 0 else scale[2]), HOUSE_HALF * (
            scale[2] if yaw % 180 == 0 else scale[0])
        rect = (x - hx, z - hz, x + hx, z + hz)
        if not keep and (not self.free(rect) or not self.open_line(rect)):
            return None
        self.blocked.append(rect)
        obj = {"prefab": "Prefabs/Level/House", "position": v(x, FLOOR, z), "rotation": [0, yaw, 0]}
        if hid:
            obj["id"] = hid
            obj["name"] = hid[0].upper() + hid[1:]
        if list(scale) != [1, 1, 1]:
            obj["scale"] = list(scale)
        if comment:
            obj["comment"] = comment
        return obj

    def prop(self, prefab, x, z, yaw=0, half=(1, 2.2), overrides=None, y=None, scale=None, check=True):
        hx, hz = (half if yaw % 180 == 0 else (half[1], half[0]))
        rect = (x - hx, z - hz, x + hx, z + hz)
        if check and (any(overlap(rect, b) for b in self.blocked) or not self.open_line(rect)):
            return None
        self.blocked.append(rect)
        obj = {"prefab": prefab, "position": v(x, FLOOR if y is None else y, z), "rotation": [0, yaw, 0]}
        if overrides:
            obj["overrides"] = overrides
        if scale:
            obj["scale"] = scale
        return obj

    def town(self, zmax, rows=(11.5, 21.5), cars=(), lamps_every=24, seed=0):
        """Houses along both sides of the main street (x about 0), in two rows, where the
        streets, squares and lines of fire leave room; parked cars and lamps on the kerbs."""
        houses = []
        for side in (-1, 1):
            for i, row in enumerate(rows):
                z = -14.0 + (4 if side > 0 else 0) + i * 3
                while z < zmax:
                    wide = 1.0 + 0.25 * ((int(z) + seed + i) % 3)
                    tall = 1.0 + (0.5 if (int(z / 9) + seed + side) % 4 == 0 else 0.0)
                    # Fronts (and doors) to the street.
                    h = self.house(side * row, z + HOUSE_HALF * wide, -90 if side < 0 else 90, (wide, tall, 1))
                    if h:
                        houses.append(h)
                        z += 2 * HOUSE_HALF * wide + 1.5
                    else:
                        z += 3.0
        props = []
        paints = ["CarRed", "CarBlue", "CarWhite"]
        for k, (x, z) in enumerate(cars):
            paint = paints[(k + seed) % 3]
            look = [{"path": "Body", "type": "MeshRenderer", "materials": [f"Materials/City/{paint}"]},
                    {"path": "Cabin", "type": "MeshRenderer", "materials": [f"Materials/City/{paint}"]}]
            car = self.prop("Prefabs/Level/Car", x, z, 0 if k % 2 == 0 else 180, (0.9, 2.1), look)
            if car:
                props.append(car)
        z = 6.0
        while lamps_every and z < zmax:
            for side in (-1, 1):
                covering = [s for s in chapter2.STREETS[self.level] if s[0] < side * 6.2 < s[2] and s[1] - 2 < z < s[3] + 2]
                if covering:
                    continue
                lamp = self.prop("Prefabs/Level/StreetLamp", side * 6.2, z, -90 * side, (0.3, 0.3),
                                 self.lamp_on() if self.night else None)
                if lamp:
                    props.append(lamp)
            z += lamps_every
        return houses, props

    def lamp_on(self):
        return [{"path": "Arm/Lamp", "type": "Light", "enabled": True},
                {"path": "Arm/Lamp", "type": "MeshRenderer", "materials": ["Materials/City/LampGlow"]}]


def grow(rect, by):
    return (rect[0] - by, rect[1] - by, rect[2] + by, rect[3] + by)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside_rect(rect, p):
    return rect[0] <= p[0] <= rect[2] and rect[1] <= p[1] <= rect[3]


def segment_hits_rect(a, b, rect):
    """Whether the segment a-b (x, z) crosses the rectangle (slab test)."""
    t0, t1 = 0.0, 1.0
    for axis, (lo, hi) in enumerate(((rect[0], rect[2]), (rect[1], rect[3]))):
        d = b[axis] - a[axis]
        if abs(d) < 1e-9:
            if a[axis] < lo or a[axis] > hi:
                return False
            continue
        u0, u1 = (lo - a[axis]) / d, (hi - a[axis]) / d
        if u0 > u1:
            u0, u1 = u1, u0
        t0, t1 = max(t0, u0), min(t1, u1)
        if t0 > t1:
            return False
    return True


# ----------------------------------------------------------------------------------------
# What every level scene carries.

def frame(scene, sky, sun, ally_points, player_points, route_end, ally_start, player_start, comment_ally,
          comment_player, fog=(60, 200)):
    level = scene.level
    if scene.night:
        objs = [{"prefab": "Prefabs/Level/NightSetup", "comment": "The night over the town: dark sky and haze, a low moon."}]
    else:
        objs = [
            {"name": "RenderSettings", "comment": sky["comment"],
             "components": [{"type": "RenderSettings", "backgroundColor": sky["background"], "ambientLight": sky["ambient"],
                             "fog": True, "fogColor": sky["fog"], "fogStartDistance": fog[0], "fogEndDistance": fog[1]}]},
            {"name": "Sun", "rotation": sun["rotation"],
             "components": [{"type": "Light", "lightType": "directional", "color": sun["color"], "intensity": sun["intensity"]}]}]
    player = {"id": "player", "prefab": "Prefabs/Characters/Player", "position": v(player_start[0], FLOOR, player_start[1]),
              "overrides": [{"type": "PlayerMovementController", "pathsParent": {"ref": "playerPath"}}]}
    if scene.night:
        player = {"id": "player", "prefab": "Prefabs/Characters/Player", "position": v(*scene.overlook),
                  "rotation": [0, scene.overlook_yaw, 0],
                  "comment": "At his overlook on the corner tower's roof: he never walks, he starts scoped in."}
    kill_cam = [{"type": "Camera", "fieldOfView": 50}, {"type": "CameraBrain"}]
    if scene.night:
        kill_cam.append({"type": "NightVisionImageEffect", "effectMaterial": "Materials/NightVision", "enabled": False})
    objs += [
        {"name": "Terrain", "tag": "Ground", "layer": "Ground", "position": list(chapter2.ORIGIN),
         "comment": "Drawn by tools/terrain/chapter2.py: keep position and size in step with it.",
         "components": [
             {"type": "Terrain", "heightmap": f"Images/Terrain/Level{level}Height", "size": list(chapter2.SIZE),
              "terrainLayers": [{"diffuseTexture": f"Images/Terrain/Level{level}Ground",
                                 "tileSize": [chapter2.SIZE[0], chapter2.SIZE[2]]}]},
             {"type": "TerrainCollider"}]},
        {"name": "Route", "comment": "Up the main street; the pivot slides along it.",
         "components": [{"type": "BezierPath", "points": [v(0, FLOOR + 1, -20 + (route_end + 20) * i / 6)
                                                          for i in range(7)]}]},
        {"id": "allyPath", "name": "AllyPath", "comment": comment_ally,
         "children": [{"name": f"Point{i + 1}", "position": v(x, FLOOR, z)} for i, (x, z) in enumerate(ally_points)]},
    ]
    if not scene.night:
        objs.append({"id": "playerPath", "name": "PlayerPath", "comment": comment_player,
                     "children": [{"name": f"Point{i + 1}", "position": v(x, FLOOR, z)}
                                  for i, (x, z) in enumerate(player_points)]})
    objs += [
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "SoundManager", "components": [{"type": "SoundManager"}]},
        {"name": "RadioManager", "components": [{"type": "VoiceTextManager"}]},
        {"name": "Pivot", "comment": "Slides ahead of the player along the route; he faces it when he stops to shoot.",
         "position": v(0, FLOOR + 1, player_start[1] + 10), "components": [{"type": "PivotCamera"}]},
        player,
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
         "components": kill_cam},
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
                  {"avaliableTrack": "Prefabs/KillCam/EnemyTrackFront", "avaliableDolly": "Prefabs/KillCam/EnemyCart"}]}]},
        {"id": "allyTag", "name": "AllyNameTag", "comment": "Floats over the ally's head and turns to the camera.",
         "components": [{"type": "WorldLabel", "fontSize": 48, "characterSize": 0.2, "color": [0.55, 1, 0.45, 1]},
                        {"type": "LookAtCamera"}]},
        {"id": "ally", "prefab": "Prefabs/Characters/Ally", "position": v(ally_start[0], FLOOR, ally_start[1]),
         "overrides": [{"type": "AllyMovementController", "pathsParent": {"ref": "allyPath"}},
                       {"type": "AllyController", "pseudo": {"ref": "allyTag"}}] + ALLY_LOOK,
         "children": [{"name": "HeadMark", "position": [0, 1.7, 0], "components": [{"type": "HeadReference"}]}]},
    ]
    scene.objects[0:0] = objs


def screens(scene):
    scene.objects += [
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


DAY = {"comment": "A grey-blue afternoon over the town; the haze hides the hills behind it.",
       "background": [0.62, 0.7, 0.8, 1], "ambient": [0.46, 0.48, 0.52, 1], "fog": [0.68, 0.73, 0.8, 1]}
DAY_SUN = {"rotation": [42, -30, 0], "color": [1, 0.94, 0.84, 1], "intensity": 1.05}


def street_line_ally(z_end):
    return [(2.6, z) for z in (20, z_end)]


def group(name, objs, comment):
    return {"name": name, "comment": comment, "children": [o for o in objs if o]}


# ----------------------------------------------------------------------------------------
# The levels.

def level6():
    s = Scene(6)
    # Step 1: a sentry walks the cross street at z 75.
    s.path("sentryWalk", [(-13, 75), (12, 75)], "The sentry's beat across the first crossroads, back and forth.")
    s.soldier("sentry", (-13, FLOOR, 75), (12, 75), step=1, path="sentryWalk",
              comment="The moving enemy of step 1, walking his beat across the crossroads.")
    s.shoot_step(1, 42, [(-13, 0, 75), (0, 0, 75), (12, 0, 75)], "sentry")
    # Step 2: a dog patrols the yard; its handler stands by; the ally drops the handler.
    s.path("dogWalk", [(10, 132), (20, 132), (20, 140), (10, 140)], "The dog's round of the yard behind the side street.")
    s.dog("dog", (10, FLOOR, 132), "dogWalk", step=2,
          comment="Step 2's target. Its handler stands within his alert reach: kill the handler first and the dog "
                  "runs at the ally (a dog left alive too long loses the level).")
    s.soldier("handler", (24, FLOOR, 138), (0, 104),
              comment="The dog's handler: the ally drops him once the dog is down (step 2's targetAlly).")
    s.shoot_step(2, 112, [(10, 0, 132), (20, 0, 132), (20, 0, 140), (10, 0, 140), (24, 0, 138)], "handler")
    # Step 3: a group by a car at the second crossroads; the one on the right first.
    grp = [(-7, 182), (-3, 184.5), (7.5, 181)]
    s.soldier("groupLeft", (grp[0][0], FLOOR, grp[0][1]), (0, 132), step=3,
              comment="The group's left man; the ally takes him after the first kill.")
    s.soldier("groupMiddle", (grp[1][0], FLOOR, grp[1][1]), (0, 132), step=3)
    s.soldier("groupRight", (grp[2][0], FLOOR, grp[2][1]), (0, 132), step=3,
              comment="The enemy on the right of the group, the one the ally names.")
    s.shoot_step(3, 150, [(x, 0, z) for x, z in grp], "groupLeft")
    # Step 4: the officer in the square.
    s.soldier("officer", (-12, FLOOR, 222), (0, 187), step=4,
              comment="The target of step 4, at the door of the square's end house.")
    s.shoot_step(4, 195, [(-12, 0, 222)], "officer")

    frame(s, DAY, DAY_SUN, [(2.6, 20), (2.6, 205)], [(-0.3, 10), (-0.3, 195)], 250, (2.6, 5), (0, -2),
          "Straight up the right of the main street, through the four steps.",
          "Up the left of the main street, behind the ally, through each firing spot.")
    props = [s.prop("Prefabs/Level/Car", -11, 170.5, 90, (2.1, 0.9),
                    [{"path": "Body", "type": "MeshRenderer", "materials": ["Materials/City/CarWhite"]},
                     {"path": "Cabin", "type": "MeshRenderer", "materials": ["Materials/City/CarWhite"]}], check=False)]
    props.append(s.prop("Prefabs/Level/Wall", 31, 140, 90, (0.3, 3), check=False, scale=[2.2, 1, 1]))
    props.append(s.prop("Prefabs/Level/Crate", 10, 148, 20, (0.5, 0.5), check=False))
    houses, town = s.town(250, cars=[(-4, 20), (4, 48), (-4, 105), (4, 150), (-4, 205), (4, 222)], seed=6)
    houses.append(s.house(-19, 246, 0, (1.5, 1.5, 1), keep=True))
    s.add(group("Town", houses + town + props, "The houses, cars and lamps of the main street, out of every line of fire."))
    screens(s)
    return s


def level7():
    s = Scene(7)
    # Step 1: a truck comes down the cross street at z 71 while the ally crouches by a wall.
    s.path("truckRoad", [(40, 71), (10, 71), (-12, 71), (-45, 71)],
           "The truck's road: in from the right, across the crossroads, away to the left.")
    truck = {"id": "truck", "prefab": "Prefabs/Level/DrivingVehicle", "name": "Truck", "position": v(58, FLOOR, 71),
             "rotation": [0, -90, 0],
             "overrides": [{"type": "EnemyMovementController", "pathsParent": {"ref": "truckRoad"}}],
             "components": [{"type": "ActionCompleter", "actionIndex": 1, "isGoodTarget": False}],
             "comment": "Drives in when the ally reaches step 1 and crouches; step 1 is done when it reaches the gate."}
    s.add(truck)
    s.add({"prefab": "Prefabs/Level/VehicleGate", "name": "TruckGate", "position": v(-40, FLOOR, 71), "rotation": [0, 90, 0]})
    s.wait_step(1, 52, "truck", comment="The ally crouches behind the wall; the player waits at his spot.")
    # Step 2: a soldier on the roof of the house over the crossroads.
    roof = s.house(-12, 92, -90, keep=True, hid="roofHouse",
                   comment="Its roof is the lookout of step 2.")
    s.path("roofBeat", [(-14.5, 89.5), (-9.5, 89.5)], "Two steps on the roof, in the parapet's shelter.", roof=True)
    s.soldier("lookout", (-11, ROOF, 89.5), (0, 70), step=2, roof=True,
              comment="The enemy on the roof, standing at its front parapet.")
    s.shoot_step(2, 68, [(-11, 0, 89.5)], "lookout")
    # Step 3: two guards at the side street; the one on the right is the target.
    s.soldier("rightGuard", (9, FLOOR, 160), (0, 120), step=3,
              comment="The target on the right, by the side street's corner.")
    s.soldier("leftGuard", (-16, FLOOR, 156), (0, 120),
              comment="Not a target: he stands 25 m from the right guard, beyond the reach of his alarm.")
    s.shoot_step(3, 128, [(9, 0, 160), (-16, 0, 156)], "rightGuard")
    # Step 4: the sentry by the truck's depot at the top of the street.
    s.soldier("depotSentry", (3, FLOOR, 218), (0, 177), step=4,
              comment="The last target, before the depot gate.")
    s.shoot_step(4, 185, [(3, 0, 218)], "depotSentry")

    frame(s, DAY, DAY_SUN, [(2.6, 20), (3.2, 50), (0.2, 54), (0.2, 58), (2.6, 66), (2.6, 200)],
          [(-0.3, 10), (-0.6, 44), (-0.3, 60), (-0.3, 190)], 250, (2.6, 5), (0, -2),
          "Up the right of the street; at step 1 he crouches behind the corner wall.",
          "Behind the ally, through each firing spot.")
    roof_obj = roof
    props = [s.prop("Prefabs/Level/Wall", 3.4, 55.5, 0, (2.4, 0.3), check=False, scale=[0.8, 1, 1]),
             s.prop("Prefabs/Level/Wall", -2.8, 46.5, 0, (1.5, 0.3), check=False, scale=[0.5, 1, 1]),
             {"prefab": "Prefabs/Level/Vehicle", "position": v(6, FLOOR, 236), "rotation": [0, 200, 0]},
             s.prop("Prefabs/Level/Crate", -4, 226, 10, (0.5, 0.5), check=False),
             s.prop("Prefabs/Level/Crate", -4.6, 227.2, 40, (0.5, 0.5), check=False)]
    houses, town = s.town(250, cars=[(-4, 30), (4, 104), (-4, 140), (4, 186), (-4, 200)], seed=7)
    s.add(group("Town", [roof_obj] + houses + town + props, "The houses, cars and lamps, out of every line of fire."))
    screens(s)
    return s


def level8():
    s = Scene(8)
    # Step 1: a soldier walks down the pavement towards the player and back.
    s.path("pavementBeat", [(-7, 86), (-7, 70), (4, 66)], "Down the left pavement, across to the corner, and back.")
    s.soldier("walker", (-7, FLOOR, 86), (0, 40), step=1, path="pavementBeat",
              comment="The moving enemy of step 1.")
    s.shoot_step(1, 50, [(-7, 0, 86), (-7, 0, 70), (4, 0, 66)], "walker")
    # Step 2: a drone over the side street.
    s.drone("drone", (8, FLOOR + 7, 118), 2, comment="The drone of step 2, hovering over the side street.")
    s.shoot_step(2, 85, [(8, 0, 118)], "droneWreck")
    # Step 3: two soldiers by the van, the target on the right.
    s.soldier("vanRight", (14, FLOOR, 162), (0, 122), step=3, comment="The target on the right, in the yard by the van.")
    s.soldier("vanLeft", (-8, FLOOR, 164), (0, 122), comment="Not a target: 22 m from his mate, out of his alarm's reach.")
    s.shoot_step(3, 130, [(14, 0, 162), (-8, 0, 164)], "vanRight")
    # Step 4: a moving enemy on a rooftop.
    roof = s.house(14, 212, -90, keep=True, hid="patrolRoof", comment="A flat roof patrolled at step 4.")
    s.path("roofWalk", [(11.5, 209), (11.5, 215)], "The roof guard's walk along the front parapet.", roof=True)
    s.soldier("roofWalker", (11.5, ROOF, 209), (0, 170), step=4, path="roofWalk", roof=True,
              comment="The moving enemy of step 4, walking the roof's front edge.")
    s.shoot_step(4, 182, [(11.5, 0, 209), (11.5, 0, 215)], "roofWalker")
    # Step 5: a soldier on the player's left at the far crossroads; a dog on the right, left alone.
    s.soldier("leftMan", (-14, FLOOR, 229), (0, 205), step=5, comment="The enemy to the player's left.")
    s.path("farDogWalk", [(30, 240), (44, 240)], "A chained dog's run behind the far right houses.")
    s.dog("farDog", (30, FLOOR, 240), "farDogWalk",
          comment="Dressing: 45 m from the left man, beyond any alarm; nobody wakes it.")
    s.shoot_step(5, 213, [(-14, 0, 229)], "leftMan")

    frame(s, DAY, DAY_SUN, [(2.6, 20), (2.6, 225)], [(-0.3, 10), (-0.3, 215)], 260, (2.6, 5), (0, -2),
          "Up the right of the street through five steps.", "Behind the ally, through each firing spot.")
    props = [{"prefab": "Prefabs/Level/Vehicle", "position": v(18, FLOOR, 158), "rotation": [0, 30, 0]},
             s.prop("Prefabs/Level/Wall", 27, 160, 90, (0.3, 3), check=False, scale=[1.8, 1, 1])]
    houses, town = s.town(255, cars=[(4, 25), (-4, 52), (4, 95), (-4, 150), (4, 196)], seed=8)
    s.add(group("Town", [roof] + houses + town + props, "The houses, cars and lamps, out of every line of fire."))
    screens(s)
    return s


def level9():
    s = Scene(9)
    # Step 1: a drone over the first crossroads.
    s.drone("droneNorth", (-4, FLOOR + 8, 72), 1, comment="Step 1's drone, watching the first crossroads.")
    s.shoot_step(1, 35, [(-4, 0, 72)], "droneNorthWreck")
    # Step 2: the next enemy, kneeling behind a car in the square.
    s.soldier("squareGuard", (-15, FLOOR, 118), (0, 80), step=2, comment="The next enemy, at the square's car.")
    s.shoot_step(2, 85, [(-15, 0, 118)], "squareGuard")
    # Step 3: the enemy on the left, and the other the ally drops.
    s.soldier("leftPair", (-8, FLOOR, 160), (0, 125), step=3, comment="The enemy on the player's left: his target.")
    s.soldier("rightPair", (7, FLOOR, 163), (0, 125),
              comment="Stands with him: the ally drops him (step 3's targetAlly) before the alarm turns him.")
    s.shoot_step(3, 133, [(-8, 0, 160), (7, 0, 163)], "rightPair")
    # Step 4: a guard on the far pavement.
    s.soldier("gateGuard", (16, FLOOR, 210), (0, 174), step=4, comment="Step 4's target, at the depot street corner.")
    s.shoot_step(4, 182, [(16, 0, 210)], "gateGuard")
    # Step 5: a second drone over the end of the street.
    s.drone("droneSouth", (3, FLOOR + 9, 250), 5, comment="The last drone, over the end of the street.")
    s.shoot_step(5, 215, [(3, 0, 250)], "droneSouthWreck")

    frame(s, DAY, DAY_SUN, [(2.6, 20), (2.6, 225)], [(-0.3, 10), (-0.3, 215)], 262, (2.6, 5), (0, -2),
          "Up the right of the street through five steps.", "Behind the ally, through each firing spot.")
    props = [s.prop("Prefabs/Level/Car", -17, 114.5, 90, (2.1, 0.9), check=False)]
    houses, town = s.town(262, cars=[(-4, 18), (4, 44), (-4, 92), (4, 128), (-4, 188)], seed=9)
    s.add(group("Town", houses + town + props, "The houses, cars and lamps, out of every line of fire."))
    screens(s)
    return s


def level10():
    s = Scene(10, night=True)
    # At the tower's front parapet: a step further back, the parapet fills the scope's view
    # of the street below.
    s.overlook = (-9.6, FLOOR + 12.4, 9.4)
    s.overlook_yaw = 15
    quiet = 6  # a night's alarm carries only to the nearest man
    # Step 1: two sentries at the first crossroads; the player takes the right one, the ally the left.
    s.soldier("rightSentry", (13, FLOOR, 35), (-9, 8), step=1, alarm=quiet,
              comment="The target on the right, under the lamp at the crossroads' corner.")
    s.soldier("leftSentry", (-15, FLOOR, 38), (0, 12), alarm=quiet,
              comment="His mate on the left: the ally drops him once the right one is down (step 1's targetAlly).")
    s.cover_step(1, 12, [(13, FLOOR + 1.35, 35)], "leftSentry", comment="The ally at the first lamp.")
    # Step 2: the lookout on the roof over the crossroads.
    roof = s.house(-12, 55, -90, keep=True, hid="lookoutHouse", comment="The lookout's roof, at the far corner.")
    s.soldier("roofLookout", (-10.5, ROOF, 51.5), (0, 20), step=2, roof=True, alarm=quiet,
              comment="The enemy on the roof, at its front parapet.")
    s.cover_step(2, 18, [(-10.5, ROOF + 1.35, 51.5)], "roofLookout")
    # Step 3: a patrol walking the cross street.
    s.path("nightBeat", [(-6, 44), (7, 44)], "The patrol's beat across the crossroads, between the lamps.")
    s.soldier("patrol", (-6, FLOOR, 44), (7, 44), step=3, path="nightBeat", alarm=quiet,
              comment="The moving enemy of step 3.")
    s.cover_step(3, 24, [(-6, FLOOR + 1.35, 44), (7, FLOOR + 1.35, 44)], "patrol")
    # Step 4: the officer by the truck.
    s.soldier("officer", (9, FLOOR, 47), (0, 20), step=4, alarm=quiet, comment="The last target, by his truck.")
    s.cover_step(4, 30, [(9, FLOOR + 1.35, 47)], "officer")

    frame(s, None, None, [(2.6, 8), (2.6, 60)], [], 200, (2.6, 2), (0, 0),
          "The ally creeps up the main street from lamp to lamp, stopping at each step while the player covers him.", "")
    tower = s.house(-12, 6, -90, (1, 2, 1), keep=True, hid="overlookTower",
                    comment="The corner tower: the player's overlook is on its roof, 12.4 m up.")
    props = [{"prefab": "Prefabs/Level/Vehicle", "position": v(12, FLOOR, 51), "rotation": [0, 160, 0]},
             s.prop("Prefabs/Level/Car", -4, 26, 0, (0.9, 2.1), check=False),
             s.prop("Prefabs/Level/Car", 4, 58, 180, (0.9, 2.1), check=False)]
    lamps = [{"prefab": "Prefabs/Level/StreetLamp", "position": v(x, FLOOR, z), "rotation": [0, yaw, 0],
              "overrides": s.lamp_on()}
             for x, z, yaw in ((6.2, 14, -90), (-6.2, 27, 90), (8, 42, -90), (-8, 42, 90), (6.2, 56, -90),
                               (-6.2, 66, 90))]
    windows = []
    for hx, hz, face in ((-12, 55, 1), (-12, 6, 1)):
        for dz in (-2.6, 2.6):
            windows.append({"prefab": "Prefabs/Level/LitWindow", "position": v(hx + 4.06 * face, FLOOR + 4.4, hz + dz),
                            "rotation": [0, -90 * face, 0]})
    houses, town = s.town(140, cars=[(4, 80), (-4, 100)], lamps_every=0, seed=10)
    for h in houses[::3]:
        x, _, z = h["position"]
        face = 1 if x < 0 else -1
        windows.append({"prefab": "Prefabs/Level/LitWindow",
                        "position": v(x + 4.06 * face, FLOOR + 1.8, z), "rotation": [0, -90 * face, 0]})
    s.add(group("Town", [roof, tower] + houses + town + props + lamps + windows,
                "The sleeping town: lit windows and the street lamps glow in the night-vision scope."))
    screens(s)
    return s


LEVELS = {6: level6, 7: level7, 8: level8, 9: level9, 10: level10}


def main(argv):
    assets = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for level, build in LEVELS.items():
        scene = build()
        path = os.path.join(assets, "Scenes", f"Level{level}.json")
        with open(path, "w") as f:
            f.write('{"objects": [\n')
            f.write(",\n".join("  " + json.dumps(o) for o in scene.objects))
            f.write("\n]}\n")


if __name__ == "__main__":
    main(sys.argv[1:])
