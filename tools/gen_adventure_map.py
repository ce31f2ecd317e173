#!/usr/bin/env python3
"""Writes the adventure's night map (the scene parts the hand-made scene "SA_Demo" lists),
its models, the adventure player prefab (the player of tools/gen_player.py with the
third-person controller, a navigation agent and the carried camera) and the adventure HUD.

The map is about 500 x 500 m (x east, z north, y up; x and z from -250 to 250): the fenced
farmstead base in the north-west, the town centre south-east of it, the police station,
petrol station and junkyard to the east, fields and a barn in the south, the raised
graveyard in the south-west and woods along the west. Roads link the base to every place;
lamps light the main road and the town, darkness lies elsewhere. Invisible walls close the
edges; the hills and tree lines beyond them have no colliders, so nothing outside is
walkable. Positions are seeded so the output is stable.

Run from the repository root:  python3 tools/gen_adventure_map.py
"""
import copy
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_arena  # noqa: E402
import gen_player  # noqa: E402
from assetfiles import write  # noqa: E402

# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = [
    "assets/models/adventure/*.json",
    "assets/scenes/parts/AdventureGround.json", "assets/scenes/parts/AdventureBase.json",
    "assets/scenes/parts/AdventureTown.json", "assets/scenes/parts/AdventurePlaces.json",
    "assets/scenes/parts/AdventureNature.json", "assets/scenes/parts/AdventureLights.json",
    "assets/prefabs/adventure/AdventurePlayer.json", "assets/prefabs/adventure/AmmoBox.json",
    "assets/prefabs/adventure/Cash.json", "assets/scenes/parts/AdventureSpawners.json",
    "assets/prefabs/adventure/FoodCan.json", "assets/prefabs/adventure/Junk.json", "assets/prefabs/adventure/Wood.json",
    "assets/prefabs/adventure/Cloth.json", "assets/prefabs/adventure/ElectronicParts.json", "assets/prefabs/adventure/Stone.json",
    "assets/prefabs/ui/AdventureHud.json",
]

HALF = 250.0
# The base's respawn point: inside the base's trigger volume and on the walkable mesh.
RESPAWN = (-38.0, 170.0)
BASE_SIZE = (45.0, 35.0)
GATE_WIDTH = 6.0


def r2(v):
    return round(v, 3)


def generated(comment, doc):
    return {"comment": comment + " Written by tools/gen_adventure_map.py; do not edit by hand.", **doc}


# ------------------------------------------------------------------ models
def part(name, prim, pos, scale, mat, rot=None, shadows=True, parent=None):
    p = {"name": name, "primitive": prim, "position": [r2(v) for v in pos], "meshScale": [r2(v) for v in scale],
         "material": mat}
    if rot:
        p["meshRotation"] = rot
    if not shadows:
        p["castShadows"] = False
    if parent:
        p["parent"] = parent
    return p


PITCH = 48.0  # roofs steeper than the walkable slope, so no roof joins the mesh


def gable(w, d, eave, mat, prefix="Roof"):
    """Two roof slabs meeting over the ridge (along x) of a w x d body whose walls end at eave."""
    t = math.tan(math.radians(PITCH))
    length = (d / 2) / math.cos(math.radians(PITCH)) + 0.35
    rise = (d / 4) * t
    return [part(prefix + "N", "Cube", [0, eave + rise, d / 4], [w + 0.5, 0.18, length], mat, rot=[PITCH, 0, 0]),
            part(prefix + "S", "Cube", [0, eave + rise, -d / 4], [w + 0.5, 0.18, length], mat, rot=[-PITCH, 0, 0])]


def roof_colliders(w, d, eave):
    """The roof as colliders, children of the building: a square beam turned 45 degrees
    along the ridge, its upper half the roof and its lower half inside the body. Its
    slopes are steeper than an agent climbs and it covers the body's top whole, so
    nothing up there joins the walkable mesh."""
    side = d / math.sqrt(2)
    return [{"name": "Roof", "layer": "Obstacle", "position": [0, r2(eave), 0], "rotation": [45, 0, 0],
             "components": [{"type": "BoxCollider", "size": [r2(w + 0.5), r2(side), r2(side)]}]}]


def ceiling_colliders(w, d, eave, beams=3):
    """A roof over a room one can walk into: a row of narrower turned beams whose lower
    edges hang lower than an agent stands tall only above the ceiling's line, so the
    room below keeps its head room and the roof space above has no flat floor."""
    out = []
    part_d = d / beams
    side = part_d / math.sqrt(2)
    for i in range(beams):
        z = -d / 2 + part_d * (i + 0.5)
        out.append({"name": f"Roof{i}", "layer": "Obstacle", "position": [0, r2(eave), r2(z)],
                    "rotation": [45, 0, 0],
                    "components": [{"type": "BoxCollider", "size": [r2(w + 0.5), r2(side), r2(side)]}]})
    return out


# House looks: body size, eave height and colours. Windows of some houses glow (someone
# left a lamp on), which gives the town its warm specks at night.
HOUSES = {
    "HouseA": dict(w=9, d=7, eave=3.0, wall="#8c7b66", roof="#5b2f27", trim="#d8d0bc", lit=True),
    "HouseB": dict(w=7, d=7, eave=2.8, wall="#6f7a74", roof="#3c3a3f", trim="#c9c4b0", lit=False),
    "HouseC": dict(w=10, d=8, eave=5.6, wall="#9a8a70", roof="#4a3226", trim="#e0d8c0", lit=True),
    "HouseD": dict(w=8, d=6, eave=2.9, wall="#7b5e4c", roof="#2f3b33", trim="#cfc6a8", lit=False),
}


def house_model(h):
    w, d, eave = h["w"], h["d"], h["eave"]
    m = {"Wall": {"color": h["wall"]}, "Roof": {"color": h["roof"]}, "Trim": {"color": h["trim"]},
         "Door": {"color": "#3b2a1e"}, "Dark": {"color": "#1b1f28"},
         "Lit": {"color": "#ffd58a", "emission": "#ffb451", "unlit": True}}
    P = [part("Body", "Cube", [0, eave / 2, 0], [w, eave, d], "Wall"),
         part("Plinth", "Cube", [0, 0.2, 0], [w + 0.2, 0.4, d + 0.2], "Trim")]
    P += gable(w, d, eave, "Roof")
    P.append(part("GableE", "Cube", [w / 2 - 0.05, eave + d / 4, 0], [0.1, d / 2 * math.tan(math.radians(PITCH)) * 0.9, d * 0.5],
                  "Wall"))
    P.append(part("Chimney", "Cube", [w * 0.28, eave + d * 0.55, d * 0.12], [0.7, 1.6, 0.7], "Trim"))
    P.append(part("Door", "Cube", [w * 0.18, 1.05, -d / 2 - 0.04], [1.1, 2.1, 0.1], "Door"))
    floors = 2 if eave > 4 else 1
    k = 0
    for f in range(floors):
        y = 1.5 + f * 2.7
        for x in (-w * 0.3, w * 0.38) if f == 0 else (-w * 0.3, 0, w * 0.3):
            lit = h["lit"] and (k % 3 != 1)
            for z, name in ((-d / 2 - 0.04, "S"), (d / 2 + 0.04, "N")):
                P.append(part(f"Window{name}{k}", "Cube", [x, y, z], [1.0, 1.0, 0.08], "Lit" if lit and name == "S" else "Dark",
                              shadows=False))
            k += 1
    return {"materials": m, "parts": P}


def tree_models():
    bark = {"color": "#3a2a1d"}
    return {
        "Pine": {"materials": {"Bark": bark, "Needles": {"color": "#1f3a2c"}, "NeedlesDark": {"color": "#18301f"}}, "parts": [
            part("Trunk", "Cylinder", [0, 1.2, 0], [0.35, 1.2, 0.35], "Bark"),
            part("Low", "Cone", [0, 3.0, 0], [3.2, 2.4, 3.2], "NeedlesDark"),
            part("Mid", "Cone", [0, 4.6, 0], [2.5, 2.0, 2.5], "Needles"),
            part("Top", "Cone", [0, 6.0, 0], [1.6, 1.6, 1.6], "Needles")]},
        "Oak": {"materials": {"Bark": bark, "Leaves": {"color": "#2c3f24"}, "LeavesLight": {"color": "#384d2a"}}, "parts": [
            part("Trunk", "Cylinder", [0, 1.5, 0], [0.45, 1.5, 0.45], "Bark"),
            part("Crown", "Sphere", [0, 4.1, 0], [4.2, 3.2, 4.2], "Leaves"),
            part("CrownTop", "Sphere", [0.6, 5.2, 0.3], [2.6, 2.0, 2.6], "LeavesLight")]},
        "DeadTree": {"materials": {"Bark": {"color": "#2e2720"}}, "parts": [
            part("Trunk", "Cylinder", [0, 2.0, 0], [0.35, 2.0, 0.35], "Bark"),
            part("BranchA", "Cylinder", [0.6, 3.4, 0], [0.14, 1.0, 0.14], "Bark", rot=[0, 0, -40]),
            part("BranchB", "Cylinder", [-0.5, 3.0, 0.3], [0.12, 0.8, 0.12], "Bark", rot=[30, 0, 45])]},
        "Bush": {"materials": {"Leaves": {"color": "#253a22"}}, "parts": [
            part("Body", "Sphere", [0, 0.5, 0], [1.8, 1.1, 1.6], "Leaves")]},
    }


def prop_models():
    iron = {"color": "#2b2d31"}
    stone = {"color": "#6e6c68"}
    return {
        "Gravestone": {"materials": {"Stone": stone, "Moss": {"color": "#4a5540"}}, "parts": [
            part("Slab", "Cube", [0, 0.55, 0], [0.7, 1.1, 0.18], "Stone"),
            part("Top", "Cylinder", [0, 1.1, 0], [0.7, 0.09, 0.7], "Stone", rot=[90, 0, 0]),
            part("Base", "Cube", [0, 0.08, 0.25], [0.9, 0.16, 0.9], "Moss")]},
        "GraveCross": {"materials": {"Stone": {"color": "#7a7772"}}, "parts": [
            part("Upright", "Cube", [0, 0.75, 0], [0.16, 1.5, 0.16], "Stone"),
            part("Arm", "Cube", [0, 1.1, 0], [0.7, 0.14, 0.16], "Stone")]},
        "Railing": {"materials": {"Iron": iron}, "parts": [
            part("RailTop", "Cube", [0, 1.5, 0], [4.0, 0.06, 0.06], "Iron"),
            part("RailLow", "Cube", [0, 0.3, 0], [4.0, 0.06, 0.06], "Iron")] + [
            part(f"Bar{i}", "Cube", [-1.8 + i * 0.4, 0.85, 0], [0.05, 1.7, 0.05], "Iron") for i in range(10)]},
        # Chain-link: posts and rails solid, the mesh between them see-through, so a fenced
        # place shows what is inside it and what waits behind it.
        "ChainFence": {"materials": {"Post": {"color": "#5e605c"}, "Mesh": {"color": "#a8b0b066", "blend": "Transparent"}}, "parts": [
            part("PostA", "Cube", [-3.0, 1.1, 0], [0.12, 2.2, 0.12], "Post"),
            part("PostB", "Cube", [3.0, 1.1, 0], [0.12, 2.2, 0.12], "Post"),
            part("RailTop", "Cube", [0, 2.15, 0], [6.0, 0.06, 0.06], "Post"),
            part("RailLow", "Cube", [0, 0.1, 0], [6.0, 0.06, 0.06], "Post"),
            part("Mesh", "Cube", [0, 1.1, 0], [6.0, 2.0, 0.02], "Mesh", shadows=False)]},
        "WoodFence": {"materials": {"Wood": {"color": "#5a4630"}}, "parts": [
            part("PostA", "Cube", [-2.0, 0.6, 0], [0.14, 1.2, 0.14], "Wood"),
            part("PostB", "Cube", [2.0, 0.6, 0], [0.14, 1.2, 0.14], "Wood"),
            part("RailA", "Cube", [0, 0.9, 0], [4.0, 0.1, 0.06], "Wood"),
            part("RailB", "Cube", [0, 0.45, 0], [4.0, 0.1, 0.06], "Wood")]},
        "Container": {"materials": {"Steel": {"color": "#7a3a2a"}, "Rib": {"color": "#5e2d22"}}, "parts": [
            part("Box", "Cube", [0, 1.3, 0], [2.4, 2.6, 6.0], "Steel")] + [
            part(f"Rib{i}", "Cube", [1.22, 1.3, -2.5 + i * 1.0], [0.06, 2.5, 0.12], "Rib") for i in range(6)]},
        "ContainerBlue": {"materials": {"Steel": {"color": "#2f4a66"}, "Rib": {"color": "#253a52"}}, "parts": [
            part("Box", "Cube", [0, 1.3, 0], [2.4, 2.6, 6.0], "Steel")] + [
            part(f"Rib{i}", "Cube", [1.22, 1.3, -2.5 + i * 1.0], [0.06, 2.5, 0.12], "Rib") for i in range(6)]},
        "HayBale": {"materials": {"Hay": {"color": "#a88a4a"}}, "parts": [
            part("Roll", "Cylinder", [0, 0.7, 0], [1.4, 0.6, 1.4], "Hay", rot=[0, 0, 90])]},
        "Crops": {"materials": {"Leaf": {"color": "#3c4a26"}, "Soil": {"color": "#2f251b"}}, "parts": [
            part("Soil", "Cube", [0, 0.05, 0], [1.2, 0.1, 20.0], "Soil", shadows=False),
            part("Plants", "Cube", [0, 0.45, 0], [0.7, 0.7, 19.4], "Leaf")]},
        "Pump": {"materials": {"Body": {"color": "#c8c2b4"}, "Red": {"color": "#a8302a"},
                               "Screen": {"color": "#9fd0c0", "emission": "#3f8070", "unlit": True}}, "parts": [
            part("Base", "Cube", [0, 0.15, 0], [1.2, 0.3, 0.8], "Body"),
            part("Body", "Cube", [0, 1.0, 0], [0.9, 1.5, 0.5], "Red"),
            part("Screen", "Cube", [0, 1.4, -0.26], [0.5, 0.3, 0.02], "Screen", shadows=False)]},
        "Bed": {"materials": {"Frame": {"color": "#5a3b25"}, "Sheet": {"color": "#b8b2a0"}, "Blanket": {"color": "#5a2f35"}},
                "parts": [
            part("Frame", "Cube", [0, 0.25, 0], [1.1, 0.5, 2.1], "Frame"),
            part("Mattress", "Cube", [0, 0.56, 0], [1.0, 0.16, 2.0], "Sheet"),
            part("Blanket", "Cube", [0, 0.62, -0.25], [1.04, 0.1, 1.4], "Blanket"),
            part("Pillow", "Cube", [0, 0.68, 0.72], [0.7, 0.12, 0.35], "Sheet"),
            part("Head", "Cube", [0, 0.6, 1.02], [1.1, 1.2, 0.08], "Frame")]},
        "Chest": {"materials": {"Wood": {"color": "#6b4426"}, "Band": {"color": "#2b2a28"}}, "parts": [
            part("Box", "Cube", [0, 0.35, 0], [1.4, 0.7, 0.8], "Wood"),
            part("Lid", "Cube", [0, 0.76, 0], [1.44, 0.14, 0.84], "Wood"),
            part("BandA", "Cube", [-0.45, 0.42, 0], [0.08, 0.86, 0.86], "Band"),
            part("BandB", "Cube", [0.45, 0.42, 0], [0.08, 0.86, 0.86], "Band")]},
        "Sandbags": {"materials": {"Bag": {"color": "#7d7158"}}, "parts": [
            part(f"Bag{i}", "Cube", [-1.2 + (i % 4) * 0.8 + (0.4 if i >= 4 else 0), 0.2 + (0.35 if i >= 4 else 0), 0],
                 [0.78, 0.34, 0.5], "Bag") for i in range(7)]},
        "FireBarrel": {"materials": {"Rust": {"color": "#4a3024"},
                                     "Ember": {"color": "#ff9a3a", "emission": "#ff6a1a", "unlit": True}}, "parts": [
            part("Drum", "Cylinder", [0, 0.5, 0], [0.7, 0.5, 0.7], "Rust"),
            part("Embers", "Cylinder", [0, 1.0, 0], [0.6, 0.02, 0.6], "Ember", shadows=False)]},
        "Stall": {"materials": {"Wood": {"color": "#6a4a2c"}, "Awning": {"color": "#8a2f2a"}, "Stripe": {"color": "#d8cfb6"},
                                "Cans": {"color": "#a0a4a8"}}, "parts": [
            part("Counter", "Cube", [0, 0.55, 0], [3.0, 1.1, 1.0], "Wood"),
            part("PostL", "Cube", [-1.4, 1.3, 0.4], [0.1, 2.6, 0.1], "Wood"),
            part("PostR", "Cube", [1.4, 1.3, 0.4], [0.1, 2.6, 0.1], "Wood"),
            part("Awning", "Cube", [0, 2.6, 0.1], [3.3, 0.08, 1.6], "Awning", rot=[-12, 0, 0]),
            part("Stripe", "Cube", [0, 2.45, -0.65], [3.3, 0.25, 0.06], "Stripe"),
            part("Cans", "Cylinder", [0.6, 1.2, 0], [0.5, 0.1, 0.3], "Cans")]},
        "Scarecrow": {"materials": {"Wood": {"color": "#5a4630"}, "Cloth": {"color": "#5b4a6a"}, "Sack": {"color": "#a38b5a"}},
                      "parts": [
            part("Pole", "Cube", [0, 1.2, 0], [0.1, 2.4, 0.1], "Wood"),
            part("Arms", "Cube", [0, 1.8, 0], [1.8, 0.08, 0.08], "Wood"),
            part("Coat", "Cube", [0, 1.55, 0], [0.7, 0.8, 0.3], "Cloth"),
            part("Head", "Sphere", [0, 2.35, 0], [0.4, 0.45, 0.4], "Sack")]},
        "Hill": {"materials": {"Grass": {"color": "#202b22"}}, "parts": [
            part("Mound", "Sphere", [0, 0, 0], [1, 1, 1], "Grass")]},
    }


# The wall walk's length along the south fence, east of the gate.
WALL_WALK = 8.0


def base_models():
    """What the base puts up for a raid and what it lives with between raids."""
    wood = {"color": "#5a4630"}
    return {
        # Crossed sharpened logs on a beam: a barrier zombies have to squeeze past.
        "SpikeBarrier": {"materials": {"Log": {"color": "#6a5038"}, "Tip": {"color": "#c8b894"}}, "parts": [
            part("Beam", "Cylinder", [0, 0.55, 0], [0.22, 1.6, 0.22], "Log", rot=[0, 0, 90])] + [
            part(f"Stake{i}{k}", "Cylinder", [-1.2 + i * 1.2, 0.6, 0], [0.14, 0.85, 0.14], "Log", rot=[k * 40, 0, 0])
            for i in range(3) for k in (-1, 1)] + [
            part(f"Tip{i}{k}", "Cone", [-1.2 + i * 1.2, 1.22, k * 0.52], [0.16, 0.22, 0.16], "Tip", rot=[k * 40, 0, 0])
            for i in range(3) for k in (-1, 1)]},
        # A work light on a tripod mast: a cold lens that reads as "lights on, raid on" from afar.
        "Floodlight": {"materials": {"Steel": {"color": "#3a3c40"}, "Yellow": {"color": "#c8a030"},
                                     "Lens": {"color": "#eef4ff", "emission": "#dfe8ff", "unlit": True}}, "parts": [
            part("Mast", "Cylinder", [0, 1.7, 0], [0.08, 1.7, 0.08], "Steel"),
            part("LegA", "Cylinder", [0.35, 0.45, 0], [0.05, 0.55, 0.05], "Steel", rot=[0, 0, 35]),
            part("LegB", "Cylinder", [-0.18, 0.45, 0.3], [0.05, 0.55, 0.05], "Steel", rot=[-30, 0, -18]),
            part("LegC", "Cylinder", [-0.18, 0.45, -0.3], [0.05, 0.55, 0.05], "Steel", rot=[30, 0, -18]),
            part("Head", "Cube", [0, 3.45, 0.05], [0.9, 0.55, 0.3], "Yellow", rot=[20, 0, 0]),
            part("Lens", "Cube", [0, 3.43, 0.21], [0.78, 0.44, 0.04], "Lens", rot=[20, 0, 0], shadows=False)]},
        # The everyday yard: a plank bench by the fire and a washing line between two poles.
        "Bench": {"materials": {"Wood": wood}, "parts": [
            part("Seat", "Cube", [0, 0.45, 0], [2.0, 0.08, 0.45], "Wood"),
            part("LegL", "Cube", [-0.8, 0.22, 0], [0.1, 0.44, 0.4], "Wood"),
            part("LegR", "Cube", [0.8, 0.22, 0], [0.1, 0.44, 0.4], "Wood")]},
        "WashingLine": {"materials": {"Wood": wood, "Line": {"color": "#b8b2a0"}, "ShirtA": {"color": "#6a7f9a"},
                                      "ShirtB": {"color": "#9a5a4a"}, "Sheet": {"color": "#c8c4b4"}}, "parts": [
            part("PoleA", "Cube", [-2.5, 0.9, 0], [0.1, 1.8, 0.1], "Wood"),
            part("PoleB", "Cube", [2.5, 0.9, 0], [0.1, 1.8, 0.1], "Wood"),
            part("Line", "Cube", [0, 1.75, 0], [5.0, 0.02, 0.02], "Line", shadows=False),
            part("ShirtA", "Cube", [-1.4, 1.45, 0], [0.6, 0.6, 0.03], "ShirtA"),
            part("Sheet", "Cube", [0, 1.25, 0], [1.2, 1.0, 0.03], "Sheet"),
            part("ShirtB", "Cube", [1.4, 1.45, 0], [0.6, 0.6, 0.03], "ShirtB")]},
        # The wall walk over the fence beside the gate: planks on posts, a rail on the field side.
        "WallWalk": {"materials": {"Wood": wood, "Plank": {"color": "#6b5238"}}, "parts": [
            part("Deck", "Cube", [0, 2.2, 0], [WALL_WALK, 0.14, 1.4], "Plank"),
            part("Rail", "Cube", [0, 3.05, -0.65], [WALL_WALK, 0.1, 0.08], "Wood"),
            part("RailLow", "Cube", [0, 2.65, -0.65], [WALL_WALK, 0.08, 0.08], "Wood")] + [
            part(f"Post{i}{k}", "Cube", [-WALL_WALK / 2 + 0.1 + i * (WALL_WALK - 0.2) / 3, 1.55 if k else 1.1, 0.6 if k else -0.65],
                 [0.14, 3.1 if k else 2.2, 0.14], "Wood") for i in range(4) for k in (0, 1)] + [
            part("Ladder", "Cube", [-WALL_WALK / 2 - 0.3, 1.1, 0.35], [0.5, 2.3, 0.06], "Wood", rot=[0, 0, 14])]},
        # The armoury's furniture.
        "GunRack": {"materials": {"Steel": {"color": "#3a4048"}, "Gun": {"color": "#1e2024"}, "Stock": {"color": "#4a3424"}},
                    "parts": [part("Back", "Cube", [0, 1.1, 0.15], [2.4, 2.2, 0.08], "Steel"),
                              part("Shelf", "Cube", [0, 0.5, 0], [2.4, 0.06, 0.35], "Steel")] + [
                    part(f"Gun{i}", "Cube", [-0.9 + i * 0.45, 1.1, 0.05], [0.07, 1.1, 0.1], "Gun") for i in range(5)] + [
                    part(f"Stock{i}", "Cube", [-0.9 + i * 0.45, 0.65, 0.03], [0.1, 0.28, 0.14], "Stock") for i in range(5)]},
        "Locker": {"materials": {"Steel": {"color": "#4a5a6a"}, "Slot": {"color": "#1e242a"}}, "parts": [
            part("Body", "Cube", [0, 1.0, 0], [0.9, 2.0, 0.6], "Steel"),
            part("Split", "Cube", [0, 1.0, -0.31], [0.03, 1.9, 0.02], "Slot", shadows=False),
            part("VentA", "Cube", [-0.22, 1.7, -0.31], [0.3, 0.03, 0.02], "Slot", shadows=False),
            part("VentB", "Cube", [0.22, 1.7, -0.31], [0.3, 0.03, 0.02], "Slot", shadows=False)]},
        "BarredDoor": {"materials": {"Steel": {"color": "#30343a"}, "Bar": {"color": "#5a6068"},
                                     "Lock": {"color": "#d8b040", "emission": "#6a5010"}}, "parts": [
            part("Frame", "Cube", [0, 1.2, 0], [2.6, 2.4, 0.12], "Steel")] + [
            part(f"Bar{i}", "Cube", [-1.0 + i * 0.4, 1.2, -0.1], [0.07, 2.3, 0.07], "Bar") for i in range(6)] + [
            part("Cross", "Cube", [0, 1.2, -0.12], [2.5, 0.1, 0.08], "Bar"),
            part("Lock", "Cube", [0.2, 1.2, -0.2], [0.26, 0.3, 0.12], "Lock")]},
    }


# The watch tower's deck, square: it must leave room to stand once the walkable mesh
# keeps its distance from the drop on every side.
TOWER_DECK = 4.6


def building_models():
    return {
        "Barn": {"materials": {"Wall": {"color": "#6e2a22"}, "Roof": {"color": "#3a3633"}, "Trim": {"color": "#d8d0bc"}},
                 "parts": [part("Body", "Cube", [0, 3.0, 0], [14, 6.0, 10], "Wall"),
                           part("DoorFrame", "Cube", [0, 2.2, -5.05], [4.4, 4.4, 0.1], "Trim"),
                           part("Door", "Cube", [0, 2.1, -5.1], [4.0, 4.2, 0.1], "Wall")] + gable(14, 10, 6.0, "Roof")},
        "Chapel": {"materials": {"Stone": {"color": "#7a776f"}, "Roof": {"color": "#33343a"},
                                 "Glass": {"color": "#c89a5a", "emission": "#a86a2a", "unlit": True}}, "parts": [
            part("Nave", "Cube", [0, 3.0, 0], [7, 6.0, 12], "Stone"),
            part("RoofE", "Cube", [1.8, 7.2, 0], [4.8, 0.2, 12.5], "Roof", rot=[0, 0, -50]),
            part("RoofW", "Cube", [-1.8, 7.2, 0], [4.8, 0.2, 12.5], "Roof", rot=[0, 0, 50]),
            part("Tower", "Cube", [0, 6.0, -7.5], [3.4, 12.0, 3.4], "Stone"),
            part("Spire", "Cone", [0, 14.5, -7.5], [3.2, 5.0, 3.2], "Roof"),
            part("Rose", "Cylinder", [0, 8.0, -9.25], [1.2, 0.05, 1.2], "Glass", rot=[90, 0, 0], shadows=False),
            part("WindowE0", "Cube", [3.55, 3.2, -2], [0.08, 2.2, 0.8], "Glass", shadows=False),
            part("WindowE1", "Cube", [3.55, 3.2, 2], [0.08, 2.2, 0.8], "Glass", shadows=False)]},
        "PoliceStation": {"materials": {"Wall": {"color": "#b9b7ae"}, "Band": {"color": "#2b3f6a"}, "Door": {"color": "#30343a"},
                                        "Dark": {"color": "#1b1f28"}, "Roof": {"color": "#4a4a4e"},
                                        "Sign": {"color": "#9ec0ff", "emission": "#4a7adf", "unlit": True}}, "parts": [
            part("Body", "Cube", [0, 3.5, 0], [18, 7.0, 12], "Wall"),
            part("Parapet", "Cube", [0, 7.2, 0], [18.3, 0.4, 12.3], "Roof"),
            part("Band", "Cube", [0, 2.9, -6.03], [18.1, 0.5, 0.06], "Band"),
            part("Door", "Cube", [0, 1.2, -6.06], [2.4, 2.4, 0.1], "Door"),
            part("Sign", "Cube", [0, 4.2, -6.08], [5.0, 0.9, 0.06], "Sign", shadows=False)] + [
            part(f"Window{i}", "Cube", [-7 + i * 2.8 + (1.6 if i > 2 else 0), 5.0, -6.05], [1.4, 1.2, 0.06], "Dark", shadows=False)
            for i in range(5)]},
        "Kiosk": {"materials": {"Wall": {"color": "#c8c2b4"}, "Band": {"color": "#b33a2e"},
                                "Glass": {"color": "#e8f0d8", "emission": "#c8d8a0", "unlit": True}}, "parts": [
            part("Body", "Cube", [0, 1.7, 0], [10, 3.4, 7], "Wall"),
            part("Band", "Cube", [0, 3.2, -3.53], [10.1, 0.5, 0.06], "Band"),
            part("Front", "Cube", [0, 1.5, -3.53], [6, 1.8, 0.06], "Glass", shadows=False)]},
        "Canopy": {"materials": {"Roof": {"color": "#d8d4ca"}, "Band": {"color": "#b33a2e"}, "Pillar": {"color": "#9a968c"},
                                 "Strip": {"color": "#fff6dc", "emission": "#fff0c0", "unlit": True}}, "parts": [
            part("Roof", "Cube", [0, 5.2, 0], [16, 0.5, 10], "Roof"),
            part("BandS", "Cube", [0, 5.2, -5.02], [16.05, 0.6, 0.06], "Band"),
            part("BandN", "Cube", [0, 5.2, 5.02], [16.05, 0.6, 0.06], "Band"),
            part("StripA", "Cube", [-4, 4.93, 0], [0.3, 0.04, 8], "Strip", shadows=False),
            part("StripB", "Cube", [4, 4.93, 0], [0.3, 0.04, 8], "Strip", shadows=False)] + [
            part(f"Pillar{i}", "Cube", [(-6 if i % 2 else 6), 2.5, (-3 if i < 2 else 3)], [0.5, 5.0, 0.5], "Pillar") for i in range(4)]},
        "Sign": {"materials": {"Pole": {"color": "#5a5a5e"}, "Panel": {"color": "#ffd27a", "emission": "#ff9a30", "unlit": True}},
                 "parts": [part("Pole", "Cube", [0, 4.5, 0], [0.4, 9.0, 0.4], "Pole"),
                           part("Panel", "Cube", [0, 9.4, 0], [3.0, 2.0, 0.3], "Panel", shadows=False)]},
        "Crane": {"materials": {"Steel": {"color": "#b08a2a"}, "Dark": {"color": "#3a3630"},
                                "Warn": {"color": "#ff4a3a", "emission": "#ff2a1a", "unlit": True}}, "parts": [
            part("Base", "Cube", [0, 0.6, 0], [4, 1.2, 4], "Dark"),
            part("Mast", "Cube", [0, 10, 0], [1.2, 18, 1.2], "Steel"),
            part("Cab", "Cube", [0, 18.6, 0.8], [2.0, 1.6, 2.0], "Dark"),
            part("Jib", "Cube", [0, 19.8, 7], [0.8, 0.8, 18], "Steel"),
            part("Counter", "Cube", [0, 19.4, -4], [1.6, 1.4, 3], "Dark"),
            part("Cable", "Cube", [0, 15.5, 13], [0.05, 8.5, 0.05], "Dark", shadows=False),
            part("Magnet", "Cylinder", [0, 11.0, 13], [1.6, 0.25, 1.6], "Dark"),
            part("Beacon", "Sphere", [0, 20.6, 15.8], [0.5, 0.5, 0.5], "Warn", shadows=False)]},
        "Mast": {"materials": {"Steel": {"color": "#6a6e74"},
                               "Blue": {"color": "#9ec0ff", "emission": "#3a6aff", "unlit": True}}, "parts": [
            part("Pole", "Cylinder", [0, 7, 0], [0.35, 7, 0.35], "Steel"),
            part("Beacon", "Sphere", [0, 14.4, 0], [0.7, 0.7, 0.7], "Blue", shadows=False)]},
        "WatchTower": {"materials": {"Wood": {"color": "#5a4630"}, "Roof": {"color": "#3a2a22"}}, "parts": [
            part(f"Leg{i}", "Cube", [(-1.3 if i % 2 else 1.3), 2.6, (-1.3 if i < 2 else 1.3)], [0.25, 5.2, 0.25], "Wood")
            for i in range(4)] + [
            # A deck wide enough to stand and turn on; struts carry its overhang.
            part("Floor", "Cube", [0, 5.2, 0], [TOWER_DECK, 0.2, TOWER_DECK], "Wood")] + [
            part(f"Strut{i}", "Cube", [(-1.75 if i % 2 else 1.75), 4.7, (-1.75 if i < 2 else 1.75)], [0.14, 1.1, 0.14], "Wood",
                 rot=[(-35 if i < 2 else 35), 0, (35 if i % 2 else -35)]) for i in range(4)] + [
            part("RailN", "Cube", [0, 5.8, TOWER_DECK / 2 - 0.05], [TOWER_DECK, 0.9, 0.1], "Wood"),
            part("RailE", "Cube", [TOWER_DECK / 2 - 0.05, 5.8, 0], [0.1, 0.9, TOWER_DECK], "Wood"),
            part("RailW", "Cube", [-TOWER_DECK / 2 + 0.05, 5.8, 0], [0.1, 0.9, TOWER_DECK], "Wood"),
            # the south rail leaves the ladder's top open
            part("RailSW", "Cube", [-(TOWER_DECK / 4 + 0.35), 5.8, -TOWER_DECK / 2 + 0.05], [TOWER_DECK / 2 - 0.7, 0.9, 0.1], "Wood"),
            part("RailSE", "Cube", [TOWER_DECK / 4 + 0.35, 5.8, -TOWER_DECK / 2 + 0.05], [TOWER_DECK / 2 - 0.7, 0.9, 0.1], "Wood"),
            # The roof stands high on corner posts, so the view from the deck passes under it.
            part("RoofTop", "Cone", [0, 9.5, 0], [TOWER_DECK + 0.6, 1.4, TOWER_DECK + 0.6], "Roof")] + [
            part(f"RoofPost{i}", "Cube", [(-1 if i % 2 else 1) * (TOWER_DECK / 2 - 0.1), 7.0, (-1 if i < 2 else 1) * (TOWER_DECK / 2 - 0.1)],
                 [0.12, 3.6, 0.12], "Wood") for i in range(4)] + [

            part("Ladder", "Cube", [0, 2.6, -TOWER_DECK / 2 + 0.1], [0.6, 5.2, 0.08], "Wood", rot=[-10, 0, 0])]},
        "Hut": {"materials": {"Log": {"color": "#4a3826"}, "Roof": {"color": "#2e2a22"}}, "parts":
                [part("Body", "Cube", [0, 1.4, 0], [6, 2.8, 5], "Log")] + gable(6, 5, 2.8, "Roof")},
    }


def all_models():
    out = {}
    for n, h in HOUSES.items():
        out[n] = house_model(h)
    out.update(tree_models())
    out.update(prop_models())
    out.update(building_models())
    out.update(base_models())
    for n, (w, d, eave) in INTERIORS.items():
        out[n] = interior_model(w, d, eave)
    return out


# ------------------------------------------------------------------ scene helpers
def mat(color, emission=None, unlit=False):
    m = {"color": color}
    if emission:
        m["emission"] = emission
    if unlit:
        m["unlit"] = True
    return m


def solid(name, pos, size, color, yaw=0, layer="Obstacle", shadows=True, rot=None):
    c = [{"type": "BoxCollider", "size": [r2(v) for v in size]},
         {"type": "MeshRenderer", "mesh": "Cube", "meshScale": [r2(v) for v in size], "sharedMaterial": mat(color)}]
    if not shadows:
        c[1]["castShadows"] = False
    o = {"name": name, "layer": layer, "position": [r2(v) for v in pos], "components": c}
    if rot:
        o["rotation"] = rot
    elif yaw:
        o["rotation"] = [0, r2(yaw), 0]
    return o


def wall(name, pos, size, yaw=0):
    """An invisible wall: a collider without a look."""
    o = {"name": name, "layer": "Obstacle", "position": [r2(v) for v in pos],
         "components": [{"type": "BoxCollider", "size": [r2(v) for v in size]}]}
    if yaw:
        o["rotation"] = [0, r2(yaw), 0]
    return o


# Models the arena's generator writes, used here as they are.
ARENA_MODELS = {"WreckedCar", "Barrel", "Lamp", "Crate"}


def placed(name, model, x, z, yaw=0, y=0.0, scale=None, collider=None, children=None, layer="Obstacle"):
    o = {"name": name, "layer": layer, "position": [r2(x), r2(y), r2(z)], "rotation": [0, r2(yaw), 0],
         "components": [{"type": "Model", "model": model if model in ARENA_MODELS else "adventure/" + model}]}
    if scale:
        o["scale"] = [r2(s) for s in scale]
    if collider:
        o["components"].append(collider)
    if children:
        o["children"] = children
    return o


def boxc(size, center=None):
    return {"type": "BoxCollider", "center": [r2(v) for v in (center or [0, size[1] / 2, 0])], "size": [r2(v) for v in size]}


def capsule(radius, height):
    return {"type": "CapsuleCollider", "center": [0, r2(height / 2), 0], "radius": radius, "height": height}


def flat(name, x, z, sx, sz, color, yaw=0, y=0.01):
    """A mark on the ground (road, path, patch): no collider and no shadow."""
    o = {"name": name, "position": [r2(x), r2(y), r2(z)],
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "meshScale": [r2(sx), 0.02, r2(sz)], "castShadows": False,
                         "sharedMaterial": mat(color)}]}
    if yaw:
        o["rotation"] = [0, r2(yaw), 0]
    return o


def point_light(name, pos, color, intensity, rng):
    return {"name": name, "position": [r2(v) for v in pos],
            "components": [{"type": "Light", "lightType": "Point", "color": color, "intensity": intensity, "range": rng}]}


def lamp(name, x, z, yaw=0):
    """A street lamp: the arena's lamp model with a warm pool under its shade."""
    return {"name": name, "layer": "Obstacle", "position": [r2(x), 0, r2(z)], "rotation": [0, r2(yaw), 0],
            "components": [{"type": "Model", "model": "Lamp"}, capsule(0.15, 4.0)],
            "children": [point_light("Glow", [0, 3.4, 0.5], "#ffb860", 2.6, 15)]}


def fire(name, x, z):
    """A burning barrel: embers, flames and a flickering warm light."""
    flames = {"type": "ParticleSystem",
              "main": {"duration": 1.0, "loop": True, "playOnAwake": True, "startLifetime": [0.5, 0.9], "startSpeed": [0.8, 1.6],
                       "startSize": [0.35, 0.6], "startColor": [1, 0.6, 0.2, 1], "gravityModifier": -0.1,
                       "simulationSpace": "World", "maxParticles": 40},
              "emission": {"rateOverTime": 30},
              "shape": {"shapeType": "Cone", "angle": 10, "radius": 0.25, "rotation": [-90, 0, 0]},
              "colorOverLifetime": {"enabled": True, "color": {"keys": [
                  {"time": 0, "color": [1, 0.9, 0.5, 1]}, {"time": 0.5, "color": [1, 0.4, 0.1, 0.8]},
                  {"time": 1, "color": [0.2, 0.1, 0.1, 0]}]}},
              "renderer": {"blendMode": "Additive"}}
    return {"name": name, "layer": "Obstacle", "position": [r2(x), 0, r2(z)],
            "components": [{"type": "Model", "model": "adventure/FireBarrel"}, capsule(0.38, 1.0)],
            "children": [{"name": "Flames", "position": [0, 1.0, 0], "components": [flames]},
                         point_light("Light", [0, 1.8, 0], "#ff8a3a", 2.8, 12)]}


# ------------------------------------------------------------------ roads
# Centre lines (x0, z0, x1, z1, width, kind). The main road runs from the base gate to the
# town and on east; dirt tracks reach the woods and the graveyard.
ROADS = [
    ("BaseRoad", -38, 151, -38, 72, 7, "asphalt"),
    ("BaseBend", -38, 72, -30, 62, 7, "asphalt"),
    # the town grid
    ("StreetW", -30, 0, -30, 80, 8, "asphalt"), ("StreetC", 0, 0, 0, 80, 8, "asphalt"), ("StreetE", 30, 0, 30, 80, 8, "asphalt"),
    ("StreetS", -40, 10, 40, 10, 8, "asphalt"), ("StreetM", -40, 40, 40, 40, 8, "asphalt"), ("StreetN", -40, 70, 40, 70, 8, "asphalt"),
    # east: police station and the junkyard
    ("PoliceRoad", 30, 70, 62, 92, 7, "asphalt"), ("JunkRoad", 62, 92, 140, 140, 7, "asphalt"),
    # the highway past the petrol station
    ("Highway", 40, 40, 100, -5, 8, "asphalt"), ("HighwayE", 100, -5, 235, -5, 8, "asphalt"),
    # south to the fields
    ("FieldRoad", 0, 0, 0, -150, 6, "asphalt"),
    # dirt tracks
    ("GraveTrack", -30, 10, -118, -55, 5, "dirt"), ("WoodsTrack", -60, 170, -176, 124, 4, "dirt"),
    ("SouthTrack", 0, -150, 40, -215, 4, "dirt"),
]
ROAD_COLOURS = {"asphalt": "#2c2c2e", "dirt": "#3d3226"}


def seg(x0, z0, x1, z1):
    dx, dz = x1 - x0, z1 - z0
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    return (x0 + x1) / 2, (z0 + z1) / 2, length, yaw


def roads():
    ch = []
    for i, (name, x0, z0, x1, z1, w, kind) in enumerate(ROADS):
        cx, cz, length, yaw = seg(x0, z0, x1, z1)
        ch.append(flat(name, cx, cz, w, length + w * 0.5, ROAD_COLOURS[kind], yaw, y=0.01 + i * 0.0005))
        if kind == "asphalt" and length > 20:
            # faded centre dashes
            n = int(length // 8)
            for k in range(n):
                t = (k + 0.5) / n
                ch.append(flat(f"{name}Dash{k}", x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, 0.18, 2.6, "#8a8470", yaw, y=0.025))
    return {"name": "Roads", "children": ch}


def road_lamps():
    """Lamps along the main road and through the town; none on the far tracks."""
    out = []
    lit = ["BaseRoad", "StreetW", "StreetC", "StreetE", "StreetM", "PoliceRoad", "Highway", "HighwayE", "FieldRoad"]
    k = 0
    for name, x0, z0, x1, z1, w, kind in ROADS:
        if name not in lit:
            continue
        cx, cz, length, yaw = seg(x0, z0, x1, z1)
        spacing = 26 if name.startswith("Street") or name == "BaseRoad" else 34
        n = max(1, int(length // spacing))
        if name == "HighwayE":
            n = 4  # lamps only near the petrol station
        if name == "FieldRoad":
            n = 3  # the edge of town only
        ux, uz = (x1 - x0) / length, (z1 - z0) / length
        px, pz = uz, -ux  # right of the direction of travel
        for j in range(n):
            t = (j + 0.5) / n * (length if name not in ("HighwayE", "FieldRoad") else min(length, 110))
            side = 1 if j % 2 == 0 else -1
            x = x0 + ux * t + px * side * (w / 2 + 1.2)
            z = z0 + uz * t + pz * side * (w / 2 + 1.2)
            # the arm reaches over the road
            face = math.degrees(math.atan2(-px * side, -pz * side))
            out.append(lamp(f"Lamp{k}", x, z, face))
            k += 1
    return out


# ------------------------------------------------------------------ places
def fence_line(prefix, model, x0, z0, x1, z1, panel, collider_h, gaps=(), thickness=0.3):
    """Fence panels from (x0, z0) to (x1, z1); gaps are (centre distance along, width)."""
    out = []
    cx, cz, length, yaw = seg(x0, z0, x1, z1)
    n = max(1, round(length / panel))
    step = length / n
    ux, uz = (x1 - x0) / length, (z1 - z0) / length
    for i in range(n):
        d = (i + 0.5) * step
        if any(abs(d - g) < wdt / 2 + step / 2 - 0.01 for g, wdt in gaps):
            continue
        out.append(placed(f"{prefix}{i}", model, x0 + ux * d, z0 + uz * d, yaw + 90,
                          scale=[step / panel, 1, 1],
                          collider=boxc([panel, collider_h, thickness])))
    return out


# Buildings one walks into: (width, depth, wall height). Their roofs hang no lower than
# wall height - depth / 6, which leaves an agent's head room in the room.
INTERIORS = {"Farmhouse": (12.0, 9.0, 3.9), "TownHouse": (10.0, 8.0, 3.8)}


def interior_model(w, d, eave):
    return {"materials": {"Wall": {"color": "#7d6a55"}, "Roof": {"color": "#4a2b22"}, "Beam": {"color": "#3b2a1e"},
                          "Lit": {"color": "#ffd58a", "emission": "#ffb451", "unlit": True}}, "parts":
            gable(w, d, eave, "Roof") + [
                part("BeamN", "Cube", [0, eave - 0.1, d / 2 - 0.05], [w + 0.2, 0.25, 0.2], "Beam"),
                part("BeamS", "Cube", [0, eave - 0.1, -d / 2 + 0.05], [w + 0.2, 0.25, 0.2], "Beam"),
                part("Chimney", "Cube", [-w / 3, eave + d * 0.33, d * 0.13], [0.8, 2.2, 0.8], "Beam"),
                part("WindowW", "Cube", [-w * 0.3, 1.6, -d / 2 - 0.05], [1.2, 1.0, 0.08], "Lit", shadows=False),
                part("WindowE", "Cube", [w * 0.3, 1.6, -d / 2 - 0.05], [1.2, 1.0, 0.08], "Lit", shadows=False)]}


def farmhouse(name, x, z, model="Farmhouse", door=2.0, bed=None, extra=(), lamp_on=True):
    """A house one walks into: four walls with a doorway on the south, its roof, its lamp and,
    in the base's farmhouse, the bed."""
    w, d, eave = INTERIORS[model]
    t = 0.3
    walls = [solid("WallN", [0, eave / 2, d / 2 - t / 2], [w, eave, t], "#7d6a55"),
             solid("WallW", [-w / 2 + t / 2, eave / 2, 0], [t, eave, d], "#786450"),
             solid("WallE", [w / 2 - t / 2, eave / 2, 0], [t, eave, d], "#786450")]
    side = (w - door) / 2
    walls.append(solid("WallSW", [-w / 2 + side / 2, eave / 2, -d / 2 + t / 2], [side, eave, t], "#7d6a55"))
    walls.append(solid("WallSE", [w / 2 - side / 2, eave / 2, -d / 2 + t / 2], [side, eave, t], "#7d6a55"))
    walls.append(solid("Lintel", [0, eave - 0.4, -d / 2 + t / 2], [door, 0.8, t], "#6a5744"))
    walls.append(flat("Floorboards", 0, 0, w - 0.6, d - 0.6, "#4a3a2a", y=0.02))
    if bed:
        walls.append(bed(-w / 2 + 1.2, d / 2 - 1.6))
    light = point_light("Lamp", [0, eave - 1.2, 0], "#ffc070", 1.8, 9)
    if not lamp_on:
        light["active"] = False
    walls.append(light)
    walls += list(extra)
    return {"name": name, "position": [r2(x), 0, r2(z)], "components": [{"type": "Model", "model": "adventure/" + model}],
            "children": walls + ceiling_colliders(w, d, eave)}


def trigger(name, pos, size, components, children=None, active=True):
    """A volume the player walks into (the bed's, a door's, a locked piece's)."""
    o = {"name": name, "layer": "Trigger", "position": [r2(v) for v in pos],
         "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, r2(size[1] / 2), 0],
                         "size": [r2(v) for v in size]}] + components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def entrance(name, pos, size, destination, sound="EntranceDoor", enable=(), disable=(), active=True, children=None):
    """A door or ladder: its volume offers the passage to `destination` (a scene path)."""
    e = {"type": "Entrance", "teleportDestination": destination, "sound": sound,
         "enableThings": bool(enable), "thingsToEnable": list(enable),
         "disableThings": bool(disable), "thingsToDisable": list(disable)}
    return trigger(name, pos, size, [e], children=children, active=active)


def spot(name, pos, yaw=0):
    o = {"name": name, "position": [r2(v) for v in pos]}
    if yaw:
        o["rotation"] = [0, r2(yaw), 0]
    return o


def farm_bed(x, z):
    """The bed: lying down ends the night at once. Its volume reaches the floor beside it."""
    return placed("Bed", "Bed", x, z, 0, collider=boxc([1.1, 0.7, 2.1]), children=[
        trigger("SleepArea", [0, 0, 0], [2.8, 2.0, 3.2], [
            {"type": "AudioSource", "clip": "sounds/bed_rest", "playOnAwake": False, "volume": 0.8},
            {"type": "PlayerBedController", "sleepSound": "Base/Farmhouse/Bed/SleepArea"}])])


# Where the raids come from: (name, x, z, zombie kinds, seconds between two, zombies, champion %).
# Down the road from town first, then along the woods track, then both ways at once with
# more and tougher zombies; the last brings champions.
RAIDS = [
    ("RaidDay4", -38, 128, ["Bellhop", "Farmer"], 3.0, 4, 0),
    ("RaidDay7", -72, 165, ["Bellhop", "Farmer", "Tourist", "Streetman"], 2.5, 7, 0),
    ("RaidDay11", -38, 124, ["Farmer", "Streetman", "Prisoner", "Pimp", "Bloater"], 2.0, 11, 5),
    ("RaidDay14", -38, 122, ["Prisoner", "Trucker", "Mountie", "Pimp", "Streetman"], 1.5, 16, 30),
]


def raids():
    return {"name": "Raids", "children": [
        {"name": name, "active": False, "position": [x, 0, z], "components": [
            {"type": "ZombieRaidSpawner", "zombies": ["prefab:zombies/" + k for k in kinds], "spawnDelay": delay,
             "maxZombieAmount": most, "championChance": champion}]}
        for name, x, z, kinds, delay, most, champion in RAIDS]}


def raid_layout(bx, bz, x0, x1, z0, z1):
    """What goes up while the base is raided: spiked barriers along the fence either side of
    the gate, a second course of sandbags, floodlights on the gate and a red beacon on the
    tower. None of it stands in a walking line, so the way in and out stays as it is."""
    ch = []
    k = 0
    for x in (x0 + 4, x0 + 9, x0 + 14, x1 - 4, x1 - 9):
        # outside the south fence, flanking the road up to the gate
        ch.append(placed(f"Spikes{k}", "SpikeBarrier", x, z0 - 1.0, 0, collider=boxc([3.4, 1.3, 1.2])))
        k += 1
    for s, name in ((-1, "L"), (1, "R")):
        ch.append(placed(f"Sandbags{name}Top", "Sandbags", bx + s * 7, z0 + 4, 0, y=0.7))
    for i, (x, z, yaw) in enumerate([(bx - 9, z0 + 5.5, 160), (bx + 9, z0 + 5.5, 200), (x1 - 2.5, bz - 3, 250),
                                     (x0 + 2.5, z1 - 6, 120)]):
        ch.append(placed(f"Floodlight{i}", "Floodlight", x, z, yaw, children=[
            point_light("Beam", [0, 3.4, 0.6], "#dfe8ff", 4.5, 24)]))
    ch.append(point_light("Beacon", [x1 - 3.5, 10.6, z1 - 3.5], "#ff3a2a", 1.5, 30))
    return {"name": "RaidLayout", "active": False, "children": ch}


def everyday(bx, bz, x0, z0):
    """The yard between raids: a bench by the fire and the washing line; cleared away for a raid."""
    return {"name": "Everyday", "children": [
        placed("Bench", "Bench", bx - 2, bz + 6.2, 0, collider=boxc([2.0, 0.5, 0.45])),
        placed("WashingLine", "WashingLine", x0 + 4.5, z0 + 11, 90)]}


# The survivors' figures at the base (tools/gen_survivors.py writes them): one entry per
# survivor, in the order of the Survivors enumeration, and the sniper's figure.
SURVIVORS = ["Trainer", "PuffPuff", "AmmoMaker", "Nurse", "Sniper", "FireFighter", "Thief", "Barman", "BinocularsMan",
             "WeaponUpgrades", "PolicemanKey", "HouseWiveSavePoint", "BobTheBuilder"]


def base_survivors():
    return {"sniper": "BaseSurvivors/Sniper",
            "survivors": [{"survivor": s, "survivorObject": f"BaseSurvivors/{s}"} for s in SURVIVORS]}


def base():
    bx, bz = RESPAWN
    w, d = BASE_SIZE
    x0, x1, z0, z1 = bx - w / 2, bx + w / 2, bz - d / 2, bz + d / 2
    ch = []
    # Chain-link fence all round; the gate opening faces the road south, a side gap the woods track west.
    ch += fence_line("FenceS", "ChainFence", x0, z0, x1, z0, 6.0, 2.2, gaps=[(w / 2, GATE_WIDTH)])
    ch += fence_line("FenceN", "ChainFence", x0, z1, x1, z1, 6.0, 2.2)
    ch += fence_line("FenceW", "ChainFence", x0, z0, x0, z1, 6.0, 2.2, gaps=[(d / 2 - 0.5, 4.0)])
    ch += fence_line("FenceE", "ChainFence", x1, z0, x1, z1, 6.0, 2.2)
    # The gate: two leaves swung open, and a post light on either side. The leaves stop
    # shots between raids; during a raid they stand wide and the defenders shoot past them.
    gate = []
    for s in (-1, 1):
        side = 'L' if s < 0 else 'R'
        gate.append(solid(f"GatePost{side}", [bx + s * (GATE_WIDTH / 2 + 0.2), 1.3, z0], [0.4, 2.6, 0.4], "#4a4a48"))
        gate.append({"name": f"GateLeaf{side}", "position": [r2(bx + s * (GATE_WIDTH / 2 + 0.2)), 0, r2(z0)],
                     "rotation": [0, -s * 70, 0], "children": [
                         solid("Leaf", [-s * 1.5, 1.0, 0], [3.0, 1.8, 0.12], "#6b5b45")]})
        gate.append(point_light(f"GateLight{side}", [bx + s * (GATE_WIDTH / 2 + 0.2), 2.9, z0 - 0.3], "#ffc070", 2.0, 10))
    ch.append({"name": "Gate", "components": [{"type": "OnRaidReaction",
                                                "collidersOutsideRaid": ["Base/Gate/GateLeafL/Leaf", "Base/Gate/GateLeafR/Leaf"],
                                                "collidersDuringRaid": []}], "children": gate})
    ch.append(flat("Yard", bx, bz, w - 1, d - 1, "#3a3328", y=0.005))
    ch.append(flat("Drive", bx, z0 + 6, 5, 12, "#443a2c", y=0.012))
    ch.append(farmhouse("Farmhouse", bx - 10, bz + 9, bed=farm_bed))
    # The resources chest goes beside the farmhouse door (the crafting part puts it there).
    ch.append(spot("ChestPlace", [bx + 4, 0, bz + 12.5], 180))
    # The watch tower in the north-east corner, its ladder facing the yard: the ladder's
    # foot takes the player up to the deck, the deck's south edge back down.
    tower = [wall(f"Leg{i}", [(-1.3 if i % 2 else 1.3), 2.6, (-1.3 if i < 2 else 1.3)], [0.3, 5.2, 0.3]) for i in range(4)]
    tower += [{"name": "Deck", "layer": "Obstacle", "position": [0, 5.2, 0],
               "components": [{"type": "BoxCollider", "size": [TOWER_DECK, 0.2, TOWER_DECK]}]},
              point_light("Lantern", [0, 8.4, 0], "#ffb45c", 1.1, 14),
              entrance("LadderFoot", [0, 0, -TOWER_DECK / 2 - 0.4], [1.8, 2.2, 1.4], "Base/WatchTower/DeckArrival", "EntranceLadder"),
              spot("DeckArrival", [-0.5, 5.3, 0.2], 180),
              entrance("LadderTop", [0, 5.3, -TOWER_DECK / 2 + 0.9], [1.6, 2.0, 1.0], "Base/WatchTower/FootArrival", "EntranceLadder"),
              spot("FootArrival", [0, 0, -TOWER_DECK / 2 - 1.7], 180)]
    ch.append(placed("WatchTower", "WatchTower", x1 - 3.5, z1 - 3.5, 0, collider=None, children=tower))
    # The sniper's places: on the tower deck between raids, on the wall walk over the gate during one.
    ch.append(spot("SniperRegular", [x1 - 2.6, 5.3, z1 - 2.6], 200))
    ch.append(placed("WallWalk", "WallWalk", bx + 4 + WALL_WALK / 2, z0 + 0.85, 0, collider=None, children=[
        {"name": "Deck", "layer": "Obstacle", "position": [0, 2.2, 0],
         "components": [{"type": "BoxCollider", "size": [WALL_WALK, 0.14, 1.4]}]}] + [
        wall(f"Post{i}", [-WALL_WALK / 2 + 0.1 + i * (WALL_WALK - 0.2) / 3, 1.55, 0.6], [0.14, 3.1, 0.14]) for i in range(4)]))
    ch.append(spot("SniperRaid", [bx + 8, 2.3, z0 + 0.85], 180))
    # Barricades behind the gate, a fire by the house, free ground east for furniture.
    ch.append(placed("SandbagsL", "Sandbags", bx - 7, z0 + 4, 0, collider=boxc([3.2, 0.8, 0.6])))
    ch.append(placed("SandbagsR", "Sandbags", bx + 7, z0 + 4, 0, collider=boxc([3.2, 0.8, 0.6])))
    ch.append(fire("BaseFire", bx - 2, bz + 4))
    # Open ground for the furniture the player builds: nothing of the base's own stands on it.
    ch.append({"name": "FurnitureGround", "position": [r2(bx + 10), 0, r2(bz + 5)], "children": [
        flat("Gravel", 0, 0, 12, 9, "#3f382d", y=0.008)]})
    # Where rescued survivors wait, in two rows in the yard.
    ch.append({"name": "SurvivorSpots", "children": [
        {"name": f"Spot{i}", "position": [r2(bx + 4 + (i % 7) * 2.4), 0, r2(bz - 3 - (i // 7) * 3.0)]} for i in range(13)]})
    ch.append(everyday(bx, bz, x0, z0))
    ch.append(raid_layout(bx, bz, x0, x1, z0, z1))
    # The trigger volume that counts the player as home, and the point a night starts from.
    ch.append({"name": "BaseTrigger", "layer": "Trigger", "position": [r2(bx), 2, r2(bz)],
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [w - 1, 4, d - 1]},
                              {"type": "PlayerBaseController", "thingsToDisableDuringRaid": ["Base/Everyday"],
                               "thingsToEnableDuringRaid": ["Base/RaidLayout"],
                               "sniperPositionDuringRaid": "Base/SniperRaid", "sniperPositionRegular": "Base/SniperRegular",
                               **base_survivors()}]})
    ch.append({"name": "RespawnPoint", "position": [r2(bx), 0, r2(bz)]})
    ch.append(lamp("BaseLamp0", x0 + 3, z0 + 3, 45))
    ch.append(lamp("BaseLamp1", x1 - 3, z0 + 3, -45))
    return {"name": "Base", "children": ch}


# The house one can enter: it has its street block to itself.
TOWN_HOUSE = (45, 25)


def town(rnd):
    ch = []
    houses = list(HOUSES)
    # Blocks between the streets (x -30/0/30, z 10/40/70) and one row outside them.
    k = 0
    square = (15, 25)
    for bx in (-45, -15, 15, 45):
        for bz in (-5, 25, 55, 85):
            if (bx, bz) == square:
                continue
            if bz == 85 and bx == -45:
                continue  # the base road passes here
            for ox in (-6, 6):
                for oz in (-6, 6):
                    if rnd.random() < 0.12:
                        continue  # an empty lot
                    name = rnd.choice(houses)
                    h = HOUSES[name]
                    x, z = bx + ox, bz + oz
                    # houses face the nearer street
                    yaw = 180 if oz < 0 else 0
                    if bx in (-45, 45) and rnd.random() < 0.5:
                        yaw = 90 if bx > 0 else -90
                    # The block of the house one can enter is its own: its lots are drawn
                    # all the same, so every other block keeps its houses.
                    if (bx, bz) != TOWN_HOUSE:
                        ch.append(placed(f"House{k}", name, x, z, yaw, collider=boxc([h["w"], h["eave"], h["d"]]),
                                         children=roof_colliders(h["w"], h["d"], h["eave"])))
                    k += 1
    # The square: paving, the food stall, benches of crates, a fire and a monument.
    sx, sz = square
    ch.append(flat("SquarePaving", sx, sz, 22, 22, "#4a4640", y=0.008))
    ch.append(placed("FoodStall", "Stall", sx - 4, sz + 5, 180, collider=boxc([3.0, 1.2, 1.0])))
    ch.append(solid("Plinth", [sx + 3, 0.6, sz - 2], [2.4, 1.2, 2.4], "#6e6c68"))
    ch.append(solid("Statue", [sx + 3, 2.4, sz - 2], [0.8, 2.4, 0.8], "#4a5048"))
    ch.append(fire("SquareFire", sx - 6, sz - 5))
    # The house one can enter, on the square's east side.
    # The house one can enter, on the square's east side, behind its front door: the door
    # takes the player in and lights the lamp, the same door from inside brings the player
    # out and puts the lamp out.
    hw, hd, _ = INTERIORS["TownHouse"]
    door = [solid("FrontDoor", [0, 1.25, -hd / 2 + 0.15], [2.0, 2.5, 0.12], "#3b2a1e"),
            entrance("DoorOutside", [0, 0, -hd / 2 - 1.0], [2.4, 2.2, 1.4], "Town/TownHouse/InsideSpot",
                     enable=["Town/TownHouse/Lamp"]),
            spot("InsideSpot", [0, 0, -hd / 2 + 2.3]),
            entrance("DoorInside", [0, 0, -hd / 2 + 1.0], [2.0, 2.2, 0.9], "Town/TownHouse/OutsideSpot",
                     disable=["Town/TownHouse/Lamp"]),
            spot("OutsideSpot", [0, 0, -hd / 2 - 2.8], 180),
            # Someone's front room, kept to the walls so the floor stays free for whoever waits here.
            flat("Rug", 0, 0.4, 3.6, 2.4, "#5a2f35", y=0.03),
            solid("Cupboard", [-hw / 2 + 0.7, 1.0, hd / 2 - 0.6], [1.2, 2.0, 0.6], "#5a3b25"),
            solid("Shelf", [hw / 2 - 0.5, 1.3, 1.2], [0.4, 0.1, 2.0], "#6b4a2c"),
            solid("Sideboard", [hw / 2 - 0.6, 0.45, -1.2], [0.7, 0.9, 1.6], "#4a3426"),
            mesh("Jars", [hw / 2 - 0.5, 1.5, 1.2], [0.25, 0.3, 1.6], "#8a9a7a"),
            mesh("Picture", [0.5, 1.8, hd / 2 - 0.32], [1.2, 0.8, 0.04], "#3a5a6a")]
    ch.append(farmhouse("TownHouse", *TOWN_HOUSE, model="TownHouse", extra=door, lamp_on=False))
    # Wrecks left in the streets.
    for i, (x, z, yaw) in enumerate([(-3, 24, 20), (28, 52, 95), (-32, 58, 170), (12, 8, 80)]):
        ch.append({"name": f"Wreck{i}", "layer": "Obstacle", "position": [x, 0, z], "rotation": [0, yaw, 0],
                   "components": [{"type": "Model", "model": "WreckedCar"}, boxc([1.9, 1.6, 4.3], [0, 0.8, 0])]})
    return {"name": "Town", "children": ch}


def police():
    # Set back north of the road from town, its front and forecourt facing the road.
    x, z = 72, 110
    ch = [placed("Station", "PoliceStation", x, z, 0, collider=boxc([18, 7.4, 12])),
          # The barred door in front of the armoury: the station's key takes it away and
          # opens the way to the armoury door behind it.
          trigger("LockedDoor", [x, 0, z - 6.1], [3.4, 2.4, 3.0], [
              {"type": "UsableEnviroPiece", "requiredItem": "PoliceStationKey",
               "thingsToEnableOnUnlock": ["PoliceStation/ArmouryDoor"]}], children=[
              {"name": "Bars", "layer": "Obstacle", "position": [0, 0, -0.08], "components": [
                  {"type": "Model", "model": "adventure/BarredDoor"}, boxc([2.6, 2.4, 0.2])]}]),
          entrance("ArmouryDoor", [x, 0, z - 6.1], [2.8, 2.2, 2.6], "Interiors/Armoury/Arrival",
                   enable=["Interiors/Armoury/Lights"], active=False),
          spot("ArmouryOut", [x, 0, z - 9.0], 180),
          placed("RadioMast", "Mast", x + 7, z + 4, 0, y=7.4),
          point_light("DoorLight", [x, 3.6, z - 7.5], "#9ec0ff", 2.4, 14),
          point_light("MastLight", [x + 7, 22, z + 4], "#5a8aff", 3.0, 30),
          flat("Forecourt", x, z - 12, 22, 10, "#3a3a3c", y=0.009)]
    for i in range(3):
        ch.append({"name": f"PatrolCar{i}", "layer": "Obstacle", "position": [x - 6 + i * 6, 0, z - 13], "rotation": [0, 90 + i * 8, 0],
                   "components": [{"type": "Model", "model": "WreckedCar"}, boxc([1.9, 1.6, 4.3], [0, 0.8, 0])]})
    return {"name": "PoliceStation", "children": ch}


# The armoury lies under the station, out of sight and out of the zombies' reach: the
# station's armoury door brings the player down, its own door back up to the forecourt.
ARMOURY = dict(x=72, y=-30, z=110, w=12, d=10, h=3.2)


def interiors():
    a = ARMOURY
    w, d, h, t = a["w"], a["d"], a["h"], 0.3
    ch = [solid("Floor", [0, -0.2, 0], [w, 0.4, d], "#34363a", layer="Ground"),
          flat("Mat", 0, -d / 2 + 2.2, 2.6, 3.2, "#2a3a5a", y=0.01),
          solid("WallN", [0, h / 2, d / 2 - t / 2], [w, h, t], "#5a6068"),
          solid("WallS", [0, h / 2, -d / 2 + t / 2], [w, h, t], "#5a6068"),
          solid("WallW", [-w / 2 + t / 2, h / 2, 0], [t, h, d], "#545a62"),
          solid("WallE", [w / 2 - t / 2, h / 2, 0], [t, h, d], "#545a62"),
          solid("Ceiling", [0, h + 0.1, 0], [w, 0.2, d], "#2a2c30"),
          mesh("DoorPanel", [0, 1.25, -d / 2 + t + 0.02], [2.0, 2.5, 0.04], "#30343a"),
          mesh("DoorSign", [0, 2.75, -d / 2 + t + 0.03], [1.2, 0.3, 0.03], "#3a8a4a", emission="#2a7a3a"),
          mesh("Stripe", [0, 1.0, d / 2 - t - 0.01], [w - 0.8, 0.12, 0.02], "#2b3f6a")]
    for i, x in enumerate((-3.6, 0, 3.6)):
        ch.append(placed(f"GunRack{i}", "GunRack", x, d / 2 - 0.55, 0, collider=boxc([2.4, 2.2, 0.45])))
    for i in range(3):
        ch.append(placed(f"Locker{i}", "Locker", w / 2 - 0.6, -1.5 + i * 1.0, 90, collider=boxc([0.9, 2.0, 0.6])))
    ch.append(placed("AmmoCrate", "Crate", -w / 2 + 1.0, 2.6, 15, collider=boxc([1.0, 1.0, 1.0])))
    ch.append(solid("Table", [0, 0.45, 1.0], [2.2, 0.9, 1.0], "#4a3a2a"))
    # The armoury's prize: a rifle with rounds on the table.
    ch.append({"name": "Rifle", "layer": "Pickup", "position": [0, 0, 1.0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.0, 0], "size": [3.2, 2.0, 2.6]},
        {"type": "CollectableWeapon", "weapon": "Kalashnikov", "ammoToAdd": {"weaponType": "Kalashnikov", "amount": 90},
         "pickupSound": "sounds/ammo_pickup"}], "children": [
        {"name": "Look", "position": [0, 0.95, 0], "rotation": [0, 70, 90], "components": [
            {"type": "Model", "model": "Kalashnikov"}]}]})
    ch.append({"name": "Lights", "active": False, "children": [
        point_light("LampW", [-3, h - 0.4, 0.5], "#dfe8ff", 1.8, 9), point_light("LampE", [3, h - 0.4, 0.5], "#dfe8ff", 1.8, 9),
        point_light("DoorLamp", [0, h - 0.5, -d / 2 + 1.0], "#ffd8a0", 1.2, 7),
        mesh("TubeW", [-3, h - 0.05, 0], [1.6, 0.06, 0.2], "#eef4ff", emission="#dfe8ff"),
        mesh("TubeE", [3, h - 0.05, 0], [1.6, 0.06, 0.2], "#eef4ff", emission="#dfe8ff")]})
    ch.append(spot("Arrival", [0, 0, -d / 2 + 2.0]))
    ch.append(entrance("ExitDoor", [0, 0, -d / 2 + 0.8], [2.4, 2.2, 1.0], "PoliceStation/ArmouryOut",
                       disable=["Interiors/Armoury/Lights"]))
    return {"name": "Interiors", "children": [
        {"name": "Armoury", "position": [a["x"], a["y"], a["z"]], "children": ch}]}


def petrol():
    x, z = 120, -20
    ch = [flat("Forecourt", x, z, 34, 24, "#3a3a3c", y=0.009),
          placed("Canopy", "Canopy", x, z + 2, 0, children=[
              wall(f"Pillar{i}", [(-6 if i % 2 else 6), 2.5, (-3 if i < 2 else 3)], [0.5, 5.0, 0.5]) for i in range(4)] + [
              point_light("UnderLightA", [-4, 4.4, 0], "#fff0d0", 2.2, 14), point_light("UnderLightB", [4, 4.4, 0], "#fff0d0", 2.2, 14)]),
          placed("Kiosk", "Kiosk", x, z - 9, 0, collider=boxc([10, 3.4, 7])),
          placed("PriceSign", "Sign", x + 16, z + 9, 20, collider=boxc([0.5, 9, 0.5])),
          point_light("SignGlow", [x + 16, 9.4, z + 9], "#ff9a30", 2.0, 18)]
    for i, (px, pz) in enumerate([(-3, 0), (3, 0), (-3, 4), (3, 4)]):
        ch.append(placed(f"Pump{i}", "Pump", x + px, z + pz, 0, collider=boxc([1.2, 1.8, 0.8])))
    for i in range(5):
        ch.append({"name": f"OilDrum{i}", "layer": "Obstacle", "position": [x - 13 + (i % 3) * 0.9, 0, z - 8 + (i // 3) * 0.9],
                   "components": [{"type": "Model", "model": "Barrel"}, capsule(0.35, 1.0)]})
    return {"name": "PetrolStation", "children": ch}


def junkyard(rnd):
    x, z = 150, 160
    w, d = 50, 40
    ch = [flat("Gravel", x, z, w, d, "#3a352e", y=0.006)]
    ch += fence_line("FenceS", "ChainFence", x - w / 2, z - d / 2, x + w / 2, z - d / 2, 6.0, 2.2, gaps=[(10, 8)])
    ch += fence_line("FenceN", "ChainFence", x - w / 2, z + d / 2, x + w / 2, z + d / 2, 6.0, 2.2)
    ch += fence_line("FenceW", "ChainFence", x - w / 2, z - d / 2, x - w / 2, z + d / 2, 6.0, 2.2, gaps=[(12, 7)])
    ch += fence_line("FenceE", "ChainFence", x + w / 2, z - d / 2, x + w / 2, z + d / 2, 6.0, 2.2)
    ch.append(placed("Crane", "Crane", x + 12, z + 10, 200, collider=boxc([4, 18, 4], [0, 9, 0])))
    ch.append(point_light("CraneBeacon", [x + 12 - 15.8 * math.sin(math.radians(20)), 21, z + 10 - 15.8 * math.cos(math.radians(20))],
                          "#ff3a2a", 2.5, 24))
    # Rows of containers and stacks of wrecks with lanes between them.
    for i in range(6):
        cx = x - 16 + (i % 3) * 9
        cz = z + 4 + (i // 3) * 10
        ch.append(placed(f"Container{i}", "Container" if i % 2 else "ContainerBlue", cx, cz, 90 * (i % 2),
                         collider=boxc([2.4, 2.6, 6.0])))
    for i in range(10):
        cx = x - 20 + rnd.uniform(0, 38)
        cz = z - 15 + rnd.uniform(0, 8)
        ch.append({"name": f"Wreck{i}", "layer": "Obstacle", "position": [r2(cx), 0, r2(cz)], "rotation": [0, rnd.randint(0, 359), 0],
                   "components": [{"type": "Model", "model": "WreckedCar"}, boxc([1.9, 1.6, 4.3], [0, 0.8, 0])]})
    ch.append(fire("JunkFire", x - 4, z - 2))
    return {"name": "Junkyard", "children": ch}


def fields():
    ch = []
    for side, fx in (("W", -30), ("E", 30)):
        for i in range(12):
            ch.append(placed(f"Crops{side}{i}", "Crops", fx - 13 + i * 2.4, -110, 0, layer="Default"))
        ch.append(flat(f"Field{side}", fx, -110, 32, 26, "#2f281e", y=0.004))
        ch += fence_line(f"FieldFenceN{side}", "WoodFence", fx - 17, -95, fx + 17, -95, 4.0, 1.2, gaps=[(17, 5)], thickness=0.2)
    ch.append(placed("Barn", "Barn", -32, -140, 180, collider=boxc([14, 6.0, 10]), children=roof_colliders(14, 10, 6.0)))
    ch.append(placed("Farmhouse", "HouseC", 28, -140, 0, collider=boxc([10, 5.6, 8]), children=roof_colliders(10, 8, 5.6)))
    for i, (bx, bz) in enumerate([(-22, -128), (-18, -130), (-44, -126), (14, -128), (18, -126)]):
        ch.append(placed(f"HayBale{i}", "HayBale", bx, bz, i * 37, collider=boxc([1.2, 1.4, 1.4])))
    ch.append(placed("Scarecrow", "Scarecrow", -30, -108, 30, collider=capsule(0.2, 2.4)))
    ch.append(point_light("BarnLamp", [-32, 5, -146], "#ffc070", 2.4, 14))
    return {"name": "Fields", "children": ch}


GRAVE = dict(x=-150, z=-60, w=60, d=50, h=1.2)


def graveyard(rnd):
    g = GRAVE
    x, z, w, d, h = g["x"], g["z"], g["w"], g["d"], g["h"]
    ch = [{"name": "Mound", "layer": "Ground", "position": [x, h / 2 - 0.01, z],
           "components": [{"type": "BoxCollider", "size": [w, h, d]},
                          {"type": "MeshRenderer", "mesh": "Cube", "meshScale": [w, h, d], "sharedMaterial": mat("#2a3126")}]}]
    # The ramp up to the gate on the east side, gentle enough to walk.
    ramp_len = 8.0
    slope = math.degrees(math.atan2(h, ramp_len))
    ch.append({"name": "Ramp", "layer": "Ground", "position": [r2(x + w / 2 + ramp_len / 2 - 0.2), r2(h / 2 - 0.25), z],
               "rotation": [0, 0, r2(-slope)],  # high end towards the mound
               "components": [{"type": "BoxCollider", "size": [r2(ramp_len / math.cos(math.radians(slope)) + 0.4), 0.5, 6]},
                              {"type": "MeshRenderer", "mesh": "Cube",
                               "meshScale": [r2(ramp_len / math.cos(math.radians(slope)) + 0.4), 0.5, 6],
                               "sharedMaterial": mat("#3a352e")}]})
    # Iron railings round the top edge; the gate gap faces the ramp.
    top = h
    rails = []
    rails += fence_line("RailN", "Railing", x - w / 2 + 0.5, z + d / 2 - 0.5, x + w / 2 - 0.5, z + d / 2 - 0.5, 4.0, 1.8, thickness=0.15)
    rails += fence_line("RailS", "Railing", x - w / 2 + 0.5, z - d / 2 + 0.5, x + w / 2 - 0.5, z - d / 2 + 0.5, 4.0, 1.8, thickness=0.15)
    rails += fence_line("RailW", "Railing", x - w / 2 + 0.5, z - d / 2 + 0.5, x - w / 2 + 0.5, z + d / 2 - 0.5, 4.0, 1.8, thickness=0.15)
    rails += fence_line("RailE", "Railing", x + w / 2 - 0.5, z - d / 2 + 0.5, x + w / 2 - 0.5, z + d / 2 - 0.5, 4.0, 1.8,
                        gaps=[(d / 2 - 1, 6.0)], thickness=0.15)
    for r in rails:
        r["position"][1] = top
    ch += rails
    # Rows of graves with paths between them, the chapel at the back.
    k = 0
    for row in range(7):
        for col in range(12):
            gx = x - w / 2 + 6 + col * 3.6 + rnd.uniform(-0.3, 0.3)
            gz = z - d / 2 + 6 + row * 5.0
            if abs(gz - z) < 2.5 or gx < x - 12 and gz > z + 6:
                continue  # the middle path; the chapel's ground
            if rnd.random() < 0.18:
                continue
            kind = "GraveCross" if rnd.random() < 0.35 else "Gravestone"
            ch.append(placed(f"Grave{k}", kind, gx, gz, 90 + rnd.uniform(-12, 12), y=top,
                             collider=boxc([0.9, 1.2, 0.3] if kind == "Gravestone" else [0.7, 1.5, 0.2])))
            k += 1
    ch.append(placed("Chapel", "Chapel", x - 20, z + 14, 90, y=top, collider=boxc([7, 6, 12]), children=[
        wall("Tower", [0, 6, -7.5], [3.4, 12, 3.4]), {"name": "RoofE", "layer": "Obstacle", "position": [1.8, 7.2, 0],
                                                     "rotation": [0, 0, -50], "components": [{"type": "BoxCollider", "size": [4.8, 0.2, 12.5]}]},
        {"name": "RoofW", "layer": "Obstacle", "position": [-1.8, 7.2, 0], "rotation": [0, 0, 50],
         "components": [{"type": "BoxCollider", "size": [4.8, 0.2, 12.5]}]}]))
    ch.append(point_light("ChapelLantern", [x - 15.5, top + 3.2, z + 14], "#ffb870", 1.6, 10))
    ch.append(point_light("SpireGlow", [x - 27.5, top + 16, z + 14], "#b0c0ff", 2.0, 22))
    for i in range(5):
        ch.append(placed(f"DeadTree{i}", "DeadTree", x - w / 2 + 4 + rnd.uniform(0, w - 8), z - d / 2 + 2 + (i % 2) * (d - 4), rnd.randint(0, 359),
                         y=top, collider=capsule(0.35, 4.0)))
    # Ground mist drifting among the graves.
    ch.append({"name": "Mist", "position": [x + 5, top + 0.3, z], "components": [{
        "type": "ParticleSystem",
        "main": {"duration": 4.0, "loop": True, "playOnAwake": True, "startLifetime": [6, 9], "startSpeed": [0.1, 0.3],
                 "startSize": [6, 10], "startColor": [0.62, 0.66, 0.74, 0.16], "simulationSpace": "World", "maxParticles": 50},
        "emission": {"rateOverTime": 6},
        "shape": {"shapeType": "Box", "scale": [w - 6, 0.2, d - 6]},
        "colorOverLifetime": {"enabled": True, "color": {"keys": [
            {"time": 0, "color": [0.62, 0.66, 0.74, 0]}, {"time": 0.4, "color": [0.62, 0.66, 0.74, 0.16]},
            {"time": 1, "color": [0.62, 0.66, 0.74, 0]}]}}}]})
    return {"name": "Graveyard", "children": ch}


def clear_of_places(x, z, margin=4.0):
    """Whether a tree at (x, z) keeps off roads, places and the base."""
    zones = [(RESPAWN[0], RESPAWN[1], 30, 25), (0, 40, 62, 58), (72, 106, 20, 20), (120, -20, 24, 18), (150, 160, 32, 26),
             (0, -120, 52, 32), (GRAVE["x"], GRAVE["z"], GRAVE["w"] / 2 + 12, GRAVE["d"] / 2 + 4), (-180, 120, 8, 8)]
    for zx, zz, hx, hz in zones:
        if abs(x - zx) < hx + margin and abs(z - zz) < hz + margin:
            return False
    for _, x0, z0, x1, z1, w, _ in ROADS:
        dx, dz = x1 - x0, z1 - z0
        L2 = dx * dx + dz * dz
        t = max(0.0, min(1.0, ((x - x0) * dx + (z - z0) * dz) / L2))
        px, pz = x0 + dx * t, z0 + dz * t
        if math.hypot(x - px, z - pz) < w / 2 + margin:
            return False
    return True


def nature(rnd):
    trees = []
    k = 0

    def tree(x, z, kind=None, collide=True):
        nonlocal k
        kind = kind or rnd.choice(["Pine", "Pine", "Oak"])
        s = rnd.uniform(0.8, 1.35)
        trees.append(placed(f"Tree{k}", kind, x, z, rnd.randint(0, 359), scale=[s, s, s],
                            collider=capsule(0.4, 3.0) if collide else None, layer="Obstacle" if collide else "Default"))
        k += 1

    # The woods: dense in the west, around the hunter's hut.
    for _ in range(900):
        x, z = rnd.uniform(-240, -120), rnd.uniform(-10, 240)
        dens = 0.8 if x < -160 else 0.35
        if rnd.random() < dens and clear_of_places(x, z):
            tree(x, z, "Pine" if rnd.random() < 0.7 else "Oak")
    # Scattered trees and bushes elsewhere, thinning towards the town.
    for _ in range(500):
        x, z = rnd.uniform(-240, 240), rnd.uniform(-240, 240)
        if math.hypot(x, z - 40) < 90 or not clear_of_places(x, z, 6):
            continue
        if rnd.random() < 0.35:
            tree(x, z, rnd.choice(["Oak", "Pine", "DeadTree"]))
    for _ in range(120):
        x, z = rnd.uniform(-240, 240), rnd.uniform(-240, 240)
        if clear_of_places(x, z, 2):
            trees.append(placed(f"Bush{k}", "Bush", x, z, rnd.randint(0, 359), layer="Default"))
            k += 1
    # Tree lines just inside the edge walls hide where the land ends.
    for i in range(140):
        side = i % 4
        t = rnd.uniform(-HALF + 4, HALF - 4)
        edge = HALF - rnd.uniform(2, 9)
        x, z = [(t, edge), (t, -edge), (edge, t), (-edge, t)][side]
        if clear_of_places(x, z, 0):
            tree(x, z, "Pine")
    hut = placed("HuntersHut", "Hut", -180, 120, 60, collider=boxc([6, 2.8, 5]), children=roof_colliders(6, 5, 2.8))
    camp = fire("CampFire", -175, 116)
    return {"name": "Nature", "children": [{"name": "Trees", "children": trees}, hut, camp]}


def ground():
    env = {"name": "Render", "components": [{"type": "RenderEnvironment", "ambientLight": "#2a3150",
           "ambientGroundColor": "#1e1c1a", "fogColor": "#232a3c", "fogStartDistance": 24, "fogEndDistance": 100,
           "skyTopColor": "#080d1c", "skyHorizonColor": "#2c3450", "skyGroundColor": "#151412", "shadowDistance": 55}]}
    ch = [env, {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
                "components": [{"type": "BoxCollider", "size": [HALF * 2, 1, HALF * 2]},
                               {"type": "MeshRenderer", "mesh": "Cube", "meshScale": [HALF * 2 + 240, 1, HALF * 2 + 240],
                                "castShadows": False, "sharedMaterial": mat("#27301f")}]}]
    # Patches of darker and paler grass so the ground is not one flat colour from above.
    rnd = random.Random(11)
    for i in range(60):
        x, z = rnd.uniform(-240, 240), rnd.uniform(-240, 240)
        s = rnd.uniform(10, 30)
        ch.append(flat(f"Patch{i}", x, z, s, s * rnd.uniform(0.6, 1.4), rnd.choice(["#222a1c", "#2c3522", "#2a2c20"]),
                       rnd.randint(0, 89), y=0.002 + i * 0.00002))
    # Invisible walls close the map; the hills beyond them have no colliders.
    walls = [wall("EdgeN", [0, 3, HALF + 0.5], [HALF * 2 + 2, 6, 1]), wall("EdgeS", [0, 3, -HALF - 0.5], [HALF * 2 + 2, 6, 1]),
             wall("EdgeE", [HALF + 0.5, 3, 0], [1, 6, HALF * 2 + 2]), wall("EdgeW", [-HALF - 0.5, 3, 0], [1, 6, HALF * 2 + 2])]
    ch.append({"name": "Edges", "children": walls})
    hills = []
    for i in range(48):
        side = i % 4
        t = -HALF + (i // 4 + 0.5) * (HALF * 2 / 12)
        out = HALF + rnd.uniform(14, 30)
        x, z = [(t, out), (t, -out), (out, t), (-out, t)][side]
        s = rnd.uniform(40, 70)
        hills.append({"name": f"Hill{i}", "position": [r2(x), -4, r2(z)], "scale": [r2(s), r2(rnd.uniform(14, 26)), r2(s)],
                      "components": [{"type": "Model", "model": "adventure/Hill"}]})
    ch.append({"name": "Hills", "children": hills})
    ch.append(roads())
    ch.append({"name": "NavMesh", "components": [{"type": "NavMeshSurface", "agentRadius": 0.45, "agentHeight": 1.8,
                                                   "agentMaxClimb": 0.3, "agentMaxSlope": 40, "cellSize": 0.3,
                                                   "cellHeight": 0.1, "minRegionArea": 4}]})
    return {"name": "Environment", "children": ch}


def lights():
    ch = [{"name": "Moon", "rotation": [42, -30, 0], "components": [
        {"type": "Light", "lightType": "Directional", "color": "#aebfe8", "intensity": 0.5, "shadows": "Soft"}]}]
    ch += road_lamps()
    return {"name": "Lights", "children": ch}


# ------------------------------------------------------------------ the player and the HUD
CAMERA_HEIGHT = 3.0
CAMERA_BACK = 5.6
CAMERA_TILT = 14.0
# A little to the right, so the character stands left of the aim and the way ahead stays open.
CAMERA_SHOULDER = 0.7


def adventure_player():
    p = gen_player.player_prefab()
    p["comment"] = ("The survivor of the adventure: the arena's player (tools/gen_player.py) steered by the third-person "
                    "controller through a navigation agent, with the camera carried behind the shoulder. Written by "
                    "tools/gen_adventure_map.py; do not edit by hand.")
    comps = []
    for c in p["components"]:
        c = copy.deepcopy(c)
        if c["type"] == "Player":
            c["type"] = "TPPlayer"
            c["agent"] = "."
            c["useAutoAim"] = True
        if c["type"] == "Rigidbody":
            # The agent moves the body; physics only keeps it from sinking or being pushed.
            c["isKinematic"] = True
        comps.append(c)
        if c["type"] == "TPPlayer":
            comps.append({"type": "NavMeshAgent", "speed": 5.5, "angularSpeed": 0, "acceleration": 40, "radius": 0.4,
                          "height": 1.8, "updateRotation": False, "autoBraking": True})
    p["components"] = comps
    p["children"].append({"name": "Main Camera", "tag": "MainCamera", "position": [CAMERA_SHOULDER, CAMERA_HEIGHT, -CAMERA_BACK],
                          "rotation": [CAMERA_TILT, 0, 0],
                          "components": [{"type": "Camera", "fieldOfView": 40, "farClipPlane": 110},
                                         {"type": "MainCameraController", "minAngle": -0.1, "maxAngle": 0.45,
                                          "keepPlayerInSight": True},
                                         {"type": "AudioListener"}],
                          "children": [{"name": "Fill", "position": [0, -1.0, 3.0], "components": [
                              {"type": "Light", "lightType": "Point", "color": "#a9b8e0", "intensity": 0.6, "range": 22}]}]})
    return p


def rt(anchor_min, anchor_max, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "anchoredPosition": pos, "sizeDelta": size,
            "pivot": pivot or [0.5, 0.5]}


def label(name, key, pos, size, font, color, anchor=(0.5, 0.5), align="MiddleCenter", bold=False, text=None):
    t = {"type": "Text", "fontSize": font, "alignment": align, "color": color, "raycastTarget": False}
    if key:
        t["phraseKey"] = key
    if text is not None:
        t["text"] = text
    if bold:
        t["fontStyle"] = "Bold"
    return {"name": name, "components": [rt(list(anchor), list(anchor), pos, size), t]}


def round_button(name, pos, size, color, key, keyhint, anchor=(1, 0), component="Button", font=20):
    return {"name": name, "components": [rt(list(anchor), list(anchor), pos, [size, size]),
                                         {"type": "Image", "sprite": "circle", "color": color}, {"type": component}],
            "children": [{"name": "Ring", "components": [rt([0.5, 0.5], [0.5, 0.5], [0, 0], [size, size]),
                                                         {"type": "Image", "sprite": "ring", "color": "#f0e0c080", "raycastTarget": False}]},
                         label("Label", key, [0, 6], [size, 30], font, "#f0e0c0", bold=True),
                         label("Key", None, [0, -size * 0.24], [size, 20], 13, "#c8b89a", text=keyhint)]}


def adventure_hud():
    """The adventure HUD: the movement stick on the left, the rotation plane over the right
    of the screen (drag to turn and tilt), the fire, bomb, inventory and interaction
    buttons in reach of the right thumb, hearts and ammunition as in the arena, the night's
    countdown and number in the top middle, money and the pause button."""
    base = gen_arena.hud(base="")
    canvas = base["children"][0]
    kept = {c["name"]: c for c in canvas["children"]}
    inp = canvas["components"][2]
    inp.update({"useLeftJoystick": True, "useRightJoystick": False, "useRotationPlane": True, "useFireButton": True,
                "useBombButton": True, "useInventoryButton": True, "characterRotationPlane": "Canvas/RotationPlane",
                "fireButton": "Canvas/FireButton", "inventoryButton": "Canvas/InventoryButton",
                "bombButton": "Canvas/BombButton", "interactionButton": "Canvas/InteractionButton"})
    inp.pop("shootingJoystick", None)
    # The plane lies under every other widget (first child), so the buttons take their own presses.
    plane = {"name": "RotationPlane", "components": [rt([0.35, 0], [1, 0.85], [0, 0], [0, 0]),
                                                     {"type": "Image", "color": "#ffffff00"},
                                                     {"type": "PlayerRotation", "rotationSpeed": 4, "rotationThreshold": 0.25}]}
    fire_b = round_button("FireButton", [-150, 170], 150, "#a8302add", "HudFire", "Space / RT", component="PressedButton", font=26)
    bomb = kept["BombButton"]
    bomb["components"][0] = rt([1, 0], [1, 0], [-300, 90], [90, 90])
    inventory = round_button("InventoryButton", [-70, 330], 84, "#2b2e36cc", "HudInventory", "I / Back")
    interaction = kept["InteractionButton"]
    interaction["components"][0] = rt([1, 0], [1, 0], [-320, 230], [104, 104])
    # The night: time left large, the night's number under it, on a dark backing.
    night = {"name": "Night", "components": [rt([0.5, 1], [0.5, 1], [0, -14], [220, 74], [0.5, 1]),
                                             {"type": "Image", "color": "#10131acc", "raycastTarget": False},
                                             {"type": "TimeUpdater", "minutes": "Canvas/Night/Minutes",
                                              "seconds": "Canvas/Night/Seconds", "nightCount": "Canvas/Night/Count"}],
             "children": [label("Minutes", None, [-34, 10], [64, 44], 36, "#f4f0e6", bold=True, align="MiddleRight", text="5"),
                          label("Colon", None, [0, 12], [12, 44], 36, "#f4f0e6", bold=True, text=":"),
                          label("Seconds", None, [34, 10], [64, 44], 36, "#f4f0e6", bold=True, align="MiddleLeft", text="00"),
                          label("Number", "HudNightNumber", [-22, -22], [90, 24], 18, "#b9b4a8", align="MiddleRight"),
                          label("Count", None, [50, -22], [40, 24], 18, "#f4f0e6", bold=True, align="MiddleLeft", text="1")]}
    cash = {"name": "Cash", "components": [rt([1, 1], [1, 1], [-20, -76], [170, 40], [1, 1]),
                                           {"type": "Image", "color": "#10131acc", "raycastTarget": False}],
            "children": [label("Label", "HudMoney", [-36, 0], [90, 36], 18, "#d8c89a", align="MiddleLeft"),
                         label("Value", None, [40, 0], [80, 36], 24, "#f4f0e6", bold=True, align="MiddleRight", text="0")]}
    pause = {"name": "PauseButton", "components": [rt([1, 1], [1, 1], [-20, -126], [90, 40], [1, 1]),
                                                   {"type": "Image", "color": "#2b2e36cc"}, {"type": "Button"}],
             "children": [label("Label", "HudPause", [0, 0], [90, 36], 18, "#f0e0c0")]}
    hub = {"name": "AdventureHud", "components": [rt([0, 0], [1, 1], [0, 0], [0, 0]), {
        "type": "CanvasController", "ammoCounterGroup": "Canvas/Ammo", "timeCounter": "Canvas/Night",
        "cashCounter": "Canvas/Cash/Value", "rpgPauseButton": "Canvas/PauseButton", "playerInput": "Canvas",
        "expBarGroup": "Canvas/ExperienceBar", "levelUpWindow": "Canvas/SkillsWindow",
        "weaponLevelUpWindow": "Canvas/WeaponUpgradeWindow", "inventoryWindow": "Canvas/InventoryWindow",
        "nightSummaryWindow": "Canvas/NightSummaryWindow", "rpgPauseWindow": "Canvas/AdventurePauseWindow",
        "gameOverWindow": "Canvas/GameOverWindow",
        "craftingWindow": "Canvas/CraftingWindow", "resourcesChest": "Canvas/ResourcesChestWindow",
        "itemInspectionWindow": "Canvas/ItemInspectionWindow", "schematicUnlockWindow": "Canvas/SchematicUnlockWindow",
        "infoWindow": "Canvas/InformationWindow", "rewardedAdUniversalWindow": "Canvas/RewardedVideoOffer",
        "shopWindow": "Canvas/ShopWindow", "fadeInOut": "Canvas/Fade"},
        {"type": "InventoryHotkey"}]}
    # The experience bar and the progression windows, over everything else on the HUD; then
    # the windows between the player and the night: a message may stand over the summary or
    # the game-over window, and the pause over everything.
    windows = [{"name": n, "prefab": "ui/" + n} for n in ("ExperienceBar", "SkillsWindow", "WeaponUpgradeWindow",
                                                          "InventoryWindow", "CraftingWindow", "ResourcesChestWindow",
                                                          "ItemInspectionWindow", "SchematicUnlockWindow",
                                                          "RewardedVideoOffer", "NightSummaryWindow", "GameOverWindow",
                                                          "InformationWindow", "AdventurePauseWindow")]
    # The bar sits under the night's countdown rather than over its number.
    windows[0]["overrides"] = {".": {"RectTransform": {"anchoredPosition": [0, -112]}}}
    # opened by the shopkeepers; under later windows, so a keeper's greeting shows over it
    windows.insert(1, {"name": "ShopWindow", "prefab": "shopkeepers/AdventureShopWindow"})
    # The fade that darkens the screen through a door or up a ladder, at the end of a night
    # and on the way to the menu: over the world and the HUD, under every window, so the
    # night summary and the game-over window read on black. Opaque, unlike the arena's,
    # so a passage hides the jump. It takes no presses: keys pass a fade by anyway, and a
    # press must not be lost to a fade that is only a look.
    fade = {"name": "Fade", "active": False,
            "components": [rt([0, 0], [1, 1], [0, 0], [0, 0]),
                           {"type": "Image", "color": "#020305ff", "raycastTarget": False},
                           {"type": "CanvasGroup", "alpha": 0},
                           {"type": "Animator", "runtimeAnimatorController": "hud/Fade"},
                           {"type": "FadeInOutController", "animator": "Canvas/Fade"}]}
    windows.insert(1, fade)
    # A death in the adventure is told as such, with what it costs (the window shows the line
    # when the penalty is applied).
    death_text = label("AdventureDeath", "AdventureDeathPenalty", [0, 30], [520, 90], 24, "#d8d2c4")
    death_text["active"] = False
    next(w for w in windows if w["name"] == "GameOverWindow")["overrides"] = {
        ".": {"GameOverScreenController": {"adventureDeathText": "Canvas/GameOverWindow/Panel/AdventureDeath"}},
        "Panel/Title": {"Text": {"phraseKey": "AdventureGameOverTitle"}},
        "Panel": {"children": [death_text]}}
    canvas["children"] = [plane, kept["MovementStick"], fire_b, bomb, inventory, interaction, kept["Hearts"], kept["Ammo"],
                          night, cash, pause, hub] + windows
    return generated("The adventure HUD: movement stick, rotation plane, fire, bomb, inventory and interaction buttons, "
                     "hearts, ammunition, the night's countdown and number, money and pause, with the HUD hub.", base)


# ------------------------------------------------------------------ pickups and their spawners
def mesh(name, pos, scale, color, emission=None, mesh_name="Cube", rot=None, active=True):
    o = {"name": name, "position": [r2(v) for v in pos],
         "components": [{"type": "MeshRenderer", "mesh": mesh_name, "meshScale": [r2(v) for v in scale],
                         "sharedMaterial": mat(color, emission)}]}
    if rot:
        o["rotation"] = rot
    if not active:
        o["active"] = False
    return o


# Ammunition boxes, one look per weapon: the case colour says whose rounds are inside,
# and a pale stripe on the lid catches the lamp light so boxes read in the dark.
AMMO_LOOKS = [("Minigun", "#5a4a2a", "#e0b040"), ("Shotgun", "#6a2a24", "#e07060"),
              ("Flamethrower", "#2f3f5a", "#70a0ff"), ("Kalashnikov", "#3f4a2a", "#b0d070")]


def ammo_box_prefab():
    models = []
    for name, case, stripe in AMMO_LOOKS:
        models.append({"name": name, "active": False, "children": [
            mesh("Case", [0, 0.22, 0], [0.8, 0.4, 0.5], case),
            mesh("Lid", [0, 0.45, 0], [0.84, 0.07, 0.54], "#2a2a26"),
            mesh("Stripe", [0, 0.49, 0], [0.7, 0.02, 0.12], stripe, emission=stripe)]})
    return generated("An ammunition box the item spawners lay out: it draws its weapon, rounds and look when first active.", {
        "name": "AmmoBox", "layer": "Pickup",
        "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [2.2, 1.6, 2.2]},
                       {"type": "AmmoPickup", "models": [m["name"] for m in models], "weapons": [n for n, _, _ in AMMO_LOOKS],
                        "minAmmo": 15, "maxAmmo": 45, "randomizeContent": True, "pickupSound": "sounds/ammo_pickup"}],
        "children": models})


def cash_prefab():
    notes = [mesh(f"Note{i}", [0.05 * i, 0.04 + i * 0.05, 0.03 * (i % 2)], [0.5, 0.05, 0.26], "#4f7a44" if i % 2 else "#5e8a50",
                  rot=[0, 12 * i, 0]) for i in range(3)]
    coins = [mesh(f"Coin{i}", [0.3 + 0.08 * i, 0.03, -0.2], [0.16, 0.02, 0.16], "#d8b040", emission="#604810", mesh_name="Cylinder")
             for i in range(2)]
    return generated("A bundle of cash the item spawners lay out.", {
        "name": "Cash", "layer": "Pickup",
        "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [2.0, 1.6, 2.0]},
                       {"type": "CashPickup", "minCash": 5, "maxCash": 15, "pickupSound": "sounds/pickup_cash"}],
        "children": notes + coins})


# Items for the bag: (prefab, record under assets/data/pickups, look). Each look is a few
# low-poly parts in a colour that tells it from the ground at night.
def item_looks():
    return {
        "FoodCan": ("CannedFood", [
            mesh("Can0", [0, 0.16, 0], [0.2, 0.16, 0.2], "#b8bcc0", mesh_name="Cylinder"),
            mesh("Label0", [0, 0.16, 0], [0.21, 0.09, 0.21], "#b8402a", mesh_name="Cylinder"),
            mesh("Can1", [0.26, 0.12, 0.1], [0.2, 0.12, 0.2], "#b8bcc0", mesh_name="Cylinder", rot=[90, 30, 0]),
            mesh("Label1", [0.26, 0.12, 0.1], [0.21, 0.07, 0.21], "#d8a030", mesh_name="Cylinder", rot=[90, 30, 0])]),
        "Junk": ("Junk", [
            mesh("Plate", [0, 0.08, 0], [0.7, 0.06, 0.5], "#7a6a5a", rot=[8, 20, 5]),
            mesh("Pipe", [0.1, 0.2, 0.1], [0.08, 0.35, 0.08], "#8a8a86", mesh_name="Cylinder", rot=[0, 0, 80]),
            mesh("Spring", [-0.2, 0.15, -0.1], [0.16, 0.12, 0.16], "#a08048", mesh_name="Cylinder")]),
        "Wood": ("Wood", [
            mesh(f"Log{i}", [0, 0.12 + (0.2 if i == 2 else 0), -0.18 + i * 0.18 if i < 2 else 0], [0.18, 0.45, 0.18], "#7a5230",
                 mesh_name="Cylinder", rot=[0, 0, 90]) for i in range(3)]),
        "Cloth": ("Cloth", [
            mesh("Fold0", [0, 0.06, 0], [0.6, 0.1, 0.45], "#6a7aa0"),
            mesh("Fold1", [0.04, 0.15, 0.02], [0.5, 0.08, 0.4], "#a86a70", rot=[0, 14, 0]),
            mesh("Roll", [-0.05, 0.25, 0], [0.12, 0.3, 0.12], "#d0c8a8", mesh_name="Cylinder", rot=[0, 0, 90])]),
        "ElectronicParts": ("ElectronicPart", [
            mesh("Board", [0, 0.04, 0], [0.5, 0.03, 0.36], "#2f6a3a"),
            mesh("Chip", [0.08, 0.07, 0.04], [0.14, 0.03, 0.14], "#1a1a1c"),
            mesh("Led", [-0.15, 0.08, -0.1], [0.05, 0.05, 0.05], "#60ff80", emission="#40e060", mesh_name="Sphere"),
            mesh("Wire", [0.0, 0.06, 0.2], [0.04, 0.3, 0.04], "#c84030", mesh_name="Cylinder", rot=[0, 0, 90])]),
        "Stone": ("Stone", [
            mesh("RockA", [0, 0.14, 0], [0.45, 0.28, 0.38], "#8a8880", mesh_name="Sphere"),
            mesh("RockB", [0.25, 0.1, 0.1], [0.25, 0.2, 0.22], "#76746c", mesh_name="Sphere")]),
    }


def item_prefab(name, record, parts):
    return generated(f"A pickup for the bag ({record}) the item spawners lay out; taken, it goes back to its pool.", {
        "name": name, "layer": "Pickup",
        "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [2.0, 1.6, 2.0]},
                       {"type": "ItemPickup", "itemData": "pickups/" + record, "destroyItem": False,
                        "pickupSound": "sounds/pickup_coin", "failSound": "sounds/fail_pickup"}],
        "children": parts})


# Where the night's pickups lie: (container, name, x, z, radius, min, max). Ammunition at the
# petrol and police stations and in town; cash in town and the junkyard.
SPAWNERS = {
    "AmmoSpawners": [("PetrolAmmo", 118, -14, 12, 2, 4), ("PoliceAmmo", 72, 96, 8, 1, 3), ("TownAmmoN", 0, 62, 10, 1, 2),
                     ("TownAmmoS", -20, 14, 10, 1, 2), ("RoadAmmo", -38, 100, 6, 0, 1)],
    "CashSpawners": [("SquareCash", 15, 25, 9, 1, 3), ("TownCashW", -30, 40, 12, 1, 2), ("TownCashE", 38, 56, 10, 1, 2),
                     ("JunkCash", 146, 158, 14, 2, 3)],
    "FoodSpawners": [("TownFood", -15, 55, 12, 1, 3), ("StallFood", 11, 30, 5, 1, 2), ("FieldFood", -25, -118, 14, 1, 3)],
    "JunkSpawners": [("YardJunk", 150, 165, 18, 2, 4), ("PetrolJunk", 132, -24, 8, 1, 2)],
    "ClothSpawners": [("TownCloth", 15, 55, 12, 1, 2), ("FieldCloth", 25, -120, 12, 1, 2)],
    "WoodSpawners": [("WoodsWood", -178, 110, 16, 2, 4), ("FarmWood", -40, -128, 8, 1, 2), ("NorthWoods", -150, 200, 16, 1, 3)],
    "StoneSpawners": [("GraveStone", -135, -60, 12, 2, 4, GRAVE["h"]), ("HillStone", 60, -225, 14, 1, 3)],
    "ElectronicSpawners": [("YardParts", 140, 170, 14, 1, 3), ("PoliceParts", 82, 96, 6, 1, 2)],
}
POOLS = {"AmmoSpawners": "AmmoPool", "CashSpawners": "CashPool", "FoodSpawners": "FoodPool", "JunkSpawners": "JunkPool",
         "ClothSpawners": "ClothPool", "WoodSpawners": "WoodPool", "StoneSpawners": "StonePool",
         "ElectronicSpawners": "ElectronicPartsPool"}
POOL_PREFABS = {"AmmoPool": ("AmmoBox", 12), "CashPool": ("Cash", 10), "FoodPool": ("FoodCan", 8), "JunkPool": ("Junk", 6),
                "ClothPool": ("Cloth", 4), "WoodPool": ("Wood", 8), "StonePool": ("Stone", 6), "ElectronicPartsPool": ("ElectronicParts", 4)}


# Zombie areas: (name, x, z, radius, most alive, seconds between rises, champion chance %).
# None in the base; light along the road to town; heavier with distance, heaviest in the
# graveyard and the junkyard.
ZOMBIE_AREAS = [
    ("RoadNorth", -38, 112, 16, 2, 7.0, 0), ("RoadBend", -34, 76, 16, 2, 6.0, 0),
    ("TownCentre", 0, 40, 28, 4, 4.0, 2), ("TownWest", -30, 68, 18, 3, 5.0, 2), ("TownSouth", 30, 8, 18, 3, 5.0, 2),
    ("PoliceStation", 72, 98, 22, 4, 3.5, 5), ("PetrolStation", 120, -20, 24, 4, 3.5, 5),
    ("Fields", 0, -118, 30, 4, 4.0, 5), ("Farm", -30, -136, 18, 3, 4.0, 5),
    ("Woods", -180, 118, 28, 3, 5.0, 5), ("WoodsSouth", -200, 40, 26, 3, 5.0, 5),
    ("Junkyard", 150, 158, 28, 7, 2.5, 10), ("JunkRoad", 110, 120, 18, 3, 4.0, 5),
    ("Graveyard", -150, -60, 24, 9, 2.0, 15), ("GraveGate", -118, -56, 16, 4, 3.0, 10),
]


# Special kinds join an area's draw from their first night: throwers (Pitcher) and
# exploders (Bloater) from the third night away from the road, the town's exploders later.
SPECIAL_ZOMBIES = {"TownCentre": [("Pitcher", 3), ("Bloater", 5)], "TownWest": [("Pitcher", 4)],
                   "TownSouth": [("Bloater", 5)]}
for _far in ("PoliceStation", "PetrolStation", "Fields", "Farm", "Woods", "WoodsSouth", "Junkyard", "JunkRoad",
             "Graveyard", "GraveGate"):
    SPECIAL_ZOMBIES[_far] = [("Pitcher", 3), ("Bloater", 3)]


def zombie_areas():
    ch = []
    for name, x, z, radius, most, delay, champion in ZOMBIE_AREAS:
        y = GRAVE["h"] if name == "Graveyard" else 0
        ch.append({"name": name, "layer": "Trigger", "position": [x, y, z], "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": radius},
            {"type": "ZombieSpawner", "baseZombieHp": 3, "empowerZombiesEachDay": True, "zombies": ["prefab:zombies/Zombie"],
             "nightZombies": [{"zombie": f"prefab:zombies/{kind}", "firstNight": night}
                              for kind, night in SPECIAL_ZOMBIES.get(name, [])],
             "championChance": champion, "spawnDelay": delay, "maxZombieAmount": most,
             "spawnerTrigger": f"ZombieAreas/{name}"}]})
    return {"name": "ZombieAreas", "children": ch}


def spawners_part():
    objs = [zombie_areas(), {"name": "ZombiePools", "children": [{"name": "DamageNumbers", "components": [
        {"type": "ObjectPool", "objectTemplate": "prefab:DamageNumber", "amountOfObjects": 20}]},
        # What the throwers throw.
        {"name": "EnemyBullets", "components": [
            {"type": "ObjectPool", "objectTemplate": "prefab:zombies/ThrownGlob", "amountOfObjects": 24}]}]}]
    for container, entries in SPAWNERS.items():
        ch = []
        for name, x, z, radius, lo, hi, *y in entries:
            ch.append({"name": name, "position": [x, y[0] if y else 0, z], "components": [
                {"type": "ItemsSpawner", "itemSpawnMode": "Pooled", "itemToSpawn": "PickupPools/" + POOLS[container],
                 "minSpawnedItems": lo, "maxSpawnedItems": hi, "spawningRadius": radius}]})
        objs.append({"name": container, "children": ch})
    objs.append({"name": "PickupPools", "children": [
        {"name": pool, "components": [{"type": "ObjectPool", "objectTemplate": "prefab:adventure/" + prefab, "amountOfObjects": n}]}
        for pool, (prefab, n) in POOL_PREFABS.items()]})
    return generated("The zombie areas (a zombie rises while the player is inside one), the item spawners of the "
                     "night's pickups by kind, and the pools they take from. The night controller lays the items out "
                     "at each night's start and takes them back at its end.", {"objects": objs})


def main():
    for name, m in all_models().items():
        write(f"assets/models/adventure/{name}.json", m)
    rnd = random.Random(1807)
    write("assets/scenes/parts/AdventureGround.json", generated(
        "The adventure map's ground, roads, edge walls, hills beyond them, night look and walkable mesh settings.",
        {"objects": [ground()]}))
    write("assets/scenes/parts/AdventureBase.json", generated(
        "The fenced farmstead base (gate, farmhouse with its bed, watch tower with its ladder, wall walk, sniper places, "
        "barricades, the raid layout and the everyday yard, furniture ground, the base trigger and the respawn point) "
        "and the raids that world events switch on by day.", {"objects": [base(), raids()]}))
    write("assets/scenes/parts/AdventureTown.json", generated(
        "The town centre: a street grid of houses, the square with the food stall, the house one can enter, wrecks.",
        {"objects": [town(rnd)]}))
    write("assets/scenes/parts/AdventurePlaces.json", generated(
        "The police station with its locked door, the petrol station, the junkyard, the fields with the barn, the "
        "raised graveyard, and the interiors the entrances lead to (the armoury under the police station).",
        {"objects": [police(), petrol(), junkyard(rnd), fields(), graveyard(rnd), interiors()]}))
    write("assets/scenes/parts/AdventureNature.json", generated(
        "Woods in the west with the hunter's hut, scattered trees and bushes, tree lines along the edges.",
        {"objects": [nature(rnd)]}))
    write("assets/scenes/parts/AdventureLights.json", generated(
        "The moon and the street lamps along the main road and through the town.", {"objects": [lights()]}))
    write("assets/prefabs/adventure/AdventurePlayer.json", adventure_player())
    write("assets/prefabs/ui/AdventureHud.json", adventure_hud())
    write("assets/prefabs/adventure/AmmoBox.json", ammo_box_prefab())
    write("assets/prefabs/adventure/Cash.json", cash_prefab())
    write("assets/scenes/parts/AdventureSpawners.json", spawners_part())
    for name, (record, parts) in item_looks().items():
        write(f"assets/prefabs/adventure/{name}.json", item_prefab(name, record, parts))


if __name__ == "__main__":
    main()
