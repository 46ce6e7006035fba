#!/usr/bin/env python3
"""Writes assets/Scenes/Level11.json: the logging camp, the snow chapter's first level. A
winding hollow between wooded slopes leads to a sawmill clearing and a camp gate on a knoll:
a dog at the edge of the woods, a soldier straight ahead of Capt. Nick at the sawmill, a
woodcutter on guard up the left slope, the sentry on the knoll, and the searchlight that
sweeps the road to the camp's gate.

    python3 tools/terrain/level11_scene.py
"""
import snowscene as s

LEVEL = 11
g = s.Ground(LEVEL)

objects = s.lighting("A still winter dusk in the hollow: the sky pales to pink over the ridge, the snow turns blue.",
                     [0.72, 0.72, 0.86, 1], [0.5, 0.52, 0.62, 1], [0.78, 0.78, 0.88, 1], 55, 200,
                     [22, -60, 0], [1, 0.88, 0.8, 1], 0.95)
objects.append(s.terrain(LEVEL, "Drawn by tools/terrain/chapter3.py (level 11): keep position and size in step with it."))
objects.append(s.route(g, "The logging road up the hollow that player and ally follow; the pivot slides along it.",
                       [(0, -20), (0, 15), (0, 50), (0, 85), (0, 120), (0, 155), (0, 190)]))
objects.append(s.path(g, "allyPath", "AllyPath", "Capt. Nick's walk up the logging road, through the five steps.",
                      [(2.6, 20), (2.6, 50), (2.6, 80), (2.6, 105), (2.6, 125), (2.6, 134), (2.6, 142)]))
objects.append(s.path(g, "playerPath", "PlayerPath", "The player's walk behind him, across each step's firing spot.",
                      [(-0.3, 14), (-0.3, 45), (-0.3, 70), (-0.3, 95), (-0.3, 115), (-0.3, 126), (-0.3, 134)]))
objects += s.managers(g, (0, 10))
objects.append(s.player(g, 0, 0))
objects += s.camera_rig()
objects += s.ally(g, 2.6, 7)

# Step 1: a dog at the edge of the woods, right of the road.
objects.append(s.shoot_step(g, 1, 1.2, 34, "woodsDog", "Kill the dog at the edge of the woods."))
objects.append(s.path(g, "woodsEdge", "WoodsEdge", "The dog's round along the edge of the woods.",
                      [(12, 62), (6, 57), (10, 52)]))
objects.append(s.dog(g, "WoodsDog", 10, 54, 0, "woodsEdge", step=1, ident="woodsDog",
                     comment="The target of step 1: it sniffs along the edge of the woods."))

# Step 2: the soldier straight ahead of Nick, at the sawmill.
objects.append(s.shoot_step(g, 2, 1.2, 62, "millGuard", "Kill the enemy in front of me! The guard at the sawmill, ahead on the road."))
objects.append(s.soldier(g, "MillGuard", 5.5, 88, 185, step=2, ident="millGuard",
                         comment="Stands on the road at the sawmill, facing Nick: the enemy in front of him, step 2."))

# Step 3: the woodcutter on guard up the left slope.
objects.append(s.shoot_step(g, 3, 1.2, 96, "slopeGuard", "Take the shot: the woodcutter on guard up the left slope."))
objects.append(s.soldier(g, "SlopeGuard", -11, 124, 150, step=3, ident="slopeGuard",
                         comment="Watches the road from among the logs on the left slope: step 3."))

# Step 4: the sentry on the knoll before the camp.
objects.append(s.shoot_step(g, 4, 1.2, 118, "knollSentry", "Eliminate the enemy soldier on the knoll before the camp."))
objects.append(s.soldier(g, "KnollSentry", 6, 150, 190, step=4, ident="knollSentry",
                         comment="On the knoll, more than 20 m from the searchlight's guard so his fall does not alert him: step 4."))

# Step 5: the searchlight sweeping the road to the camp's gate.
objects.append({"id": "searchlight", "prefab": "Prefabs/Level/Searchlight", "name": "GateSearchlight",
                "position": g.at(-12, 166), "rotation": [0, 160, 0],
                "comment": "At the camp's gate, sweeping the road before it from 160 to 70 degrees and back: Destroy the light at step 5; Nick then drops its guard.",
                "overrides": [{"path": "Lamp", "type": "ActionCompleter", "actionIndex": 5},
                              {"path": "Lamp/Mount/Pivot/Beam", "type": "SpotLightController",
                               "duration": 4, "targetRotation": [0, 0, -90]}]})
objects.append(s.shoot_step(g, 5, 1.2, 132, "searchlight", "Destroy the light before the gate; Nick then shoots its guard."))

place = [s.prop(g, "Prefabs/Level/Hut", 9, 92, yaw=200), s.prop(g, "Prefabs/Level/Hut", -9, 172, yaw=160),
         s.prop(g, "Prefabs/Level/Hut", 8, 174, yaw=195)]
# The sawmill's log piles and the camp's stockade either side of its gate.
for x, z, yaw in [(-5, 86, 80), (-6, 91, 95), (-9, 120, 60), (-8.5, 127, 75)]:
    place.append({"name": "LogPile", "position": g.at(x, z, 0.35), "rotation": [0, yaw, 90],
                  "components": [{"type": "MeshRenderer", "primitive": "cylinder", "size": [0.7, 4.5, 0.7],
                                  "materials": ["Materials/Snow/Logs"]}]})
for x in (-20, -14, 8, 14):
    place.append(s.prop(g, "Prefabs/Level/Palisade", x, 168))
place += [s.prop(g, "Prefabs/Level/Crate", 7, 86), s.prop(g, "Prefabs/Level/Sandbags", 4, 153, yaw=10),
          s.prop(g, "Prefabs/Level/Sandbags", -13, 162, yaw=150)]
pines = [(-13, 10), (12, 14), (-16, 30), (17, 34), (-18, 50), (19, 72), (-20, 66), (16, 100), (-22, 100),
         (20, 120), (-24, 140), (22, 138), (-26, 180), (24, 182), (30, 60), (-32, 80), (14, 66), (17, 50)]
for i, (x, z) in enumerate(pines):
    place.append(s.prop(g, "Prefabs/Level/SnowPine", x, z, yaw=(i * 59) % 360, scale=1.0 + (i % 4) * 0.15, sink=0.1))
for x, z, size in [(-6, 22, 1.4), (7, 40, 1.6), (-7, 60, 1.2), (8, 112, 1.5)]:
    place.append(s.prop(g, "Prefabs/Level/Rock", x, z, scale=[size, size * 0.7, size], sink=0.25))
objects.append({"name": "Place", "comment": "The sawmill's hut and log piles, the camp's stockade and huts, rocks and snowed pines.",
                "children": place})
objects += s.screens()

print(s.write_scene(LEVEL, objects))
