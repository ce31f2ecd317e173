#!/usr/bin/env python3
"""The story that opens a new adventure: how the survivor came to the farmstead at the edge
of the town on the first night, told in six panels.

Run plainly, it writes the story scene (the panels with their captions, the tap area, the
music change points and the loading screen), the panels' reveal animation and the
captions in English and Polish. Every file it writes is its own and is rewritten whole;
OUTPUTS lists them.

    python3 tools/gen_story.py --render [BUILD_DIR] [--only Road,Town]

also draws the panels' pictures (assets/ui/story/*.png): for each panel it builds a small
night scene from the adventure map around the panel's place (only what is drawn: models,
meshes, lights and flames, no game logic), stands the survivor and the dead in it in poses
from the game's own animation clips, renders one frame with the game
(xvfb-run -a BUILD_DIR/gravenight --scene-file ... --screenshot ...), darkens the corners a
little and writes the picture. The pictures are committed as they are; rerun this when the
map or the story changes, look at them, and commit them with it."""
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import assetfiles  # noqa: E402
import gen_music as score  # noqa: E402  (the jukebox's score notation and instruments)

OUTPUTS = ["assets/scenes/sandboxStory.json", "assets/anims/story/StoryPanel.json", "assets/text/story.json",
           "assets/music/story.json"]
PICTURES = "assets/ui/story"  # written by --render only

# ------------------------------------------------------------------ the story

# The tale is told in the present tense, so the Polish needs no grammatical gender and
# fits every survivor the player may choose.
TITLE = {"StoryTitle": ("The First Night", "Pierwsza noc"),
         "StorySubtitle": ("How I came to the farmstead at the edge of town",
                           "Jak to się zaczęło: farma na skraju miasta"),
         "StoryHint": ("Tap, click or press Space to go on", "Dotknij, kliknij lub naciśnij spację, aby kontynuować"),
         "StoryLoadingHint": ("The fire in the yard keeps the dark away. Not them.",
                              "Ogień na podwórzu odpędza ciemność. Ich nie.")}

PANELS = [
    ("Road",
     "For three days the radio has said one thing only: stay indoors, keep the lights off. "
     "My car gives out on the last rise before the town, long after sunset.",
     "Od trzech dni radio powtarza tylko jedno: zostańcie w domach, zgaście światła. "
     "Samochód odmawia posłuszeństwa na ostatnim wzniesieniu przed miastem, długo po zachodzie słońca."),
    ("Town",
     "The streets are empty and silent. Under the lamp at the crossing a few people stand "
     "very still, facing nowhere.",
     "Ulice są puste i ciche. Pod latarnią na skrzyżowaniu stoi kilka osób. Nieruchomo, "
     "z twarzami zwróconymi donikąd."),
    ("Chase",
     "Then they all turn to me at once. I do not wait to learn what they want. I run, "
     "back the way I came.",
     "Nagle wszyscy naraz odwracają się w moją stronę. Nie czekam, aż się dowiem, czego chcą. "
     "Biegnę z powrotem, tą samą drogą."),
    ("Farmstead",
     "At the edge of town a fire burns behind a fence. The gate of an old farmstead stands "
     "open, as if someone left in a hurry, or is expecting a guest.",
     "Na skraju miasta, za płotem, płonie ogień. Brama starej farmy stoi otworem, jakby ktoś "
     "uciekał w pośpiechu. Albo czekał na gościa."),
    ("Farmhouse",
     "Nobody is home. A note waits on the bed: \"The place is yours now. Keep the fire lit. "
     "They come every night. Take what you can from the town, but be back inside the fence "
     "before the night is over.\"",
     "W domu nie ma nikogo. Na łóżku leży kartka: „To miejsce jest teraz twoje. Pilnuj ognia. "
     "Przychodzą każdej nocy. Bierz z miasta, co się da, ale wróć za płot, zanim noc się skończy.”"),
    ("Gate",
     "I stand in the gate and count the shapes coming up the road. Nobody is coming to help. "
     "This is the first night. Let's see how many more there will be.",
     "Stoję w bramie i liczę sylwetki nadchodzące drogą. Nikt nie przyjdzie z pomocą. "
     "To pierwsza noc. Zobaczmy, ile jeszcze ich będzie."),
]

# The music: the story's own lonely road theme from the start, the fight theme from the
# chase (the tap that reveals the third panel) and the graveyard's hush from the empty
# farmhouse on, which the map then carries into the first night.
DEFAULT_MUSIC = "music/story"
FIRST_MUSIC_CHANGE, FIRST_MUSIC = 2, "music/fight"
SECOND_MUSIC_CHANGE, SECOND_MUSIC = 4, "music/graveyard"

INK = "#f2efe6"
DIM_INK = "#b9b4a6"
NIGHT = "#07080c"
GRAVE_GREEN = "#8fe3a0"


# ------------------------------------------------------------------ interface helpers

def obj(name, components=(), children=(), active=True, **extra):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    o.update(extra)
    return o


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1))


def text(name, anchor_min, anchor_max, pos, size, font, color, key, bold=False, align="MiddleCenter", fit=False,
         pivot=(0.5, 0.5)):
    t = {"type": "Text", "fontSize": font, "alignment": align, "color": color, "raycastTarget": False,
         "phraseKey": key}
    if bold:
        t["fontStyle"] = "Bold"
    if fit:  # long translations shrink to fit, never grow past the authored size
        t.update({"resizeTextForBestFit": True, "resizeTextMaxSize": font, "resizeTextMinSize": max(12, font * 2 // 3)})
    return obj(name, [rect(anchor_min, anchor_max, pos, size, pivot), t])


def image(name, anchor_min, anchor_max, pos, size, color, sprite=None, raycast=False, children=(), pivot=(0.5, 0.5),
          more=(), **fields):
    i = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite
    i.update(fields)
    return obj(name, [rect(anchor_min, anchor_max, pos, size, pivot), i] + list(more), children)


def panel_key(name):
    return "Story" + name


def panel(index, name):
    path = f"Canvas/Panels/{name}"
    return obj(name, [
        fill(),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        {"type": "Animator", "runtimeAnimatorController": "story/StoryPanel"},
        {"type": "StoryImageController", "image": f"{path}/Picture", "caption": f"{path}/Caption Band/Caption",
         "captionBackground": f"{path}/Caption Band", "animator": path},
    ], [
        obj("Backing", [fill(), {"type": "Image", "color": NIGHT, "raycastTarget": False}]),
        image("Picture", (0, 0), (1, 1), (0, 0), (0, 0), "#ffffff", sprite=f"story/{index + 1}_{name}",
              preserveAspect=True),
        image("Caption Band", (0.5, 0), (0.5, 0), (0, 26), (1040, 132), "#0b0d12d9", children=[
            image("Edge", (0, 1), (1, 1), (0, 0), (0, 3), GRAVE_GREEN + "b0"),
            text("Caption", (0, 0), (1, 1), (0, 0), (-64, -28), 23, INK, panel_key(name), align="MiddleLeft",
                 fit=True),
            text("Page", (1, 0), (1, 0), (-14, 8), (80, 20), 14, DIM_INK, f"StoryPage{index + 1}",
                 align="MiddleRight", pivot=(1, 0)),
        ], pivot=(0.5, 0)),
    ])


def loading_screen():
    # The menu's loading screen, moon and hopping markers, with the story's own hint.
    def dot(i):
        return image(f"Dot {i}", (0.5, 0.5), (0.5, 0.5), (-40 + 40 * i, -70), (18, 24), GRAVE_GREEN)
    return obj("Loading", [fill(), {"type": "Image", "color": NIGHT + "ff"}, {"type": "CanvasGroup"},
                           {"type": "Animator", "runtimeAnimatorController": "menu/LoadingScreen"}], [
        image("Moon", (0.5, 0.5), (0.5, 0.5), (0, 90), (110, 110), "#e8e4cc", sprite="circle"),
        image("Moon Bite", (0.5, 0.5), (0.5, 0.5), (30, 104), (96, 96), NIGHT, sprite="circle"),
        text("Text", (0.5, 0.5), (0.5, 0.5), (0, -10), (600, 60), 34, "#e8e2cf", "Loading", bold=True),
        dot(0), dot(1), dot(2),
        text("Hint", (0, 0), (1, 0), (0, 60), (0, 40), 18, DIM_INK, "StoryLoadingHint"),
    ], active=False)


def story_scene():
    panels = [panel(i, name) for i, (name, _, _) in enumerate(PANELS)]
    controller = {"type": "StorySceneController", "nextButton": "Canvas/Tap Area",
                  "images": [f"Canvas/Panels/{name}" for name, _, _ in PANELS], "currentImage": 0,
                  "defaultMusic": DEFAULT_MUSIC, "firstMusicChange": FIRST_MUSIC_CHANGE, "firstMusic": FIRST_MUSIC,
                  "secondMusicChange": SECOND_MUSIC_CHANGE, "secondMusic": SECOND_MUSIC,
                  "loadingScreen": "Canvas/Loading", "loadingScreenText": "Canvas/Loading/Text"}
    canvas = obj("Canvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5},
        controller,
    ], [
        image("Backdrop", (0, 0), (1, 1), (0, 0), (0, 0), NIGHT),
        obj("Title Card", [fill()], [
            image("Moon", (0.5, 0.5), (0.5, 0.5), (0, 120), (90, 90), "#e8e4cc", sprite="circle"),
            image("Moon Bite", (0.5, 0.5), (0.5, 0.5), (26, 132), (78, 78), NIGHT, sprite="circle"),
            text("Title", (0.5, 0.5), (0.5, 0.5), (0, 10), (900, 80), 60, INK, "StoryTitle", bold=True),
            text("Subtitle", (0.5, 0.5), (0.5, 0.5), (0, -50), (900, 40), 24, DIM_INK, "StorySubtitle", fit=True),
        ]),
        obj("Panels", [fill()], panels),
        # Above the panels, so every tap lands here whatever is showing.
        image("Tap Area", (0, 0), (1, 1), (0, 0), (0, 0), "#00000000", raycast=True, more=[{"type": "ClickableImage"}]),
        text("Hint", (1, 1), (1, 1), (-24, -14), (720, 28), 16, DIM_INK, "StoryHint", align="MiddleRight",
             fit=True, pivot=(1, 1)),
        loading_screen(),
    ])
    return {
        "comment": "Generated by tools/gen_story.py: the story that opens a new adventure. Each tap, key or "
                   "controller press reveals the next panel; the tap after the last loads the adventure map "
                   "behind the loading screen. The pictures under assets/ui/story are rendered by the same tool.",
        "objects": [
            {"part": "parts/Audio"},
            obj("Main Camera", [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": NIGHT},
                                {"type": "AudioListener"}], tag="MainCamera"),
            canvas,
        ],
    }


def panel_animation():
    # Hidden until revealed; the reveal fades the panel in while the picture settles from a
    # slight zoom and the caption rises into place; then the picture drifts very slowly.
    def curve(path, component, prop, keys):
        return {"path": path, "component": component, "property": prop, "keys": keys}
    return {
        "comment": "Generated by tools/gen_story.py: a story panel, hidden until the bool isRevealed turns on, "
                   "then faded in with a settling zoom, then drifting slowly while it stays on screen.",
        "parameters": [{"name": "isRevealed", "type": "Bool"}],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "Reveal", "clip": "Reveal"},
                   {"name": "Shown", "clip": "Shown"}],
        "transitions": [
            {"from": "Hidden", "to": "Reveal", "conditions": [{"mode": "If", "parameter": "isRevealed"}],
             "duration": 0},
            {"from": "Reveal", "to": "Shown", "hasExitTime": True, "exitTime": 1.0, "duration": 0},
        ],
        "clips": [
            {"name": "Hidden", "length": 0.1, "loop": True, "curves": [
                curve("", "CanvasGroup", "alpha", [[0, 0], [0.1, 0]])]},
            {"name": "Reveal", "length": 0.9, "loop": False, "curves": [
                curve("", "CanvasGroup", "alpha", [[0, 0], [0.6, 1], [0.9, 1]]),
                curve("Picture", "RectTransform", "localScale", [[0, 1.07, 1.07, 1], [0.9, 1.0, 1.0, 1]]),
                curve("Caption Band", "RectTransform", "anchoredPosition", [[0, 0, -20], [0.3, 0, -20], [0.9, 0, 26]]),
            ]},
            {"name": "Shown", "length": 24.0, "loop": True, "curves": [
                curve("", "CanvasGroup", "alpha", [[0, 1], [24, 1]]),
                curve("Picture", "RectTransform", "localScale", [[0, 1.0, 1.0, 1], [12, 1.03, 1.03, 1],
                                                                  [24, 1.0, 1.0, 1]]),
                curve("Caption Band", "RectTransform", "anchoredPosition", [[0, 0, 26], [24, 0, 26]]),
            ]},
        ],
    }


def road_theme():
    """A lonely tune for the drive in: D minor, 70 beats per minute, a plucked string over a
    low pad and the wind, the melody on a soft flute and then, higher, on a bell."""
    bar = score.BAR[0] = 16
    v, env, lowpass, band = score.voice, score.env, score.lowpass, score.band
    instruments = {
        "wind": {"voices": [v("pink", 0.35, env(2.0, 0.0, 1.0, 2.0), tremolo={"rate": 0.21, "depth": 0.55},
                              filters=[{"type": "bandpass", "frequency": 380, "frequencyEnd": 760, "q": 2.2}])]},
        "pad": score.pad(0.13, 600, attack=1.6, release=1.8),
        "string": {"voices": [v("saw", 0.26, env(0.003, 0.7, 0.0, 0.4), filters=[lowpass(1900, 0.9, 420)]),
                              v("triangle", 0.16, env(0.003, 0.9, 0.0, 0.4))]},
        "bass": {"voices": [v("triangle", 0.55, env(0.04, 0.8, 0.5, 0.6))]},
        "flute": {"voices": [v("triangle", 0.42, env(0.12, 0.3, 0.7, 0.4), vibrato={"rate": 4.6, "depth": 0.1}),
                             v("sine", 0.2, env(0.14, 0.3, 0.65, 0.4), 880),
                             v("noise", 0.015, env(0.1, 0.2, 0.3, 0.2), filters=[band(2400, 2.0)])]},
        "bell": score.bell(0.3, 1.4),
        "heart": {"voices": [v("sine", 0.45, env(0.004, 0.4, 0.0, 0.2), 85, frequencyEnd=58, slideTime=0.2)]},
    }
    verse = "Dm Bb F C Dm Bb Gm A"
    tune = score.melody("A4:6 D5:2 F5:4 E5:4  D5:8 r:4 C5:2 D5:2  C5:6 A4:2 F4:4 A4:4  G4:12 r:4 "
                        "A4:6 D5:2 F5:4 A5:4  G5:6 F5:2 D5:8  Bb4:4 D5:4 G5:4 F5:4  E5:12 C#5:4")
    below = score.melody("r:8 F4:8  r:8 D4:8  r:8 C4:8  r:8 E4:8  r:8 F4:8  r:8 D4:8  r:8 Bb3:8  C#4:16")
    rolling = score.arpeggio(verse, 3, bar, [0, 1, 2, 3, 2, 1, 2, 1], 2)
    sections = {
        "dusk": [
            score.track("wind", score.held([score.midi("A4")], 4 * bar)),
            score.track("pad", score.pads("Dm Bb F A", 3, bar), 0.8),
            score.track("string", score.arpeggio("Dm Bb F A", 3, bar, [0, 1, 2, 1], 4), 0.7),
            score.track("bass", score.bassline("Dm Bb F A", 2, [(0, 16)]), 0.6),
        ],
        "road": [
            score.track("flute", tune, 0.9),
            score.track("string", rolling, 0.55),
            score.track("pad", score.pads(verse, 3, bar), 0.55),
            score.track("bass", score.bassline(verse, 2, [(0, 12), (1, 4)]), 0.7),
            score.track("wind", score.held([score.midi("A4")], 8 * bar), 0.5),
        ],
        "lights": [
            score.track("bell", tune, 0.7, 12),
            score.track("flute", below, 0.5),
            score.track("string", rolling, 0.5),
            score.track("pad", score.pads(verse, 3, bar), 0.6),
            score.track("bass", score.bassline(verse, 2, [(0, 8), (1, 4), (2, 4)]), 0.7),
            score.track("heart", score.repeat(score.grid("x..x............"), 8), 0.6),
        ],
        # Thins out to the wind and hands back to the start on the dominant.
        "fade": [
            score.track("wind", score.held([score.midi("A4")], 4 * bar), 0.8),
            score.track("pad", score.pads("Gm Gm A A", 3, bar), 0.6),
            score.track("string", score.arpeggio("Gm Gm A A", 3, bar, [0, 1, 2, 1], 4), 0.45),
            score.track("bell", score.melody("D5:16 r:16 C#5:16 r:16"), 0.45),
        ],
    }
    return {"comment": "The story's road theme: lonely and a little uneasy, D minor, 70 beats per minute. The wind "
                       "and a plucked string at dusk, the tune on a soft flute, the tune on a bell over a heartbeat "
                       "as the lights of the town come near, and a fade to the wind that leads back to the start. "
                       "Written by tools/gen_story.py; do not edit by hand.",
            "tempo": 70, "stepsPerBeat": 4, "volume": 0.55, "loop": True,
            "echo": {"delaySteps": 6, "feedback": 0.35, "mix": 0.25, "lowpass": 2200},
            "instruments": instruments, "sections": sections, "form": ["dusk", "road", "lights", "fade"]}


def phrases():
    table = {k: {"English": en, "Polish": pl} for k, (en, pl) in TITLE.items()}
    for i, (name, en, pl) in enumerate(PANELS):
        table[panel_key(name)] = {"English": en, "Polish": pl}
        table[f"StoryPage{i + 1}"] = {"English": f"{i + 1} / {len(PANELS)}", "Polish": f"{i + 1} / {len(PANELS)}"}
    return table


# ------------------------------------------------------------------ the pictures

MAP_PARTS = ["AdventureGround", "AdventureBase", "AdventureTown", "AdventurePlaces", "AdventureNature",
             "AdventureLights"]
# Only what is drawn comes along into a picture's scene.
DRAWN = {"Model", "MeshRenderer", "Light", "ParticleSystem", "RenderEnvironment"}
ALWAYS = {"Environment/Render", "Environment/Ground", "Lights/Moon"}

ZOMBIE_BODIES = ["Farmer", "Streetman", "Tourist", "Trucker", "FarmersDaughter", "Prisoner", "Bellhop", "Robber"]


def load_part(name):
    with open(os.path.join(assetfiles.ROOT, "assets", "scenes", "parts", name + ".json")) as f:
        return json.load(f)["objects"]


def drawn_only(o):
    out = {k: v for k, v in o.items() if k not in ("components", "children", "layer")}
    out["components"] = [c for c in o.get("components", []) if c.get("type") in DRAWN]
    out["children"] = [drawn_only(c) for c in o.get("children", [])]
    return out


def map_excerpt(centre, radius):
    """The map's drawn objects within radius metres (on the ground plane) of centre."""
    cx, cz = centre
    out = []

    def visit(o, path):
        here = f"{path}/{o.get('name')}" if path else o.get("name")
        pos = o.get("position")
        if pos is None or here in ALWAYS:
            if here in ALWAYS:
                out.append(drawn_only(o))
                return
            for c in o.get("children", []):
                visit(c, here)
            return
        # Long pieces (a road, a field) count by their nearest end, not their middle.
        reach = radius
        for c in o.get("components", []):
            size = c.get("meshScale") if c.get("type") == "MeshRenderer" else None
            if size:
                reach = max(reach, radius + max(abs(size[0]), abs(size[2])) / 2)
        if (pos[0] - cx) ** 2 + (pos[2] - cz) ** 2 <= reach * reach:
            out.append(drawn_only(o))

    for part in MAP_PARTS:
        for o in load_part(part):
            visit(o, "")
    return out


def pose(clip_file, clip):
    return {"comment": "A single looping pose for a story picture.", "parameters": [], "defaultState": "Pose",
            "states": [{"name": "Pose", "clip": clip}], "transitions": [], "clips": [clip_file]}


POSES = {"Idle": ("player/clips/Idle", "Idle"), "Run": ("player/clips/Run", "Run"),
         "Shoot": ("player/clips/Shoot", "Shoot"),
         "ZombieIdle": ("zombie/clips/ZombieIdle", "ZombieIdle"), "ZombieWalk": ("zombie/clips/ZombieWalk", "ZombieWalk"),
         "ZombieRun": ("zombie/clips/ZombieRun", "ZombieRun")}


def figure(name, model, x, z, yaw, anim, speed=1.0, scale=1.0):
    return {"name": name, "position": [x, 0, z], "rotation": [0, yaw, 0], "scale": [scale] * 3,
            "components": [{"type": "Model", "model": model},
                           {"type": "Animator", "runtimeAnimatorController": f"stage/{anim}", "speed": speed}]}


def survivor(x, z, yaw, anim="Idle", speed=1.0):
    return figure("Survivor", "Survivor", x, z, yaw, anim, speed)


def dead(i, x, z, yaw, anim="ZombieWalk", speed=1.0):
    return figure(f"Dead{i}", "zombies/" + ZOMBIE_BODIES[i % len(ZOMBIE_BODIES)], x, z, yaw, anim, speed)


def camera(pos, rot, fov=45):
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(pos), "rotation": list(rot),
            "components": [{"type": "Camera", "fieldOfView": fov, "farClipPlane": 260}]}


def point_light(name, pos, color, intensity, reach):
    return {"name": name, "position": list(pos),
            "components": [{"type": "Light", "lightType": "Point", "color": color, "intensity": intensity,
                            "range": reach}]}


def facing(from_xz, to_xz):
    """The yaw that turns a figure at from_xz towards to_xz (0 looks north, +z)."""
    return round(math.degrees(math.atan2(to_xz[0] - from_xz[0], to_xz[1] - from_xz[1])), 1)


def trees(spots):
    out = []
    for i, (kind, x, z, yaw, size) in enumerate(spots):
        out.append({"name": f"Tree{i}", "position": [x, 0, z], "rotation": [0, yaw, 0], "scale": [size] * 3,
                    "components": [{"type": "Model", "model": f"adventure/{kind}"}]})
    return out


def stage_road():
    # The main road south of the farmstead, the car dead on the crest, the town's lamps ahead.
    objs = map_excerpt((-36, 80), 60)
    objs += [{"name": "Car", "position": [-36.4, 0, 103.0], "rotation": [0, 184, 0],
              "components": [{"type": "Model", "model": "WreckedCar"}]},
             point_light("Headlamps", (-36.6, 0.8, 99.6), "#f4e2b0", 3.0, 12),
             survivor(-34.6, 101.6, 196)]
    objs += trees([("Pine", -27.0, 104.0, 10, 1.1), ("Pine", -25.5, 96.0, 80, 0.9), ("Oak", -47.5, 108.0, 30, 1.0),
                   ("Bush", -31.0, 99.0, 0, 1.0), ("Pine", -49.0, 95.0, 50, 1.2), ("DeadTree", -29.6, 108.6, 120, 1.0)])
    return objs, camera((-33.2, 1.7, 109.6), (5, 196, 0), 46)


def stage_town():
    # Down the western street: the dead stand under the lamp at the crossing.
    lamp = (-35.2, 40.0)
    objs = map_excerpt((-30, 45), 45)
    spots = [(-33.6, 41.6, 130), (-31.8, 39.4, 250), (-34.4, 38.2, 20), (-30.6, 42.6, 300), (-32.8, 43.8, 200)]
    objs += [dead(i, x, z, yaw, "ZombieIdle", 0.7 + 0.13 * i) for i, (x, z, yaw) in enumerate(spots)]
    objs += [survivor(-25.2, 50.6, 212)]
    return objs, camera((-26.8, 1.7, 54.0), (5, 198, 0), 44)


def stage_chase():
    # Low, in front of the survivor running north; the dead come on behind under the lamp.
    objs = map_excerpt((-30, 48), 45)
    chasers = [(-30.6, 48.4), (-28.4, 47.0), (-32.2, 46.0), (-29.6, 44.4), (-31.4, 42.8), (-27.6, 42.2)]
    objs += [dead(i, x, z, facing((x, z), (-29.8, 53.0)), "ZombieRun" if i % 2 == 0 else "ZombieWalk",
                  0.8 + 0.1 * i) for i, (x, z) in enumerate(chasers)]
    objs += [survivor(-30.4, 51.6, 10, "Run", 0.9), point_light("Moonlit", (-28.6, 2.6, 55.0), "#9fb2e0", 2.0, 9)]
    return objs, camera((-28.2, 1.1, 56.6), (-2, 192, 0), 52)


def stage_farmstead():
    # From the road below the gate: the fence, the fire in the yard, the farmhouse behind.
    objs = map_excerpt((-38, 160), 48)
    objs += [survivor(-40.2, 142.6, 10)]
    return objs, camera((-36.0, 1.9, 136.4), (6, -6, 0), 50)


def stage_farmhouse():
    # Inside the farmhouse by the lamp: the bed, and the note on it.
    objs = map_excerpt((-48, 179), 30)
    objs += [{"name": "Note", "position": [-52.7, 0.74, 181.4], "rotation": [0, 24, 0],
              "components": [{"type": "MeshRenderer", "mesh": "Cube", "meshScale": [0.34, 0.012, 0.44],
                              "sharedMaterial": {"color": "#efe6cf", "emission": "#3a342a"}, "castShadows": False}]},
             {"name": "Box", "position": [-51.5, 0, 183.2], "rotation": [0, 20, 0], "scale": [0.7] * 3,
              "components": [{"type": "Model", "model": "Crate"}]},
             point_light("Candle", (-51.4, 1.3, 182.6), "#ffc070", 2.2, 5)]
    # Through the survivor's eyes, looking down at the bed.
    return objs, camera((-50.7, 1.7, 179.3), (22, -44, 0), 55)


def stage_gate():
    # From inside the yard, over the survivor's shoulder, out through the gate to the road.
    objs = map_excerpt((-38, 150), 45)
    walkers = [(-38.6, 141.0), (-36.4, 137.5), (-40.2, 134.0), (-37.2, 130.5), (-39.4, 126.0), (-35.6, 124.0),
               (-38.0, 119.0), (-41.0, 116.0)]
    objs += [dead(i, x, z, facing((x, z), (-38, 152)), "ZombieWalk", 0.75 + 0.09 * i) for i, (x, z) in enumerate(walkers)]
    objs += [survivor(-36.0, 155.4, 186, "Shoot")]
    return objs, camera((-37.2, 2.9, 161.0), (11, 182, 0), 48)


STAGES = {"Road": stage_road, "Town": stage_town, "Chase": stage_chase, "Farmstead": stage_farmstead,
          "Farmhouse": stage_farmhouse, "Gate": stage_gate}


def read_png(path):
    """RGBA rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    if channels == 3:
        rows = [bytearray(b for x in range(w) for b in (r[3 * x], r[3 * x + 1], r[3 * x + 2], 255)) for r in rows]
    return w, h, rows


def finish_picture(shot, out):
    # A soft vignette draws the eye to the middle, like an old photograph.
    w, h, rows = read_png(shot)

    def pixel(x, y):
        r = rows[y]
        dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        k = max(0.0, 1.0 - 0.42 * max(0.0, (dx * dx + dy * dy) * 0.62 - 0.18))
        return (int(r[4 * x] * k), int(r[4 * x + 1] * k), int(r[4 * x + 2] * k), 255)
    assetfiles.png(out, w, h, pixel)


def render(build, only=None):
    game = os.path.join(build, "gravenight")
    if not os.path.exists(game):
        raise SystemExit(f"{game}: build the game first (make build)")
    work = tempfile.mkdtemp(prefix="gn-story-")
    try:
        assets = os.path.join(work, "assets")
        os.makedirs(os.path.join(assets, "anims", "stage"))
        real = os.path.join(assetfiles.ROOT, "assets")
        for entry in os.listdir(real):
            if entry != "anims":
                os.symlink(os.path.join(real, entry), os.path.join(assets, entry))
        for entry in os.listdir(os.path.join(real, "anims")):
            os.symlink(os.path.join(real, "anims", entry), os.path.join(assets, "anims", entry))
        for name, (clip_file, clip) in POSES.items():
            with open(os.path.join(assets, "anims", "stage", name + ".json"), "w") as f:
                json.dump(pose(clip_file, clip), f)
        for i, (name, _, _) in enumerate(PANELS):
            if only and name not in only:
                continue
            objs, cam = STAGES[name]()
            scene = os.path.join(work, f"Story{name}.json")
            with open(scene, "w") as f:
                json.dump({"comment": "A story picture's scene, made by tools/gen_story.py.", "objects": [cam] + objs},
                          f, indent=1)
            shot = os.path.join(work, f"{name}.png")
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--scene-file", scene, "--assets-dir",
                   assets, "--data-dir", os.path.join(work, "data"), "--config-dir", os.path.join(work, "config"),
                   "--fixed-dt", "--quiet", "--screenshot", shot, "--screenshot-frame", "50"]
            run = subprocess.run(cmd, capture_output=True, text=True)
            if run.returncode != 0 or not os.path.exists(shot):
                raise SystemExit(f"rendering {name} failed ({run.returncode}):\n{run.stderr}")
            out = f"{PICTURES}/{i + 1}_{name}.png"
            finish_picture(shot, out)
            print("wrote", out)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    assetfiles.write(OUTPUTS[0], story_scene())
    assetfiles.write(OUTPUTS[1], panel_animation())
    assetfiles.write(OUTPUTS[2], phrases())
    assetfiles.write(OUTPUTS[3], road_theme())
    if "--render" in sys.argv:
        at = sys.argv.index("--render")
        rest = sys.argv[at + 1:]
        build = rest[0] if rest and not rest[0].startswith("--") else os.path.join(assetfiles.ROOT, "build")
        # --only Road,Town renders just those panels (while placing a picture's camera).
        only = rest[rest.index("--only") + 1].split(",") if "--only" in rest else None
        render(build, only)


if __name__ == "__main__":
    main()
