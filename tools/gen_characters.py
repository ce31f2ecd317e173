#!/usr/bin/env python3
"""Writes the bodies of the playable characters and the lineup scene that shows them all.

One survivor rig (the part names the player's animation clips address, with the hips at
1 m because the running and dying clips move them there) dressed 26 ways: a build, a
palette, a hat or hair, and what the character wears over its clothes or carries on its
back, chosen so each reads apart from the overhead camera. The melee weapon is held in
the right hand ("HandR"), where the player prefab puts a socket on each body.

The characters' numbers are hand-made records in assets/data/characters/; this tool only
shapes how they look. BODIES below is also read by tools/gen_player.py, which puts every
body on the player.

Run from the repository root:  python3 tools/gen_characters.py
"""
from assetfiles import write

OUTPUTS = ["assets/models/characters/*.json", "assets/scenes/CharacterLineup.json"]



def r3(values):
    return [round(v, 3) for v in values]


def part(name, parent, prim, pos, scale, material, offset=None, rot=None, mesh_rot=None, shadows=True):
    p = {"name": name, "primitive": prim, "position": r3(pos), "meshScale": r3(scale), "material": material}
    if parent:
        p["parent"] = parent
    if offset:
        p["meshOffset"] = r3(offset)
    if rot:
        p["rotation"] = list(rot)
    if mesh_rot:
        p["meshRotation"] = list(mesh_rot)
    if not shadows:
        p["castShadows"] = False
    return p


# ---------------------------------------------------------------- the rig
# A build: w widens shoulders and hips, d deepens chest and belly, t stretches the torso,
# h sizes the head, a thickens arms and legs.
BUILDS = {
    "slim": dict(w=0.92, d=0.95, t=1.0, h=1.0, a=0.92),
    "average": dict(w=1.0, d=1.0, t=1.0, h=1.0, a=1.0),
    "broad": dict(w=1.16, d=1.1, t=1.04, h=1.02, a=1.15),
    "heavy": dict(w=1.22, d=1.3, t=1.0, h=1.05, a=1.2),
    "small": dict(w=0.9, d=0.9, t=0.92, h=1.14, a=0.9),
}


def rig(b, sleeves="Top", forearms="Skin", legs="Trousers", shins=None, boots="Boots", hands="Skin"):
    """The body every character shares; the materials name what each part is dressed in."""
    w, d, t, a = b["w"], b["d"], b["t"], b["a"]
    shins = shins or legs
    shoulder = 0.3 * w
    arm_top = 0.5 * t
    return [
        part("Hips", None, "Cube", (0, 1.0, 0), (0.38 * w, 0.2, 0.24 * d), legs),
        part("Torso", "Hips", "Cube", (0, 0.1, 0), (0.44 * w, 0.54 * t, 0.27 * d), "Top", offset=(0, 0.28 * t, 0)),
        part("Head", "Torso", "Cube", (0, 0.58 * t, 0), (0.27 * b["h"], 0.29 * b["h"], 0.27 * b["h"]), "Skin",
             offset=(0, 0.15 * b["h"], 0)),
        part("EyeL", "Head", "Cube", (-0.065 * b["h"], 0.17 * b["h"], 0.136 * b["h"]), (0.05, 0.04, 0.01), "Eye",
             shadows=False),
        part("EyeR", "Head", "Cube", (0.065 * b["h"], 0.17 * b["h"], 0.136 * b["h"]), (0.05, 0.04, 0.01), "Eye",
             shadows=False),
        part("ArmUpperL", "Torso", "Cube", (-shoulder, arm_top, 0), (0.13 * a, 0.32, 0.14 * a), sleeves,
             offset=(0, -0.15, 0)),
        part("ArmLowerL", "ArmUpperL", "Cube", (0, -0.3, 0), (0.11 * a, 0.3, 0.12 * a), forearms, offset=(0, -0.14, 0)),
        part("HandL", "ArmLowerL", "Cube", (0, -0.3, 0), (0.1 * a, 0.11, 0.1 * a), hands, offset=(0, -0.05, 0)),
        part("ArmUpperR", "Torso", "Cube", (shoulder, arm_top, 0), (0.13 * a, 0.32, 0.14 * a), sleeves,
             offset=(0, -0.15, 0)),
        part("ArmLowerR", "ArmUpperR", "Cube", (0, -0.3, 0), (0.11 * a, 0.3, 0.12 * a), forearms, offset=(0, -0.14, 0)),
        part("HandR", "ArmLowerR", "Cube", (0, -0.3, 0), (0.1 * a, 0.11, 0.1 * a), hands, offset=(0, -0.05, 0)),
        part("LegUpperL", "Hips", "Cube", (-0.11 * w, -0.05, 0), (0.16 * a, 0.45, 0.17 * a), legs, offset=(0, -0.22, 0)),
        part("LegLowerL", "LegUpperL", "Cube", (0, -0.45, 0), (0.14 * a, 0.42, 0.15 * a), shins, offset=(0, -0.21, 0)),
        part("FootL", "LegLowerL", "Cube", (0, -0.42, 0), (0.15 * a, 0.09, 0.28), boots, offset=(0, -0.04, 0.05)),
        part("LegUpperR", "Hips", "Cube", (0.11 * w, -0.05, 0), (0.16 * a, 0.45, 0.17 * a), legs, offset=(0, -0.22, 0)),
        part("LegLowerR", "LegUpperR", "Cube", (0, -0.45, 0), (0.14 * a, 0.42, 0.15 * a), shins, offset=(0, -0.21, 0)),
        part("FootR", "LegLowerR", "Cube", (0, -0.42, 0), (0.15 * a, 0.09, 0.28), boots, offset=(0, -0.04, 0.05)),
    ]


# ---------------------------------------------------------------- what goes over it
# Each returns parts; b is the build, so things sit on the body's own surfaces. The head's
# top is at 0.3 * h above its pivot, its front at 0.135 * h.
def top_of_head(b):
    return 0.3 * b["h"]


def hair(b, mat, back=0.0, fringe=True):
    h = b["h"]
    out = [part("Hair", "Head", "Cube", (0, top_of_head(b) - 0.01, -0.01), (0.29 * h, 0.07, 0.29 * h), mat)]
    if back:
        out.append(part("HairBack", "Head", "Cube", (0, 0.17 * h - back / 2, -0.13 * h), (0.28 * h, 0.16 + back, 0.05), mat))
    if fringe:
        out.append(part("Fringe", "Head", "Cube", (0, 0.25 * h, 0.13 * h), (0.27 * h, 0.05, 0.03), mat))
    return out


def beanie(b, mat, bobble=None):
    h = b["h"]
    out = [part("Beanie", "Head", "Cube", (0, top_of_head(b) - 0.02, 0), (0.3 * h, 0.11, 0.3 * h), mat),
           part("BeanieCuff", "Head", "Cube", (0, top_of_head(b) - 0.08, 0), (0.31 * h, 0.05, 0.31 * h), mat)]
    if bobble:
        out.append(part("Bobble", "Head", "Sphere", (0, top_of_head(b) + 0.07, 0), (0.11, 0.11, 0.11), bobble))
    return out


def cap(b, mat, brim=None, backwards=False):
    h = b["h"]
    z = -1 if backwards else 1
    return [part("Cap", "Head", "Cube", (0, top_of_head(b) - 0.01, 0), (0.3 * h, 0.08, 0.3 * h), mat),
            part("Brim", "Head", "Cube", (0, top_of_head(b) - 0.04, z * 0.2 * h), (0.26 * h, 0.025, 0.14), brim or mat)]


def wide_brim(b, mat, band=None, crown=0.1, brim=0.56):
    h = b["h"]
    out = [part("HatBrim", "Head", "Cylinder", (0, top_of_head(b) - 0.01, 0), (brim, 0.02, brim), mat),
           part("HatCrown", "Head", "Cylinder", (0, top_of_head(b) + crown / 2, 0), (0.28 * h, crown, 0.28 * h), mat)]
    if band:
        out.append(part("HatBand", "Head", "Cylinder", (0, top_of_head(b) + 0.02, 0), (0.29 * h, 0.03, 0.29 * h), band))
    return out


def hard_hat(b, mat):
    h = b["h"]
    return [part("HardHat", "Head", "Sphere", (0, top_of_head(b) - 0.02, 0), (0.34 * h, 0.2, 0.36 * h), mat),
            part("HardHatRim", "Head", "Cylinder", (0, top_of_head(b) - 0.04, 0.02), (0.4 * h, 0.015, 0.42 * h), mat),
            part("HardHatRidge", "Head", "Cube", (0, top_of_head(b) + 0.07, 0), (0.05, 0.04, 0.3 * h), mat)]


def beret(b, mat, badge=None):
    h = b["h"]
    out = [part("Beret", "Head", "Cylinder", (0.04, top_of_head(b) + 0.0, -0.01), (0.33 * h, 0.05, 0.32 * h), mat,
                rot=(0, 0, -10))]
    if badge:
        out.append(part("BeretBadge", "Head", "Cube", (-0.07, top_of_head(b) - 0.0, 0.13 * h), (0.05, 0.05, 0.02), badge))
    return out


def headband(b, mat, tails=True):
    h = b["h"]
    out = [part("Headband", "Head", "Cube", (0, 0.24 * h, 0), (0.285 * h, 0.045, 0.285 * h), mat)]
    if tails:
        out.append(part("HeadbandTail", "Head", "Cube", (0.04, 0.2 * h, -0.17 * h), (0.04, 0.14, 0.02), mat, rot=(20, 0, 15)))
    return out


def peaked_cap(b, mat, peak, badge=None):
    h = b["h"]
    out = [part("CapCrown", "Head", "Cylinder", (0, top_of_head(b) + 0.02, -0.01), (0.33 * h, 0.07, 0.34 * h), mat),
           part("CapBand", "Head", "Cylinder", (0, top_of_head(b) - 0.03, 0), (0.29 * h, 0.05, 0.29 * h), peak),
           part("CapPeak", "Head", "Cube", (0, top_of_head(b) - 0.05, 0.17 * h), (0.24 * h, 0.02, 0.1), peak, rot=(12, 0, 0))]
    if badge:
        out.append(part("CapBadge", "Head", "Cube", (0, top_of_head(b) + 0.0, 0.17 * h), (0.05, 0.04, 0.02), badge))
    return out


def backpack(mat, size=(0.34, 0.4, 0.16), y=0.3, strap=None, roll=None):
    out = [part("Pack", "Torso", "Cube", (0, y, -0.2), size, mat)]
    if strap:
        out.append(part("PackFlap", "Torso", "Cube", (0, y + size[1] / 2 - 0.05, -0.2 - size[2] / 2), (size[0] * 0.9, 0.12, 0.02), strap))
    if roll:
        out.append(part("PackRoll", "Torso", "Cylinder", (0, y + size[1] / 2 + 0.05, -0.2), (0.11, size[0] * 0.55, 0.11), roll,
                        rot=(0, 0, 90)))
    return out


def vest(b, mat, y=0.3, z=0.02, h=0.34, stripe=None):
    w, d = b["w"], b["d"]
    out = [part("Vest", "Torso", "Cube", (0, y, z), (0.46 * w, h, 0.29 * d), mat)]
    if stripe:
        out.append(part("VestStripe", "Torso", "Cube", (0, y - 0.04, z), (0.47 * w, 0.05, 0.3 * d), stripe))
    return out


def apron(b, mat, length=0.55, strap=None):
    w, d = b["w"], b["d"]
    out = [part("Apron", "Torso", "Cube", (0, 0.22, 0.14 * d), (0.38 * w, length, 0.02), mat)]
    if strap:
        out.append(part("ApronTie", "Torso", "Cube", (0, 0.12, 0), (0.45 * w, 0.04, 0.28 * d), strap))
    return out


def coat_tails(b, mat, length=0.5):
    w, d = b["w"], b["d"]
    return [part("CoatBack", "Hips", "Cube", (0, -length / 2 + 0.05, -0.11 * d), (0.42 * w, length, 0.04), mat),
            part("CoatSideL", "Hips", "Cube", (-0.2 * w, -length / 2 + 0.05, 0), (0.04, length, 0.22 * d), mat),
            part("CoatSideR", "Hips", "Cube", (0.2 * w, -length / 2 + 0.05, 0), (0.04, length, 0.22 * d), mat)]


def belt(b, mat, buckle=None):
    out = [part("Belt", "Hips", "Cube", (0, 0.07, 0), (0.39 * b["w"], 0.05, 0.25 * b["d"]), mat)]
    if buckle:
        out.append(part("Buckle", "Hips", "Cube", (0, 0.07, 0.125 * b["d"]), (0.07, 0.05, 0.02), buckle))
    return out


def scarf(b, mat, tail=True):
    w, d = b["w"], b["d"]
    out = [part("Scarf", "Torso", "Cube", (0, 0.54 * b["t"], 0), (0.36 * w, 0.07, 0.3 * d), mat)]
    if tail:
        out.append(part("ScarfTail", "Torso", "Cube", (0.08, 0.44 * b["t"], 0.15 * d), (0.08, 0.2, 0.02), mat))
    return out


def lapels(b, mat):
    w, d = b["w"], b["d"]
    return [part("LapelL", "Torso", "Cube", (-0.07 * w, 0.4, 0.137 * d), (0.07, 0.22, 0.01), mat, rot=(0, 0, 12)),
            part("LapelR", "Torso", "Cube", (0.07 * w, 0.4, 0.137 * d), (0.07, 0.22, 0.01), mat, rot=(0, 0, -12))]


def beard(b, mat, long=False):
    h = b["h"]
    return [part("Beard", "Head", "Cube", (0, 0.04 if long else 0.07, 0.125 * h), (0.25 * h, 0.16 if long else 0.1, 0.04), mat)]


def glasses(b, mat):
    h = b["h"]
    return [part("Glasses", "Head", "Cube", (0, 0.17 * h, 0.142 * h), (0.24 * h, 0.05, 0.01), mat, shadows=False)]


def mask(b, mat, y=0.08):
    h = b["h"]
    return [part("Mask", "Head", "Cube", (0, y * h, 0.13 * h), (0.22 * h, 0.1, 0.04), mat)]


# ---------------------------------------------------------------- the roster's looks
# name, build, whole-body scale (put on the body's placement), palette, dressing.
def looks():
    L = {}

    def add(name, build, scale, mats, dress, **rig_args):
        b = BUILDS[build]
        mats = {"Eye": "#1b1b1e", **mats}
        parts = rig(b, **rig_args) + dress(b)
        L[name] = dict(build=build, scale=scale, model={"materials": {k: {"color": v} for k, v in mats.items()},
                                                        "parts": parts})

    # The starter: a field scout in an olive jacket and teal beanie, satchel on the back.
    add("LauraCraft", "slim", 1.0,
        {"Skin": "#d9a982", "Hair": "#5a3722", "Top": "#66703f", "Trousers": "#a08a62", "Boots": "#3a2c20",
         "Hat": "#2f8c8a", "Pack": "#7b5532", "Strap": "#4d3621"},
        lambda b: hair(b, "Hair", back=0.12) + beanie(b, "Hat") + backpack("Pack", (0.3, 0.26, 0.13), 0.3, strap="Strap")
        + belt(b, "Strap"))
    # A night-shift caretaker: grey coveralls, flat cap, key ring at the belt.
    add("Gerald", "average", 1.0,
        {"Skin": "#c99a78", "Top": "#6f7479", "Trousers": "#6f7479", "Boots": "#2a2a2a", "Hat": "#4a4038",
         "Keys": "#c9b24a", "Belt": "#2e2620", "Hair": "#b8b4ad"},
        lambda b: hair(b, "Hair", fringe=False) + cap(b, "Hat", brim="Hat") + belt(b, "Belt", buckle="Keys")
        + [part("KeyRing", "Hips", "Cylinder", (0.17, 0.0, 0.1), (0.08, 0.01, 0.08), "Keys", rot=(90, 0, 0))]
        + beard(b, "Hair"))
    # A street-food cook: red shirt, white apron, low paper cap, a rolled towel on the shoulder.
    add("PedroSanchez", "broad", 1.0,
        {"Skin": "#b98058", "Top": "#b33a2e", "Trousers": "#2f3440", "Boots": "#1f1f1f", "Apron": "#ece7dc",
         "Hat": "#f4f1ea", "Hair": "#231a14", "Towel": "#3c7fb0"},
        lambda b: hair(b, "Hair", fringe=False) + apron(b, "Apron", 0.6, strap="Apron")
        + [part("PaperCap", "Head", "Cube", (0, top_of_head(b) + 0.03, 0), (0.3 * b["h"], 0.1, 0.2), "Hat"),
           part("Towel", "Torso", "Cube", (-0.2 * b["w"], 0.55, 0), (0.12, 0.05, 0.3), "Towel")]
        + beard(b, "Hair"))
    # A young scout: small, green shirt, yellow neckerchief, a pack taller than the head.
    add("Minion", "small", 0.8,
        {"Skin": "#e0b392", "Top": "#4f7d3c", "Trousers": "#6d5a3e", "Boots": "#6b3b22", "Scarf": "#e6b422",
         "Pack": "#a8442e", "Roll": "#5b6b7a", "Hair": "#7a4a22", "Hat": "#4f7d3c"},
        lambda b: hair(b, "Hair") + cap(b, "Hat", brim="Scarf") + scarf(b, "Scarf")
        + backpack("Pack", (0.34, 0.5, 0.18), 0.3, strap="Scarf", roll="Roll"),
        legs="Trousers", shins="Skin")
    # A mountain ranger: forest-green parka with a fur hood rim, orange knit hat, binoculars.
    add("JaneRombo", "average", 1.0,
        {"Skin": "#d1a07e", "Top": "#2e5a3c", "Trousers": "#4a4a40", "Boots": "#3b2b1d", "Hat": "#e07a26",
         "Fur": "#b9a98c", "Metal": "#2a2d31", "Hair": "#2c2018"},
        lambda b: hair(b, "Hair", back=0.18) + beanie(b, "Hat", bobble="Hat")
        + [part("HoodRim", "Torso", "Cube", (0, 0.56, -0.06), (0.38 * b["w"], 0.1, 0.2), "Fur"),
           part("Binoculars", "Torso", "Cube", (0, 0.32, 0.16), (0.14, 0.07, 0.06), "Metal")]
        + backpack("Top", (0.3, 0.3, 0.12), 0.28))
    # A fencing teacher: indigo practice jacket, wide grey trousers, white headband.
    add("SamOray", "slim", 1.02,
        {"Skin": "#d6a988", "Top": "#2a3566", "Trousers": "#8b8d92", "Boots": "#d8d0c0", "Band": "#f2efe8",
         "Hair": "#111114", "Sash": "#6e1f26"},
        lambda b: hair(b, "Hair") + headband(b, "Band")
        + [part("TopKnot", "Head", "Sphere", (0, top_of_head(b) + 0.04, -0.06), (0.1, 0.1, 0.1), "Hair")]
        + belt(b, "Sash")
        + [part("TrouserFlareL", "LegLowerL", "Cube", (0, -0.2, 0), (0.2, 0.4, 0.22), "Trousers"),
           part("TrouserFlareR", "LegLowerR", "Cube", (0, -0.2, 0), (0.2, 0.4, 0.22), "Trousers")])
    # A night watchman: navy patrol jacket with a yellow reflective band, peaked cap, torch.
    add("ManInBlack", "broad", 1.0,
        {"Skin": "#8d5f42", "Top": "#27324a", "Trousers": "#303540", "Boots": "#151515", "Hat": "#27324a",
         "Peak": "#101216", "Reflect": "#d9d23a", "Torch": "#9ba1a8", "Badge": "#c9b24a"},
        lambda b: peaked_cap(b, "Hat", "Peak", badge="Badge") + vest(b, "Top", 0.3, 0.0, 0.1, stripe="Reflect")
        + [part("Torch", "Hips", "Cylinder", (-0.22 * b["w"], 0.0, 0.05), (0.06, 0.1, 0.06), "Torch")])
    # A butcher: blue-and-white striped apron, white cap, big forearms.
    add("Butcher", "heavy", 1.05,
        {"Skin": "#d89c82", "Top": "#e9e6df", "Trousers": "#3a3f4a", "Boots": "#1c1c1c", "Apron": "#3e68a8",
         "Stripe": "#e9e6df", "Hat": "#f4f3ef", "Hair": "#70301f"},
        lambda b: beard(b, "Hair") + cap(b, "Hat")
        + apron(b, "Apron", 0.7, strap="Apron")
        + [part(f"ApronStripe{i}", "Torso", "Cube", (0, 0.42 - i * 0.16, 0.152 * b["d"]), (0.38 * b["w"], 0.04, 0.01), "Stripe")
           for i in range(4)],
        forearms="Skin")
    # A farmhand: straw hat, yellow shirt, green dungarees.
    add("FarmingSim", "average", 1.0,
        {"Skin": "#cf9b74", "Top": "#d9b43a", "Trousers": "#3f6b3a", "Boots": "#5b3a1f", "Straw": "#dcc27a",
         "Band": "#7a2e22", "Hair": "#8a5a2a"},
        lambda b: hair(b, "Hair") + wide_brim(b, "Straw", band="Band", crown=0.09, brim=0.5)
        + [part("Bib", "Torso", "Cube", (0, 0.2, 0.02), (0.36 * b["w"], 0.3, 0.29 * b["d"]), "Trousers"),
           part("StrapL", "Torso", "Cube", (-0.11, 0.42, 0), (0.05, 0.2, 0.29 * b["d"]), "Trousers"),
           part("StrapR", "Torso", "Cube", (0.11, 0.42, 0), (0.05, 0.2, 0.29 * b["d"]), "Trousers")])
    # A diner cook: mint work dress with a white collar, copper hair in a high bun.
    add("WendySpawacz", "slim", 0.97,
        {"Skin": "#e6bc9c", "Top": "#8fcfb6", "Trousers": "#8fcfb6", "Boots": "#f0ece6", "Collar": "#f7f5f0",
         "Hair": "#b4562a"},
        lambda b: hair(b, "Hair", back=0.05)
        + [part("Bun", "Head", "Sphere", (0, top_of_head(b) + 0.07, -0.04), (0.16, 0.16, 0.16), "Hair"),
           part("Collar", "Torso", "Cube", (0, 0.52, 0), (0.4 * b["w"], 0.06, 0.29 * b["d"]), "Collar"),
           part("Skirt", "Hips", "Cube", (0, -0.14, 0), (0.46 * b["w"], 0.34, 0.3 * b["d"]), "Top")],
        legs="Skin", sleeves="Top")
    # A derby driver: padded purple racing jacket, open-face helmet with a white stripe.
    add("Gonzo", "broad", 1.0,
        {"Skin": "#c58e6a", "Top": "#5c2f7a", "Trousers": "#262629", "Boots": "#111111", "Helmet": "#7a3a9c",
         "Stripe": "#f1f1f1", "Visor": "#2a3a48", "Pad": "#f1f1f1"},
        lambda b: [part("Helmet", "Head", "Sphere", (0, 0.17 * b["h"], -0.01), (0.36 * b["h"], 0.38 * b["h"], 0.37 * b["h"]), "Helmet"),
                   part("HelmetStripe", "Head", "Cube", (0, top_of_head(b) + 0.02, 0), (0.08, 0.03, 0.34 * b["h"]), "Stripe"),
                   part("Visor", "Head", "Cube", (0, 0.21 * b["h"], 0.17 * b["h"]), (0.26 * b["h"], 0.06, 0.02), "Visor")]
        + [part("ShoulderPadL", "Torso", "Cube", (-0.26 * b["w"], 0.52, 0), (0.16, 0.08, 0.2), "Pad"),
           part("ShoulderPadR", "Torso", "Cube", (0.26 * b["w"], 0.52, 0), (0.16, 0.08, 0.2), "Pad")])
    # An angler: khaki vest of pockets, bucket hat, a rod across the back.
    add("RodReiss", "average", 1.0,
        {"Skin": "#d6a482", "Top": "#6a8aa4", "Trousers": "#56583c", "Boots": "#3a4a30", "Vest": "#b0a276",
         "Hat": "#8f8a5a", "Rod": "#2a2a2a", "Reel": "#b0b4b8", "Hair": "#9a9690"},
        lambda b: [part("BucketHat", "Head", "Cylinder", (0, top_of_head(b) + 0.01, 0), (0.32 * b["h"], 0.12, 0.32 * b["h"]), "Hat"),
                   part("BucketBrim", "Head", "Cylinder", (0, top_of_head(b) - 0.05, 0), (0.42 * b["h"], 0.02, 0.42 * b["h"]), "Hat")]
        + vest(b, "Vest") + beard(b, "Hair")
        + [part(f"Pocket{i}", "Torso", "Cube", (x, 0.25, 0.15 * b["d"]), (0.09, 0.08, 0.02), "Hat")
           for i, x in enumerate((-0.11, 0.11))]
        + [part("Rod", "Torso", "Cylinder", (0.05, 0.35, -0.17), (0.025, 0.75, 0.025), "Rod", rot=(0, 0, -35)),
           part("Reel", "Torso", "Cylinder", (-0.12, 0.12, -0.19), (0.08, 0.04, 0.08), "Reel", rot=(0, 0, 90))])
    # A jungle tracker: boonie hat, two-tone leaf greens, a bedroll on the pack.
    add("GuirellaChad", "broad", 1.02,
        {"Skin": "#9c6b4a", "Top": "#4b5e2c", "Trousers": "#5d5a33", "Boots": "#2b2418", "Hat": "#6b6a3a",
         "Leaf": "#2f4a22", "Pack": "#4a4a32", "Roll": "#7a6a48"},
        lambda b: wide_brim(b, "Hat", band="Leaf", crown=0.07, brim=0.46)
        + [part("Patch0", "Torso", "Cube", (-0.1, 0.35, 0.14 * b["d"]), (0.14, 0.12, 0.01), "Leaf"),
           part("Patch1", "Torso", "Cube", (0.12, 0.15, 0.14 * b["d"]), (0.12, 0.1, 0.01), "Leaf")]
        + backpack("Pack", (0.32, 0.34, 0.15), 0.3, roll="Roll") + belt(b, "Leaf"))
    # A boxer: red training hoodie with the hood up, white taped fists, heavy build.
    add("ChampMorris", "heavy", 1.08,
        {"Skin": "#7a4a32", "Top": "#b3262e", "Trousers": "#2a2a30", "Boots": "#e8e4dc", "Tape": "#f4f2ee",
         "Trim": "#f4f2ee"},
        lambda b: [part("Hood", "Head", "Cube", (0, 0.15 * b["h"], -0.03), (0.33 * b["h"], 0.34 * b["h"], 0.31 * b["h"]), "Top"),
                   part("HoodRim", "Head", "Cube", (0, 0.15 * b["h"], 0.125 * b["h"]), (0.31 * b["h"], 0.32 * b["h"], 0.02), "Trim")]
        + [part("Pocket", "Torso", "Cube", (0, 0.12, 0.14 * b["d"]), (0.28, 0.12, 0.02), "Top")],
        hands="Tape")
    # A hacker: lime hoodie, big headphones round the neck, square glasses, laptop bag.
    add("NeoHack", "slim", 1.0,
        {"Skin": "#e2b79a", "Top": "#8cc43c", "Trousers": "#33363d", "Boots": "#e0e0e0", "Phones": "#222428",
         "Hair": "#3a2a60", "Frame": "#101010", "Bag": "#3d4452"},
        lambda b: hair(b, "Hair", back=0.04) + glasses(b, "Frame")
        + [part("Headphones", "Torso", "Cube", (0, 0.56, 0.02), (0.34, 0.07, 0.3), "Phones"),
           part("BagStrap", "Torso", "Cube", (0, 0.3, 0), (0.05, 0.62, 0.29 * b["d"]), "Bag", rot=(0, 0, 35)),
           part("Laptop", "Hips", "Cube", (-0.24, 0.0, -0.04), (0.05, 0.26, 0.34), "Bag")])
    # A big trapper: brown parka with a fur collar, knit hat with two felt antlers.
    add("CanadianMoose", "heavy", 1.12,
        {"Skin": "#d8a688", "Top": "#6b4a2e", "Trousers": "#3a3a3e", "Boots": "#231c16", "Fur": "#d8ccb4",
         "Hat": "#8c2f2a", "Antler": "#c8a878", "Hair": "#5a3a22"},
        lambda b: beanie(b, "Hat") + beard(b, "Hair", long=True)
        + [part("AntlerL", "Head", "Cube", (-0.12, top_of_head(b) + 0.07, 0), (0.05, 0.16, 0.04), "Antler", rot=(0, 0, 25)),
           part("AntlerTipL", "Head", "Cube", (-0.19, top_of_head(b) + 0.14, 0), (0.12, 0.04, 0.04), "Antler"),
           part("AntlerR", "Head", "Cube", (0.12, top_of_head(b) + 0.07, 0), (0.05, 0.16, 0.04), "Antler", rot=(0, 0, -25)),
           part("AntlerTipR", "Head", "Cube", (0.19, top_of_head(b) + 0.14, 0), (0.12, 0.04, 0.04), "Antler"),
           part("FurCollar", "Torso", "Cube", (0, 0.55, 0), (0.48 * b["w"], 0.1, 0.33 * b["d"]), "Fur")]
        + coat_tails(b, "Top", 0.35))
    # A storm chaser: sky-blue windbreaker, goggles on a cap, a spinning wind gauge on the pack.
    add("CycloneBoy", "small", 0.9,
        {"Skin": "#d9aa88", "Top": "#4aa0d8", "Trousers": "#39404a", "Boots": "#d84a2a", "Hat": "#233a5a",
         "Lens": "#c8e4f0", "Metal": "#a8adb3", "Cup": "#f0f0f0", "Pack": "#233a5a"},
        lambda b: cap(b, "Hat", brim="Hat", backwards=True)
        + [part("Goggles", "Head", "Cube", (0, top_of_head(b) - 0.06, 0.15 * b["h"]), (0.24 * b["h"], 0.07, 0.04), "Lens")]
        + backpack("Pack", (0.28, 0.3, 0.14), 0.28)
        + [part("Mast", "Torso", "Cylinder", (0.1, 0.62, -0.2), (0.025, 0.3, 0.025), "Metal"),
           part("Cups", "Torso", "Cube", (0.1, 0.78, -0.2), (0.3, 0.03, 0.03), "Metal"),
           part("CupL", "Torso", "Sphere", (-0.05, 0.78, -0.2), (0.07, 0.07, 0.07), "Cup"),
           part("CupR", "Torso", "Sphere", (0.25, 0.78, -0.2), (0.07, 0.07, 0.07), "Cup")])
    # A rancher: long tan duster, wide dark hat, rust bandana.
    add("WildBill", "slim", 1.04,
        {"Skin": "#c48e68", "Top": "#b99a6a", "Trousers": "#4a4036", "Boots": "#5a3a22", "Hat": "#3a2e26",
         "Band": "#a8482a", "Hair": "#8a8680"},
        lambda b: wide_brim(b, "Hat", band="Band", crown=0.12, brim=0.58) + scarf(b, "Band", tail=False)
        + beard(b, "Hair") + coat_tails(b, "Top", 0.62))
    # A road-crew worker: orange hi-vis vest over grey, white hard hat, tool belt.
    add("BobTheBuilder", "broad", 1.0,
        {"Skin": "#d4a07e", "Top": "#7a7d82", "Trousers": "#3c4a5c", "Boots": "#4a3a28", "Vest": "#f07a1a",
         "Reflect": "#e8ecee", "Helmet": "#f2f2ee", "Tools": "#7a5a34", "Metal": "#8a8e94"},
        lambda b: hard_hat(b, "Helmet") + vest(b, "Vest", stripe="Reflect") + belt(b, "Tools")
        + [part("ToolPouchL", "Hips", "Cube", (-0.2 * b["w"], -0.04, 0.04), (0.08, 0.16, 0.14), "Tools"),
           part("Wrench", "Hips", "Cube", (0.21 * b["w"], -0.06, 0.03), (0.03, 0.22, 0.05), "Metal")])
    # A flight mechanic: sand flight suit, headset with a boom mic, tool roll on the back.
    add("Choppa", "average", 1.0,
        {"Skin": "#b58362", "Top": "#b8a57a", "Trousers": "#b8a57a", "Boots": "#2a2620", "Phones": "#3a3d42",
         "Mic": "#1a1a1a", "Hair": "#2a1e16", "Roll": "#5a4a36", "Patch": "#3a6a9a"},
        lambda b: hair(b, "Hair", fringe=False)
        + [part("HeadsetBand", "Head", "Cube", (0, top_of_head(b) + 0.01, 0), (0.3 * b["h"], 0.03, 0.06), "Phones"),
           part("EarL", "Head", "Cube", (-0.15 * b["h"], 0.15, 0), (0.05, 0.1, 0.1), "Phones"),
           part("EarR", "Head", "Cube", (0.15 * b["h"], 0.15, 0), (0.05, 0.1, 0.1), "Phones"),
           part("Boom", "Head", "Cube", (-0.1, 0.06, 0.12), (0.02, 0.02, 0.12), "Mic", rot=(0, 30, 0)),
           part("ArmPatch", "ArmUpperL", "Cube", (-0.066, -0.1, 0), (0.01, 0.08, 0.08), "Patch"),
           part("ToolRoll", "Torso", "Cylinder", (0, 0.3, -0.18), (0.12, 0.3, 0.12), "Roll", rot=(0, 0, 90))]
        + belt(b, "Roll"))
    # A clean-up crew member: teal coverall, respirator mask, tank of sprayer fluid.
    add("Divoc", "average", 1.0,
        {"Skin": "#d2a486", "Top": "#2a8a86", "Trousers": "#2a8a86", "Boots": "#e8d23a", "Mask": "#3a3d42",
         "Filter": "#d8d2c0", "Tank": "#e8e4da", "Hood": "#2a8a86", "Lens": "#9ab8c8"},
        lambda b: [part("Hood", "Head", "Cube", (0, 0.16 * b["h"], -0.02), (0.32 * b["h"], 0.33 * b["h"], 0.3 * b["h"]), "Hood"),
                   part("Visor", "Head", "Cube", (0, 0.18 * b["h"], 0.15 * b["h"]), (0.24 * b["h"], 0.1, 0.02), "Lens")]
        + mask(b, "Mask")
        + [part("FilterL", "Head", "Cylinder", (-0.08, 0.07, 0.17), (0.07, 0.04, 0.07), "Filter", rot=(90, 0, 0)),
           part("FilterR", "Head", "Cylinder", (0.08, 0.07, 0.17), (0.07, 0.04, 0.07), "Filter", rot=(90, 0, 0)),
           part("Tank", "Torso", "Cylinder", (0, 0.3, -0.22), (0.2, 0.22, 0.2), "Tank"),
           part("Hose", "Torso", "Cube", (0.16, 0.18, -0.1), (0.03, 0.3, 0.03), "Mask", rot=(20, 0, 0))],
        hands="Mask")
    # A tour-bus driver: burgundy blazer, grey trousers, driver's cap, a ticket pouch.
    add("TonyLeeJames", "average", 1.0,
        {"Skin": "#a8744e", "Top": "#6e1e2e", "Trousers": "#8a8c90", "Boots": "#161616", "Hat": "#2a2a36",
         "Peak": "#101014", "Shirt": "#eae6dc", "Pouch": "#5a4028", "Badge": "#d0b050"},
        lambda b: peaked_cap(b, "Hat", "Peak", badge="Badge") + lapels(b, "Shirt")
        + [part("Pouch", "Hips", "Cube", (0.2 * b["w"], 0.0, 0.08), (0.08, 0.14, 0.14), "Pouch")])
    # A quarry blaster: grey work shirt, red ear defenders over a knit cap, a crate of charges.
    add("BomberMan", "broad", 1.0,
        {"Skin": "#cf9d7c", "Top": "#5a5e62", "Trousers": "#454032", "Boots": "#2a2016", "Muffs": "#c8302a",
         "Hat": "#2a2a2c", "Crate": "#8a6a3a", "Stick": "#c8302a", "Band": "#3a3a2a"},
        lambda b: beanie(b, "Hat")
        + [part("MuffBand", "Head", "Cube", (0, top_of_head(b) + 0.02, 0), (0.33 * b["h"], 0.03, 0.05), "Muffs"),
           part("MuffL", "Head", "Cylinder", (-0.16 * b["h"], 0.15, 0), (0.12, 0.05, 0.12), "Muffs", rot=(0, 0, 90)),
           part("MuffR", "Head", "Cylinder", (0.16 * b["h"], 0.15, 0), (0.12, 0.05, 0.12), "Muffs", rot=(0, 0, 90)),
           part("Crate", "Torso", "Cube", (0, 0.3, -0.22), (0.36, 0.32, 0.18), "Crate"),
           part("Bandolier", "Torso", "Cube", (0, 0.3, 0), (0.06, 0.6, 0.29 * b["d"]), "Band", rot=(0, 0, -35))]
        + [part(f"Charge{i}", "Torso", "Cylinder", (-0.1 + i * 0.1, 0.5, -0.22), (0.06, 0.1, 0.06), "Stick")
           for i in range(3)])
    # A parcel runner: mint coat, purple bobble hat, a wrapped parcel with a gold ribbon.
    add("Geschenk", "average", 1.0,
        {"Skin": "#e0b498", "Top": "#5fb8a0", "Trousers": "#3a3a4a", "Boots": "#6a3a2a", "Hat": "#6a3a8c",
         "Bobble": "#f0e8d8", "Parcel": "#c83a4a", "Ribbon": "#e8c23a", "Hair": "#d8b860"},
        lambda b: hair(b, "Hair", back=0.08) + beanie(b, "Hat", bobble="Bobble")
        + [part("Parcel", "Torso", "Cube", (0, 0.32, -0.24), (0.38, 0.38, 0.22), "Parcel"),
           part("RibbonV", "Torso", "Cube", (0, 0.32, -0.24), (0.06, 0.39, 0.23), "Ribbon"),
           part("RibbonH", "Torso", "Cube", (0, 0.32, -0.24), (0.39, 0.06, 0.23), "Ribbon"),
           part("Bow", "Torso", "Cube", (0, 0.53, -0.24), (0.16, 0.06, 0.08), "Ribbon")]
        + coat_tails(b, "Top", 0.3))
    # A winter sentry: off-white snow smock, grey hood, pale scarf across the face.
    add("Ghost", "slim", 1.02,
        {"Skin": "#d2b09a", "Top": "#dcdcd6", "Trousers": "#c8c8c2", "Boots": "#6a6a6a", "Hood": "#8a8e92",
         "Scarf": "#f2f2ee", "Strap": "#5a5e62"},
        lambda b: [part("Hood", "Head", "Cube", (0, 0.16 * b["h"], -0.03), (0.32 * b["h"], 0.34 * b["h"], 0.31 * b["h"]), "Hood")]
        + mask(b, "Scarf", y=0.1) + scarf(b, "Scarf", tail=True)
        + [part("Sling", "Torso", "Cube", (0, 0.3, 0), (0.05, 0.62, 0.29 * b["d"]), "Strap", rot=(0, 0, 35))]
        + coat_tails(b, "Top", 0.28))
    # A field medic: dusty brown fatigues, red beret, white kit box with a red stripe.
    add("RedBerret", "broad", 1.0,
        {"Skin": "#8a5a3c", "Top": "#7a6446", "Trousers": "#6a5a40", "Boots": "#261e16", "Beret": "#b0242a",
         "Badge": "#d8c060", "Kit": "#f0eeea", "Cross": "#c8302a"},
        lambda b: beret(b, "Beret", badge="Badge") + belt(b, "Boots")
        + [part("MedKit", "Torso", "Cube", (0, 0.3, -0.2), (0.3, 0.26, 0.14), "Kit"),
           part("MedStripe", "Torso", "Cube", (0, 0.3, -0.275), (0.3, 0.07, 0.01), "Cross"),
           part("Armband", "ArmUpperL", "Cube", (0, -0.1, 0), (0.14, 0.07, 0.15), "Kit")])
    return L


# In the enumeration's order; the roster and the player's bodies follow it.
ORDER = ["LauraCraft", "Gerald", "PedroSanchez", "Minion", "JaneRombo", "SamOray", "ManInBlack", "Butcher",
         "FarmingSim", "WendySpawacz", "Gonzo", "RodReiss", "GuirellaChad", "ChampMorris", "NeoHack",
         "CanadianMoose", "CycloneBoy", "WildBill", "BobTheBuilder", "Choppa", "Divoc", "TonyLeeJames",
         "BomberMan", "Geschenk", "Ghost", "RedBerret"]

LOOKS = looks()
# name -> (build, scale): tools/gen_player.py groups the bodies by build.
BODIES = [(n, LOOKS[n]["build"], LOOKS[n]["scale"]) for n in ORDER]


def lineup():
    """All 26 in two rows facing a camera high in front, as the overhead camera sees them."""
    objs = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6.6, -12.2], "rotation": [25, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50}]},
        {"name": "Environment", "components": [{"type": "RenderEnvironment", "ambientLight": "#6a7086",
                                                "ambientGroundColor": "#3a342e", "skyTopColor": "#1d2a44",
                                                "skyHorizonColor": "#6d6a72", "skyGroundColor": "#2a2826"}]},
        {"name": "Moon", "rotation": [50, -25, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": "#e6ecf6", "intensity": 1.0, "shadows": "Soft"}]},
        {"name": "Ground", "scale": [40, 1, 40], "components": [
            {"type": "MeshRenderer", "mesh": "Plane", "sharedMaterial": {"color": "#55604a"}, "castShadows": False}]},
    ]
    per_row = 13
    spacing = 1.25
    for i, (name, _, scale) in enumerate(BODIES):
        row, col = divmod(i, per_row)
        x = (col - (per_row - 1) / 2) * spacing
        z = 1.2 - row * 2.6
        objs.append({"name": name, "position": [round(x, 3), 0, z], "rotation": [0, 180, 0],
                     "scale": [scale, scale, scale],
                     "components": [{"type": "Model", "model": f"characters/{name}"},
                                    {"type": "Animator", "runtimeAnimatorController": "player/Player"}]})
    return {"comment": "Generated by tools/gen_characters.py: every playable character in roster order, two rows "
                       "of thirteen, front row first from the left.", "objects": objs}


def main():
    for name in ORDER:
        write(f"assets/models/characters/{name}.json", LOOKS[name]["model"])
    write("assets/scenes/CharacterLineup.json", lineup())


if __name__ == "__main__":
    main()
