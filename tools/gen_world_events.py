#!/usr/bin/env python3
"""Writes the adventure's world events: the scene part the hand-made scene "SA_Demo" lists
(root "Events", the night controller's event container, whose children each carry one
world event and which holds the message queue itself; root "Fires", the fires that events
light; root "Supplies", caches of pickups that events put out), the fire prefab and its
crackle, the HUD's information window and the events' phrases in English and Polish.

The first two weeks are one table below (day, target, message, flags). A row whose target
object is not in the other scene parts yet (a survivor, a raid) is left out and named on
the standard output; rerun this tool once that part is there:

    python3 tools/gen_world_events.py
"""
import glob
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetfiles import ROOT, write  # noqa: E402
from uiwindows import text_component  # noqa: E402

PART = "assets/scenes/parts/AdventureEvents.json"
FIRE = "assets/prefabs/adventure/Fire.json"
WINDOW = "assets/prefabs/ui/InformationWindow.json"
CRACKLE = "assets/sounds/fire_crackle.json"
CHIME = "assets/sounds/message_chime.json"
PHRASES = "assets/text/events.json"
HUD = "assets/prefabs/ui/AdventureHud.json"
SAMPLE = "tests/scenes/FireSample.json"

# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = ["assets/scenes/parts/AdventureEvents.json", "assets/prefabs/adventure/Fire.json",
           "assets/prefabs/ui/InformationWindow.json", "assets/sounds/fire_crackle.json", "assets/text/events.json",
           "tests/scenes/FireSample.json", "assets/sounds/message_chime.json"]
assert OUTPUTS == [PART, FIRE, WINDOW, CRACKLE, PHRASES, SAMPLE, CHIME]

ME = "Written by tools/gen_world_events.py; do not edit by hand."


def r2(v):
    return round(v, 3)


# ------------------------------------------------------------------ the two weeks
# (day, target object or None, message key or None, flags). Flags: "survivor" (the target
# is a survivor waiting to be found; its member name is the target's last name), "next"
# (switched off again the next night), "binoculars" (told only while the binoculars man
# lives at the base and the survivor does not), "every" (repeats on every multiple of day).
EVENTS = [
    (1, None, "EventHowToNight", ""),
    (1, "SurvivorsWaiting/Trainer", "EventTrainer", "survivor"),
    (2, "SurvivorsWaiting/HouseWiveSavePoint", "EventHouseWiveSavePoint", "survivor"),
    (2, "Fires/PetrolStation", "EventFirePetrolStation", "next"),
    (3, "SurvivorsWaiting/AmmoMaker", "EventAmmoMaker", "survivor"),
    (3, None, "EventSpecialZombies", ""),
    (3, "Supplies/GateAmmoCache", "EventGateAmmoCache", "next"),
    (4, "Raids/RaidDay4", "EventRaidDay4", "next"),
    (5, "SurvivorsWaiting/Nurse", "EventNurse", "survivor"),
    (5, "SurvivorsWaiting/BinocularsMan", "EventBinocularsMan", "survivor"),
    (5, "Supplies/BaseFoodCrate", "EventBaseFoodCrate", "every next"),
    (6, "SurvivorsWaiting/PolicemanKey", "EventPolicemanKey", "survivor"),
    (6, "Supplies/BarnFoodCache", "EventBarnFoodCache", "next"),
    (7, "SurvivorsWaiting/WeaponUpgrades", "EventWeaponUpgrades", "survivor"),
    (7, "Raids/RaidDay7", "EventRaidDay7", "next"),
    (8, "SurvivorsWaiting/Sniper", "EventSniper", "survivor"),
    (9, "SurvivorsWaiting/BobTheBuilder", "EventBobTheBuilder", "survivor"),
    (9, "Fires/Town", "EventFireTown", "next"),
    (10, "SurvivorsWaiting/FireFighter", "EventFireFighter", "survivor"),
    (10, "Supplies/SquareAmmoCache", "EventSquareAmmoCache", "next"),
    (11, "SurvivorsWaiting/Thief", "EventThief", "survivor"),
    (11, "Raids/RaidDay11", "EventRaidDay11", "next"),
    (12, "SurvivorsWaiting/PuffPuff", "EventPuffPuff", "survivor"),
    (12, "SurvivorsWaiting/PolicemanKey", "HintPolicemanKey", "survivor binoculars"),
    (12, "SurvivorsWaiting/Sniper", "HintSniper", "survivor binoculars"),
    (12, "SurvivorsWaiting/BobTheBuilder", "HintBobTheBuilder", "survivor binoculars"),
    (12, "SurvivorsWaiting/Thief", "HintThief", "survivor binoculars"),
    (13, "SurvivorsWaiting/Barman", "EventBarman", "survivor"),
    (14, "Raids/RaidDay14", "EventRaidDay14", "next"),
]

SURVIVORS = ["Trainer", "PuffPuff", "AmmoMaker", "Nurse", "Sniper", "FireFighter", "Thief", "Barman",
             "BinocularsMan", "WeaponUpgrades", "PolicemanKey", "HouseWiveSavePoint", "BobTheBuilder"]

# What the player reads. Keep them short enough for the window (about 200 characters).
TEXTS = {
    "InfoTitle": ("News", "Wieści"),
    "InfoOk": ("OK", "OK"),
    "EventHowToNight": (
        "Night has fallen. Search the town for food, ammunition and materials, but watch the clock "
        "at the top: be back inside the base fence before it runs out, or lose part of what you carry.",
        "Zapadła noc. Przeszukaj miasto w poszukiwaniu jedzenia, amunicji i materiałów, ale pilnuj zegara "
        "u góry: wróć za ogrodzenie bazy, zanim czas minie, albo stracisz część tego, co niesiesz."),
    "EventTrainer": (
        "Someone is shouting for help in the town square. Find them and bring them to the base.",
        "Ktoś woła o pomoc na rynku w mieście. Znajdź go i zabierz do bazy."),
    "EventHouseWiveSavePoint": (
        "A candle burns in the window of the house on the square's east side. Somebody is hiding in there.",
        "W oknie domu po wschodniej stronie rynku pali się świeca. Ktoś się tam ukrywa."),
    "EventFirePetrolStation": (
        "The petrol station is on fire! Keep clear of the flames: they burn whoever walks into them.",
        "Stacja benzynowa płonie! Trzymaj się z dala od ognia: parzy każdego, kto w niego wejdzie."),
    "EventAmmoMaker": (
        "Someone is rummaging through the petrol station's kiosk. They might know how to make rounds.",
        "Ktoś przetrząsa kiosk na stacji benzynowej. Może wie, jak robić naboje."),
    "EventSpecialZombies": (
        "Something new walks the dark tonight: some of the dead burst when they fall, others throw. "
        "Keep your distance.",
        "Tej nocy w ciemności krąży coś nowego: niektóre trupy wybuchają, gdy padają, inne rzucają. "
        "Trzymaj dystans."),
    "EventGateAmmoCache": (
        "Someone left a crate of ammunition outside the base gate. Take it before tomorrow.",
        "Ktoś zostawił skrzynię amunicji przed bramą bazy. Zabierz ją przed jutrem."),
    "EventRaidDay4": (
        "The dead have caught the scent of the base: tonight they come for it. Hold the gate until the last of "
        "them falls.",
        "Umarli zwęszyli bazę: tej nocy po nią przyjdą. Broń bramy, aż padnie ostatni z nich."),
    "EventNurse": (
        "A lamp moves about the farm in the fields. Somebody with a first-aid bag is hiding there.",
        "Na farmie wśród pól porusza się lampa. Ukrywa się tam ktoś z apteczką."),
    "EventBinocularsMan": (
        "Smoke rises from the hunter's hut in the woods. Whoever lives there sees far.",
        "Z chaty myśliwego w lesie unosi się dym. Ktokolwiek tam mieszka, widzi daleko."),
    "EventBaseFoodCrate": (
        "A few cans of food were left at the base for you. Every fifth day there will be more.",
        "W bazie zostawiono dla ciebie kilka puszek jedzenia. Co piąty dzień będzie ich więcej."),
    "EventPolicemanKey": (
        "A police officer is trapped in the junkyard. Officers carry keys to the station.",
        "W złomowisku uwięziony jest policjant. Policjanci noszą klucze do komisariatu."),
    "EventBarnFoodCache": (
        "There is food in the barn at the fields tonight, if you get there before the dead do.",
        "Tej nocy w stodole przy polach jest jedzenie, jeśli dotrzesz tam przed umarłymi."),
    "EventWeaponUpgrades": (
        "Hammering rings out near the police station. Someone there knows their way around guns.",
        "Przy komisariacie słychać stukanie młotka. Ktoś tam zna się na broni."),
    "EventRaidDay7": (
        "More of the dead are heading for the base tonight. Do not wander far, or be back in time to meet them.",
        "Tej nocy do bazy zmierza więcej umarłych. Nie oddalaj się albo wróć na czas, by ich przywitać."),
    "EventSniper": (
        "A rifle cracks from the chapel roof in the graveyard. A good shot is up there.",
        "Z dachu kaplicy na cmentarzu strzela karabin. Siedzi tam dobry strzelec."),
    "EventBobTheBuilder": (
        "Somebody is building a shelter out of wrecks in the junkyard. Good hands are rare now.",
        "Ktoś buduje w złomowisku schronienie z wraków. Zręczne ręce to dziś rzadkość."),
    "EventFireTown": (
        "A car is burning in the town's streets. Walk around the flames, not through them.",
        "Na ulicach miasta płonie samochód. Omijaj płomienie, nie wchodź w nie."),
    "EventFireFighter": (
        "A fire fighter is holding out at the petrol station. They came with more than a hose.",
        "Strażak broni się na stacji benzynowej. Przyniósł coś więcej niż wąż."),
    "EventSquareAmmoCache": (
        "Ammunition was dropped in the town square. Fill your pockets before the next raid.",
        "Na rynku zrzucono amunicję. Napełnij kieszenie przed następnym najazdem."),
    "EventThief": (
        "Someone is sneaking along the south road with a full bag. Catch up with them.",
        "Ktoś skrada się południową drogą z pełną torbą. Dogoń go."),
    "EventRaidDay11": (
        "A large crowd of the dead is closing on the base. Barricade, arm yourself and hold on.",
        "Do bazy zbliża się duży tłum umarłych. Zabarykaduj się, uzbrój i wytrzymaj."),
    "EventPuffPuff": (
        "A sweet smoke drifts over the fields. Someone is camping among the crops.",
        "Nad polami unosi się słodkawy dym. Ktoś obozuje wśród upraw."),
    "HintPolicemanKey": (
        "Through the binoculars: the police officer is still in the junkyard, behind the containers.",
        "Przez lornetkę: policjant wciąż jest w złomowisku, za kontenerami."),
    "HintSniper": (
        "Through the binoculars: the marksman still waits on the chapel roof in the graveyard.",
        "Przez lornetkę: strzelec wciąż czeka na dachu kaplicy na cmentarzu."),
    "HintBobTheBuilder": (
        "Through the binoculars: the builder is still working among the wrecks in the junkyard.",
        "Przez lornetkę: budowniczy wciąż pracuje między wrakami w złomowisku."),
    "HintThief": (
        "Through the binoculars: the one with the bag is still out on the south road.",
        "Przez lornetkę: ten z torbą wciąż jest na południowej drodze."),
    "EventBarman": (
        "Music plays in the house on the square. Someone has opened a bar in the middle of all this.",
        "W domu przy rynku gra muzyka. Ktoś otworzył bar w samym środku tego wszystkiego."),
    "EventRaidDay14": (
        "The biggest crowd yet is coming, led by the strongest of the dead. Tonight the base must hold.",
        "Nadciąga największy jak dotąd tłum, prowadzony przez najsilniejszych umarłych. Tej nocy baza musi "
        "wytrzymać."),
}


# ------------------------------------------------------------------ what the other parts hold
def object_paths(exclude, others_events=None):
    """Every object path ("Root/Child/...") of the scene parts, this tool's own left out.
    With others_events, also gathers (target, day) of the world events other parts carry."""
    paths = set()

    def walk(o, prefix):
        name = o.get("name")
        if name is None:
            return
        path = prefix + name
        paths.add(path)
        for comp in o.get("components", []):
            if others_events is not None and comp.get("type") == "EventAppearSomething" and comp.get("objectToSpawn"):
                others_events.add((comp["objectToSpawn"], comp.get("dayRequiredToTriggerEvent")))
        for c in o.get("children", []):
            walk(c, path + "/")

    for f in sorted(glob.glob(os.path.join(ROOT, "assets/scenes/parts/*.json"))):
        if os.path.relpath(f, ROOT) == exclude:
            continue
        with open(f) as h:
            doc = json.load(h)
        for o in doc.get("objects", []):
            walk(o, "")
    return paths


def hud_has(name):
    with open(os.path.join(ROOT, HUD)) as h:
        doc = json.load(h)
    return any(c.get("name") == name for c in doc["children"][0].get("children", []))


# ------------------------------------------------------------------ the fire
def particles(seed, lifetime, speed, size, color, rate, shape, colors, sizes, blend, gravity=-0.1, max_particles=60):
    return {"type": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": seed,
            "main": {"duration": 1.0, "loop": True, "playOnAwake": True, "startLifetime": lifetime, "startSpeed": speed,
                     "startSize": size, "startColor": color, "gravityModifier": gravity, "simulationSpace": "World",
                     "maxParticles": max_particles},
            "emission": {"rateOverTime": rate}, "shape": shape,
            "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": t, "color": c} for t, c in colors]}},
            "sizeOverLifetime": {"enabled": True, "size": {"keys": [{"time": t, "value": v} for t, v in sizes]}},
            "renderer": {"blendMode": blend}}


def mesh_part(name, mesh, pos, scale, color, rot=None, emission=None, shadows=False):
    m = {"color": color}
    if emission:
        m["emission"] = emission
    o = {"name": name, "position": [r2(v) for v in pos],
         "components": [{"type": "MeshRenderer", "mesh": mesh, "meshScale": [r2(v) for v in scale],
                         "castShadows": shadows, "sharedMaterial": m}]}
    if rot:
        o["rotation"] = [r2(v) for v in rot]
    return o


def fire_prefab():
    """A blaze about 2 m across: charred planks and glowing embers on the ground, three
    tongues of flame, licking particles, sparks and a column of smoke, a warm wavering
    light that reaches about 14 m, and a crackle. The trigger is the flames' footprint."""
    flames = particles(7301, [0.45, 0.85], [1.2, 2.4], [0.5, 0.95], "#ffb040", 46,
                       {"shapeType": "Cone", "angle": 12, "radius": 0.6, "rotation": [-90, 0, 0]},
                       [(0, "#fff0a0ff"), (0.35, "#ff8a20e0"), (0.75, "#c02a0a80"), (1, "#30100000")],
                       [(0, 0.7), (0.5, 1.0), (1, 0.35)], "Additive")
    sparks = particles(7302, [0.8, 1.6], [2.0, 4.0], [0.05, 0.1], "#ffd070", 10,
                       {"shapeType": "Cone", "angle": 25, "radius": 0.5, "rotation": [-90, 0, 0]},
                       [(0, "#ffe090ff"), (1, "#ff500000")], [(0, 1.0), (1, 0.3)], "Additive", gravity=-0.05, max_particles=24)
    smoke = particles(7303, [2.6, 4.0], [0.8, 1.5], [0.9, 1.5], "#6a625a", 5,
                      {"shapeType": "Cone", "angle": 10, "radius": 0.5, "rotation": [-90, 0, 0]},
                      [(0, "#6a625a00"), (0.15, "#6a625a60"), (0.7, "#4a464248"), (1, "#2a282600")],
                      [(0, 0.8), (1, 3.2)], "Alpha", gravity=-0.04, max_particles=32)
    tongues = []
    for i, (x, z, h, w) in enumerate([(0, 0, 1.5, 0.75), (0.42, 0.25, 1.05, 0.55), (-0.38, -0.3, 0.9, 0.5)]):
        tongues.append(mesh_part(f"Tongue{i}", "Cone", [x, h / 2, z], [w, h, w], "#ff9a30", emission="#ff7a18"))
        tongues.append(mesh_part(f"Core{i}", "Cone", [x, h * 0.32, z], [w * 0.55, h * 0.6, w * 0.55], "#ffe27a",
                                 emission="#ffd050"))
    debris = []
    for i, (yaw, length, x, z) in enumerate([(10, 1.8, 0, 0.1), (75, 1.5, 0.1, -0.1), (130, 1.6, -0.1, 0.05),
                                             (170, 1.2, 0.3, 0.3)]):
        debris.append(mesh_part(f"Plank{i}", "Cube", [x, 0.1 + 0.04 * i, z], [length, 0.14, 0.22], "#1f1712",
                                rot=[4 * (i % 2) - 2, yaw, 6 if i % 2 else -5], shadows=True))
    embers = [mesh_part(f"Ember{i}", "Cube", [x, 0.05, z], [0.35, 0.08, 0.3], "#5a1a08", rot=[0, yaw, 0], emission="#ff4a10")
              for i, (x, z, yaw) in enumerate([(0.55, -0.45, 20), (-0.6, 0.4, 60), (0.2, 0.65, 110), (-0.45, -0.6, 150)])]
    scorch = mesh_part("Scorch", "Cylinder", [0, 0.012, 0], [2.6, 0.02, 2.6], "#0e0c0b")
    return {
        "comment": "A fire the world events light: charred planks with glowing embers, three flame tongues, licking "
                   "flames, sparks and smoke, a warm wavering light and a crackle. Walking in burns the player once "
                   "and puts the fire out; it is removed 5 s later. " + ME,
        "name": "Fire", "layer": "Trigger",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [1.8, 1.6, 1.8]},
            {"type": "FirePlaceScript", "fireParticles": "Flames", "collider": ".", "fireBurningTime": 240},
            {"type": "FirePlaceFlicker", "fireLight": "Light", "flames": "Flames", "crackle": ".", "fadeSeconds": 2.0},
            {"type": "AudioSource", "clip": "sounds/fire_crackle", "playOnAwake": True, "loop": True, "volume": 0.7,
             "spatialBlend": 1, "minDistance": 2, "maxDistance": 24},
        ],
        "children": [
            scorch, *debris, *embers,
            {"name": "Tongues", "children": tongues},
            {"name": "Flames", "position": [0, 0.15, 0], "components": [flames],
             "children": [{"name": "Sparks", "position": [0, 0.4, 0], "components": [sparks]},
                          {"name": "Smoke", "position": [0, 1.4, 0], "components": [smoke]}]},
            {"name": "Light", "position": [0, 1.6, 0],
             "components": [{"type": "Light", "lightType": "Point", "color": "#ff8a34", "intensity": 3.2, "range": 14}]},
        ],
    }


def crackle_sound():
    """Burning wood: a low roar of filtered noise under sparse pops and snaps; loops."""
    voices = [
        {"wave": "pink", "volume": 0.4, "seed": 31, "envelope": {"attack": 0.0, "hold": 2.4, "release": 0.0},
         "tremolo": {"rate": 3.1, "depth": 0.3}, "filters": [{"type": "lowpass", "frequency": 650, "q": 0.8}]},
        {"wave": "noise", "volume": 0.12, "seed": 32, "envelope": {"attack": 0.0, "hold": 2.4, "release": 0.0},
         "tremolo": {"rate": 11, "depth": 0.6}, "filters": [{"type": "bandpass", "frequency": 2400, "q": 0.9}]},
    ]
    # Pops: short bright clicks at irregular, fixed times (seeded by hand so the loop is stable).
    for i, (t, f, v) in enumerate([(0.07, 3200, 0.5), (0.31, 1800, 0.35), (0.52, 4200, 0.3), (0.66, 2600, 0.55),
                                   (0.98, 3600, 0.4), (1.21, 1500, 0.45), (1.37, 5000, 0.25), (1.58, 2900, 0.5),
                                   (1.83, 2100, 0.35), (1.96, 3900, 0.45), (2.22, 1700, 0.4)]):
        voices.append({"wave": "noise", "start": t, "volume": v * 2.2, "seed": 40 + i,
                       "envelope": {"attack": 0.0005, "decay": 0.018 + 0.004 * (i % 3), "sustain": 0.0, "release": 0.01},
                       "filters": [{"type": "bandpass", "frequency": f, "q": 1.4}]})
    return {"comment": "A fire's crackle: a low roar under irregular pops and snaps; loops while the fire burns. " + ME,
            "volume": 0.6, "duration": 2.1, "loopCrossfade": 0.3, "voices": voices}


def chime_sound():
    """A message arriving: two soft bell notes falling a third, with a low hum under them,
    calmer than the interface's clicks so news does not sound like a button."""
    def bell(start, f, v):
        return [{"wave": "sine", "start": start, "frequency": f, "volume": v,
                 "envelope": {"attack": 0.004, "decay": 0.25, "sustain": 0.15, "hold": 0.05, "release": 0.35}},
                {"wave": "sine", "start": start, "frequency": f * 2.76, "volume": v * 0.18,
                 "envelope": {"attack": 0.002, "decay": 0.12, "sustain": 0.0, "release": 0.05}}]
    return {"comment": "A world message arriving in the information window: two soft falling bell notes. " + ME,
            "volume": 0.45,
            "voices": bell(0.0, 880, 0.6) + bell(0.16, 698.5, 0.55) + [
                {"wave": "triangle", "frequency": 220, "volume": 0.2,
                 "envelope": {"attack": 0.02, "decay": 0.3, "sustain": 0.2, "hold": 0.1, "release": 0.3}}]}


# ------------------------------------------------------------------ fires and supplies in the world
def fire_instance(name, x, z, burning, yaw=0):
    o = {"name": name, "prefab": "adventure/Fire", "position": [r2(x), 0, r2(z)],
         "overrides": {".": {"FirePlaceScript": {"fireBurningTime": burning}}}}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


# Fires that events light: (group, [(x, z, seconds burning)]). A night lasts 300 s; each
# fire goes out a little before the night does, at different times.
FIRES = [
    # spilt fuel spreading from the oil drums towards the pumps
    ("PetrolStation", [(110.6, -26.2, 250), (112.4, -23.6, 220), (109.0, -24.4, 270), (111.4, -20.8, 190)]),
    # a car wreck burning in the street east of the square, and what it set alight
    ("Town", [(27.0, 50.0, 260), (31.0, 55.0, 230), (29.5, 46.5, 200)]),
]


def crate(name, pos, size, yaw, color):
    return mesh_part(name, "Cube", pos, size, color, rot=[0, yaw, 0], shadows=True)


def cache_marker(kind):
    """A small stack of crates under a tarp with a hanging lantern, visible from afar at
    night; no collider, so the walkable mesh stays as it is."""
    lid = "#4a6a3a" if kind == "ammo" else "#7a5a2a"
    return [crate("CrateA", [0, 0.3, 0], [0.9, 0.6, 0.6], 8, "#5a4a2a"),
            crate("CrateB", [0.75, 0.25, 0.15], [0.6, 0.5, 0.5], -14, "#4e4024"),
            crate("CrateC", [0.1, 0.8, 0.05], [0.7, 0.4, 0.5], 21, lid),
            mesh_part("Tarp", "Cube", [0.3, 1.03, 0.05], [1.4, 0.05, 0.9], "#2e3a2a", rot=[0, 8, 4], shadows=True),
            mesh_part("Pole", "Cylinder", [-0.55, 0.8, -0.4], [0.06, 1.6, 0.06], "#2a2118", shadows=True),
            mesh_part("Lantern", "Cube", [-0.55, 1.5, -0.4], [0.16, 0.22, 0.16], "#ffd27a", emission="#ffb040"),
            {"name": "Glow", "position": [-0.55, 1.5, -0.4],
             "components": [{"type": "Light", "lightType": "Point", "color": "#ffc070", "intensity": 1.6, "range": 7}]}]


# (name, x, z, pool, min, max, radius)
SUPPLIES = [
    ("GateAmmoCache", -33.0, 146.5, "AmmoPool", 3, 5, 3.5),
    ("BaseFoodCrate", -43.5, 166.0, "FoodPool", 2, 3, 2.5),
    ("BarnFoodCache", -22.0, -133.0, "FoodPool", 3, 5, 3.5),
    ("SquareAmmoCache", 21.0, 31.0, "AmmoPool", 4, 6, 4.0),
]


def supply(name, x, z, pool, lo, hi, radius):
    return {"name": name, "active": False, "position": [r2(x), 0, r2(z)],
            "components": [{"type": "ItemsSpawner", "spawnOnEnabling": True, "itemSpawnMode": "Pooled",
                            "itemToSpawn": "PickupPools/" + pool, "minSpawnedItems": lo, "maxSpawnedItems": hi,
                            "spawningRadius": radius}],
            "children": cache_marker("ammo" if pool == "AmmoPool" else "food")}


# ------------------------------------------------------------------ the events
def event_name(day, target, key):
    what = key.replace("Event", "", 1) if key and key.startswith("Event") else (key or target.split("/")[-1])
    return f"Day{day:02d}{what}"


def event_object(day, target, key, flags):
    flags = flags.split()
    c = {"type": "EventAppearSomething", "dayRequiredToTriggerEvent": day, "isRepeatingEvent": "every" in flags,
         "disappearNextNight": "next" in flags, "hasInformation": key is not None, "informationString": key or "",
         "infoRequiresBinocularNPC": "binoculars" in flags, "isSurvivorEvent": "survivor" in flags}
    if target:
        c["objectToSpawn"] = target
    if "survivor" in flags:
        who = target.split("/")[-1]
        assert who in SURVIVORS, who
        c["survivorID"] = who
    return {"name": event_name(day, target, key), "components": [c]}


def events_part(paths, own, others_events=frozenset()):
    kept, skipped, theirs = [], [], []
    for row in EVENTS:
        day, target, key, flags = row
        assert key is None or key in TEXTS, key
        if target and target not in paths and target not in own:
            skipped.append(row)
            continue
        if target and (target, day) in others_events:
            # Another part already brings this object out on this day (a survivor's own
            # appearance event): one event, one message.
            theirs.append(row)
            continue
        kept.append(event_object(*row))
    names = [e["name"] for e in kept]
    assert len(names) == len(set(names)), "two events of one name"
    queue = {"type": "MessagesAggregator"}
    if hud_has("InformationWindow"):
        queue["infoWindow"] = "HUD/Canvas/InformationWindow"
    else:
        print("the HUD has no InformationWindow yet: the message queue has nowhere to speak")
    fires = {"name": "Fires", "children": [
        {"name": group, "active": False,
         "children": [fire_instance(f"Blaze{i}", x, z, t, yaw=(i * 67) % 360) for i, (x, z, t) in enumerate(spots)]}
        for group, spots in FIRES]}
    supplies = {"name": "Supplies", "children": [supply(*s) for s in SUPPLIES]}
    doc = {"comment": "The world events of the first two weeks (root Events, the night controller's event container, "
                      "which also holds the message queue), the fires they light (root Fires) and the supply caches "
                      "they put out (root Supplies). " + ME,
           "objects": [{"name": "Events", "components": [queue], "children": kept}, fires, supplies]}
    return doc, kept, skipped, theirs


def own_paths():
    p = {"Fires", "Supplies"}
    for group, _ in FIRES:
        p.add("Fires/" + group)
    for s in SUPPLIES:
        p.add("Supplies/" + s[0])
    return p


# ------------------------------------------------------------------ the information window
def rt(anchor_min, anchor_max, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "anchoredPosition": pos,
            "sizeDelta": size, "pivot": pivot or [0.5, 0.5]}


def text(name, rect, font, color, key=None, plain=None, align="MiddleLeft", bold=False, fit=None):
    t = text_component(font, color, key, plain, bold, align)
    if fit:
        t.update({"resizeTextForBestFit": True, "resizeTextMinSize": fit[0], "resizeTextMaxSize": fit[1]})
    return {"name": name, "components": [rect, t]}


def information_window():
    """A dark panel under the night's clock and the experience bar, as wide as the top
    middle allows: an amber edge and mark, a small caption, the message in large light
    text, and OK on the right (mouse, touch, Enter or a controller's A). It does not cover
    the game, so play goes on while it is shown."""
    w, h = 760, 144
    return {
        "comment": "The information window: one message at a time with an OK button, under the night's clock. " + ME,
        "name": "InformationWindow", "active": False,
        "components": [rt([0.5, 1], [0.5, 1], [0, -140], [w, h], [0.5, 1]), {"type": "Image", "color": "#12151cee"},
                       {"type": "InformationWindowController", "textInfo": "Text", "okButton": "OK"},
                       # Each message that comes up chimes (the window switching on plays it).
                       {"type": "AudioSource", "clip": "sounds/message_chime", "playOnAwake": True, "volume": 0.8}],
        "children": [
            {"name": "Edge", "components": [rt([0, 0], [0, 1], [4, 0], [8, 0]),
                                            {"type": "Image", "color": "#e0a040ff", "raycastTarget": False}]},
            {"name": "TopLine", "components": [rt([0, 1], [1, 1], [0, -1], [0, 2]),
                                               {"type": "Image", "color": "#e0a04066", "raycastTarget": False}]},
            {"name": "Mark", "components": [rt([0, 0.5], [0, 0.5], [50, 12], [48, 48]),
                                            {"type": "Image", "sprite": "circle", "color": "#e0a040ff",
                                             "raycastTarget": False}],
             "children": [text("Sign", rt([0, 0], [1, 1], [0, 0], [0, 0]), 32, "#12151c", plain="!", align="MiddleCenter",
                               bold=True)]},
            text("Caption", rt([0, 0.5], [0, 0.5], [50, -36], [90, 22]), 15, "#e0a040", key="InfoTitle",
                 align="MiddleCenter", bold=True),
            text("Text", rt([0, 0], [1, 1], [-24, 0], [-232, -24]), 21, "#f4f0e6", plain="", fit=(14, 21)),
            {"name": "OK", "components": [rt([1, 0.5], [1, 0.5], [-70, 8], [112, 58]), {"type": "Image", "color": "#3f6f8fee"},
                                          {"type": "Button"}, {"type": "ButtonSound"}],
             "children": [text("Label", rt([0, 0], [1, 1], [0, 0], [0, 0]), 24, "#f4f0e6", key="InfoOk",
                               align="MiddleCenter", bold=True)]},
            text("Key", rt([1, 0.5], [1, 0.5], [-70, -38], [112, 20]), 13, "#c8b89a", plain="Enter / A", align="MiddleCenter"),
        ],
    }


def fire_sample():
    """Three fires and a supply cache on a patch of night, under the adventure's kind of
    camera: how far the light reaches, the flicker, the smoke against the sky."""
    wall = {"name": "Wall", "position": [-1.5, 1.2, 6], "components": [
        {"type": "MeshRenderer", "mesh": "Cube", "meshScale": [9, 2.4, 0.4], "sharedMaterial": {"color": "#6a645c"}}]}
    figure = {"name": "Figure", "position": [1.2, 0, -2.2], "components": [
        {"type": "MeshRenderer", "mesh": "Cylinder", "meshOffset": [0, 0.9, 0], "meshScale": [0.6, 0.9, 0.6],
         "sharedMaterial": {"color": "#d8c070"}}]}
    cache = supply("Cache", -4.5, 1.5, "AmmoPool", 0, 0, 1)
    cache["active"] = True
    cache["components"] = []
    return {"comment": "Fires at night: three blazes, a supply cache's lantern and a figure, under an overhead camera. "
                       "Open with --scene-file tests/scenes/FireSample.json. " + ME,
            "objects": [
                {"name": "Main Camera", "tag": "MainCamera", "position": [0, 11, -12], "rotation": [42, 0, 0],
                 "components": [{"type": "Camera", "fieldOfView": 45}]},
                {"name": "Environment", "components": [{"type": "RenderEnvironment", "ambientLight": "#2a3150",
                                                        "ambientGroundColor": "#1e1c1a", "fogColor": "#151922",
                                                        "fogStartDistance": 25, "fogEndDistance": 80,
                                                        "skyTopColor": "#0a0f1c", "skyHorizonColor": "#1e2230",
                                                        "skyGroundColor": "#121110"}]},
                {"name": "Moon", "rotation": [50, -30, 0],
                 "components": [{"type": "Light", "lightType": "Directional", "color": "#aebfe8", "intensity": 0.45,
                                 "shadows": "Soft"}]},
                {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "size": [60, 1, 60]},
                                {"type": "MeshRenderer", "mesh": "Cube", "meshScale": [60, 1, 60],
                                 "sharedMaterial": {"color": "#34382e"}, "castShadows": False}]},
                wall, figure, cache,
                fire_instance("FireA", 0, 2, 600), fire_instance("FireB", 2.6, 3.6, 600, yaw=67),
                fire_instance("FireC", 6.5, 0.5, 600, yaw=134),
            ]}


def phrases():
    return {k: {"English": en, "Polish": pl} for k, (en, pl) in TEXTS.items()}


def describe(row):
    day, target, key, flags = row
    return f"  day {day:2d}  {target or '-':38s} {key or '-':26s} {flags}"


def main():
    others = set()
    paths = object_paths(PART, others)
    doc, kept, skipped, theirs = events_part(paths, own_paths(), others)
    write(PART, doc)
    write(FIRE, fire_prefab())
    write(WINDOW, information_window())
    write(CRACKLE, crackle_sound())
    write(CHIME, chime_sound())
    write(PHRASES, phrases())
    write(SAMPLE, fire_sample())
    print(f"wrote {len(kept)} world events, {sum(len(s) for _, s in FIRES)} fires, {len(SUPPLIES)} supply caches, "
          "the fire, its crackle, the information window, its chime and the events' phrases")
    if theirs:
        print(f"left out {len(theirs)} events another scene part already holds (same object, same day):")
        for row in theirs:
            print(describe(row))
    if skipped:
        print(f"left out {len(skipped)} events whose targets are not in the scene parts yet (rerun once they are):")
        for row in skipped:
            print(describe(row))


if __name__ == "__main__":
    main()
