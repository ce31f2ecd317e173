#!/usr/bin/env python3
"""Writes what dead zombies leave on the ground: the four loot models (a gold coin, a
bomb, a bundle of cash, an ammunition box), the one pooled loot object that shows one of
them, its spin, and the arena's loot pool.

Each drop hovers a little above a faint ring of light in its own colour and turns slowly,
so it reads from the overhead camera at night among corpses, blood and props: gold for
coins, red for the bomb, green for cash and amber for ammunition.
Run from anywhere: python3 tools/gen_loot.py
"""
from assetfiles import write

# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = [
    "assets/models/loot/*.json",
    "assets/prefabs/Loot.json",
    "assets/anims/loot/LootSpin.json",
    "assets/scenes/parts/ArenaLoot.json",
]

# The LootType order: the loot object's models are listed at the kinds' values.
KINDS = ["Coin", "Bomb", "Cash", "AmmoBox"]
PICKUP_SOUNDS = ["sounds/pickup_coin", "sounds/pickup_bomb", "sounds/pickup_cash", "sounds/ammo_pickup"]
HOVER = 0.25  # how far the models float above the ground
SIZE = 1.35   # the models are made at life size; drops are shown larger to read from above


def dim(color, factor):
    return "#" + "".join("%02x" % int(int(color[i:i + 2], 16) * factor) for i in (1, 3, 5))


def glow_ring(color, radius):
    """A soft pool of light on the ground under the drop, brighter towards the middle;
    additive, so it only brightens what lies beneath."""
    rings = []
    for i, (size, strength) in enumerate(((2.0, 0.18), (1.45, 0.22), (0.9, 0.3))):
        shade = dim(color, strength)
        rings.append({"name": "Glow%d" % i, "primitive": "Cylinder", "position": [0, -HOVER + 0.02 + 0.004 * i, 0],
                      "meshScale": [radius * size, 0.004, radius * size],
                      "material": {"color": shade, "emission": shade, "unlit": True, "blend": "Additive"},
                      "castShadows": False})
    return rings


def coin():
    """A fat gold coin standing on its edge, with a raised rim and a stamped star."""
    parts = [
        {"name": "Face", "primitive": "Cylinder", "position": [0, 0.22, 0], "meshRotation": [90, 0, 0],
         "meshScale": [0.46, 0.05, 0.46], "material": "Gold"},
        {"name": "RimFront", "parent": "Face", "primitive": "Cylinder", "position": [0, 0, -0.03],
         "meshRotation": [90, 0, 0], "meshScale": [0.36, 0.02, 0.36], "material": "DarkGold"},
        {"name": "RimBack", "parent": "Face", "primitive": "Cylinder", "position": [0, 0, 0.03],
         "meshRotation": [90, 0, 0], "meshScale": [0.36, 0.02, 0.36], "material": "DarkGold"},
    ]
    for side, z in (("Front", -0.045), ("Back", 0.045)):
        parts.append({"name": "Star" + side, "parent": "Face", "primitive": "Cube", "position": [0, 0, z],
                      "meshRotation": [0, 0, 45], "meshScale": [0.14, 0.14, 0.02], "material": "Gold"})
        parts.append({"name": "StarCross" + side, "parent": "Face", "primitive": "Cube", "position": [0, 0, z],
                      "meshScale": [0.14, 0.14, 0.02], "material": "Gold"})
    return {"materials": {"Gold": {"color": "#f2c230", "emission": "#6a4a00"},
                          "DarkGold": {"color": "#b7861a", "emission": "#3a2800"}},
            "parts": parts + glow_ring("#ffc840", 0.42)}


def bomb():
    """A round iron bomb with a brass cap, a short fuse and a spark at its tip."""
    parts = [
        {"name": "Shell", "primitive": "Sphere", "position": [0, 0.2, 0], "meshScale": [0.42, 0.42, 0.42],
         "material": "Iron"},
        {"name": "Band", "parent": "Shell", "primitive": "Cylinder", "meshScale": [0.43, 0.05, 0.43],
         "material": "Red"},
        {"name": "Cap", "parent": "Shell", "primitive": "Cylinder", "position": [0, 0.21, 0],
         "meshScale": [0.14, 0.06, 0.14], "material": "Brass"},
        {"name": "Fuse", "parent": "Cap", "primitive": "Cylinder", "position": [0.02, 0.08, 0],
         "rotation": [0, 0, -20], "meshScale": [0.035, 0.08, 0.035], "material": "Fuse"},
        {"name": "Spark", "parent": "Fuse", "primitive": "Sphere", "position": [0, 0.09, 0],
         "meshScale": [0.07, 0.07, 0.07], "material": "Spark", "castShadows": False},
    ]
    return {"materials": {"Iron": {"color": "#2b2e33", "emission": "#0c0d10"},
                          "Red": {"color": "#c8281e", "emission": "#4a0804"},
                          "Brass": {"color": "#b58b3a"},
                          "Fuse": {"color": "#d9c79a"},
                          "Spark": {"color": "#fff0b0", "emission": "#ffb030", "unlit": True}},
            "parts": parts + glow_ring("#ff4a30", 0.4)}


def cash():
    """A thick bundle of green notes held by a paper band, a loose note on top."""
    parts = [
        {"name": "Stack", "primitive": "Cube", "position": [0, 0.1, 0], "meshScale": [0.5, 0.14, 0.26],
         "material": "Note"},
        {"name": "Edge", "parent": "Stack", "primitive": "Cube", "meshScale": [0.47, 0.15, 0.27],
         "material": "Paper"},
        {"name": "Band", "parent": "Stack", "primitive": "Cube", "meshScale": [0.1, 0.16, 0.28],
         "material": "Band"},
        {"name": "Loose", "parent": "Stack", "primitive": "Cube", "position": [0.03, 0.08, 0.01],
         "rotation": [0, 18, 0], "meshScale": [0.48, 0.012, 0.24], "material": "Note"},
        {"name": "Mark", "parent": "Loose", "primitive": "Cylinder", "position": [0.14, 0.008, 0],
         "meshScale": [0.09, 0.004, 0.09], "material": "DarkNote"},
    ]
    return {"materials": {"Note": {"color": "#5fae58", "emission": "#123a10"},
                          "DarkNote": {"color": "#2f6b2c"},
                          "Paper": {"color": "#e8e4cf"},
                          "Band": {"color": "#f0d8a0", "emission": "#302810"}},
            "parts": parts + glow_ring("#40ff48", 0.42)}


def ammo_box():
    """An olive metal box with a handle and a stripe, three rounds standing in the lid."""
    parts = [
        {"name": "Box", "primitive": "Cube", "position": [0, 0.14, 0], "meshScale": [0.54, 0.28, 0.32],
         "material": "Olive"},
        {"name": "Lid", "parent": "Box", "primitive": "Cube", "position": [0, 0.15, 0],
         "meshScale": [0.56, 0.04, 0.34], "material": "DarkOlive"},
        {"name": "Stripe", "parent": "Box", "primitive": "Cube", "position": [0, 0.02, 0],
         "meshScale": [0.55, 0.06, 0.33], "material": "Yellow"},
        {"name": "Handle", "parent": "Lid", "primitive": "Cube", "position": [0, 0.05, 0],
         "meshScale": [0.18, 0.03, 0.04], "material": "DarkOlive"},
    ]
    for i, x in enumerate((-0.17, -0.1, 0.1, 0.17)):
        parts.append({"name": "Round%d" % i, "parent": "Lid", "primitive": "Cylinder", "position": [x, 0.07, 0.06],
                      "meshScale": [0.045, 0.06, 0.045], "material": "Brass"})
        parts.append({"name": "Tip%d" % i, "parent": "Round%d" % i, "primitive": "Sphere", "position": [0, 0.06, 0],
                      "meshScale": [0.045, 0.05, 0.045], "material": "Copper"})
    return {"materials": {"Olive": {"color": "#5b6b35", "emission": "#141a08"},
                          "DarkOlive": {"color": "#3e4a24"},
                          "Yellow": {"color": "#e8c234", "emission": "#3a2e00"},
                          "Brass": {"color": "#d8a840", "emission": "#3a2a00"},
                          "Copper": {"color": "#c0683a"}},
            "parts": parts + glow_ring("#ffb040", 0.45)}


def spin():
    """The shown model turns once every three seconds and bobs gently."""
    return {
        "comment": "Generated by tools/gen_loot.py. A drop turns slowly and bobs above its glow.",
        "parameters": [],
        "defaultState": "Spin",
        "states": [{"name": "Spin", "clip": "LootSpin"}],
        "transitions": [],
        "clips": [{"name": "LootSpin", "length": 3.0, "loop": True, "curves": [
            {"path": "", "property": "localRotation",
             "keys": [[0, 0, 0, 0], [0.75, 0, 90, 0], [1.5, 0, 180, 0], [2.25, 0, 270, 0], [3.0, 0, 360, 0]]},
            {"path": "", "property": "localPosition",
             "keys": [[0, 0, HOVER, 0], [0.75, 0, HOVER + 0.08, 0], [1.5, 0, HOVER, 0], [2.25, 0, HOVER + 0.08, 0],
                      [3.0, 0, HOVER, 0]]}]}],
    }


def loot_prefab():
    models = [{"name": kind, "active": False, "components": [{"type": "Model", "model": "loot/" + kind}]}
              for kind in KINDS]
    return {
        "comment": "Generated by tools/gen_loot.py: the drop a dead zombie leaves. The dropper sets its kind, "
                   "which shows one model; walking into it collects it, and coins home in after a while.",
        "name": "Loot",
        "layer": "Pickup",
        "components": [
            {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.4, 0], "radius": 0.8},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "LootedItem", "lootModels": ["Models/" + k for k in KINDS], "itemMagnet": ".",
             "pickupSounds": PICKUP_SOUNDS},
            {"type": "ItemMagnet", "enabled": False, "magnetStrength": 7},
        ],
        "children": [{"name": "Models", "position": [0, HOVER, 0], "scale": [SIZE, SIZE, SIZE],
                      "components": [{"type": "Animator", "runtimeAnimatorController": "loot/LootSpin"}],
                      "children": models}],
    }


def arena_part():
    return {"comment": "The arena's loot pool, which \"Main\" names as its loot pool. Written by tools/gen_loot.py; "
                       "do not edit by hand.",
            "objects": [{"name": "LootPool", "components": [
                {"type": "ObjectPool", "objectTemplate": "prefab:Loot", "amountOfObjects": 24}]}]}


def main():
    for kind, model in (("Coin", coin()), ("Bomb", bomb()), ("Cash", cash()), ("AmmoBox", ammo_box())):
        write("assets/models/loot/%s.json" % kind, model)
    write("assets/prefabs/Loot.json", loot_prefab())
    write("assets/anims/loot/LootSpin.json", spin())
    write("assets/scenes/parts/ArenaLoot.json", arena_part())
    print("wrote the loot models, the loot object and the arena's loot pool")


if __name__ == "__main__":
    main()
