#!/usr/bin/env python3
"""Writes the melee weapon: the blade's model and its four other looks, the pictures of
every weapon for the HUD and the inventory, and the melee weapon's object as the player
prefab carries it (melee_object, read by the player prefab's writer). Every file it
writes is its own and is rewritten whole; OUTPUTS lists them."""
from assetfiles import png, write

OUTPUTS = [
    "assets/models/Katana.json", "assets/models/Sledgehammer.json", "assets/models/Cleaver.json",
    "assets/models/Machete.json", "assets/models/Rake.json",
    "assets/ui/weapons/*.png",
]


# In the order of their values; pictures and look lists are indexed by them.
WEAPONS = ["Minigun", "Shotgun", "Flamethrower", "Kalashnikov", "Katana"]
LOOKS = ["Katana", "Sledgehammer", "Cleaver", "Machete", "Rake"]  # entry 0: the plain blade


def part(name, prim, pos, scale, mat, parent=None, rot=None):
    p = {"name": name, "primitive": prim, "position": pos, "meshScale": scale, "material": mat}
    if parent:
        p["parent"] = parent
    if rot:
        p["meshRotation"] = rot
    return p


# ------------------------------------------------------------------ models
# Each look is held at the origin (the fist) and points along +y, away from the hand.
STEEL = {"color": "#9ea7ae"}
EDGE = {"color": "#dfe6ea"}
DARK = {"color": "#26262b"}
WOOD = {"color": "#7b5533"}


def katana():
    # A long, narrow, single-edged blade with a round guard and a cord-wrapped grip: reads
    # from above as a thin bright line with a dark dot at the fist.
    m = {"Steel": STEEL, "Edge": EDGE, "Grip": {"color": "#3a1f1c"}, "Cord": {"color": "#b8a27a"},
         "Guard": {"color": "#5e5240"}}
    P = [part("Grip", "Cube", [0, 0.06, 0], [0.045, 0.3, 0.04], "Grip")]
    for i in range(4):
        P.append(part(f"Cord{i}", "Cube", [0, -0.05 + i * 0.075, 0], [0.05, 0.02, 0.045], "Cord", rot=[0, 45, 0]))
    P += [
        part("Pommel", "Cube", [0, -0.1, 0], [0.055, 0.03, 0.05], "Guard"),
        part("Guard", "Cylinder", [0, 0.225, 0], [0.13, 0.015, 0.1], "Guard"),
        part("Collar", "Cube", [0, 0.25, 0], [0.04, 0.04, 0.03], "Steel"),
        part("Blade", "Cube", [0, 0.6, 0], [0.03, 0.66, 0.012], "Steel", rot=[0, 0, 1.5]),
        part("EdgeLine", "Cube", [0.016, 0.6, 0], [0.008, 0.64, 0.013], "Edge", rot=[0, 0, 1.5]),
        part("Tip", "Cube", [0.004, 0.94, 0], [0.022, 0.04, 0.012], "Edge", rot=[0, 0, 35]),
    ]
    return {"materials": m, "parts": P}


def sledgehammer():
    # A heavy steel block on a long ash handle taped at the end: a fat "T" from above.
    m = {"Head": {"color": "#4b5158"}, "Face": EDGE, "Wood": {"color": "#b88a55"},
         "Tape": {"color": "#c2372b"}}
    return {"materials": m, "parts": [
        part("Handle", "Cylinder", [0, 0.32, 0], [0.045, 0.42, 0.045], "Wood"),
        part("Tape", "Cylinder", [0, -0.02, 0], [0.052, 0.09, 0.052], "Tape"),
        part("Head", "Cube", [0, 0.76, 0], [0.3, 0.13, 0.13], "Head"),
        part("FaceL", "Cube", [-0.155, 0.76, 0], [0.02, 0.115, 0.115], "Face"),
        part("FaceR", "Cube", [0.155, 0.76, 0], [0.02, 0.115, 0.115], "Face"),
        part("Wedge", "Cube", [0, 0.7, 0], [0.06, 0.03, 0.06], "Head")]}


def cleaver():
    # A butcher's broad square blade on a short black handle, a hanging hole in its corner.
    m = {"Steel": STEEL, "Edge": EDGE, "Handle": DARK, "Rivet": {"color": "#b5a06a"}}
    return {"materials": m, "parts": [
        part("Handle", "Cube", [0, 0.05, 0], [0.04, 0.26, 0.035], "Handle"),
        part("Rivet0", "Cylinder", [0, 0.0, 0], [0.02, 0.045, 0.02], "Rivet", rot=[90, 0, 0]),
        part("Rivet1", "Cylinder", [0, 0.1, 0], [0.02, 0.045, 0.02], "Rivet", rot=[90, 0, 0]),
        part("Blade", "Cube", [0.06, 0.34, 0], [0.2, 0.32, 0.01], "Steel"),
        part("EdgeLine", "Cube", [0.163, 0.34, 0], [0.012, 0.32, 0.011], "Edge"),
        part("Hole", "Cylinder", [-0.005, 0.455, 0], [0.035, 0.012, 0.035], "Handle", rot=[90, 0, 0])]}


def machete():
    # A long field blade that widens towards a clipped tip, a green grip and a rust patch.
    m = {"Steel": {"color": "#9aa2a6"}, "Edge": EDGE, "Grip": {"color": "#3f5a2e"},
         "Rust": {"color": "#8a4a26"}}
    return {"materials": m, "parts": [
        part("Grip", "Cube", [0, 0.04, 0], [0.045, 0.26, 0.04], "Grip"),
        part("Knuckle", "Cube", [0, 0.185, 0], [0.08, 0.025, 0.045], "Grip"),
        part("BladeRoot", "Cube", [0.005, 0.36, 0], [0.045, 0.34, 0.01], "Steel"),
        part("BladeBelly", "Cube", [0.015, 0.64, 0], [0.07, 0.26, 0.01], "Steel", rot=[0, 0, -3]),
        part("EdgeLine", "Cube", [0.046, 0.52, 0], [0.01, 0.46, 0.011], "Edge", rot=[0, 0, -2]),
        part("Tip", "Cube", [0.022, 0.765, 0], [0.05, 0.05, 0.01], "Steel", rot=[0, 0, 45]),
        part("Rust", "Cube", [-0.005, 0.6, 0], [0.04, 0.07, 0.012], "Rust", rot=[0, 0, 20])]}


def rake():
    # A garden rake: a long pole and a wide head of bent tines, unmistakable from above.
    m = {"Wood": WOOD, "Metal": {"color": "#5d6a5a"}, "Band": {"color": "#d0c23a"}}
    P = [part("Pole", "Cylinder", [0, 0.45, 0], [0.04, 0.6, 0.04], "Wood"),
         part("Band", "Cylinder", [0, 1.0, 0], [0.05, 0.04, 0.05], "Band"),
         part("Bar", "Cube", [0, 1.06, 0], [0.42, 0.035, 0.035], "Metal")]
    for i in range(7):
        x = -0.18 + i * 0.06
        P.append(part(f"Tine{i}", "Cube", [x, 1.1, 0.05], [0.016, 0.12, 0.016], "Metal", rot=[50, 0, 0]))
    return {"materials": m, "parts": P}


# ------------------------------------------------------------------ pictures
def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5)) + (255,)


# Side views on a 96 x 40 canvas, muzzle or tip to the right; shapes are (kind, ...,
# colour) with rectangles (x0, y0, x1, y1) and slanted bars (x0, y0, x1, y1, half width).
ICONS = {
    "Minigun": [("rect", 10, 12, 46, 26, "#3a3d44"), ("rect", 46, 13, 88, 17, "#8d939b"), ("rect", 46, 18, 88, 21, "#8d939b"),
                ("rect", 46, 22, 88, 25, "#8d939b"), ("rect", 84, 11, 90, 27, "#5a5f66"), ("rect", 16, 26, 34, 35, "#b08a3a"),
                ("rect", 22, 6, 36, 12, "#5a5f66")],
    "Shotgun": [("bar", 4, 24, 30, 18, 4, "#7a4f2b"), ("rect", 28, 14, 50, 22, "#4a4d53"), ("rect", 50, 15, 92, 18, "#8d939b"),
                ("rect", 52, 19, 76, 24, "#8a5a33"), ("rect", 36, 22, 40, 28, "#4a4d53")],
    "Flamethrower": [("rect", 20, 14, 70, 21, "#2d2f35"), ("rect", 70, 15, 90, 19, "#8d939b"), ("rect", 86, 12, 92, 22, "#f0a33a"),
                     ("rect", 14, 21, 50, 33, "#b3432c"), ("rect", 14, 21, 50, 23, "#d8664a"), ("rect", 30, 21, 36, 30, "#2d2f35")],
    "Kalashnikov": [("bar", 4, 25, 26, 18, 3.5, "#7a4f2b"), ("rect", 24, 14, 54, 21, "#4a4d53"), ("rect", 54, 15, 70, 20, "#8a5a33"),
                    ("rect", 70, 16, 92, 18, "#8d939b"), ("bar", 44, 21, 50, 34, 3, "#3a3d44"), ("rect", 34, 21, 38, 28, "#3a3d44")],
    "Katana": [("rect", 4, 18, 26, 23, "#3a1f1c"), ("rect", 8, 18, 10, 23, "#b8a27a"), ("rect", 15, 18, 17, 23, "#b8a27a"),
               ("rect", 22, 18, 24, 23, "#b8a27a"), ("rect", 26, 13, 30, 28, "#5e5240"), ("bar", 30, 20, 84, 18, 2.2, "#c9d0d6"),
               ("bar", 30, 22, 84, 20, 0.9, "#f4f8fa"), ("bar", 84, 18, 92, 15, 1.6, "#f4f8fa")],
}


def icon_pixel(shapes):
    def inside(s, x, y):
        if s[0] == "rect":
            _, x0, y0, x1, y1, _c = s
            return x0 <= x < x1 and y0 <= y < y1
        _, x0, y0, x1, y1, hw, _c = s
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x + 0.5 - x0) * dx + (y + 0.5 - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x + 0.5 - px) ** 2 + (y + 0.5 - py) ** 2 <= hw * hw

    def colour(x, y):
        c = None
        for s in shapes:
            if inside(s, x, y):
                c = s[-1]
        return c

    def px(x, y):
        c = colour(x, y)
        if c:
            return hexrgb(c)
        # A light rim keeps dark guns readable on the dark HUD.
        for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1)):
            if colour(x + ox, y + oy):
                return (236, 228, 210, 230)
        return (0, 0, 0, 0)
    return px


# ------------------------------------------------------------------ the player's melee weapon
def sound(name, clip, volume):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": False,
                                          "volume": volume, "spatialBlend": 0}]}


def hand_sockets(hands, base, position=None):
    """Sockets for hands given as paths to model parts ("Body/Hips/.../HandR"): a part is
    made when its model loads, too late to be named, so each hand is a socket object at
    `base`/Hand<i> that joins its part when loaded. Returns (objects, their paths)."""
    objects, paths = [], []
    for i, hand in enumerate(hands):
        model, part_name = hand.split("/Hips/")[0], hand.rsplit("/", 1)[1]
        socket = {"name": f"Hand{i}", "components": [{"type": "ModelPartSocket", "model": model, "part": part_name}]}
        if position:
            socket["position"] = position
        objects.append(socket)
        paths.append(f"{base}/Hand{i}")
    return objects, paths


HOLD = [0, 90, 90]  # model +y to the weapon's +z, model +x to its +y


def melee_object(base, active=False, player="."):
    """The melee weapon as the player carries it, at path `base` in the prefab: the gun
    that swings (numbers in guns/Katana), its open-able blade volume and its five looks."""
    # The looks are modelled pointing up; turned to point along the weapon's +z, which the
    # hand's grip angles raise forward over the fist, with the flat of the blade upwards.
    looks = [{"name": n, "rotation": HOLD} for n in LOOKS]
    for i, look in enumerate(looks):
        look["components"] = [{"type": "Model", "model": LOOKS[i]}]
        if i:
            look["active"] = False
    # The trail left by the tip while the blade is open; it stays in the world, so the
    # swing's arc hangs in the air for a moment.
    trail = {"name": "Trail", "position": [0, 0, 0.85], "components": [{"type": "ParticleSystem",
             "main": {"duration": 1.0, "loop": True, "playOnAwake": False, "startLifetime": [0.16, 0.24],
                      "startSpeed": 0, "startSize": [0.2, 0.28], "startColor": [0.85, 0.92, 1.0, 0.7],
                      "simulationSpace": "World", "maxParticles": 120},
             "emission": {"rateOverTime": 300},
             "shape": {"shapeType": "Sphere", "radius": 0.03},
             "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": [1, 1, 1, 0.75]},
                                                                         {"time": 1, "color": [0.6, 0.75, 1, 0]}]}},
             "sizeOverLifetime": {"enabled": True, "size": {"keys": [{"time": 0, "value": 1.0}, {"time": 1, "value": 0.3}]}},
             "renderer": {"blendMode": "Additive"}}]}
    children = looks + [trail, sound("Swing", "sounds/melee_swing", 0.8), sound("SwingLow", "sounds/melee_swing", 0.7),
                        sound("Hit", "sounds/melee_hit", 0.9)]
    gun = {"type": "MeleeWeaponController", "gunData": "guns/Katana", "barrelPoints": [],
           "shootingSounds": [f"{base}/Swing", f"{base}/SwingLow"], "particles": f"{base}/Trail",
           "playerAnimator": player, "damagerTurnOnDelay": 0.1, "damagerTurnOffDelay": 0.2, "damagerCollider": base, "bladeHitSound": f"{base}/Hit",
           "meleeSubTypes": [f"{base}/{n}" for n in LOOKS]}
    # Wider and longer than the blade itself: the swing sweeps an arc the box stands for.
    blade = {"type": "BoxCollider", "isTrigger": True, "enabled": False, "center": [0, 0.1, 0.7], "size": [0.9, 0.9, 1.4]}
    return {"name": "Katana", "active": active, "layer": "Player", "components": [gun, blade], "children": children}


def main():
    for name, build in (("Katana", katana), ("Sledgehammer", sledgehammer), ("Cleaver", cleaver), ("Machete", machete),
                        ("Rake", rake)):
        write(f"assets/models/{name}.json", build())
    for name in WEAPONS:
        png(f"assets/ui/weapons/{name}.png", 96, 40, icon_pixel(ICONS[name]))


if __name__ == "__main__":
    main()
