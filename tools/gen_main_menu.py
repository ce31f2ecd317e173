#!/usr/bin/env python3
"""Writes the start scene: a moonlit graveyard with a few zombies and the title panel.

Run from the repository root:  python3 tools/gen_main_menu.py
Outputs assets/scenes/MainMenu.json and assets/anims/menu/Standing.json.
"""
import json
import math
import os
import random

# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = ["assets/scenes/MainMenu.json", "assets/anims/menu/Standing.json"]

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
rng = random.Random(7)


def obj(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, components=(), children=(), **extra):
    o = {"name": name, "position": [round(v, 3) for v in pos]}
    if any(rot):
        o["rotation"] = [round(v, 2) for v in rot]
    if scale:
        o["scale"] = [round(v, 3) for v in scale]
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def mesh(primitive, color, shadows=True, **more):
    m = {"type": "MeshRenderer", "mesh": primitive, "sharedMaterial": dict({"color": color}, **more)}
    if not shadows:
        m["castShadows"] = False
    return m


def grave(i, x, z):
    tilt = rng.uniform(-9, 9)
    kind = rng.choice(["slab", "slab", "cross", "round"])
    stone = rng.choice(["#6d6f72", "#5f6266", "#77787a", "#585b5e"])
    parts = []
    if kind == "cross":
        parts += [obj("Post", (0, 0.55, 0), scale=(0.14, 1.1, 0.14), components=[mesh("Cube", stone)]),
                  obj("Arm", (0, 0.78, 0), scale=(0.6, 0.13, 0.14), components=[mesh("Cube", stone)])]
    elif kind == "round":
        parts += [obj("Slab", (0, 0.4, 0), scale=(0.6, 0.8, 0.16), components=[mesh("Cube", stone)]),
                  obj("Top", (0, 0.8, 0), rot=(90, 0, 0), scale=(0.6, 0.16, 0.6), components=[mesh("Cylinder", stone)])]
    else:
        parts += [obj("Slab", (0, 0.45, 0), scale=(0.7, 0.9, 0.18), components=[mesh("Cube", stone)])]
    parts.append(obj("Mound", (0, 0.06, -0.75), scale=(0.8, 0.12, 1.4), components=[mesh("Cube", "#3b3227")]))
    return obj("Grave %d" % i, (x, 0, z), rot=(tilt * 0.4, rng.uniform(-12, 12), tilt), children=parts)


def dead_tree(name, x, z, height):
    trunk = "#3a3028"
    branches = []
    for k in range(4):
        ang = k * 90 + rng.uniform(-30, 30)
        branches.append(obj("Branch %d" % k, (0, height * (0.55 + 0.1 * k), 0), rot=(0, ang, rng.uniform(35, 60)),
                            children=[obj("Limb", (0, 0.45, 0), scale=(0.08, 0.9, 0.08),
                                          components=[mesh("Cylinder", trunk)])]))
    return obj(name, (x, 0, z), rot=(0, rng.uniform(0, 360), rng.uniform(-4, 4)), children=[
        obj("Trunk", (0, height / 2, 0), scale=(0.28, height / 2, 0.28), components=[mesh("Cylinder", trunk)])
    ] + branches)


def fence(x0, x1, z):
    posts = []
    n = int((x1 - x0) / 1.2)
    for k in range(n + 1):
        x = x0 + k * (x1 - x0) / n
        posts.append(obj("Post %d" % k, (x, 0.6, z), rot=(rng.uniform(-5, 5), 0, rng.uniform(-6, 6)),
                         scale=(0.08, 1.2, 0.08), components=[mesh("Cube", "#2b2b2e")]))
    posts.append(obj("Rail", ((x0 + x1) / 2, 1.0, z), scale=(x1 - x0, 0.05, 0.05), components=[mesh("Cube", "#2b2b2e")]))
    return obj("Fence", children=posts)


def text(name, anchor_min, anchor_max, pos, size, font, color, key=None, plain=None, bold=False, align="MiddleCenter"):
    t = {"type": "Text", "fontSize": font, "alignment": align, "color": color, "raycastTarget": False}
    if key:
        t["phraseKey"] = key
    if plain:
        t["text"] = plain
    if bold:
        t["fontStyle"] = "Bold"
    return obj(name, components=[
        {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
         "anchoredPosition": pos, "sizeDelta": size}, t])


def button(name, pos, key, method, color):
    return obj(name, components=[
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": pos, "sizeDelta": [300, 62]},
        {"type": "Image", "color": color},
        {"type": "Button", "onClickCalls": [{"target": "Menu", "method": method}]}],
        children=[text("Label", [0, 0], [1, 1], [0, 0], [0, 0], 26, "#f2efe6", key=key, bold=True)])


def scene():
    objects = [
        obj("GameInit", components=[{"type": "GameInitController"}]),
        obj("Menu", components=[{"type": "MenuShortcuts", "loadingScreen": "Canvas/Loading"}]),
        obj("Main Camera", (0.6, 1.7, -6.2), rot=(6, -6, 0), tag="MainCamera",
            components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 120}]),
        obj("Environment", components=[{"type": "RenderEnvironment", "ambientLight": "#3d4660",
                                        "ambientGroundColor": "#24201c", "fogColor": "#39405a",
                                        "fogStartDistance": 8, "fogEndDistance": 45,
                                        "skyTopColor": "#0c1224", "skyHorizonColor": "#3f4866",
                                        "skyGroundColor": "#1c1a18"}]),
        obj("Moon", rot=(32, 28, 0), components=[
            {"type": "Light", "lightType": "Directional", "color": "#c4d2f0", "intensity": 0.75, "shadows": "Soft"}]),
        obj("Moon Disc", (-17, 12, 32), scale=(3.2, 3.2, 3.2),
            components=[mesh("Sphere", "#f0ecd8", shadows=False, emission="#d8d4c0", unlit=True)]),
        obj("Ground", scale=(60, 1, 60), components=[mesh("Plane", "#39402f", shadows=False)]),
        obj("Path", (0, 0.01, 4), scale=(2.2, 1, 30), components=[mesh("Plane", "#4a4236", shadows=False)]),
        obj("Lantern", (2.9, 0, 1.2), children=[
            obj("Pole", (0, 1.1, 0), scale=(0.07, 2.2, 0.07), components=[mesh("Cube", "#1f1f22")]),
            obj("Lamp", (0, 2.25, 0), scale=(0.22, 0.3, 0.22),
                components=[mesh("Cube", "#ffcf7a", shadows=False, emission="#ffb347", unlit=True)]),
            obj("Light", (0, 2.1, 0), components=[
                {"type": "Light", "lightType": "Point", "color": "#ffae52", "intensity": 1.6, "range": 7}])]),
        obj("Grave Glow", (-1.6, 0.6, 3.0), components=[
            {"type": "Light", "lightType": "Point", "color": "#6dff9a", "intensity": 0.9, "range": 4.5}]),
        fence(-8, 8, 9),
        dead_tree("Dead Tree", -4.2, 6.5, 3.8),
        dead_tree("Dead Tree 2", 5.5, 8.0, 3.2),
    ]
    for i in range(14):
        row, col = divmod(i, 7)
        x = (col - 3) * 1.9 + rng.uniform(-0.35, 0.35)
        if abs(x) < 1.4:
            x += 1.6 if x >= 0 else -1.6  # keep the path clear
        objects.append(grave(i, x, 2.5 + row * 2.6 + rng.uniform(-0.3, 0.3)))
    lurkers = [("Farmer", (-1.7, 0, 2.1), 160), ("Bellhop", (1.5, 0, 3.4), 205), ("Prisoner", (-3.6, 0, 4.6), 150),
               ("Tourist", (3.3, 0, 5.2), 215), ("Mountie", (0.3, 0, 6.6), 185)]
    for name, pos, yaw in lurkers:
        objects.append(obj("Zombie " + name, pos, rot=(0, yaw, 0), components=[
            {"type": "Model", "model": "zombies/" + name},
            {"type": "Animator", "runtimeAnimatorController": "menu/Standing"}]))
    canvas = obj("Canvas", components=[
        {"type": "RectTransform"},
        {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5}], children=[
        text("Title", [0.5, 1], [0.5, 1], [0, -110], [900, 110], 64, "#e8e2cf", plain="GRAVENIGHT", bold=True),
        text("Tagline", [0.5, 1], [0.5, 1], [0, -175], [900, 40], 24, "#a7c99a", key="MenuTagline"),
        button("Arena", [0, -40], "MenuPlayArena", "PlayArena", "#7a2b22dd"),
        button("Quit", [0, -120], "Quit", "Quit", "#2c3140dd"),
        obj("Loading", active=False, components=[
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#07080cf2"}],
            children=[text("Text", [0.5, 0.5], [0.5, 0.5], [0, 0], [600, 60], 32, "#e8e2cf", key="Loading")]),
    ])
    objects.append(canvas)
    return {"comment": "Generated by tools/gen_main_menu.py.", "objects": objects}


def standing_controller():
    return {"comment": "Generated by tools/gen_main_menu.py: zombies that sway where they stand.",
            "parameters": [], "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "ZombieIdle"}],
            "transitions": [], "clips": ["zombie/clips/ZombieIdle"]}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write(os.path.join(ROOT, "assets", "scenes", "MainMenu.json"), scene())
    write(os.path.join(ROOT, "assets", "anims", "menu", "Standing.json"), standing_controller())
    print("wrote MainMenu and its standing controller")
