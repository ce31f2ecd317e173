#!/usr/bin/env python3
"""Writes the shop: the arena's goods (records, icons, descriptions in English and
Polish), the shop window of the arena with its shelf, preview panel, buy, watch-video and
claim buttons, and the full-screen picture of the stand-in rewarded video. Every file it
writes is its own and is rewritten whole; OUTPUTS lists them."""
import math

from assetfiles import png, write
from uiwindows import obj as node, text_component

GOODS = ["Bandage", "MedKit", "IronHeart", "OiledBarrels", "HeavySlugs", "RunningShoes", "Bomb", "BombPack",
         "MinigunBelt", "ShotgunShells", "FuelCanister", "RifleMagazines"]
ICON_NAMES = GOODS + ["FrostRounds", "IncendiaryRounds", "Lock", "Video", "Cash"]
OUTPUTS = [
    "assets/data/items/Bandage.json",
    "assets/data/items/MedKit.json",
    "assets/data/items/IronHeart.json",
    "assets/data/items/OiledBarrels.json",
    "assets/data/items/HeavySlugs.json",
    "assets/data/items/RunningShoes.json",
    "assets/data/items/Bomb.json",
    "assets/data/items/BombPack.json",
    "assets/data/items/MinigunBelt.json",
    "assets/data/items/ShotgunShells.json",
    "assets/data/items/FuelCanister.json",
    "assets/data/items/RifleMagazines.json",
    "assets/ui/shop/Bandage.png",
    "assets/ui/shop/MedKit.png",
    "assets/ui/shop/IronHeart.png",
    "assets/ui/shop/OiledBarrels.png",
    "assets/ui/shop/HeavySlugs.png",
    "assets/ui/shop/RunningShoes.png",
    "assets/ui/shop/Bomb.png",
    "assets/ui/shop/BombPack.png",
    "assets/ui/shop/MinigunBelt.png",
    "assets/ui/shop/ShotgunShells.png",
    "assets/ui/shop/FuelCanister.png",
    "assets/ui/shop/RifleMagazines.png",
    "assets/ui/shop/FrostRounds.png",
    "assets/ui/shop/IncendiaryRounds.png",
    "assets/ui/shop/Lock.png",
    "assets/ui/shop/Video.png",
    "assets/ui/shop/Cash.png",
    "assets/prefabs/ui/ShopWindow.json",
    "assets/prefabs/ui/RewardedVideoOverlay.json",
    "assets/prefabs/ui/RewardedVideoOffer.json",
    "assets/text/shop.json",
]

# ------------------------------------------------------------------ the goods
# Prices: a wave's takings (its loot, or one watched video) about buy a belt of rounds for
# the gun in hand, so a careful player keeps it fed; hearts and improvements cost a wave
# or two of savings, so every visit is a choice between staying alive now and hitting
# harder later.
# (record, type, price, changes, English name, description key, English, Polish)
ITEMS = [
    ("Bandage", "Item", 15, {"currentHealthChange": 1}, "Bandage",
     "Heals one heart.", "Leczy jedno serce."),
    ("MedKit", "Item", 35, {"currentHealthChange": 3}, "Med kit",
     "Heals three hearts.", "Leczy trzy serca."),
    ("IronHeart", "Item", 70, {"totalHealthChange": 1, "currentHealthChange": 1}, "Iron heart",
     "One more heart for good, and it starts full.", "Jedno serce więcej na stałe, od razu pełne."),
    ("OiledBarrels", "Item", 55, {"shootingRateChange": -0.01}, "Oiled barrels",
     "The gun in your hands fires a little faster.", "Broń w twoich rękach strzela trochę szybciej."),
    ("HeavySlugs", "Item", 90, {"weaponDamageChange": 1}, "Heavy slugs",
     "Every bullet of the gun in your hands hits one point harder.",
     "Każdy pocisk broni w twoich rękach zadaje o jeden punkt więcej."),
    ("RunningShoes", "Item", 45, {"movementSpeedChange": 0.5}, "Running shoes",
     "You run a little faster.", "Biegasz trochę szybciej."),
    ("Bomb", "Item", 20, {"bombsChange": 1}, "Bomb",
     "One bomb to plant when they crowd you.", "Jedna bomba do podłożenia, gdy cię otoczą."),
    ("BombPack", "Item", 50, {"bombsChange": 3}, "Bomb pack",
     "Three bombs for the price of two and a half.", "Trzy bomby w cenie dwóch i pół."),
    ("MinigunBelt", "ItemAmmo", 20, {"ammoType": "Minigun", "amount": 200}, "Minigun belt",
     "200 rounds for the minigun.", "200 naboi do minigunu."),
    ("ShotgunShells", "ItemAmmo", 25, {"ammoType": "Shotgun", "amount": 18}, "Shotgun shells",
     "18 shells for the shotgun.", "18 nabojów do strzelby."),
    ("FuelCanister", "ItemAmmo", 30, {"ammoType": "Flamethrower", "amount": 150}, "Fuel canister",
     "Fuel for 150 bursts of the flamethrower.", "Paliwo na 150 strzałów z miotacza ognia."),
    ("RifleMagazines", "ItemAmmo", 25, {"ammoType": "Kalashnikov", "amount": 90}, "Rifle magazines",
     "90 rounds for the rifle.", "90 naboi do karabinu."),
]
HEALING = ["Bandage", "MedKit", "IronHeart"]
IMPROVEMENTS = ["OiledBarrels", "HeavySlugs", "RunningShoes", "FrostRounds", "IncendiaryRounds"]
EXPLOSIVES = ["Bomb", "Bomb", "BombPack"]  # a single bomb turns up more often
AMMUNITION = ["MinigunBelt", "ShotgunShells", "FuelCanister", "RifleMagazines"]

PHRASES = {
    "ShopMoney": ("Your money", "Twoje pieniądze"),
    "ShopPick": ("Pick something from the shelf to see what it does.", "Wybierz coś z półki, aby zobaczyć, co daje."),
    "ShopBuy": ("Buy", "Kup"),
    "ShopAffordable": ("You can afford it", "Stać cię na to"),
    "ShopTooExpensive": ("Too expensive", "Za drogie"),
    "ShopBackpackFull": ("No room in the backpack", "Brak miejsca w plecaku"),
    "ShopWatchVideo": ("Watch a video for money", "Obejrzyj film za pieniądze"),
    "ShopRewardReady": ("Thanks for watching! Your reward:", "Dzięki za obejrzenie! Twoja nagroda:"),
    "ShopClaim": ("Claim", "Odbierz"),
    "VideoTitle": ("Rewarded video", "Film z nagrodą"),
    "VideoSponsor": ("A word from our sponsors", "Słowo od naszych sponsorów"),
    "VideoRewardIn": ("Reward in", "Nagroda za"),
    "VideoSkip": ("Skip (no reward)", "Pomiń (bez nagrody)"),
    "VideoOfferTitle": ("A reward for a video", "Nagroda za film"),
    "VideoOfferWatch": ("Watch the video", "Obejrzyj film"),
    "VideoOfferThanks": ("Thanks for watching! The reward is yours.", "Dzięki za obejrzenie! Nagroda jest twoja."),
    "VideoOfferClaim": ("Take it", "Odbierz"),
}

# ------------------------------------------------------------------ pictures
def hexrgb(h):
    a = int(h[7:9], 16) if len(h) > 7 else 255
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5)) + (a,)


# Shapes on a 64 x 64 canvas: ("rect", x0, y0, x1, y1, colour), ("circle", cx, cy, r,
# colour), ("bar", x0, y0, x1, y1, half width, colour), ("tri", (x, y) * 3, colour). Later
# shapes lie on top; a light rim keeps dark goods readable on the dark shelves.
ICONS = {
    "Bandage": [("bar", 14, 50, 50, 14, 11, "#e9dfc8"), ("bar", 14, 50, 50, 14, 4, "#d4c6a6"),
                ("rect", 27, 24, 37, 40, "#c73b3b"), ("rect", 24, 27, 40, 37, "#c73b3b")],
    "MedKit": [("rect", 10, 20, 54, 54, "#c73b3b"), ("rect", 24, 12, 40, 20, "#7a2222"), ("rect", 28, 15, 36, 20, "#c73b3b"),
               ("rect", 28, 27, 36, 47, "#f4f0e6"), ("rect", 22, 33, 42, 41, "#f4f0e6")],
    "IronHeart": [("circle", 23, 26, 11, "#8d939b"), ("circle", 41, 26, 11, "#8d939b"),
                  ("tri", (12, 30), (52, 30), (32, 54), "#8d939b"), ("circle", 23, 26, 7, "#d94a4a"),
                  ("circle", 41, 26, 7, "#d94a4a"), ("tri", (16, 28), (48, 28), (32, 48), "#d94a4a"),
                  ("rect", 46, 40, 50, 56, "#f0d060"), ("rect", 40, 46, 56, 50, "#f0d060")],
    "OiledBarrels": [("rect", 8, 20, 50, 26, "#8d939b"), ("rect", 8, 29, 50, 35, "#8d939b"), ("rect", 8, 38, 50, 44, "#8d939b"),
                     ("rect", 48, 18, 54, 46, "#5a5f66"), ("circle", 18, 12, 6, "#e0b040"),
                     ("tri", (12, 11), (24, 11), (18, 2), "#e0b040")],
    "HeavySlugs": [("rect", 12, 26, 26, 52, "#b08a3a"), ("circle", 19, 26, 7, "#9a9ea4"), ("rect", 38, 26, 52, 52, "#b08a3a"),
                   ("circle", 45, 26, 7, "#9a9ea4"), ("rect", 26, 10, 38, 16, "#f0d060"), ("rect", 29, 7, 35, 19, "#f0d060")],
    "RunningShoes": [("rect", 10, 38, 54, 48, "#3f6f8f"), ("rect", 10, 24, 30, 40, "#3f6f8f"), ("circle", 46, 40, 8, "#3f6f8f"),
                     ("rect", 8, 48, 56, 52, "#e9dfc8"), ("rect", 14, 28, 26, 30, "#e9dfc8"), ("rect", 14, 33, 26, 35, "#e9dfc8"),
                     ("bar", 4, 20, 0, 20, 1.5, "#f4f0e6")],
    "FrostRounds": [("bar", 32, 8, 32, 56, 3, "#9fd8f4"), ("bar", 11, 20, 53, 44, 3, "#9fd8f4"),
                    ("bar", 11, 44, 53, 20, 3, "#9fd8f4"), ("circle", 32, 32, 7, "#e8f6fc")],
    "IncendiaryRounds": [("circle", 32, 40, 16, "#e0602c"), ("tri", (16, 40), (48, 40), (32, 6), "#e0602c"),
                         ("circle", 32, 44, 9, "#f0b040"), ("tri", (23, 44), (41, 44), (32, 22), "#f0b040"),
                         ("circle", 32, 47, 4, "#fbe7a0")],
    "Bomb": [("circle", 30, 38, 18, "#2d2f35"), ("circle", 24, 32, 5, "#5a5f66"), ("rect", 38, 14, 46, 22, "#5a5f66"),
             ("bar", 44, 16, 52, 8, 1.5, "#b8a27a"), ("circle", 53, 7, 4, "#f0b040")],
    "BombPack": [("circle", 20, 42, 12, "#2d2f35"), ("circle", 44, 42, 12, "#2d2f35"), ("circle", 32, 28, 12, "#3a3d44"),
                 ("circle", 28, 24, 3, "#5a5f66"), ("bar", 36, 17, 42, 9, 1.5, "#b8a27a"), ("circle", 43, 8, 3, "#f0b040")],
    "MinigunBelt": [("bar", 6, 46, 58, 30, 4, "#5a4a30")] + [
        ("bar", 10 + i * 9, 44 - i * 3, 10 + i * 9, 28 - i * 3, 3, "#d8b048") for i in range(6)] + [
        ("circle", 10 + i * 9, 28 - i * 3, 3, "#9a9ea4") for i in range(6)],
    "ShotgunShells": [("rect", 12, 22, 24, 52, "#b3432c"), ("rect", 12, 46, 24, 54, "#c9a040"),
                      ("rect", 26, 18, 38, 48, "#b3432c"), ("rect", 26, 42, 38, 50, "#c9a040"),
                      ("rect", 40, 22, 52, 52, "#b3432c"), ("rect", 40, 46, 52, 54, "#c9a040")],
    "FuelCanister": [("rect", 14, 18, 50, 56, "#b3432c"), ("rect", 18, 22, 46, 26, "#d8664a"), ("rect", 40, 8, 48, 18, "#3a3d44"),
                     ("rect", 20, 10, 34, 14, "#3a3d44"), ("bar", 18, 50, 46, 30, 2, "#7a2222"),
                     ("bar", 18, 30, 46, 50, 2, "#7a2222")],
    "RifleMagazines": [("bar", 18, 12, 26, 52, 6, "#4a4d53"), ("bar", 36, 12, 44, 52, 6, "#4a4d53"),
                       ("rect", 16, 8, 26, 12, "#d8b048"), ("rect", 34, 8, 44, 12, "#d8b048")],
    "Lock": [("circle", 32, 24, 12, "#c9ced4"), ("circle", 32, 24, 7, "#00000000"), ("rect", 14, 28, 50, 56, "#c9ced4"),
             ("rect", 29, 36, 35, 48, "#3a3d44")],
    "Video": [("rect", 4, 12, 60, 52, "#2d2f35"), ("rect", 8, 16, 56, 48, "#3f6f8f"),
              ("tri", (24, 22), (24, 42), (42, 32), "#f4f0e6")],
    "Cash": [("rect", 4, 26, 50, 50, "#2f6a3a"), ("rect", 7, 29, 47, 47, "#5aa060"), ("circle", 27, 38, 6, "#2f6a3a"),
             ("rect", 12, 16, 58, 40, "#3f7f4a"), ("rect", 15, 19, 55, 37, "#6cb872"), ("circle", 35, 28, 6, "#3f7f4a"),
             ("circle", 35, 28, 3, "#d8f0c0"), ("rect", 18, 22, 22, 24, "#d8f0c0"), ("rect", 48, 32, 52, 34, "#d8f0c0")],
}


def inside(s, x, y):
    px, py = x + 0.5, y + 0.5
    k = s[0]
    if k == "rect":
        return s[1] <= x < s[3] and s[2] <= y < s[4]
    if k == "circle":
        return (px - s[1]) ** 2 + (py - s[2]) ** 2 <= s[3] ** 2
    if k == "bar":
        _, x0, y0, x1, y1, hw, _c = s
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
        return (px - x0 - t * dx) ** 2 + (py - y0 - t * dy) ** 2 <= hw * hw
    (ax, ay), (bx, by), (cx, cy) = s[1], s[2], s[3]

    def side(x0, y0, x1, y1):
        return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0)
    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def icon_pixel(shapes):
    def colour(x, y):
        c = None
        for s in shapes:
            if 0 <= x < 64 and 0 <= y < 64 and inside(s, x, y):
                c = s[-1]
        return c if c and not c.endswith("00000000") else None

    def px(x, y):
        c = colour(x, y)
        if c:
            return hexrgb(c)
        for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (-2, 0), (0, 2), (0, -2)):
            if colour(x + ox, y + oy):
                return (236, 228, 210, 200)
        return (0, 0, 0, 0)
    return px


# ------------------------------------------------------------------ interface pieces
INK = "#f4f0e6"
PANEL = "#1c1f26f2"


def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def fill():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def text(size, key=None, plain=None, align="MiddleCenter", bold=False, colour=INK):
    return text_component(size, colour, key, plain, bold, align)


def image(colour="#ffffffff", sprite=None, raycast=None, **extra):
    i = {"type": "Image", "color": colour}
    if sprite:
        i["sprite"] = sprite
        i["preserveAspect"] = True
    if raycast is False:
        i["raycastTarget"] = False
    i.update(extra)
    return i


def label(name, r, t):
    return node(name, [r, t])


CLICK = [{"type": "ButtonSound"}]
# Escape or a controller's B presses it, and it sounds like leaving.
BACK = [{"type": "BackButton"}, {"component": "ButtonSound", "type": "Cancel"}]


def button(name, r, colour, key, size=24, extra=None, children=None, back=False):
    comps = [r, image(colour), {"type": "Button"}] + (BACK if back else CLICK) + (extra or [])
    kids = [label("Label", fill(), text(size, key, bold=True))] + (children or [])
    return node(name, comps, kids)


def shelf_template():
    return node("ShelfTemplate", [
        centred((0, 0), (124, 118)), image("#2b303aff"), {"type": "Button"}, {"type": "ButtonSound"},
        {"type": "PurchaseableItem", "itemImage": "Panel/ShelfTemplate/Icon", "priceText": "Panel/ShelfTemplate/Price",
         "tooExpensiveMark": "Panel/ShelfTemplate/TooExpensive"},
    ], [
        node("Icon", [rect((0.5, 1), (0.5, 1), (0, -52), (56, 56)), image("#ffffffff", raycast=False)]),
        label("Price", rect((0, 0), (1, 0), (0, 18), (0, 30)), text(22, plain="0$", bold=True, colour="#f0d060")),
        node("TooExpensive", [rect((0, 1), (1, 1), (0, -10), (0, 20)), image("#000000aa", raycast=False)], [
            node("Lock", [rect((0, 0.5), (0, 0.5), (12, 0), (18, 18)), image("#ffffffff", "shop/Lock", raycast=False)]),
            label("Word", rect((0, 0), (1, 1), (10, 0), (-20, 0)), text(13, "ShopTooExpensive", bold=True, colour="#f0a0a0")),
        ], active=False),
    ], active=False)


def shop_window():
    preview = node("Preview", [rect((1, 1), (1, 1), (-176, -290), (310, 390)), image("#242832ff")], [
        node("Icon", [rect((0.5, 1), (0.5, 1), (0, -70), (104, 104)), image("#ffffffff", "shop/Cash", raycast=False)]),
        label("Price", rect((0, 1), (1, 1), (0, -146), (0, 36)), text(30, plain="", bold=True, colour="#f0d060")),
        label("Verdict", rect((0, 1), (1, 1), (0, -176), (0, 26)), text(18, plain="", bold=True, colour="#c9ced4")),
        label("Description", rect((0, 1), (1, 1), (0, -262), (-32, 96)), text(19, plain="", align="UpperCenter")),
        button("Buy", rect((0.5, 0), (0.5, 0), (0, 44), (200, 56)), "#3f8f4fdd", "ShopBuy", 26),
    ])
    claim = node("RewardClaim", [fill(), image("#0b0d12e6")], [
        node("Box", [centred((0, 0), (440, 260)), image("#242832ff")], [
            label("Thanks", rect((0, 1), (1, 1), (0, -44), (-40, 60)), text(24, "ShopRewardReady", bold=True)),
            node("Cash", [centred((-60, 10), (72, 72)), image("#ffffffff", "shop/Cash", raycast=False)]),
            label("Amount", centred((40, 10), (140, 72)), text(44, plain="x15", bold=True, colour="#f0d060")),
            button("Claim", rect((0.5, 0), (0.5, 0), (0, 48), (200, 56)), "#3f8f4fdd", "ShopClaim", 26),
        ]),
    ], active=False)
    panel = node("Panel", [centred((0, 0), (900, 580)), image(PANEL)], [
        label("Title", rect((0, 1), (0, 1), (40, -44), (300, 56), (0, 0.5)),
              text(40, "ShopTitle", align="MiddleLeft", bold=True)),
        node("Money", [rect((1, 1), (1, 1), (-40, -44), (300, 48), (1, 0.5))], [
            node("Cash", [rect((0, 0.5), (0, 0.5), (20, 0), (44, 44)), image("#ffffffff", "shop/Cash", raycast=False)]),
            label("Label", rect((0, 0), (1, 1), (18, 0), (-80, 0)), text(20, "ShopMoney", align="MiddleLeft")),
            label("Value", rect((0, 0), (1, 1), (0, 0), (0, 0)),
                  text(32, plain="0$", align="MiddleRight", bold=True, colour="#f0d060")),
        ]),
        node("Shelves", [rect((0, 1), (0, 1), (40, -96), (520, 390), (0, 1)),
                         {"type": "GridLayoutGroup", "cellSize": [124, 118], "spacing": [8, 10], "constraint": "FixedColumnCount",
                          "constraintCount": 4, "childAlignment": "UpperLeft"}]),
        preview,
        shelf_template(),
        button("WatchVideo", rect((0, 0), (0, 0), (210, 48), (340, 60)), "#3f6f8fdd", None, extra=[
            {"type": "RewardedButtonClick", "reward": "ShopMoney"}, {"type": "RewardedAdsButton"}], children=[
            node("Icon", [rect((0, 0.5), (0, 0.5), (32, 0), (44, 44)), image("#ffffffff", "shop/Video", raycast=False)]),
            label("Text", rect((0, 0), (1, 1), (28, 0), (-64, 0)), text(20, "ShopWatchVideo", bold=True)),
        ]),
        button("Close", rect((1, 0), (1, 0), (-130, 48), (200, 60)), "#555b66ee", "Close", 26, back=True),
        claim,
    ])
    # The watch-video button's label is its Text child, not a Label.
    watch = [c for c in panel["children"] if c["name"] == "WatchVideo"][0]
    watch["children"] = [c for c in watch["children"] if c["name"] != "Label"]
    return {
        "comment": "The arena's shop window: the shelves of goods drawn for this wave, the preview with price and "
                   "description, buy, a rewarded video for money and its claim. Written by tools/gen_shop.py; do not "
                   "edit by hand.",
        "name": "ShopWindow",
        "components": [
            fill(), image("#0b0d1299"),
            {"type": "ShopController",
             "healingItems": [f"items/{g}" for g in HEALING],
             "improvementItems": [f"items/{g}" for g in IMPROVEMENTS],
             "explosiveItems": [f"items/{g}" for g in EXPLOSIVES],
             "ammunitionItems": [f"items/{g}" for g in AMMUNITION],
             "maxAmountOfHealingItems": 2, "maxAmountOfImprovementItems": 2, "maxAmountOfBombs": 3,
             "maxAmountOfAmmunitionItems": 4,
             "shopDefaultText": "ShopPick", "shopDefaultIcon": "shop/Cash",
             "item": "Panel/ShelfTemplate", "itemContainer": "Panel/Shelves",
             "itemPreviewImage": "Panel/Preview/Icon", "itemPreviewDescription": "Panel/Preview/Description",
             "itemPreviewPrice": "Panel/Preview/Price", "itemPreviewVerdict": "Panel/Preview/Verdict",
             "buyItemButton": "Panel/Preview/Buy", "watchAdButton": "Panel/WatchVideo", "closeButton": "Panel/Close",
             "claimRewardButton": "Panel/RewardClaim/Box/Claim", "moneyCount": "Panel/Money/Value",
             "RewardClaimWindow": "Panel/RewardClaim", "rewardClaimWindowCashAmount": "Panel/RewardClaim/Box/Amount"},
        ],
        "children": [panel],
        "active": False,
    }


def video_overlay():
    return {
        "comment": "The full-screen picture of the stand-in rewarded video: a countdown, a bar that fills, a turning "
                   "reel and a skip button; drawn above every other window. Written by tools/gen_shop.py; do not edit "
                   "by hand.",
        "name": "RewardedVideoOverlay",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 0.5, "sortingOrder": 1000},
            {"type": "RewardedVideoOverlay", "countdownText": "Screen/Countdown/Seconds", "progressBar": "Screen/Bar/Fill",
             "skipButton": "Screen/Skip", "spinner": "Screen/Reel/Dot"},
        ],
        "children": [
            node("Screen", [fill(), image("#07080cff")], [
                node("Picture", [centred((0, 40), (720, 405)), image("#1b2230ff", raycast=False)], [
                    node("Moon", [rect((1, 1), (1, 1), (-90, -80), (90, 90)), image("#e8e4d0ff", "circle", raycast=False)]),
                    node("Hill", [rect((0, 0), (1, 0), (0, 60), (0, 120)), image("#141a24ff", raycast=False)]),
                ] + [
                    node(f"Stone{i}", [rect((0, 0), (0, 0), (x, 112), (w, h), (0.5, 0)), image("#2b303aff", raycast=False)], [
                        node("Top", [rect((0.5, 1), (0.5, 1), (0, 0), (w, w)), image("#2b303aff", "circle", raycast=False)]),
                    ]) for i, (x, w, h) in enumerate([(120, 34, 40), (190, 28, 30), (560, 38, 46), (630, 26, 28)])
                ] + [
                    label("Sponsor", rect((0, 1), (1, 1), (0, -40), (0, 40)), text(22, "VideoSponsor", colour="#9aa3b0")),
                ]),
                node("Reel", [centred((0, 60), (120, 120)), image("#f4f0e6aa", "ring", raycast=False)], [
                    node("Dot", [centred((0, 0), (22, 22)), image("#f0d060ff", "circle", raycast=False)]),
                ]),
                label("Title", rect((0.5, 1), (0.5, 1), (0, -40), (700, 50)), text(30, "VideoTitle", bold=True)),
                node("Countdown", [rect((0, 1), (0, 1), (40, -40), (240, 50), (0, 0.5))], [
                    label("Label", rect((0, 0), (1, 1), (0, 0), (-70, 0), (0, 0.5)),
                          text(22, "VideoRewardIn", align="MiddleRight")),
                    label("Seconds", rect((1, 0), (1, 1), (0, 0), (60, 0), (1, 0.5)),
                          text(34, plain="5", align="MiddleLeft", bold=True, colour="#f0d060")),
                ]),
                node("Bar", [centred((0, -200), (720, 14)), image("#2b303aff", raycast=False)], [
                    node("Fill", [fill(), image("#f0d060ff", raycast=False, imageType="Filled", fillMethod="Horizontal",
                                               fillAmount=0.0)]),
                ]),
                button("Skip", rect((1, 0), (1, 0), (-150, 56), (240, 56)), "#555b66ee", "VideoSkip", 20, back=True),
            ]),
        ],
    }


def video_offer():
    """The general offer window: what a video gives, its button, and the thanks shown once
    the video has been watched to the end."""
    thanks = node("Confirmation", [fill(), image("#0b0d12e6")], [
        node("Box", [centred((0, 0), (440, 220)), image("#242832ff")], [
            label("Thanks", rect((0, 1), (1, 1), (0, -60), (-40, 80)), text(24, "VideoOfferThanks", bold=True)),
            button("Claim", rect((0.5, 0), (0.5, 0), (0, 48), (200, 56)), "#3f8f4fdd", "VideoOfferClaim", 26),
        ]),
    ], active=False)
    panel = node("Panel", [centred((0, 0), (560, 360)), image(PANEL)], [
        label("Title", rect((0.5, 1), (0.5, 1), (0, -44), (500, 56)), text(34, "VideoOfferTitle", bold=True)),
        node("Icon", [rect((0.5, 1), (0.5, 1), (0, -118), (72, 72)), image("#ffffffff", "shop/Video", raycast=False)]),
        label("Description", rect((0, 1), (1, 1), (0, -196), (-60, 64)), text(22, plain="")),
        button("Watch", rect((0, 0), (0, 0), (160, 52), (260, 60)), "#3f6f8fdd", "VideoOfferWatch", 22, extra=[
            {"type": "RewardedButtonClick", "reward": "ShopMoney"}, {"type": "RewardedAdsButton"}]),
        button("Close", rect((1, 0), (1, 0), (-130, 52), (200, 60)), "#555b66ee", "Close", 24, back=True),
        thanks,
    ])
    return {
        "comment": "A general rewarded-video offer: what the video gives, its button, and the thanks shown once the "
                   "video has been watched to the end (a skipped one closes the window). Written by tools/gen_shop.py; "
                   "do not edit by hand.",
        "name": "RewardedVideoOffer",
        "components": [
            fill(), image("#0b0d1299"),
            {"type": "RewardedAdWindowMultiController", "button": "Panel/Watch", "description": "Panel/Description",
             "rewardConfirmationWindow": "Panel/Confirmation", "claimRewardButton": "Panel/Confirmation/Box/Claim",
             "closeWindowButton": "Panel/Close"},
        ],
        "children": [panel],
        "active": False,
    }


def main():
    phrases = {}
    for rec, kind, price, changes, name, en, pl in ITEMS:
        key = f"Item{rec}"
        data = {"type": kind, "itemName": name, "itemDescription": key, "itemIcon": f"shop/{rec}", "itemPrice": price}
        data.update(changes)
        write(f"assets/data/items/{rec}.json", data)
        phrases[key] = {"English": en, "Polish": pl}
    for key, (en, pl) in PHRASES.items():
        phrases[key] = {"English": en, "Polish": pl}
    write("assets/text/shop.json", phrases)
    for name in ICON_NAMES:
        png(f"assets/ui/shop/{name}.png", 64, 64, icon_pixel(ICONS[name]))
    write("assets/prefabs/ui/ShopWindow.json", shop_window())
    write("assets/prefabs/ui/RewardedVideoOverlay.json", video_overlay())
    write("assets/prefabs/ui/RewardedVideoOffer.json", video_offer())


if __name__ == "__main__":
    main()
