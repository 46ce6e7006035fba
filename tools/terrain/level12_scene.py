#!/usr/bin/env python3
"""Writes assets/Scenes/Level12.json: the pass. A road climbs north between white slopes
to a fenced compound. Two sentries stand at a hut on the way (the target is the one on
the right), a searchlight on a knoll to the left sweeps the road, a soldier keeps the
compound's gate, a truck comes down from the north while Capt. Nick hides behind a drift,
and two guards meet it in the yard (the player takes the one on the left).

    python3 tools/terrain/level12_scene.py
"""
import snowscene as s

LEVEL = 12
g = s.Ground(LEVEL)

objects = s.lighting("A bright winter afternoon in the pass; the cold haze closes the far slopes.",
                     [0.7, 0.8, 0.92, 1], [0.55, 0.58, 0.64, 1], [0.82, 0.86, 0.92, 1], 60, 220,
                     [38, -30, 0], [1, 0.97, 0.92, 1], 1.0)
objects.append(s.terrain(LEVEL, "Drawn by tools/terrain/chapter3.py (level 12): keep position and size in step with it."))
objects.append(s.route(g, "The road up the pass that player and ally follow; the pivot slides along it.",
                       [(0, -20), (0, 20), (0, 60), (0, 100), (0, 140), (0, 180), (0, 220)]))
objects.append(s.path(g, "allyPath", "AllyPath",
                      "Capt. Nick's walk: up the right of the road, through the five steps, into the compound's yard.",
                      [(2.6, 20), (2.6, 60), (2.6, 100), (2.6, 130), (2.6, 148), (2.6, 160)]))
objects.append(s.path(g, "playerPath", "PlayerPath",
                      "The player's walk behind him, across each step's firing spot.",
                      [(-0.3, 14), (-0.3, 50), (-0.3, 90), (-0.3, 125), (-0.3, 138), (-0.3, 150)]))
objects += s.managers(g, (0, 10))
objects.append(s.player(g, 0, 0))
objects += s.camera_rig()
objects += s.ally(g, 2.6, 7)

# Step 1: two sentries by the first hut; the target stands on the right.
objects.append(s.shoot_step(g, 1, 1.2, 40, "sentryLeft",
                            "Eliminate the target on the right: the sentry right of the hut; Nick drops the one on the left."))
objects.append(s.soldier(g, "SentryRight", 13, 72, 190, step=1,
                         comment="The target of step 1, right of his mate in the scope's view from the spot."))
objects.append(s.soldier(g, "SentryLeft", 3.5, 75, 170, ident="sentryLeft",
                         comment="Nick's shot at step 1, once the player's target is down."))

# Step 2: the searchlight on the knoll sweeps the road ahead of the gate.
objects.append({"id": "searchlight", "prefab": "Prefabs/Level/Searchlight", "name": "KnollSearchlight",
                "position": g.at(-13, 104), "rotation": [0, 125, 0],
                "comment": "Sweeps the road from the knoll, 125 to 45 degrees and back: Destroy the light at step 2; Nick then drops its guard.",
                "overrides": [{"path": "Lamp", "type": "ActionCompleter", "actionIndex": 2},
                              {"path": "Lamp/Mount/Pivot/Beam", "type": "SpotLightController",
                               "duration": 5, "targetRotation": [0, 0, -80]}]})
objects.append(s.shoot_step(g, 2, 1.2, 86, "searchlight",
                            "Destroy the light: Nick waits short of the swept road; after the lamp he shoots its guard."))

# Step 3: the soldier at the compound's gate.
objects.append(s.shoot_step(g, 3, 1.2, 128, "gateGuard", "Eliminate the enemy soldier keeping the compound's gate."))
objects.append(s.soldier(g, "GateGuard", 5, 168, 185, step=3, ident="gateGuard",
                         comment="Stands in the gap of the stockade, looking down the road."))

# Step 4: a truck comes down from the north into the yard while Nick hides.
objects.append(s.path(g, "truckRoute", "TruckRoute", "The truck's way down the far slope into the yard.",
                      [(6, 205), (6, 190), (6, 179)]))
truck = {"id": "truck", "prefab": "Prefabs/Level/DrivingVehicle", "name": "Truck", "position": g.at(6, 226), "rotation": [0, 180, 0],
         "comment": "Waits on the far slope until Nick crouches at step 4, then drives into the yard; reaching the yard's trigger completes the step.",
         "overrides": [{"type": "EnemyMovementController", "pathsParent": {"ref": "truckRoute"}}],
         "components": [{"type": "ActionCompleter", "actionIndex": 4, "isGoodTarget": False}]}
objects.append(truck)
objects.append({"name": "YardTrigger", "position": g.at(6, 181, 1.5),
                "comment": "Where the truck parks: its arrival ends step 4.",
                "components": [{"type": "BoxCollider", "size": [6, 4, 3], "isTrigger": True}, {"type": "MoveTrigger"}]})
objects.append(s.wait_step(g, 4, 1.2, 140, "There's a vehicle incoming. Stay hidden! Nick crouches behind the drift as the truck rolls in.",
                           mover="truck"))
objects.append(s.prop(g, "Prefabs/Level/SnowDrift", 4.7, 142, yaw=-15, sink=0.2))
objects.append(s.prop(g, "Prefabs/Level/SnowDrift", -2.3, 134.5, yaw=10, sink=0.2))

# Step 5: the guards who met the truck; the target is the one on the left.
objects.append(s.shoot_step(g, 5, 1.2, 150, "yardRight", "Kill the enemy on the left: the guard left of the truck; Nick drops the right one."))
objects.append(s.soldier(g, "YardLeft", -3, 183, 160, step=5, comment="The target of step 5, left of the truck."))
objects.append(s.soldier(g, "YardRight", 11, 176, 200, ident="yardRight", comment="Nick's shot at step 5."))

# The place: the first hut, the knoll, the compound and the woods on the slopes.
place = [s.prop(g, "Prefabs/Level/Hut", 8.5, 80, yaw=180),
         s.prop(g, "Prefabs/Level/Crate", 11, 76.5, yaw=15), s.prop(g, "Prefabs/Level/Crate", 6, 77, yaw=-5),
         s.prop(g, "Prefabs/Level/Rock", -12, 108, scale=[1.6, 1.1, 1.4], sink=0.3),
         s.prop(g, "Prefabs/Level/Sandbags", -11, 101, yaw=125)]
# The compound: a stockade along its south side with a gate gap at x 2..8, huts inside.
for x in (-16, -10, -4):
    place.append(s.prop(g, "Prefabs/Level/Palisade", x, 166))
for x in (14, 20):
    place.append(s.prop(g, "Prefabs/Level/Palisade", x - 3, 166))
for z in (169, 175, 181, 187):
    place.append(s.prop(g, "Prefabs/Level/Palisade", -19, z, yaw=90))
    place.append(s.prop(g, "Prefabs/Level/Palisade", 20, z, yaw=90))
place += [s.prop(g, "Prefabs/Level/Hut", -12, 180, yaw=90), s.prop(g, "Prefabs/Level/Hut", 15, 186, yaw=200),
          s.prop(g, "Prefabs/Level/Hut", -5, 192, yaw=170),
          s.prop(g, "Prefabs/Level/Crate", 10, 172), s.prop(g, "Prefabs/Level/Crate", 10.9, 172.6, yaw=30),
          s.prop(g, "Prefabs/Level/FlagPole", 1, 188)]
pines = [(-15, 12), (14, 18), (-17, 35), (16, 46), (-15, 60), (18, 66), (-19, 84), (15, 96), (-20, 120),
         (14, 112), (17, 130), (-16, 140), (22, 150), (-23, 160), (25, 170), (-26, 195), (24, 200),
         (-30, 50), (30, 80), (-32, 100), (31, 125), (9, 220), (-8, 228)]
for i, (x, z) in enumerate(pines):
    place.append(s.prop(g, "Prefabs/Level/SnowPine", x, z, yaw=(i * 47) % 360, scale=1.0 + (i % 4) * 0.15, sink=0.1))
for x, z, size in [(-6, 18, 1.4), (7, 30, 1.8), (-7, 55, 1.2), (9, 104, 2.0), (-6, 118, 1.3)]:
    place.append(s.prop(g, "Prefabs/Level/Rock", x, z, scale=[size, size * 0.7, size], sink=0.25))
objects.append({"name": "Place", "comment": "Huts, the compound's stockade, rocks and snowed pines, clear of the road and the lines of fire.",
                "children": place})
objects += s.screens()

print(s.write_scene(LEVEL, objects))
