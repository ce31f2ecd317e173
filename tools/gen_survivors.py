#!/usr/bin/env python3
"""Writes the thirteen survivors of the adventure: their bodies, their animations, where
they wait in the world and where they stand at the base once rescued, and their phrases.

Each survivor is the playable characters' rig (tools/gen_characters.py) dressed for a
trade, with a prop in hand or on the back that tells the trade from the overhead camera
at night: the coach's kettlebell, the nurse's red bag, the fire fighter's axe and tank.
Waiting in the world they wave for help under a small lantern; at the base they stand
along the fence, facing the yard (its middle stays free for furniture), each beside the
piece of their trade, and cower while a raid is on. The sniper has no fence spot: it
starts on the watch tower, and the base moves it to the wall walk during raids.

The scene part's roots are "SurvivorsWaiting" (the figures the world's events switch on
by day, each a rescue) and "BaseSurvivors" (the figures at the base with their service,
switched on by the rescue). The base's list of survivors names the base figures.

Run from the repository root:  python3 tools/gen_survivors.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetfiles import ROOT, write  # noqa: E402
from gen_characters import BUILDS, apron, backpack, beanie, beard, belt, cap, glasses, hair, hard_hat, headband, \
    mask, part, peaked_cap, rig, scarf, top_of_head, vest, wide_brim  # noqa: E402

OUTPUTS = ["assets/models/survivors/*.json", "assets/anims/survivors/*.json", "assets/anims/survivors/clips/*.json",
           "assets/scenes/parts/AdventureSurvivors.json", "assets/scenes/SurvivorLineup.json",
           "assets/text/survivors.json"]

# In the order of the Survivors enumeration.
ORDER = ["Trainer", "PuffPuff", "AmmoMaker", "Nurse", "Sniper", "FireFighter", "Thief", "Barman", "BinocularsMan",
         "WeaponUpgrades", "PolicemanKey", "HouseWiveSavePoint", "BobTheBuilder"]


def r2(v):
    return round(v, 2)


# ---------------------------------------------------------------- the looks
# name -> build, scale, palette, dressing; props in the right hand hang from "HandR".
def looks():
    L = {}

    def add(name, build, scale, mats, dress, **rig_args):
        b = BUILDS[build]
        mats = {"Eye": "#1b1b1e", **mats}
        L[name] = dict(build=build, scale=scale, materials=mats, parts=rig(b, **rig_args) + dress(b))

    # The coach: red tracksuit with white side stripes, a whistle, a black kettlebell in hand.
    add("Trainer", "broad", 1.0,
        {"Skin": "#c48a62", "Top": "#c0302a", "Trousers": "#c0302a", "Boots": "#f0f0ec", "Stripe": "#f4f4f0",
         "Hair": "#1e1812", "Iron": "#25272b", "Cord": "#e8c23a"},
        lambda b: hair(b, "Hair", fringe=False)
        + [part("StripeL", "LegUpperL", "Cube", (-0.082, -0.22, 0), (0.01, 0.44, 0.05), "Stripe"),
           part("StripeR", "LegUpperR", "Cube", (0.082, -0.22, 0), (0.01, 0.44, 0.05), "Stripe"),
           part("ArmStripeL", "ArmUpperL", "Cube", (-0.066, -0.15, 0), (0.01, 0.3, 0.04), "Stripe"),
           part("ArmStripeR", "ArmUpperR", "Cube", (0.066, -0.15, 0), (0.01, 0.3, 0.04), "Stripe"),
           part("Zip", "Torso", "Cube", (0, 0.28, 0.137 * b["d"]), (0.03, 0.52, 0.01), "Stripe"),
           part("WhistleCord", "Torso", "Cube", (0, 0.45, 0.14 * b["d"]), (0.16, 0.02, 0.01), "Cord"),
           part("Kettlebell", "HandR", "Sphere", (0, -0.2, 0.02), (0.24, 0.22, 0.24), "Iron"),
           part("KettleHandle", "HandR", "Cube", (0, -0.07, 0.02), (0.16, 0.04, 0.04), "Iron")])
    # The herbalist: a loose purple poncho, straw hat, a long pipe, a herb pouch at the hip.
    add("PuffPuff", "average", 1.0,
        {"Skin": "#b97c58", "Top": "#6a3f8a", "Trousers": "#4a4a3a", "Boots": "#4a3422", "Straw": "#d8c07a",
         "Poncho": "#7d4ea0", "Fringe": "#e0b04a", "Pipe": "#5a3620", "Pouch": "#5d7a3a", "Hair": "#d8d4cc"},
        lambda b: hair(b, "Hair", back=0.2, fringe=False) + beard(b, "Hair", long=True)
        + wide_brim(b, "Straw", crown=0.08, brim=0.52)
        + [part("Poncho", "Torso", "Cube", (0, 0.34, 0), (0.62 * b["w"], 0.34, 0.36 * b["d"]), "Poncho"),
           part("PonchoHem", "Torso", "Cube", (0, 0.16, 0), (0.64 * b["w"], 0.04, 0.38 * b["d"]), "Fringe"),
           part("Pipe", "Head", "Cube", (0.05, 0.06, 0.24), (0.03, 0.03, 0.22), "Pipe"),
           part("PipeBowl", "Head", "Cylinder", (0.05, 0.1, 0.35), (0.07, 0.08, 0.07), "Pipe"),
           part("HerbPouch", "Hips", "Cube", (-0.22 * b["w"], -0.05, 0.06), (0.1, 0.16, 0.14), "Pouch")])
    # The ammunition maker: leather apron, goggles on the brow, a bandolier of shells, an olive ammo box.
    add("AmmoMaker", "heavy", 1.04,
        {"Skin": "#d2a080", "Top": "#7a6a58", "Trousers": "#3a3a34", "Boots": "#2a2018", "Apron": "#6a4426",
         "Lens": "#9ac8d8", "Strap": "#2e2a26", "Shell": "#d8a93a", "Box": "#4f5a32", "Stencil": "#e8d24a",
         "Hair": "#8a4a2a"},
        lambda b: beard(b, "Hair") + hair(b, "Hair", fringe=False) + apron(b, "Apron", 0.66, strap="Apron")
        + [part("Goggles", "Head", "Cube", (0, top_of_head(b) - 0.05, 0.13 * b["h"]), (0.26 * b["h"], 0.07, 0.05), "Lens"),
           part("GoggleBand", "Head", "Cube", (0, top_of_head(b) - 0.05, 0), (0.29 * b["h"], 0.03, 0.29 * b["h"]), "Strap"),
           part("Bandolier", "Torso", "Cube", (0, 0.3, 0), (0.07, 0.66, 0.3 * b["d"]), "Strap", rot=(0, 0, 38))]
        + [part(f"Shell{i}", "Torso", "Cube", (-0.14 + i * 0.07, 0.1 + i * 0.09, 0.165 * b["d"]), (0.035, 0.07, 0.03),
                "Shell", rot=(0, 0, 38)) for i in range(5)]
        + [part("AmmoBox", "HandR", "Cube", (0, -0.17, 0.05), (0.2, 0.2, 0.34), "Box"),
           part("AmmoStencil", "HandR", "Cube", (0.101, -0.17, 0.05), (0.01, 0.08, 0.2), "Stencil")])
    # The nurse: teal scrubs, white cap with a red cross, a red medical bag with a white cross.
    add("Nurse", "slim", 0.98,
        {"Skin": "#e2b496", "Top": "#3aa8a0", "Trousers": "#3aa8a0", "Boots": "#f2f2f0", "Cap": "#f6f6f2",
         "Cross": "#d0282a", "Bag": "#c8282e", "White": "#f6f6f2", "Hair": "#3a2418"},
        lambda b: hair(b, "Hair", back=0.14)
        + [part("NurseCap", "Head", "Cube", (0, top_of_head(b) + 0.02, 0.02), (0.26 * b["h"], 0.08, 0.2), "Cap"),
           part("CapCrossH", "Head", "Cube", (0, top_of_head(b) + 0.03, 0.125), (0.08, 0.025, 0.01), "Cross"),
           part("CapCrossV", "Head", "Cube", (0, top_of_head(b) + 0.03, 0.125), (0.025, 0.07, 0.01), "Cross"),
           part("Pocket", "Torso", "Cube", (-0.1, 0.38, 0.14 * b["d"]), (0.1, 0.08, 0.01), "White"),
           part("MedBag", "HandR", "Cube", (0, -0.19, 0.02), (0.16, 0.24, 0.36), "Bag"),
           part("BagCrossH", "HandR", "Cube", (0.082, -0.19, 0.02), (0.01, 0.06, 0.2), "White"),
           part("BagCrossV", "HandR", "Cube", (0.082, -0.19, 0.02), (0.01, 0.18, 0.06), "White")])
    # The sniper: a hooded dark-green smock with leaf patches, a long scoped rifle, a face veil.
    add("Sniper", "slim", 1.02,
        {"Skin": "#c69474", "Top": "#2f3f2a", "Trousers": "#3a3f30", "Boots": "#1e1e1a", "Hood": "#26331f",
         "Leaf": "#4a5a2a", "Veil": "#3a4a2c", "Rifle": "#1c1c1e", "Stock": "#5a3a22", "Scope": "#3a3d40"},
        lambda b: [part("Hood", "Head", "Cube", (0, 0.16 * b["h"], -0.03), (0.33 * b["h"], 0.34 * b["h"], 0.31 * b["h"]), "Hood")]
        + mask(b, "Veil", y=0.09)
        + [part(f"Leaf{i}", "Torso", "Cube", (x, y, 0.14 * b["d"]), (0.12, 0.1, 0.01), "Leaf")
           for i, (x, y) in enumerate(((-0.1, 0.38), (0.1, 0.18), (-0.05, 0.05)))]
        # Along the hand's length: lowered at rest, levelled when the arm comes up to aim.
        + [part("Rifle", "HandR", "Cube", (0, -0.45, 0.05), (0.05, 1.1, 0.07), "Rifle"),
           part("RifleStock", "HandR", "Cube", (0, 0.02, 0.07), (0.06, 0.3, 0.14), "Stock"),
           part("RifleScope", "HandR", "Cylinder", (0, -0.22, 0.11), (0.06, 0.16, 0.06), "Scope")]
        + backpack("Hood", (0.28, 0.3, 0.12), 0.3))
    # The fire fighter: sand turnout coat with yellow-white bands, red helmet, an axe and an air tank.
    add("FireFighter", "broad", 1.04,
        {"Skin": "#c99470", "Top": "#c2a46a", "Trousers": "#c2a46a", "Boots": "#1a1a1a", "Band": "#e8e23a",
         "Helmet": "#c8201e", "Tank": "#dcdcd8", "Axe": "#b8bcc0", "Haft": "#c8301e", "Shield": "#e8c23a"},
        lambda b: [part("Helmet", "Head", "Sphere", (0, top_of_head(b) - 0.04, -0.02), (0.36 * b["h"], 0.2, 0.38 * b["h"]), "Helmet"),
                   part("HelmetBrim", "Head", "Cube", (0, top_of_head(b) - 0.1, -0.14), (0.32 * b["h"], 0.03, 0.16), "Helmet",
                        rot=(-15, 0, 0)),
                   part("HelmetShield", "Head", "Cube", (0, top_of_head(b) + 0.0, 0.16 * b["h"]), (0.1, 0.1, 0.02), "Shield")]
        + vest(b, "Top", 0.3, 0.0, 0.1, stripe="Band")
        + [part("LegBandL", "LegLowerL", "Cube", (0, -0.3, 0), (0.16, 0.05, 0.17), "Band"),
           part("LegBandR", "LegLowerR", "Cube", (0, -0.3, 0), (0.16, 0.05, 0.17), "Band"),
           part("AirTank", "Torso", "Cylinder", (0, 0.3, -0.22), (0.2, 0.5, 0.2), "Tank"),
           part("AxeHaft", "HandR", "Cube", (0, -0.25, 0.0), (0.04, 0.6, 0.04), "Haft"),
           part("AxeHead", "HandR", "Cube", (0, -0.52, 0.08), (0.03, 0.12, 0.2), "Axe")])
    # The thief: charcoal hoodie, a dark scarf over the nose, a fat sack over the shoulder, coins showing.
    add("Thief", "small", 0.94,
        {"Skin": "#d8aa8a", "Top": "#34353a", "Trousers": "#22242a", "Boots": "#5a5e66", "Scarf": "#15161a",
         "Sack": "#8a7450", "Tie": "#4a3a28", "Coin": "#e8c23a", "Hair": "#a83a22"},
        lambda b: [part("Hood", "Head", "Cube", (0, 0.15 * b["h"], -0.04), (0.33 * b["h"], 0.34 * b["h"], 0.3 * b["h"]), "Top")]
        + hair(b, "Hair", fringe=True) + mask(b, "Scarf", y=0.08)
        + [part("Sack", "Torso", "Sphere", (0.12, 0.5, -0.22), (0.42, 0.46, 0.36), "Sack"),
           part("SackTie", "Torso", "Cube", (0.1, 0.72, -0.16), (0.08, 0.08, 0.08), "Tie"),
           part("CoinA", "Torso", "Cylinder", (0.02, 0.74, -0.22), (0.09, 0.02, 0.09), "Coin", rot=(70, 0, 0)),
           part("CoinB", "Torso", "Cylinder", (0.16, 0.77, -0.26), (0.08, 0.02, 0.08), "Coin", rot=(60, 20, 0))])
    # The barman: white shirt, black waistcoat, red bow tie, a tray with a bottle and a glass.
    add("Barman", "heavy", 1.0,
        {"Skin": "#b5845e", "Top": "#f2f0ea", "Trousers": "#1e1e22", "Boots": "#111111", "Waistcoat": "#1c1c20",
         "Bow": "#b8202a", "Tray": "#a8acb0", "Bottle": "#2f6a3a", "Glass": "#d8ecf0", "Hair": "#161412"},
        lambda b: hair(b, "Hair") + beard(b, "Hair")
        + vest(b, "Waistcoat", 0.28, 0.01, 0.42)
        + [part("BowTie", "Torso", "Cube", (0, 0.5 * b["t"], 0.15 * b["d"]), (0.14, 0.05, 0.03), "Bow"),
           part("Tray", "HandR", "Cylinder", (0, -0.02, 0.14), (0.34, 0.02, 0.34), "Tray"),
           part("Bottle", "HandR", "Cylinder", (0.05, 0.12, 0.12), (0.07, 0.24, 0.07), "Bottle"),
           part("Glass", "HandR", "Cylinder", (-0.08, 0.05, 0.18), (0.06, 0.09, 0.06), "Glass")],
        forearms="Top")
    # The lookout: sand field shirt, a flat grey cap, big binoculars on the chest, a spotting scope on the back.
    add("BinocularsMan", "average", 1.0,
        {"Skin": "#d6a684", "Top": "#b8a878", "Trousers": "#4a5a3a", "Boots": "#3a2a1c", "Hat": "#6a6e72",
         "Metal": "#26282c", "Lens": "#7ab0d0", "Strap": "#4a3424", "Hair": "#6a4a2a"},
        lambda b: hair(b, "Hair", fringe=False) + cap(b, "Hat", brim="Hat") + glasses(b, "Metal")
        + [part("BinoL", "Torso", "Cylinder", (-0.06, 0.34, 0.2), (0.09, 0.16, 0.09), "Metal", rot=(90, 0, 0)),
           part("BinoR", "Torso", "Cylinder", (0.06, 0.34, 0.2), (0.09, 0.16, 0.09), "Metal", rot=(90, 0, 0)),
           part("BinoLens", "Torso", "Cube", (0, 0.34, 0.285), (0.2, 0.07, 0.01), "Lens"),
           part("BinoStrap", "Torso", "Cube", (0, 0.46, 0.1), (0.2, 0.02, 0.2), "Strap"),
           part("ScopeTube", "Torso", "Cylinder", (0.05, 0.38, -0.2), (0.1, 0.42, 0.1), "Metal", rot=(0, 0, 30))]
        + belt(b, "Strap"))
    # The gunsmith: dark blue overalls, a welding mask tipped up, a smith's hammer and a barrel in hand.
    add("WeaponUpgrades", "broad", 1.02,
        {"Skin": "#9a6a4a", "Top": "#283a5a", "Trousers": "#283a5a", "Boots": "#2a2018", "Mask": "#3a3c40",
         "Visor": "#1a2a1a", "Apron": "#5a3a22", "Hammer": "#8a8e94", "Haft": "#6a4a2a", "Barrel": "#2a2a2e"},
        lambda b: [part("WeldMask", "Head", "Cube", (0, top_of_head(b) + 0.02, 0.04), (0.3 * b["h"], 0.1, 0.3 * b["h"]), "Mask",
                        rot=(-25, 0, 0)),
                   part("WeldVisor", "Head", "Cube", (0, top_of_head(b) + 0.06, 0.17), (0.16, 0.05, 0.01), "Visor",
                        rot=(-25, 0, 0))]
        + apron(b, "Apron", 0.6, strap="Apron")
        + [part("HammerHaft", "HandR", "Cube", (0, -0.18, 0.0), (0.04, 0.42, 0.04), "Haft"),
           part("HammerHead", "HandR", "Cube", (0, -0.4, 0.0), (0.1, 0.1, 0.22), "Hammer"),
           part("GunBarrel", "HandL", "Cylinder", (0, -0.1, 0.1), (0.05, 0.5, 0.05), "Barrel", rot=(70, 0, 0))])
    # The policeman: navy uniform, peaked cap with a silver badge, a big brass key on a ring.
    add("PolicemanKey", "broad", 1.04,
        {"Skin": "#c9946c", "Top": "#1e2c4a", "Trousers": "#1a2238", "Boots": "#0e0e10", "Hat": "#1e2c4a",
         "Peak": "#0c0e14", "Badge": "#d8dce0", "Key": "#d8b040", "Belt": "#141416", "Hair": "#4a3222"},
        lambda b: peaked_cap(b, "Hat", "Peak", badge="Badge") + belt(b, "Belt", buckle="Badge")
        + [part("ChestBadge", "Torso", "Cube", (-0.11, 0.4, 0.14 * b["d"]), (0.07, 0.08, 0.01), "Badge"),
           part("EpauletL", "Torso", "Cube", (-0.24 * b["w"], 0.53, 0), (0.12, 0.03, 0.16), "Peak"),
           part("EpauletR", "Torso", "Cube", (0.24 * b["w"], 0.53, 0), (0.12, 0.03, 0.16), "Peak"),
           part("KeyRing", "HandR", "Cylinder", (0, -0.09, 0.05), (0.12, 0.02, 0.12), "Key", rot=(90, 0, 0)),
           part("KeyShaft", "HandR", "Cube", (0, -0.22, 0.05), (0.04, 0.24, 0.03), "Key"),
           part("KeyBit", "HandR", "Cube", (0.04, -0.31, 0.05), (0.08, 0.06, 0.03), "Key")])
    # The diary keeper: a pink flowered dress, a cream cardigan, hair in a bun, a thick red diary.
    add("HouseWiveSavePoint", "slim", 0.96,
        {"Skin": "#e6bc9a", "Top": "#e8dcc0", "Trousers": "#d86a8a", "Boots": "#6a3a2a", "Dress": "#d86a8a",
         "Flower": "#f6e08a", "Hair": "#6a5a4a", "Book": "#a8202a", "Pages": "#f2ecd8"},
        lambda b: hair(b, "Hair", back=0.04)
        + [part("Bun", "Head", "Sphere", (0, 0.26 * b["h"], -0.16 * b["h"]), (0.16, 0.16, 0.16), "Hair"),
           part("Skirt", "Hips", "Cube", (0, -0.2, 0), (0.5 * b["w"], 0.46, 0.34 * b["d"]), "Dress"),
           part("Bodice", "Torso", "Cube", (0, 0.2, 0.002), (0.3 * b["w"], 0.34, 0.275 * b["d"]), "Dress")]
        + [part(f"Flower{i}", "Hips", "Cube", (x, y, 0.172 * b["d"]), (0.05, 0.05, 0.01), "Flower")
           for i, (x, y) in enumerate(((-0.12, -0.1), (0.1, -0.22), (-0.03, -0.34), (0.14, -0.04)))]
        + [part("Diary", "HandR", "Cube", (0, -0.12, 0.06), (0.07, 0.26, 0.2), "Book"),
           part("DiaryPages", "HandR", "Cube", (0.005, -0.12, 0.065), (0.072, 0.24, 0.17), "Pages")],
        legs="Skin", shins="Skin")
    # The carpenter: green work shirt, tan trousers, a pencil behind the ear, a plank on the shoulder, a saw.
    add("BobTheBuilder", "average", 1.02,
        {"Skin": "#cf9c78", "Top": "#3e6a48", "Trousers": "#b49a6a", "Boots": "#5a3a20", "Hair": "#c89a4a",
         "Pencil": "#e8c23a", "Plank": "#c89a5a", "Saw": "#b8bcc0", "Grip": "#7a2a1e", "Pouch": "#6a4a2a"},
        lambda b: hair(b, "Hair") + beard(b, "Hair")
        + [part("Pencil", "Head", "Cube", (0.14 * b["h"], 0.2 * b["h"], 0.02), (0.02, 0.02, 0.12), "Pencil"),
           part("Plank", "Torso", "Cube", (-0.22 * b["w"], 0.6, 0), (0.12, 0.05, 1.5), "Plank"),
           part("SawBlade", "HandR", "Cube", (0, -0.22, 0.1), (0.01, 0.22, 0.44), "Saw", rot=(-10, 0, 0)),
           part("SawGrip", "HandR", "Cube", (0, -0.07, 0.0), (0.04, 0.1, 0.1), "Grip")]
        + belt(b, "Pouch")
        + [part("NailPouch", "Hips", "Cube", (0.21 * b["w"], -0.05, 0.05), (0.08, 0.16, 0.14), "Pouch")])
    return L


LOOKS = looks()


def model(name):
    look = LOOKS[name]
    return {"materials": {k: {"color": v} for k, v in look["materials"].items()}, "parts": look["parts"]}


# What each keeps beside them at the base, in the figure's own frame (its front is +z):
# a low piece of furniture of their trade, with no collider so the yard stays walkable.
def box(name, pos, size, mat, rot=None):
    p = {"name": name, "primitive": "Cube", "position": [r2(v) for v in pos], "meshScale": [r2(v) for v in size],
         "material": mat}
    if rot:
        p["rotation"] = list(rot)
    return p


def cyl(name, pos, size, mat, rot=None):
    p = box(name, pos, size, mat, rot)
    p["primitive"] = "Cylinder"
    return p


def stations():
    wood = "#6a4a2e"
    S = {}

    def add(name, mats, parts):
        S[name] = {"materials": {"Wood": {"color": wood}, **{k: {"color": v} for k, v in mats.items()}}, "parts": parts}

    add("Trainer", {"Mat": "#2a4a7a", "Iron": "#25272b"},
        [box("Mat", (0.9, 0.02, 0.3), (0.9, 0.04, 1.8), "Mat"),
         cyl("PlateA", (0.9, 0.08, -0.3), (0.42, 0.05, 0.42), "Iron"),
         cyl("PlateB", (0.9, 0.14, -0.3), (0.34, 0.05, 0.34), "Iron")])
    add("PuffPuff", {"Cushion": "#8a4ea0", "Brass": "#c8a040", "Glass": "#6aa8c0"},
        [box("Cushion", (0.85, 0.1, 0.2), (0.7, 0.2, 0.7), "Cushion"),
         cyl("HerbPot", (0.8, 0.3, -0.5), (0.26, 0.6, 0.26), "Glass"),
         cyl("PotNeck", (0.8, 0.7, -0.5), (0.08, 0.3, 0.08), "Brass")])
    add("AmmoMaker", {"Metal": "#5a5e64", "Box": "#4f5a32", "Shell": "#d8a93a"},
        [box("Bench", (0.95, 0.45, 0), (0.7, 0.08, 1.4), "Wood"),
         box("BenchLegs", (0.95, 0.2, 0), (0.6, 0.4, 1.3), "Metal"),
         box("Press", (0.95, 0.65, 0.4), (0.2, 0.35, 0.2), "Metal"),
         box("BoxA", (0.95, 0.58, -0.3), (0.3, 0.18, 0.45), "Box")]
        + [cyl(f"Shell{i}", (0.85 + (i % 2) * 0.1, 0.55, 0.05 + i * 0.06), (0.04, 0.1, 0.04), "Shell") for i in range(4)])
    add("Nurse", {"Sheet": "#e8eef0", "Frame": "#a8b0b8", "Cross": "#d0282a"},
        [box("Cot", (1.0, 0.4, 0), (0.8, 0.1, 1.9), "Sheet"),
         box("CotFrame", (1.0, 0.2, 0), (0.75, 0.3, 1.85), "Frame"),
         box("Pillow", (1.0, 0.5, 0.75), (0.6, 0.1, 0.3), "Sheet"),
         box("Crate", (0.3, 0.25, -0.75), (0.5, 0.5, 0.5), "Sheet"),
         box("CrateCross", (0.3, 0.51, -0.75), (0.3, 0.01, 0.1), "Cross"),
         box("CrateCross2", (0.3, 0.51, -0.75), (0.1, 0.01, 0.3), "Cross")])
    add("Sniper", {"Bag": "#3a4a2c"},
        [box("Sandbag", (0, 0.12, 0.55), (0.9, 0.22, 0.35), "Bag")])
    add("FireFighter", {"Red": "#c8201e", "Hose": "#d8cc9a", "Steel": "#b8bcc0"},
        [cyl("Hydrant", (0.85, 0.4, 0.2), (0.3, 0.8, 0.3), "Red"),
         cyl("HydrantCap", (0.85, 0.85, 0.2), (0.36, 0.1, 0.36), "Red"),
         cyl("HoseReel", (0.85, 0.3, -0.55), (0.6, 0.2, 0.6), "Hose", rot=(90, 0, 0)),
         box("Bucket", (0.3, 0.15, -0.8), (0.3, 0.3, 0.3), "Steel")])
    add("Thief", {"Cloth": "#3a2a4a", "Coin": "#e8c23a", "Chest": "#5a3a22"},
        [box("Loot", (0.85, 0.22, 0), (0.6, 0.44, 0.45), "Chest"),
         box("LootLid", (0.85, 0.48, -0.1), (0.62, 0.06, 0.45), "Chest", rot=(-30, 0, 0))]
        + [cyl(f"Coin{i}", (0.7 + (i % 3) * 0.12, 0.46, 0.05 + (i // 3) * 0.1), (0.09, 0.03, 0.09), "Coin") for i in range(6)])
    add("Barman", {"Keg": "#8a5a2a", "Band": "#5a5e64", "Bottle": "#2f6a3a", "Amber": "#c8862a"},
        [box("Counter", (0.95, 0.5, 0), (0.6, 1.0, 1.6), "Wood"),
         box("CounterTop", (0.95, 1.02, 0), (0.7, 0.05, 1.7), "Keg"),
         cyl("Keg", (0.95, 0.3, -1.2), (0.5, 0.6, 0.5), "Keg"),
         cyl("KegBand", (0.95, 0.3, -1.2), (0.52, 0.08, 0.52), "Band"),
         cyl("BottleA", (0.95, 1.17, 0.5), (0.07, 0.26, 0.07), "Bottle"),
         cyl("BottleB", (0.95, 1.15, 0.3), (0.07, 0.22, 0.07), "Amber")])
    add("BinocularsMan", {"Metal": "#26282c", "Map": "#d8cca0"},
        [box("TripodLegA", (0.8, 0.55, 0), (0.04, 1.1, 0.04), "Metal", rot=(0, 0, 12)),
         box("TripodLegB", (0.95, 0.55, 0), (0.04, 1.1, 0.04), "Metal", rot=(0, 0, -12)),
         cyl("Telescope", (0.87, 1.15, 0.1), (0.12, 0.6, 0.12), "Metal", rot=(70, 0, 0)),
         box("MapTable", (0.7, 0.4, -0.8), (0.6, 0.05, 0.6), "Map"),
         box("MapStand", (0.7, 0.2, -0.8), (0.1, 0.4, 0.1), "Wood")])
    add("WeaponUpgrades", {"Iron": "#2e3034", "Glow": "#ff8a30"},
        [box("AnvilBase", (0.9, 0.25, 0), (0.3, 0.5, 0.3), "Wood"),
         box("Anvil", (0.9, 0.58, 0), (0.34, 0.16, 0.7), "Iron"),
         box("AnvilHorn", (0.9, 0.6, 0.45), (0.16, 0.1, 0.25), "Iron"),
         box("Forge", (0.7, 0.35, -0.9), (0.6, 0.7, 0.6), "Iron"),
         {**box("Coals", (0.7, 0.71, -0.9), (0.5, 0.03, 0.5), "Glow"), "castShadows": False}])
    add("PolicemanKey", {"Sign": "#1e2c4a", "White": "#e8eaec", "Hook": "#d8b040"},
        [box("KeyBoard", (0.85, 1.1, 0), (0.06, 0.6, 0.8), "Wood"),
         box("BoardPost", (0.85, 0.4, 0), (0.08, 0.8, 0.08), "Wood")]
        + [box(f"Hook{i}", (0.8, 1.2 - (i // 3) * 0.25, -0.25 + (i % 3) * 0.25), (0.05, 0.1, 0.03), "Hook")
           for i in range(6)])
    add("HouseWiveSavePoint", {"Cloth": "#e8c8d0", "Book": "#a8202a", "Candle": "#f2ecd8", "Flame": "#ffc860"},
        [box("Table", (0.85, 0.7, 0), (0.7, 0.05, 0.7), "Cloth"),
         box("TableLeg", (0.85, 0.35, 0), (0.1, 0.7, 0.1), "Wood"),
         box("OpenBook", (0.85, 0.74, 0.05), (0.4, 0.03, 0.28), "Book"),
         cyl("Candle", (0.7, 0.82, -0.2), (0.06, 0.18, 0.06), "Candle"),
         {**cyl("Flame", (0.7, 0.95, -0.2), (0.04, 0.07, 0.04), "Flame"), "castShadows": False}])
    add("BobTheBuilder", {"Saw": "#b8bcc0", "Plank": "#c89a5a"},
        [box("Sawhorse", (0.9, 0.45, 0), (0.2, 0.08, 1.2), "Wood"),
         box("SawhorseLegs", (0.9, 0.22, 0), (0.5, 0.44, 0.1), "Wood"),
         box("SawhorseLegs2", (0.9, 0.22, 0.5), (0.5, 0.44, 0.1), "Wood"),
         box("Boards", (0.9, 0.53, 0.2), (0.35, 0.08, 1.4), "Plank"),
         box("Toolbox", (0.3, 0.15, -0.85), (0.5, 0.3, 0.25), "Saw")])
    # A glowing lantern on the ground by each piece, so the figures read at night without
    # adding lights to the base (the nearest sixteen are all a view gets).
    for s in S.values():
        s["materials"]["LanternGlow"] = {"color": "#ffc870"}
        s["materials"]["LanternIron"] = {"color": "#2a2624"}
        s["parts"] += [box("LanternBase", (0.45, 0.03, 0.6), (0.2, 0.06, 0.2), "LanternIron"),
                       {**box("LanternGlass", (0.45, 0.17, 0.6), (0.15, 0.22, 0.15), "LanternGlow"), "castShadows": False},
                       box("LanternCap", (0.45, 0.31, 0.6), (0.2, 0.05, 0.2), "LanternIron"),
                       box("LanternHandle", (0.45, 0.38, 0.6), (0.03, 0.1, 0.12), "LanternIron")]
    for s in S.values():
        for k, m in s["materials"].items():
            if k in ("Glow", "Flame", "LanternGlow"):
                m["emission"] = m["color"]
                m["unlit"] = True
    return S


STATIONS = stations()


# ---------------------------------------------------------------- animations
def rot(path, keys):
    return {"path": path, "property": "localRotation", "keys": keys}


def pos(path, keys):
    return {"path": path, "property": "localPosition", "keys": keys}


def clip(name, length, loop, curves):
    return {"name": name, "length": length, "loop": loop, "curves": curves}


def anims():
    T = "Hips/Torso"
    idle = clip("SurvivorIdle", 3.0, True, [
        rot("Hips", [[0, 0, 0, 1.5], [1.5, 0, 0, -1.5], [3, 0, 0, 1.5]]),
        rot(T, [[0, 1, 0, -1], [1.5, 2, 0, 1], [3, 1, 0, -1]]),
        rot(f"{T}/Head", [[0, 0, 0, 0], [1.0, 0, 12, 0], [2.0, 0, -10, 0], [3, 0, 0, 0]]),
        # the prop hand held a little forward, the other arm easy
        rot(f"{T}/ArmUpperR", [[0, -20, 0, 4], [1.5, -24, 0, 4], [3, -20, 0, 4]]),
        rot(f"{T}/ArmUpperR/ArmLowerR", [[0, -25, 0, 0], [3, -25, 0, 0]]),
        rot(f"{T}/ArmUpperL", [[0, -4, 0, -6], [1.5, 2, 0, -6], [3, -4, 0, -6]]),
    ])
    # Crouched, arms over the head, shaking.
    shake = [[round(i * 0.1, 2), 0, (3 if i % 2 else -3), 0] for i in range(11)]
    fright = clip("SurvivorFrightened", 1.0, True, [
        pos("Hips", [[0, 0, 0.62, -0.1], [1, 0, 0.62, -0.1]]),
        rot("Hips", [[0, -10, 0, 0], [1, -10, 0, 0]]),
        rot(T, [[k[0], 40, k[2], 0] for k in shake]),
        rot(f"{T}/Head", [[0, 25, 0, 0], [1, 25, 0, 0]]),
        rot(f"{T}/ArmUpperR", [[0, -160, 0, 30], [0.5, -155, 0, 34], [1, -160, 0, 30]]),
        rot(f"{T}/ArmUpperR/ArmLowerR", [[0, -100, 0, 0], [1, -100, 0, 0]]),
        rot(f"{T}/ArmUpperL", [[0, -160, 0, -30], [0.5, -155, 0, -34], [1, -160, 0, -30]]),
        rot(f"{T}/ArmUpperL/ArmLowerL", [[0, -100, 0, 0], [1, -100, 0, 0]]),
        rot("Hips/LegUpperL", [[0, -80, 0, 0], [1, -80, 0, 0]]),
        rot("Hips/LegUpperL/LegLowerL", [[0, 100, 0, 0], [1, 100, 0, 0]]),
        rot("Hips/LegUpperR", [[0, -80, 0, 0], [1, -80, 0, 0]]),
        rot("Hips/LegUpperR/LegLowerR", [[0, 100, 0, 0], [1, 100, 0, 0]]),
    ])
    # Waiting in the world: waving the free arm over the head to be seen.
    wave = clip("SurvivorWave", 1.2, True, [
        rot(f"{T}/ArmUpperL", [[0, 0, 0, -150], [0.3, 0, 0, -170], [0.6, 0, 0, -150], [0.9, 0, 0, -170], [1.2, 0, 0, -150]]),
        rot(f"{T}/ArmUpperL/ArmLowerL", [[0, 0, 0, -20], [0.3, 0, 0, 10], [0.6, 0, 0, -20], [0.9, 0, 0, 10], [1.2, 0, 0, -20]]),
        rot(f"{T}/ArmUpperR", [[0, -20, 0, 4], [1.2, -20, 0, 4]]),
        rot(f"{T}/ArmUpperR/ArmLowerR", [[0, -25, 0, 0], [1.2, -25, 0, 0]]),
        rot(T, [[0, 0, 0, -3], [0.6, 0, 0, 3], [1.2, 0, 0, -3]]),
        rot(f"{T}/Head", [[0, -8, 0, 0], [1.2, -8, 0, 0]]),
    ])
    # The sniper's watch: the rifle shouldered, a slow sweep.
    aim = clip("SniperAim", 4.0, True, [
        rot(T, [[0, 0, -8, 0], [2, 0, 8, 0], [4, 0, -8, 0]]),
        rot(f"{T}/ArmUpperR", [[0, -85, 0, 0], [4, -85, 0, 0]]),
        rot(f"{T}/ArmUpperR/ArmLowerR", [[0, -10, 0, 0], [4, -10, 0, 0]]),
        rot(f"{T}/ArmUpperL", [[0, -80, 25, 0], [4, -80, 25, 0]]),
        rot(f"{T}/ArmUpperL/ArmLowerL", [[0, -30, 0, 0], [4, -30, 0, 0]]),
        rot(f"{T}/Head", [[0, 5, 0, 0], [4, 5, 0, 0]]),
    ])
    controllers = {
        "Survivor": {"comment": "Generated by tools/gen_survivors.py: a survivor at the base, calm, or cowering while "
                                "\"isFrightened\" is set (a raid).",
                     "parameters": [{"name": "isFrightened", "type": "Bool"}],
                     "defaultState": "Idle",
                     "states": [{"name": "Idle", "clip": "SurvivorIdle"}, {"name": "Frightened", "clip": "SurvivorFrightened"}],
                     "transitions": [
                         {"from": "Idle", "to": "Frightened", "conditions": [{"mode": "If", "parameter": "isFrightened"}],
                          "duration": 0.25},
                         {"from": "Frightened", "to": "Idle", "conditions": [{"mode": "IfNot", "parameter": "isFrightened"}],
                          "duration": 0.4}]},
        "SurvivorWaiting": {"comment": "Generated by tools/gen_survivors.py: a survivor waiting to be rescued, waving.",
                            "parameters": [], "defaultState": "Wave", "states": [{"name": "Wave", "clip": "SurvivorWave"}],
                            "transitions": []},
        "Sniper": {"comment": "Generated by tools/gen_survivors.py: the sniper keeping watch, rifle shouldered.",
                   "parameters": [], "defaultState": "Aim", "states": [{"name": "Aim", "clip": "SniperAim"}],
                   "transitions": []},
    }
    for c in controllers.values():
        c["clips"] = [f"survivors/clips/{st['clip']}" for st in c["states"]]
    return [idle, fright, wave, aim], controllers


# ---------------------------------------------------------------- services and voices
# Voice and pitch per survivor; the service component and its fields (phrase keys).
VOICES = {
    "Trainer": ("MaleAngry", 1.05), "PuffPuff": ("MaleLaugh", 0.78), "AmmoMaker": ("MaleAngry", 0.82),
    "Nurse": ("FemaleInterested", 1.08), "Sniper": ("FemaleCough", 0.9), "FireFighter": ("MaleLaugh", 0.92),
    "Thief": ("FemaleInterested", 1.28), "Barman": ("MaleLaugh", 1.0), "BinocularsMan": ("MaleAngry", 1.18),
    "WeaponUpgrades": ("MaleAngry", 0.72), "PolicemanKey": ("MaleAngry", 0.95),
    "HouseWiveSavePoint": ("FemaleCough", 1.12), "BobTheBuilder": ("MaleLaugh", 0.86),
}


def key(name, what):
    return f"survivors.{name}.{what}"


def service(name):
    """The base figure's service component, or None for the sniper (its own controller)."""
    sound, pitch = VOICES[name]
    c = {"information": key(name, "info"), "sound": sound, "pitch": pitch}
    if name == "Trainer":
        return {"type": "SurvivorTrainerController", **c}
    if name == "WeaponUpgrades":
        return {"type": "SurvivorWeaponLevelUpController", **c}
    if name == "BobTheBuilder":
        return {"type": "SurvivorBuilderController", **c}
    if name == "HouseWiveSavePoint":
        return {"type": "SurvivorSavePointController", **c}
    if name == "PuffPuff":
        return {"type": "SurvivorPuffPuffController", **c}
    if name == "AmmoMaker":
        return {"type": "SurvivorAmmoMakerController", **c, "minAmmo": 15, "maxAmmo": 36,
                "claimAmmoString": key(name, "claim"), "claimedAmmoString": key(name, "claimed")}
    if name == "Nurse":
        return {"type": "SurvivorNurseController", **c, "daysToProduceMeds": 2, "medKitItem": "miscitems/MedKit",
                "claimMedkitString": key(name, "claim"), "claimedMedkitString": key(name, "claimed")}
    if name == "Thief":
        return {"type": "SurvivorThiefController", **c, "amountToPay": 20,
                "payString": key(name, "pay"), "noPayString": key(name, "nopay")}
    if name == "Barman":
        # A round on the house for watching a video: the next night's experience bonus.
        return {"type": "SurvivorRewardedAdBonus", **c, "rewardType": "ExpMultiplierIncrease",
                "rewardDescription": key(name, "reward")}
    if name == "PolicemanKey":
        return {"type": "SurvivorAbstractItemGiver", **c, "itemToGive": "PoliceStationKey",
                "giveItemString": key(name, "give"), "noGiveItemString": key(name, "nogive")}
    if name == "FireFighter":
        return {"type": "SurvivorFireFighterController", **c, "givingFlamethrowerMessage": key(name, "give"),
                "notGivingFlamethrowerMessage": key(name, "nogive")}
    if name == "BinocularsMan":
        # Plain information; being at the base is what lets the world's hints through.
        return {"type": "SurvivorController", **c}
    return None


# English, Polish. Each survivor: what they say when rescued, their information at the base,
# and the texts of their service.
PHRASES = {
    "Trainer": {
        "rescued": ("Finally, someone who can run! Get me to your base and I will make you faster and stronger.",
                    "Nareszcie ktoś, kto umie biegać! Zabierz mnie do bazy, a zrobię z ciebie kogoś szybszego i silniejszego."),
        "info": ("Spend your training points well. Strength carries more, agility runs faster, endurance keeps you standing.",
                 "Dobrze wydaj punkty treningowe. Siła pozwala więcej unieść, zwinność szybciej biegać, wytrzymałość utrzymuje na nogach.")},
    "PuffPuff": {
        "rescued": ("Easy, friend, easy. Take me somewhere quiet and I will share my herbs with you.",
                    "Spokojnie, przyjacielu, spokojnie. Zabierz mnie w ciche miejsce, a podzielę się z tobą ziołami."),
        "info": ("Sit down, breathe in, breathe out... There. Feels better already, doesn't it?",
                 "Usiądź, wdech, wydech... No. Już lepiej, prawda?")},
    "AmmoMaker": {
        "rescued": ("You came for me? Give me a bench and some scrap and I will keep your guns fed.",
                    "Przyszedłeś po mnie? Daj mi warsztat i trochę złomu, a twoja broń nie zazna głodu."),
        "info": ("I press new rounds every night. Come by after dawn and there will be a box for you.",
                 "Co noc robię nową amunicję. Zajrzyj po świcie, będzie na ciebie czekać skrzynka."),
        "claim": ("Fresh from the press. Take the box, it is yours.",
                  "Prosto z prasy. Bierz skrzynkę, jest twoja."),
        "claimed": ("Nothing ready yet. Come back after the next night.",
                    "Jeszcze nic gotowego. Wróć po następnej nocy.")},
    "Nurse": {
        "rescued": ("You are hurt, and so am I. Take me to your base and I will look after both of us.",
                    "Jesteś ranny, ja też. Zabierz mnie do bazy, a zajmę się nami obojgiem."),
        "info": ("I put a med kit together whenever I find enough bandages. That takes a couple of nights.",
                 "Składam apteczkę, gdy tylko uzbieram dość bandaży. To trwa kilka nocy."),
        "claim": ("Here is a med kit. Use it before it is too late, not after.",
                  "Proszę, apteczka. Użyj jej, zanim będzie za późno, nie po fakcie."),
        "claimed": ("I am still out of bandages. Give me another night or two.",
                    "Wciąż brakuje mi bandaży. Daj mi jeszcze noc lub dwie.")},
    "Sniper": {
        "rescued": ("Nice shooting down there. Put me on a high place in your base and nothing gets near it.",
                    "Niezłe strzelanie tam na dole. Postaw mnie wysoko w twojej bazie, a nic się do niej nie zbliży.")},
    "FireFighter": {
        "rescued": ("The fires got worse every night. Let me come with you, I brought something that burns back.",
                    "Pożary były coraz gorsze z każdą nocą. Zabierz mnie ze sobą, mam coś, co odpowiada ogniem."),
        "info": ("Fire spreads fast out there. Keep your distance from the flames and let them do the work.",
                 "Ogień szybko się tam rozprzestrzenia. Trzymaj się z dala od płomieni i pozwól im pracować za ciebie."),
        "give": ("Take my flamethrower. I have had enough fire for one life.",
                 "Weź mój miotacz ognia. Mam dość ognia na całe życie."),
        "nogive": ("You already have a flamethrower. Keep the nozzle clean.",
                   "Masz już miotacz ognia. Dbaj o czystość dyszy.")},
    "Thief": {
        "rescued": ("Don't look at me like that. I only take from those who no longer need it. Got room for one more?",
                    "Nie patrz tak na mnie. Biorę tylko od tych, którym to już niepotrzebne. Znajdzie się miejsce dla jeszcze jednej?"),
        "info": ("Every night I go through empty houses. What I find, I share with the one who saved me.",
                 "Co noc przeszukuję puste domy. Tym, co znajdę, dzielę się z tym, kto mnie uratował."),
        "pay": ("Here is your cut from last night. Don't ask where it came from.",
                "Oto twoja działka z ostatniej nocy. Nie pytaj, skąd pochodzi."),
        "nopay": ("You already had your share today. Come back tomorrow.",
                  "Dziś już dostałeś swoją część. Wróć jutro.")},
    "Barman": {
        "rescued": ("The bar is closed for good, but the cellar is full. Take me home and the first round is on me.",
                    "Bar zamknięty na dobre, ale piwnica pełna. Zabierz mnie do domu, a pierwsza kolejka na mój koszt."),
        "info": ("One round a night, that is the rule of the house. Come back after dark.",
                 "Jedna kolejka na noc, takie są zasady lokalu. Wróć po zmroku."),
        "reward": ("Watch a short video and the house buys you a round: more experience for the next night.",
                   "Obejrzyj krótki film, a lokal stawia kolejkę: więcej doświadczenia w następnej nocy.")},
    "BinocularsMan": {
        "rescued": ("I have been watching you from the hut for a while. With me at your base, you will know where to look.",
                    "Od jakiegoś czasu obserwuję cię z chaty. Ze mną w bazie będziesz wiedział, gdzie patrzeć."),
        "info": ("From the fence I can see far. I will tell you when I spot someone out there who needs help.",
                 "Z ogrodzenia widzę daleko. Powiem ci, gdy wypatrzę kogoś, kto potrzebuje pomocy.")},
    "WeaponUpgrades": {
        "rescued": ("A gunsmith without a forge is just a man with a hammer. Take me to your base.",
                    "Rusznikarz bez kuźni to tylko człowiek z młotkiem. Zabierz mnie do swojej bazy."),
        "info": ("Bring me money and I will make your weapons hit harder.",
                 "Przynieś mi pieniądze, a sprawię, że twoja broń będzie uderzać mocniej.")},
    "PolicemanKey": {
        "rescued": ("I locked myself out of my own station when they came. Get me out of here and the key is yours.",
                    "Zatrzasnąłem się przed własnym posterunkiem, gdy przyszli. Wyciągnij mnie stąd, a klucz jest twój."),
        "info": ("The armoury behind the station door is still full. Be careful in there.",
                 "Zbrojownia za drzwiami posterunku wciąż jest pełna. Uważaj tam."),
        "give": ("Here is the key to the police station. The armoury is behind the locked door.",
                 "Oto klucz do posterunku policji. Zbrojownia jest za zamkniętymi drzwiami."),
        "nogive": ("You already have my key. Mind the armoury.",
                   "Masz już mój klucz. Uważaj w zbrojowni.")},
    "HouseWiveSavePoint": {
        "rescued": ("Oh, thank goodness. I have kept a diary since the first night. Let me keep yours too.",
                    "Dzięki Bogu. Prowadzę dziennik od pierwszej nocy. Pozwól, że poprowadzę i twój."),
        "info": ("There, I wrote down everything you have done. It is safe now.",
                 "Proszę, zapisałam wszystko, czego dokonałeś. Teraz jest bezpieczne.")},
    "BobTheBuilder": {
        "rescued": ("Nice fence you have got there, I bet. Take me along and I will build you the rest.",
                    "Założę się, że masz niezłe ogrodzenie. Zabierz mnie, a zbuduję ci resztę."),
        "info": ("Bring me materials and schematics and I will build what you need.",
                 "Przynieś mi materiały i schematy, a zbuduję to, czego potrzebujesz.")},
}


def phrases():
    out = {}
    for name in ORDER:
        for what, (en, pl) in PHRASES[name].items():
            out[key(name, what)] = {"English": en, "Polish": pl}
    return out


# ---------------------------------------------------------------- where they stand
# The base: (-38, 170), 45 x 35 m, gate south. Spots just inside the fence, facing the yard;
# clear of the farmhouse (north-west), the tower (north-east), the sandbags and the lamps.
BASE_CENTRE = (-38.0, 170.0)
BASE_SPOTS = {
    "HouseWiveSavePoint": (-58.4, 178.0), "PuffPuff": (-58.4, 163.5), "Nurse": (-58.4, 158.5),
    "BinocularsMan": (-52.0, 154.6), "Trainer": (-25.0, 154.6),
    "WeaponUpgrades": (-17.6, 159.0), "AmmoMaker": (-17.6, 164.0), "BobTheBuilder": (-17.6, 170.0),
    "FireFighter": (-17.6, 175.5),
    "Barman": (-39.0, 185.6), "Thief": (-28.5, 185.6), "PolicemanKey": (-58.4, 184.2),
}
# One small lamp for each stretch of fence, on the figure in its middle.
LIT_AT_BASE = ("Barman", "BobTheBuilder", "PuffPuff", "BinocularsMan")
# The watch tower's floor, where the sniper keeps watch outside raids.
SNIPER_START = (-19.0, 5.3, 184.0)

# Where they wait in the world (the places of the adventure's two weeks) and which way
# they face; the height is the ground's there.
WAITING = {
    "Trainer": (19.0, 31.0, 200),            # the town square, by the food stall
    "HouseWiveSavePoint": (42.5, 27.0, 160),  # the town house
    "AmmoMaker": (111.0, -12.0, 120),       # the petrol station forecourt
    "Nurse": (20.0, -133.0, 200),           # the farm, in front of the farmhouse
    "BinocularsMan": (-176.5, 123.5, 120),  # the woods hut
    "PolicemanKey": (161.7, 151.0, 200),    # the junkyard, among the wrecks
    "WeaponUpgrades": (86.0, 100.0, 240),   # beside the police station
    "Sniper": (-170.0, 10.15, -46.0),       # on the graveyard chapel's roof ridge (x, y, z)
    "BobTheBuilder": (165.0, 168.0, 250),   # the junkyard, by the crane
    "FireFighter": (131.0, -27.0, 300),     # the petrol station, by the kiosk
    "Thief": (6.0, -72.0, 270),             # the road south
    "PuffPuff": (-8.0, -124.0, 90),         # the fields
    "Barman": (47.5, 27.0, 200),            # the town house
}


def face_centre(x, z):
    return math.degrees(math.atan2(BASE_CENTRE[0] - x, BASE_CENTRE[1] - z))


def trigger(radius=1.8, center=(0, 1.0, 0)):
    return {"type": "SphereCollider", "isTrigger": True, "radius": radius, "center": list(center)}


def body(name, controller):
    """The figure's model and animator, on the figure's own object (the fright looks there)."""
    return [{"type": "Model", "model": f"survivors/{name}"},
            {"type": "Animator", "runtimeAnimatorController": f"survivors/{controller}"}]


def scaled(o, name):
    s = LOOKS[name]["scale"]
    if s != 1.0:
        o["scale"] = [s, s, s]
    return o


def base_figure(name):
    if name == "Sniper":
        x, y, z = SNIPER_START
        yaw = 180.0
    else:
        x, z = BASE_SPOTS[name]
        y = 0.0
        yaw = face_centre(x, z)
    o = {"name": name, "active": False, "layer": "Trigger", "position": [r2(x), r2(y), r2(z)], "rotation": [0, r2(yaw), 0]}
    children = [{"name": "Station", "components": [{"type": "Model", "model": f"survivors/{name}Station"}]}]
    if name == "Sniper":
        o["components"] = body(name, "Sniper") + [
            {"type": "SniperController", "shootingSound": "BaseSurvivors/Sniper/Shot",
             "shootingParticles": "BaseSurvivors/Sniper/MuzzleFlash", "damage": 4, "shootingRate": 1.6,
             "rotateToTarget": True},
            # Its range: the whole yard and a stretch outside the fence.
            trigger(40.0, (0, -5.0, 0))]
        children += [muzzle_flash(), {"name": "Shot", "components": [
            {"type": "AudioSource", "clip": "sounds/shot_kalashnikov", "playOnAwake": False, "volume": 0.5,
             "pitch": 0.7, "spatialBlend": 0}]}]
    else:
        o["components"] = body(name, "Survivor") + [service(name), {"type": "SurvivorFrightened"}, trigger()]
    if name in LIT_AT_BASE:
        children.append({"name": "Lamp", "position": [0.45, 1.0, 0.6], "components": [
            {"type": "Light", "lightType": "Point", "color": "#ffc870", "intensity": 1.3, "range": 6}]})
    o["children"] = children
    return scaled(o, name)


def muzzle_flash():
    return {"name": "MuzzleFlash", "position": [0.2, 1.38, 0.95], "components": [{
        "type": "ParticleSystem",
        "main": {"duration": 0.08, "loop": False, "playOnAwake": False, "startLifetime": [0.05, 0.1],
                 "startSpeed": [1, 3], "startSize": [0.5, 0.8], "startColor": [1, 0.85, 0.45, 1],
                 "simulationSpace": "World", "maxParticles": 20},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": [5, 8]}]},
        "shape": {"shapeType": "Cone", "angle": 18, "radius": 0.03},
        "renderer": {"blendMode": "Additive"}}]}


def waiting_figure(name):
    if name == "Sniper":
        x, y, z = WAITING[name]
        yaw = 90
    else:
        x, z, yaw = WAITING[name]
        y = 0.0
    o = {"name": name, "active": False, "layer": "Trigger", "position": [r2(x), r2(y), r2(z)], "rotation": [0, yaw, 0],
         "components": body(name, "SurvivorWaiting")
         + [{"type": "SurvivorPickUp", "survivorID": name, "survivorPhrase": key(name, "rescued")}]}
    if name == "Sniper":
        # On the roof: the rescue is offered from the ground all round the chapel.
        o["components"].append({"type": "BoxCollider", "isTrigger": True, "center": [0, -5.0, 0], "size": [11, 11, 16]})
    else:
        o["components"].append(trigger(2.0))
    # High on the roof the sniper is seen by its light more than by its shape.
    bright = name == "Sniper"
    o["children"] = [{"name": "Lantern", "position": [0.6, 2.4, 0.3], "components": [
        {"type": "Light", "lightType": "Point", "color": "#ffd890", "intensity": 2.4 if bright else 1.6,
         "range": 13 if bright else 7}]}]
    return scaled(o, name)


# ---------------------------------------------------------------- checking the places
def load_part(name):
    path = os.path.join(ROOT, "assets/scenes/parts", name + ".json")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return json.load(f)["objects"]


def solid_boxes():
    """Every box collider of the map's parts as (centre x, z, half x, half z, yaw, top), in the world."""
    out = []

    def walk(o, px, py, pz, pyaw):
        p = o.get("position", [0, 0, 0])
        yaw0 = math.radians(pyaw)
        wx = px + p[0] * math.cos(yaw0) + p[2] * math.sin(yaw0)
        wz = pz - p[0] * math.sin(yaw0) + p[2] * math.cos(yaw0)
        wy = py + p[1]
        r = o.get("rotation", [0, 0, 0])
        yaw = pyaw + r[1]
        flat = abs(r[0]) < 1 and abs(r[2]) < 1
        for c in o.get("components", []):
            if c.get("type") == "BoxCollider" and not c.get("isTrigger") and flat and o.get("layer") != "Ground":
                s = c["size"]
                cc = c.get("center", [0, 0, 0])
                y = math.radians(yaw)
                cx = wx + cc[0] * math.cos(y) + cc[2] * math.sin(y)
                cz = wz - cc[0] * math.sin(y) + cc[2] * math.cos(y)
                out.append((cx, cz, s[0] / 2, s[2] / 2, yaw, wy + cc[1] + s[1] / 2))
        for ch in o.get("children", []):
            walk(ch, wx, wy, wz, yaw)

    for part_name in ("AdventureBase", "AdventureTown", "AdventurePlaces", "AdventureNature", "AdventureShopkeepers",
                      "AdventureCrafting"):
        for o in load_part(part_name):
            walk(o, 0, 0, 0, 0)
    return out


def clearance(x, z, boxes):
    """How far (x, z) is from the nearest box's edge; negative inside one."""
    best = 1e9
    for cx, cz, hx, hz, yaw, _ in boxes:
        y = math.radians(yaw)
        dx, dz = x - cx, z - cz
        lx = dx * math.cos(y) - dz * math.sin(y)
        lz = dx * math.sin(y) + dz * math.cos(y)
        ox, oz = abs(lx) - hx, abs(lz) - hz
        d = math.hypot(max(ox, 0), max(oz, 0)) + min(max(ox, oz), 0)
        best = min(best, d)
    return best


def check_places():
    """Every figure stands clear of walls and props, so nobody waits inside a house."""
    boxes = solid_boxes()
    if not boxes:
        return
    bad = []
    for name, (x, z) in BASE_SPOTS.items():
        if clearance(x, z, boxes) < 0.45:
            bad.append(f"BaseSurvivors/{name} at ({x}, {z})")
    for name, v in WAITING.items():
        if name == "Sniper":
            continue
        x, z = v[0], v[1]
        if clearance(x, z, boxes) < 0.45:
            bad.append(f"SurvivorsWaiting/{name} at ({x}, {z})")
    if bad:
        raise SystemExit("gen_survivors.py: figures inside the map's colliders: " + ", ".join(bad))


def scene_part():
    waiting = {"name": "SurvivorsWaiting", "children": [waiting_figure(n) for n in ORDER]}
    at_base = {"name": "BaseSurvivors", "children": [base_figure(n) for n in ORDER]}
    sounds = {"prefab": "audio/MiscSounds", "name": "SurvivorVoices"}
    return {"comment": "Generated by tools/gen_survivors.py: the survivors waiting in the world (switched on by the "
                       "day's events) and their figures at the base (switched on by the rescue), and a sound player "
                       "for their voices. Do not edit by hand.",
            "objects": [waiting, at_base, sounds]}


def lineup():
    """All thirteen in a row, the base figures with their pieces, seen from high in front at night."""
    objs = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6.0, -8.6], "rotation": [32, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50}]},
        {"name": "Environment", "components": [{"type": "RenderEnvironment", "ambientLight": "#2a3150",
                                                "ambientGroundColor": "#1e1c1a", "skyTopColor": "#080d1c",
                                                "skyHorizonColor": "#2c3450", "skyGroundColor": "#151412"}]},
        {"name": "Moon", "rotation": [50, -25, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": "#b8c4e0", "intensity": 0.6, "shadows": "Soft"}]},
        {"name": "Lamp", "position": [0, 5, -2], "components": [
            {"type": "Light", "lightType": "Point", "color": "#ffc070", "intensity": 2.4, "range": 22}]},
        {"name": "Ground", "scale": [40, 1, 40], "components": [
            {"type": "MeshRenderer", "mesh": "Plane", "sharedMaterial": {"color": "#3a3328"}, "castShadows": False}]},
    ]
    per_row = 7
    for i, name in enumerate(ORDER):
        row, col = divmod(i, per_row)
        x = (col - (per_row - 1) / 2) * 2.6
        z = 1.5 - row * 3.2
        objs.append(scaled({"name": name, "position": [r2(x), 0, r2(z)], "rotation": [0, 180, 0],
                            "components": body(name, "Sniper" if name == "Sniper" else "Survivor"), "children": [
            {"name": "Station", "components": [{"type": "Model", "model": f"survivors/{name}Station"}]}]}, name))
    return {"comment": "Generated by tools/gen_survivors.py: the thirteen survivors in enumeration order with their "
                       "pieces, two rows, for looking them over.", "objects": objs}


def main():
    check_places()
    for name in ORDER:
        write(f"assets/models/survivors/{name}.json", model(name))
        write(f"assets/models/survivors/{name}Station.json", STATIONS[name])
    clips, controllers = anims()
    for c in clips:
        write(f"assets/anims/survivors/clips/{c['name']}.json", c)
    for name, c in controllers.items():
        write(f"assets/anims/survivors/{name}.json", c)
    write("assets/scenes/parts/AdventureSurvivors.json", scene_part())
    write("assets/scenes/SurvivorLineup.json", lineup())
    write("assets/text/survivors.json", phrases())


if __name__ == "__main__":
    main()
