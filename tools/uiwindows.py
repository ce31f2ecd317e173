"""The pieces the window generators build their prefabs from: rect transforms, objects,
texts, images, button sounds and the shaded window root. Each piece is written key for
key the same in every window, so a piece gives the same bytes wherever it is used."""

# The window root's defaults: a near-black panel over a shade that dims the game behind.
PANEL = "#1b1e25ff"
SHADE = "#000000a0"


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A rect of a fixed size placed from one anchor point."""
    return rect(anchor, anchor, pos, size, pivot)


def fill():
    """A rect that covers its parent."""
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def obj(name, components=(), children=(), active=True):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def text_component(font, color, key=None, plain=None, bold=False, align="MiddleCenter", fit=False):
    """A Text that lets clicks through; `fit` shrinks a long translation, never below 10
    points nor more than 8 under the authored size, and never grows it."""
    t = {"type": "Text", "fontSize": font, "alignment": align, "color": color, "raycastTarget": False}
    if key:
        t["phraseKey"] = key
    if plain is not None:
        t["text"] = plain
    if bold:
        t["fontStyle"] = "Bold"
    if fit:
        t.update({"resizeTextForBestFit": True, "resizeTextMinSize": max(10, font - 8), "resizeTextMaxSize": font})
    return t


def image_component(sprite=None, color=None, aspect=True):
    """An Image that lets clicks through: a picture (kept in proportion unless told not
    to), a tint, or both."""
    i = {"type": "Image", "raycastTarget": False}
    if sprite:
        i["sprite"] = sprite
        i["preserveAspect"] = aspect
    if color:
        i["color"] = color
    return i


def button_sound(cancel):
    """Buttons that leave a window sound like it; every other one confirms."""
    return {"component": "ButtonSound", "type": "Cancel"} if cancel else {"type": "ButtonSound"}


def window_root(name, controller, panel_size, panel_children, extra_children=(), comment=None,
                panel=PANEL, shade=SHADE):
    """A full-screen shade that blocks the game behind, with the panel in its middle."""
    box = obj("Panel", [at((0, 0), panel_size), {"type": "Image", "color": panel}], panel_children)
    root = {"comment": comment} if comment is not None else {}
    root.update({"name": name, "active": False, "components": [fill(), {"type": "Image", "color": shade}, controller],
                 "children": [box, *extra_children]})
    return root
