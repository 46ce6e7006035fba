#!/usr/bin/env python3
"""Writes assets/Scenes/Level14.json: the lookout. A long open snowfield under a watchtower
on its rise: a dog ranges the field's right side, the lookout watches from the tower, a
soldier loads a sled at the supply dump on the left, and a drone hangs over the far end.

    python3 tools/terrain/level14_scene.py
"""
import snowscene as s

LEVEL = 14
g = s.Ground(LEVEL)

objects = s.lighting("A hard blue sky over the snowfield; the glare fades into haze at the far ridge.",
                     [0.56, 0.72, 0.95, 1], [0.56, 0.6, 0.68, 1], [0.78, 0.85, 0.95, 1], 70, 240,
                     [44, -20, 0], [1, 0.98, 0.94, 1], 1.15)
objects.append(s.terrain(LEVEL, "Drawn by tools/terrain/chapter3.py (level 14): keep position and size in step with it."))
objects.append(s.route(g, "Straight up the snowfield; the pivot slides along it.",
                       [(0, -20), (0, 15), (0, 50), (0, 85), (0, 120), (0, 155), (0, 190)]))
objects.append(s.path(g, "allyPath", "AllyPath", "Capt. Nick's walk up the middle of the field, through the four steps.",
                      [(2.6, 20), (2.6, 50), (2.6, 80), (2.6, 110), (2.6, 128), (2.6, 136)]))
objects.append(s.path(g, "playerPath", "PlayerPath", "The player's walk behind him, across each step's firing spot.",
                      [(-0.3, 14), (-0.3, 45), (-0.3, 75), (-0.3, 100), (-0.3, 118), (-0.3, 126)]))
objects += s.managers(g, (0, 10))
objects.append(s.player(g, 0, 0))
objects += s.camera_rig()
objects += s.ally(g, 2.6, 7)

# Step 1: the dog ranging the right side of the field, well off the path.
objects.append(s.shoot_step(g, 1, 1.2, 40, "fieldDog", "Kill the dog ranging the right of the field."))
objects.append(s.path(g, "fieldRange", "FieldRange", "The dog's round on the right of the field.",
                      [(18, 70), (10, 64), (14, 58)]))
objects.append(s.dog(g, "FieldDog", 14, 60, 0, "fieldRange", step=1, ident="fieldDog",
                     comment="The target of step 1; no soldier near enough to hear it fall."))

# Step 2: the lookout on the watchtower on its rise.
objects.append(s.prop(g, "Prefabs/Level/Watchtower", 10, 95, yaw=-15, name="Watchtower"))
tower_top = round(g(10, 95) + 5.1, 3)
lookout = s.soldier(g, "TowerLookout", 10, 95, 195, step=2, ident="towerLookout",
                    comment="On the watchtower: the target of step 2.")
lookout["position"] = [10, tower_top, 95]
objects.append(lookout)
objects.append(s.shoot_step(g, 2, 1.2, 70, "towerLookout", "Take the enemy on the watchtower."))

# Step 3: the soldier at the supply dump on the left of the field.
objects.append(s.shoot_step(g, 3, 1.2, 100, "dumpGuard", "Take the shot: the soldier loading the sled at the supply dump."))
objects.append(s.soldier(g, "DumpGuard", -11, 128, 120, step=3, ident="dumpGuard",
                         comment="Loads the sled at the dump: the target of step 3."))

# Step 4: the drone hanging over the far end of the field.
objects.append(s.shoot_step(g, 4, 1.2, 124, "droneWreck", "Destroy the drone watching the far end of the field."))
drone_at = g.at(5, 150, 9.0)
objects.append({"id": "drone", "prefab": "Prefabs/Level/TargetDrone", "name": "Drone", "position": drone_at,
                "rotation": [0, 180, 0], "components": [{"type": "ActionCompleter", "actionIndex": 4, "isGoodTarget": True},
                                                       {"type": "TargetObject"}],
                "comment": "Hovers 9 m over the far end of the field: the target of step 4."})
objects.append({"id": "droneWreck", "name": "DroneWreck", "position": drone_at,
                "comment": "Where the drone hung: Nick's parting shot goes here once it is down."})

place = [s.prop(g, "Prefabs/Level/Crate", -9, 126, yaw=15), s.prop(g, "Prefabs/Level/Crate", -9.8, 127.2, yaw=-10),
         s.prop(g, "Prefabs/Level/Crate", -9.4, 126.6, yaw=30, sink=-1.0),
         s.prop(g, "Prefabs/Level/Sandbags", 7, 98, yaw=-15), s.prop(g, "Prefabs/Level/Sandbags", 13, 92, yaw=20),
         s.prop(g, "Prefabs/Level/Hut", -16, 134, yaw=110), s.prop(g, "Prefabs/Level/Hut", 14, 160, yaw=200),
         s.prop(g, "Prefabs/Level/FlagPole", -4, 158)]
for x, z in [(-7, 30), (8, 48), (-9, 78), (-4, 112), (8, 118)]:
    place.append(s.prop(g, "Prefabs/Level/SnowDrift", x, z, yaw=(x * 7) % 60, sink=0.2))
pines = [(-26, 10), (27, 14), (-30, 40), (31, 44), (-33, 70), (34, 90), (-30, 100), (30, 120), (-28, 150),
         (26, 146), (-22, 180), (20, 184), (-36, 130), (38, 170)]
for i, (x, z) in enumerate(pines):
    place.append(s.prop(g, "Prefabs/Level/SnowPine", x, z, yaw=(i * 67) % 360, scale=1.1 + (i % 3) * 0.2, sink=0.1))
for x, z, size in [(-12, 20, 1.6), (12, 30, 1.4), (-15, 60, 2.0), (20, 110, 1.8), (-18, 160, 1.5)]:
    place.append(s.prop(g, "Prefabs/Level/Rock", x, z, scale=[size, size * 0.7, size], sink=0.25))
objects.append({"name": "Place", "comment": "Drifts, the supply dump, the tower's sandbags, huts, rocks and snowed pines at the field's edges.",
                "children": place})
objects += s.screens()

print(s.write_scene(LEVEL, objects))
