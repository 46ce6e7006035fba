#!/usr/bin/env python3
"""Writes assets/Scenes/Level15.json: the frozen river at night, the snow chapter's
fixed-position level. The sniper lies on the ridge south of a river frozen in its bed and
covers Capt. Nick from afar through the scope's night vision: a sentry at the foot of the
ridge, a soldier walking his beat along the near bank, the lookout on the watchtower
upstream, the two guards on the bridge, and the camp's officer on the far bank.

    python3 tools/terrain/level15_scene.py
"""
import snowscene as s

LEVEL = 15
g = s.Ground(LEVEL)
BRIDGE_X, BRIDGE_Z = 4.0, 78.0
DECK = 1.6          # the bridge's deck height in the world: its origin sits 1 m below


def lookout(name, x, z, y, yaw, step, comment, ident=None, radius=None):
    extra = [{"type": "SoldierController", "playAnimOnDeath": False}]
    if radius:
        extra.append({"type": "EnemyController", "spottedOthersRadius": radius})
    entry = s.soldier(g, name, x, z, yaw, step=step, comment=comment, ident=ident, overrides=extra)
    entry["position"] = [x, y, z]
    return entry


objects = [{"prefab": "Prefabs/Level/NightSetup",
            "comment": "A clear frozen night over the river: the player sees it through his scope's night vision."}]
objects.append(s.terrain(LEVEL, "Drawn by tools/terrain/chapter3.py (level 15): keep position and size in step with it."))
objects.append(s.route(g, "North from the ridge over the river; the pivot runs 30 m ahead of the ally along it, and the player on the ridge keeps facing it.",
                       [(0, -10), (0, 20), (0, 50), (0, 80), (0, 110), (0, 140), (0, 170)]))
objects.append(s.path(g, "allyPath", "AllyPath",
                      "Capt. Nick's walk down off the ridge and along the near bank to the head of the bridge, stopping at each step.",
                      [(2.5, 0), (2.5, 6), (2.5, 12), (2.5, 18), (2.5, 26), (2.5, 34), (2.5, 42), (2.5, 50),
                       (2.5, 58), (2.5, 64), (3.0, 67.5)]))
objects += s.managers(g, (0, 27))
player = {"id": "player", "prefab": "Prefabs/Characters/Player", "position": g.at(0, -5, 0.02),
          "comment": "Lies on the ridge, scoped in from the start, and never walks."}
objects.append(player)
objects += s.camera_rig()
objects[-2]["components"].append({"type": "NightVisionImageEffect", "effectMaterial": "Materials/NightVision", "enabled": False})
objects[-2]["comment"] += " It sees the night as the scope does."
objects += s.ally(g, 2.5, -3.5)


def cover_step(index, z, target_ally, comment):
    return {"id": f"step{index}", "prefab": "Prefabs/Level/CoverStep", "name": f"Step{index}",
            "position": g.at(2.5, z, 1.5), "comment": comment,
            "overrides": [{"type": "ShootAction", "index": index, "targetAlly": {"ref": target_ally}}]}


# Step 1: the sentry at the foot of the ridge, by the woodcutter's hut.
objects.append(cover_step(1, 24, "footSentry", "At the foot of the ridge: Eliminate the enemy soldier."))
objects.append(s.soldier(g, "FootSentry", -9, 36, 160, step=1, ident="footSentry",
                         comment="Keeps watch by the hut below the ridge: the target of step 1.",
                         overrides=[{"type": "SoldierController", "playAnimOnDeath": False}]))

# Step 2: the soldier walking his beat up and down the near bank, west of the bridge.
objects.append(s.path(g, "beat", "BankBeat", "The moving enemy's beat along the near bank, there and back again.",
                      [(-30, 61), (-16, 62)]))
objects.append(cover_step(2, 38, "bankWalker", "Halfway to the river: Kill the moving enemy."))
walker = s.soldier(g, "BankWalker", -16, 62, 270, step=2, ident="bankWalker",
                   comment="Walks the near bank between the reeds and the willow, for ever: the moving target of step 2.")
walker["overrides"][0] = {"type": "EnemyMovementController", "autoMove": True, "autoRestart": True, "speed": 1.4,
                          "pathsParent": {"ref": "beat"}}
# Beyond the kill camera's reach from the ridge: his bullet flies at full speed.
walker["overrides"].append({"type": "SoldierController", "playAnimOnDeath": False})
objects.append(walker)

# Step 3: the lookout on the watchtower upstream, on the near bank.
objects.append(s.prop(g, "Prefabs/Level/Watchtower", 22, 55, yaw=-30, name="Watchtower"))
objects.append(lookout("TowerLookout", 22, 55, round(g(22, 55) + 5.1, 3), 215, 3, "On the watchtower: step 3.",
                       ident="towerLookout"))
objects.append(cover_step(3, 50, "towerLookout", "In sight of the watchtower: Take the enemy on the watchtower."))

# Step 4: the two guards on the bridge's deck.
objects.append(cover_step(4, 60, "bridgeFar", "Below the bridge head: Kill enemies on the bridge."))
objects.append(lookout("BridgeNear", BRIDGE_X - 0.8, 73.5, DECK, 170, 4, "On the bridge, the near end: step 4.",
                       radius=12))
objects.append(lookout("BridgeFar", BRIDGE_X + 0.9, 83, DECK, 200, 4, "On the bridge, the far end: step 4; Nick fires at him too.",
                       ident="bridgeFar", radius=12))

# Step 5: the officer in the camp on the far bank, the last of them.
objects.append(cover_step(5, 66, "officer", "At the bridge head: the last target, across the river."))
objects.append(lookout("Officer", -6, 112, round(g(-6, 112), 3), 175, 5, "The camp's officer at his hut's door: step 5.",
                       ident="officer"))

river = [{"prefab": "Prefabs/Level/Bridge", "position": [BRIDGE_X, DECK - 1.0, BRIDGE_Z], "name": "Bridge"},
         {"name": "Ice", "position": [0, 0.42, 78],
          "comment": "The river frozen in its bed: a sheet of ice from bank to bank.",
          "components": [{"type": "MeshRenderer", "primitive": "box", "size": [240, 0.24, 10], "materials": ["Materials/Snow/Ice"]}]}]
camp = [s.prop(g, "Prefabs/Level/Hut", -6, 118, yaw=180), s.prop(g, "Prefabs/Level/Hut", 9, 121, yaw=200),
        s.prop(g, "Prefabs/Level/Hut", -18, 124, yaw=160), s.prop(g, "Prefabs/Level/Hut", -12, 39, yaw=160),
        s.prop(g, "Prefabs/Level/Lantern", -3, 110), s.prop(g, "Prefabs/Level/Lantern", 5.5, 90),
        s.prop(g, "Prefabs/Level/Lantern", -9, 33.5), s.prop(g, "Prefabs/Level/Campfire", 2, 114),
        s.prop(g, "Prefabs/Level/Crate", 11, 114, yaw=20), s.prop(g, "Prefabs/Level/Crate", 11.8, 115, yaw=-10),
        s.prop(g, "Prefabs/Level/Palisade", -22, 130), s.prop(g, "Prefabs/Level/Palisade", -16, 130),
        s.prop(g, "Prefabs/Level/Palisade", 14, 130), s.prop(g, "Prefabs/Level/Palisade", 20, 130)]
overlook = [s.prop(g, "Prefabs/Level/Rock", -2.2, -3.5, scale=[1.6, 1.2, 1.5], sink=0.3),
            s.prop(g, "Prefabs/Level/Rock", -3.2, -7, scale=[2.2, 1.6, 2], sink=0.3),
            s.prop(g, "Prefabs/Level/Rock", 5, -7, scale=[1.8, 1.4, 1.6], sink=0.3),
            s.prop(g, "Prefabs/Level/SnowDrift", -1, -1.5, sink=0.3)]
pines = [(-14, 8), (14, 10), (-22, 22), (20, 28), (-26, 45), (30, 40), (-38, 70), (38, 66), (-34, 95), (30, 98),
         (-28, 140), (24, 142), (40, 120), (-45, 110), (12, 150), (-8, 150), (-40, 30), (42, 20)]
woods = [s.prop(g, "Prefabs/Level/SnowPine", x, z, yaw=(i * 53) % 360, scale=1.1 + (i % 3) * 0.15, sink=0.1)
         for i, (x, z) in enumerate(pines)]
objects.append({"name": "River", "comment": "The frozen river and its bridge.", "children": river})
objects.append({"name": "Camp", "comment": "Huts, lamps and a fire that glow in the night vision; the stockade behind the camp.", "children": camp})
objects.append({"name": "Overlook", "comment": "Boulders and a drift round the player's spot on the ridge.", "children": overlook})
objects.append({"name": "Woods", "comment": "Snowed pines on the banks, clear of the player's lines of fire.", "children": woods})
objects += s.screens()

print(s.write_scene(LEVEL, objects))
