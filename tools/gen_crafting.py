#!/usr/bin/env python3
"""Writes the base furniture's windows and world pieces: the crafting window (one entry per
furniture record, in the order of the CraftableItems enumeration), the schematic unlock
window, the inspection window, the resources chest's window, the chest itself with its
model, the selection arrow and the placement footprint, the resource pictures, and the
scene part assets/scenes/parts/AdventureCrafting.json with the crafting controller and the
chest inside the base by the farmhouse.

Only furniture records that exist under assets/data/craftables/ are listed, so the windows
and the catalogue follow the furniture as it is added; rerun after adding records.

Run from the repository root:  python3 tools/gen_crafting.py
Every file it writes is its own and is rewritten whole; OUTPUTS lists them."""
import math
import os

from assetfiles import ROOT, png, write
import uiwindows
from uiwindows import at, button_sound, fill, image_component, obj, rect, text_component

OUTPUTS = [
    "assets/prefabs/ui/CraftingWindow.json",
    "assets/prefabs/ui/SchematicUnlockWindow.json",
    "assets/prefabs/ui/ItemInspectionWindow.json",
    "assets/prefabs/ui/ResourcesChestWindow.json",
    "assets/prefabs/adventure/ResourcesChest.json",
    "assets/prefabs/adventure/SelectionArrow.json",
    "assets/prefabs/adventure/PlacementMarker.json",
    "assets/models/crafting/*.json",
    "assets/ui/crafting/*.png",
    "assets/scenes/parts/AdventureCrafting.json",
]

ME = "tools/gen_crafting.py"
# In the order the windows show them (the crafting window's and the entries' order).
RESOURCES = ["Junk", "Cloth", "Wood", "ElectronicPart", "Stone"]
FIELD = {"Junk": "junk", "Cloth": "cloth", "Wood": "wood", "ElectronicPart": "ep", "Stone": "stone"}
TINT = {"Junk": "#b8b0a0", "Cloth": "#d06a5a", "Wood": "#c8924e", "ElectronicPart": "#6fd07a", "Stone": "#a8acb4"}

INK = "#f2efe6"
DIM = "#b9b4a8"
ROW = "#272b34ff"
SLOT = "#2f343eff"
ACCENT = "#3f8f4fdd"
DANGER = "#9a3a32dd"
QUIET = "#555b66ee"
WARN = "#e8b04a"

# The chest: inside the base, against the farmhouse's front wall east of its door,
# facing the yard. The farmhouse stands at (-48, 179), 12 x 9 m, door on the south.
CHEST_AT = (-44.6, 173.7)

COLUMNS, ROWS = 13, 7

# The CraftableItems members in their order (src/game/frame/Enumerations.h); the crafting
# controller's catalogue must follow it, which the scene's tests check.
KINDS = [
    "MinigunTurret", "Phonograph", "BearTrap", "BathTub", "DangerSign", "CampSeatBlue", "CampSeatGreen", "Mousetrap",
    "Matches", "Map", "Lantern", "FlashlightHighPower", "Checkers", "Airhorn", "AmmoCrateOpenable", "Backpack",
    "DufflebagRed", "DufflebagBlue", "Travelbag", "BarDamaged", "BarrelGreen", "BarrelRed", "BarrelTippedGreen",
    "BarrelTippedRed", "Barrier", "Barbecue", "Beercan", "BeerKeg", "BarrelYellow", "BarrelTippedYellow",
    "QuarantineSign", "BodyBag", "Cage", "Campfire", "WoodenChairDamaged", "RedSoftChairDamaged", "ChoppingBlock",
    "RedCouchDamaged", "GreyCouchDamaged", "WoodenCrate", "ChairGreen", "ChairOrange", "ChairBlue", "Desk",
    "Dumpster", "FenceBrick", "FenceIron", "FenceWire", "FenceWood", "FenceSmall", "FencePalette", "FireWood",
    "FloodLight", "Fridge", "GravestoneCross", "GravestoneSmall", "PinkFlamingo", "Mattress", "MattressBed",
    "MerryGoRound", "Oven", "RoadCone", "RubbishBin", "SleepingBagBlue", "SpikedFence", "Statue", "SwingSet",
    "TentGreen", "TentRed", "TentBlue", "TentTrees", "TentShop", "TentSmallGreen", "TentSmallRed", "TentSmallBlue",
    "ToiletDamaged", "TrafficLight", "TrailerTable", "Tree", "TreeAutumnRed", "TreeAutumnYellow", "TreeDead",
    "TreeSnow", "TreePine", "VendingMachineRed", "VendingMachineGreen", "NoWaySign", "WashingLine", "WheelBarrowRed",
    "WheelBarrowBlue", "WoodenCase"
]
CELL_W, CELL_H, GAP = 64, 78, 4


def records():
    return [k for k in KINDS if os.path.exists(os.path.join(ROOT, f"assets/data/craftables/{k}.json"))]


# ------------------------------------------------------------------ widgets
def text(name, pos, size, font, color=INK, key=None, plain=None, bold=False, align="MiddleCenter", fit=False):
    return obj(name, [at(pos, size), text_component(font, color, key, plain, bold, align, fit)])


def image(name, pos, size, sprite=None, color=None, aspect=True):
    return obj(name, [at(pos, size), image_component(sprite, color, aspect)])


def button(name, pos, size, key, color=QUIET, font=22, back=False):
    label = obj("Label", [fill(), {"type": "Text", "fontSize": font, "alignment": "MiddleCenter", "color": INK,
                                   "raycastTarget": False, "fontStyle": "Bold", "phraseKey": key}])
    comps = [at(pos, size), {"type": "Image", "color": color}, {"type": "Button"}, button_sound(name in ("Close", "Cancel"))]
    # Escape and a controller's B press it too (a window's only way out that is not "Close").
    if back:
        comps.append({"type": "BackButton"})
    return obj(name, comps, [label])


def window_root(name, controller, panel_size, panel_children, comment):
    return uiwindows.window_root(name, controller, panel_size, panel_children,
                                 comment=comment + f" Written by {ME}; do not edit by hand.")


def counters(prefix, at_pos, width, order):
    """A row of the five resources: picture, name and the stock."""
    step = width / len(order)
    row = []
    for i, r in enumerate(order):
        x = -width / 2 + step * (i + 0.5)
        row.append(obj(r, [at((x, 0), (step - 8, 64)), {"type": "Image", "color": ROW, "raycastTarget": False}], [
            image("Picture", (-step / 2 + 32, 0), (44, 44), f"crafting/{r}"),
            text("Name", (14, 13), (step - 70, 22), 14, DIM, key=f"Resource{r}", align="MiddleLeft", fit=True),
            text("Count", (14, -12), (step - 70, 28), 24, INK, plain="0", bold=True, align="MiddleLeft"),
        ]))
    return obj(prefix, [at(at_pos, (width, 64))], row)


# ------------------------------------------------------------------ the crafting window
def entry(i, kind):
    col, row = i % COLUMNS, i // COLUMNS
    x0 = -(COLUMNS * (CELL_W + GAP) - GAP) / 2 + CELL_W / 2
    y0 = (ROWS * (CELL_H + GAP) - GAP) / 2 - CELL_H / 2
    base = f"Panel/List/{kind}/"
    costs = []
    for r in RESOURCES:
        # Three lines of cost fit a cell: a dot in the resource's colour and the number.
        costs.append(obj(r, [at((0, 0), (21, 16)), {"type": "LayoutElement", "preferredWidth": 21, "preferredHeight": 16}], [
            image("Dot", (-6.5, 0), (7, 7), "crafting/dot", TINT[r]),
            text("Amount", (4, 0), (14, 16), 11, INK, plain="0", bold=True, align="MiddleLeft"),
        ]))
    return obj(kind, [at((x0 + col * (CELL_W + GAP), y0 - row * (CELL_H + GAP)), (CELL_W, CELL_H)),
                      {"type": "Image", "color": SLOT}, {"type": "Button"}, {"type": "ButtonSound"},
                      {"type": "CraftableItemPreview", "item": f"craftables/{kind}", "itemImage": base + "Icon",
                       "itemCostGroup": base + "Costs", "lockedItemMessage": base + "Locked",
                       **{f"{FIELD[r]}Cost": base + f"Costs/{r}/Amount" for r in RESOURCES}}], [
        image("Icon", (0, 9), (54, 54), None),
        obj("Costs", [at((0, -30), (CELL_W, 16)),
                      {"type": "HorizontalLayoutGroup", "spacing": 0, "childAlignment": "MiddleCenter",
                       "childControlWidth": True, "childControlHeight": True,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}], costs),
        obj("Locked", [at((0, -30), (CELL_W, 16))], [
            image("Padlock", (-16, 0), (12, 12), "crafting/padlock", "#d8d2c4"),
            text("Label", (8, 0), (40, 16), 11, DIM, key="CraftingLocked", align="MiddleLeft"),
        ], active=False),
    ])


def crafting_window(listed):
    grid_w = COLUMNS * (CELL_W + GAP) - GAP
    grid_h = ROWS * (CELL_H + GAP) - GAP
    lst = obj("List", [at((-178, -36), (grid_w, grid_h)), {"type": "Image", "color": "#14171dff", "raycastTarget": False}],
              [entry(i, k) for i, k in enumerate(listed)])
    preview = obj("Preview", [at((462, -36), (300, grid_h)), {"type": "Image", "color": ROW, "raycastTarget": False}], [
        obj("Frame", [at((0, 160), (180, 180)), {"type": "Image", "color": SLOT, "raycastTarget": False}], [
            image("Picture", (0, 0), (164, 164), "crafting/workbench"),
        ]),
        text("Name", (0, 48), (280, 30), 20, INK, plain="", bold=True),
        text("Description", (0, -50), (270, 150), 17, DIM, plain="", align="UpperCenter", fit=True),
        text("Hint", (0, -160), (270, 48), 14, DIM, key="CraftingHint", fit=True),
        button("Craft", (0, -222), (220, 54), "CraftingCraft", ACCENT, 24),
    ])
    stock_order = RESOURCES
    controller = {"type": "CraftingWindowController", "craftableItemPreview": "Panel/List/" + listed[0] if listed else None,
                  "useItemButton": "Panel/Preview/Craft", "closeButton": "Panel/Close",
                  "displayedItemsContainer": "Panel/List",
                  "previewImage": "Panel/Preview/Frame/Picture", "previewName": "Panel/Preview/Name",
                  "previewDescription": "Panel/Preview/Description",
                  **{f"owned{FIELD[r][0].upper() + FIELD[r][1:]}Counter": f"Panel/Stock/{r}/Count" for r in stock_order},
                  "defaultPreviewImage": "crafting/workbench", "defaultPreviewName": "",
                  "defaultPreviewText": "CraftingPickAPiece",
                  "currentlyAvailableItemsPreviews": [f"Panel/List/{k}" for k in listed]}
    if not listed:
        del controller["craftableItemPreview"]
    return window_root("CraftingWindow", controller, (1250, 700), [
        text("Title", (-440, 312), (340, 50), 32, key="CraftingTitle", bold=True, align="MiddleLeft"),
        counters("Stock", (110, 312), 700, stock_order),
        lst, preview,
        button("Close", (540, 312), (130, 44), "Close", QUIET, 19),
    ], "The crafting window: every piece of furniture in catalogue order (locked ones faded), the chest's stock, "
       "the selected piece's picture and description, and Craft.")


def schematic_window():
    controller = {"type": "SchematicUnlockWindow", "unlockedItemImage": "Panel/Frame/Picture",
                  "unlockedItemCaption": "Panel/Caption", "unlockedItemStatus": "Panel/Status", "okButton": "Panel/Ok"}
    return window_root("SchematicUnlockWindow", controller, (520, 460), [
        text("Title", (0, 192), (460, 44), 28, key="SchematicTitle", bold=True),
        image("Sheet", (0, 70), (200, 200), "crafting/blueprint"),
        obj("Frame", [at((0, 70), (150, 150))], [image("Picture", (0, 0), (140, 140), None, "#ffffff00")]),
        text("Status", (0, -62), (460, 36), 22, WARN, plain="", bold=True),
        text("Caption", (0, -120), (440, 70), 17, DIM, plain="", fit=True),
        button("Ok", (0, -190), (180, 50), "Ok", ACCENT, 22, back=True),
    ], "The schematic unlock window: the drawn piece's picture and description, whether it is new, and OK.")


def inspection_window():
    controller = {"type": "ItemInspectionWindow", "moveItemButton": "Panel/Move", "destroyItemButton": "Panel/Destroy",
                  "cancelButton": "Panel/Cancel", "itemPreview": "Panel/Frame/Picture"}
    return window_root("ItemInspectionWindow", controller, (520, 420), [
        text("Title", (0, 172), (460, 44), 28, key="InspectionTitle", bold=True),
        obj("Frame", [at((0, 50), (170, 170)), {"type": "Image", "color": SLOT, "raycastTarget": False}], [
            image("Picture", (0, 0), (156, 156), None, "#ffffff00")]),
        text("Hint", (0, -76), (460, 48), 16, DIM, key="InspectionHint", fit=True),
        button("Move", (-165, -160), (150, 52), "InspectionMove", ACCENT, 21),
        button("Destroy", (0, -160), (150, 52), "InspectionDestroy", DANGER, 21),
        button("Cancel", (165, -160), (150, 52), "Cancel", QUIET, 21),
    ], "The inspection window of a selected placed piece: its picture, Move, Destroy and Cancel.")


def chest_window():
    order = ["Junk", "Cloth", "Wood", "Stone", "ElectronicPart"]
    controller = {"type": "ResourcesChestController", "okButton": "Panel/Ok", "workbenchButton": "Panel/Workbench",
                  **{f"{FIELD[r]}Counter": f"Panel/Stock/{r}/Count" for r in order}}
    return window_root("ResourcesChestWindow", controller, (820, 360), [
        text("Title", (0, 140), (700, 44), 28, key="ChestTitle", bold=True),
        image("Chest", (-330, 140), (56, 56), "crafting/chest"),
        counters("Stock", (0, 40), 760, order),
        text("Hint", (0, -60), (700, 48), 17, DIM, key="ChestHint", fit=True),
        button("Workbench", (-110, -130), (200, 50), "ChestWorkbench", QUIET, 20),
        button("Ok", (110, -130), (180, 50), "Ok", ACCENT, 22, back=True),
    ], "The resources chest's window: the stock of the five resources after the carried ones were put away, the workbench and OK.")


# ------------------------------------------------------------------ world pieces
def chest_model():
    wood, dark, iron, brass = "#7a4f2c", "#553520", "#2d2f33", "#c9a24a"
    parts = [
        {"name": "Body", "primitive": "Cube", "position": [0, 0.36, 0], "meshScale": [1.3, 0.62, 0.78], "material": "Wood"},
        {"name": "Base", "primitive": "Cube", "position": [0, 0.04, 0], "meshScale": [1.38, 0.08, 0.86], "material": "Dark"},
        {"name": "Lid", "primitive": "Cube", "position": [0, 0.76, 0], "meshScale": [1.36, 0.16, 0.84], "material": "Dark"},
        {"name": "LidTop", "primitive": "Cylinder", "position": [0, 0.84, 0], "rotation": [0, 0, 90],
         "meshScale": [0.3, 0.68, 0.82], "material": "Wood"},
        {"name": "Lock", "primitive": "Cube", "position": [0, 0.62, -0.41], "meshScale": [0.18, 0.22, 0.04], "material": "Brass"},
        {"name": "Keyhole", "primitive": "Cube", "position": [0, 0.6, -0.432], "meshScale": [0.03, 0.08, 0.01], "material": "Iron"},
    ]
    for i, x in enumerate((-0.48, 0.48)):
        parts.append({"name": f"Band{i}", "primitive": "Cube", "position": [x, 0.46, 0], "meshScale": [0.08, 0.86, 0.86],
                      "material": "Iron"})
        parts.append({"name": f"Handle{i}", "primitive": "Cube", "position": [x * 1.42, 0.5, 0], "meshScale": [0.05, 0.06, 0.3],
                      "material": "Iron"})
    for i, y in enumerate((0.2, 0.42)):
        parts.append({"name": f"Plank{i}", "primitive": "Cube", "position": [0, y, -0.395], "meshScale": [1.2, 0.02, 0.01],
                      "material": "Dark"})
    # A lantern on the lid, so the chest is found at night.
    parts += [
        {"name": "LanternBase", "primitive": "Cylinder", "position": [0.42, 0.98, 0.1], "meshScale": [0.16, 0.03, 0.16], "material": "Iron"},
        {"name": "LanternGlass", "primitive": "Cylinder", "position": [0.42, 1.1, 0.1], "meshScale": [0.12, 0.1, 0.12], "material": "Glow",
         "castShadows": False},
        {"name": "LanternCap", "primitive": "Cone", "position": [0.42, 1.25, 0.1], "meshScale": [0.17, 0.08, 0.17], "material": "Iron"},
    ]
    return {"materials": {"Wood": {"color": wood}, "Dark": {"color": dark}, "Iron": {"color": iron}, "Brass": {"color": brass},
                          "Glow": {"color": "#fff2c4", "emission": "#ffc870", "unlit": True}}, "parts": parts}


def arrow_model():
    # A downward chevron and a ring, bright and unlit, readable over any piece at night.
    return {"materials": {"Glow": {"color": "#ffe08a", "emission": "#ffd060", "unlit": True},
                          "Ring": {"color": "#fff4c8", "emission": "#ffe9a0", "unlit": True}},
            "parts": [
                {"name": "Shaft", "primitive": "Cube", "position": [0, 0.55, 0], "meshScale": [0.16, 0.6, 0.16], "material": "Glow",
                 "castShadows": False},
                {"name": "Head", "primitive": "Cone", "position": [0, 0.1, 0], "rotation": [180, 0, 0],
                 "meshScale": [0.5, 0.35, 0.5], "material": "Glow", "castShadows": False},
                {"name": "Ring", "primitive": "Cylinder", "position": [0, 1.0, 0], "meshScale": [0.5, 0.02, 0.5],
                 "material": "Ring", "castShadows": False},
            ]}


def marker_model(name, color, emission):
    return {"materials": {"Mark": {"color": color, "emission": emission, "unlit": True}},
            "parts": [{"name": "Pad", "primitive": "Cube", "position": [0, 0, 0], "meshScale": [1, 0.02, 1], "material": "Mark",
                       "castShadows": False}]}


def chest_prefab():
    return {"comment": f"The resources chest in the base: a solid box and, around it, the volume that offers it to the "
                       f"player; using it opens the chest window. Written by {ME}; do not edit by hand.",
            "name": "ResourcesChest", "layer": "Obstacle",
            "components": [{"type": "Model", "model": "crafting/ResourcesChest"},
                           {"type": "BoxCollider", "center": [0, 0.45, 0], "size": [1.4, 0.9, 0.86]}],
            "children": [
                {"name": "Reach", "layer": "Trigger",
                 "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, -0.6], "size": [2.6, 2, 2.4]},
                                {"type": "ResourcesChestInteraction"}]},
                {"name": "Glow", "position": [0.42, 1.15, 0.1],
                 "components": [{"type": "Light", "lightType": "Point", "color": "#ffc070", "intensity": 1.4, "range": 5}]},
            ]}


def arrow_prefab():
    return {"comment": f"The arrow over a selected piece of furniture; it spins while shown. Written by {ME}; do not edit "
                       f"by hand.", "name": "SelectionArrow", "position": [-100, -100, -100],
            "components": [{"type": "Model", "model": "crafting/SelectionArrow"},
                           {"type": "ItemPickupSelector", "rotationSpeed": [0, 3, 0], "enabled": False}]}


def marker_prefab():
    return {"comment": f"The footprint under a carried piece: green where it may be put down, red where it may not. "
                       f"Written by {ME}; do not edit by hand.", "name": "PlacementMarker", "active": False,
            "children": [{"name": "Allowed", "components": [{"type": "Model", "model": "crafting/MarkerAllowed"}]},
                         {"name": "Refused", "active": False,
                          "components": [{"type": "Model", "model": "crafting/MarkerRefused"}]}]}


def crafting_part(listed):
    return {"comment": f"The adventure's base furniture: the crafting controller with its catalogue (the furniture "
                       f"records in enumeration order), the selection arrow and the placement footprint, and the "
                       f"resources chest by the farmhouse. Written by {ME}; do not edit by hand.",
            "objects": [
                {"name": "Crafting", "components": [
                    {"type": "CraftingController", "saveController": "Night",
                     "allCraftableItems": [f"craftables/{k}" for k in listed],
                     "itemSelectArrow": "Crafting/SelectionArrow", "placementMarker": "Crafting/PlacementMarker",
                     "carryDistance": 1.8}],
                 "children": [{"name": "SelectionArrow", "prefab": "adventure/SelectionArrow"},
                              {"name": "PlacementMarker", "prefab": "adventure/PlacementMarker"}]},
                {"name": "ResourcesChest", "prefab": "adventure/ResourcesChest",
                 "position": [CHEST_AT[0], 0, CHEST_AT[1]]},
            ]}


# ------------------------------------------------------------------ pictures
def picture(name, draw, size=64):
    def pixel(x, y):
        u, v = (x + 0.5) / size * 2 - 1, 1 - (y + 0.5) / size * 2
        c = draw(u, v)
        return c if c else (0, 0, 0, 0)
    png(f"assets/ui/crafting/{name}.png", size, size, pixel)


def hexc(h, a=255):
    return (int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16), a)


def shade(c, f):
    return (min(255, int(c[0] * f)), min(255, int(c[1] * f)), min(255, int(c[2] * f)), c[3])


def wood(u, v):
    r = math.hypot(u + 0.1, v + 0.05)
    if r > 0.78:
        return None
    if r > 0.68:
        return hexc("#5b3a1e")
    ring = math.sin(r * 34) * 0.5 + 0.5
    return shade(hexc("#d8a868"), 0.82 + 0.18 * ring)


def stone(u, v):
    d = (u / 0.82) ** 2 + ((v + 0.1) / 0.6) ** 2 + 0.15 * math.sin(u * 7) * math.sin(v * 5)
    if d > 1:
        return None
    light = 0.75 + 0.35 * max(0.0, -u * 0.5 + v * 0.8)
    return shade(hexc("#8d9098"), light)


def cloth(u, v):
    if abs(u) > 0.72 or abs(v) > 0.55:
        return None
    fold = 0.8 + 0.2 * math.sin((u + v * 0.4) * 9)
    stripe = hexc("#c8574a") if int((v + 1) * 6) % 3 else hexc("#e6d6b8")
    return shade(stripe, fold)


def junk(u, v):
    r, a = math.hypot(u, v), math.atan2(v, u)
    tooth = 0.62 + 0.12 * (1 if math.cos(a * 8) > 0 else 0)
    if r > tooth or r < 0.22:
        return None
    return shade(hexc("#9a948a"), 0.8 + 0.3 * max(0.0, v))


def electronics(u, v):
    if abs(u) > 0.78 or abs(v) > 0.58:
        return None
    if abs(u) < 0.28 and abs(v) < 0.24:
        return hexc("#1c1c20")
    if abs(v) < 0.04 or abs(u + 0.5) < 0.04:
        return hexc("#e0c060")
    if math.hypot(u - 0.55, v - 0.36) < 0.1:
        return hexc("#60ff80")
    return hexc("#2f7a3e")


def dot(u, v):
    return (255, 255, 255, 255) if math.hypot(u, v) < 0.9 else None


def padlock(u, v):
    if abs(u) < 0.6 and -0.8 < v < 0.1:
        return (255, 255, 255, 255)
    r = math.hypot(u, v - 0.1)
    if 0.3 < r < 0.48 and v > 0.1:
        return (255, 255, 255, 255)
    return None


def chest_icon(u, v):
    if abs(u) > 0.8 or v < -0.6 or v > 0.5:
        return None
    if abs(u) > 0.62 and abs(u) < 0.72:
        return hexc("#2d2f33")
    if abs(u) < 0.12 and -0.05 < v < 0.2:
        return hexc("#c9a24a")
    if 0.08 < v < 0.16:
        return hexc("#553520")
    return hexc("#7a4f2c") if v < 0.1 else hexc("#8a5c34")


def workbench(u, v):
    # A hammer over a saw blade: the picture before a piece is chosen.
    if -0.7 < v < -0.55 and abs(u) < 0.8:
        return hexc("#6b4426")
    if (abs(u + 0.62) < 0.08 or abs(u - 0.62) < 0.08) and -0.95 < v < -0.55:
        return hexc("#553520")
    if abs(u - v * 0.2 + 0.1) < 0.07 and -0.45 < v < 0.55:
        return hexc("#a57a4a")
    if abs(v - 0.55) < 0.14 and -0.35 < u < 0.35:
        return hexc("#8a8e96")
    return None


def blueprint(u, v):
    if abs(u) > 0.92 or abs(v) > 0.92:
        return None
    grid = (abs((u * 8) % 1 - 0.5) > 0.46) or (abs((v * 8) % 1 - 0.5) > 0.46)
    edge = abs(u) > 0.86 or abs(v) > 0.86
    return hexc("#d8e6ff") if edge else (hexc("#3d6aa8") if grid else hexc("#284d84"))


def main():
    listed = records()
    write("assets/prefabs/ui/CraftingWindow.json", crafting_window(listed))
    write("assets/prefabs/ui/SchematicUnlockWindow.json", schematic_window())
    write("assets/prefabs/ui/ItemInspectionWindow.json", inspection_window())
    write("assets/prefabs/ui/ResourcesChestWindow.json", chest_window())
    write("assets/prefabs/adventure/ResourcesChest.json", chest_prefab())
    write("assets/prefabs/adventure/SelectionArrow.json", arrow_prefab())
    write("assets/prefabs/adventure/PlacementMarker.json", marker_prefab())
    write("assets/models/crafting/ResourcesChest.json", chest_model())
    write("assets/models/crafting/SelectionArrow.json", arrow_model())
    write("assets/models/crafting/MarkerAllowed.json", marker_model("MarkerAllowed", "#2a7a44", "#1c5e32"))
    write("assets/models/crafting/MarkerRefused.json", marker_model("MarkerRefused", "#8a2a22", "#6a1c16"))
    write("assets/scenes/parts/AdventureCrafting.json", crafting_part(listed))
    for name, draw in (("Wood", wood), ("Stone", stone), ("Cloth", cloth), ("Junk", junk), ("ElectronicPart", electronics),
                       ("dot", dot), ("padlock", padlock), ("chest", chest_icon), ("workbench", workbench),
                       ("blueprint", blueprint)):
        picture(name, draw)


if __name__ == "__main__":
    main()
