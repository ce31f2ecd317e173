#!/usr/bin/env python3
"""Writes the arena's yard and spawn points (scene parts the hand-made arena scene
"Main" lists), the HUD's sticks, hearts and ammo (a prefab), the bullet prefab, the
weapons part of the player (player_weapons(), which tools/gen_player.py puts on the
player), the weapon models, the player's animations, the heart pictures and the debug target
scene. Numbers that make the game feel the way it does live here, next to what they
shape. Every file it writes is its own and is rewritten whole; OUTPUTS lists them."""
import math

from gen_weapons import WEAPONS, hand_sockets, melee_object
from assetfiles import png, write

# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = [
    "assets/models/Survivor.json", "assets/models/Minigun.json", "assets/models/Shotgun.json",
    "assets/models/Flamethrower.json", "assets/models/Kalashnikov.json", "assets/models/WreckedCar.json",
    "assets/models/FencePanel.json",
    "assets/anims/player/Player.json", "assets/anims/player/clips/*.json",
    "assets/prefabs/PlayerBullet.json", "assets/prefabs/Cameras.json",
    "assets/prefabs/ui/Hud.json",
    "assets/scenes/parts/ArenaYard.json", "assets/scenes/parts/ArenaSpawnPoints.json",
    "assets/ui/heart_full.png", "assets/ui/heart_empty.png", "assets/ui/ammo_round.png",
    "tests/scenes/PlayerTargets.json",
]



def heart(fill, edge):
    def inside(x, y, grow=0.0):
        u = (x - 15.5) / 14.0
        v = (15.0 - y) / 14.0 + 0.15
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= grow
    def px(x, y):
        if inside(x, y, -0.02):
            return fill
        if inside(x, y, 0.02):
            return edge
        return (0, 0, 0, 0)
    return px


def ammo_round(x, y):
    """A standing cartridge: a copper bullet on a brass case with a darker rim, lit from the left."""
    def shade(c, k):
        return tuple(max(0, min(255, int(v * k))) for v in c) + (255,)
    light = 1.15 - 0.5 * (x / 13.0)
    cx = 6.5
    if y < 12:  # the bullet: an ogive narrowing to the tip
        half = 1.0 + 4.5 * math.sqrt(max(0.0, y / 12.0))
        if abs(x - cx) <= half:
            return shade((196, 112, 60), light)
        return (0, 0, 0, 0)
    if y < 13:  # case mouth
        return shade((150, 112, 40), light) if 1 <= x <= 12 else (0, 0, 0, 0)
    if y < 32:
        return shade((222, 178, 72), light) if 1 <= x <= 12 else (0, 0, 0, 0)
    if y < 33:  # extractor groove
        return shade((120, 92, 36), light) if 2 <= x <= 11 else (0, 0, 0, 0)
    return shade((200, 158, 64), light) if 0 <= x <= 13 else (0, 0, 0, 0)


# ------------------------------------------------------------------ models
def part(name, prim, pos, scale, mat, parent=None, offset=None, rot=None):
    p = {"name": name, "primitive": prim, "position": pos, "meshScale": scale, "material": mat}
    if parent:
        p["parent"] = parent
    if offset:
        p["meshOffset"] = offset
    if rot:
        p["meshRotation"] = rot
    return p


def survivor():
    m = {"Skin": {"color": "#d2a07c"}, "Hair": {"color": "#3b2a1e"}, "Jacket": {"color": "#5f6b3a"},
         "Vest": {"color": "#3e4a52"}, "Trousers": {"color": "#394454"}, "Boots": {"color": "#2b231c"},
         "Pack": {"color": "#7a5a34"}, "Band": {"color": "#b33a2e"}}
    P = [
        part("Hips", "Cube", [0, 1.0, 0], [0.38, 0.2, 0.24], "Trousers"),
        part("Torso", "Cube", [0, 0.1, 0], [0.44, 0.54, 0.27], "Jacket", "Hips", [0, 0.28, 0]),
        part("Vest", "Cube", [0, 0.3, 0.02], [0.46, 0.34, 0.29], "Vest", "Torso"),
        part("Pack", "Cube", [0, 0.32, -0.2], [0.34, 0.4, 0.16], "Pack", "Torso"),
        part("Head", "Cube", [0, 0.58, 0], [0.27, 0.29, 0.27], "Skin", "Torso", [0, 0.15, 0]),
        part("Hair", "Cube", [0, 0.3, -0.02], [0.29, 0.08, 0.29], "Hair", "Head"),
        part("Headband", "Cube", [0, 0.24, 0], [0.285, 0.04, 0.285], "Band", "Head"),
        part("ArmUpperL", "Cube", [-0.3, 0.5, 0], [0.13, 0.32, 0.14], "Jacket", "Torso", [0, -0.15, 0]),
        part("ArmLowerL", "Cube", [0, -0.3, 0], [0.11, 0.3, 0.12], "Skin", "ArmUpperL", [0, -0.14, 0]),
        part("HandL", "Cube", [0, -0.3, 0], [0.1, 0.11, 0.1], "Skin", "ArmLowerL", [0, -0.05, 0]),
        part("ArmUpperR", "Cube", [0.3, 0.5, 0], [0.13, 0.32, 0.14], "Jacket", "Torso", [0, -0.15, 0]),
        part("ArmLowerR", "Cube", [0, -0.3, 0], [0.11, 0.3, 0.12], "Skin", "ArmUpperR", [0, -0.14, 0]),
        part("HandR", "Cube", [0, -0.3, 0], [0.1, 0.11, 0.1], "Skin", "ArmLowerR", [0, -0.05, 0]),
        part("LegUpperL", "Cube", [-0.11, -0.05, 0], [0.16, 0.45, 0.17], "Trousers", "Hips", [0, -0.22, 0]),
        part("LegLowerL", "Cube", [0, -0.45, 0], [0.14, 0.42, 0.15], "Trousers", "LegUpperL", [0, -0.21, 0]),
        part("FootL", "Cube", [0, -0.42, 0], [0.15, 0.09, 0.28], "Boots", "LegLowerL", [0, -0.04, 0.05]),
        part("LegUpperR", "Cube", [0.11, -0.05, 0], [0.16, 0.45, 0.17], "Trousers", "Hips", [0, -0.22, 0]),
        part("LegLowerR", "Cube", [0, -0.45, 0], [0.14, 0.42, 0.15], "Trousers", "LegUpperR", [0, -0.21, 0]),
        part("FootR", "Cube", [0, -0.42, 0], [0.15, 0.09, 0.28], "Boots", "LegLowerR", [0, -0.04, 0.05]),
    ]
    return {"materials": m, "parts": P}


def weapon_models():
    metal = {"color": "#3c3f44"}
    dark = {"color": "#22242a"}
    wood = {"color": "#7a4f2b"}
    tank = {"color": "#b3432c"}
    brass = {"color": "#b08a3a"}
    return {
        "Minigun": {"materials": {"Metal": metal, "Dark": dark, "Brass": brass}, "parts": [
            part("Body", "Cube", [0, 0, 0.05], [0.16, 0.18, 0.4], "Dark"),
            part("Drum", "Cylinder", [0, -0.12, -0.05], [0.2, 0.08, 0.2], "Brass", rot=[0, 0, 90]),
            part("Barrels", "Cylinder", [0, 0, 0.45], [0.12, 0.32, 0.12], "Metal", rot=[90, 0, 0]),
            part("Grip", "Cube", [0, 0.14, -0.05], [0.05, 0.1, 0.2], "Metal")]},
        "Shotgun": {"materials": {"Metal": metal, "Wood": wood}, "parts": [
            part("Stock", "Cube", [0, -0.02, -0.22], [0.07, 0.12, 0.3], "Wood"),
            part("Body", "Cube", [0, 0, 0.02], [0.08, 0.1, 0.22], "Metal"),
            part("Barrel", "Cylinder", [0, 0.02, 0.38], [0.06, 0.26, 0.06], "Metal", rot=[90, 0, 0]),
            part("Pump", "Cube", [0, -0.04, 0.3], [0.08, 0.06, 0.16], "Wood")]},
        "Flamethrower": {"materials": {"Metal": metal, "Tank": tank, "Dark": dark}, "parts": [
            part("Body", "Cube", [0, 0, 0.05], [0.1, 0.12, 0.34], "Dark"),
            part("Tank", "Cylinder", [0, -0.14, 0.0], [0.14, 0.14, 0.14], "Tank", rot=[90, 0, 0]),
            part("Nozzle", "Cylinder", [0, 0.01, 0.35], [0.07, 0.14, 0.07], "Metal", rot=[90, 0, 0])]},
        "Kalashnikov": {"materials": {"Metal": metal, "Wood": wood}, "parts": [
            part("Stock", "Cube", [0, -0.02, -0.24], [0.06, 0.11, 0.26], "Wood"),
            part("Body", "Cube", [0, 0, 0.04], [0.07, 0.1, 0.3], "Metal"),
            part("Magazine", "Cube", [0, -0.12, 0.08], [0.05, 0.16, 0.08], "Metal", rot=[-15, 0, 0]),
            part("Handguard", "Cube", [0, 0, 0.26], [0.07, 0.07, 0.14], "Wood"),
            part("Barrel", "Cylinder", [0, 0.01, 0.42], [0.03, 0.12, 0.03], "Metal", rot=[90, 0, 0])]},
        "WreckedCar": {"materials": {"Paint": {"color": "#6d3a2e"}, "Rust": {"color": "#5a3b24"},
                                     "Glass": {"color": "#2c3540"}, "Tyre": {"color": "#1c1c1c"}}, "parts": [
            part("Chassis", "Cube", [0, 0.55, 0], [1.8, 0.6, 4.2], "Paint"),
            part("Cabin", "Cube", [0, 1.1, -0.3], [1.6, 0.55, 2.0], "Rust", rot=[0, 0, 3]),
            part("Windscreen", "Cube", [0, 1.12, 0.72], [1.5, 0.45, 0.06], "Glass", rot=[-25, 0, 0]),
            part("WheelFL", "Cylinder", [0.85, 0.32, 1.3], [0.6, 0.12, 0.6], "Tyre", rot=[0, 0, 90]),
            part("WheelFR", "Cylinder", [-0.85, 0.25, 1.3], [0.6, 0.12, 0.6], "Tyre", rot=[0, 0, 80]),
            part("WheelRL", "Cylinder", [0.85, 0.32, -1.3], [0.6, 0.12, 0.6], "Tyre", rot=[0, 0, 90])]},
        "FencePanel": {"materials": {"Post": {"color": "#6b6b66"}, "Mesh": {"color": "#8d8f88"}}, "parts": [
            part("PostA", "Cube", [-3.0, 1.0, 0], [0.12, 2.0, 0.12], "Post"),
            part("PostB", "Cube", [3.0, 1.0, 0], [0.12, 2.0, 0.12], "Post"),
            part("RailTop", "Cube", [0, 1.95, 0], [6.0, 0.06, 0.06], "Post"),
            part("Mesh", "Cube", [0, 1.0, 0], [6.0, 1.8, 0.02], "Mesh")]},
    }


# ------------------------------------------------------------------ animations
def clip(name, length, loop, curves, events=None):
    c = {"name": name, "length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = events
    return c


def rot(path, keys):
    return {"path": path, "property": "localRotation", "keys": keys}


def player_anims():
    arms_forward = [rot("Hips/Torso/ArmUpperR", [[0, -80, 0, 0], [1, -80, 0, 0]]),
                    rot("Hips/Torso/ArmUpperL", [[0, -70, 25, 0], [1, -70, 25, 0]])]
    idle = clip("Idle", 2.0, True, [
        rot("Hips/Torso", [[0, 0, 0, 0], [1, 2, 0, 0], [2, 0, 0, 0]]),
        rot("Hips/Torso/Head", [[0, 0, 0, 0], [1, -2, 4, 0], [2, 0, 0, 0]])] + arms_forward)
    run = clip("Run", 0.6, True, [
        {"path": "Hips", "property": "localPosition", "keys": [[0, 0, 1, 0], [0.15, 0, 1.06, 0], [0.3, 0, 1, 0], [0.45, 0, 1.06, 0], [0.6, 0, 1, 0]]},
        rot("Hips/Torso", [[0, 8, 0, 0], [0.6, 8, 0, 0]]),
        rot("Hips/LegUpperL", [[0, 35, 0, 0], [0.3, -35, 0, 0], [0.6, 35, 0, 0]]),
        rot("Hips/LegUpperR", [[0, -35, 0, 0], [0.3, 35, 0, 0], [0.6, -35, 0, 0]]),
        rot("Hips/LegUpperL/LegLowerL", [[0, 10, 0, 0], [0.15, 50, 0, 0], [0.3, 5, 0, 0], [0.6, 10, 0, 0]]),
        rot("Hips/LegUpperR/LegLowerR", [[0, 5, 0, 0], [0.3, 10, 0, 0], [0.45, 50, 0, 0], [0.6, 5, 0, 0]])] + arms_forward)
    shoot = clip("Shoot", 0.2, True, [
        rot("Hips/Torso/ArmUpperR", [[0, -85, 0, 0], [0.05, -78, 0, 0], [0.2, -85, 0, 0]]),
        rot("Hips/Torso/ArmUpperL", [[0, -75, 25, 0], [0.05, -70, 25, 0], [0.2, -75, 25, 0]]),
        rot("Hips/Torso", [[0, 4, 0, 0], [0.05, 1, 0, 0], [0.2, 4, 0, 0]])])
    # A flat slash from the right shoulder across the body: wind up, strike, recover.
    # The blade's damage window (guns/Katana's swing, gen_weapons.melee_object) opens at
    # the strike, 0.1 s in, and closes as the arm crosses, 0.3 s in.
    melee = clip("Melee", 0.45, False, [
        rot("Hips/Torso", [[0, 4, -35, 0], [0.1, 6, -40, 0], [0.22, 8, 35, 0], [0.3, 6, 45, 0], [0.45, 0, 0, 0]]),
        rot("Hips/Torso/ArmUpperR", [[0, -120, 0, 55], [0.1, -130, 0, 70], [0.22, -85, 0, -20], [0.3, -70, 0, -45],
                                     [0.45, -80, 0, 0]]),
        rot("Hips/Torso/ArmUpperR/ArmLowerR", [[0, -30, 0, 0], [0.1, -45, 0, 0], [0.22, -5, 0, 0], [0.45, 0, 0, 0]]),
        rot("Hips/Torso/ArmUpperL", [[0, -40, 0, -20], [0.22, -30, 0, 10], [0.45, -70, 25, 0]]),
        rot("Hips/LegUpperR", [[0, -15, 0, 0], [0.22, 10, 0, 0], [0.45, 0, 0, 0]])])
    death = clip("Death", 1.0, False, [
        {"path": "Hips", "property": "localPosition", "keys": [[0, 0, 1, 0], [0.6, 0, 0.35, -0.3], [1, 0, 0.2, -0.5]]},
        rot("Hips", [[0, 0, 0, 0], [0.6, -70, 0, 0], [1, -88, 0, 0]]),
        rot("Hips/Torso/ArmUpperR", [[0, -80, 0, 0], [1, -160, 0, 30]]),
        rot("Hips/Torso/ArmUpperL", [[0, -70, 25, 0], [1, -150, 0, -30]])])
    controller = {
        "comment": "The survivor: idle, running legs, firing arms, a melee swing and death.",
        "parameters": [{"name": "IsRunning", "type": "Bool"}, {"name": "IsShooting", "type": "Bool"},
                       {"name": "IsMeleeAttacking", "type": "Trigger"}, {"name": "IsDead", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"},
                   {"name": "Shoot", "clip": "Shoot"}, {"name": "Melee", "clip": "Melee"},
                   {"name": "Dead", "clip": "Death"}],
        "transitions": [
            {"from": "Idle", "to": "Run", "conditions": [{"mode": "If", "parameter": "IsRunning"}], "duration": 0.1},
            {"from": "Run", "to": "Idle", "conditions": [{"mode": "IfNot", "parameter": "IsRunning"}], "duration": 0.15},
            {"from": "Idle", "to": "Shoot", "conditions": [{"mode": "If", "parameter": "IsShooting"}], "duration": 0.05},
            {"from": "Shoot", "to": "Idle", "conditions": [{"mode": "IfNot", "parameter": "IsShooting"}], "duration": 0.1},
            {"from": "Any State", "to": "Melee", "conditions": [{"mode": "If", "parameter": "IsMeleeAttacking"}], "duration": 0.05, "canTransitionToSelf": False},
            {"from": "Melee", "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1},
            {"from": "Any State", "to": "Dead", "conditions": [{"mode": "If", "parameter": "IsDead"}], "duration": 0.1, "canTransitionToSelf": False}],
    }
    controller["clips"] = [f"player/clips/{c['name']}" for c in (idle, run, shoot, melee, death)]
    return controller, [idle, run, shoot, melee, death]


# ------------------------------------------------------------------ prefabs
def particles_muzzle():
    return {"type": "ParticleSystem",
            "main": {"duration": 0.05, "loop": False, "playOnAwake": False, "startLifetime": [0.04, 0.08],
                     "startSpeed": [1, 3], "startSize": [0.45, 0.7], "startColor": [1, 0.85, 0.4, 1],
                     "simulationSpace": "Local", "maxParticles": 20},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": [4, 6]}]},
            "shape": {"shapeType": "Cone", "angle": 20, "radius": 0.02},
            "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": [1, 1, 0.7, 1]}, {"time": 1, "color": [1, 0.4, 0.1, 0]}]}},
            "renderer": {"blendMode": "Additive"}}


def shells():
    return {"type": "ParticleSystem",
            "main": {"duration": 0.05, "loop": False, "playOnAwake": False, "startLifetime": [0.5, 0.8],
                     "startSpeed": [1.5, 2.5], "startSize": [0.04, 0.06], "startColor": "#d8b04a",
                     "gravityModifier": 1, "simulationSpace": "World", "maxParticles": 40},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]},
            "shape": {"shapeType": "Cone", "angle": 25, "radius": 0.01, "rotation": [0, 90, 0]}}


def sound(name, clip, volume=0.8):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": False,
                                          "volume": volume, "spatialBlend": 0}]}


# The weapon models' layout: barrel points, shot sound and its volume. Their numbers
# (damage, rate, push, spread, clip, reload) are the records in assets/data/guns/.
GUNS = {
    "Minigun": dict(barrels=[[0, 0, 0.62]], sound="sounds/shot_minigun", volume=0.55),
    "Shotgun": dict(barrels=[[-0.06, 0.02, 0.52], [-0.03, 0.02, 0.52], [0, 0.02, 0.52], [0.03, 0.02, 0.52], [0.06, 0.02, 0.52]],
                    sound="sounds/shot_shotgun", volume=0.9),
    "Kalashnikov": dict(barrels=[[0, 0.01, 0.56]], sound="sounds/shot_kalashnikov", volume=0.75),
    "Flamethrower": dict(barrels=[], sound=None, volume=0),
}


def weapon_object(name, active):
    g = GUNS[name]
    base = f"WeaponHolder/{name}"
    children = [{"name": f"Barrel{i}", "position": p} for i, p in enumerate(g["barrels"])]
    tip = g["barrels"][0] if g["barrels"] else [0, 0.01, 0.45]
    children.append({"name": "MuzzleFlash", "position": tip, "components": [particles_muzzle()]})
    if name != "Flamethrower":
        children.append({"name": "Shells", "position": [0.06, 0.03, 0.05], "components": [shells()]})
    sounds = []
    if g["sound"]:
        for i in range(3):
            children.append(sound(f"Shot{i}", g["sound"], g["volume"]))
            sounds.append(f"{base}/Shot{i}")
    children.append(sound("Reload", "sounds/reload", 0.7))
    children.append(sound("Empty", "sounds/empty_click", 0.7))
    gun = {"type": "FlamethrowerController" if name == "Flamethrower" else "GunController",
           "gunData": "guns/" + name,
           "barrelPoints": [f"{base}/Barrel{i}" for i in range(len(g["barrels"]))],
           "particles": f"{base}/MuzzleFlash", "shootingSounds": sounds,
           "emptyClipSound": f"{base}/Empty", "reloadingSound": f"{base}/Reload"}
    if name == "Flamethrower":
        children.append({"name": "Flame", "tag": "FlamethrowerFlame", "position": tip, "components": [
            {"type": "ParticleSystem",
             "main": {"duration": 0.2, "loop": False, "playOnAwake": False, "startLifetime": [0.5, 0.7],
                      "startSpeed": [9, 11], "startSize": [0.4, 0.6], "startColor": [1, 0.7, 0.2, 1],
                      "gravityModifier": -0.15, "simulationSpace": "World", "maxParticles": 500},
             "emission": {"rateOverTime": 240},
             "shape": {"shapeType": "Cone", "angle": 9, "radius": 0.05},
             "colorOverLifetime": {"enabled": True, "color": {"keys": [
                 {"time": 0, "color": [1, 1, 0.6, 1]}, {"time": 0.4, "color": [1, 0.45, 0.1, 0.85]},
                 {"time": 1, "color": [0.25, 0.1, 0.08, 0]}]}},
             "sizeOverLifetime": {"enabled": True, "size": {"keys": [{"time": 0, "value": 0.5}, {"time": 1, "value": 3.0}]}},
             "collision": {"enabled": True, "lifetimeLoss": 0.5, "bounce": 0.1, "dampen": 0.6,
                           "collidesWith": ["Default", "Ground", "Zombie", "Obstacle"]},
             "renderer": {"blendMode": "Additive"}},
            {"type": "AudioSource", "clip": "sounds/flamethrower_loop", "playOnAwake": False, "loop": True, "volume": 0.6}]})
        gun["flameParticles"] = f"{base}/Flame"
        gun["flameSound"] = f"{base}/Flame"
    return {"name": name, "active": active, "components": [{"type": "Model", "model": name}, gun], "children": children}


def player_weapons(hands, hand_offset=None):
    """The weapons part of the player: the components that carry and switch the weapons and
    the children holding their models and the hand sockets. hands are the paths of the
    bodies' hand parts, one per body (a socket joins each when loaded); hand_offset places
    the fist within the part."""
    weapons = [weapon_object(n, n == "Minigun") for n in ["Minigun", "Shotgun", "Flamethrower", "Kalashnikov"]]
    weapons.append(melee_object("WeaponHolder/Katana"))
    sockets, socket_paths = hand_sockets(hands, "Hands", position=hand_offset)
    components = [
        {"type": "WeaponEquipper", "currentWeapon": "Minigun", "hands": socket_paths,
         "weaponList": [{"weapon": n, "weaponModelRef": f"WeaponHolder/{n}"} for n in WEAPONS],
         "defaultMeleeRotation": [50, 0, 90]},
        {"type": "WeaponHotkeys", "weaponEquipper": "."}]
    children = [{"name": "WeaponHolder", "position": [0.2, 1.2, 0.42], "children": weapons},
                {"name": "Hands", "children": sockets}]
    return dict(components=components, children=children, gun="WeaponHolder/Minigun",
                ammunition=[{"weaponType": "Minigun", "amount": 600}, {"weaponType": "Shotgun", "amount": 36},
                            {"weaponType": "Flamethrower", "amount": 300}, {"weaponType": "Kalashnikov", "amount": 150}])


def bullet_prefab():
    return {
        "comment": "The player's pooled bullet with its tracer; it carries no damage (the zombie applies the gun's). Written by tools/gen_arena.py; do not edit by hand.",
        "name": "PlayerBullet", "tag": "MinigunBullet", "layer": "PlayerBullet",
        "components": [
            {"type": "SphereCollider", "radius": 0.08},
            {"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0, "angularDrag": 0, "constraints": 112,
             "collisionDetectionMode": "ContinuousDynamic"},
            {"type": "BulletScript", "chanceForAdditionalEffect": 20, "lifetime": 3},
            {"type": "MeshRenderer", "mesh": "Sphere", "meshScale": [0.13, 0.13, 0.3],
             "sharedMaterial": {"color": "#ffe28a", "emission": "#ffc040", "unlit": True}},
            {"type": "LineRenderer", "useWorldSpace": False, "positions": [[0, 0, 0], [0, 0, -1.6]],
             "startWidth": 0.09, "endWidth": 0.01, "startColor": [1, 0.9, 0.5, 0.9], "endColor": [1, 0.6, 0.2, 0]}]}


# ------------------------------------------------------------------ the arena yard
HALF = 30.0


def box(name, pos, size, color, layer="Obstacle", rot=None, emission=None):
    mat = {"color": color}
    if emission:
        mat["emission"] = emission
    o = {"name": name, "layer": layer, "position": pos,
         "components": [{"type": "BoxCollider", "size": size},
                        {"type": "MeshRenderer", "mesh": "Cube", "meshScale": size, "sharedMaterial": mat}]}
    if rot:
        o["rotation"] = rot
    return o


def model(name, m, pos, rot=0, scale=None, collider=None, layer="Obstacle"):
    o = {"name": name, "layer": layer, "position": pos, "rotation": [0, rot, 0], "components": [{"type": "Model", "model": m}]}
    if scale:
        o["scale"] = scale
    if collider:
        o["components"].append(collider)
    return o


def decal(name, mesh, x, z, sx, sz, color, yaw=0, lift=0.0):
    """A flat mark on the yard floor: no collider and no shadow, so nothing to walk
    through or hide behind. Later marks sit a hair higher so overlaps never flicker."""
    scale = [round(sx / 10, 4), 1, round(sz / 10, 4)] if mesh == "Plane" else [round(sx, 3), 0.002, round(sz, 3)]
    return {"name": name, "position": [round(x, 2), round(0.003 + lift, 4), round(z, 2)], "rotation": [0, yaw, 0],
            "components": [{"type": "MeshRenderer", "mesh": mesh, "meshScale": scale, "castShadows": False,
                            "sharedMaterial": {"color": color}}]}


def floor_marks():
    """The yard's asphalt: worn patches, oil and blood, puddles, cracks, drains, faded
    parking bays along two sides and litter, seeded so the output is stable."""
    import random
    rnd = random.Random(7)
    out = []
    lift = [0.0]

    def add(name, mesh, x, z, sx, sz, color, yaw=0):
        lift[0] += 0.00005
        out.append(decal(name, mesh, x, z, sx, sz, color, yaw, lift[0]))

    # Resurfaced patches: lighter and darker squares of newer and older asphalt.
    for i, (x, z, sx, sz, c) in enumerate([(-12, 14, 7, 6, "#676152"), (15, -11, 9, 5, "#4f4b40"), (-17, -16, 5, 8, "#625c4e"),
                                           (9, 18, 6, 4, "#524e43"), (20, 6, 4, 6, "#69634f")]):
        add(f"Patch{i}", "Plane", x, z, sx, sz, c, rnd.choice([0, 90]))
    # Two crossing seams where the yard was laid in four slabs.
    add("SeamNS", "Plane", 0, 0, 0.22, 58, "#7d7454")
    add("SeamEW", "Plane", 0, 0, 58, 0.22, "#7d7454")
    # Oil stains: a few overlapping dark discs each, so they read as blots, not coins.
    for i in range(9):
        x, z = rnd.uniform(-25, 25), rnd.uniform(-25, 25)
        for k in range(3):
            d = rnd.uniform(0.7, 1.8) * (1.0 if k == 0 else 0.6)
            add(f"Oil{i}_{k}", "Cylinder", x + rnd.uniform(-0.6, 0.6) * k, z + rnd.uniform(-0.6, 0.6) * k, d, d * rnd.uniform(0.7, 1.0),
                ["#4c4940", "#514d44", "#48453d"][k], rnd.randint(0, 179))
    # Rain puddles, cold and dark, in the low corners of the slabs.
    for i, (x, z) in enumerate([(-21, 7), (6, -21), (22, 21), (-6, 24)]):
        for k in range(4):
            d = rnd.uniform(1.2, 2.6)
            add(f"Puddle{i}_{k}", "Cylinder", x + rnd.uniform(-1.2, 1.2), z + rnd.uniform(-0.8, 0.8), d, d * rnd.uniform(0.6, 0.9),
                "#2f353c", rnd.randint(0, 179))
    # Old blood where others made their stand.
    for i in range(6):
        x, z = rnd.uniform(-18, 18), rnd.uniform(-18, 18)
        for k in range(5):
            d = rnd.uniform(0.25, 0.9) if k else rnd.uniform(0.9, 1.4)
            r = 0 if k == 0 else rnd.uniform(0.5, 1.6)
            a = rnd.uniform(0, 6.283)
            add(f"Blood{i}_{k}", "Cylinder", x + math.cos(a) * r, z + math.sin(a) * r, d, d * rnd.uniform(0.6, 1.0),
                ["#4a1c19", "#3f1815", "#521f1b"][k % 3], rnd.randint(0, 179))
    # Cracks: short zigzags of thin dark strips.
    for i in range(12):
        x, z = rnd.uniform(-27, 27), rnd.uniform(-27, 27)
        heading = rnd.uniform(0, 360)
        for k in range(rnd.randint(3, 5)):
            length = rnd.uniform(0.8, 2.2)
            heading += rnd.uniform(-40, 40)
            h = math.radians(heading)
            cx, cz = x + math.sin(h) * length / 2, z + math.cos(h) * length / 2
            add(f"Crack{i}_{k}", "Plane", cx, cz, rnd.uniform(0.05, 0.1), length, "#2a2824", round(heading) % 360)
            x, z = x + math.sin(h) * length, z + math.cos(h) * length
    # Tyre marks: long pairs of faint dark stripes curving towards the gate gaps.
    for i in range(3):
        x, z = rnd.uniform(-15, 15), rnd.uniform(-15, 15)
        heading = rnd.uniform(0, 360)
        for k in range(4):
            heading += rnd.uniform(4, 10)
            h = math.radians(heading)
            for side in (-0.8, 0.8):
                ox, oz = math.cos(h) * side, -math.sin(h) * side
                add(f"Tyre{i}_{k}_{'l' if side < 0 else 'r'}", "Plane", x + ox + math.sin(h) * 1.5, z + oz + math.cos(h) * 1.5,
                    0.18, 3.1, "#4e4a41", round(heading) % 360)
            x, z = x + math.sin(h) * 3.0, z + math.cos(h) * 3.0
    # Drain covers: a dark rim round a grate.
    for i, (x, z) in enumerate([(-8, -6), (11, 9), (-23, -24), (24, -18)]):
        add(f"Drain{i}", "Cylinder", x, z, 1.1, 1.1, "#2c2b29")
        add(f"Drain{i}Grate", "Plane", x, z, 0.7, 0.7, "#403e3a", 45 * (i % 2))
        for k in range(3):
            add(f"Drain{i}Slot{k}", "Plane", x + (k - 1) * 0.2, z, 0.07, 0.55, "#1e1d1c", 45 * (i % 2))
    # Faded parking bays along the north and south walls.
    for side in (-1, 1):
        zc = side * (HALF - 3.2)
        add(f"BayLine{'N' if side > 0 else 'S'}", "Plane", 0, side * (HALF - 5.4), 40, 0.12, "#8c887a")
        for k in range(-8, 9):
            if rnd.random() < 0.15:  # worn away
                continue
            add(f"Bay{'N' if side > 0 else 'S'}{k + 8}", "Plane", k * 2.5, zc, 0.12, 4.4, "#8c887a")
    # Litter: scraps of paper and dead leaves blown against everything.
    for i in range(40):
        x, z = rnd.uniform(-28, 28), rnd.uniform(-28, 28)
        if rnd.random() < 0.5:
            add(f"Paper{i}", "Plane", x, z, rnd.uniform(0.2, 0.35), rnd.uniform(0.25, 0.4), rnd.choice(["#a7a394", "#9c9686", "#b0a48a"]),
                rnd.randint(0, 179))
        else:
            add(f"Leaf{i}", "Plane", x, z, rnd.uniform(0.12, 0.2), rnd.uniform(0.16, 0.26), rnd.choice(["#6b4f2a", "#7a5a2c", "#5a4424"]),
                rnd.randint(0, 179))
    return [{"name": "FloorMarks", "children": out}]


def environment():
    # Night, as on the start screen: a cold blue ambient low enough for the lamps to make
    # pools, and fog that starts beyond the framed view so it swallows only the far walls.
    objs = [{"name": "Render", "components": [{"type": "RenderEnvironment", "ambientLight": "#323a55",
            "ambientGroundColor": "#26221e", "fogColor": "#2c3246", "fogStartDistance": 24, "fogEndDistance": 62,
            "skyTopColor": "#0c1224", "skyHorizonColor": "#3a4262", "skyGroundColor": "#1c1a18", "shadowDistance": 60}]}]
    objs.append(box("Ground", [0, -0.5, 0], [90, 1, 90], "#4d4a42", layer="Ground"))
    objs.extend(floor_marks())
    walls = {"name": "Walls", "children": []}
    # Concrete walls with gaps filled by fences and wrecked cars.
    segs = []
    for side, (axis, sign) in enumerate([("z", 1), ("z", -1), ("x", 1), ("x", -1)]):
        for k in range(-2, 3):
            c = k * 12.0
            if k in (-1, 1):  # fence panels here, walls elsewhere
                continue
            if axis == "z":
                segs.append(box(f"Wall{side}_{k + 2}", [c, 1.5, sign * (HALF + 0.4)], [12.0, 3, 0.8], "#77736a"))
            else:
                segs.append(box(f"Wall{side}_{k + 2}", [sign * (HALF + 0.4), 1.5, c], [0.8, 3, 12.0], "#77736a"))
        for k in (-1, 1):
            c = k * 12.0
            for j in (-1, 1):
                p = c + j * 3.0  # two 6 m panels close the 12 m gap
                if axis == "z":
                    segs.append(model(f"Fence{side}_{k}_{j}", "FencePanel", [p, 0, sign * (HALF + 0.4)], 0,
                                      collider={"type": "BoxCollider", "center": [0, 1, 0], "size": [6.0, 2.2, 0.3]}))
                else:
                    segs.append(model(f"Fence{side}_{k}_{j}", "FencePanel", [sign * (HALF + 0.4), 0, p], 90,
                                      collider={"type": "BoxCollider", "center": [0, 1, 0], "size": [6.0, 2.2, 0.3]}))
    walls["children"] = segs
    objs.append(walls)
    # Wrecked cars stacked outside the walls, leaning props in the corners only.
    props = {"name": "Props", "children": []}
    cars = [(-36, 8, 75), (37, -14, 100), (12, 36, 10), (-20, -36, 170), (34, 30, 45), (-34, -30, 200)]
    for i, (x, z, r) in enumerate(cars):
        props["children"].append(model(f"WreckedCar{i}", "WreckedCar", [x, 0, z], r,
                                       collider={"type": "BoxCollider", "center": [0, 0.8, 0], "size": [1.9, 1.6, 4.3]}))
    corner = 27.8
    cid = 0
    for sx in (-1, 1):
        for sz in (-1, 1):
            base = [sx * corner, 0, sz * corner]
            props["children"].append(model(f"Crate{cid}", "Crate", base, 15 * sx,
                                           collider={"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1]}))
            props["children"].append(model(f"Barrel{cid}", "Barrel", [base[0] - sx * 1.3, 0, base[2]], 0,
                                           collider={"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.35, "height": 1}))
            props["children"].append(model(f"BarrelB{cid}", "Barrel", [base[0], 0, base[2] - sz * 1.3], 40,
                                           collider={"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.35, "height": 1}))
            props["children"].append(model(f"Debris{cid}", "Rock", [base[0] - sx * 0.8, 0, base[2] - sz * 2.4], 70 * sz, layer="Default"))
            cid += 1
    # Outside the walls: more crates and barrels, seen over the top.
    for i, (x, z) in enumerate([(-33, 20), (33, 5), (5, -33), (-8, 33), (25, -34), (-33, -12)]):
        props["children"].append(model(f"OuterCrate{i}", "Crate", [x, 0, z], 30 * i, scale=[1.4, 1.4, 1.4]))
        props["children"].append(model(f"OuterBarrel{i}", "Barrel", [x + 1.6, 0, z + 0.6], 0))
    objs.append(props)
    objs.append({"name": "NavMesh", "components": [{"type": "NavMeshSurface", "agentRadius": 0.45, "agentHeight": 1.8,
                                                     "agentMaxClimb": 0.3, "agentMaxSlope": 40}]})
    return {"name": "Environment", "children": objs}


def lights():
    # The moon gives the shadows; warm lamps at the corners and along the walls make pools
    # the zombies cross on their way in; a cool fill above the middle keeps the player and
    # the zombies near it readable without washing the floor out.
    ch = [{"name": "Moon", "rotation": [50, -35, 0], "components": [
        {"type": "Light", "lightType": "Directional", "color": "#b9c8f2", "intensity": 0.62, "shadows": "Soft"}]}]
    lamps = [(-27.5, -27.5), (27.5, -27.5), (-27.5, 27.5), (27.5, 27.5)]
    for i, (x, z) in enumerate(lamps):
        ch.append({"name": f"Lamp{i}", "layer": "Obstacle", "position": [x * 1.07, 0, z * 1.07], "components": [
            {"type": "Model", "model": "Lamp"}, {"type": "CapsuleCollider", "center": [0, 2, 0], "radius": 0.15, "height": 4}],
                   "children": [{"name": "Glow", "position": [0, 3.6, 0], "components": [
                       {"type": "Light", "lightType": "Point", "color": "#ffb860", "intensity": 2.6, "range": 16}]}]})
    # Lamps on the four walls light the gaps the zombies come through.
    for i, (x, z) in enumerate([(0, 29.2), (0, -29.2), (29.2, 0), (-29.2, 0)]):
        ch.append({"name": f"WallLamp{i}", "position": [x, 3.25, z], "components": [
            {"type": "MeshRenderer", "mesh": "Cube", "meshScale": [0.5, 0.3, 0.5],
             "sharedMaterial": {"color": "#ffcf7a", "emission": "#ffb347"}}],
                   "children": [{"name": "Glow", "position": [0, 0.2, 0], "components": [
                       {"type": "Light", "lightType": "Point", "color": "#ffb05a", "intensity": 2.0, "range": 12}]}]})
    # Bulbs hung over the open yard (no posts, so nothing new stands in the way): the
    # middle of the yard, where the fighting is, gets warm pools and dark gaps between them.
    for i, (x, z) in enumerate([(-11, -10), (11, -10), (-11, 10), (11, 10)]):
        ch.append({"name": f"HungLamp{i}", "position": [x, 4.2, z], "components": [
            {"type": "MeshRenderer", "mesh": "Sphere", "meshScale": [0.3, 0.3, 0.3], "castShadows": False,
             "sharedMaterial": {"color": "#ffd48a", "emission": "#ffb347", "unlit": True}}],
                   "children": [{"name": "Glow", "position": [0, -0.2, 0], "components": [
                       {"type": "Light", "lightType": "Point", "color": "#ffb45c", "intensity": 2.4, "range": 10}]}]})
    ch.append({"name": "Centre", "position": [0, 7, 0], "components": [
        {"type": "Light", "lightType": "Point", "color": "#8fa6d6", "intensity": 0.45, "range": 22}]})
    return {"name": "Lights", "children": ch}


def spawn_points():
    ch = []
    e = 27.0
    for i, (x, z) in enumerate([(-e, 0), (e, 0), (0, e), (0, -e), (-e, e * 0.5), (e, -e * 0.5), (e * 0.5, e), (-e * 0.5, -e)]):
        ch.append({"name": f"SpawnPoint{i}", "position": [x, 0, z]})
    return {"name": "SpawnPoints", "children": ch}


def rect(anchor, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    r["pivot"] = pivot or [0.5, 0.5]
    return r


def hud(base="HUD/"):
    """The sticks, bomb button, hearts and ammo; references start at `base` (the scene's
    HUD object, or "" inside the HUD prefab)."""
    # Ten hearts in a 330-unit row, so the boss bar in the top middle clears them at 4:3.
    hearts = []
    for i in range(10):
        hearts.append({"name": f"Heart{i}", "components": [rect([0, 1], [28 + i * 32, -30], [30, 30]),
                                                             {"type": "Image", "sprite": "heart_full", "raycastTarget": False}]})
    canvas = {"name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "PlayerInputController", "useLeftJoystick": True, "useRightJoystick": True, "useRotationPlane": False,
         "useFireButton": False, "useBombButton": True, "useInventoryButton": False,
         "movementJoystick": base + "Canvas/MovementStick", "shootingJoystick": base + "Canvas/ShootingStick",
         "bombButton": base + "Canvas/BombButton", "interactionButton": base + "Canvas/InteractionButton"}],
        "children": [
            {"name": "MovementStick", "components": [
                rect([0, 0], [200, 200], [220, 220]), {"type": "Image", "sprite": "ring", "color": "#ffffff55"},
                {"type": "CanvasGroup"},
                {"type": "Joystick", "backgroundImage": base + "Canvas/MovementStick", "joystickImage": base + "Canvas/MovementStick/Knob",
                 "maxJoystickOffset": 2.5, "controllerStick": "Left"}],
             "children": [{"name": "Knob", "components": [rect([0.5, 0.5], [0, 0], [90, 90]),
                                                          {"type": "Image", "sprite": "circle", "color": "#ffffffaa", "raycastTarget": False}]}]},
            {"name": "ShootingStick", "components": [
                rect([1, 0], [-200, 200], [220, 220]), {"type": "Image", "sprite": "ring", "color": "#ff8a6a55"},
                {"type": "CanvasGroup"},
                {"type": "Joystick", "backgroundImage": base + "Canvas/ShootingStick", "joystickImage": base + "Canvas/ShootingStick/Knob",
                 "maxJoystickOffset": 2.5, "controllerStick": "Right"}],
             "children": [{"name": "Knob", "components": [rect([0.5, 0.5], [0, 0], [90, 90]),
                                                          {"type": "Image", "sprite": "circle", "color": "#ffb49aaa", "raycastTarget": False}]}]},
            {"name": "BombButton", "components": [rect([1, 0], [-390, 90], [90, 90]), {"type": "Image", "sprite": "circle", "color": "#2b2e36cc"},
                                                  {"type": "Button"}],
             "children": [{"name": "Label", "components": [rect([0.5, 0.5], [0, 0], [90, 40]),
                                                           {"type": "Text", "phraseKey": "HudBomb", "fontSize": 18, "alignment": "MiddleCenter",
                                                            "color": "#f0e0c0", "raycastTarget": False}]}]},
            # Shown only while something nearby offers an action; above the bomb, in reach of the thumb.
            {"name": "InteractionButton", "components": [rect([1, 0], [-400, 215], [104, 104]),
                                                         {"type": "Image", "sprite": "circle", "color": "#e0a23add"},
                                                         {"type": "Button"}],
             "children": [{"name": "Ring", "components": [rect([0.5, 0.5], [0, 0], [104, 104]),
                                                          {"type": "Image", "sprite": "ring", "color": "#fff1cc", "raycastTarget": False}]},
                          {"name": "Label", "components": [rect([0.5, 0.5], [0, 8], [100, 40]),
                                                           {"type": "Text", "phraseKey": "HudUse", "fontSize": 24, "fontStyle": "Bold",
                                                            "alignment": "MiddleCenter", "color": "#2a1d0c", "raycastTarget": False}]},
                          {"name": "Key", "components": [rect([0.5, 0.5], [0, -22], [100, 24]),
                                                         {"type": "Text", "text": "F / Y", "fontSize": 16, "alignment": "MiddleCenter",
                                                          "color": "#4a3414", "raycastTarget": False}]}]},
            {"name": "Hearts", "components": [rect([0, 1], [0, 0], [350, 60], [0, 1]),
                                              {"type": "PlayerLifeController", "fullHeart": "heart_full", "emptyHeart": "heart_empty",
                                               "lifePoints": [f"{base}Canvas/Hearts/Heart{i}" for i in range(10)]}],
             "children": hearts},
            # The clip and the spare ammunition on a dark backing that keeps them readable
            # over light floor; room is left on the backing's left for the equipped weapon.
            {"name": "Ammo", "components": [rect([1, 1], [-20, -16], [250, 50], [1, 1]),
                                            {"type": "Image", "color": "#10131acc", "raycastTarget": False},
                                            {"type": "AmmoCounterController", "ammoCounter": base + "Canvas/Ammo/Count",
                                             "ammoCounterIcon": base + "Canvas/Ammo/Icon", "reserveCounter": base + "Canvas/Ammo/Reserve"},
                                            {"type": "ReloadingUIIndicator", "reloadingIndicator": base + "Canvas/Ammo/Reload"}],
             "children": [
                 # The weapon in hand, left of the counts; it stays when a blade hides them.
                 {"name": "Weapon", "components": [rect([0, 0.5], [36, 0], [62, 26]),
                                                   {"type": "EquippedWeaponIcon", "weaponIcon": base + "Canvas/Ammo/Weapon/Icon",
                                                    "weaponSprites": [f"weapons/{n}" for n in WEAPONS]}],
                  "children": [{"name": "Icon", "components": [rect([0.5, 0.5], [0, 0], [62, 26]),
                                                               {"type": "Image", "sprite": "weapons/Minigun", "preserveAspect": True,
                                                                "raycastTarget": False}]}]},
                 {"name": "Icon", "components": [rect([0, 0.5], [74, 0], [14, 36]),
                                                 {"type": "Image", "sprite": "ammo_round", "raycastTarget": False}]},
                 # The clip count ends where the spare count begins, whatever its width.
                 {"name": "Count", "components": [rect([0, 0.5], [160, 0], [72, 44], [1, 0.5]),
                                                  {"type": "Text", "text": "200", "fontSize": 32, "fontStyle": "Bold", "alignment": "MiddleRight",
                                                   "color": "#f4f0e6", "raycastTarget": False}]},
                 {"name": "Reserve", "components": [rect([0, 0.5], [166, -2], [80, 40], [0, 0.5]),
                                                    {"type": "Text", "text": "/ 0", "fontSize": 22, "alignment": "MiddleLeft",
                                                     "color": "#b9b4a8", "raycastTarget": False}]},
                 {"name": "Reload", "components": [rect([0, 0.5], [74, 0], [44, 44]),
                                                   {"type": "Image", "sprite": "ring", "color": "#f4c04a", "imageType": "Filled",
                                                    "fillMethod": "Radial360", "raycastTarget": False}]}]}]}
    return {"name": "HUD", "children": [canvas]}


def pools():
    return {"name": "PooledObjects", "components": [
        {"type": "PooledObjects", "playerBullets": "PooledObjects/PlayerBullets", "pools": ["PooledObjects/PlayerBullets"]}],
        "children": [{"name": "PlayerBullets", "components": [
            {"type": "ObjectPool", "objectTemplate": "prefab:PlayerBullet", "amountOfObjects": 80}]}]}


# The overhead view, as the three numbers a player would tune: how far the camera is from
# the point it looks at, how steeply it looks down and its vertical field of view. The
# point looked at sits a little behind the player (towards the camera), because a tilted
# view sees further ahead than behind; so framed, 9 to 11 m of yard show on every side of
# the player at 16:9 (9.5 m left and right at 4:3), and the player stands ~1.5 times as
# tall as in a view that shows the whole yard.
CAMERA_DISTANCE = 20.0
CAMERA_PITCH = 52.0
CAMERA_FOV = 40.0
CAMERA_LOOK_BEHIND = 1.8


def camera_offsets():
    pitch = math.radians(CAMERA_PITCH)
    look = [0.0, 0.0, -CAMERA_LOOK_BEHIND]
    offset = [0.0, round(CAMERA_DISTANCE * math.sin(pitch), 3),
              round(look[2] - CAMERA_DISTANCE * math.cos(pitch), 3)]
    return offset, look


def cameras_prefab():
    """The overhead camera that follows the player, shared by the arena and the practice scene."""
    offset, look = camera_offsets()
    return generated("The overhead camera that follows the player.", {"name": "Cameras", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": offset, "rotation": [CAMERA_PITCH, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": CAMERA_FOV, "farClipPlane": 200},
                        {"type": "FollowingCamera", "cameraOffset": offset, "lookAtOffset": look},
                        {"type": "AudioListener"}],
         # A faint cold light carried with the camera: what is near the player stays readable
         # at night while the far yard falls off into the dark.
         "children": [{"name": "Fill", "components": [
             {"type": "Light", "lightType": "Point", "color": "#a9b8e0", "intensity": 0.55, "range": 30}]}]}]})


def generated(comment, doc):
    """Puts the note saying who writes the file first."""
    return {"comment": comment + " Written by tools/gen_arena.py; do not edit by hand.", **doc}


def yard_part():
    return generated("The arena yard: about 60 x 60 m of open floor inside walls, fences and wrecked cars, props in the "
                     "corners and outside, lit by the moon and four lamps.", {"objects": [environment(), lights()]})


def spawn_points_part():
    return generated("Where the arena's zombies may rise, around the edge of the yard.", {"objects": [spawn_points()]})


def hud_prefab():
    return generated("The player's HUD: movement and shooting sticks, the bomb button, the interaction button (shown while something offers an action), hearts and ammo. The arena "
                     "scene adds its own panel under the canvas.", hud(base=""))


def targets_scene():
    dummies = []
    for i, (x, z) in enumerate([(-6, 8), (-2, 10), (2, 10), (6, 8), (0, 14)]):
        dummies.append({"name": f"Dummy{i}", "tag": "Zombie", "layer": "Zombie", "position": [x, 0, z],
                        "components": [{"type": "Model", "model": "Figure"},
                                       {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}]})
    env = {"name": "Environment", "children": [
        {"name": "Render", "components": [{"type": "RenderEnvironment", "ambientLight": "#5c6478"}]},
        box("Ground", [0, -0.5, 0], [70, 1, 70], "#55604a", layer="Ground"),  # fills the overhead view
        box("BackWall", [0, 1.5, 18], [20, 3, 0.8], "#77736a"), ] + dummies}
    return {"comment": "Shooting practice before zombies exist: the player, its HUD and pools, a floor and five standing dummies. Open with --scene tests/scenes/PlayerTargets.json.",
            "objects": [{"name": "GameInit", "components": [{"type": "GameInitController"}]}, env, lights(),
                        {"name": "Player", "prefab": "Player", "position": [0, 0, 0]}, {"prefab": "Cameras"}, hud(), pools()]}


def main():
    write("assets/models/Survivor.json", survivor())
    for n, m in weapon_models().items():
        write(f"assets/models/{n}.json", m)
    ctrl, clips = player_anims()
    write("assets/anims/player/Player.json", ctrl)
    for c in clips:
        write(f"assets/anims/player/clips/{c['name']}.json", c)
    write("assets/prefabs/PlayerBullet.json", bullet_prefab())
    write("assets/scenes/parts/ArenaYard.json", yard_part())
    write("assets/scenes/parts/ArenaSpawnPoints.json", spawn_points_part())
    write("assets/prefabs/ui/Hud.json", hud_prefab())
    write("assets/prefabs/Cameras.json", cameras_prefab())
    write("tests/scenes/PlayerTargets.json", targets_scene())
    png("assets/ui/heart_full.png", 32, 32, heart((214, 48, 49, 255), (90, 16, 20, 255)))
    png("assets/ui/heart_empty.png", 32, 32, heart((40, 36, 40, 150), (200, 190, 190, 255)))
    png("assets/ui/ammo_round.png", 14, 36, ammo_round)


if __name__ == "__main__":
    main()
