#!/usr/bin/env python3
"""Writes what the player plants and what marks its aim: the bomb (model, ticking
animation whose beeps call the bomb's PlayBeepSound, blast particles, scorch mark, beep
sound) and its prefab, the bear trap (model, closing animation) and its prefab, the
aim-assist marker (model and prefab), and the arena's combat part that puts aim assist
and the marker into "Main". Every file it writes is its own and is rewritten whole;
OUTPUTS lists them. Run from anywhere: python3 tools/gen_bombs.py"""
import math

from assetfiles import write

OUTPUTS = [
    "assets/models/Bomb.json", "assets/models/BombScorch.json", "assets/models/BearTrap.json",
    "assets/models/TargetMarker.json",
    "assets/anims/combat/Bomb.json", "assets/anims/combat/BearTrap.json",
    "assets/prefabs/Bomb.json", "assets/prefabs/BearTrap.json", "assets/prefabs/TargetMarker.json",
    "assets/scenes/parts/ArenaCombat.json",
    "assets/sounds/bomb_beep.json",
    "tests/scenes/BombSample.json",
]

ME = "Written by tools/gen_bombs.py; do not edit by hand."

# The authored bomb: seconds from planting to the blast, the blast's reach and its damage
# to each zombie collider it reaches (a plain walker has 3 to 6 points, a boss 30 and up).
EXPLOSION_TIME = 2.5
EXPLOSION_RADIUS = 4.5
EXPLOSION_DAMAGE = 12
# The bear trap's jaws: lying flat when open, leaning in to meet over the pad when shut.
OPEN_ANGLE = 90
CLOSED_ANGLE = 30
# One beep a tick; the bomb ticks faster as the blast nears.
TICKS = [0.0, 0.6, 1.1, 1.5, 1.8, 2.0, 2.15, 2.28]


def part(name, prim, pos, scale, mat, parent=None, rot=None, mesh_rot=None, shadows=None):
    p = {"name": name, "primitive": prim, "position": pos, "meshScale": scale, "material": mat}
    if parent:
        p["parent"] = parent
    if rot:
        p["rotation"] = rot
    if mesh_rot:
        p["meshRotation"] = mesh_rot
    if shadows is not None:
        p["castShadows"] = shadows
    return p


def pivot(name, pos, parent=None, rot=None):
    p = {"name": name, "position": pos}
    if parent:
        p["parent"] = parent
    if rot:
        p["rotation"] = rot
    return p


# ------------------------------------------------------------------ models
def bomb_model():
    # A squat iron canister on three stubby feet, banded in warning yellow and black,
    # with a dome lamp on top that flares red at each beep: from above it reads as a
    # yellow-and-black ring with a red eye.
    m = {"Iron": {"color": "#2d3234"}, "Hazard": {"color": "#e8b418"}, "Black": {"color": "#141414"},
         "Brass": {"color": "#9a7a3a"}, "Lamp": {"color": "#ff2a1a", "emission": "#ff2010", "unlit": True},
         "LampRim": {"color": "#5a5e60"}}
    P = [pivot("Shell", [0, 0, 0]),
         part("Canister", "Cylinder", [0, 0.26, 0], [0.56, 0.17, 0.56], "Iron", parent="Shell"),
         part("Cap", "Sphere", [0, 0.42, 0], [0.56, 0.22, 0.56], "Iron", parent="Shell")]
    # Hazard band: alternating yellow and black blocks round the canister's middle.
    for i in range(12):
        a = i * 30.0
        r = 0.285
        x, z = r * math.sin(math.radians(a)), r * math.cos(math.radians(a))
        P.append(part("Band%d" % i, "Cube", [round(x, 3), 0.26, round(z, 3)], [0.15, 0.12, 0.03],
                      "Hazard" if i % 2 == 0 else "Black", parent="Shell", rot=[0, a, 0]))
    for i in range(3):
        a = i * 120.0 + 60.0
        x, z = 0.22 * math.sin(math.radians(a)), 0.22 * math.cos(math.radians(a))
        P.append(part("Foot%d" % i, "Cube", [round(x, 3), 0.05, round(z, 3)], [0.09, 0.1, 0.09], "Black",
                      parent="Shell", rot=[0, a, 0]))
    P += [
        part("Collar", "Cylinder", [0, 0.5, 0], [0.2, 0.03, 0.2], "LampRim", parent="Shell"),
        part("Lamp", "Sphere", [0, 0.55, 0], [0.14, 0.12, 0.14], "Lamp", parent="Shell", shadows=False),
        # A brass key on the side, as if wound up to count down.
        part("KeyStem", "Cylinder", [0.3, 0.32, 0], [0.03, 0.04, 0.03], "Brass", parent="Shell",
             mesh_rot=[0, 0, 90]),
        part("KeyBow", "Cube", [0.35, 0.32, 0], [0.02, 0.1, 0.14], "Brass", parent="Shell"),
    ]
    return {"materials": m, "parts": P}


def scorch_model():
    # A ragged black blot with a brown fringe, flat on the ground where a bomb went off:
    # spokes of soot thrown outward give it a burst shape from above.
    m = {"Soot": {"color": "#0b0a09"}, "Char": {"color": "#33261b"}}
    P = [part("Fringe", "Cylinder", [0, 0.015, 0], [3.3, 0.005, 3.1], "Char", shadows=False),
         part("Blot", "Cylinder", [0, 0.022, 0], [2.3, 0.005, 2.2], "Soot", shadows=False)]
    for i in range(9):
        a = i * 40.0 + 7 * (i % 3)
        r = 1.15 + 0.12 * ((i * 37) % 3)
        x, z = r * math.sin(math.radians(a)), r * math.cos(math.radians(a))
        P.append(part("Spoke%d" % i, "Cylinder", [round(x, 3), 0.019, round(z, 3)],
                      [0.3 + 0.08 * (i % 2), 0.005, 0.8 + 0.2 * (i % 3)], "Soot", rot=[0, a, 0], shadows=False))
    return {"materials": m, "parts": P}


def bear_trap_model():
    # A round steel plate with a pressure pad; two toothed jaws lie open flat on either
    # side, hinged at the plate's edge, and swing up to meet over the middle.
    m = {"Steel": {"color": "#7d848a"}, "Dark": {"color": "#33373b"}, "Rust": {"color": "#7a4526"},
         "Pad": {"color": "#b0532a"}}
    P = [part("Plate", "Cylinder", [0, 0.03, 0], [0.7, 0.03, 0.7], "Dark"),
         part("Pad", "Cylinder", [0, 0.065, 0], [0.32, 0.01, 0.32], "Pad"),
         part("Spring", "Cube", [0, 0.05, -0.42], [0.16, 0.05, 0.22], "Rust"),
         part("Chain", "Cube", [0, 0.02, -0.62], [0.05, 0.03, 0.2], "Dark")]
    for side, sx in (("L", -1), ("R", 1)):
        hinge = "Jaw" + side
        # Open: the jaw lies flat, pointing outward from its hinge; its teeth face up.
        P.append(pivot(hinge, [0.34 * sx, 0.06, 0], rot=[0, 0, -OPEN_ANGLE * sx]))
        for end, z in (("Front", 0.28), ("Back", -0.28)):
            P.append(part(hinge + "Arm" + end, "Cube", [0, 0.25, z], [0.035, 0.5, 0.035], "Steel", parent=hinge))
        P.append(part(hinge + "Rail", "Cube", [0, 0.5, 0], [0.04, 0.04, 0.6], "Steel", parent=hinge))
        for t in range(5):
            z = -0.24 + t * 0.12
            P.append(part("%sTooth%d" % (hinge, t), "Cone", [-0.045 * sx, 0.46, round(z, 3)], [0.07, 0.14, 0.07],
                          "Steel", parent=hinge, mesh_rot=[0, 0, 90 * sx]))
    return {"materials": m, "parts": P}


def target_marker_model():
    # Four glowing chevrons pointing down at the target round a bright diamond: warm
    # amber, unlit, so it reads against the night ground and every zombie colour.
    m = {"Glow": {"color": "#ffb020", "emission": "#ff9a10", "unlit": True},
         "Core": {"color": "#fff0b0", "emission": "#ffe080", "unlit": True}}
    P = [part("Core", "Cube", [0, 0.1, 0], [0.22, 0.22, 0.22], "Core", mesh_rot=[45, 0, 45], shadows=False)]
    for i in range(4):
        a = i * 90.0
        x, z = 0.5 * math.sin(math.radians(a)), 0.5 * math.cos(math.radians(a))
        P.append(pivot("Arm%d" % i, [round(x, 3), 0, round(z, 3)], rot=[0, a, 0]))
        # A chevron: a flattened cone tipped down and in, at the zombie's head.
        P.append(part("Arrow%d" % i, "Cone", [0, 0, 0], [0.34, 0.42, 0.12], "Glow", parent="Arm%d" % i,
                      mesh_rot=[215, 0, 0], shadows=False))
    return {"materials": m, "parts": P}


# ------------------------------------------------------------------ animations
def bomb_animator():
    length = EXPLOSION_TIME
    events = [{"time": t, "function": "PlayBeepSound"} for t in TICKS]
    # At each beep the lamp flares and the shell gives a small jolt.
    lamp, shell, glow = [], [], []
    for i, t in enumerate(TICKS):
        # Each flare dies down before the next beep (and before the blast).
        after = TICKS[i + 1] if i + 1 < len(TICKS) else length
        fall = round(min(t + 0.12, after - 0.02), 3)
        lamp += [[round(t, 3), 1.8, 1.8, 1.8], [fall, 1.0, 1.0, 1.0]]
        shell += [[round(t, 3), 1.08, 0.94, 1.08], [fall, 1.0, 1.0, 1.0]]
        glow += [[round(t, 3), 2.5], [fall, 0.3]]
    lamp.append([length, 1.0, 1.0, 1.0])
    shell.append([length, 1.0, 1.0, 1.0])
    glow.append([length, 0.3])
    return {
        "comment": "The bomb's ticking: it beeps (calling PlayBeepSound) faster and faster until the blast. " + ME,
        "parameters": [],
        "defaultState": "Ticking",
        "states": [{"name": "Ticking", "clip": "Ticking"}],
        "transitions": [],
        "clips": [{
            "name": "Ticking", "length": length, "loop": False, "events": events,
            "curves": [{"path": "Body/Shell/Lamp", "property": "localScale", "keys": lamp},
                       {"path": "Body/Shell", "property": "localScale", "keys": shell},
                       {"path": "Body/Glow", "component": "Light", "property": "intensity", "keys": glow}],
        }],
    }


def jaw(side, keys):
    """A jaw's turn about its hinge: +angle lies outward, -angle leans in over the pad."""
    sx = -1 if side == "L" else 1
    return {"path": "Body/Jaw" + side, "property": "localRotation",
            "keys": [[t, 0, 0, -a * sx] for t, a in keys]}


def bear_trap_animator():
    return {
        "comment": "The bear trap: waits open; \"closeTrap\" snaps both jaws up to meet over the pad. " + ME,
        "parameters": [{"name": "closeTrap", "type": "Trigger"}],
        "defaultState": "Open",
        "states": [{"name": "Open", "clip": "Open"}, {"name": "Closed", "clip": "Closing"}],
        "transitions": [{"from": "Open", "to": "Closed", "conditions": [{"mode": "If", "parameter": "closeTrap"}],
                         "duration": 0}],
        "clips": [
            {"name": "Open", "length": 1.0, "loop": True, "curves": [jaw("L", [(0, OPEN_ANGLE), (1, OPEN_ANGLE)]),
                                                                     jaw("R", [(0, OPEN_ANGLE), (1, OPEN_ANGLE)])]},
            # A snap past the meeting point, a rebound, and the jaws settle shut.
            {"name": "Closing", "length": 0.3, "loop": False,
             "curves": [jaw(side, [(0, OPEN_ANGLE), (0.07, -CLOSED_ANGLE - 8), (0.13, -CLOSED_ANGLE + 6),
                                   (0.3, -CLOSED_ANGLE)]) for side in ("L", "R")]},
        ],
    }


# ------------------------------------------------------------------ particles
def burst(name, seed, count, life, speed, size, color, end, gravity=0.0, blend="Additive", shape=None,
          grow=(0.5, 1.6), position=(0, 0.4, 0)):
    return {"name": name, "position": list(position), "components": [{
        "type": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": seed,
        "main": {"duration": 0.5, "loop": False, "playOnAwake": False, "startLifetime": list(life),
                 "startSpeed": list(speed), "startSize": list(size), "startColor": color,
                 "gravityModifier": gravity, "simulationSpace": "World", "maxParticles": count},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
        "shape": shape or {"shapeType": "Sphere", "radius": 0.4},
        "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": color + "ff"},
                                                                   {"time": 1, "color": end}]}},
        "sizeOverLifetime": {"enabled": True, "size": {"keys": [{"time": 0, "value": grow[0]},
                                                                {"time": 1, "value": grow[1]}]}},
        "renderer": {"blendMode": blend},
    }]}


def explosion():
    """A white-hot flash, an orange fireball, sparks thrown wide and a black smoke column."""
    fire = burst("Explosion", 8101, 34, (0.3, 0.6), (2.5, 6.0), (0.6, 1.2), "#ff7418", "#9a180000",
                 gravity=-0.1, grow=(0.6, 1.7))
    fire["children"] = [
        burst("Flash", 8102, 4, (0.08, 0.14), (0.2, 0.8), (1.6, 2.2), "#ffd890", "#ff904000", grow=(0.8, 1.3)),
        burst("Sparks", 8103, 50, (0.4, 0.9), (8.0, 13.0), (0.07, 0.14), "#ffd25a", "#ff500000", gravity=1.2,
              shape={"shapeType": "Hemisphere", "radius": 0.3}, grow=(1.0, 0.4)),
        burst("Smoke", 8104, 22, (1.2, 2.2), (1.0, 2.6), (0.9, 1.5), "#6a625a", "#3a363200", gravity=-0.25,
              blend="Alpha", shape={"shapeType": "Hemisphere", "radius": 1.0}, grow=(0.7, 2.2)),
        burst("Dirt", 8105, 30, (0.6, 1.0), (4.0, 7.0), (0.15, 0.3), "#5a4632", "#3a2a1a00", gravity=2.0,
              blend="Alpha", shape={"shapeType": "Cone", "rotation": [-90, 0, 0], "angle": 35, "radius": 0.5},
              grow=(1.0, 0.8)),
    ]
    return fire


def sound(name, clip, volume, pitch=1.0, max_distance=40):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": False,
                                          "volume": volume, "pitch": pitch, "spatialBlend": 1, "minDistance": 3,
                                          "maxDistance": max_distance}]}


# ------------------------------------------------------------------ prefabs
def bomb_prefab():
    return {
        "comment": "The bomb the player plants (EasyStats' bomb): ticks %.1f s, then blasts every zombie within "
                   "%.1f m for %d damage a collider, leaves a scorch mark and is removed. " % (
                       EXPLOSION_TIME, EXPLOSION_RADIUS, EXPLOSION_DAMAGE) + ME,
        "name": "Bomb",
        "components": [
            {"type": "Animator", "runtimeAnimatorController": "combat/Bomb"},
            {"type": "BombController", "explosionParticles": "Explosion", "explosionTime": EXPLOSION_TIME,
             "objectRenderer": "Body", "explosionRadius": EXPLOSION_RADIUS, "explosionDamage": EXPLOSION_DAMAGE,
             "explosionSound": "ExplosionSound", "beepSound": "BeepSound", "scorchMark": "Scorch",
             "scorchMarkTime": 14, "shakeStrength": 0.35, "shakeTime": 0.6},
        ],
        "children": [
            {"name": "Body", "components": [{"type": "Model", "model": "Bomb"}], "children": [
                {"name": "Glow", "position": [0, 0.7, 0],
                 "components": [{"type": "Light", "lightType": "Point", "color": "#ff3020", "intensity": 0.3,
                                 "range": 2.5}]}]},
            {"name": "Scorch", "active": False, "components": [{"type": "Model", "model": "BombScorch"}]},
            explosion(),
            sound("ExplosionSound", "sounds/explosion", 1.0, max_distance=60),
            sound("BeepSound", "sounds/bomb_beep", 0.55),
        ],
    }


def bear_trap_prefab():
    return {
        "comment": "A placed bear trap: kills the first zombie that steps on it, snaps shut and is removed two "
                   "seconds later. " + ME,
        "name": "BearTrap",
        "components": [
            {"type": "Animator", "runtimeAnimatorController": "combat/BearTrap"},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.3, 0], "size": [0.9, 0.6, 0.9]},
            {"type": "BearTrapController", "animator": ".", "closeSound": "CloseSound"},
        ],
        "children": [
            {"name": "Body", "components": [{"type": "Model", "model": "BearTrap"}]},
            sound("CloseSound", "sounds/bear_trap_close", 0.9),
        ],
    }


def target_marker_prefab():
    return {
        "comment": "The aim-assist marker: floats above the target zombie and spins; waits out of sight with "
                   "no target. " + ME,
        "name": "TargetMarker", "position": [-100, -100, -100],
        "components": [{"type": "TargetIconController", "rotationSpeed": [0, 5, 0]}],
        "children": [{"name": "Body", "components": [{"type": "Model", "model": "TargetMarker"}]}],
    }


def arena_combat_part():
    return {
        "comment": "The arena's aim assist and its marker. " + ME,
        "objects": [
            {"prefab": "TargetMarker", "name": "TargetMarker"},
            {"name": "AimAssist", "components": [{"type": "AimAssistController", "targetIcon": "TargetMarker"}]},
        ],
    }


def bomb_sample():
    """A bomb among zombies under the arena's camera, with the marker over one of them."""
    zombies = []
    for i, (x, z) in enumerate([(2.2, 1.2), (-1.8, 2.0), (0.6, 3.4), (3.6, -0.8), (-3.2, -0.4), (7.5, 4.0)]):
        body = ["Bellhop", "Farmer", "Prisoner", "Trucker", "Tourist", "Pilot"][i]
        zombies.append({"prefab": "zombies/" + body, "name": body, "position": [x, 0, z]})
    return {
        "comment": "A planted bomb going off among zombies, under the arena's camera; the aim marker names the "
                   "zombie nearest the player, and a bear trap waits on one zombie's way. Open with --scene-file tests/scenes/BombSample.json: the blast is "
                   "at frame 150. " + ME,
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9.5, -7.5], "rotation": [52, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 40}]},
            {"name": "Environment", "components": [{
                "type": "RenderEnvironment", "ambientLight": "#4a5068", "ambientGroundColor": "#2e2a26",
                "fogColor": "#20232c", "fogStartDistance": 30, "fogEndDistance": 90, "skyTopColor": "#0d1322",
                "skyHorizonColor": "#2a2c38", "skyGroundColor": "#1a1816"}]},
            {"name": "Moon", "rotation": [50, -30, 0],
             "components": [{"type": "Light", "lightType": "Directional", "color": "#b8c4e0", "intensity": 0.6,
                             "shadows": "Soft"}]},
            {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "BoxCollider", "size": [60, 1, 60]},
                {"type": "MeshRenderer", "mesh": "Cube", "meshScale": [60, 1, 60],
                 "sharedMaterial": {"color": "#3c4236"}, "castShadows": False}]},
            {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -3.5], "components": [
                {"type": "MeshRenderer", "mesh": "Cylinder", "meshOffset": [0, 0.9, 0], "meshScale": [0.6, 0.9, 0.6],
                 "sharedMaterial": {"color": "#d8c070"}}]},
            {"name": "Zombies", "children": zombies},
            {"prefab": "Bomb", "name": "Bomb", "position": [0, 0, 0]},
            # On the way of the zombie coming from the left.
            {"prefab": "BearTrap", "name": "BearTrap", "position": [-1.6, 0, -1.95]},
            {"prefab": "TargetMarker", "name": "TargetMarker",
             "overrides": {".": {"TargetIconController": {"targetToFollow": "Zombies/Pilot", "offset": [0, 2.9, 0]}}}},
        ],
    }


def beep_sound():
    return {
        "comment": "The bomb's tick: a short, bright electronic beep over a dry click. " + ME,
        "volume": 0.6,
        "voices": [
            {"wave": "square", "frequency": 1760, "duty": 0.4, "volume": 0.5,
             "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0.5, "hold": 0.05, "release": 0.04},
             "filters": [{"type": "lowpass", "frequency": 5000}]},
            {"wave": "sine", "frequency": 3520, "volume": 0.2,
             "envelope": {"attack": 0.001, "decay": 0.06, "sustain": 0.0, "release": 0.02}},
            {"wave": "noise", "volume": 0.25, "seed": 5,
             "envelope": {"attack": 0.0, "decay": 0.012, "sustain": 0.0, "release": 0.01},
             "filters": [{"type": "highpass", "frequency": 2500}]},
        ],
    }


def main():
    write("assets/models/Bomb.json", bomb_model())
    write("assets/models/BombScorch.json", scorch_model())
    write("assets/models/BearTrap.json", bear_trap_model())
    write("assets/models/TargetMarker.json", target_marker_model())
    write("assets/anims/combat/Bomb.json", bomb_animator())
    write("assets/anims/combat/BearTrap.json", bear_trap_animator())
    write("assets/prefabs/Bomb.json", bomb_prefab())
    write("assets/prefabs/BearTrap.json", bear_trap_prefab())
    write("assets/prefabs/TargetMarker.json", target_marker_prefab())
    write("assets/scenes/parts/ArenaCombat.json", arena_combat_part())
    write("assets/sounds/bomb_beep.json", beep_sound())
    write("tests/scenes/BombSample.json", bomb_sample())
    print("wrote the bomb, the bear trap, the aim marker and the arena's combat part")


if __name__ == "__main__":
    main()
