#!/usr/bin/env python3
"""Writes the options window prefab, the two language flags and the game's desktop icon.

Run from the repository root:  python3 tools/gen_options_window.py
The window has two pages: "Game" (camera and stick, interface, sound, display and comfort)
and "Controls" (one row per action, filled in by OptionsWindowController from a template).
Every file it writes is its own and is rewritten whole; OUTPUTS lists them."""
import math

from assetfiles import png, write
from uiwindows import button_sound, obj, rect, text_component

OUTPUTS = [
    "assets/prefabs/ui/OptionsWindow.json",
    "assets/ui/flag_english.png", "assets/ui/flag_polish.png",
    "assets/ui/app_icon.png",
]

INK = "#f2efe6"
DIM = "#b9b4a8"
PANEL = "#1b1e25ff"
ROW = "#272b34ff"
TRACK = "#3a3f4aff"
FILL = "#c9a24a"
ACCENT = "#3f8f4fdd"
QUIET = "#555b66ee"
WARN = "#e8b04a"


def text(name, anchor_min, anchor_max, pos, size, font, color=INK, key=None, plain=None, bold=False,
         align="MiddleCenter"):
    return obj(name, [rect(anchor_min, anchor_max, pos, size), text_component(font, color, key, plain, bold, align)])


def button(name, pos, size, key, color=QUIET, anchor=(0.5, 0.5), font=24, plain=None, icon=None):
    kids = []
    if icon:
        kids.append(obj("Icon", [rect((0, 0.5), (0, 0.5), (26, 0), (34, 24)),
                                 {"type": "Image", "sprite": icon, "raycastTarget": False}]))
        kids.append(text("Label", (0, 0), (1, 1), (20, 0), (-44, 0), font, key=key, plain=plain, bold=True))
    else:
        kids.append(text("Label", (0, 0), (1, 1), (0, 0), (0, 0), font, key=key, plain=plain, bold=True))
    sound = button_sound(name in ("Cancel", "Back", "Close"))
    return obj(name, [rect(anchor, anchor, pos, size), {"type": "Image", "color": color}, {"type": "Button"}, sound], kids)


def tab(name, x, key):
    """A page button; the open page's button shows a bar under its name (not a colour alone)."""
    b = button(name, (x, -94), (200, 42), key, QUIET, anchor=(0.5, 1), font=20)
    b["children"].append(obj("Underline", [rect((0.5, 0), (0.5, 0), (0, 5), (120, 4)),
                                          {"type": "Image", "color": WARN, "raycastTarget": False}], active=False))
    return b


def slider_row(base, name, y, key, lo, hi, whole=False):
    """A labelled slider with its value beside it; 500 wide, centred on its column."""
    return obj(name, [rect((0.5, 1), (0.5, 1), (0, y), (500, 46))], [
        text("Label", (0, 0), (0, 1), (100, 0), (200, 0), 20, DIM, key=key, align="MiddleLeft"),
        obj("Slider", [rect((0.5, 0.5), (0.5, 0.5), (40, 0), (210, 14)),
                       {"type": "Image", "color": TRACK},
                       {"type": "Slider", "minValue": lo, "maxValue": hi, "wholeNumbers": whole, "value": lo,
                        "fillRect": f"{base}{name}/Slider/Fill", "handleRect": f"{base}{name}/Slider/Handle"}], [
            obj("Fill", [rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)),
                         {"type": "Image", "color": FILL, "raycastTarget": False}]),
            obj("Handle", [rect((0, 0.5), (0, 0.5), (0, 0), (26, 26)),
                           {"type": "Image", "sprite": "circle", "color": "#f2efe6"}]),
        ]),
        text("Value", (1, 0), (1, 1), (-40, 0), (80, 0), 20, INK, plain="", align="MiddleRight"),
    ])


def toggle_row(base, name, y, key):
    """A check box (a tick shows when on: shape, not colour) and its label."""
    return obj(name, [rect((0.5, 1), (0.5, 1), (0, y), (500, 38))], [
        obj("Box", [rect((0, 0.5), (0, 0.5), (16, 0), (30, 30)), {"type": "Image", "color": TRACK},
                    {"type": "Toggle", "graphic": f"{base}{name}/Box/Check", "isOn": False}], [
            obj("Check", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (24, 24)),
                          {"type": "Image", "sprite": "checkmark", "color": FILL, "raycastTarget": False}]),
        ]),
        text("Label", (0, 0), (1, 1), (30, 0), (-60, 0), 20, DIM, key=key, align="MiddleLeft"),
    ])


def header(name, y, key):
    return text(name, (0.5, 1), (0.5, 1), (0, y), (500, 32), 22, WARN, key=key, bold=True, align="MiddleLeft")


def game_page():
    L = "Panel/GamePage/Left/"
    left = obj("Left", [rect((0, 0), (0.5, 1), (0, 0), (0, 0))], [
        header("CameraHeader", -20, "OptionsCameraHeader"),
        slider_row(L, "Sensitivity", -64, "OptionsCameraSensitivity", 1, 10),
        slider_row(L, "Threshold", -112, "OptionsCameraThreshold", 0.05, 1.0),
        slider_row(L, "MovementKnob", -160, "OptionsMovementKnob", 100, 400, True),
        slider_row(L, "Fov", -208, "OptionsCameraFov", 30, 80, True),
        header("InterfaceHeader", -262, "OptionsInterfaceHeader"),
        slider_row(L, "InterfaceScale", -306, "OptionsInterfaceScale", 0.75, 1.5),
        slider_row(L, "DeadZone", -354, "OptionsDeadZone", 0.05, 0.5),
        toggle_row(L, "CameraShake", -400, "OptionsCameraShake"),
    ])
    L = "Panel/GamePage/Right/"
    right = obj("Right", [rect((0.5, 0), (1, 1), (0, 0), (0, 0))], [
        header("SoundHeader", -20, "OptionsSoundHeader"),
        slider_row(L, "MasterVolume", -64, "OptionsMasterVolume", 0, 1),
        slider_row(L, "MusicVolume", -112, "OptionsMusicVolume", 0, 1),
        slider_row(L, "EffectsVolume", -160, "OptionsEffectsVolume", 0, 1),
        header("DisplayHeader", -214, "OptionsDisplayHeader"),
        slider_row(L, "FrameRateCap", -258, "OptionsFrameRateCap", 0, 6, True),
        toggle_row(L, "Fullscreen", -302, "OptionsFullscreen"),
        toggle_row(L, "VSync", -342, "OptionsVSync"),
        toggle_row(L, "MuteUnfocused", -382, "OptionsMuteUnfocused"),
        toggle_row(L, "PauseUnfocused", -422, "OptionsPauseUnfocused"),
    ])
    return obj("GamePage", [rect((0, 0), (1, 1), (0, -30), (0, -200))], [left, right])


def binding_template():
    return obj("RowTemplate", [rect((0.5, 1), (0.5, 1), (0, 0), (500, 34)),
                               {"type": "LayoutElement", "preferredHeight": 34, "preferredWidth": 500}], [
        obj("Back", [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": ROW, "raycastTarget": False}]),
        text("Label", (0, 0), (0, 1), (110, 0), (200, 0), 18, DIM, plain="", align="MiddleLeft"),
        button("Key", (-200, 0), (120, 28), None, QUIET, anchor=(1, 0.5), font=17, plain=""),
        button("Pad", (-12 - 60, 0), (120, 28), None, QUIET, anchor=(1, 0.5), font=17, plain=""),
    ], active=False)


def column(name, anchor_min, anchor_max):
    return obj(name, [rect(anchor_min, anchor_max, (0, -20), (0, -40)),
                      {"type": "VerticalLayoutGroup", "spacing": 4, "childAlignment": "UpperCenter",
                       "childControlWidth": False, "childControlHeight": False,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}])


def controls_page():
    heads = []
    for side, x in (("Left", 0.25), ("Right", 0.75)):
        heads.append(text("KeyHeader" + side, (x, 1), (x, 1), (50, -8), (120, 26), 17, WARN, key="OptionsKeyColumn",
                          bold=True))
        heads.append(text("PadHeader" + side, (x, 1), (x, 1), (178, -8), (120, 26), 17, WARN, key="OptionsPadColumn",
                          bold=True))
    return obj("ControlsPage", [rect((0, 0), (1, 1), (0, -30), (0, -200))], heads + [
        column("RowsLeft", (0, 0), (0.5, 1)),
        column("RowsRight", (0.5, 0), (1, 1)),
        binding_template(),
        text("Status", (0.5, 0), (0.5, 0), (-150, 22), (700, 30), 19, WARN, plain="", align="MiddleLeft"),
        button("ResetBindings", (-160, 22), (260, 36), "OptionsResetBindings", QUIET, anchor=(1, 0), font=19),
    ], active=False)


def language():
    flag = lambda name, x, key, sprite: obj(name, [
        rect((0.5, 0.5), (0.5, 0.5), (x, 4), (150, 80)), {"type": "Image", "color": QUIET}, {"type": "Button"}], [
        obj("Flag", [rect((0.5, 1), (0.5, 1), (0, -24), (54, 34)),
                     {"type": "Image", "sprite": sprite, "raycastTarget": False}]),
        text("Label", (0, 0), (1, 0), (0, 16), (0, 26), 18, key=key, bold=True),
    ])
    window = obj("LanguageWindow", [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": "#00000088"}], [
        obj("Box", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (380, 250)), {"type": "Image", "color": PANEL}], [
            text("Title", (0.5, 1), (0.5, 1), (0, -28), (340, 36), 24, key="OptionsChooseLanguage", bold=True),
            flag("English", -85, "LanguageEnglish", "flag_english"),
            flag("Polish", 85, "LanguagePolish", "flag_polish"),
            # Keeps the language as it is (and is what Escape or B presses).
            dict(button("Back", (0, 34), (160, 40), "Back", QUIET, anchor=(0.5, 0), font=20)),
        ]),
    ], active=False)
    opener = obj("LanguageButton", [rect((1, 1), (1, 1), (-110, -38), (180, 44)), {"type": "Image", "color": QUIET},
                                    {"type": "Button"}], [
        obj("Icon", [rect((0, 0.5), (0, 0.5), (28, 0), (36, 24)),
                     {"type": "Image", "sprite": "flag_english", "raycastTarget": False}]),
        # The language's own name beside its flag: the flag alone is not enough to read.
        text("Label", (0, 0), (1, 1), (24, 0), (-56, 0), 19, key="LanguageName", bold=True),
    ])
    return opener, window


def window():
    opener, lang_window = language()
    panel = obj("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1120, 660)), {"type": "Image", "color": PANEL}], [
        text("Title", (0.5, 1), (0.5, 1), (0, -38), (600, 50), 34, key="OptionsTitle", bold=True),
        tab("GameTab", -110, "OptionsGamePage"),
        tab("ControlsTab", 110, "OptionsControlsPage"),
        opener,
        game_page(),
        controls_page(),
        button("Save", (-130, 50), (230, 56), "OptionsSave", ACCENT, anchor=(0.5, 0)),
        button("Cancel", (130, 50), (230, 56), "OptionsCancel", QUIET, anchor=(0.5, 0)),
        lang_window,
    ])
    g = "Panel/GamePage/"
    controller = {
        "type": "OptionsWindowController",
        "cameraSensSlider": g + "Left/Sensitivity/Slider", "cameraSensText": g + "Left/Sensitivity/Value",
        "cameraThresholdSlider": g + "Left/Threshold/Slider", "cameraThresholdText": g + "Left/Threshold/Value",
        "movementKnobSlider": g + "Left/MovementKnob/Slider", "movementKnobText": g + "Left/MovementKnob/Value",
        "cameraFovSlider": g + "Left/Fov/Slider", "cameraFovText": g + "Left/Fov/Value",
        "interfaceScaleSlider": g + "Left/InterfaceScale/Slider", "interfaceScaleText": g + "Left/InterfaceScale/Value",
        "deadZoneSlider": g + "Left/DeadZone/Slider", "deadZoneText": g + "Left/DeadZone/Value",
        "cameraShakeToggle": g + "Left/CameraShake/Box",
        "masterVolumeSlider": g + "Right/MasterVolume/Slider", "masterVolumeText": g + "Right/MasterVolume/Value",
        "musicVolumeSlider": g + "Right/MusicVolume/Slider", "musicVolumeText": g + "Right/MusicVolume/Value",
        "effectsVolumeSlider": g + "Right/EffectsVolume/Slider", "effectsVolumeText": g + "Right/EffectsVolume/Value",
        "frameRateCapSlider": g + "Right/FrameRateCap/Slider", "frameRateCapText": g + "Right/FrameRateCap/Value",
        "fullscreenToggle": g + "Right/Fullscreen/Box", "vsyncToggle": g + "Right/VSync/Box",
        "muteUnfocusedToggle": g + "Right/MuteUnfocused/Box", "pauseUnfocusedToggle": g + "Right/PauseUnfocused/Box",
        "saveButton": "Panel/Save", "cancelButton": "Panel/Cancel",
        "gamePage": "Panel/GamePage", "controlsPage": "Panel/ControlsPage",
        "gamePageButton": "Panel/GameTab", "controlsPageButton": "Panel/ControlsTab",
        "resetBindingsButton": "Panel/ControlsPage/ResetBindings",
        "bindingRowTemplate": "Panel/ControlsPage/RowTemplate",
        "bindingRowsLeft": "Panel/ControlsPage/RowsLeft", "bindingRowsRight": "Panel/ControlsPage/RowsRight",
        "bindingStatusText": "Panel/ControlsPage/Status",
    }
    language_controller = {
        "type": "LanguageChangeController",
        "openLanguageSelectionButton": "Panel/LanguageButton",
        "languageSelectionWindow": "Panel/LanguageWindow",
        "englishButton": "Panel/LanguageWindow/Box/English", "polishButton": "Panel/LanguageWindow/Box/Polish",
        "closeLanguageSelectionButton": "Panel/LanguageWindow/Box/Back",
        "currentLanguageIcon": "Panel/LanguageButton/Icon",
        "englishIcon": "flag_english", "polishIcon": "flag_polish",
    }
    return {
        "comment": "Generated by tools/gen_options_window.py: the options window. Do not edit by hand.",
        "name": "OptionsWindow",
        "active": False,
        "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": "#000000a8"},
                       controller, language_controller],
        "children": [panel],
    }


GLYPHS = {
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
}


def language_badge(letters, fill):
    """A speech bubble (54 x 34) holding the language's two letters in a blocky hand."""
    w, h, scale = 54, 34, 3

    def px(x, y):
        # Bubble: a rounded box over the top 28 rows and a little tail at the lower left.
        inside = 2 <= x <= w - 3 and 1 <= y <= 26
        corner = min(x - 2, w - 3 - x) < 3 and min(y - 1, 26 - y) < 3 and \
            math.hypot(min(x - 2, w - 3 - x) - 3, min(y - 1, 26 - y) - 3) > 3.2
        tail = 27 <= y <= 32 and 8 <= x <= 8 + (32 - y) * 1.4
        if (inside and not corner) or tail:
            gx0 = (w - (len(letters) * 5 + 1) * scale) // 2 + 1
            gy0 = 3
            lx, ly = (x - gx0) // scale, (y - gy0) // scale
            if 0 <= ly < 7 and 0 <= lx < len(letters) * 6:
                ch, col = divmod(lx, 6)
                if col < 5 and GLYPHS[letters[ch]][ly][col] == "#":
                    return (246, 242, 232, 255)
            return fill
        return (0, 0, 0, 0)
    return px


def app_icon(x, y, n=256):
    """A tombstone with a crescent moon behind it on a night disc."""
    u, v = (x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1
    r = math.hypot(u, v)
    if r > 0.98:
        return (0, 0, 0, 0)
    if r > 0.92:
        return (200, 164, 74, 255)
    # Moon: a disc with a bite taken out.
    if math.hypot(u - 0.38, v + 0.42) < 0.26 and math.hypot(u - 0.5, v + 0.5) > 0.22:
        return (240, 226, 170, 255)
    # Tombstone: a rounded top and a slab, with a dark cross cut in.
    stone = (120, 124, 132, 255)
    in_slab = -0.45 <= u <= 0.25 and -0.05 <= v <= 0.6
    in_top = math.hypot(u + 0.1, v + 0.05) <= 0.35 and v < 0
    if in_slab or in_top:
        if (abs(u + 0.1) < 0.05 and -0.2 < v < 0.3) or (abs(v + 0.02) < 0.05 and -0.28 < u < 0.08):
            return (44, 46, 54, 255)
        shade = 1.0 - 0.25 * max(0.0, u + 0.1)
        return tuple(int(c * shade) for c in stone[:3]) + (255,)
    # Ground and sky.
    if v > 0.6:
        return (38, 52, 36, 255)
    t = (v + 1) / 2
    return (int(18 + 18 * t), int(22 + 20 * t), int(44 + 24 * t), 255)


def main():
    write("assets/prefabs/ui/OptionsWindow.json", window())
    png("assets/ui/flag_english.png", 54, 34, language_badge("EN", (44, 92, 160, 255)))
    png("assets/ui/flag_polish.png", 54, 34, language_badge("PL", (176, 48, 62, 255)))
    png("assets/ui/app_icon.png", 256, 256, app_icon)


if __name__ == "__main__":
    main()
