#!/usr/bin/env python3
"""Writes the adventure's progression windows and their pictures: the HUD experience bar,
the skills window, the stats window, the weapon-upgrade window and the inventory window
(prefabs under assets/prefabs/ui/), the upgrade window's weapon pictures rendered from the
weapon models, the seven inventory items' icons and their records.

Run from the repository root:  python3 tools/gen_progression_windows.py
Every file it writes is its own and is rewritten whole; OUTPUTS lists them."""
import json
import math
import os

from assetfiles import ROOT, png, write
from rotations import apply, mul, rot_matrix, transpose
from uiwindows import at, button_sound, image_component, obj, rect, text_component, window_root

OUTPUTS = [
    "assets/prefabs/ui/ExperienceBar.json",
    "assets/prefabs/progression/Experience.json",
    "assets/prefabs/ui/SkillsWindow.json",
    "assets/prefabs/ui/StatsWindow.json",
    "assets/prefabs/ui/WeaponUpgradeWindow.json",
    "assets/prefabs/ui/InventoryWindow.json",
    "assets/ui/upgrades/*.png",
    "assets/ui/items/*.png",
    "assets/ui/skills/*.png",
    "assets/data/miscitems/*.json",
]

# In the order of their values; pictures are indexed by them.
WEAPONS = ["Minigun", "Shotgun", "Flamethrower", "Kalashnikov", "Katana"]
ITEMS = ["CannedFood", "FishPizza", "MedKit", "CraftingSchematic", "EnergyDrink", "SkateBoard", "Resources"]

# The skills' caps. The inventory holds 2 x strength items, so the window has
# 2 x the strength cap slots.
CAPS = {"Strength": 8, "Agility": 8, "Luck": 10, "Endurance": 12}
SLOTS = 2 * CAPS["Strength"]
# A kill is worth (nights passed + BASE_ZOMBIE_EXPERIENCE); the gate to level L + 1 is
# L (L + 1) LEVEL_UP_DIFFICULTY. With some 20-30 kills a night early on a level comes
# every night; the gates grow with the square of the level, the gains only with the
# nights, so later levels take two nights and more.
LEVEL_UP_DIFFICULTY = 6
BASE_ZOMBIE_EXPERIENCE = 2
UPGRADE_PRICE_MULTIPLIER = {"Minigun": 10, "Shotgun": 12, "Flamethrower": 14, "Kalashnikov": 12, "Katana": 8}

INK = "#f2efe6"
DIM = "#b9b4a8"
ROW = "#272b34ff"
SLOT = "#2f343eff"
FRAME = "#20242bff"
LOCKED_FRAME = "#0f1115ff"
TRACK = "#3a3f4aff"
FILL = "#c9a24a"
ACCENT = "#3f8f4fdd"
QUIET = "#555b66ee"
WARN = "#e8b04a"


def text(name, pos, size, font, color=INK, key=None, plain=None, bold=False, align="MiddleCenter",
         anchor=(0.5, 0.5), fit=False):
    return obj(name, [at(pos, size, anchor), text_component(font, color, key, plain, bold, align, fit)])


def image(name, pos, size, sprite=None, color=None, anchor=(0.5, 0.5), aspect=True):
    return obj(name, [at(pos, size, anchor), image_component(sprite, color, aspect)])


def button(name, pos, size, key=None, color=QUIET, anchor=(0.5, 0.5), font=22, plain=None, extra=(), kids=None):
    children = kids if kids is not None else [
        obj("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                      {"type": "Text", "fontSize": font, "alignment": "MiddleCenter", "color": INK,
                       "raycastTarget": False, "fontStyle": "Bold",
                       **({"phraseKey": key} if key else {}), **({"text": plain} if plain is not None else {})}])]
    comps = [at(pos, size, anchor), {"type": "Image", "color": color}, {"type": "Button"}, button_sound(name in ("Close", "Back"))]
    comps.extend(extra)
    return obj(name, comps, children)


# ------------------------------------------------------------------ experience bar
def experience_bar():
    bar = obj("Bar", [at((36, 0), (290, 16)), {"type": "Image", "color": TRACK},
                      {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1, "value": 0,
                       "fillRect": "Bar/Fill"}], [
        obj("Fill", [rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)),
                     {"type": "Image", "color": FILL, "raycastTarget": False}]),
    ])
    badge = obj("Badge", [at((-150, 0), (64, 30)), {"type": "Image", "color": "#2a2418ee", "raycastTarget": False}], [
        text("Level", (0, 0), (64, 30), 18, WARN, plain="lv 1", bold=True),
    ])
    return {"name": "ExperienceBar",
            "components": [rect((0.5, 1), (0.5, 1), (0, -74), (380, 34)),
                           {"type": "Image", "color": "#11141aa8", "raycastTarget": False},
                           {"type": "ExperienceBarController", "expBar": "Bar", "levelDigit": "Badge/Level"}],
            "children": [badge, bar]}


# ------------------------------------------------------------------ stats window
STATS = [("Name", "StatsCharacter"), ("Health", "StatsHealth"), ("Speed", "StatsSpeed"), ("Damage", "StatsDamage"),
         ("ShootingRate", "StatsShootingRate"), ("Money", "StatsMoney"), ("Bombs", "StatsBombs")]


def stats_window():
    rows = []
    for i, (name, key) in enumerate(STATS):
        y = 150 - i * 46
        rows.append(obj(name, [at((0, y), (460, 40)), {"type": "Image", "color": ROW, "raycastTarget": False}], [
            text("Label", (-110, 0), (220, 36), 20, DIM, key=key, align="MiddleLeft"),
            text("Value", (110, 0), (220, 36), 21, INK, plain="", bold=True, align="MiddleRight"),
        ]))
    controller = {"type": "StatsWindowController", "closeButton": "Panel/Close"}
    for field, (name, _k) in zip(["charName", "currentHP", "currentSpd", "currentDMG", "currentShootSpeed",
                                  "currentMoney", "currentBombs"], STATS):
        controller[field] = f"Panel/{name}/Value"
    return window_root("StatsWindow", controller, (540, 500), [
        text("Title", (0, 212), (440, 44), 30, key="StatsTitle", bold=True),
        *rows,
        button("Close", (0, -208), (200, 48), "Close"),
    ])


# ------------------------------------------------------------------ skills window
SKILLS = ["Strength", "Agility", "Luck", "Endurance"]
SKILL_MARKS = {"Strength": "skills/strength", "Agility": "skills/agility", "Luck": "skills/luck",
               "Endurance": "skills/endurance"}


def skill_row(skill, y):
    base = f"Panel/Rows/{skill}/"
    return obj(skill, [at((0, y), (860, 92)), {"type": "Image", "color": ROW, "raycastTarget": False},
                       {"type": "SkillLevelUpManager", "representedSkill": skill, "levelCap": CAPS[skill],
                        "skillNamePhrase": f"Skill{skill}", "skillDescriptionString": f"Skill{skill}Description",
                        "levelUpButton": base + "Raise", "skillName": base + "Name",
                        "currentSkillLevel": base + "Value", "skillDescription": base + "Description"}], [
        image("Mark", (-390, 0), (56, 56), SKILL_MARKS[skill]),
        text("Name", (-250, 18), (200, 34), 24, INK, plain="", bold=True, align="MiddleLeft"),
        text("Description", (-70, -18), (560, 44), 17, DIM, plain="", align="UpperLeft", fit=True),
        text("Value", (250, 14), (90, 40), 32, WARN, plain="0", bold=True),
        text("Cap", (250, -22), (120, 24), 15, DIM, plain=f"/ {CAPS[skill]}"),
        button("Raise", (370, 0), (84, 64), None, ACCENT, font=36, plain="+"),
    ])


def skills_window():
    rows = obj("Rows", [rect((0, 0), (1, 1), (0, 0), (0, 0))],
               [skill_row(s, 150 - i * 100) for i, s in enumerate(SKILLS)])
    controller = {"type": "LevelUpWindowController", "availableSP": "Panel/Points/Value",
                  "closeWindowButton": "Panel/Close", "resetSPButton": "Panel/Reset",
                  "skills": [f"Panel/Rows/{s}" for s in SKILLS]}

    return window_root("SkillsWindow", controller, (920, 600), [
        text("Title", (-200, 258), (420, 50), 32, key="SkillsTitle", bold=True, align="MiddleLeft"),
        obj("Points", [at((290, 258), (300, 46)), {"type": "Image", "color": "#2a2418ee", "raycastTarget": False}], [
            text("Label", (-40, 0), (200, 40), 19, DIM, key="SkillsTrainingPoints", align="MiddleRight", fit=True),
            text("Value", (100, 0), (70, 40), 30, WARN, plain="0", bold=True),
        ]),
        rows,
        button("Reset", (-280, -254), (230, 50), "SkillsReset"),
        button("Stats", (0, -254), (230, 50), "StatsOpen",
               extra=[]),
        button("Close", (280, -254), (230, 50), "Close"),
    ], [{"prefab": "ui/StatsWindow"}])


def with_stats_call(window, button_path):
    """The stats button opens the nested stats window."""
    def find(o, parts):
        if not parts:
            return o
        for c in o.get("children", []):
            if c["name"] == parts[0]:
                return find(c, parts[1:])
        raise KeyError(parts)
    b = find(window, button_path.split("/"))
    b["components"][2]["onClickCalls"] = [{"target": "StatsWindow", "method": "Open"}]
    return window


# ------------------------------------------------------------------ weapon-upgrade window
def upgrade_row(weapon, y):
    base = f"Panel/Rows/{weapon}/"
    return obj(weapon, [at((0, y), (820, 74)), {"type": "Image", "color": ROW, "raycastTarget": False},
                        {"type": "LayoutElement", "preferredWidth": 820, "preferredHeight": 74},
                        {"type": "LevelUpWeaponController", "representedWeapon": weapon,
                         "weaponSprites": [f"upgrades/{w}" for w in WEAPONS], "weaponImage": base + "Picture",
                         "weaponDamage": base + "Damage/Value", "weaponUpgradePrice": base + "Price/Value",
                         "upgradeButton": base + "Upgrade",
                         "upgradePriceMultiplier": UPGRADE_PRICE_MULTIPLIER[weapon]}], [
        image("Picture", (-310, 0), (176, 66), None),
        text("Name", (-120, 0), (190, 40), 22, INK, key=f"Weapon{weapon}", bold=True, align="MiddleLeft", fit=True),
        obj("Damage", [at((60, 0), (150, 66))], [
            text("Label", (0, 16), (150, 24), 15, DIM, key="UpgradeDamage"),
            text("Value", (0, -10), (150, 36), 28, INK, plain="0", bold=True),
        ]),
        obj("Price", [at((200, 0), (130, 66))], [
            image("Coin", (-44, -10), (24, 24), "items/coin"),
            text("Label", (0, 16), (130, 24), 15, DIM, key="UpgradePrice"),
            text("Value", (18, -10), (90, 36), 24, WARN, plain="0", bold=True, align="MiddleLeft"),
        ]),
        button("Upgrade", (335, 0), (120, 52), "UpgradeBuy", ACCENT, font=20),
    ])


def upgrade_window():
    # A column, so that the rows of locked weapons leave no gaps.
    rows = obj("Rows", [rect((0, 0), (1, 1), (0, -6), (0, -160)),
                        {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
                         "childControlWidth": False, "childControlHeight": False,
                         "childForceExpandWidth": False, "childForceExpandHeight": False}],
               [upgrade_row(w, 0) for w in WEAPONS])
    controller = {"type": "WeaponLevelUpWindow", "closeButton": "Panel/Close",
                  "buttons": [f"Panel/Rows/{w}" for w in WEAPONS], "moneyCount": "Panel/Money/Value"}
    return window_root("WeaponUpgradeWindow", controller, (880, 620), [
        text("Title", (-180, 262), (460, 50), 32, key="UpgradeTitle", bold=True, align="MiddleLeft"),
        obj("Money", [at((290, 262), (240, 46)), {"type": "Image", "color": "#2a2418ee", "raycastTarget": False}], [
            image("Coin", (-80, 0), (30, 30), "items/coin"),
            text("Value", (20, 0), (150, 40), 28, WARN, plain="0", bold=True, align="MiddleLeft"),
        ]),
        rows,
        text("Hint", (-150, -262), (520, 40), 16, DIM, key="UpgradeHint", align="MiddleLeft", fit=True),
        button("Close", (300, -262), (200, 50), "Close"),
    ])


# ------------------------------------------------------------------ inventory window
def slot(i):
    col, row = i % 4, i // 4
    return obj(f"Slot{i}", [at((-150 + col * 100, 150 - row * 100), (90, 90)), {"type": "Image", "color": SLOT},
                            {"type": "Button"}, {"type": "ButtonSound"},
                            {"type": "EquipmentItem", "itemImage": f"Panel/Slots/Slot{i}/Icon"}], [
        image("Icon", (0, 0), (72, 72), None),
    ], active=False)


def weapon_button(i, weapon):
    base = f"Panel/Weapons/{weapon}/"
    return obj(weapon, [at((-240 + i * 120, 0), (110, 70)), {"type": "Image", "color": SLOT},
                        # A locked weapon's picture fades (the button cannot be pressed either).
                        {"type": "Button", "targetGraphic": base + "Icon", "disabledColor": "#ffffff38"},
                        {"type": "ButtonSound"},
                        {"type": "WeaponButton", "chosenWeapon": weapon, "displayAmmoCount": weapon != "Katana",
                         "weaponSprites": [f"upgrades/{w}" for w in WEAPONS], "ammoCountGroup": base + "Ammo",
                         "ammoCountText": base + "Ammo/Value", "weaponIcon": base + "Icon"}], [
        image("Icon", (0, 8), (96, 40), f"upgrades/{weapon}"),
        obj("Ammo", [at((0, -22), (100, 22))], [text("Value", (0, 0), (100, 22), 15, DIM, plain="0")]),
    ])


def inventory_window():
    # Frames past the carrying capacity are darker and show a padlock (the window sets them).
    frames = obj("Frames", [rect((0, 0), (1, 1), (0, 0), (0, 0))],
                 [obj(f"Frame{i}", [at((-150 + (i % 4) * 100, 150 - (i // 4) * 100), (90, 90)),
                                    {"type": "Image", "color": FRAME, "raycastTarget": False}], [
                     image("Lock", (0, 0), (32, 32), "items/lock"),
                 ]) for i in range(SLOTS)])
    slots = obj("Slots", [at((-250, 40), (400, 400)), {"type": "Image", "color": "#14171dff", "raycastTarget": False}],
                [frames] + [slot(i) for i in range(SLOTS)])
    weapons = obj("Weapons", [at((0, -222), (620, 76))], [weapon_button(i, w) for i, w in enumerate(WEAPONS)])
    preview = obj("Preview", [at((230, 60), (400, 360)), {"type": "Image", "color": ROW, "raycastTarget": False}], [
        obj("Frame", [at((0, 96), (148, 148)), {"type": "Image", "color": SLOT, "raycastTarget": False}], [
            image("Picture", (0, 0), (128, 128), "items/empty"),
        ]),
        text("Name", (0, -6), (360, 34), 22, INK, plain="", bold=True),
        text("Description", (0, -80), (360, 100), 17, DIM, plain="", align="UpperCenter", fit=True),
        button("Use", (0, -150), (200, 50), "InventoryUse", ACCENT),
    ])
    counters = obj("Counters", [at((-250, -172), (400, 40))], [
        image("Bag", (-180, 0), (30, 30), "items/bag"),
        text("Space", (-110, 0), (110, 36), 22, INK, plain="0/0", bold=True, align="MiddleLeft"),
        image("Coin", (40, 0), (28, 28), "items/coin"),
        text("Money", (120, 0), (130, 36), 22, WARN, plain="0", bold=True, align="MiddleLeft"),
    ])
    controller = {"type": "EquipmentWindowController",
                  "weaponButtons": [f"Panel/Weapons/{w}" for w in WEAPONS],
                  "useItemButton": "Panel/Preview/Use", "closeButton": "Panel/Close",
                  "ownedItemsList": [f"Panel/Slots/Slot{i}" for i in range(SLOTS)],
                  "slotFrames": [f"Panel/Slots/Frames/Frame{i}" for i in range(SLOTS)],
                  "usableSlotColor": FRAME, "lockedSlotColor": LOCKED_FRAME,
                  "displayedItemsContainer": "Panel/Slots",
                  "previewImage": "Panel/Preview/Frame/Picture", "previewName": "Panel/Preview/Name",
                  "previewDescription": "Panel/Preview/Description",
                  "ownedMoneyCounter": "Panel/Counters/Money", "takenSpaceCounter": "Panel/Counters/Space",
                  "defaultPreviewImage": "items/empty", "defaultPreviewName": "InventoryDetails",
                  "defaultPreviewText": "InventoryPickAnItem"}
    return window_root("InventoryWindow", controller, (1000, 640), [
        text("Title", (-250, 278), (400, 50), 32, key="InventoryTitle", bold=True),
        slots, counters, preview, weapons,
        button("Stats", (250, 278), (180, 44), "StatsOpen", font=19),
        button("Close", (420, 278), (130, 44), "Close", font=19),
    ], [{"prefab": "ui/StatsWindow"}])


# ------------------------------------------------------------------ weapon pictures from the models
def model_shapes(name):
    with open(os.path.join(ROOT, "assets/models", name + ".json")) as f:
        model = json.load(f)
    parts = {}
    shapes = []
    for p in model["parts"]:
        # Part transform (position, rotation, scale) under its parent, then the mesh's own.
        rot = rot_matrix(p.get("rotation", [0, 0, 0]))
        scale = p.get("scale", [1, 1, 1])
        pos = p.get("position", [0, 0, 0])
        parent = parts.get(p.get("parent"))
        if parent:
            prot, ppos, pscale = parent
            pos = [a + b for a, b in zip(apply(prot, [pos[i] * pscale[i] for i in range(3)]), ppos)]
            rot = mul(prot, rot)
            scale = [scale[i] * pscale[i] for i in range(3)]
        parts[p["name"]] = (rot, pos, scale)
        if "primitive" not in p:
            continue
        off = p.get("meshOffset", [0, 0, 0])
        mrot = mul(rot, rot_matrix(p.get("meshRotation", [0, 0, 0])))
        centre = [a + b for a, b in zip(apply(rot, [off[i] * scale[i] for i in range(3)]), pos)]
        size = [p.get("meshScale", [1, 1, 1])[i] * scale[i] for i in range(3)]
        colour = model["materials"].get(p.get("material"), {}).get("color", "#808080")
        shapes.append((p["primitive"], mrot, centre, size, colour))
    return shapes


def hit(shape, origin, direction):
    """Distance along the ray to the shape and the surface normal there, or None."""
    kind, m, centre, size, _c = shape
    mt = transpose(m)
    o = apply(mt, [origin[i] - centre[i] for i in range(3)])
    d = apply(mt, direction)
    o = [o[i] / size[i] for i in range(3)]
    d = [d[i] / size[i] for i in range(3)]
    if kind == "Cylinder":
        # Radius 0.5 about y, from y -1 to 1.
        best = None
        a = d[0] ** 2 + d[2] ** 2
        if a > 1e-12:
            b = 2 * (o[0] * d[0] + o[2] * d[2])
            c = o[0] ** 2 + o[2] ** 2 - 0.25
            disc = b * b - 4 * a * c
            if disc >= 0:
                t = (-b - math.sqrt(disc)) / (2 * a)
                if t > 0 and abs(o[1] + t * d[1]) <= 1:
                    best = (t, [o[0] + t * d[0], 0, o[2] + t * d[2]])
        for cap in (-1, 1):
            if abs(d[1]) > 1e-12:
                t = (cap - o[1]) / d[1]
                if t > 0 and (o[0] + t * d[0]) ** 2 + (o[2] + t * d[2]) ** 2 <= 0.25 and (best is None or t < best[0]):
                    best = (t, [0, cap, 0])
        if best is None:
            return None
        t, n = best
    else:
        # Every other primitive is drawn as its box.
        lo, hi, axis, sign = -1e9, 1e9, 0, 1
        for i in range(3):
            if abs(d[i]) < 1e-12:
                if abs(o[i]) > 0.5:
                    return None
                continue
            t1, t2 = (-0.5 - o[i]) / d[i], (0.5 - o[i]) / d[i]
            s = -1 if t1 < t2 else 1
            if t1 > t2:
                t1, t2 = t2, t1
            if t1 > lo:
                lo, axis, sign = t1, i, s
            hi = min(hi, t2)
        if lo > hi or hi < 0:
            return None
        t = lo
        n = [0, 0, 0]
        n[axis] = sign
    # Back to world space (inverse transpose of the scale for the normal).
    n = apply(m, [n[i] / size[i] for i in range(3)])
    length = math.sqrt(sum(v * v for v in n)) or 1
    return t, [v / length for v in n]


def hexrgb(h):
    return [int(h[i:i + 2], 16) for i in (1, 3, 5)]


def render_weapon(name, w=176, h=66):
    shapes = model_shapes(name)
    # Side view: the long axis across the picture (z for guns, y for the blade).
    long_axis = 1 if name == "Katana" else 2
    corners = []
    for _k, m, c, s, _col in shapes:
        for sx in (-0.5, 0.5):
            for sy in (-1, 1):
                for sz in (-0.5, 0.5):
                    corners.append([a + b for a, b in zip(apply(m, [sx * s[0], sy * s[1] * (1 if _k == "Cylinder" else 0.5), sz * s[2]]), c)])
    up_axis = 2 if long_axis == 1 else 1
    # Seen from the side and a little from above, so the tops catch the light.
    tilt = math.radians(24)
    d = [0.0, 0.0, 0.0]
    d[0], d[up_axis] = -math.cos(tilt), -math.sin(tilt)
    up = [0.0, 0.0, 0.0]
    up[0], up[up_axis] = -math.sin(tilt), math.cos(tilt)
    us = [p[long_axis] for p in corners]
    vs = [sum(p[i] * up[i] for i in range(3)) for p in corners]
    span = max((max(us) - min(us)) / (w - 10), (max(vs) - min(vs)) / (h - 8))
    cu, cv = (max(us) + min(us)) / 2, (max(vs) + min(vs)) / 2
    light = [0.45, 0.75, -0.5]
    ln = math.sqrt(sum(v * v for v in light))
    light = [v / ln for v in light]
    direction = d
    samples = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
    grid = {}
    for y in range(h):
        for x in range(w):
            acc, cover = [0, 0, 0], 0
            for ox, oy in samples:
                u = cu + (x + ox - w / 2) * span
                v = cv - (y + oy - h / 2) * span
                origin = [up[i] * v - d[i] * 5.0 for i in range(3)]
                origin[long_axis] += u
                best = None
                for s in shapes:
                    r = hit(s, origin, direction)
                    if r and (best is None or r[0] < best[0]):
                        best = (r[0], r[1], s[4])
                if best:
                    _t, n, col = best
                    lit = 0.55 + 0.65 * max(0.0, sum(n[i] * light[i] for i in range(3))) + 0.2 * max(0.0, -sum(n[i] * d[i] for i in range(3)))
                    # The guns are dark; lift them so they read on the dark rows.
                    base = [min(255, 40 + c * 1.25) for c in hexrgb(col)]
                    acc = [acc[i] + min(255, base[i] * lit) for i in range(3)]
                    cover += 1
            grid[(x, y)] = (acc, cover)

    def pixel(x, y):
        acc, cover = grid[(x, y)]
        if cover:
            return tuple(int(a / cover) for a in acc) + (int(255 * cover / 4),)
        # A pale rim keeps the outline readable.
        for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            q = grid.get((x + ox, y + oy))
            if q and q[1]:
                return (236, 228, 210, 150)
        return (0, 0, 0, 0)
    png(f"assets/ui/upgrades/{name}.png", w, h, pixel)


# ------------------------------------------------------------------ item icons
def shapes_icon(path, size, shapes, rim=True):
    """Shapes drawn in order (later on top): ("rect", x0, y0, x1, y1, colour),
    ("circle", cx, cy, r, colour), ("ring", cx, cy, r0, r1, colour), ("bar", x0, y0, x1, y1, half, colour)."""
    def inside(s, x, y):
        k = s[0]
        if k == "rect":
            return s[1] <= x < s[3] and s[2] <= y < s[4]
        if k == "circle":
            return (x - s[1]) ** 2 + (y - s[2]) ** 2 <= s[3] ** 2
        if k == "ring":
            d = (x - s[1]) ** 2 + (y - s[2]) ** 2
            return s[3] ** 2 <= d <= s[4] ** 2
        if k == "bar":
            _, x0, y0, x1, y1, hw, _c = s
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= hw * hw
        return False

    def colour(x, y):
        c = None
        for s in shapes:
            if inside(s, x + 0.5, y + 0.5):
                c = s[-1]
        return c

    def pixel(x, y):
        c = colour(x, y)
        if c:
            r = hexrgb(c)
            a = int(c[7:9], 16) if len(c) == 9 else 255
            return (r[0], r[1], r[2], a)
        if rim:
            for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (-2, 0), (0, 2), (0, -2)):
                if colour(x + ox, y + oy):
                    return (14, 16, 20, 200)
        return (0, 0, 0, 0)
    png(path, size, size, pixel)


ICONS = {
    # A tin with a label and ridges.
    "CannedFood": [("rect", 18, 12, 46, 54, "#9aa3ab"), ("rect", 18, 22, 46, 44, "#c0432e"), ("rect", 22, 28, 42, 38, "#f1d9a0"),
                   ("rect", 18, 12, 46, 15, "#d4dadf"), ("rect", 18, 51, 46, 54, "#d4dadf"), ("rect", 29, 31, 35, 35, "#c0432e")],
    # A round pizza with fish pieces on it.
    "FishPizza": [("circle", 32, 32, 24, "#c98b3e"), ("circle", 32, 32, 20, "#e3b64f"), ("circle", 32, 32, 18, "#d24a2c"),
                  ("bar", 20, 26, 30, 22, 3, "#cfd8df"), ("bar", 34, 40, 44, 36, 3, "#cfd8df"), ("bar", 24, 42, 30, 46, 2.5, "#cfd8df"),
                  ("circle", 40, 24, 3, "#3a7a3a"), ("circle", 22, 36, 3, "#3a7a3a"), ("circle", 36, 30, 2, "#f4e7c0")],
    # A white case with a red cross and a handle.
    "MedKit": [("rect", 24, 10, 40, 18, "#8c9096"), ("rect", 27, 13, 37, 18, "#00000000"),
               ("rect", 10, 18, 54, 52, "#eeeae2"), ("rect", 10, 18, 54, 22, "#c9c4ba"),
               ("rect", 28, 26, 36, 48, "#c62f2f"), ("rect", 21, 33, 43, 41, "#c62f2f")],
    # A rolled blue sheet with white lines.
    "CraftingSchematic": [("rect", 12, 14, 52, 50, "#2c5d9a"), ("rect", 12, 14, 16, 50, "#1f4675"),
                          ("rect", 48, 14, 52, 50, "#1f4675"), ("rect", 20, 22, 44, 24, "#dfe9f5"),
                          ("rect", 20, 30, 36, 32, "#dfe9f5"), ("ring", 36, 38, 5, 7, "#dfe9f5"), ("rect", 20, 40, 30, 42, "#dfe9f5")],
    # A tall green can with a bolt.
    "EnergyDrink": [("rect", 22, 8, 42, 56, "#2f9a4a"), ("rect", 22, 8, 42, 12, "#cfd5da"), ("rect", 22, 52, 42, 56, "#cfd5da"),
                    ("bar", 36, 16, 28, 32, 2.6, "#f2d23a"), ("bar", 28, 32, 36, 32, 2.6, "#f2d23a"), ("bar", 36, 32, 28, 48, 2.6, "#f2d23a")],
    # A board from the side with two wheels.
    "SkateBoard": [("bar", 8, 30, 56, 30, 4, "#b6532e"), ("bar", 6, 28, 12, 24, 3, "#b6532e"), ("bar", 52, 24, 58, 28, 3, "#b6532e"),
                   ("rect", 16, 34, 24, 37, "#6b6e73"), ("rect", 40, 34, 48, 37, "#6b6e73"),
                   ("circle", 18, 41, 4.5, "#f0e6c8"), ("circle", 46, 41, 4.5, "#f0e6c8"), ("bar", 12, 29, 52, 29, 1.2, "#e27a4c")],
    # A bundle of planks tied with rope.
    "Resources": [("rect", 10, 20, 54, 28, "#a7743d"), ("rect", 10, 30, 54, 38, "#8f6233"), ("rect", 10, 40, 54, 48, "#a7743d"),
                  ("rect", 22, 18, 26, 50, "#d8c28a"), ("rect", 38, 18, 42, 50, "#d8c28a")],
}
SMALL = {
    "coin": [("circle", 16, 16, 13, "#c9a24a"), ("circle", 16, 16, 10, "#e8c766"), ("rect", 14, 9, 18, 23, "#b08a3a")],
    "bag": [("circle", 16, 19, 11, "#8a6a42"), ("rect", 11, 5, 21, 10, "#6e5434"), ("rect", 9, 10, 23, 12, "#d8c28a")],
    # The empty detail frame: a dashed outline where a picture will show.
    "empty": [("ring", 32, 32, 20, 22, "#555b66")],
    # A padlock on slots the player's strength does not open yet.
    "lock": [("ring", 16, 12, 5, 8, "#8d939c"), ("rect", 6, 14, 26, 28, "#8d939c"), ("rect", 8, 16, 24, 26, "#6b7078"),
             ("circle", 16, 20, 2.5, "#2a2d33"), ("rect", 15, 21, 17, 25, "#2a2d33")],
}
SKILL_ICONS = {
    # A dumbbell, a boot with a speed line, a four-leaf clover, a heart.
    "strength": [("rect", 8, 26, 14, 38, "#c9cfd6"), ("rect", 50, 26, 56, 38, "#c9cfd6"), ("rect", 14, 20, 20, 44, "#9aa3ab"),
                 ("rect", 44, 20, 50, 44, "#9aa3ab"), ("rect", 20, 29, 44, 35, "#c9cfd6")],
    "agility": [("rect", 22, 12, 34, 40, "#6f5a43"), ("rect", 22, 40, 50, 50, "#6f5a43"), ("rect", 22, 48, 52, 52, "#3a2f24"),
                ("bar", 6, 22, 16, 22, 2, "#e8b04a"), ("bar", 4, 32, 16, 32, 2, "#e8b04a"), ("bar", 8, 42, 16, 42, 2, "#e8b04a")],
    "luck": [("circle", 24, 24, 9, "#3f9a4f"), ("circle", 40, 24, 9, "#3f9a4f"), ("circle", 24, 40, 9, "#3f9a4f"),
             ("circle", 40, 40, 9, "#3f9a4f"), ("bar", 32, 34, 40, 56, 2.5, "#2d6f38"), ("circle", 32, 32, 4, "#6cc27a")],
    "endurance": [("circle", 22, 26, 11, "#c8373a"), ("circle", 42, 26, 11, "#c8373a"), ("bar", 12, 30, 32, 52, 4, "#c8373a"),
                  ("bar", 52, 30, 32, 52, 4, "#c8373a"), ("rect", 20, 28, 44, 40, "#c8373a"), ("bar", 32, 38, 32, 48, 8, "#c8373a"),
                  ("circle", 20, 22, 3.5, "#ef8a84")],
}


def item_records():
    names = {"CannedFood": "Canned food", "FishPizza": "Fish pizza", "MedKit": "Med kit",
             "CraftingSchematic": "Crafting schematic", "EnergyDrink": "Energy drink", "SkateBoard": "Skateboard",
             "Resources": "Resources"}
    for kind in ITEMS:
        write(f"assets/data/miscitems/{kind}.json",
              {"type": "MiscItem", "itemName": names[kind], "itemDescription": f"Item{kind}Description",
               "itemIcon": f"items/{kind}", "itemType": kind})


def experience():
    return {"name": "Experience", "components": [
        {"type": "ExperienceController", "levelUpDifficulty": LEVEL_UP_DIFFICULTY,
         "baseZombieExperience": BASE_ZOMBIE_EXPERIENCE}]}


def prefab(path, doc, what):
    write(path, {"comment": f"Generated by tools/gen_progression_windows.py: {what}. Do not edit by hand.", **doc})


def main():
    prefab("assets/prefabs/progression/Experience.json", experience(), "the adventure's experience and level rules")
    prefab("assets/prefabs/ui/ExperienceBar.json", experience_bar(), "the adventure HUD's experience bar")
    prefab("assets/prefabs/ui/StatsWindow.json", stats_window(), "the stats window")
    prefab("assets/prefabs/ui/SkillsWindow.json", with_stats_call(skills_window(), "Panel/Stats"), "the skills window")
    prefab("assets/prefabs/ui/WeaponUpgradeWindow.json", upgrade_window(), "the weapon-upgrade window")
    prefab("assets/prefabs/ui/InventoryWindow.json", with_stats_call(inventory_window(), "Panel/Stats"),
           "the adventure's inventory window")
    for kind, shapes in ICONS.items():
        shapes_icon(f"assets/ui/items/{kind}.png", 64, shapes)
    for name, shapes in SMALL.items():
        shapes_icon(f"assets/ui/items/{name}.png", 64 if name == "empty" else 32, shapes, rim=name != "empty")
    for name, shapes in SKILL_ICONS.items():
        shapes_icon(f"assets/ui/skills/{name}.png", 64, shapes)
    for weapon in WEAPONS:
        render_weapon(weapon)
    item_records()


if __name__ == "__main__":
    main()
