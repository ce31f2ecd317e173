#!/usr/bin/env python3
"""Writes the main menu scene: a moonlit graveyard where zombies dance on a lit floor
under drifting disco lights, a character stage beside it with all playable characters,
and the menu's windows (main panel, adventure, statistics, character selection, loading).

Run from the repository root:  python3 tools/gen_main_menu.py
Outputs assets/scenes/MainMenu.json and the menu's animation controllers.
"""
import json
import math
import os
import random

from uiwindows import text_component

# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = ["assets/scenes/MainMenu.json", "assets/anims/menu/Dancer.json", "assets/anims/menu/LoadingScreen.json"]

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


CAMERA = (0.0, 2.1, -6.6)
STAGE = (0.0, 0.0, 3.2)         # middle of the dance floor
CHAR_STAGE = (4.3, 0.0, -3.9)   # the character stage, to the camera's right


def yaw_toward(frm, to):
    return math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2]))


def left_of(target, height, shift):
    """A point beside target, to the left as the camera sees it, so the thing looked at
    sits right of the middle of the screen, clear of the panel on the left."""
    dx, dz = target[0] - CAMERA[0], target[2] - CAMERA[2]
    n = math.hypot(dx, dz)
    rx, rz = dz / n, -dx / n
    return (target[0] - rx * shift, height, target[2] - rz * shift)


# --- interface helpers -------------------------------------------------------------

INK = "#f2efe6"
DIM_INK = "#b9b4a6"
PANEL = "#161a22e6"
PANEL_EDGE = "#3c8f6a"


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1))


def text(name, anchor_min, anchor_max, pos, size, font, color, key=None, plain=None, bold=False, align="MiddleCenter",
         fit=False, **extra):
    t = text_component(font, color, key, plain, bold, align)
    if fit:  # shrink long translations to fit, never grow past the authored size
        t.update({"resizeTextForBestFit": True, "resizeTextMaxSize": font, "resizeTextMinSize": max(10, font // 2)})
    return obj(name, components=[rect(anchor_min, anchor_max, pos, size), t], **extra)


def image(name, anchor_min, anchor_max, pos, size, color, sprite=None, raycast=False, children=(), **extra):
    i = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite
    return obj(name, components=[rect(anchor_min, anchor_max, pos, size), i], children=children, **extra)


def button(name, pos, size, key, color="#2a303ccc", font=24, anchor=(0.5, 0.5), icon=None, plain=None):
    label_pos = [18 if icon else 0, 0]
    kids = [text("Label", [0, 0], [1, 1], label_pos, [-36 if icon else -12, 0], font, INK, key=key, plain=plain,
                 bold=True, fit=True)]
    if icon:
        kids.insert(0, icon)
    # Buttons that leave a window sound like it; every other one confirms.
    sound = {"component": "ButtonSound", "type": "Cancel"} if name in CANCEL_BUTTONS else {"type": "ButtonSound"}
    return obj(name, components=[rect(anchor, anchor, pos, size), {"type": "Image", "color": color},
                                 {"type": "Button", "highlightedColor": "#d8ffe8", "pressedColor": "#9fb0a6"}, sound],
               children=kids)


CANCEL_BUTTONS = {"Back", "Close", "No"}


def panel(name, pos, size, children, anchor=(0.5, 0.5), color=PANEL, **extra):
    edge = image("Edge", [0, 1], [1, 1], [0, -2], [0, 4], PANEL_EDGE)
    return obj(name, components=[rect(anchor, anchor, pos, size), {"type": "Image", "color": color}],
               children=[edge] + list(children), **extra)


def modal(name, size, children, **extra):
    """A window over a dimmed screen; the dim layer takes the taps meant for what is behind.
    Its panel is opaque, so the dancers do not show through the figures."""
    return obj(name, active=False, components=[fill(), {"type": "Image", "color": "#05060acc"}],
               children=[panel("Panel", (0, 0), size, children, color=PANEL[:7] + "ff")], **extra)


def padlock(name, pos, scale=1.0, color="#e8c36a", **extra):
    s = scale
    return obj(name, components=[rect((0.5, 0.5), (0.5, 0.5), pos, (40 * s, 48 * s))], children=[
        image("Shackle", [0.5, 0.5], [0.5, 0.5], [0, 10 * s], [30 * s, 34 * s], color, sprite="ring"),
        image("Body", [0.5, 0.5], [0.5, 0.5], [0, -8 * s], [40 * s, 30 * s], color),
        image("Keyhole", [0.5, 0.5], [0.5, 0.5], [0, -8 * s], [7 * s, 12 * s], "#1a1c22"),
    ], **extra)


def key_icon(name, pos, scale=1.0, color="#e8c36a"):
    s = scale
    return obj(name, components=[rect((0.5, 0.5), (0.5, 0.5), pos, (44 * s, 24 * s))], children=[
        image("Bow", [0.5, 0.5], [0.5, 0.5], [-12 * s, 0], [22 * s, 22 * s], color, sprite="ring"),
        image("Shaft", [0.5, 0.5], [0.5, 0.5], [8 * s, 0], [24 * s, 5 * s], color),
        image("Bit", [0.5, 0.5], [0.5, 0.5], [16 * s, -5 * s], [5 * s, 9 * s], color),
        image("Bit 2", [0.5, 0.5], [0.5, 0.5], [9 * s, -4 * s], [4 * s, 7 * s], color),
    ])


def no_entry(name, pos, color="#ff7a6a"):
    return obj(name, components=[rect((0.5, 0.5), (0.5, 0.5), pos, (26, 26))], children=[
        image("Ring", [0.5, 0.5], [0.5, 0.5], [0, 0], [26, 26], color, sprite="ring"),
        image("Bar", [0.5, 0.5], [0.5, 0.5], [0, 0], [16, 5], color),
    ])


def tick(name, pos, color="#8fe3a0", size=26):
    return image(name, [0.5, 0.5], [0.5, 0.5], pos, [size, size], color, sprite="checkmark")


# --- the stage ---------------------------------------------------------------------

DANCER_LOOKS = ["Farmer", "Bellhop", "Prisoner", "Tourist", "Mountie", "Pilot", "Trucker", "FarmersDaughter",
                "Streetman", "Robber"]
DANCES = ["DanceArmsUp", "DanceSway", "DanceStomp", "DanceTwist"]
DISCO_COLORS = ["#ff3d7f", "#3dd6ff", "#b45cff", "#5cff8a", "#ffb03d", "#ff5c3d"]


def dance_floor():
    tiles = []
    palette = ["#2d1838", "#16283a", "#1c3322", "#3a2a14"]
    glow = ["#3e1650", "#163650", "#1a4222", "#503612"]
    for i in range(6):
        for j in range(4):
            k = (i + j * 3) % 4
            x = STAGE[0] + (i - 2.5) * 1.05
            z = STAGE[2] + (j - 1.5) * 1.05
            tiles.append(obj("Tile %d %d" % (i, j), (x, 0.16, z), scale=(1.0, 0.04, 1.0),
                             components=[mesh("Cube", palette[k], shadows=False, emission=glow[k])]))
    base = obj("Base", (STAGE[0], 0.07, STAGE[2]), scale=(6.7, 0.14, 4.6), components=[mesh("Cube", "#1b1a1e")])
    return obj("Dance Floor", children=[base] + tiles)


def disco_ball():
    x, z = STAGE[0], STAGE[2] + 0.4
    facets = []
    for k in range(10):
        a = k * 36
        facets.append(obj("Facet %d" % k, (0.36 * math.sin(math.radians(a)), 0.1 * ((k % 3) - 1),
                                           0.36 * math.cos(math.radians(a))), rot=(0, a, 0), scale=(0.14, 0.14, 0.03),
                          components=[mesh("Cube", "#e8eef8", shadows=False, emission="#8090a8")]))
    return obj("Disco Ball", (x, 4.1, z), children=[
        obj("Wire", (0, 1.2, 0), scale=(0.02, 2.4, 0.02), components=[mesh("Cube", "#2a2a2e", shadows=False)]),
        obj("Ball", scale=(0.72, 0.72, 0.72), components=[mesh("Sphere", "#9aa4b4", shadows=False, emission="#3a4050")]),
    ] + facets)


def speakers():
    out = []
    for side, x in (("Left", -4.0), ("Right", 4.0)):
        out.append(obj("Speaker " + side, (x, 0, STAGE[2] + 1.0), rot=(0, -12 if x > 0 else 12, 0), children=[
            obj("Cabinet", (0, 0.75, 0), scale=(0.9, 1.5, 0.7), components=[mesh("Cube", "#1e1d22")]),
            obj("Woofer", (0, 0.5, -0.36), rot=(90, 0, 0), scale=(0.55, 0.03, 0.55),
                components=[mesh("Cylinder", "#3a3a44", shadows=False)]),
            obj("Tweeter", (0, 1.15, -0.36), rot=(90, 0, 0), scale=(0.26, 0.03, 0.26),
                components=[mesh("Cylinder", "#4a4a56", shadows=False)]),
        ]))
    return out


def dancer(i, pos, yaw):
    looks = [obj(look, components=[{"type": "Model", "model": "zombies/" + look}], active=(look == DANCER_LOOKS[0]))
             for look in DANCER_LOOKS]
    return obj("Dancer %d" % i, pos, rot=(0, yaw, 0), components=[
        {"type": "Animator", "runtimeAnimatorController": "menu/Dancer"},
        {"type": "RandomizedDancer", "models": ["Dancer %d/%s" % (i, look) for look in DANCER_LOOKS],
         "danceAnimator": "Dancer %d" % i, "availableDances": DANCES}], children=looks)


def disco_light(i, pos):
    return obj("Disco Light %d" % i, pos, components=[
        {"type": "Light", "lightType": "Point", "color": DISCO_COLORS[i % len(DISCO_COLORS)], "intensity": 2.6,
         "range": 6.5},
        {"type": "Discotheque", "light": "Disco Light %d" % i, "colors": DISCO_COLORS, "duration": 0.9 + 0.35 * i}])


def character_stage():
    yaw = yaw_toward(CHAR_STAGE, CAMERA)
    with open(os.path.join(ROOT, "assets", "data", "roster", "Characters.json")) as f:
        roster = [p.split("/")[-1] for p in json.load(f)["characters"]]
    models = []
    for name in roster:
        with open(os.path.join(ROOT, "assets", "data", "characters", name + ".json")) as f:
            model = json.load(f)["characterModelName"]
        models.append(obj(model, (0, 0.32, 0), rot=(0, yaw, 0), active=False, components=[
            {"type": "Model", "model": "characters/" + model},
            {"type": "Animator", "runtimeAnimatorController": "player/Player"}]))
    back_yaw = yaw
    bx = CHAR_STAGE[0] - 1.6 * math.sin(math.radians(back_yaw))
    bz = CHAR_STAGE[2] - 1.6 * math.cos(math.radians(back_yaw))
    stage = obj("Character Stage", CHAR_STAGE, components=[
        {"type": "PlayerCharacterInMainMenuController", "characterSelection": "Canvas/Selection View/Panel",
         "characterList": "roster/Characters",
         "modelsList": ["Character Stage/" + m["name"] for m in models]}], children=[
        obj("Plinth", (0, 0.15, 0), scale=(2.2, 0.15, 2.2), components=[mesh("Cylinder", "#2b2a30")]),
        obj("Plinth Rim", (0, 0.305, 0), scale=(2.3, 0.02, 2.3),
            components=[mesh("Cylinder", "#24443a", shadows=False, emission="#0c2219")]),
        obj("Spot", (0, 3.2, 0), components=[
            {"type": "Light", "lightType": "Point", "color": "#ffe2b0", "intensity": 2.4, "range": 6}]),
        obj("Front Light", (-1.2, 1.8, 0), components=[
            {"type": "Light", "lightType": "Point", "color": "#9fc8ff", "intensity": 1.1, "range": 5}]),
        obj("Unlock Sound", components=[{"type": "AudioSource", "clip": "sounds/fanfare_trumpet", "playOnAwake": False,
                                         "volume": 0.8, "spatialBlend": 0}]),
    ] + models)
    backdrop = obj("Character Backdrop", (bx, 0, bz), rot=(0, back_yaw, 0), children=[
        obj("Arch Left", (-1.4, 1.5, 0), scale=(0.35, 3.0, 0.35), components=[mesh("Cube", "#4a4b50")]),
        obj("Arch Right", (1.4, 1.5, 0), scale=(0.35, 3.0, 0.35), components=[mesh("Cube", "#4a4b50")]),
        obj("Arch Top", (0, 3.05, 0), scale=(3.2, 0.4, 0.4), components=[mesh("Cube", "#55565c")]),
        obj("Curtain", (0, 1.5, 0.1), scale=(2.5, 3.0, 0.05), components=[mesh("Cube", "#3a1622", shadows=False)]),
    ])
    return [stage, backdrop]


# --- the interface -----------------------------------------------------------------

MENU_BUTTONS = [  # name, phrase, y
    ("Arena", "MenuNewArenaGame", 180),
    ("Adventure", "MenuAdventure", 112),
    ("Character", "MenuChangeCharacter", 54),
    ("Statistics", "MenuStatistics", -4),
    ("Leaderboards", "MenuLeaderboards", -62),
    ("Options", "MenuOptions", -120),
    ("Exit", "MenuExit", -190),
]


def main_view():
    buttons = []
    for name, key, y in MENU_BUTTONS:
        big = name == "Arena"
        buttons.append(button(name, [0, y], [300, 62 if big else 50], key,
                              color="#8a2f22e6" if big else "#262c38e6", font=28 if big else 22))
    menu_panel = obj("Menu Panel", components=[rect((0, 0.5), (0, 0.5), (210, -62), (340, 470))], children=[
        # Opaque: a lit gravestone behind it read as a stray patch between the buttons.
        image("Backing", [0, 0], [1, 1], [0, 0], [0, 0], "#0e1016ff"),
        image("Edge", [1, 0], [1, 1], [0, 0], [4, 0], PANEL_EDGE),
    ] + buttons)
    title = obj("Title", components=[rect((0, 1), (0, 1), (210, -62), (420, 90))], children=[
        text("Shadow", [0, 0], [1, 1], [3, -3], [0, 0], 60, "#0a0b0f", plain="GRAVENIGHT", bold=True),
        text("Text", [0, 0], [1, 1], [0, 0], [0, 0], 60, "#e8e2cf", plain="GRAVENIGHT", bold=True),
        text("Tagline", [0, 0], [1, 0], [0, -8], [0, 30], 19, "#a7c99a", key="MenuTagline"),
    ])
    sound = obj("Sound", components=[rect((1, 0), (1, 0), (-386, 42), (150, 46)),
                                     {"type": "Image", "color": "#262c38e6"},
                                     {"type": "Toggle", "graphic": "Canvas/Main View/Corner/Sound/Box/Check"}],
                children=[
                    image("Box", [0, 0.5], [0, 0.5], [26, 0], [28, 28], "#0e1016", children=[
                        image("Check", [0.5, 0.5], [0.5, 0.5], [0, 0], [24, 24], "#8fe3a0", sprite="checkmark")]),
                    text("Label", [0, 0], [1, 1], [22, 0], [-50, 0], 20, INK, key="MenuSound", bold=True)])
    language = obj("Language", components=[rect((1, 0), (1, 0), (-230, 42), (140, 46)),
                                           {"type": "Image", "color": "#262c38e6"}, {"type": "Button"},
                                           {"type": "LanguageSwitch"}, {"type": "ButtonSound"}],
                   children=[text("Label", [0, 0], [1, 1], [0, 0], [-10, 0], 20, INK, key="LanguageName", bold=True)])
    language["components"][2]["onClickCalls"] = [{"target": "Canvas/Main View/Corner/Language", "method": "NextLanguage"}]
    community = button("Community", [-78, 42], [140, 46], "MenuCommunity", font=19, anchor=(1, 0))
    corner = obj("Corner", components=[fill()], children=[sound, language, community])
    version = text("Version", [0, 0], [0, 0], [110, 22], [200, 30], 16, DIM_INK, plain="", align="MiddleLeft")
    return obj("Main View", components=[fill()], children=[title, menu_panel, corner, version])


CHAR_LINES = [  # field, label phrase
    ("charHP", "MenuCharHealth"), ("charSpeed", "MenuCharSpeed"), ("charDMG", "MenuCharDamage"),
    ("charShootSpeed", "MenuCharShotInterval"), ("charSpread", "MenuCharSpread"), ("charMoney", "MenuCharMoney"),
    ("charBombs", "MenuCharBombs"), ("charItems", "MenuCharItems"),
]


def selection_view():
    p = "Canvas/Selection View/Panel"
    rows = []
    for k, (field, key) in enumerate(CHAR_LINES):
        y = 118 - k * 34
        rows.append(obj(field, components=[rect((0.5, 0.5), (0.5, 0.5), (0, y), (340, 32))], children=[
            text("Label", [0, 0], [0.5, 1], [0, 0], [0, 0], 20, DIM_INK, key=key, align="MiddleLeft"),
            text("Value", [0.4, 0], [1, 1], [0, 0], [0, 0], 20, INK, plain="", align="MiddleRight", bold=True, fit=True),
        ]))
    price = obj("Price", components=[rect((0.5, 0.5), (0.5, 0.5), (0, -176), (340, 40))], children=[
        text("Label", [0, 0], [0.5, 1], [0, 0], [0, 0], 20, DIM_INK, key="MenuPrice", align="MiddleLeft"),
        key_icon("Key", [70, 0], 0.8),
        text("Value", [0.5, 0], [1, 1], [0, 0], [0, 0], 26, "#e8c36a", plain="", align="MiddleRight", bold=True),
    ])
    afford = obj("Affordable", components=[rect((0.5, 0.5), (0.5, 0.5), (0, -208), (340, 26))], children=[
        tick("Tick", [-150, 0], size=20),
        text("Label", [0, 0], [1, 1], [30, 0], [-44, 0], 17, "#8fe3a0", key="MenuAffordable", align="MiddleLeft")])
    expensive = obj("Too Expensive", components=[rect((0.5, 0.5), (0.5, 0.5), (0, -208), (340, 26))], children=[
        no_entry("Sign", [-150, 0]),
        text("Label", [0, 0], [1, 1], [30, 0], [-44, 0], 17, "#ff9a8a", key="MenuTooExpensive", align="MiddleLeft")])
    keys = obj("Keys", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 262), (340, 36))], children=[
        key_icon("Key", [-150, 0], 0.8),
        text("Label", [0, 0], [0.7, 1], [30, 0], [-30, 0], 20, DIM_INK, key="MenuKeysOwned", align="MiddleLeft"),
        text("Value", [0.6, 0], [1, 1], [0, 0], [0, 0], 24, "#e8c36a", plain="0", align="MiddleRight", bold=True)])
    locked = obj("Locked Badge", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 172), (340, 40))], children=[
        padlock("Padlock", [-150, 0], 0.65),
        text("Label", [0, 0], [1, 1], [20, 0], [-40, 0], 22, "#e8c36a", key="MenuLocked", bold=True,
             align="MiddleLeft")])
    owned = obj("Owned Badge", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 172), (340, 40))], children=[
        tick("Tick", [-150, 0]),
        text("Label", [0, 0], [1, 1], [20, 0], [-40, 0], 22, "#8fe3a0", key="MenuOwned", bold=True,
             align="MiddleLeft")])
    chosen = obj("Selected Badge", components=[rect((0.5, 0.5), (0.5, 0.5), (92, 172), (150, 30)),
                                                {"type": "Image", "color": "#2f6e4a"}], children=[
        text("Label", [0, 0], [1, 1], [0, 0], [-8, 0], 16, INK, key="MenuPlayingNow", bold=True, fit=True)])
    failed = text("Save Failed", [0, 0], [1, 0], [0, -44], [-20, 60], 17, "#ff9a8a", key="MenuProfileNotSaved",
                  active=False)
    select = button("Select", [0, -256], [300, 52], "MenuSelect", color="#2f6e4ae6", font=24,
                    icon=tick("Tick", [-112, 0], color=INK, size=24))
    unlock = button("Unlock", [0, -256], [300, 52], "MenuUnlock", color="#7a5a1ee6", font=24,
                    icon=key_icon("Key", [-112, 0], 0.8, color=INK))
    name = text("charName", [0.5, 0.5], [0.5, 0.5], [0, 216], [340, 46], 32, INK, plain="", bold=True, fit=True)
    panel_obj = obj("Panel", components=[
        rect((0, 0.5), (0, 0.5), (210, -40), (380, 600)), {"type": "Image", "color": PANEL},
        {"type": "CharacterSelectionScreen",
         "selectCharacter": p + "/Select", "unlockCharacter": p + "/Unlock", "goBack": "Canvas/Selection View/Back",
         "nextCharacterButton": "Canvas/Selection View/Next", "previousCharacterButton": "Canvas/Selection View/Previous",
         "charName": p + "/charName", "keysDisplay": p, "characterUnlockSound": "Character Stage/Unlock Sound",
         "lockedBadge": p + "/Locked Badge", "ownedBadge": p + "/Owned Badge", "selectedBadge": p + "/Selected Badge", "saveFailedMessage": p + "/Save Failed",
         **{field: "%s/%s/Value" % (p, field) for field, _ in CHAR_LINES}},
        {"type": "CharacterUnlockingKeysDisplay", "characterPriceContainer": p + "/Price Group",
         "characterUnlockCost": p + "/Price Group/Price/Value", "currentKeys": p + "/Keys/Value",
         "affordableLabel": p + "/Price Group/Affordable", "tooExpensiveLabel": p + "/Price Group/Too Expensive"}],
        children=[image("Edge", [0, 1], [1, 1], [0, -2], [0, 4], PANEL_EDGE), keys, name, locked, owned, chosen] + rows +
        [obj("Price Group", components=[fill()], children=[price, afford, expensive]), select, unlock, failed])
    arrows = [button("Previous", [580, 300], [70, 70], "MenuPreviousArrow", anchor=(0, 0), font=34),
              button("Next", [950, 300], [70, 70], "MenuNextArrow", anchor=(0, 0), font=34)]
    back = button("Back", [90, -40], [150, 48], "Back", anchor=(0, 1), font=22)
    heading = text("Heading", [1, 1], [1, 1], [-230, -44], [420, 50], 30, "#e8e2cf", key="MenuChooseCharacter",
                   bold=True)
    return obj("Selection View", active=False, components=[fill()], children=[panel_obj, back, heading] + arrows)


def adventure_window():
    return modal("Adventure Window", (460, 360), [
        text("Title", [0.5, 1], [0.5, 1], [0, -46], [420, 50], 32, INK, key="MenuAdventure", bold=True),
        button("Continue", [0, 56], [320, 54], "MenuContinueAdventure"),
        text("No Save", [0.5, 0.5], [0.5, 0.5], [0, 20], [320, 20], 15, DIM_INK, key="MenuNoSavedAdventure"),
        button("New", [0, -26], [320, 54], "MenuNewAdventure"),
        button("Close", [0, -120], [200, 46], "Close", font=20),
        text("Coming Soon", [0, 0], [1, 0], [0, -40], [-20, 50], 18, "#e8c36a", key="MenuComingSoon", active=False),
    ])


def confirm_window():
    return modal("Confirm Window", (560, 260), [
        text("Question", [0.5, 0.5], [0.5, 0.5], [0, 40], [500, 100], 24, INK, key="MenuNewAdventureQuestion"),
        button("Yes", [-110, -70], [180, 52], "Yes", color="#8a2f22e6"),
        button("No", [110, -70], [180, 52], "No", color="#2f6e4ae6"),
    ])


STAT_ROWS = [("arenaGamesPlayed", "MenuStatsGames"), ("arenaWavesCleared", "MenuStatsWaves"),
             ("arenaHighscore", "MenuStatsHighscore"), ("arenaZombiesKilled", "MenuStatsKills")]


def stats_screen():
    rows = []
    for k, (field, key) in enumerate(STAT_ROWS):
        y = 70 - k * 52
        rows.append(obj(field, components=[rect((0.5, 0.5), (0.5, 0.5), (0, y), (440, 46))], children=[
            image("Stripe", [0, 0], [1, 1], [0, 0], [0, 0], "#ffffff0d" if k % 2 == 0 else "#00000000"),
            text("Label", [0, 0], [0.7, 1], [12, 0], [-12, 0], 22, DIM_INK, key=key, align="MiddleLeft"),
            text("Value", [0.6, 0], [1, 1], [-12, 0], [-12, 0], 28, INK, plain="0", align="MiddleRight", bold=True)]))
    window = modal("Stats Screen", (520, 420), [
        text("Title", [0.5, 1], [0.5, 1], [0, -44], [460, 50], 32, INK, key="MenuStatsTitle", bold=True),
    ] + rows + [button("Close", [0, -160], [200, 48], "Close", font=20)])
    window["components"].append({"type": "PlayerStats", **{f: "Canvas/Stats Screen/Panel/%s/Value" % f
                                                             for f, _ in STAT_ROWS}})
    return window


def loading_screen():
    dots = [image("Dot %d" % k, [0.5, 0.5], [0.5, 0.5], [-40 + 40 * k, -70], [18, 24], "#8fe3a0")
            for k in range(3)]
    return obj("Loading", active=False, components=[
        fill(), {"type": "Image", "color": "#07080cff"}, {"type": "CanvasGroup"},
        {"type": "Animator", "runtimeAnimatorController": "menu/LoadingScreen"}], children=[
        image("Moon", [0.5, 0.5], [0.5, 0.5], [0, 90], [110, 110], "#e8e4cc", sprite="circle"),
        image("Moon Bite", [0.5, 0.5], [0.5, 0.5], [30, 104], [96, 96], "#07080c", sprite="circle"),
        text("Text", [0.5, 0.5], [0.5, 0.5], [0, -10], [600, 60], 34, "#e8e2cf", key="Loading", bold=True),
    ] + dots + [text("Hint", [0, 0], [1, 0], [0, 60], [0, 40], 18, DIM_INK, key="MenuLoadingHint")])


def canvas():
    c = "Canvas"
    children = [main_view(), selection_view(), adventure_window(), confirm_window(), stats_screen(),
                {"name": "Options Window", "prefab": "ui/OptionsWindow"}, loading_screen()]
    mv = c + "/Main View"
    btn = mv + "/Menu Panel/"
    return obj(c, components=[
        {"type": "RectTransform"},
        {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5},
        {"type": "MainMenuController",
         "startGameButton": btn + "Arena", "survivalModeButton": btn + "Adventure",
         "changeHeroButton": btn + "Character", "statsButton": btn + "Statistics",
         "highscoresButton": btn + "Leaderboards", "optionsButton": btn + "Options", "exitGameButton": btn + "Exit",
         "discordButton": mv + "/Corner/Community", "volumeToggle": mv + "/Corner/Sound",
         "survivalModeSubWindow": c + "/Adventure Window",
         "survivalModeLoadGame": c + "/Adventure Window/Panel/Continue",
         "survivalModeNewGame": c + "/Adventure Window/Panel/New",
         "survivalModeCloseSubWindow": c + "/Adventure Window/Panel/Close",
         "comingSoonMessage": c + "/Adventure Window/Panel/Coming Soon",
         "noSavedAdventureLabel": c + "/Adventure Window/Panel/No Save",
         "newAdventureConfirmWindow": c + "/Confirm Window",
         "newAdventureYesButton": c + "/Confirm Window/Panel/Yes",
         "newAdventureNoButton": c + "/Confirm Window/Panel/No",
         "statsScreen": c + "/Stats Screen", "statsCloseButton": c + "/Stats Screen/Panel/Close",
         "loadingScreen": c + "/Loading", "loadingScreenText": c + "/Loading/Text",
         "mainMenuCamera": "Main Camera", "characterSelectionScreen": c + "/Selection View/Panel",
         "mainMenuElements": [mv], "characterSelectionElements": [c + "/Selection View"]},
        {"type": "GameSettings", "forceHighFps": False, "useGooglePlayGames": True,
         "leaderBoardsButton": btn + "Leaderboards", "gameVersion": "v{version}",
         "gameVersionText": mv + "/Version"}], children=children)


def scene():
    dance_look = left_of((STAGE[0], 0, STAGE[2]), 1.3, 1.6)
    char_look = left_of(CHAR_STAGE, 1.15, 0.75)
    objects = [
        obj("GameInit", components=[{"type": "GameInitController"}]),
        {"part": "parts/Audio"},
        obj("Main Camera", CAMERA, rot=(6, yaw_toward(CAMERA, dance_look), 0), tag="MainCamera",
            components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 120},
                        {"type": "AudioListener"},
                        {"type": "MainMenuCamera", "lookingPoints": ["Looking Points/Dancing Zombies",
                                                                     "Looking Points/Player Selection"],
                         "lookingPoint": "DancingZombies", "rotationSpeed": 3.5}]),
        obj("Looking Points", children=[obj("Dancing Zombies", dance_look), obj("Player Selection", char_look)]),
        obj("Environment", components=[{"type": "RenderEnvironment", "ambientLight": "#343c56",
                                        "ambientGroundColor": "#1e1b18", "fogColor": "#2c3248",
                                        "fogStartDistance": 9, "fogEndDistance": 42,
                                        "skyTopColor": "#080c1a", "skyHorizonColor": "#353d5a",
                                        "skyGroundColor": "#161412"}]),
        obj("Moon", rot=(32, 28, 0), components=[
            {"type": "Light", "lightType": "Directional", "color": "#b8c8ee", "intensity": 0.55, "shadows": "Soft"}]),
        obj("Moon Disc", (-17, 12, 32), scale=(3.2, 3.2, 3.2),
            components=[mesh("Sphere", "#f0ecd8", shadows=False, emission="#d8d4c0", unlit=True)]),
        obj("Ground", scale=(60, 1, 60), components=[mesh("Plane", "#323a2a", shadows=False)]),
        dance_floor(), disco_ball(),
        obj("Lantern", (-4.6, 0, -1.0), children=[
            obj("Pole", (0, 1.1, 0), scale=(0.07, 2.2, 0.07), components=[mesh("Cube", "#1f1f22")]),
            obj("Lamp", (0, 2.25, 0), scale=(0.22, 0.3, 0.22),
                components=[mesh("Cube", "#ffcf7a", shadows=False, emission="#ffb347", unlit=True)]),
            obj("Light", (0, 2.1, 0), components=[
                {"type": "Light", "lightType": "Point", "color": "#ffae52", "intensity": 1.4, "range": 6}])]),
        fence(-9, 9, 10.5),
        dead_tree("Dead Tree", -6.2, 7.5, 3.8),
        dead_tree("Dead Tree 2", 6.8, 8.5, 3.4),
    ] + speakers()
    for i, pos in enumerate([(-1.2, 1.9), (1.4, 1.9), (-2.6, 3.3), (0.1, 3.3), (2.6, 3.4), (-1.4, 4.6), (1.3, 4.6)]):
        p = (STAGE[0] + pos[0] + rng.uniform(-0.15, 0.15), 0.18, pos[1] + 0.3 + rng.uniform(-0.1, 0.1))
        objects.append(dancer(i, p, 180 + rng.uniform(-28, 28)))
    for i, pos in enumerate([(-2.4, 3.0, 2.0), (2.4, 3.0, 2.6), (0.0, 3.2, 5.0), (0.0, 2.6, 0.6)]):
        objects.append(disco_light(i, pos))
    for i in range(12):
        row, col = divmod(i, 6)
        x = (col - 2.5) * 2.3 + rng.uniform(-0.35, 0.35)
        objects.append(grave(i, x, 6.8 + row * 2.2 + rng.uniform(-0.3, 0.3)))
    for i, (x, z) in enumerate([(-6.0, 2.0), (-6.4, 4.6), (6.2, 3.0), (6.6, 5.6)]):
        objects.append(grave(12 + i, x, z))
    objects += character_stage()
    objects.append(canvas())
    return {"comment": "Generated by tools/gen_main_menu.py.", "objects": objects}


# --- animation controllers ---------------------------------------------------------

def rig_curves(dance, looks):
    """One dance as curves on every look's parts: each look is its own model under the
    dancer, and only the one the dancer wears is active."""
    beat = 0.5
    n = 4  # beats per loop
    t = [round(k * beat / 2, 3) for k in range(2 * n + 1)]  # half-beats
    on = lambda k: k % 2 == 0  # on the beat

    def hips_y(k, depth=0.06):
        return 0.95 - (depth if on(k) else 0.0)

    parts = {}
    if dance == "DanceArmsUp":
        parts["Hips"] = ("localPosition", [[t[k], 0, hips_y(k), 0] for k in range(len(t))])
        parts["Hips/Torso"] = ("localRotation", [[t[k], 8 if on(k) else 2, 0, 0] for k in range(len(t))])
        parts["Hips/Torso/Head"] = ("localRotation", [[t[k], 14 if on(k) else -8, 0, 0] for k in range(len(t))])
        parts["Hips/Torso/ArmUpperL"] = ("localRotation", [[t[k], -165 if (k // 2) % 2 == 0 else -135, 0, -14]
                                                           for k in range(len(t))])
        parts["Hips/Torso/ArmUpperR"] = ("localRotation", [[t[k], -135 if (k // 2) % 2 == 0 else -165, 0, 14]
                                                           for k in range(len(t))])
        parts["Hips/Torso/ArmUpperL/ArmLowerL"] = ("localRotation", [[t[k], -20, 0, 0] for k in (0, len(t) - 1)])
        parts["Hips/Torso/ArmUpperR/ArmLowerR"] = ("localRotation", [[t[k], -20, 0, 0] for k in (0, len(t) - 1)])
    elif dance == "DanceSway":
        parts["Hips"] = ("localPosition", [[t[k], (0.06 if (k // 2) % 2 == 0 else -0.06) if on(k) else 0,
                                            hips_y(k, 0.03), 0] for k in range(len(t))])
        parts["Hips/Torso"] = ("localRotation", [[t[k], 6, 0, (12 if (k // 2) % 2 == 0 else -12) if on(k) else 0]
                                                 for k in range(len(t))])
        parts["Hips/Torso/Head"] = ("localRotation", [[t[k], -4, 0, (-10 if (k // 2) % 2 == 0 else 10) if on(k) else 0]
                                                      for k in range(len(t))])
        parts["Hips/Torso/ArmUpperL"] = ("localRotation", [[t[k], -20 if on(k) else 10, 0, -78] for k in range(len(t))])
        parts["Hips/Torso/ArmUpperR"] = ("localRotation", [[t[k], 10 if on(k) else -20, 0, 78] for k in range(len(t))])
        parts["Hips/Torso/ArmUpperL/ArmLowerL"] = ("localRotation", [[t[k], -40 if on(k) else -10, 0, 0]
                                                                     for k in range(len(t))])
        parts["Hips/Torso/ArmUpperR/ArmLowerR"] = ("localRotation", [[t[k], -10 if on(k) else -40, 0, 0]
                                                                     for k in range(len(t))])
    elif dance == "DanceStomp":
        left = lambda k: (k // 2) % 2 == 0
        parts["Hips"] = ("localPosition", [[t[k], 0, hips_y(k, 0.05), 0] for k in range(len(t))])
        parts["Hips/Torso"] = ("localRotation", [[t[k], 26 if on(k) else 18, 0, 0] for k in range(len(t))])
        parts["Hips/Torso/Head"] = ("localRotation", [[t[k], -18 if on(k) else -6, 0, 6] for k in range(len(t))])
        parts["Hips/Torso/ArmUpperL"] = ("localRotation", [[t[k], -88 if on(k) else -62, 0, -8] for k in range(len(t))])
        parts["Hips/Torso/ArmUpperR"] = ("localRotation", [[t[k], -62 if on(k) else -88, 0, 8] for k in range(len(t))])
        parts["Hips/LegUpperL"] = ("localRotation", [[t[k], -48 if (not on(k) and left(k)) else -4, 0, -3]
                                                     for k in range(len(t))])
        parts["Hips/LegUpperL/LegLowerL"] = ("localRotation", [[t[k], 62 if (not on(k) and left(k)) else 8, 0, 0]
                                                               for k in range(len(t))])
        parts["Hips/LegUpperR"] = ("localRotation", [[t[k], -48 if (not on(k) and not left(k)) else -4, 0, 3]
                                                     for k in range(len(t))])
        parts["Hips/LegUpperR/LegLowerR"] = ("localRotation", [[t[k], 62 if (not on(k) and not left(k)) else 8, 0, 0]
                                                               for k in range(len(t))])
    elif dance == "DanceTwist":
        parts["Hips"] = ("localPosition", [[t[k], 0, 0.95 - (0.1 if on(k) else 0.04), 0] for k in range(len(t))])
        parts["Hips/Torso"] = ("localRotation", [[t[k], 12, (28 if (k // 2) % 2 == 0 else -28) if on(k) else 0, 0]
                                                 for k in range(len(t))])
        parts["Hips/Torso/ArmUpperL"] = ("localRotation", [[t[k], -50, 0, -30] for k in (0, len(t) - 1)])
        parts["Hips/Torso/ArmUpperR"] = ("localRotation", [[t[k], -50, 0, 30] for k in (0, len(t) - 1)])
        parts["Hips/Torso/ArmUpperL/ArmLowerL"] = ("localRotation", [[t[k], -95, 0, 0] for k in (0, len(t) - 1)])
        parts["Hips/Torso/ArmUpperR/ArmLowerR"] = ("localRotation", [[t[k], -95, 0, 0] for k in (0, len(t) - 1)])
        parts["Hips/LegUpperL"] = ("localRotation", [[t[k], -22 if on(k) else -8, 0, -6] for k in range(len(t))])
        parts["Hips/LegUpperL/LegLowerL"] = ("localRotation", [[t[k], 38 if on(k) else 12, 0, 0]
                                                               for k in range(len(t))])
        parts["Hips/LegUpperR"] = ("localRotation", [[t[k], -22 if on(k) else -8, 0, 6] for k in range(len(t))])
        parts["Hips/LegUpperR/LegLowerR"] = ("localRotation", [[t[k], 38 if on(k) else 12, 0, 0]
                                                               for k in range(len(t))])
    curves = []
    for look in looks:
        for path, (prop, keys) in parts.items():
            curves.append({"path": look + "/" + path, "property": prop, "keys": keys})
    return {"name": dance, "length": round(n * beat, 3), "loop": True, "curves": curves}


def dancer_controller():
    idle = {"name": "Waiting", "length": 1.0, "loop": True, "curves": []}
    clips = [idle] + [rig_curves(d, DANCER_LOOKS) for d in DANCES]
    return {"comment": "Generated by tools/gen_main_menu.py: the stage zombies' dances, one trigger each; "
                       "every dance moves the parts of all looks of a dancer.",
            "parameters": [{"name": d, "type": "Trigger"} for d in DANCES],
            "defaultState": "Waiting",
            "states": [{"name": "Waiting", "clip": "Waiting"}] + [{"name": d, "clip": d} for d in DANCES],
            "transitions": [{"from": "Any State", "to": d, "conditions": [{"mode": "If", "parameter": d}],
                             "duration": 0.1, "canTransitionToSelf": False} for d in DANCES],
            "clips": clips}


def loading_controller():
    fade = {"name": "Launch", "length": 0.35, "loop": False,
            "curves": [{"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.35, 1]]}]}
    dots = []
    for k in range(3):
        base = -40 + 40 * k
        start = 0.2 * k
        keys = [[0, base, -70], [round(start, 2), base, -70], [round(start + 0.2, 2), base, -52],
                [round(start + 0.4, 2), base, -70], [1.2, base, -70]]
        dots.append({"path": "Dot %d" % k, "component": "RectTransform", "property": "anchoredPosition", "keys": keys})
    dots.append({"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1], [1.2, 1]]})
    hop = {"name": "Waiting", "length": 1.2, "loop": True, "curves": dots}
    hidden = {"name": "Hidden", "length": 0.1, "loop": True,
              "curves": [{"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.1, 0]]}]}
    return {"comment": "Generated by tools/gen_main_menu.py: the loading screen fades in on LaunchLoadingScreen, "
                       "then three grave-green markers hop in turn while the next scene loads.",
            "parameters": [{"name": "LaunchLoadingScreen", "type": "Trigger"}],
            "defaultState": "Hidden",
            "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "Launch", "clip": "Launch"},
                       {"name": "Waiting", "clip": "Waiting"}],
            "transitions": [{"from": "Any State", "to": "Launch",
                             "conditions": [{"mode": "If", "parameter": "LaunchLoadingScreen"}], "duration": 0,
                             "canTransitionToSelf": False},
                            {"from": "Launch", "to": "Waiting", "hasExitTime": True, "exitTime": 1.0, "duration": 0}],
            "clips": [hidden, fade, hop]}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write(os.path.join(ROOT, "assets", "scenes", "MainMenu.json"), scene())
    write(os.path.join(ROOT, "assets", "anims", "menu", "Dancer.json"), dancer_controller())
    write(os.path.join(ROOT, "assets", "anims", "menu", "LoadingScreen.json"), loading_controller())
    print("wrote MainMenu, its dancer and its loading screen")
