#!/usr/bin/env python3
"""Writes the adventure's five shopkeepers: each keeper's figure and stall (low-poly
models), the keeper's idle and greeting animation, a prefab per keeper (stall with its
colliders and lamp, the figure behind the counter, the trade volume in front of it), the
goods they sell (records under assets/data/items/Keeper*), the adventure's shop window
(the arena's window with the keepers' pools), the scene part that puts the stalls at
their places on the map, and the keepers' phrases in English and Polish.

The figures use the playable characters' rig (tools/gen_characters.py), so a keeper is
built like everyone else in the world and dressed for the trade. Before writing, the
stalls are checked against the map's own colliders (the scene parts of
tools/gen_adventure_map.py) so that none stands in a wall, a car or a pump.

Run from the repository root:  python3 tools/gen_shopkeepers.py
"""
import json
import math
import os
import sys

from assetfiles import ROOT, png, write
from gen_characters import (BUILDS, apron, backpack, beanie, beard, belt, cap, coat_tails, glasses, hair, part as rig_part,
                            rig, scarf, top_of_head, vest, wide_brim)
from gen_shop import icon_pixel

KEEPERS = ["Ammunition", "FishPizza", "GunShop", "Schematics", "MovementItems"]
OUTPUTS = [
    "assets/models/shopkeepers/*.json",
    "assets/anims/shopkeepers/Keeper.json",
    "assets/prefabs/shopkeepers/*.json",
    "assets/data/items/Keeper*.json",
    "assets/ui/shopkeepers/*.png",
    "assets/scenes/parts/AdventureShopkeepers.json",
    "assets/text/shopkeepers.json",
]
TOOL = "tools/gen_shopkeepers.py"


def r3(v):
    return round(v, 3)


def generated(comment, doc):
    return {"comment": comment + f" Written by {TOOL}; do not edit by hand.", **doc}


# ------------------------------------------------------------------ the goods
# Prices for the adventure's money: a cash bundle lies at 5-15$, a night out brings home
# some 40-90$. A night's takings buy a few rounds or a meal; a schematic costs about one
# night, a weapon licence three or four, so the gun shop is a goal saved up for.
# (record, type, price, fields, English name, English, Polish)
GOODS = [
    # the quartermaster at the petrol station: rounds for every gun and a bomb
    ("KeeperShells", "ItemAmmo", 15, {"ammoType": "Shotgun", "amount": 12}, "Box of shells", "shop/ShotgunShells",
     "12 shells for the shotgun.", "12 nabojów do strzelby."),
    ("KeeperRifleRounds", "ItemAmmo", 20, {"ammoType": "Kalashnikov", "amount": 45}, "Rifle rounds", "shop/RifleMagazines",
     "45 rounds for the rifle.", "45 naboi do karabinu."),
    ("KeeperMinigunBelt", "ItemAmmo", 25, {"ammoType": "Minigun", "amount": 150}, "Minigun belt", "shop/MinigunBelt",
     "A belt of 150 rounds for the minigun.", "Taśma 150 naboi do minigunu."),
    ("KeeperFuel", "ItemAmmo", 20, {"ammoType": "Flamethrower", "amount": 80}, "Fuel can", "shop/FuelCanister",
     "Fuel for 80 bursts of the flamethrower.", "Paliwo na 80 strzałów z miotacza ognia."),
    ("KeeperBomb", "Item", 18, {"bombsChange": 1}, "Pipe bomb", "shop/Bomb",
     "One bomb to plant when they crowd you.", "Jedna bomba do podłożenia, gdy cię otoczą."),
    # the cook in the town square: food to carry home and a slice eaten on the spot
    ("KeeperFishPizza", "PurchaseableMiscItem", 24,
     {"purchasedItem": "miscitems/FishPizza", "consumeMode": "AddToInventory"}, "Fish pizza", "items/FishPizza",
     "A whole fish pizza for the backpack: eaten, it heals every heart.",
     "Cała pizza z rybą do plecaka: zjedzona leczy wszystkie serca."),
    ("KeeperSlice", "Item", 10, {"currentHealthChange": 1}, "Hot slice", "shopkeepers/Slice",
     "A hot slice, eaten at the counter: heals one heart.", "Gorący kawałek zjedzony przy ladzie: leczy jedno serce."),
    ("KeeperCannedFood", "PurchaseableMiscItem", 8,
     {"purchasedItem": "miscitems/CannedFood", "consumeMode": "AddToInventory"}, "Canned fish", "items/CannedFood",
     "A tin of fish for the backpack: eaten, it heals one heart.",
     "Puszka ryb do plecaka: zjedzona leczy jedno serce."),
    ("KeeperMedKit", "PurchaseableMiscItem", 32,
     {"purchasedItem": "miscitems/MedKit", "consumeMode": "AddToInventory"}, "Med kit", "items/MedKit",
     "A med kit for the backpack: used, it heals every heart.",
     "Apteczka do plecaka: użyta leczy wszystkie serca."),
    # the gunsmith by the police station: licences for new guns and work on the one in hand
    ("KeeperShotgunLicence", "PurchaseableMiscItem", 120,
     {"consumeMode": "ConsumeUponBuying", "consumeAction": "UnlockShotgun"}, "Shotgun", "weapons/Shotgun",
     "The gunsmith's own shotgun, yours for good.", "Własna strzelba rusznikarza, twoja na zawsze."),
    ("KeeperRifleLicence", "PurchaseableMiscItem", 180,
     {"consumeMode": "ConsumeUponBuying", "consumeAction": "UnlockKalashnikov"}, "Rifle", "weapons/Kalashnikov",
     "A well-kept rifle, yours for good.", "Zadbany karabin, twój na zawsze."),
    ("KeeperHeavySlugs", "Item", 60, {"weaponDamageChange": 1}, "Heavy slugs", "shop/HeavySlugs",
     "Every bullet of the gun in your hands hits one point harder.",
     "Każdy pocisk broni w twoich rękach zadaje o jeden punkt więcej."),
    ("KeeperOiledBarrels", "Item", 45, {"shootingRateChange": -0.01}, "Oiled barrels", "shop/OiledBarrels",
     "The gun in your hands fires a little faster.", "Broń w twoich rękach strzela trochę szybciej."),
    # the tinkerer in the junkyard: plans for the base's furniture
    ("KeeperSchematic", "PurchaseableMiscItem", 40,
     {"purchasedItem": "miscitems/CraftingSchematic", "consumeMode": "AddToInventory"}, "Schematic",
     "items/CraftingSchematic",
     "A folded schematic for the backpack: read it to learn to build a new piece of furniture.",
     "Złożony schemat do plecaka: przeczytaj go, by nauczyć się budować nowy mebel."),
    # the courier on the south road: ways to move faster
    ("KeeperEnergyDrink", "PurchaseableMiscItem", 15,
     {"purchasedItem": "miscitems/EnergyDrink", "consumeMode": "AddToInventory"}, "Energy drink", "items/EnergyDrink",
     "A can for the backpack: drunk, you run twice as fast for the rest of the night.",
     "Puszka do plecaka: wypita sprawia, że do końca nocy biegasz dwa razy szybciej."),
    ("KeeperSkateBoard", "PurchaseableMiscItem", 35,
     {"purchasedItem": "miscitems/SkateBoard", "consumeMode": "AddToInventory"}, "Skateboard", "items/SkateBoard",
     "A board for the backpack: ride it to roll straight back to the base.",
     "Deskorolka do plecaka: wskocz na nią, by wrócić prosto do bazy."),
]
# Each trade's pool; a good named twice turns up twice as often.
POOLS = {
    "Ammunition": ["KeeperShells", "KeeperRifleRounds", "KeeperMinigunBelt", "KeeperFuel", "KeeperBomb"],
    "FishPizza": ["KeeperFishPizza", "KeeperFishPizza", "KeeperSlice", "KeeperCannedFood", "KeeperMedKit"],
    "GunShop": ["KeeperShotgunLicence", "KeeperRifleLicence", "KeeperHeavySlugs", "KeeperOiledBarrels"],
    "Schematics": ["KeeperSchematic"],
    "MovementItems": ["KeeperEnergyDrink", "KeeperEnergyDrink", "KeeperSkateBoard"],
}

# ------------------------------------------------------------------ the keepers
# trade: (object name, English title, Polish title, maxItems (the offer holds 1 to one
# less), voice, greeting EN/PL, already-traded EN/PL)
KEEPER_TEXT = {
    "Ammunition": ("Quartermaster", 5, "MaleLaugh",
                   ("Rounds, shells, fuel. Pay up and keep them off me.",
                    "Naboje, łuski, paliwo. Płać i trzymaj ich z dala ode mnie."),
                   ("Sold out for tonight. Come back tomorrow.",
                    "Na dziś wyprzedane. Wróć jutro.")),
    "FishPizza": ("Cook", 4, "MaleLaugh",
                  ("Fresh from the oven! Well, fresh enough.",
                   "Prosto z pieca! No, prawie prosto."),
                  ("The oven's cold till tomorrow, friend.",
                   "Piec wystygł do jutra, przyjacielu.")),
    "GunShop": ("Gunsmith", 4, "MaleAngry",
                ("Look, don't touch. Unless you're buying.",
                 "Oglądaj, nie dotykaj. Chyba że kupujesz."),
                ("One deal a day. Come back tomorrow.",
                 "Jeden interes dziennie. Wróć jutro.")),
    "Schematics": ("Tinkerer", 3, "FemaleInterested",
                   ("Plans! Drawn them myself. Build something nice.",
                    "Plany! Sama je narysowałam. Zbuduj coś ładnego."),
                   ("I'm still drawing tomorrow's plans.",
                    "Wciąż rysuję jutrzejsze plany.")),
    "MovementItems": ("Courier", 4, "FemaleInterested",
                      ("Need to move faster? I've got just the thing.",
                       "Chcesz szybciej się ruszać? Mam coś w sam raz."),
                      ("Out of stock. New delivery tomorrow.",
                       "Towar się skończył. Nowa dostawa jutro.")),
}

# Where they stand: (x, z, the point the counter faces). ADVENTURE.md's places: the
# petrol station, the town square, by the police station, the junkyard, the south road.
PLACES = {
    "Ammunition": (131.0, -17.0, (120.0, -17.0)),
    "FishPizza": (22.0, 18.0, (12.0, 20.0)),
    "GunShop": (56.0, 104.0, (62.0, 94.0)),
    "Schematics": (169.0, 152.0, (150.0, 150.0)),
    "MovementItems": (7.5, -84.0, (0.0, -84.0)),
}

# The window's title while a keeper's offer is in it.
TITLES = {
    "Ammunition": ("Quartermaster", "Kwatermistrz"),
    "FishPizza": ("Fish pizza", "Pizza z rybą"),
    "GunShop": ("Gunsmith", "Rusznikarz"),
    "Schematics": ("Tinkerer's plans", "Plany majsterkowiczki"),
    "MovementItems": ("Courier's cart", "Wózek kuriera"),
}

# Icons of goods that have none elsewhere, in the shop's icon shapes on a 64 x 64 canvas.
ICONS = {
    "Slice": [("tri", (8, 14), (56, 14), (32, 58), "#c98a3a"), ("tri", (12, 20), (52, 20), (32, 54), "#f0c050"),
              ("rect", 8, 8, 56, 18, "#a8682a"), ("circle", 24, 27, 4, "#b8302a"), ("circle", 38, 25, 4, "#b8302a"),
              ("circle", 31, 39, 4, "#b8302a"), ("rect", 33, 31, 41, 34, "#8fb8c8")],
}

PHRASES = {
    "ShopAlreadyOwned": ("You have it already", "Już to masz"),
}


# ------------------------------------------------------------------ models
def mpart(name, prim, pos, scale, mat, rot=None, shadows=True):
    p = {"name": name, "primitive": prim, "position": [r3(v) for v in pos], "meshScale": [r3(v) for v in scale],
         "material": mat}
    if rot:
        p["meshRotation"] = list(rot)
    if not shadows:
        p["castShadows"] = False
    return p


def glow(color):
    return {"color": color, "emission": color, "unlit": True}


def crate(name, x, y, z, size, mat, stripe=None):
    out = [mpart(name, "Cube", (x, y + size[1] / 2, z), size, mat)]
    if stripe:
        out.append(mpart(name + "Stripe", "Cube", (x, y + size[1] * 0.62, z + size[2] / 2 + 0.005),
                         (size[0] * 0.7, 0.06, 0.01), stripe, shadows=False))
    return out


def posts(mat, w, front, back, h, thick=0.1, prim="Cube"):
    out = []
    for i, (x, z) in enumerate([(-w, front), (w, front), (-w, back), (w, back)]):
        hh = h if z == back else h - 0.25
        scale = (thick, hh, thick) if prim == "Cube" else (thick, hh / 2, thick)
        out.append(mpart(f"Post{i}", prim, (x, hh / 2, z), scale, mat))
    return out


# Every stall: the counter across x at z = 0, the customer side towards +z, the keeper at
# z = -0.9 facing +z, a roof from the front posts to the back, and a lamp that lights the
# counter (its bulb is here; its light is in the prefab, at LAMPS' point).
def ammunition_stall():
    m = {"Crate": {"color": "#4f5a34"}, "Stencil": {"color": "#c8a838"}, "Plank": {"color": "#5a4630"},
         "Tarp": {"color": "#3f4a3a"}, "Pole": {"color": "#3a3530"}, "Shell": {"color": "#a8302a"},
         "Brass": {"color": "#d8b048"}, "Sign": {"color": "#2b2d31"}, "Bulb": glow("#ffd890"),
         "Sandbag": {"color": "#7d7158"}, "Wire": {"color": "#1e1e20"}}
    p = []
    for i, x in enumerate((-1.05, 0.0, 1.05)):
        p += crate(f"Crate{i}", x, 0, 0, (1.0, 0.82, 0.8), "Crate", "Stencil")
    p.append(mpart("Top", "Cube", (0, 0.86, 0), (3.3, 0.08, 0.95), "Plank"))
    # goods on the counter: shell boxes, a belt of rounds, a fuel can
    for i in range(3):
        p.append(mpart(f"ShellBox{i}", "Cube", (-1.2 + i * 0.32, 0.99, 0.1), (0.26, 0.18, 0.2), "Shell"))
    for i in range(7):
        p.append(mpart(f"Round{i}", "Cylinder", (0.1 + i * 0.1, 0.97, 0.05 + 0.04 * (i % 2)), (0.05, 0.07, 0.05), "Brass"))
    p.append(mpart("FuelCan", "Cube", (1.15, 1.1, -0.05), (0.32, 0.4, 0.2), "Shell"))
    # the stack behind the keeper
    for i, (x, y) in enumerate([(-1.1, 0), (-0.05, 0), (-0.6, 0.7), (1.1, 0)]):
        p += crate(f"Stack{i}", x, y, -1.75, (0.95, 0.7, 0.7), "Crate", "Stencil")
    # sandbags piled at the corners of the counter
    for i, (x, y) in enumerate([(-1.95, 0.17), (-1.95, 0.48), (1.95, 0.17), (1.95, 0.48)]):
        p.append(mpart(f"Sandbag{i}", "Cube", (x, y, 0.1), (0.5, 0.3, 0.75), "Sandbag"))
    p += posts("Pole", 1.75, 0.6, -2.2, 2.75, thick=0.1)
    p.append(mpart("Tarp", "Cube", (0, 2.62, -0.8), (3.9, 0.05, 3.2), "Tarp", rot=(-7, 0, 0)))
    p.append(mpart("TarpFlap", "Cube", (0, 2.48, 0.78), (3.9, 0.3, 0.04), "Tarp"))
    # the board stands on the tarp's front edge, above the keeper's head
    p.append(mpart("Sign", "Cube", (0, 3.0, 0.7), (1.5, 0.42, 0.05), "Sign", rot=(-15, 0, 0)))
    for i in range(3):  # three rounds painted on the board
        p.append(mpart(f"SignRound{i}", "Cube", (-0.35 + i * 0.35, 3.0, 0.735), (0.1, 0.28, 0.01), "Stencil", rot=(-15, 0, 0),
                       shadows=False))
    p.append(mpart("LampWire", "Cube", (1.2, 2.35, 0.3), (0.02, 0.4, 0.02), "Wire", shadows=False))
    p.append(mpart("LampShade", "Cylinder", (1.2, 2.12, 0.3), (0.26, 0.06, 0.26), "Wire"))
    p.append(mpart("LampBulb", "Sphere", (1.2, 2.03, 0.3), (0.14, 0.14, 0.14), "Bulb", shadows=False))
    return {"materials": m, "parts": p}


def fish_pizza_stall():
    m = {"Cart": {"color": "#d8cfb6"}, "Band": {"color": "#a8302a"}, "Wheel": {"color": "#2a2a2c"},
         "Hub": {"color": "#9a9ea4"}, "Brick": {"color": "#8a3e2a"}, "Fire": glow("#ff5a1a"), "Pipe": {"color": "#3a3530"},
         "Wood": {"color": "#6a4a2c"}, "Pizza": {"color": "#e0a040"}, "Tomato": {"color": "#b8302a"},
         "AwningRed": {"color": "#b8322a"}, "AwningWhite": {"color": "#e8e2d2"}, "Fish": {"color": "#6fa8c8"},
         "FishEye": {"color": "#1b1b1e"}, "Bulb": glow("#ffe0a0")}
    p = [mpart("Body", "Cube", (0, 0.72, 0), (2.8, 0.9, 1.1), "Cart"),
         mpart("BandFront", "Cube", (0, 0.62, 0.555), (2.8, 0.16, 0.01), "Band", shadows=False),
         mpart("Top", "Cube", (0, 1.2, 0), (2.95, 0.06, 1.2), "Wood")]
    for i, (x, z) in enumerate([(-1.0, 0.6), (1.0, 0.6), (-1.0, -0.6), (1.0, -0.6)]):
        p.append(mpart(f"Wheel{i}", "Cylinder", (x, 0.34, z), (0.66, 0.05, 0.66), "Wheel", rot=(90, 0, 0)))
        p.append(mpart(f"Hub{i}", "Cylinder", (x, 0.34, z + (0.06 if z > 0 else -0.06)), (0.16, 0.02, 0.16), "Hub",
                       rot=(90, 0, 0)))
    # the oven at the right end: a brick dome with a glowing mouth and a chimney
    p.append(mpart("Oven", "Sphere", (0.85, 1.48, -0.1), (1.0, 0.72, 0.9), "Brick"))
    p.append(mpart("OvenMouth", "Cube", (0.85, 1.42, 0.33), (0.42, 0.22, 0.06), "Fire", shadows=False))
    p.append(mpart("Chimney", "Cylinder", (0.95, 2.05, -0.25), (0.16, 0.35, 0.16), "Pipe"))
    # pizzas on the counter
    for i, (x, z) in enumerate([(-0.85, 0.15), (-0.2, -0.1)]):
        p.append(mpart(f"Pizza{i}", "Cylinder", (x, 1.25, z), (0.52, 0.02, 0.52), "Pizza"))
        for k in range(3):
            a = k * 2.1 + i
            p.append(mpart(f"Topping{i}{k}", "Cylinder", (x + 0.14 * math.cos(a), 1.27, z + 0.14 * math.sin(a)),
                           (0.1, 0.01, 0.1), "Tomato", shadows=False))
    # a striped awning on two back posts
    p.append(mpart("PostL", "Cube", (-1.35, 1.55, -0.55), (0.08, 1.9, 0.08), "Wood"))
    p.append(mpart("PostR", "Cube", (1.35, 1.55, -0.55), (0.08, 1.9, 0.08), "Wood"))
    for i in range(4):
        p.append(mpart(f"Awning{i}", "Cube", (-1.125 + i * 0.75, 2.45, 0.05), (0.75, 0.05, 1.5),
                       "AwningRed" if i % 2 == 0 else "AwningWhite", rot=(-14, 0, 0)))
    for i in range(5):
        p.append(mpart(f"Bulb{i}", "Sphere", (-1.2 + i * 0.6, 2.18, 0.68), (0.09, 0.09, 0.09), "Bulb", shadows=False))
    # a fish on a pole for a sign
    p.append(mpart("SignPole", "Cube", (-1.35, 2.75, -0.55), (0.06, 0.7, 0.06), "Wood"))
    p.append(mpart("FishBody", "Sphere", (-1.35, 3.1, -0.55), (0.8, 0.36, 0.08), "Fish"))
    p.append(mpart("FishTail", "Cube", (-0.87, 3.1, -0.55), (0.22, 0.22, 0.06), "Fish", rot=(0, 0, 45)))
    p.append(mpart("FishEye", "Sphere", (-1.62, 3.14, -0.5), (0.06, 0.06, 0.02), "FishEye", shadows=False))
    return {"materials": m, "parts": p}


def gun_shop_stall():
    m = {"Wall": {"color": "#5a4232"}, "Counter": {"color": "#4a3a2e"}, "Glass": {"color": "#7f98a0"},
         "Roof": {"color": "#5e605c"}, "Steel": {"color": "#3a3d42"}, "Stock": {"color": "#8a5a32"},
         "Sign": {"color": "#202226"}, "Red": glow("#e04030"), "Bulb": glow("#e8f0ff"), "Box": {"color": "#6b5a3a"}}
    p = [mpart("Back", "Cube", (0, 1.3, -1.6), (3.6, 2.6, 0.14), "Wall"),
         mpart("SideL", "Cube", (-1.8, 1.3, -0.75), (0.14, 2.6, 1.7), "Wall"),
         mpart("SideR", "Cube", (1.8, 1.3, -0.75), (0.14, 2.6, 1.7), "Wall"),
         mpart("Counter", "Cube", (0, 0.5, 0), (3.4, 1.0, 0.8), "Counter"),
         mpart("Glass", "Cube", (0, 1.02, 0), (3.2, 0.04, 0.7), "Glass"),
         mpart("Roof", "Cube", (0, 2.66, -0.5), (4.0, 0.1, 2.6), "Roof", rot=(-5, 0, 0))]
    for i in range(6):  # ribs of the corrugated roof
        p.append(mpart(f"Rib{i}", "Cube", (-1.75 + i * 0.7, 2.73, -0.5), (0.06, 0.05, 2.6), "Steel", rot=(-5, 0, 0)))
    # three guns on the back wall, one above the other
    for i in range(3):
        y = 1.2 + i * 0.45
        p.append(mpart(f"Barrel{i}", "Cube", (0.25, y, -1.5), (1.3, 0.06, 0.05), "Steel"))
        p.append(mpart(f"Stock{i}", "Cube", (-0.62, y - 0.05, -1.5), (0.5, 0.16, 0.06), "Stock"))
        p.append(mpart(f"Grip{i}", "Cube", (-0.2, y - 0.12, -1.5), (0.08, 0.18, 0.05), "Steel"))
    for i in range(2):  # ammunition boxes under the glass
        p.append(mpart(f"Box{i}", "Cube", (-0.9 + i * 1.6, 0.9, 0.05), (0.36, 0.16, 0.24), "Box"))
    # a crosshair sign over the front
    # a crosshair sign on the roof's front edge, above the keeper's head
    p.append(mpart("Sign", "Cube", (0, 3.05, 0.5), (1.6, 0.6, 0.06), "Sign"))
    p.append(mpart("Ring", "Cylinder", (0, 3.05, 0.54), (0.42, 0.01, 0.42), "Red", rot=(90, 0, 0), shadows=False))
    p.append(mpart("RingHole", "Cylinder", (0, 3.05, 0.55), (0.33, 0.01, 0.33), "Sign", rot=(90, 0, 0), shadows=False))
    p.append(mpart("CrossH", "Cube", (0, 3.05, 0.56), (0.58, 0.04, 0.01), "Red", shadows=False))
    p.append(mpart("CrossV", "Cube", (0, 3.05, 0.56), (0.04, 0.5, 0.01), "Red", shadows=False))
    p.append(mpart("LampWire", "Cube", (1.05, 2.45, 0.1), (0.02, 0.3, 0.02), "Steel", shadows=False))
    p.append(mpart("LampBulb", "Sphere", (1.05, 2.28, 0.1), (0.14, 0.18, 0.14), "Bulb", shadows=False))
    return {"materials": m, "parts": p}


def schematics_stall():
    m = {"Pipe": {"color": "#8a8a86"}, "Tarp": {"color": "#2f4a66"}, "Board": {"color": "#d8d0bc"},
         "Print": glow("#3f7fd0"), "Line": glow("#d8ecff"), "Drum": {"color": "#7a3a2a"}, "Door": {"color": "#6b5a44"},
         "Paper": {"color": "#e8e0c8"}, "Gear": {"color": "#6e6c68"}, "Radio": {"color": "#3a4a3a"},
         "Shade": {"color": "#3f6a3a"}, "Bulb": glow("#ffe6a0")}
    p = []
    # an old door laid on two oil drums for a counter
    for i, x in enumerate((-1.05, 1.05)):
        p.append(mpart(f"Drum{i}", "Cylinder", (x, 0.45, 0), (0.62, 0.45, 0.62), "Drum"))
    p.append(mpart("Door", "Cube", (0, 0.94, 0), (3.1, 0.07, 0.9), "Door"))
    # a drafting board on the counter with a glowing blueprint
    p.append(mpart("Easel", "Cube", (-0.3, 1.2, -0.15), (1.3, 0.04, 0.8), "Board", rot=(22, 0, 0)))
    p.append(mpart("Blueprint", "Cube", (-0.3, 1.225, -0.14), (1.15, 0.01, 0.68), "Print", rot=(22, 0, 0), shadows=False))
    for i in range(3):
        p.append(mpart(f"PrintLine{i}", "Cube", (-0.55 + i * 0.25, 1.235 - 0.05 * i, -0.12 + 0.12 * i),
                       (0.04, 0.012, 0.5), "Line", rot=(22, 0, 0), shadows=False))
    p.append(mpart("PrintBox", "Cube", (-0.05, 1.21, -0.02), (0.3, 0.012, 0.22), "Line", rot=(22, 0, 0), shadows=False))
    # rolled plans standing in a drum
    p.append(mpart("RollDrum", "Cylinder", (1.35, 0.4, -1.4), (0.55, 0.4, 0.55), "Drum"))
    for i in range(5):
        a = i * 1.25
        p.append(mpart(f"Roll{i}", "Cylinder", (1.35 + 0.14 * math.cos(a), 0.95 + 0.05 * (i % 2), -1.4 + 0.14 * math.sin(a)),
                       (0.09, 0.35, 0.09), "Paper"))
    # junk she takes apart: a gear, a radio
    p.append(mpart("Gear", "Cylinder", (0.95, 1.05, 0.1), (0.4, 0.04, 0.4), "Gear"))
    p.append(mpart("Radio", "Cube", (-1.3, 1.1, -1.45), (0.6, 0.36, 0.3), "Radio"))
    # a tarp on a frame of pipes
    p += posts("Pipe", 1.7, 0.65, -2.0, 2.7, thick=0.08, prim="Cylinder")
    p.append(mpart("Tarp", "Cube", (0, 2.55, -0.7), (3.7, 0.04, 3.0), "Tarp", rot=(-6, 0, 0)))
    p.append(mpart("TarpBack", "Cube", (0, 1.6, -2.02), (3.5, 1.8, 0.03), "Tarp"))
    # a desk lamp on a long arm
    p.append(mpart("LampArm", "Cube", (0.55, 1.35, -0.25), (0.03, 0.8, 0.03), "Pipe", rot=(0, 0, -20)))
    p.append(mpart("LampShade", "Cylinder", (0.72, 1.72, -0.2), (0.26, 0.08, 0.26), "Shade", rot=(0, 0, 25)))
    p.append(mpart("LampBulb", "Sphere", (0.74, 1.66, -0.2), (0.12, 0.12, 0.12), "Bulb", shadows=False))
    return {"materials": m, "parts": p}


def movement_stall():
    m = {"Plank": {"color": "#d8762a"}, "Crate": {"color": "#7a5a3a"}, "Cooler": {"color": "#d8dce0"},
         "Drinks": glow("#5ab8ff"), "Pole": {"color": "#2f3438"}, "Orange": {"color": "#e0762a"},
         "Teal": {"color": "#2f9a96"}, "Pink": {"color": "#d8508a"}, "Yellow": {"color": "#e0c030"},
         "Wheel": {"color": "#e8e8e0"}, "Tyre": {"color": "#1e1f22"}, "Neon": glow("#7af0e0")}
    p = [mpart("CrateL", "Cube", (-1.0, 0.42, 0), (0.9, 0.84, 0.8), "Crate"),
         mpart("CrateR", "Cube", (0.5, 0.42, 0), (0.9, 0.84, 0.8), "Crate"),
         mpart("Top", "Cube", (-0.25, 0.88, 0), (2.6, 0.07, 0.95), "Plank"),
         # a cooler of energy drinks with a glowing front
         mpart("Cooler", "Cube", (1.45, 0.75, -0.1), (0.8, 1.5, 0.7), "Cooler"),
         mpart("CoolerFront", "Cube", (1.45, 0.85, 0.255), (0.62, 1.1, 0.01), "Drinks", shadows=False)]
    for i in range(4):
        p.append(mpart(f"Can{i}", "Cylinder", (-1.2 + i * 0.22, 1.0, 0.15), (0.12, 0.09, 0.12), "Teal" if i % 2 else "Drinks"))
    # skateboards leaning on a rack behind the keeper
    p.append(mpart("Rack", "Cube", (-0.4, 1.0, -1.75), (2.2, 0.06, 0.06), "Pole"))
    for i, col in enumerate(["Pink", "Teal", "Yellow", "Orange"]):
        x = -1.2 + i * 0.52
        p.append(mpart(f"Deck{i}", "Cube", (x, 0.55, -1.62), (0.24, 0.02, 1.0), col, rot=(-72, 0, 0)))
        p.append(mpart(f"Trucks{i}", "Cube", (x, 0.2, -1.52), (0.22, 0.05, 0.05), "Tyre"))
    # a bicycle wheel hung on the parasol pole
    p.append(mpart("BikeWheel", "Cylinder", (-1.75, 1.6, -0.6), (0.7, 0.015, 0.7), "Tyre", rot=(0, 0, 90)))
    p.append(mpart("BikeRim", "Cylinder", (-1.76, 1.6, -0.6), (0.58, 0.017, 0.58), "Wheel", rot=(0, 0, 90)))
    # a striped parasol
    p.append(mpart("ParasolPole", "Cylinder", (-1.7, 1.35, -0.6), (0.06, 1.35, 0.06), "Pole"))
    # a striped parasol: flattened domes, one in another, that read as rings from above
    p.append(mpart("Parasol", "Sphere", (-0.3, 2.55, -0.55), (3.6, 0.7, 2.9), "Orange"))
    p.append(mpart("ParasolRing", "Sphere", (-0.3, 2.62, -0.55), (2.5, 0.62, 2.0), "Teal"))
    p.append(mpart("ParasolTop", "Sphere", (-0.3, 2.68, -0.55), (1.2, 0.58, 1.0), "Orange"))
    p.append(mpart("ParasolArm", "Cube", (-1.0, 2.5, -0.58), (1.4, 0.05, 0.05), "Pole"))
    # a neon arrow on the front: this way, fast
    p.append(mpart("ArrowShaft", "Cube", (-0.45, 0.55, 0.41), (0.7, 0.08, 0.01), "Neon", shadows=False))
    p.append(mpart("ArrowHeadA", "Cube", (-0.05, 0.62, 0.41), (0.3, 0.07, 0.01), "Neon", rot=(0, 0, -40), shadows=False))
    p.append(mpart("ArrowHeadB", "Cube", (-0.05, 0.48, 0.41), (0.3, 0.07, 0.01), "Neon", rot=(0, 0, 40), shadows=False))
    p.append(mpart("NeonTube", "Cylinder", (-0.3, 2.18, 0.3), (0.05, 0.9, 0.05), "Neon", rot=(0, 0, 90), shadows=False))
    return {"materials": m, "parts": p}


STALLS = {"Ammunition": ammunition_stall, "FishPizza": fish_pizza_stall, "GunShop": gun_shop_stall,
          "Schematics": schematics_stall, "MovementItems": movement_stall}
# The stall's colliders (centre, size), its lamp's light (point, colour, intensity, range)
# and its footprint (half width, front, back) for the clearance check.
COLLIDERS = {
    "Ammunition": [((0, 0.55, 0.05), (4.4, 1.1, 1.0)), ((0, 0.7, -1.75), (3.2, 1.4, 0.8))],
    "FishPizza": [((0, 0.8, 0), (3.0, 1.6, 1.3))],
    "GunShop": [((0, 0.5, 0), (3.4, 1.0, 0.8)), ((0, 1.3, -1.6), (3.6, 2.6, 0.3)),
                ((-1.8, 1.3, -0.75), (0.3, 2.6, 1.7)), ((1.8, 1.3, -0.75), (0.3, 2.6, 1.7))],
    "Schematics": [((0, 0.5, 0), (3.1, 1.0, 0.9)), ((0, 1.0, -2.0), (3.5, 2.0, 0.3))],
    "MovementItems": [((-0.25, 0.45, 0), (2.6, 0.9, 0.9)), ((1.45, 0.75, -0.1), (0.8, 1.5, 0.7))],
}
LAMPS = {
    "Ammunition": ((1.2, 1.95, 0.3), "#ffc878", 2.0, 11),
    "FishPizza": ((0, 2.1, 0.7), "#ffc070", 2.0, 11),
    "GunShop": ((1.05, 2.15, 0.1), "#d8e4ff", 1.8, 10),
    "Schematics": ((0.74, 1.6, -0.1), "#ffe0a0", 1.8, 10),
    "MovementItems": ((-0.3, 2.2, 0.3), "#9af0e8", 2.0, 11),
}
FOOTPRINT = 2.6  # metres round the stall's centre that must be free of the map's colliders


# ------------------------------------------------------------------ figures
def figure(trade):
    """The keeper dressed for the trade, on the playable characters' rig."""
    def look(build, mats, dress, **rig_args):
        b = BUILDS[build]
        mats = {"Eye": "#1b1b1e", **mats}
        return {"materials": {k: {"color": v} for k, v in mats.items()}, "parts": rig(b, **rig_args) + dress(b)}

    if trade == "Ammunition":
        # A broad quartermaster in an olive field jacket, bandolier across the chest, knit cap
        # and a grey beard.
        def dress(b):
            return (hair(b, "Beard", fringe=False) + beanie(b, "Hat") + beard(b, "Beard", long=True) + belt(b, "Strap", "Brass")
                    + [rig_part("Bandolier", "Torso", "Cube", (0, 0.3, 0), (0.5 * b["w"], 0.09, 0.3 * b["d"]), "Strap",
                                rot=(0, 0, 38))]
                    + [rig_part(f"Round{i}", "Torso", "Cube", (-0.14 + i * 0.07, 0.2 + i * 0.055, 0.15 * b["d"]),
                                (0.03, 0.07, 0.02), "Brass", rot=(0, 0, 38)) for i in range(5)]
                    + [rig_part("PouchL", "Hips", "Cube", (-0.16 * b["w"], 0.0, 0.11 * b["d"]), (0.1, 0.12, 0.06), "Strap")])
        return look("broad", {"Skin": "#c8967a", "Top": "#5a6438", "Trousers": "#3f3a30", "Boots": "#2a2420",
                              "Hat": "#3a3f2a", "Beard": "#8a847a", "Strap": "#5a4128", "Brass": "#d8b048"}, dress)
    if trade == "FishPizza":
        # A round cook in a white jacket, a tall puffed hat, a blue striped apron and a moustache.
        def dress(b):
            h = b["h"]
            return ([rig_part("ChefBand", "Head", "Cylinder", (0, top_of_head(b) + 0.02, 0), (0.29 * h, 0.05, 0.29 * h), "Hat"),
                     rig_part("ChefPuff", "Head", "Sphere", (0, top_of_head(b) + 0.17, 0), (0.36 * h, 0.26, 0.36 * h), "Hat"),
                     rig_part("Moustache", "Head", "Cube", (0, 0.09 * h, 0.14 * h), (0.16 * h, 0.04, 0.03), "Hair"),
                     rig_part("ApronStripe", "Torso", "Cube", (0, 0.05, 0.15 * b["d"]), (0.38 * b["w"], 0.04, 0.01), "Stripe")]
                    + apron(b, "Apron", 0.62, strap="Apron") + scarf(b, "Scarf", tail=False))
        return look("heavy", {"Skin": "#dca888", "Top": "#ece7dc", "Trousers": "#3a3a3a", "Boots": "#1f1f1f",
                              "Hat": "#f4f1ea", "Hair": "#3a2418", "Apron": "#3c6a9a", "Stripe": "#e8e2d2",
                              "Scarf": "#b8322a"}, dress)
    if trade == "GunShop":
        # A lean gunsmith in a long dark coat and a wide-brimmed hat, round glasses, grey hair.
        def dress(b):
            return (hair(b, "Hair", back=0.06, fringe=False) + wide_brim(b, "Hat", band="Band", crown=0.12, brim=0.5)
                    + glasses(b, "Glass") + coat_tails(b, "Coat", 0.55) + belt(b, "Band", "Brass")
                    + [rig_part("Holster", "Hips", "Cube", (0.2 * b["w"], -0.06, 0.02), (0.06, 0.2, 0.12), "Band")])
        return look("slim", {"Skin": "#d4ac8c", "Top": "#2e2a2a", "Trousers": "#34302c", "Boots": "#201a16",
                             "Hat": "#4a3a2a", "Band": "#6a4a2c", "Hair": "#a8a49c", "Glass": "#c8d8e0",
                             "Coat": "#2e2a2a", "Brass": "#c9a040"}, dress, sleeves="Top")
    if trade == "Schematics":
        # A small tinkerer in blue overalls, goggles pushed up on wild copper hair, a pencil
        # behind the ear and rolled plans on the back.
        def dress(b):
            h = b["h"]
            return (hair(b, "Hair", back=0.1)
                    + [rig_part("HairTuft", "Head", "Cube", (0.05, top_of_head(b) + 0.04, 0), (0.18, 0.07, 0.2), "Hair",
                                rot=(0, 20, 10)),
                       rig_part("GoggleBand", "Head", "Cube", (0, 0.25 * h, 0), (0.29 * h, 0.04, 0.29 * h), "Strap"),
                       rig_part("GoggleL", "Head", "Cylinder", (-0.06, 0.27 * h, 0.14 * h), (0.09, 0.025, 0.09), "Lens",
                                rot=(90, 0, 0)),
                       rig_part("GoggleR", "Head", "Cylinder", (0.06, 0.27 * h, 0.14 * h), (0.09, 0.025, 0.09), "Lens",
                                rot=(90, 0, 0)),
                       rig_part("Pencil", "Head", "Cube", (0.145 * h, 0.15 * h, 0.02), (0.02, 0.02, 0.14), "Pencil"),
                       rig_part("Bib", "Torso", "Cube", (0, 0.2, 0.14 * b["d"]), (0.3 * b["w"], 0.3, 0.01), "Overall")]
                    + backpack("Pack", (0.3, 0.34, 0.14), 0.3, strap="Strap", roll="Paper") + belt(b, "Strap", "Lens"))
        return look("small", {"Skin": "#e0b392", "Top": "#d8cfb6", "Trousers": "#3f5f8a", "Boots": "#4a3020",
                              "Hair": "#b0542a", "Strap": "#2a2a2a", "Lens": "#9fd0ff", "Pencil": "#e0c030",
                              "Overall": "#3f5f8a", "Pack": "#6b5a3a", "Paper": "#e8e0c8"}, dress,
                    sleeves="Top", legs="Trousers")
    # A quick courier in a hi-vis vest over a teal hoodie, a cap turned backwards and white
    # trainers, a skateboard strapped on the back.
    def dress(b):
        return (hair(b, "Hair", back=0.16) + cap(b, "Cap", brim="Cap", backwards=True) + vest(b, "Vest", stripe="Stripe")
                + scarf(b, "Scarf")
                + [rig_part("BoardDeck", "Torso", "Cube", (0, 0.28, -0.2), (0.22, 0.78, 0.03), "Deck"),
                   rig_part("BoardWheels", "Torso", "Cube", (0, 0.0, -0.23), (0.24, 0.05, 0.05), "Stripe"),
                   rig_part("KneePadL", "Hips", "Cube", (-0.11 * b["w"], -0.48, 0.09), (0.15, 0.1, 0.04), "Cap"),
                   rig_part("KneePadR", "Hips", "Cube", (0.11 * b["w"], -0.48, 0.09), (0.15, 0.1, 0.04), "Cap")])
    return look("slim", {"Skin": "#a8765a", "Top": "#2f8a86", "Trousers": "#2f3440", "Boots": "#ecece6",
                         "Hair": "#1e1612", "Cap": "#e0c030", "Vest": "#f08a2a", "Stripe": "#e8e8d8",
                         "Scarf": "#d8508a", "Deck": "#d8508a"}, dress)


# ------------------------------------------------------------------ animation
def keeper_controller():
    """Idle: breathing, weight on the counter, a slow look about; Greet: the right arm up
    in a wave and back."""
    t = [0, 1.5, 3.0, 4.5, 6.0]
    idle = {"name": "KeeperIdle", "length": 6.0, "loop": True, "curves": [
        {"path": "Hips", "property": "localPosition", "keys": [[k, 0, 1.0 - (0.012 if i % 2 else 0), 0] for i, k in enumerate(t)]},
        {"path": "Hips/Torso", "property": "localRotation", "keys": [[k, 8 + (2 if i % 2 else 0), 0, 0] for i, k in enumerate(t)]},
        {"path": "Hips/Torso/Head", "property": "localRotation",
         "keys": [[0, -6, 0, 0], [1.5, -4, 22, 0], [3.0, -6, 0, 0], [4.5, -4, -22, 0], [6.0, -6, 0, 0]]},
        {"path": "Hips/Torso/ArmUpperL", "property": "localRotation", "keys": [[0, -38, 0, -6], [6.0, -38, 0, -6]]},
        {"path": "Hips/Torso/ArmUpperL/ArmLowerL", "property": "localRotation", "keys": [[0, -50, 0, 0], [6.0, -50, 0, 0]]},
        {"path": "Hips/Torso/ArmUpperR", "property": "localRotation",
         "keys": [[k, -38 - (4 if i % 2 else 0), 0, 6] for i, k in enumerate(t)]},
        {"path": "Hips/Torso/ArmUpperR/ArmLowerR", "property": "localRotation", "keys": [[0, -50, 0, 0], [6.0, -50, 0, 0]]},
    ]}
    greet = {"name": "KeeperGreet", "length": 1.4, "loop": False, "curves": [
        {"path": "Hips/Torso", "property": "localRotation", "keys": [[0, 8, 0, 0], [0.4, 2, 0, 0], [1.4, 8, 0, 0]]},
        {"path": "Hips/Torso/Head", "property": "localRotation", "keys": [[0, -6, 0, 0], [0.4, 6, 0, 4], [1.4, -6, 0, 0]]},
        {"path": "Hips/Torso/ArmUpperR", "property": "localRotation",
         "keys": [[0, -38, 0, 6], [0.3, -20, 0, 150], [0.55, -20, 0, 125], [0.8, -20, 0, 155], [1.05, -20, 0, 125],
                  [1.4, -38, 0, 6]]},
        {"path": "Hips/Torso/ArmUpperR/ArmLowerR", "property": "localRotation",
         "keys": [[0, -50, 0, 0], [0.3, -20, 0, 0], [1.05, -20, 0, 0], [1.4, -50, 0, 0]]},
        {"path": "Hips/Torso/ArmUpperL", "property": "localRotation", "keys": [[0, -38, 0, -6], [1.4, -38, 0, -6]]},
        {"path": "Hips/Torso/ArmUpperL/ArmLowerL", "property": "localRotation", "keys": [[0, -50, 0, 0], [1.4, -50, 0, 0]]},
    ]}
    return {"comment": f"Generated by {TOOL}: a shopkeeper leaning on the counter and looking about, and the wave "
                       "of a greeting (trigger Greet) when the player asks to trade.",
            "parameters": [{"name": "Greet", "type": "Trigger"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "KeeperIdle"}, {"name": "Greet", "clip": "KeeperGreet"}],
            "transitions": [
                {"from": "Any State", "to": "Greet", "conditions": [{"mode": "If", "parameter": "Greet"}], "duration": 0.15,
                 "canTransitionToSelf": False},
                {"from": "Greet", "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.2}],
            "clips": [idle, greet]}


# ------------------------------------------------------------------ prefabs
def keeper_prefab(trade):
    name, max_items, voice, _, _ = KEEPER_TEXT[trade]
    colliders = [{"type": "BoxCollider", "center": [r3(v) for v in c], "size": [r3(v) for v in s]} for c, s in COLLIDERS[trade]]
    lamp_at, colour, intensity, rng = LAMPS[trade]
    return generated(f"The {name.lower()} ({trade}): a stall with its lamp, the keeper behind the counter, and the "
                     "volume in front of it where the player asks to trade.", {
        "name": f"{trade}Keeper", "layer": "Obstacle",
        "components": [{"type": "Model", "model": f"shopkeepers/{trade}Stall"}] + colliders,
        "children": [
            {"name": "Keeper", "position": [0, 0, -0.9],
             "components": [{"type": "Model", "model": f"shopkeepers/{trade}"},
                            {"type": "Animator", "runtimeAnimatorController": "shopkeepers/Keeper"},
                            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}]},
            {"name": "Lamp", "position": [r3(v) for v in lamp_at],
             "components": [{"type": "Light", "lightType": "Point", "color": colour, "intensity": intensity, "range": rng}]},
            {"name": "TradeVolume", "layer": "Pickup", "position": [0, 0, 1.9],
             "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.0, 0], "size": [3.6, 2.0, 3.0]},
                            {"type": "ShopKeepersInteraction", "shopType": trade, "maxItems": max_items,
                             "positiveWelcomeKey": f"Keeper{trade}Welcome", "negativeWelcomeKey": f"Keeper{trade}TradedToday",
                             "sound": voice, "titleKey": f"Keeper{trade}Title", "animator": "Keeper"}]},
        ]})


def shop_window():
    return generated("The adventure's shop window: the arena's window with the five keepers' pools, opened by the "
                     "keepers on the map.", {
        "prefab": "ui/ShopWindow", "name": "ShopWindow",
        "overrides": {".": {"ShopController": {"shopTitle": "Panel/Title", "rpgAssortment": [
            {"assortmentType": trade, "availableItemPool": [f"items/{g}" for g in POOLS[trade]]} for trade in KEEPERS]}},
            # room for the longest stall's name beside the money
            "Panel/Title": {"RectTransform": {"sizeDelta": [480, 56]}},
            # a keeper's offer fills one row or two: below the keeper's greeting, which the
            # information window shows along the top of the screen
            "Panel/Shelves": {"RectTransform": {"anchoredPosition": [40, -236], "sizeDelta": [520, 256]}}}})


def yaw_towards(x, z, target):
    return math.degrees(math.atan2(target[0] - x, target[1] - z))


def scene_part():
    keepers = []
    for trade in KEEPERS:
        x, z, faces = PLACES[trade]
        keepers.append({"prefab": f"shopkeepers/{trade}Keeper", "name": trade, "position": [x, 0, z],
                        "rotation": [0, r3(yaw_towards(x, z, faces)), 0]})
    return generated("The adventure's five shopkeepers at their stalls: the quartermaster at the petrol station, the "
                     "cook in the town square, the gunsmith by the police station, the tinkerer in the junkyard and "
                     "the courier on the south road. The voice player comes along for a map started without the "
                     "menu's sound players (a second one removes itself).", {
        "objects": [{"name": "Shopkeepers", "children": keepers}, {"prefab": "audio/MiscSounds", "name": "KeeperVoices"}]})


# ------------------------------------------------------------------ the clearance check
def map_colliders():
    """(x, z, radius) of every collider in the map's generated parts, in world space."""
    out = []

    def walk(node, ox, oz, oyaw, path):
        pos = node.get("position", [0, 0, 0])
        yaw = oyaw + (node.get("rotation", [0, 0, 0])[1] if "rotation" in node else 0)
        c, s = math.cos(math.radians(oyaw)), math.sin(math.radians(oyaw))
        x = ox + pos[0] * c + pos[2] * s
        z = oz - pos[0] * s + pos[2] * c
        for comp in node.get("components", []):
            if comp.get("isTrigger"):
                continue
            if comp.get("type") == "BoxCollider":
                size = comp.get("size", [1, 1, 1])
                out.append((x, z, math.hypot(size[0], size[2]) / 2, path))
            elif comp.get("type") == "CapsuleCollider":
                out.append((x, z, comp.get("radius", 0.5), path))
        for ch in node.get("children", []):
            walk(ch, x, z, yaw, path + "/" + ch.get("name", "?"))

    for part_name in ("AdventureTown", "AdventurePlaces", "AdventureBase", "AdventureNature", "AdventureLights"):
        path = os.path.join(ROOT, "assets/scenes/parts", part_name + ".json")
        with open(path) as f:
            for o in json.load(f)["objects"]:
                walk(o, 0.0, 0.0, 0.0, o.get("name", "?"))
    # The world events' fires and supply caches (the caches lay their goods around them),
    # once their part exists.
    events = os.path.join(ROOT, "assets/scenes/parts/AdventureEvents.json")
    if os.path.exists(events):
        with open(events) as f:
            for o in json.load(f)["objects"]:
                if o.get("name") not in ("Fires", "Supplies"):
                    continue
                for g in o.get("children", []):
                    # Fires: groups of blazes; Supplies: one cache each.
                    spots = g.get("children", []) if o["name"] == "Fires" else [g]
                    for spot in spots:
                        x, _, z = spot.get("position", [0, 0, 0])
                        out.append((x, z, 1.5 if o["name"] == "Fires" else 4.0, f"{o['name']}/{g.get('name')}/{spot.get('name')}"))
    return out


def check_clearance():
    blockers = map_colliders()
    bad = []
    for trade in KEEPERS:
        x, z, _ = PLACES[trade]
        for bx, bz, radius, path in blockers:
            if radius > 40:  # the map's edge walls and the ground
                continue
            if math.hypot(bx - x, bz - z) < FOOTPRINT + radius:
                bad.append(f"{trade} keeper at ({x}, {z}) stands in {path}")
    if bad:
        sys.exit("gen_shopkeepers: " + "; ".join(bad))


# ------------------------------------------------------------------ main
def main():
    check_clearance()
    phrases = {}
    for rec, kind, price, fields, name, icon, en, pl in GOODS:
        data = {"type": kind, "itemName": name, "itemDescription": f"Item{rec}", "itemIcon": icon, "itemPrice": price}
        data.update(fields)
        write(f"assets/data/items/{rec}.json", data)
        phrases[f"Item{rec}"] = {"English": en, "Polish": pl}
    for trade in KEEPERS:
        _, _, _, hello, traded = KEEPER_TEXT[trade]
        phrases[f"Keeper{trade}Welcome"] = {"English": hello[0], "Polish": hello[1]}
        phrases[f"Keeper{trade}TradedToday"] = {"English": traded[0], "Polish": traded[1]}
        phrases[f"Keeper{trade}Title"] = {"English": TITLES[trade][0], "Polish": TITLES[trade][1]}
        write(f"assets/models/shopkeepers/{trade}.json", figure(trade))
        write(f"assets/models/shopkeepers/{trade}Stall.json", STALLS[trade]())
        write(f"assets/prefabs/shopkeepers/{trade}Keeper.json", keeper_prefab(trade))
    for key, (en, pl) in PHRASES.items():
        phrases[key] = {"English": en, "Polish": pl}
    write("assets/text/shopkeepers.json", phrases)
    for name, shapes in ICONS.items():
        png(f"assets/ui/shopkeepers/{name}.png", 64, 64, icon_pixel(shapes))
    write("assets/anims/shopkeepers/Keeper.json", keeper_controller())
    write("assets/prefabs/shopkeepers/AdventureShopWindow.json", shop_window())
    write("assets/scenes/parts/AdventureShopkeepers.json", scene_part())


if __name__ == "__main__":
    main()
