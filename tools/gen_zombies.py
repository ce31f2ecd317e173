#!/usr/bin/env python3
"""Writes the zombie bodies and their shared animations.

One humanoid rig (the part names the clips address) dressed twelve ways, plus the boss.
Run from the repository root:  python3 tools/gen_zombies.py
The variants' bodies (VARIANT_BODIES) add the part that tells each trait apart.
Outputs: assets/models/zombies/<Body>.json, assets/anims/zombie/Zombie.json and
assets/anims/zombie/clips/*.json. Edit this file, not the outputs.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELS = os.path.join(ROOT, "assets", "models", "zombies")
ANIMS = os.path.join(ROOT, "assets", "anims", "zombie")

SKINS = ["#7f9472", "#8c9a7c", "#6e8468", "#94a086", "#7a8c6a", "#889979"]


def part(name, parent, prim, pos, scale, material, offset=(0, 0, 0), rot=(0, 0, 0), mesh_rot=None, shadows=True):
    p = {"name": name, "primitive": prim, "position": [round(v, 3) for v in pos],
         "meshOffset": [round(v, 3) for v in offset], "meshScale": [round(v, 3) for v in scale],
         "material": material}
    if parent:
        p["parent"] = parent
    if any(rot):
        p["rotation"] = list(rot)
    if mesh_rot:
        p["meshRotation"] = list(mesh_rot)
    if not shadows:
        p["castShadows"] = False
    return p


def body(build):
    """The rig, sized by the build: width w, height h, belly b."""
    w, h, b = build["width"], build["height"], build.get("belly", 1.0)
    hip_y = 0.95 * h
    parts = [
        part("Hips", None, "Cube", (0, hip_y, 0), (0.38 * w * b, 0.22, 0.24 * b), "Trousers"),
        part("Torso", "Hips", "Cube", (0, 0.1, 0), (0.44 * w * b, 0.54 * h, 0.27 * b), "Shirt", offset=(0, 0.28 * h, 0),
             rot=(24, 0, 0)),
        part("Head", "Torso", "Cube", (0, 0.58 * h, 0.02), (0.27, 0.29, 0.27), "Skin", offset=(0, 0.15, 0.02),
             rot=(-14, 0, 8)),
        part("Jaw", "Head", "Cube", (0, 0.03, 0.09), (0.22, 0.06, 0.12), "SkinDark", rot=(18, 0, 0)),
        part("EyeL", "Head", "Cube", (-0.068, 0.17, 0.137), (0.075, 0.05, 0.02), "Eye", shadows=False),
        part("EyeR", "Head", "Cube", (0.068, 0.16, 0.137), (0.075, 0.05, 0.02), "Eye", shadows=False),
        part("ArmUpperL", "Torso", "Cube", (-0.29 * w * b, 0.5 * h, 0), (0.12, 0.33 * h, 0.13), "Sleeve",
             offset=(0, -0.15 * h, 0), rot=(-72, 0, -6)),
        part("ArmLowerL", "ArmUpperL", "Cube", (0, -0.31 * h, 0), (0.1, 0.3 * h, 0.11), "Skin", offset=(0, -0.14 * h, 0),
             rot=(-12, 0, 0)),
        part("HandL", "ArmLowerL", "Cube", (0, -0.3 * h, 0), (0.11, 0.12, 0.08), "SkinDark", offset=(0, -0.05, 0)),
        part("ArmUpperR", "Torso", "Cube", (0.29 * w * b, 0.5 * h, 0), (0.12, 0.33 * h, 0.13), "Sleeve",
             offset=(0, -0.15 * h, 0), rot=(-64, 0, 8)),
        part("ArmLowerR", "ArmUpperR", "Cube", (0, -0.31 * h, 0), (0.1, 0.3 * h, 0.11), "Skin", offset=(0, -0.14 * h, 0),
             rot=(-20, 0, 0)),
        part("HandR", "ArmLowerR", "Cube", (0, -0.3 * h, 0), (0.11, 0.12, 0.08), "SkinDark", offset=(0, -0.05, 0)),
        part("LegUpperL", "Hips", "Cube", (-0.1 * w, -0.05, 0), (0.15, 0.45 * h, 0.16), "Trousers",
             offset=(0, -0.22 * h, 0), rot=(-6, 0, -3)),
        part("LegLowerL", "LegUpperL", "Cube", (0, -0.45 * h, 0), (0.13, 0.42 * h, 0.14), "Trousers",
             offset=(0, -0.21 * h, 0), rot=(10, 0, 0)),
        part("FootL", "LegLowerL", "Cube", (0, -0.42 * h, 0), (0.14, 0.08, 0.26), "Shoes", offset=(0, -0.04, 0.05)),
        part("LegUpperR", "Hips", "Cube", (0.1 * w, -0.05, 0), (0.15, 0.45 * h, 0.16), "Trousers",
             offset=(0, -0.22 * h, 0), rot=(4, 0, 3)),
        part("LegLowerR", "LegUpperR", "Cube", (0, -0.45 * h, 0), (0.13, 0.42 * h, 0.14), "Trousers",
             offset=(0, -0.21 * h, 0), rot=(6, 0, 0)),
        part("FootR", "LegLowerR", "Cube", (0, -0.42 * h, 0), (0.14, 0.08, 0.26), "Shoes", offset=(0, -0.04, 0.05)),
        # Torn clothes: a ragged hem and a flap that hang off the shirt, and a wound.
        part("RagFront", "Torso", "Cube", (0.08 * w, 0.02, 0.13 * b), (0.16 * w, 0.12, 0.03), "Shirt", rot=(0, 0, 14)),
        part("RagBack", "Torso", "Cube", (-0.1 * w, 0.04, -0.13 * b), (0.14 * w, 0.14, 0.03), "Shirt", rot=(0, 0, -18)),
        part("Wound", "Torso", "Cube", (-0.1 * w * b, 0.33 * h, 0.138 * b), (0.1, 0.09, 0.01), "Blood", shadows=False),
    ]
    return parts


def hat_cap(color_key, brim=True):
    out = [part("Hat", "Head", "Cylinder", (0, 0.3, 0), (0.29, 0.07, 0.29), color_key)]
    if brim:
        out.append(part("HatBrim", "Head", "Cube", (0, 0.27, 0.16), (0.26, 0.02, 0.13), color_key))
    return out


def wide_hat(color_key, crown="Cylinder", crown_h=0.12):
    return [part("HatBrim", "Head", "Cylinder", (0, 0.3, 0), (0.5, 0.015, 0.5), color_key),
            part("Hat", "Head", crown, (0, 0.3 + crown_h / 2, 0), (0.28, crown_h, 0.28), color_key)]


# Each body: clothes colours, build and accessories, so the twelve read apart at a glance.
BODIES = {
    "Bellhop": dict(build=dict(width=0.92, height=0.98), skin=0,
                    colors=dict(Shirt="#8e2b2b", Sleeve="#8e2b2b", Trousers="#2b2b33", Shoes="#1c1a18",
                                Hat="#8e2b2b", Trim="#c9a53a"),
                    extras=lambda: hat_cap("Hat", brim=False) + [
                        part("Buttons", "Torso", "Cube", (0, 0.3, 0.139), (0.04, 0.32, 0.01), "Trim", shadows=False)]),
    "Farmer": dict(build=dict(width=1.08, height=1.0, belly=1.12), skin=1,
                   colors=dict(Shirt="#b9643b", Sleeve="#b9643b", Trousers="#3d5a80", Shoes="#4a3222",
                               Hat="#d8c27a", Trim="#3d5a80"),
                   extras=lambda: wide_hat("Hat") + [
                       part("BibFront", "Torso", "Cube", (0, 0.18, 0.14), (0.3, 0.3, 0.01), "Trim"),
                       part("StrapL", "Torso", "Cube", (-0.1, 0.42, 0.14), (0.05, 0.2, 0.01), "Trim"),
                       part("StrapR", "Torso", "Cube", (0.1, 0.42, 0.14), (0.05, 0.2, 0.01), "Trim")]),
    "FarmersDaughter": dict(build=dict(width=0.82, height=0.92), skin=3,
                            colors=dict(Shirt="#d9c9a0", Sleeve="#d9c9a0", Trousers="#5f7fa8", Shoes="#6b4a2e",
                                        Hat="#a65a2a", Trim="#b23b3b"),
                            extras=lambda: [
                                part("Hair", "Head", "Cube", (0, 0.2, -0.04), (0.3, 0.2, 0.28), "Hat"),
                                part("PonytailL", "Head", "Cube", (-0.17, 0.08, -0.06), (0.07, 0.22, 0.07), "Hat"),
                                part("PonytailR", "Head", "Cube", (0.17, 0.08, -0.06), (0.07, 0.22, 0.07), "Hat"),
                                part("Scarf", "Torso", "Cube", (0, 0.5, 0), (0.34, 0.07, 0.3), "Trim")]),
    "Mountie": dict(build=dict(width=1.0, height=1.06), skin=2,
                    colors=dict(Shirt="#b3262b", Sleeve="#b3262b", Trousers="#1f2a44", Shoes="#151515",
                                Hat="#8b6b3f", Trim="#d6b94a"),
                    extras=lambda: wide_hat("Hat", crown="Cone", crown_h=0.18) + [
                        part("Belt", "Torso", "Cube", (0, 0.05, 0), (0.46, 0.05, 0.29), "Hat"),
                        part("Sash", "Torso", "Cube", (0, 0.3, 0.14), (0.06, 0.5, 0.01), "Hat", rot=(0, 0, 35))]),
    "Pilot": dict(build=dict(width=0.95, height=1.02), skin=0,
                  colors=dict(Shirt="#5a4632", Sleeve="#5a4632", Trousers="#4a4f3a", Shoes="#2a2420",
                              Hat="#3b2f25", Trim="#9fc2d6"),
                  extras=lambda: [
                      part("Hat", "Head", "Cube", (0, 0.26, -0.01), (0.3, 0.12, 0.3), "Hat"),
                      part("Goggles", "Head", "Cube", (0, 0.24, 0.14), (0.26, 0.06, 0.03), "Trim"),
                      part("Collar", "Torso", "Cube", (0, 0.52, 0), (0.4, 0.08, 0.3), "Trim"),
                      part("Scarf", "Torso", "Cube", (0.12, 0.4, -0.16), (0.08, 0.3, 0.02), "Trim", rot=(0, 0, -20))]),
    "Pimp": dict(build=dict(width=1.0, height=1.04), skin=4,
                 colors=dict(Shirt="#6b2a7a", Sleeve="#6b2a7a", Trousers="#6b2a7a", Shoes="#e8e0d0",
                             Hat="#6b2a7a", Trim="#e5c23a"),
                 extras=lambda: wide_hat("Hat", crown_h=0.14) + [
                     part("HatBand", "Head", "Cylinder", (0, 0.33, 0), (0.29, 0.03, 0.29), "Trim"),
                     part("Chain", "Torso", "Cube", (0, 0.42, 0.14), (0.2, 0.03, 0.01), "Trim", rot=(0, 0, 8)),
                     part("CoatTail", "Hips", "Cube", (0, -0.22, -0.12), (0.42, 0.32, 0.04), "Shirt")]),
    "Prisoner": dict(build=dict(width=1.05, height=1.0), skin=5,
                     colors=dict(Shirt="#e07b22", Sleeve="#e07b22", Trousers="#e07b22", Shoes="#3a3a3a",
                                 Hat="#222222", Trim="#2a2a2a"),
                     extras=lambda: [
                         part("StripeA", "Torso", "Cube", (0, 0.14, 0), (0.45, 0.05, 0.28), "Trim"),
                         part("StripeB", "Torso", "Cube", (0, 0.32, 0), (0.45, 0.05, 0.28), "Trim"),
                         part("Cuff", "HandL", "Cube", (0, 0.04, 0), (0.13, 0.05, 0.13), "Hat"),
                         part("Chain", "HandL", "Cube", (0.12, 0.03, 0), (0.18, 0.02, 0.02), "Hat")]),
    "Robber": dict(build=dict(width=0.9, height=0.98), skin=1,
                   colors=dict(Shirt="#2a2d33", Sleeve="#2a2d33", Trousers="#22252a", Shoes="#111111",
                               Hat="#151515", Trim="#8a8f96"),
                   extras=lambda: [
                       part("Beanie", "Head", "Cube", (0, 0.25, -0.005), (0.29, 0.12, 0.29), "Hat"),
                       part("Mask", "Head", "Cube", (0, 0.165, 0.137), (0.27, 0.07, 0.01), "Hat", shadows=False),
                       part("Bag", "Torso", "Cube", (0, 0.25, -0.2), (0.3, 0.32, 0.12), "Trim")]),
    "Runner": dict(build=dict(width=0.85, height=1.04), skin=3,
                   colors=dict(Shirt="#2f9e7a", Sleeve="#ececec", Trousers="#2c3e75", Shoes="#e8e8e8",
                               Hat="#e8e8e8", Trim="#ececec"),
                   extras=lambda: [
                       part("Headband", "Head", "Cube", (0, 0.22, 0), (0.29, 0.04, 0.29), "Hat"),
                       part("Number", "Torso", "Cube", (0, 0.3, 0.139), (0.16, 0.12, 0.01), "Trim", shadows=False)]),
    "Streetman": dict(build=dict(width=1.0, height=0.97), skin=2,
                      colors=dict(Shirt="#596273", Sleeve="#596273", Trousers="#39404d", Shoes="#26211d",
                                  Hat="#596273", Trim="#3d4450"),
                      extras=lambda: [
                          part("Hood", "Torso", "Cube", (0, 0.5, -0.12), (0.34, 0.16, 0.12), "Hat"),
                          part("Pocket", "Torso", "Cube", (0, 0.1, 0.139), (0.28, 0.1, 0.01), "Trim"),
                          part("Beard", "Head", "Cube", (0, 0.03, 0.12), (0.24, 0.1, 0.04), "Trim")]),
    "Tourist": dict(build=dict(width=1.1, height=0.96, belly=1.18), skin=4,
                    colors=dict(Shirt="#3fa7c9", Sleeve="#3fa7c9", Trousers="#d8c7a0", Shoes="#8a5a3a",
                                Hat="#f1ead2", Trim="#f08a3c"),
                    extras=lambda: wide_hat("Hat", crown_h=0.1) + [
                        part("Flower", "Torso", "Cube", (-0.1, 0.35, 0.15), (0.1, 0.1, 0.01), "Trim", shadows=False),
                        part("Flower2", "Torso", "Cube", (0.12, 0.15, 0.15), (0.1, 0.1, 0.01), "Trim", shadows=False),
                        part("Camera", "Torso", "Cube", (0.05, 0.2, 0.18), (0.14, 0.09, 0.07), "Hat")]),
    "Trucker": dict(build=dict(width=1.15, height=1.02, belly=1.15), skin=5,
                    colors=dict(Shirt="#7a2f2f", Sleeve="#7a2f2f", Trousers="#2f3f5c", Shoes="#3a2a1d",
                                Hat="#2d5c8a", Trim="#e8e0d0"),
                    extras=lambda: hat_cap("Hat") + [
                        part("Vest", "Torso", "Cube", (0, 0.28, 0), (0.47, 0.5, 0.3), "Trim"),
                        part("Beard", "Head", "Cube", (0, 0.03, 0.12), (0.25, 0.12, 0.05), "Hat")]),
}

# The variants' bodies: each trait wears a look that reads from the overhead camera at
# night — a colour accent, a size, and the part that tells what it does. "glow" lists
# materials that shine (colour, emission).
VARIANT_BODIES = {
    # Fast runner: a lean sprinter in a torn tracksuit with glaring yellow stripes.
    "Sprinter": dict(build=dict(width=0.8, height=1.0), skin=3,
                     colors=dict(Shirt="#23262e", Sleeve="#23262e", Trousers="#23262e", Shoes="#f2f2f2",
                                 Hat="#23262e", Trim="#e8e04a"),
                     glow={"Stripe": ("#f4ea3a", "#8a8410")},
                     extras=lambda: [
                         part("StripeBack", "Torso", "Cube", (0, 0.28, -0.139), (0.08, 0.5, 0.01), "Stripe", shadows=False),
                         part("StripeFront", "Torso", "Cube", (0, 0.28, 0.139), (0.08, 0.5, 0.01), "Stripe", shadows=False),
                         part("StripeArmL", "ArmUpperL", "Cube", (-0.062, -0.15, 0), (0.01, 0.3, 0.05), "Stripe", shadows=False),
                         part("StripeArmR", "ArmUpperR", "Cube", (0.062, -0.15, 0), (0.01, 0.3, 0.05), "Stripe", shadows=False),
                         part("StripeLegL", "LegUpperL", "Cube", (-0.077, -0.22, 0), (0.01, 0.42, 0.05), "Stripe", shadows=False),
                         part("StripeLegR", "LegUpperR", "Cube", (0.077, -0.22, 0), (0.01, 0.42, 0.05), "Stripe", shadows=False)]),
    # Exploder: a swollen body with glowing orange boils on its back and belly.
    "Bloater": dict(build=dict(width=1.2, height=1.0, belly=1.45), skin=1,
                    colors=dict(Shirt="#6d7448", Sleeve="#8c9a7c", Trousers="#3b3a2c", Shoes="#2b241c",
                                Hat="#6d7448", Trim="#6d7448"),
                    glow={"Boil": ("#ff6a1a", "#c03000")},
                    extras=lambda: [
                        part("Belly", "Torso", "Sphere", (0, 0.14, 0.14), (0.5, 0.46, 0.36), "Skin"),
                        part("BoilA", "Torso", "Sphere", (-0.12, 0.4, -0.2), (0.18, 0.18, 0.14), "Boil", shadows=False),
                        part("BoilTop", "Torso", "Sphere", (0.0, 0.56, -0.1), (0.26, 0.2, 0.24), "Boil", shadows=False),
                        part("BoilShoulderL", "Torso", "Sphere", (-0.26, 0.52, 0), (0.2, 0.18, 0.2), "Boil",
                             shadows=False),
                        part("BoilShoulderR", "Torso", "Sphere", (0.27, 0.5, 0.02), (0.16, 0.15, 0.16), "Boil",
                             shadows=False),
                        part("BoilB", "Torso", "Sphere", (0.14, 0.28, -0.21), (0.22, 0.22, 0.15), "Boil", shadows=False),
                        part("BoilC", "Torso", "Sphere", (0.02, 0.1, -0.2), (0.14, 0.14, 0.12), "Boil", shadows=False),
                        part("BoilD", "Torso", "Sphere", (0.16, 0.2, 0.3), (0.13, 0.13, 0.1), "Boil", shadows=False),
                        part("BoilE", "Head", "Sphere", (-0.1, 0.27, 0.0), (0.1, 0.1, 0.1), "Boil", shadows=False)]),
    # Healer: a pale smock, and a green-glowing crystal grown out of its back and hands.
    "Mender": dict(build=dict(width=0.9, height=1.0), skin=0,
                   colors=dict(Shirt="#c8ccc0", Sleeve="#c8ccc0", Trousers="#4a5240", Shoes="#2b2a26",
                               Hat="#c8ccc0", Trim="#3d6b45"),
                   glow={"Crystal": ("#7dff8a", "#35e050")},
                   extras=lambda: [
                       # Rising above the head from between the shoulders, seen from any side.
                       part("CrystalBack", "Torso", "Cone", (0, 0.62, -0.16), (0.2, 0.62, 0.2), "Crystal",
                            rot=(-18, 0, 0), shadows=False),
                       part("CrystalL", "Torso", "Cone", (-0.17, 0.55, -0.14), (0.12, 0.38, 0.12), "Crystal",
                            rot=(-22, 0, 28), shadows=False),
                       part("CrystalR", "Torso", "Cone", (0.17, 0.55, -0.14), (0.12, 0.38, 0.12), "Crystal",
                            rot=(-22, 0, -28), shadows=False),
                       part("GlowHandL", "HandL", "Sphere", (0, -0.06, 0), (0.14, 0.14, 0.14), "Crystal", shadows=False),
                       part("GlowHandR", "HandR", "Sphere", (0, -0.06, 0), (0.14, 0.14, 0.14), "Crystal", shadows=False),
                       part("Hood", "Head", "Cube", (0, 0.2, -0.03), (0.31, 0.24, 0.3), "Hat")]),
    # Familiar caller: tall, in a deep violet mantle, with a bone horn it howls through.
    "Caller": dict(build=dict(width=0.95, height=1.12), skin=5,
                   colors=dict(Shirt="#4a2a66", Sleeve="#4a2a66", Trousers="#2a2030", Shoes="#1a1618",
                               Hat="#e6dcc4", Trim="#4a2a66"),
                   glow={"Rune": ("#c06aff", "#8a30ff")},
                   extras=lambda: [
                       part("Mantle", "Torso", "Cube", (0, 0.5, -0.02), (0.62, 0.1, 0.4), "Trim"),
                       part("Horn", "HandR", "Cone", (0, -0.05, 0.12), (0.08, 0.3, 0.08), "Hat", rot=(80, 0, 0)),
                       part("RuneBack", "Torso", "Cube", (0, 0.3, -0.139), (0.2, 0.2, 0.01), "Rune", rot=(0, 0, 45),
                            shadows=False),
                       part("Crown", "Head", "Cone", (0, 0.36, 0), (0.16, 0.24, 0.16), "Rune", shadows=False),
                       part("MantleGlow", "Torso", "Cube", (0, 0.56, -0.02), (0.5, 0.02, 0.3), "Rune", shadows=False)]),
    # Teleporter: slight, wrapped in crackling cyan bands.
    "Blinker": dict(build=dict(width=0.85, height=0.96), skin=2,
                    colors=dict(Shirt="#2a3a4a", Sleeve="#2a3a4a", Trousers="#1e2630", Shoes="#141414",
                                Hat="#2a3a4a", Trim="#2a3a4a"),
                    glow={"Spark": ("#6af4ff", "#20c8ff")},
                    extras=lambda: [
                        part("BandChest", "Torso", "Cube", (0, 0.36, 0), (0.46, 0.04, 0.29), "Spark", shadows=False),
                        part("BandWaist", "Torso", "Cube", (0, 0.08, 0), (0.46, 0.04, 0.29), "Spark", shadows=False),
                        part("BandHead", "Head", "Cube", (0, 0.22, 0), (0.29, 0.04, 0.29), "Spark", shadows=False),
                        part("BandArmL", "ArmLowerL", "Cube", (0, -0.14, 0), (0.12, 0.04, 0.13), "Spark", shadows=False),
                        part("BandArmR", "ArmLowerR", "Cube", (0, -0.14, 0), (0.12, 0.04, 0.13), "Spark", shadows=False)]),
    # Dropper: stocky, bent under a big pack of yellow spore pods.
    "Hauler": dict(build=dict(width=1.05, height=0.95, belly=1.05), skin=4,
                   colors=dict(Shirt="#5a6b3a", Sleeve="#5a6b3a", Trousers="#4a3b2a", Shoes="#2a2018",
                               Hat="#6b4a2a", Trim="#3a2a1a"),
                   glow={"Pod": ("#e8e05a", "#a09a20")},
                   extras=lambda: [
                       part("Backpack", "Torso", "Cube", (0, 0.3, -0.27), (0.42, 0.48, 0.26), "Hat"),
                       part("PackFlap", "Torso", "Cube", (0, 0.56, -0.27), (0.44, 0.06, 0.28), "Trim"),
                       part("StrapL", "Torso", "Cube", (-0.12, 0.32, 0.138), (0.05, 0.45, 0.01), "Trim"),
                       part("StrapR", "Torso", "Cube", (0.12, 0.32, 0.138), (0.05, 0.45, 0.01), "Trim"),
                       part("PodA", "Torso", "Sphere", (-0.1, 0.64, -0.27), (0.16, 0.16, 0.16), "Pod", shadows=False),
                       part("PodB", "Torso", "Sphere", (0.1, 0.63, -0.3), (0.14, 0.14, 0.14), "Pod", shadows=False),
                       part("PodC", "Torso", "Sphere", (0.0, 0.66, -0.2), (0.12, 0.12, 0.12), "Pod", shadows=False)]),
    # Thrower: one arm grown huge for throwing, clutching a glowing glob of bile.
    "Pitcher": dict(build=dict(width=1.0, height=1.02), skin=1,
                    colors=dict(Shirt="#8a3a24", Sleeve="#8a3a24", Trousers="#3a3430", Shoes="#241e1a",
                                Hat="#8a3a24", Trim="#8a3a24"),
                    glow={"Bile": ("#b6ff4a", "#70c010")},
                    extras=lambda: [
                        part("BigArmUpper", "ArmUpperR", "Cube", (0, -0.16, 0), (0.24, 0.36, 0.25), "Skin"),
                        part("BigArmLower", "ArmLowerR", "Cube", (0, -0.15, 0), (0.22, 0.34, 0.23), "SkinDark"),
                        part("BigFist", "HandR", "Cube", (0, -0.06, 0), (0.22, 0.2, 0.2), "SkinDark"),
                        part("Glob", "HandR", "Sphere", (0, -0.14, 0.08), (0.2, 0.2, 0.2), "Bile", shadows=False),
                        part("Shoulder", "Torso", "Sphere", (0.3, 0.5, 0), (0.3, 0.26, 0.3), "Skin")]),
}


def materials(skin_index, colors):
    skin = SKINS[skin_index]
    m = {
        "Skin": {"color": skin},
        "SkinDark": {"color": darker(skin, 0.78)},
        "Eye": {"color": "#fff0a0", "emission": "#ffd040", "unlit": True},
        "Blood": {"color": "#5a1414"},
    }
    for key, value in colors.items():
        # Clothes are grimy: every colour a little darker and greyer than new.
        m[key] = {"color": grime(value)}
    return m


def darker(hex_color, f):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def grime(hex_color):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    grey = (r + g + b) / 3
    mix = lambda c: int((c * 0.8 + grey * 0.2) * 0.88)
    return "#%02x%02x%02x" % (mix(r), mix(g), mix(b))


# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = ["assets/models/zombies/*.json", "assets/anims/zombie/Zombie.json", "assets/anims/zombie/clips/*.json",
           "assets/scenes/ZombieLineup.json"]


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def boss():
    colors = dict(Shirt="#3b3f2e", Sleeve="#3b3f2e", Trousers="#2e2a26", Shoes="#1b1917", Hat="#d9d2c0",
                  Trim="#6a1c1c")
    parts = body(dict(width=1.35, height=1.0, belly=1.25))
    # A hulking brute: bone spikes on the back, a thick neck, swollen fists.
    parts += [
        part("Neck", "Torso", "Cube", (0, 0.5, 0), (0.36, 0.14, 0.3), "Skin"),
        part("SpikeA", "Torso", "Cone", (0, 0.45, -0.2), (0.1, 0.22, 0.1), "Hat", rot=(-60, 0, 0)),
        part("SpikeB", "Torso", "Cone", (-0.16, 0.32, -0.2), (0.08, 0.18, 0.08), "Hat", rot=(-60, 0, -20)),
        part("SpikeC", "Torso", "Cone", (0.16, 0.32, -0.2), (0.08, 0.18, 0.08), "Hat", rot=(-60, 0, 20)),
        part("FistL", "HandL", "Cube", (0, -0.05, 0), (0.2, 0.2, 0.18), "SkinDark"),
        part("FistR", "HandR", "Cube", (0, -0.05, 0), (0.2, 0.2, 0.18), "SkinDark"),
        part("Belt", "Hips", "Cube", (0, 0.08, 0), (0.54, 0.06, 0.33), "Trim"),
    ]
    m = materials(2, colors)
    m["Eye"] = {"color": "#ff6a4a", "emission": "#ff3010", "unlit": True}
    return {"materials": m, "parts": parts}


# ---------------------------------------------------------------- animations
# Key lists are [time, x, y, z]; rotations are local Euler degrees.

def curve(path, prop, keys, interpolation=None):
    c = {"path": path, "property": prop, "keys": [[round(v, 3) for v in k] for k in keys]}
    if interpolation:
        c["interpolation"] = interpolation
    return c


P = {  # part paths from the model's object
    "Hips": "Hips", "Torso": "Hips/Torso", "Head": "Hips/Torso/Head",
    "ArmUpperL": "Hips/Torso/ArmUpperL", "ArmLowerL": "Hips/Torso/ArmUpperL/ArmLowerL",
    "ArmUpperR": "Hips/Torso/ArmUpperR", "ArmLowerR": "Hips/Torso/ArmUpperR/ArmLowerR",
    "LegUpperL": "Hips/LegUpperL", "LegLowerL": "Hips/LegUpperL/LegLowerL",
    "LegUpperR": "Hips/LegUpperR", "LegLowerR": "Hips/LegUpperR/LegLowerR",
}
HIP_Y = 0.95


def cycle(length, samples):
    """Keys for a loop: samples is a list of (fraction, value) ending where it began."""
    return [[f * length] + list(v) for f, v in samples]


def walk(length=1.2, stride=24, arm=10, lean=24):
    L = length
    return {
        "length": L, "loop": True,
        "curves": [
            curve(P["Hips"], "localPosition", cycle(L, [(0, (0, HIP_Y, 0)), (0.25, (0, HIP_Y + 0.035, 0)),
                                                       (0.5, (0, HIP_Y, 0)), (0.75, (0, HIP_Y + 0.035, 0)),
                                                       (1, (0, HIP_Y, 0))])),
            curve(P["Hips"], "localRotation", cycle(L, [(0, (0, -6, 0)), (0.5, (0, 6, 0)), (1, (0, -6, 0))])),
            curve(P["Torso"], "localRotation", cycle(L, [(0, (lean, 0, 5)), (0.5, (lean + 3, 0, -5)),
                                                        (1, (lean, 0, 5))])),
            curve(P["Head"], "localRotation", cycle(L, [(0, (-14, 0, 10)), (0.5, (-10, 6, 4)), (1, (-14, 0, 10))])),
            curve(P["ArmUpperL"], "localRotation", cycle(L, [(0, (-72 - arm, 0, -6)), (0.5, (-72 + arm, 0, -8)),
                                                            (1, (-72 - arm, 0, -6))])),
            curve(P["ArmUpperR"], "localRotation", cycle(L, [(0, (-64 + arm, 0, 8)), (0.5, (-64 - arm, 0, 10)),
                                                            (1, (-64 + arm, 0, 8))])),
            curve(P["LegUpperL"], "localRotation", cycle(L, [(0, (-stride, 0, -3)), (0.5, (stride, 0, -3)),
                                                            (1, (-stride, 0, -3))])),
            curve(P["LegLowerL"], "localRotation", cycle(L, [(0, (8, 0, 0)), (0.25, (35, 0, 0)), (0.5, (4, 0, 0)),
                                                            (1, (8, 0, 0))])),
            curve(P["LegUpperR"], "localRotation", cycle(L, [(0, (stride, 0, 3)), (0.5, (-stride, 0, 3)),
                                                            (1, (stride, 0, 3))])),
            curve(P["LegLowerR"], "localRotation", cycle(L, [(0, (4, 0, 0)), (0.5, (8, 0, 0)), (0.75, (35, 0, 0)),
                                                            (1, (4, 0, 0))])),
        ],
    }


def idle():
    L = 2.4
    return {"length": L, "loop": True, "curves": [
        curve(P["Torso"], "localRotation", cycle(L, [(0, (24, 0, 4)), (0.5, (28, 4, -3)), (1, (24, 0, 4))])),
        curve(P["Head"], "localRotation", cycle(L, [(0, (-14, 0, 8)), (0.4, (-6, -10, 14)), (1, (-14, 0, 8))])),
        curve(P["ArmUpperL"], "localRotation", cycle(L, [(0, (-60, 0, -6)), (0.5, (-66, 0, -9)), (1, (-60, 0, -6))])),
        curve(P["ArmUpperR"], "localRotation", cycle(L, [(0, (-55, 0, 8)), (0.5, (-50, 0, 11)), (1, (-55, 0, 8))])),
    ]}


def punch():
    L = 0.9
    hit = 0.45
    return {"length": L, "loop": False, "events": [{"time": hit, "function": "SignalAttackEvent"}], "curves": [
        curve(P["Torso"], "localRotation", [[0, 24, 0, 0], [0.3, 18, -25, 0], [hit, 34, 20, 0], [L, 24, 0, 0]]),
        curve(P["ArmUpperR"], "localRotation", [[0, -64, 0, 8], [0.3, -150, 0, 30], [hit, -85, 0, -5],
                                                [0.7, -70, 0, 0], [L, -64, 0, 8]]),
        curve(P["ArmLowerR"], "localRotation", [[0, -20, 0, 0], [0.3, -70, 0, 0], [hit, -5, 0, 0], [L, -20, 0, 0]]),
        curve(P["ArmUpperL"], "localRotation", [[0, -72, 0, -6], [hit, -40, 0, -20], [L, -72, 0, -6]]),
    ]}


def hit_reaction():
    L = 0.35
    return {"length": L, "loop": False, "curves": [
        curve(P["Torso"], "localRotation", [[0, 24, 0, 0], [0.08, 4, 8, -6], [L, 24, 0, 0]]),
        curve(P["Head"], "localRotation", [[0, -14, 0, 8], [0.08, -34, 10, -10], [L, -14, 0, 8]]),
    ]}


def death():
    L = 1.2
    return {"length": L, "loop": False, "curves": [
        curve(P["Hips"], "localPosition", [[0, 0, HIP_Y, 0], [0.5, 0, HIP_Y * 0.6, -0.2], [0.9, 0, 0.22, -0.5],
                                           [L, 0, 0.2, -0.5]]),
        curve(P["Hips"], "localRotation", [[0, 0, 0, 0], [0.5, -35, 0, 6], [0.9, -88, 0, 10], [L, -86, 0, 10]]),
        curve(P["Torso"], "localRotation", [[0, 24, 0, 0], [0.4, 40, 0, 0], [0.9, 0, 0, 0], [L, 4, 0, 0]]),
        curve(P["ArmUpperL"], "localRotation", [[0, -72, 0, -6], [0.6, -150, 0, -30], [L, -170, 0, -60]]),
        curve(P["ArmUpperR"], "localRotation", [[0, -64, 0, 8], [0.6, -140, 0, 35], [L, -165, 0, 55]]),
        curve(P["LegUpperL"], "localRotation", [[0, -6, 0, -3], [0.6, -40, 0, -8], [L, -20, 0, -12]]),
        curve(P["LegUpperR"], "localRotation", [[0, 4, 0, 3], [0.6, -25, 0, 6], [L, -10, 0, 10]]),
    ]}


def rise():
    L = 1.6
    return {"length": L, "loop": False, "curves": [
        curve(P["Hips"], "localPosition", [[0, 0, -1.7, 0], [0.6, 0, -0.7, 0], [1.1, 0, HIP_Y - 0.1, 0],
                                           [L, 0, HIP_Y, 0]]),
        curve(P["Torso"], "localRotation", [[0, 60, 0, 0], [0.8, 45, 0, 10], [1.3, 20, 0, -4], [L, 24, 0, 0]]),
        curve(P["ArmUpperL"], "localRotation", [[0, -170, 0, -10], [0.6, -160, 0, -20], [1.2, -100, 0, -8],
                                                [L, -72, 0, -6]]),
        curve(P["ArmUpperR"], "localRotation", [[0, -165, 0, 10], [0.7, -150, 0, 25], [1.3, -90, 0, 10],
                                                [L, -64, 0, 8]]),
        curve(P["Head"], "localRotation", [[0, -40, 0, 0], [1.0, -20, 15, 10], [L, -14, 0, 8]]),
    ]}


def controller(names):
    trigger = lambda n: {"name": n, "type": "Trigger"}
    return {
        "comment": "Generated by tools/gen_zombies.py. Parameters the zombie code drives: the triggers "
                   "GetFromGround, Attack, IsDead, GetHit and the bool IsRunningFast.",
        "parameters": [trigger("GetFromGround"), trigger("Attack"), trigger("IsDead"), trigger("GetHit"),
                       {"name": "IsRunningFast", "type": "Bool"}],
        "defaultState": "Walk",
        "states": [
            {"name": "Walk", "clip": "ZombieWalk"},
            {"name": "Run", "clip": "ZombieRun"},
            {"name": "Idle", "clip": "ZombieIdle"},
            {"name": "Rise", "clip": "ZombieRise"},
            {"name": "Punch", "clip": "ZombiePunching"},
            {"name": "Hit", "clip": "ZombieHit"},
            {"name": "Dead", "clip": "ZombieDeath"},
        ],
        "transitions": [
            {"from": "Walk", "to": "Run", "conditions": [{"mode": "If", "parameter": "IsRunningFast"}], "duration": 0.2},
            {"from": "Run", "to": "Walk", "conditions": [{"mode": "IfNot", "parameter": "IsRunningFast"}],
             "duration": 0.2},
            {"from": "Any State", "to": "Rise", "conditions": [{"mode": "If", "parameter": "GetFromGround"}],
             "duration": 0.0, "canTransitionToSelf": False},
            {"from": "Rise", "to": "Walk", "hasExitTime": True, "exitTime": 1.0, "duration": 0.15},
            {"from": "Walk", "to": "Punch", "conditions": [{"mode": "If", "parameter": "Attack"}], "duration": 0.08},
            {"from": "Run", "to": "Punch", "conditions": [{"mode": "If", "parameter": "Attack"}], "duration": 0.08},
            {"from": "Idle", "to": "Punch", "conditions": [{"mode": "If", "parameter": "Attack"}], "duration": 0.08},
            {"from": "Punch", "to": "Walk", "hasExitTime": True, "exitTime": 1.0, "duration": 0.12},
            {"from": "Walk", "to": "Hit", "conditions": [{"mode": "If", "parameter": "GetHit"}], "duration": 0.04},
            {"from": "Run", "to": "Hit", "conditions": [{"mode": "If", "parameter": "GetHit"}], "duration": 0.04},
            {"from": "Hit", "to": "Walk", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1},
            {"from": "Any State", "to": "Dead", "conditions": [{"mode": "If", "parameter": "IsDead"}],
             "duration": 0.08, "canTransitionToSelf": False},
        ],
        "clips": ["zombie/clips/" + n for n in names],
    }


def main():
    for name, look in list(BODIES.items()) + list(VARIANT_BODIES.items()):
        parts = body(look["build"]) + look["extras"]()
        m = materials(look["skin"], look["colors"])
        for key, (color, emission) in look.get("glow", {}).items():
            m[key] = {"color": color, "emission": emission, "unlit": True}
        doc = {"materials": m, "parts": parts}
        write(os.path.join(MODELS, name + ".json"), doc)
    write(os.path.join(MODELS, "Boss.json"), boss())
    clips = {"ZombieWalk": walk(), "ZombieRun": walk(length=0.7, stride=40, arm=28, lean=32),
             "ZombieIdle": idle(), "ZombiePunching": punch(), "ZombieHit": hit_reaction(),
             "ZombieDeath": death(), "ZombieRise": rise()}
    for name, clip in clips.items():
        clip = dict(clip)
        clip["name"] = name
        write(os.path.join(ANIMS, "clips", name + ".json"), clip)
    write(os.path.join(ANIMS, "Zombie.json"), controller(list(clips)))
    print("wrote %d bodies, the boss and %d clips" % (len(BODIES) + len(VARIANT_BODIES), len(clips)))



def lineup():
    """A gallery scene: every body in a row, walking, for looking them over."""
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4.2, -12.5], "rotation": [14, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50}]},
        {"name": "Environment", "components": [{"type": "RenderEnvironment", "ambientLight": "#5c6478",
                                                "ambientGroundColor": "#3a342e", "fogColor": "#6a6f7c",
                                                "fogStartDistance": 20, "fogEndDistance": 80,
                                                "skyTopColor": "#1d2a44", "skyHorizonColor": "#6d6a72",
                                                "skyGroundColor": "#2a2826"}]},
        {"name": "Moon", "rotation": [40, -30, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": "#d6def0", "intensity": 0.8, "shadows": "Soft"}]},
        {"name": "Ground", "scale": [40, 1, 40], "components": [
            {"type": "MeshRenderer", "mesh": "Plane", "sharedMaterial": {"color": "#4e5645"}, "castShadows": False}]},
    ]
    # The twelve plain bodies in a row at the back, the variants in front of them and the
    # boss behind.
    rows = [(list(BODIES), 1.5, 1.15), (list(VARIANT_BODIES), -3.0, 1.5), (["Boss"], 5.0, 1.0)]
    for names, z, spacing in rows:
        for i, name in enumerate(names):
            x = (i - (len(names) - 1) / 2) * spacing
            scale = 1.8 if name == "Boss" else 1.0
            objects.append({"name": name, "position": [round(x, 2), 0, z],
                            "rotation": [0, 180, 0], "scale": [scale, scale, scale],
                            "components": [{"type": "Model", "model": "zombies/" + name},
                                           {"type": "Animator", "runtimeAnimatorController": "zombie/Zombie"}]})
    return {"comment": "Generated by tools/gen_zombies.py: every zombie body, the variants in front.", "objects": objects}


if __name__ == "__main__":
    main()
    write(os.path.join(ROOT, "assets", "scenes", "ZombieLineup.json"), lineup())
