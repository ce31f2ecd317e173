#!/usr/bin/env python3
"""Writes the leaderboards window: a dimmed backdrop, a panel with the five board tabs down
the left (with the signed-in name and the close button below them) and, on the right, the
chosen board's title, its ten best entries and the player's own row. The rows repeat, so
they are written here rather than by hand; LeaderboardsWindowController fills them."""
from assetfiles import write
from uiwindows import obj as node, text_component

OUTPUTS = ["assets/prefabs/ui/LeaderboardsWindow.json"]

ROWS = 10
TABS = ["LeaderboardArenaPurists", "LeaderboardArenaWithVideos", "LeaderboardAdventureLevel",
        "LeaderboardAdventureNights", "LeaderboardAdventureCrafted"]

PANEL_W, PANEL_H = 1000, 660
LEFT_X, LEFT_W = 30, 270          # tabs column, from the panel's left edge
RIGHT_X, RIGHT_W = 330, 640       # board column
ROW_TOP, ROW_STEP, ROW_H = 186, 34, 32
# Columns of a row, from the board column's left edge: rank, name, score.
RANK_W, NAME_X, NAME_W, SCORE_X, SCORE_W = 70, 84, 380, 470, 160

INK = "#f4f0e6"
DIM = "#9aa3b0"
ACCENT = "#e8c27a"
TAB = "#3a3f4aee"
# The first three places get a medal tint on their number (the number still says it).
MEDALS = ["#f2c94c", "#d7dde5", "#d9955b"]


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def top_left(x, y, w, h):
    """A rectangle placed from its parent's top-left corner, y growing downwards."""
    return rect((0, 1), (0, 1), (x, -y), (w, h), (0, 1))


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def text(size, align, color, phrase=None, plain=None, bold=False, fit=False):
    t = text_component(size, color, phrase, plain, bold, align)
    if fit:
        t.update({"resizeTextForBestFit": True, "resizeTextMinSize": 12, "resizeTextMaxSize": size})
    return t


def label(name, x, w, h, align, color, **kw):
    return node(name, [top_left(x, 0, w, h), text(20, align, color, **kw)])


def entry_row(name, y, backing, rank_color, name_color, active=True):
    return node(name, [top_left(0, y, RIGHT_W, ROW_H), {"type": "Image", "color": backing, "raycastTarget": False}], [
        label("Rank", 10, RANK_W - 10, ROW_H, "MiddleLeft", rank_color, plain="", bold=True),
        label("Name", NAME_X, NAME_W, ROW_H, "MiddleLeft", name_color, plain=""),
        label("Score", SCORE_X, SCORE_W, ROW_H, "MiddleRight", name_color, plain="", bold=True),
    ], active)


def tab(i, key):
    y = 100 + i * 76
    return node(f"Tab{i}", [top_left(LEFT_X, y, LEFT_W, 64), {"type": "Image", "color": TAB}, {"type": "Button"}], [
        node("Label", [rect((0, 0), (1, 1), (0, 0), (-20, -8)), text(20, "MiddleCenter", INK, phrase=key, bold=True,
                                                                     fit=True)]),
    ])


def board_column():
    rows = []
    for i in range(ROWS):
        backing = "#ffffff10" if i % 2 == 0 else "#00000000"
        rank_color = MEDALS[i] if i < len(MEDALS) else INK
        rows.append(entry_row(f"Row{i}", ROW_TOP - 100 + i * ROW_STEP, backing, rank_color, INK, active=False))
    own_y = ROW_TOP - 100 + ROWS * ROW_STEP + 40
    children = [
        node("BoardTitle", [top_left(0, 0, RIGHT_W, 44), text(28, "MiddleLeft", ACCENT, plain="", bold=True)]),
        node("Header", [top_left(0, 52, RIGHT_W, 28)], [
            label("Rank", 10, RANK_W - 10, 28, "MiddleLeft", DIM, plain="#"),
            label("Name", NAME_X, NAME_W, 28, "MiddleLeft", DIM, phrase="LeaderboardsPlayer"),
            label("Score", SCORE_X, SCORE_W, 28, "MiddleRight", DIM, phrase="LeaderboardsScore"),
        ]),
        node("Rows", [top_left(0, 0, RIGHT_W, 1)], rows),
        node("Notice", [top_left(0, 190, RIGHT_W, 90), text(22, "MiddleCenter", DIM, phrase="LeaderboardsEmpty")],
             active=False),
        node("OwnLabel", [top_left(0, own_y - 30, RIGHT_W, 26), text(18, "MiddleLeft", DIM, phrase="LeaderboardsYou")]),
        entry_row("OwnRow", own_y, "#c98a2b55", ACCENT, ACCENT, active=False),
        node("NotRanked", [top_left(0, own_y, RIGHT_W, ROW_H), text(20, "MiddleLeft", INK, phrase="LeaderboardsNotRanked")],
             active=False),
    ]
    return node("Board", [top_left(RIGHT_X, 100, RIGHT_W, PANEL_H - 130)], children)


def button(name, x, y, w, h, colour, phrase):
    return node(name, [top_left(x, y, w, h), {"type": "Image", "color": colour}, {"type": "Button"}], [
        node("Label", [stretch(), text(22, "MiddleCenter", INK, phrase=phrase, bold=True, fit=True)]),
    ])


def name_panel():
    """Over the board column: why a new name is needed, the name field and its two buttons.
    It opens by itself when the boards turned the name down, and from the Change name button."""
    field = node("Field", [top_left(60, 250, RIGHT_W - 120, 56), {"type": "Image", "color": "#0f1116ff"},
                           {"type": "InputField", "textComponent": "Panel/NamePanel/Field/Text",
                            "placeholder": "Panel/NamePanel/Field/Placeholder", "characterLimit": 20}], [
        node("Text", [rect((0, 0), (1, 1), (0, 0), (-28, -8)), text(26, "MiddleLeft", INK, plain="")]),
        node("Placeholder", [rect((0, 0), (1, 1), (0, 0), (-28, -8)),
                             text(24, "MiddleLeft", DIM, phrase="LeaderboardsNamePlaceholder")]),
    ])
    return node("NamePanel", [top_left(RIGHT_X - 10, 90, RIGHT_W + 20, PANEL_H - 120), {"type": "Image", "color": "#1c1f26ff"}], [
        node("Title", [top_left(60, 40, RIGHT_W - 120, 44), text(28, "MiddleLeft", ACCENT, phrase="LeaderboardsNameTitle", bold=True)]),
        node("Notice", [top_left(60, 100, RIGHT_W - 120, 130), text(21, "UpperLeft", INK, plain="", fit=True)]),
        field,
        button("Use", 60, 340, 250, 58, "#3f7f4fee", "LeaderboardsNameUse"),
        button("Cancel", RIGHT_W - 310, 340, 250, 58, TAB, "Cancel"),
    ], active=False)


def window():
    panel = node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (PANEL_W, PANEL_H)), {"type": "Image", "color": "#1c1f26ff"}], [
        node("Title", [rect((0.5, 1), (0.5, 1), (0, -48), (PANEL_W - 80, 56)),
                       text(38, "MiddleCenter", INK, phrase="LeaderboardsTitle", bold=True)]),
        node("Tabs", [stretch()], [tab(i, key) for i, key in enumerate(TABS)]),
        node("SignedInAs", [rect((0, 0), (0, 0), (LEFT_X, 146), (LEFT_W, 40), (0, 0)),
                            text(17, "MiddleCenter", DIM, plain="", fit=True)], active=False),
        node("ChangeName", [rect((0, 0), (0, 0), (LEFT_X, 100), (LEFT_W, 40), (0, 0)),
                            {"type": "Image", "color": TAB}, {"type": "Button"}], [
            node("Label", [stretch(), text(18, "MiddleCenter", INK, phrase="LeaderboardsChangeName", bold=True, fit=True)]),
        ]),
        node("Close", [rect((0, 0), (0, 0), (LEFT_X, 30), (LEFT_W, 60), (0, 0)),
                       {"type": "Image", "color": "#8f3f3fdd"}, {"type": "Button"}], [
            node("Label", [stretch(), text(24, "MiddleCenter", INK, phrase="Close", bold=True)]),
        ]),
        board_column(),
        name_panel(),
    ])
    b = "Panel/Board/"
    controller = {
        "type": "LeaderboardsWindowController",
        "boardTabs": [f"Panel/Tabs/Tab{i}" for i in range(len(TABS))],
        "boardTitle": b + "BoardTitle",
        "rows": [f"{b}Rows/Row{i}" for i in range(ROWS)],
        "rankTexts": [f"{b}Rows/Row{i}/Rank" for i in range(ROWS)],
        "nameTexts": [f"{b}Rows/Row{i}/Name" for i in range(ROWS)],
        "scoreTexts": [f"{b}Rows/Row{i}/Score" for i in range(ROWS)],
        "notice": b + "Notice",
        "ownLabel": b + "OwnLabel",
        "ownRow": b + "OwnRow",
        "ownRank": b + "OwnRow/Rank",
        "ownName": b + "OwnRow/Name",
        "ownScore": b + "OwnRow/Score",
        "notRankedNotice": b + "NotRanked",
        "signedInAs": "Panel/SignedInAs",
        "changeNameButton": "Panel/ChangeName",
        "namePanel": "Panel/NamePanel",
        "nameNotice": "Panel/NamePanel/Notice",
        "nameField": "Panel/NamePanel/Field",
        "nameConfirmButton": "Panel/NamePanel/Use",
        "nameCancelButton": "Panel/NamePanel/Cancel",
        "closeButton": "Panel/Close",
        "tabColor": TAB,
        "selectedTabColor": "#c98a2bff",
    }
    return {
        "comment": "The leaderboards window, made on demand by the game services when the leaderboards are shown. "
                   "Written by tools/gen_leaderboards_window.py; do not edit by hand.",
        "name": "LeaderboardsWindow",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 0.5, "sortingOrder": 50},
            controller,
        ],
        "children": [node("Backdrop", [stretch(), {"type": "Image", "color": "#000000b4"}]), panel],
    }


def main():
    write(OUTPUTS[0], window())


if __name__ == "__main__":
    main()
