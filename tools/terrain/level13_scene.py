#!/usr/bin/env python3
"""Writes assets/Scenes/Level13.json: the prison huts. A path runs north along a hillside
that falls to the east, past the huts where prisoners are kept. Twice a soldier holds a
prisoner before him in front of Capt. Nick (only his head shows over the prisoner's); a dog
patrols the terrace with its handler (the player takes the dog, Nick the handler); two
guards stand on the lower terrace (the target is the one on the right); and a second dog
roams the far end, out of earshot of the guards.

    python3 tools/terrain/level13_scene.py
"""
import snowscene as s

LEVEL = 13
g = s.Ground(LEVEL)

objects = s.lighting("A grey snowy morning on the hillside; low cloud hides the far ridge.",
                     [0.64, 0.7, 0.78, 1], [0.52, 0.55, 0.6, 1], [0.74, 0.78, 0.84, 1], 50, 190,
                     [30, -40, 0], [0.92, 0.94, 1, 1], 0.9)
objects.append(s.terrain(LEVEL, "Drawn by tools/terrain/chapter3.py (level 13): keep position and size in step with it."))
objects.append(s.route(g, "The path along the hillside that player and ally follow; the pivot slides along it.",
                       [(0, -20), (0, 20), (0, 60), (0, 100), (0, 140), (0, 180), (0, 210)]))
objects.append(s.path(g, "allyPath", "AllyPath",
                      "Capt. Nick's walk north along the hillside path, through the five steps.",
                      [(2.6, 20), (2.6, 50), (2.6, 80), (2.6, 110), (2.6, 136), (2.6, 148), (2.6, 158)]))
objects.append(s.path(g, "playerPath", "PlayerPath",
                      "The player's walk behind him, across each step's firing spot.",
                      [(-0.3, 14), (-0.3, 45), (-0.3, 75), (-0.3, 105), (-0.3, 128), (-0.3, 138), (-0.3, 150)]))
objects += s.managers(g, (0, 10))
objects.append(s.player(g, 0, 0))
objects += s.camera_rig()
objects += s.ally(g, 2.6, 7)

# Step 1: a soldier holding a prisoner, straight ahead of Nick on the path.
objects.append(s.shoot_step(g, 1, 1.2, 36, "holderOne",
                            "Kill the enemy in front of me! Don't kill the hostage! The holder stands ahead on the path."))
objects += s.holder_and_hostage(g, "HolderOne", 4.6, 62.6, 185, 1,
                                "Holds a prisoner before him in front of Nick: step 1; his head shows over the prisoner's.",
                                "holderOne")

# Step 2: a dog on the terrace and its handler; the player takes the dog, Nick the handler.
objects.append(s.shoot_step(g, 2, 1.2, 70, "handler", "Kill the dog. I'll drop the other: Nick shoots the handler."))
objects.append(s.path(g, "terraceWalk", "TerraceWalk", "The dog's round on the upper terrace, west of the path.",
                      [(-14, 96), (-6, 92), (-10, 88)]))
objects.append(s.dog(g, "TerraceDog", -10, 90, 90, "terraceWalk", step=2,
                     comment="The target of step 2: it walks its round on the terrace near its handler."))
objects.append(s.soldier(g, "Handler", -7, 100, 170, ident="handler",
                         comment="The dog's handler: Nick's shot at step 2, a quarter of a second after the dog falls."))

# Step 3: the second holder, in front of Nick by the prison huts.
objects.append(s.shoot_step(g, 3, 1.2, 104, "holderTwo",
                            "Kill the enemy in front of me! Don't kill the hostage! The second holder, at the huts' door."))
objects += s.holder_and_hostage(g, "HolderTwo", 4.8, 131, 178, 3,
                                "Holds a prisoner at the prison huts in front of Nick: step 3.", "holderTwo")

# Step 4: two guards on the lower terrace; the target is the one on the right.
objects.append(s.shoot_step(g, 4, 1.2, 140, "terraceLeft",
                            "Eliminate the target on the right: the guard right of his mate; Nick takes the left one."))
objects.append(s.soldier(g, "TerraceRight", 15, 161, 215, step=4,
                         comment="The target of step 4, right of his mate in the scope's view."))
objects.append(s.soldier(g, "TerraceLeft", 6.5, 164, 190, ident="terraceLeft", comment="Nick's shot at step 4."))

# Step 5: the dog roaming the far end, more than 20 m from the guards so their deaths do not set it running.
objects.append(s.shoot_step(g, 5, 1.2, 150, "farDog", "Kill the dog roaming the far end of the path."))
objects.append(s.path(g, "farWalk", "FarWalk", "The far dog's round, up the slope west of the path.",
                      [(-19, 185), (-12, 181), (-15, 176)]))
objects.append(s.dog(g, "FarDog", -15, 178, 60, "farWalk", step=5, ident="farDog",
                     comment="The target of step 5, out of reach of step 4's alarm."))

place = [s.prop(g, "Prefabs/Level/Hut", 11, 136, yaw=-90), s.prop(g, "Prefabs/Level/Hut", 11, 128, yaw=-90),
         s.prop(g, "Prefabs/Level/Hut", 14, 52, yaw=-100), s.prop(g, "Prefabs/Level/Hut", -16, 108, yaw=100),
         s.prop(g, "Prefabs/Level/Hut", 20, 172, yaw=230),
         s.prop(g, "Prefabs/Level/Crate", 9, 60, yaw=10), s.prop(g, "Prefabs/Level/Crate", -12, 103, yaw=-20),
         s.prop(g, "Prefabs/Level/Sandbags", 9.5, 157, yaw=-10)]
for x in (14, 20):
    place.append(s.prop(g, "Prefabs/Level/Palisade", x, 122))
for z in (125, 131, 137):
    place.append(s.prop(g, "Prefabs/Level/Palisade", 23, z, yaw=90))
pines = [(-14, 12), (13, 18), (-18, 34), (18, 36), (-22, 58), (24, 70), (-24, 80), (20, 96), (-26, 126),
         (26, 110), (-22, 150), (28, 148), (-28, 170), (12, 190), (-6, 200), (32, 180), (-34, 100), (34, 60)]
for i, (x, z) in enumerate(pines):
    place.append(s.prop(g, "Prefabs/Level/SnowPine", x, z, yaw=(i * 41) % 360, scale=1.0 + (i % 4) * 0.15, sink=0.1))
for x, z, size in [(-6, 20, 1.5), (8, 40, 1.3), (-7, 64, 1.2), (9, 86, 1.8), (-6, 120, 1.4), (-5, 164, 1.6)]:
    place.append(s.prop(g, "Prefabs/Level/Rock", x, z, scale=[size, size * 0.7, size], sink=0.25))
objects.append({"name": "Place", "comment": "The prison huts and their stockade, the terraces' huts, rocks and snowed pines, clear of the path and the lines of fire.",
                "children": place})
objects += s.screens()

print(s.write_scene(LEVEL, objects))
