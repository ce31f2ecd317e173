#!/usr/bin/env python3
"""Writes the base furniture the player crafts in the adventure: a low-poly model per
piece, the piece's template (a prefab whose root holds its colliders, a trigger volume to
walk up to and the CraftedItemController naming its kind), the crafting record that
prices it, an icon drawn from the model, and the names and descriptions in English and
Polish.

Pieces are life size (metres, y up, standing on y = 0, their front towards -z) and built
from the engine's primitives plus a few hand-written prisms for tents and roofs. Each
part may join a collider group; a group becomes one box (or capsule) around its parts,
so a tree blocks at its trunk and not at its crown, and a swing set at its posts.

Run from anywhere: python3 tools/gen_furniture.py
"""
import hashlib
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetfiles import ROOT, write  # noqa: E402
from rotations import apply, mul, rot_matrix  # noqa: E402

# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = [
    "assets/models/furniture/*.json",
    "assets/prefabs/furniture/*.json",
    "assets/data/craftables/*.json",
    "assets/ui/furniture/*.png",
    "assets/text/furniture.json",
    "assets/scenes/FurnitureLineup.json",
    "assets/scenes/FurnitureCamp.json",
    "assets/anims/furniture/*.json",
]

ME = "Written by tools/gen_furniture.py; do not edit by hand."
RESOURCES = ["Junk", "Wood", "Cloth", "ElectronicPart", "Stone"]  # the CraftingResources order


def r3(v):
    v = round(v, 3)
    return 0.0 if v == 0 else v


# Half extents of each primitive's mesh at scale 1 (cylinders and capsules are 2 tall).
HALF = {"Cube": (0.5, 0.5, 0.5), "Sphere": (0.5, 0.5, 0.5), "Cone": (0.5, 0.5, 0.5),
        "Cylinder": (0.5, 1.0, 0.5), "Capsule": (0.5, 1.0, 0.5)}


class Piece:
    """One furniture model under construction: materials, parts, collider groups, lights."""

    def __init__(self):
        self.materials = {}
        self.parts = []
        self.groups = {}      # collider group -> [lo, hi]
        self.shapes = {}      # collider group -> "box" | "capsule"
        self.lights = []
        self.bounds = None
        self.counter = {}
        self.tris = []        # (a, b, c, colour) in model space, for the icon
        self.pivots = {}
        self.clips = []       # looping animation clips of the piece's own, if it moves

    def mat(self, name, color, emission=None, unlit=False, blend=None):
        m = {"color": color}
        if emission:
            m["emission"] = emission
        if unlit:
            m["unlit"] = True
        if blend:
            m["blend"] = blend
        self.materials[name] = m
        return name

    def _name(self, mat):
        n = self.counter.get(mat, 0)
        self.counter[mat] = n + 1
        return "%s%d" % (mat, n)

    def _grow(self, group, points):
        lo = [min(p[i] for p in points) for i in range(3)]
        hi = [max(p[i] for p in points) for i in range(3)]
        for key in ([group] if group else []):
            g = self.groups.setdefault(key, [lo[:], hi[:]])
            g[0] = [min(a, b) for a, b in zip(g[0], lo)]
            g[1] = [max(a, b) for a, b in zip(g[1], hi)]
        if self.bounds is None:
            self.bounds = [lo[:], hi[:]]
        else:
            self.bounds[0] = [min(a, b) for a, b in zip(self.bounds[0], lo)]
            self.bounds[1] = [max(a, b) for a, b in zip(self.bounds[1], hi)]

    def pivot(self, name, pos):
        """An empty part that moving parts hang from (a swing from its bar); animation
        clips turn it."""
        self.pivots[name] = list(pos)
        self.parts.append({"name": name, "position": [r3(v) for v in pos]})

    def add(self, prim, pos, size, mat, rot=None, solid="body", shadows=True, name=None, parent=None):
        """A primitive centred at pos (model space, also under a pivot). size is the part's
        extent in metres: for a cylinder or capsule [diameter x, height, diameter z]."""
        scale = list(size)
        if prim in ("Cylinder", "Capsule"):
            scale[1] = size[1] / 2.0
        local = [a - b for a, b in zip(pos, self.pivots[parent])] if parent else pos
        p = {"name": name or self._name(mat), "primitive": prim, "position": [r3(v) for v in local],
             "meshScale": [r3(v) for v in scale], "material": mat}
        if parent:
            p["parent"] = parent
        if rot and any(rot):
            p["rotation"] = [r3(v) for v in rot]
        if not shadows:
            p["castShadows"] = False
        self.parts.append(p)
        m = rot_matrix(rot or [0, 0, 0])
        h = HALF[prim]
        corners = []
        for sx in (-1, 1):
            for sy in (-1, 1):
                for sz in (-1, 1):
                    c = apply(m, [sx * h[0] * scale[0], sy * h[1] * scale[1], sz * h[2] * scale[2]])
                    corners.append([c[i] + pos[i] for i in range(3)])
        self._grow(solid, corners)
        self._icon_tris(prim, pos, scale, m, self.materials[mat])
        return p["name"]

    def mesh(self, verts, tris, mat, solid="body"):
        """A hand-written flat-shaded mesh in model space (triangles wound counter-clockwise
        seen from outside)."""
        flat = [r3(c) for v in verts for c in v]
        self.parts.append({"name": self._name(mat), "mesh": {"vertices": flat, "indices": [i for t in tris for i in t]},
                           "material": mat})
        self._grow(solid, verts)
        look = self.materials[mat]
        col = (look["color"], glows(look))
        for a, b, c in tris:
            self.tris.append((verts[a], verts[b], verts[c], col))

    def settle(self):
        """Lifts the piece so that its lowest point rests on the ground: legs splayed by a
        few degrees poke a little below where they were placed."""
        dy = -self.bounds[0][1]
        if dy <= 0:
            return
        for part in self.parts:
            if "position" in part and "parent" not in part:
                part["position"][1] = r3(part["position"][1] + dy)
            if "mesh" in part:
                v = part["mesh"]["vertices"]
                for i in range(1, len(v), 3):
                    v[i] = r3(v[i] + dy)
        for g in list(self.groups.values()) + [self.bounds]:
            g[0][1] += dy
            g[1][1] += dy
        self.lights = [([x, y + dy, z], c, i, r) for (x, y, z), c, i, r in self.lights]
        self.tris = [tuple([q[0], q[1] + dy, q[2]] for q in t[:3]) + (t[3],) for t in self.tris]

    def loop(self, length, curves):
        """The looping clip the piece plays from the start: curves are (part path under
        the model, or "" for the whole model; property; keys)."""
        self.clips.append({"name": "Idle", "length": length, "loop": True, "curves": [
            {"path": "Body/" + path if path else "Body", "property": prop,
             "keys": [[r3(v) for v in k] for k in keys]} for path, prop, keys in curves]})

    def light(self, pos, color, intensity, rng):
        self.lights.append((pos, color, intensity, rng))

    def capsule(self, group):
        self.shapes[group] = "capsule"

    # -- icon triangles: each primitive as a coarse polyhedron
    def _icon_tris(self, prim, pos, scale, m, look):
        def tr(p):
            q = apply(m, [p[0] * scale[0], p[1] * scale[1], p[2] * scale[2]])
            return [q[i] + pos[i] for i in range(3)]
        out = []
        if prim == "Cube":
            v = [[x, y, z] for x in (-.5, .5) for y in (-.5, .5) for z in (-.5, .5)]
            faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
            for a, b, c, d in faces:
                out += [(v[a], v[b], v[c]), (v[a], v[c], v[d])]
        elif prim in ("Cylinder", "Cone", "Capsule"):
            n = 10
            top, bot = (0.5, -0.5) if prim == "Cone" else (1.0, -1.0)
            rt = 0.0 if prim == "Cone" else 0.5
            ring_t = [[rt * math.cos(2 * math.pi * i / n), top, rt * math.sin(2 * math.pi * i / n)] for i in range(n)]
            ring_b = [[0.5 * math.cos(2 * math.pi * i / n), bot, 0.5 * math.sin(2 * math.pi * i / n)] for i in range(n)]
            for i in range(n):
                j = (i + 1) % n
                out += [(ring_b[i], ring_t[i], ring_t[j]), (ring_b[i], ring_t[j], ring_b[j])]
                out += [([0, top, 0], ring_t[j], ring_t[i]), ([0, bot, 0], ring_b[i], ring_b[j])]
        else:  # Sphere
            n, k = 10, 5
            pts = [[[0.5 * math.sin(math.pi * a / k) * math.cos(2 * math.pi * b / n), 0.5 * math.cos(math.pi * a / k),
                     0.5 * math.sin(math.pi * a / k) * math.sin(2 * math.pi * b / n)] for b in range(n)] for a in range(k + 1)]
            for a in range(k):
                for b in range(n):
                    c = (b + 1) % n
                    out += [(pts[a][b], pts[a + 1][b], pts[a + 1][c]), (pts[a][b], pts[a + 1][c], pts[a][c])]
        if look.get("blend") == "Additive":
            return  # beams and glows: light, not shape
        col = (look.get("color", "#808080"), glows(look))
        for a, b, c in out:
            self.tris.append((tr(a), tr(b), tr(c), col))

    def model(self):
        return {"materials": self.materials, "parts": self.parts}


# ------------------------------------------------------------------ small shapes used by many pieces
def prism(p, x0, x1, z0, z1, h, mat, y0=0.0, along="x", solid="body"):
    """A ridge tent or roof: a triangle extruded along x (from x0 to x1, the triangle
    across z0..z1) or, with along="z", the same turned a quarter so its ends face front
    and back."""
    zc = (z0 + z1) / 2
    v = [[x0, y0, z0], [x0, y0, z1], [x0, y0 + h, zc], [x1, y0, z0], [x1, y0, z1], [x1, y0 + h, zc]]
    t = [(0, 1, 2), (3, 5, 4), (0, 5, 3), (0, 2, 5), (1, 5, 2), (1, 4, 5)]
    if along == "z":  # swapping x and z mirrors the mesh, so the triangles turn round too
        v = [[c[2], c[1], c[0]] for c in v]
        t = [(a, c, b) for a, b, c in t]
    # The engine draws front faces only: a face wound the wrong way would show the inside.
    centre = [sum(c[i] for c in v) / len(v) for i in range(3)]
    for tri in t:
        q = [v[i] for i in tri]
        n = cross([q[1][i] - q[0][i] for i in range(3)], [q[2][i] - q[0][i] for i in range(3)])
        if dot(n, [q[0][i] - centre[i] for i in range(3)]) <= 0:
            raise SystemExit("prism face %s faces inwards" % (tri,))
    p.mesh(v, t, mat, solid)


def legs(p, w, d, h, thick, mat, y0=0.0, inset=0.05, shape="Cube", solid="body"):
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.add(shape, [sx * (w / 2 - inset), y0 + h / 2, sz * (d / 2 - inset)], [thick, h, thick], mat, solid=solid)


def drum(p, colour, tipped=False, hazard=None):
    body = p.mat("Drum", colour)
    rim = p.mat("Rim", shade(colour, 0.7))
    top = p.mat("Lid", shade(colour, 0.85))
    if not tipped:
        p.add("Cylinder", [0, 0.45, 0], [0.6, 0.9, 0.6], body)
        for y in (0.05, 0.3, 0.6, 0.86):
            p.add("Cylinder", [0, y, 0], [0.63, 0.05, 0.63], rim)
        p.add("Cylinder", [0, 0.905, 0], [0.56, 0.01, 0.56], top)
        p.add("Cylinder", [0.14, 0.915, 0.1], [0.08, 0.02, 0.08], rim)
        if hazard:
            sign = p.mat("Hazard", hazard, emission=shade(hazard, 0.25))
            p.add("Cube", [0, 0.45, -0.3], [0.26, 0.26, 0.02], sign, rot=[0, 0, 45], solid=None)
        p.capsule("body")
    else:
        p.add("Cylinder", [0, 0.3, 0], [0.6, 0.9, 0.6], body, rot=[0, 0, 90])
        for x in (-0.4, -0.15, 0.15, 0.4):
            p.add("Cylinder", [x, 0.3, 0], [0.63, 0.05, 0.63], rim, rot=[0, 0, 90])
        p.add("Cylinder", [-0.455, 0.3, 0], [0.56, 0.01, 0.56], top, rot=[0, 0, 90])
        spill = p.mat("Spill", shade(colour, 0.55), emission=shade(colour, 0.2))
        p.add("Cylinder", [-0.9, 0.006, 0.05], [0.9, 0.012, 0.7], spill, shadows=False, solid=None)
        p.add("Cylinder", [-1.25, 0.006, -0.2], [0.35, 0.012, 0.3], spill, shadows=False, solid=None)
        if hazard:
            sign = p.mat("Hazard", hazard, emission=shade(hazard, 0.25))
            p.add("Cube", [0, 0.3, -0.3], [0.24, 0.24, 0.02], sign, rot=[0, 0, 45], solid=None)


def glows(look):
    """Lamps, flames and screens: drawn bright in the icon."""
    e = look.get("emission")
    return bool(look.get("unlit")) or bool(e and max(int(e[i:i + 2], 16) for i in (1, 3, 5)) > 0x90)


def shade(colour, f):
    return "#" + "".join("%02x" % max(0, min(255, int(int(colour[i:i + 2], 16) * f))) for i in (1, 3, 5))


def bright(colour, f):
    """Towards white by f (0..1)."""
    return "#" + "".join("%02x" % int(int(colour[i:i + 2], 16) + (255 - int(colour[i:i + 2], 16)) * f) for i in (1, 3, 5))


# ------------------------------------------------------------------ the pieces
def minigun_turret(p):
    sand = p.mat("Sand", "#b59d6a")
    dark = p.mat("Gunmetal", "#3a3f44")
    steel = p.mat("Steel", "#7b848c")
    olive = p.mat("Olive", "#56653a")
    # A ring of sandbags with a gap at the back, a post, and the six-barrel gun on a yoke.
    for i in range(10):
        a = math.radians(i * 32 + 34)
        x, z = math.sin(a) * 0.85, -math.cos(a) * 0.85
        p.add("Capsule", [x, 0.17, z], [0.42, 0.55, 0.28], sand, rot=[90, math.degrees(-a) + 90, 0])
        if i % 2 == 0:
            p.add("Capsule", [x * 0.97, 0.46, z * 0.97], [0.38, 0.5, 0.26], sand, rot=[90, math.degrees(-a) + 90, 0])
    p.add("Cylinder", [0, 0.45, 0], [0.18, 0.9, 0.18], dark)
    p.add("Cube", [0, 0.95, 0], [0.5, 0.12, 0.3], dark)
    p.add("Cube", [0, 1.12, 0.05], [0.34, 0.3, 0.55], olive)
    p.add("Cube", [0, 1.14, -0.05], [0.7, 0.5, 0.04], steel, rot=[-8, 0, 0])  # shield
    for i in range(6):
        a = 2 * math.pi * i / 6
        p.add("Cylinder", [math.cos(a) * 0.07, 1.12 + math.sin(a) * 0.07, -0.55], [0.045, 0.9, 0.045], dark,
              rot=[90, 0, 0])
    p.add("Cylinder", [0, 1.12, -0.95], [0.2, 0.06, 0.2], steel, rot=[90, 0, 0])
    p.add("Cube", [0.3, 1.02, 0.15], [0.2, 0.2, 0.28], olive)  # ammunition box
    p.add("Cube", [0.0, 1.2, 0.42], [0.06, 0.06, 0.3], dark)  # handles
    glow = p.mat("Sight", "#ff4a30", emission="#ff2a10", unlit=True)
    p.add("Cube", [0, 1.32, -0.1], [0.05, 0.05, 0.05], glow, solid=None)


def phonograph(p):
    wood = p.mat("Walnut", "#6b3f22")
    dark = p.mat("DarkWood", "#3f2514")
    brass = p.mat("Brass", "#d4a93c", emission="#3a2a08")
    disc = p.mat("Record", "#1c1c20")
    label = p.mat("Label", "#c23b2e")
    # A little cabinet holding the machine, the horn rising at an angle.
    p.add("Cube", [0, 0.35, 0], [0.6, 0.6, 0.5], wood)
    p.add("Cube", [0, 0.66, 0], [0.64, 0.04, 0.54], dark)
    legs(p, 0.56, 0.46, 0.08, 0.06, dark)
    p.add("Cube", [0, 0.35, -0.255], [0.44, 0.4, 0.02], dark)  # door
    p.add("Cube", [0, 0.78, 0], [0.42, 0.2, 0.38], wood)
    p.add("Cylinder", [0, 0.895, 0], [0.34, 0.02, 0.34], disc)
    p.add("Cylinder", [0, 0.91, 0], [0.1, 0.01, 0.1], label)
    p.add("Cube", [0.16, 0.93, 0.1], [0.03, 0.03, 0.2], brass, rot=[0, 30, 0])
    p.add("Cylinder", [0.17, 1.0, 0.15], [0.04, 0.2, 0.04], brass)
    p.add("Cone", [0.12, 1.22, 0.02], [0.5, 0.55, 0.5], brass, rot=[-55, 20, 0])
    p.add("Cube", [0.24, 0.78, 0.0], [0.04, 0.04, 0.12], brass)  # crank


def bath_tub(p):
    enamel = p.mat("Enamel", "#e4e4dc")
    inner = p.mat("Inside", "#b8c4c8")
    water = p.mat("Water", "#5a8aa0", emission="#0e2a38")
    gold = p.mat("Feet", "#c0943a")
    chrome = p.mat("Chrome", "#a8b0b8")
    p.add("Cube", [0, 0.38, 0], [1.3, 0.5, 0.78], enamel)
    for x in (-0.65, 0.65):
        p.add("Cylinder", [x, 0.38, 0], [0.78, 0.5, 0.78], enamel)
    p.add("Cube", [0, 0.6, 0], [1.3, 0.06, 0.62], inner)
    p.add("Cube", [0, 0.58, 0], [1.5, 0.04, 0.58], water, solid=None)
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.add("Sphere", [sx * 0.72, 0.07, sz * 0.26], [0.14, 0.14, 0.14], gold)
    p.add("Cylinder", [-0.92, 0.75, 0], [0.05, 0.2, 0.05], chrome)
    p.add("Cylinder", [-0.86, 0.85, 0], [0.04, 0.14, 0.04], chrome, rot=[0, 0, 90])
    for z in (-0.12, 0.12):
        p.add("Cylinder", [-0.92, 0.8, z], [0.07, 0.03, 0.07], chrome)


def warning_post(p, board_colour, kind):
    post = p.mat("Post", "#8a8f94")
    board = p.mat("Board", board_colour, emission=shade(board_colour, 0.22))
    ink = p.mat("Ink", "#16161a")
    white = p.mat("White", "#f2f2ea", emission="#2a2a2a")
    red = p.mat("Red", "#d42a22", emission="#3a0804")
    if kind == "danger":
        p.add("Cylinder", [0, 0.7, 0], [0.07, 1.4, 0.07], post)
        p.add("Cube", [0, 1.35, -0.05], [0.62, 0.62, 0.03], board, rot=[0, 0, 45])
        p.add("Cube", [0, 1.35, -0.03], [0.7, 0.7, 0.02], ink, rot=[0, 0, 45])
        p.add("Cube", [0, 1.42, -0.075], [0.07, 0.26, 0.02], ink, solid=None)
        p.add("Cube", [0, 1.22, -0.075], [0.07, 0.07, 0.02], ink, solid=None)
        p.add("Cylinder", [0, 0.03, 0], [0.3, 0.06, 0.3], ink)
    elif kind == "quarantine":
        for x in (-0.75, 0.75):
            p.add("Cube", [x, 0.8, 0], [0.08, 1.6, 0.08], post)
        p.add("Cube", [0, 1.25, -0.05], [1.6, 0.7, 0.04], board)
        for i in range(7):
            p.add("Cube", [-0.68 + i * 0.226, 0.95, -0.075], [0.09, 0.1, 0.02], ink, rot=[0, 0, 35], solid=None)
            p.add("Cube", [-0.68 + i * 0.226, 1.55, -0.075], [0.09, 0.1, 0.02], ink, rot=[0, 0, 35], solid=None)
        p.add("Cube", [0, 1.25, -0.075], [0.34, 0.1, 0.02], red, solid=None)
        p.add("Cube", [0, 1.25, -0.075], [0.1, 0.34, 0.02], red, solid=None)
        for x in (-0.5, 0.5):
            p.add("Cube", [x, 1.25, -0.075], [0.3, 0.05, 0.02], ink, solid=None)
    else:  # no way: a round red sign with a white bar, on a post with a weighted foot
        p.add("Cylinder", [0, 0.75, 0], [0.07, 1.5, 0.07], post)
        p.add("Cylinder", [0, 1.45, -0.05], [0.62, 0.04, 0.62], red, rot=[90, 0, 0])
        p.add("Cylinder", [0, 1.45, -0.03], [0.66, 0.02, 0.66], white, rot=[90, 0, 0])
        p.add("Cube", [0, 1.45, -0.08], [0.42, 0.1, 0.02], white, solid=None)
        p.add("Cube", [0, 0.05, 0], [0.5, 0.1, 0.35], ink)


def camp_seat(p, colour):
    cloth = p.mat("Canvas", colour, emission=shade(colour, 0.15))
    frame = p.mat("Frame", "#2c2f33")
    for sx in (-1, 1):
        p.add("Cylinder", [sx * 0.24, 0.22, 0], [0.03, 0.55, 0.03], frame, rot=[35, 0, 0])
        p.add("Cylinder", [sx * 0.24, 0.22, 0], [0.03, 0.55, 0.03], frame, rot=[-35, 0, 0])
        p.add("Cylinder", [sx * 0.26, 0.6, 0.12], [0.03, 0.62, 0.03], frame, rot=[-15, 0, 0])
        p.add("Cube", [sx * 0.27, 0.62, -0.02], [0.06, 0.03, 0.34], cloth)  # armrest
    p.add("Cube", [0, 0.44, 0], [0.5, 0.05, 0.42], cloth)
    p.add("Cube", [0, 0.72, 0.2], [0.5, 0.42, 0.04], cloth, rot=[-12, 0, 0])
    cup = p.mat("Cup", "#c9c9c0")
    p.add("Cylinder", [0.27, 0.66, -0.12], [0.07, 0.06, 0.07], cup, solid=None)


def mousetrap(p):
    wood = p.mat("Pine", "#d2a96a")
    steel = p.mat("Steel", "#b8bec4")
    cheese = p.mat("Cheese", "#f2c94a", emission="#3a2a00")
    # Drawn at four times life size so it reads from the camera above.
    p.add("Cube", [0, 0.04, 0], [0.9, 0.08, 0.42], wood)
    p.add("Cube", [0.12, 0.09, 0], [0.03, 0.03, 0.4], steel)
    p.add("Cube", [-0.2, 0.1, 0], [0.42, 0.03, 0.03], steel)
    p.add("Cube", [-0.2, 0.1, -0.18], [0.42, 0.03, 0.03], steel)
    p.add("Cube", [-0.2, 0.1, 0.18], [0.42, 0.03, 0.03], steel)
    p.add("Cylinder", [0.12, 0.1, 0.15], [0.1, 0.06, 0.1], steel, rot=[90, 0, 0])
    p.add("Cone", [0.3, 0.16, 0], [0.24, 0.22, 0.24], cheese, rot=[0, 0, 90])


def matches(p):
    box = p.mat("Box", "#2f5fa8", emission="#081a38")
    label = p.mat("Label", "#f2e6c4")
    strike = p.mat("Strike", "#6a3a22")
    stick = p.mat("Stick", "#e6cf9a")
    head = p.mat("Head", "#d43a22", emission="#3a0804")
    # A giant matchbox stash, drawer half out, a few long matches beside it.
    p.add("Cube", [0, 0.12, 0], [0.7, 0.24, 0.45], box)
    p.add("Cube", [0, 0.12, -0.226], [0.4, 0.16, 0.01], label)
    p.add("Cube", [0.351, 0.12, 0], [0.01, 0.18, 0.4], strike)
    p.add("Cube", [-0.25, 0.1, 0], [0.5, 0.2, 0.41], label)
    for i in range(5):
        p.add("Cube", [-0.25 + 0.03 * i, 0.22, -0.14 + 0.07 * i], [0.5, 0.03, 0.03], stick, rot=[0, 4 * i, 0])
        p.add("Cube", [-0.52 + 0.03 * i, 0.22, -0.14 + 0.07 * i], [0.06, 0.045, 0.045], head)
    for i in range(2):
        p.add("Cube", [0.1 + 0.15 * i, 0.02, -0.45], [0.55, 0.03, 0.03], stick, rot=[0, 20 + 30 * i, 0])


def map_board(p):
    wood = p.mat("Easel", "#8a5a32")
    paper = p.mat("Paper", "#e8dcb8", emission="#201c10")
    green = p.mat("Woods", "#6a9a4a")
    blue = p.mat("River", "#4a7ac0")
    road = p.mat("Road", "#a08060")
    pin = p.mat("Pin", "#e02a2a", emission="#5a0a0a")
    p.add("Cube", [-0.4, 0.8, 0.1], [0.06, 1.7, 0.06], wood, rot=[-10, 0, 8])
    p.add("Cube", [0.4, 0.8, 0.1], [0.06, 1.7, 0.06], wood, rot=[-10, 0, -8])
    p.add("Cube", [0, 0.7, 0.45], [0.06, 1.45, 0.06], wood, rot=[25, 0, 0])
    p.add("Cube", [0, 0.62, -0.02], [1.0, 0.05, 0.12], wood)
    p.add("Cube", [0, 1.05, 0.02], [1.0, 0.75, 0.03], paper, rot=[-10, 0, 0])
    p.add("Cube", [-0.25, 1.15, -0.005], [0.35, 0.3, 0.02], green, rot=[-10, 0, 0], solid=None)
    p.add("Cube", [0.15, 0.95, 0.03], [0.7, 0.06, 0.02], blue, rot=[-10, 0, 20], solid=None)
    p.add("Cube", [0.2, 1.15, -0.01], [0.06, 0.6, 0.02], road, rot=[-10, 0, 0], solid=None)
    for x, y in ((-0.3, 1.2), (0.25, 0.9), (0.3, 1.3)):
        p.add("Sphere", [x, y, -0.03], [0.05, 0.05, 0.05], pin, solid=None)


def lantern(p):
    iron = p.mat("Iron", "#2e3136")
    glass = p.mat("Glass", "#ffd98a", emission="#ffae3a", unlit=True)
    wood = p.mat("Post", "#6a4a2e")
    # A hurricane lantern hanging from a shepherd's hook.
    p.add("Cylinder", [0, 0.8, 0], [0.07, 1.6, 0.07], wood)
    p.add("Cube", [-0.2, 1.6, 0], [0.45, 0.05, 0.05], iron)
    p.add("Cube", [-0.4, 1.53, 0], [0.02, 0.14, 0.02], iron)
    p.add("Cylinder", [-0.4, 1.42, 0], [0.2, 0.04, 0.2], iron)
    p.add("Cylinder", [-0.4, 1.3, 0], [0.15, 0.2, 0.15], glass, shadows=False)
    p.add("Cylinder", [-0.4, 1.18, 0], [0.22, 0.06, 0.22], iron)
    p.add("Cube", [0, 0.05, 0], [0.3, 0.1, 0.3], iron)
    p.light([-0.4, 1.3, 0], "#ffb45a", 2.2, 7)


def big_flashlight(p):
    body = p.mat("Body", "#d0a020", emission="#2a2000")
    black = p.mat("Rubber", "#222428")
    lens = p.mat("Lens", "#fff6d0", emission="#fff0b0", unlit=True)
    beam = p.mat("Beam", "#1c1a10", emission="#1c1a10", unlit=True, blend="Additive")
    # A heavy search torch on a short tripod, throwing a beam ahead.
    for a in (0, 120, 240):
        r = math.radians(a)
        p.add("Cylinder", [math.sin(r) * 0.2, 0.3, math.cos(r) * 0.2], [0.04, 0.68, 0.04], black,
              rot=[math.cos(r) * 20, 0, -math.sin(r) * 20])
    p.add("Cube", [0, 0.62, 0], [0.12, 0.08, 0.12], black)
    p.add("Cylinder", [0, 0.78, 0.05], [0.26, 0.6, 0.26], body, rot=[90, 0, 0])
    p.add("Cylinder", [0, 0.78, -0.29], [0.36, 0.12, 0.36], black, rot=[90, 0, 0])
    p.add("Cylinder", [0, 0.78, -0.355], [0.3, 0.01, 0.3], lens, rot=[90, 0, 0])
    p.add("Cube", [0, 0.95, 0.05], [0.06, 0.12, 0.3], black)
    p.add("Cone", [0, 0.78, -1.2], [1.0, 1.7, 1.0], beam, rot=[-90, 0, 0], solid=None, shadows=False)
    p.light([0, 0.8, -1.0], "#fff0c8", 2.6, 9)


def checkers(p):
    wood = p.mat("Table", "#7a5030")
    dark = p.mat("DarkSquare", "#2c2a26")
    light = p.mat("LightSquare", "#e8dcc0")
    red = p.mat("RedMan", "#c8302a", emission="#300a06")
    black = p.mat("BlackMan", "#141414")
    p.add("Cylinder", [0, 0.72, 0], [0.8, 0.05, 0.8], wood)
    p.add("Cylinder", [0, 0.36, 0], [0.1, 0.7, 0.1], wood)
    p.add("Cylinder", [0, 0.03, 0], [0.5, 0.06, 0.5], wood)
    for i in range(4):
        for j in range(4):
            p.add("Cube", [-0.195 + i * 0.13, 0.75, -0.195 + j * 0.13], [0.13, 0.01, 0.13],
                  dark if (i + j) % 2 else light, solid=None)
    for i, (x, z) in enumerate(((-0.195, -0.195), (0.065, -0.195), (-0.065, -0.065), (0.195, -0.065))):
        p.add("Cylinder", [x, 0.77, z], [0.09, 0.03, 0.09], red, solid=None)
    for i, (x, z) in enumerate(((-0.065, 0.195), (0.195, 0.195), (-0.195, 0.065), (0.065, 0.065))):
        p.add("Cylinder", [x, 0.77, z], [0.09, 0.03, 0.09], black, solid=None)
    for z in (-0.7, 0.7):
        p.add("Cylinder", [0, 0.22, z], [0.35, 0.44, 0.35], wood)


def airhorn(p):
    red = p.mat("Can", "#d0302a", emission="#2a0604")
    horn = p.mat("Horn", "#e8e0c8")
    pole = p.mat("Pole", "#5a5e64")
    yellow = p.mat("Band", "#f0c030")
    # A warning horn on a pole: a gas can feeding two trumpets.
    p.add("Cylinder", [0, 0.9, 0], [0.08, 1.8, 0.08], pole)
    p.add("Cube", [0, 0.05, 0], [0.4, 0.1, 0.4], pole)
    p.add("Cylinder", [0, 1.55, 0.06], [0.2, 0.36, 0.2], red)
    p.add("Cylinder", [0, 1.6, 0.06], [0.21, 0.05, 0.21], yellow)
    p.add("Cylinder", [0, 1.76, 0.06], [0.06, 0.08, 0.06], pole)
    for x in (-0.12, 0.12):
        p.add("Cone", [x, 1.84, -0.15], [0.2, 0.4, 0.2], horn, rot=[-90, 0, 0])
    p.add("Cube", [0.16, 1.1, 0], [0.12, 0.04, 0.04], red)  # lever


def ammo_crate(p):
    olive = p.mat("Olive", "#56653a")
    dark = p.mat("DarkOlive", "#3a4626")
    stencil = p.mat("Stencil", "#e8d890", emission="#2a2410")
    brass = p.mat("Brass", "#d8a840", emission="#3a2a00")
    p.add("Cube", [0, 0.25, 0], [1.0, 0.5, 0.6], olive)
    for x in (-0.45, 0.45):
        p.add("Cube", [x, 0.25, 0], [0.06, 0.52, 0.62], dark)
    p.add("Cube", [0, 0.25, -0.305], [0.5, 0.1, 0.01], stencil, solid=None)
    p.add("Cube", [0, 0.78, 0.36], [1.0, 0.6, 0.05], olive, rot=[-20, 0, 0])  # the lid, propped open
    p.add("Cube", [0, 0.5, 0], [0.9, 0.02, 0.5], dark)
    for i in range(6):
        p.add("Cylinder", [-0.3 + 0.12 * i, 0.58, -0.05], [0.05, 0.16, 0.05], brass, solid=None)
    p.add("Cube", [0.25, 0.56, 0.1], [0.3, 0.12, 0.18], dark, solid=None)
    for x in (-0.53, 0.53):
        p.add("Cube", [x, 0.35, 0], [0.03, 0.05, 0.2], dark)


def backpack(p):
    body = p.mat("Pack", "#c86a2a", emission="#2a1004")
    dark = p.mat("Pocket", "#7a3a16")
    strap = p.mat("Strap", "#2a2620")
    roll = p.mat("Roll", "#4a6a8a")
    p.add("Capsule", [0, 0.42, 0], [0.5, 0.8, 0.32], body)
    p.add("Cube", [0, 0.3, -0.17], [0.36, 0.3, 0.1], dark)
    for x in (-0.22, 0.22):
        p.add("Cube", [x, 0.35, 0.0], [0.1, 0.36, 0.26], dark)
        p.add("Cube", [x * 0.6, 0.45, 0.18], [0.06, 0.6, 0.03], strap)
    p.add("Cylinder", [0, 0.86, 0.02], [0.16, 0.56, 0.16], roll, rot=[0, 0, 90])
    p.add("Cube", [0, 0.72, -0.05], [0.45, 0.06, 0.3], dark)


def duffle(p, colour):
    body = p.mat("Bag", colour, emission=shade(colour, 0.18))
    band = p.mat("Band", bright(colour, 0.6))
    strap = p.mat("Strap", "#202226")
    p.add("Cylinder", [0, 0.22, 0], [0.44, 0.95, 0.44], body, rot=[0, 0, 90])
    for x in (-0.48, 0.48):
        p.add("Cylinder", [x, 0.22, 0], [0.42, 0.03, 0.42], band, rot=[0, 0, 90])
    p.add("Cube", [0, 0.22, -0.225], [0.95, 0.05, 0.01], band, solid=None)
    for x in (-0.15, 0.15):
        p.add("Cube", [x, 0.47, 0], [0.04, 0.08, 0.05], strap)
    p.add("Cube", [0, 0.51, 0], [0.34, 0.03, 0.05], strap)


def travel_bag(p):
    shell = p.mat("Shell", "#6a4aa0", emission="#140a22")
    trim = p.mat("Trim", "#2a2630")
    sticker1 = p.mat("StickerA", "#f0c040")
    sticker2 = p.mat("StickerB", "#40c0a0")
    p.add("Cube", [0, 0.4, 0], [0.5, 0.68, 0.26], shell)
    p.add("Cube", [0, 0.4, 0], [0.52, 0.7, 0.05], trim)
    for x in (-0.12, 0.12):
        p.add("Cube", [x, 0.86, 0.12], [0.03, 0.3, 0.03], trim)
        p.add("Cylinder", [x * 1.6, 0.04, 0.09], [0.07, 0.06, 0.07], trim, rot=[0, 0, 90])
    p.add("Cube", [0, 1.0, 0.12], [0.28, 0.04, 0.04], trim)
    p.add("Cube", [0.1, 0.5, -0.135], [0.14, 0.1, 0.01], sticker1, solid=None)
    p.add("Cylinder", [-0.12, 0.3, -0.135], [0.12, 0.01, 0.12], sticker2, rot=[90, 0, 0], solid=None)


def bar(p):
    wood = p.mat("Counter", "#6a3e22")
    top = p.mat("Top", "#8a5a30")
    broken = p.mat("Splinters", "#b08050")
    stool = p.mat("Stool", "#a02a24")
    metal = p.mat("Metal", "#6a6e74")
    glass_g = p.mat("BottleGreen", "#3aa060", emission="#0a2a12")
    glass_b = p.mat("BottleBrown", "#a0602a", emission="#2a1404")
    # A long bar counter, its left end smashed in, bottles and three stools.
    p.add("Cube", [0.3, 0.5, 0], [2.2, 1.0, 0.6], wood)
    p.add("Cube", [0.3, 1.03, 0], [2.3, 0.06, 0.72], top)
    p.add("Cube", [-1.05, 0.4, 0], [0.5, 0.7, 0.6], wood, rot=[0, 0, 14])
    p.add("Cube", [-1.2, 0.78, 0.0], [0.5, 0.05, 0.7], top, rot=[0, 10, -28])
    for i in range(4):
        p.add("Cube", [-1.55 + 0.12 * i, 0.06, -0.4 + 0.25 * i], [0.4, 0.04, 0.08], broken, rot=[0, 30 * i, 0])
    p.add("Cube", [0.3, 0.1, -0.33], [2.2, 0.06, 0.06], metal, solid=None)  # foot rail
    for i, x in enumerate((0.0, 0.4, 0.8, 1.15)):
        p.add("Cylinder", [x, 1.16, 0.1], [0.08, 0.22, 0.08], glass_g if i % 2 else glass_b, solid=None)
        p.add("Cylinder", [x, 1.32, 0.1], [0.03, 0.1, 0.03], glass_g if i % 2 else glass_b, solid=None)
    for x in (-0.3, 0.4, 1.1):
        p.add("Cylinder", [x, 0.37, -0.7], [0.05, 0.74, 0.05], metal, solid="stools")
        p.add("Cylinder", [x, 0.76, -0.7], [0.36, 0.08, 0.36], stool, solid="stools")
        p.add("Cylinder", [x, 0.02, -0.7], [0.3, 0.04, 0.3], metal, solid="stools")


def barrier(p):
    red = p.mat("Red", "#d42a22", emission="#3a0804")
    white = p.mat("White", "#f0f0e8", emission="#303030")
    frame = p.mat("Frame", "#5a5e64")
    lamp = p.mat("Lamp", "#ffb030", emission="#ff9a10", unlit=True)
    for x in (-0.9, 0.9):
        p.add("Cube", [x, 0.5, 0.15], [0.06, 1.05, 0.06], frame, rot=[17, 0, 0])
        p.add("Cube", [x, 0.5, -0.15], [0.06, 1.05, 0.06], frame, rot=[-17, 0, 0])
    for i in range(6):
        p.add("Cube", [-1.05 + 0.35 * i + 0.175, 0.85, 0], [0.35, 0.25, 0.05], red if i % 2 == 0 else white)
    p.add("Cube", [0, 0.35, 0], [1.9, 0.06, 0.05], frame)
    p.add("Cylinder", [0.9, 1.03, 0], [0.12, 0.1, 0.12], lamp, solid=None)


def barbecue(p):
    black = p.mat("Kettle", "#24262a")
    legs_ = p.mat("Legs", "#6a6e74")
    coal = p.mat("Embers", "#ff6a20", emission="#ff4a10", unlit=True)
    grill = p.mat("Grill", "#9a9ea4")
    meat = p.mat("Sausage", "#a04a2a")
    for a in (0, 120, 240):
        r = math.radians(a)
        p.add("Cylinder", [math.sin(r) * 0.2, 0.35, math.cos(r) * 0.2], [0.04, 0.72, 0.04], legs_,
              rot=[math.cos(r) * 15, 0, -math.sin(r) * 15])
    p.add("Sphere", [0, 0.72, 0], [0.6, 0.4, 0.6], black)
    p.add("Cylinder", [0, 0.86, 0], [0.58, 0.02, 0.58], coal, shadows=False)
    p.add("Cylinder", [0, 0.88, 0], [0.56, 0.01, 0.56], grill, solid=None)
    for i in range(3):
        p.add("Capsule", [-0.1 + i * 0.1, 0.9, 0], [0.05, 0.2, 0.05], meat, rot=[90, 0, 0], solid=None)
    p.add("Sphere", [0.0, 0.85, 0.42], [0.58, 0.38, 0.2], black, rot=[70, 0, 0])  # the lid, hung open
    p.add("Cube", [0, 0.25, 0], [0.5, 0.02, 0.5], legs_)
    p.light([0, 1.1, 0], "#ff7a30", 1.6, 5)


def beer_cans(p):
    can = p.mat("Can", "#c8c8c0")
    label = p.mat("Label", "#2a8a4a", emission="#06200e")
    top = p.mat("Top", "#9a9a94")
    crate = p.mat("Crate", "#3a6ab0")
    # A pyramid of giant cans on a flattened carton.
    p.add("Cube", [0, 0.03, 0], [0.95, 0.06, 0.4], crate)
    pos = [(-0.3, 0), (0, 0), (0.3, 0), (-0.15, 1), (0.15, 1), (0, 2)]
    for x, row in pos:
        y = 0.06 + row * 0.36 + 0.17
        p.add("Cylinder", [x, y, 0], [0.28, 0.34, 0.28], can)
        p.add("Cylinder", [x, y, 0], [0.285, 0.2, 0.285], label)
        p.add("Cylinder", [x, y + 0.175, 0], [0.22, 0.01, 0.22], top)
    p.add("Cylinder", [0.5, 0.1, -0.2], [0.28, 0.34, 0.28], can, rot=[0, 0, 90], solid=None)


def beer_keg(p):
    steel = p.mat("Steel", "#b8bec4")
    band = p.mat("Band", "#6a6e74")
    wood = p.mat("Cradle", "#7a4e2a")
    tap = p.mat("Tap", "#d4a93c", emission="#3a2a08")
    # A barrel-shaped keg lying in a wooden cradle, the tap to the front.
    for x in (-0.35, 0.35):
        p.add("Cube", [x, 0.15, 0], [0.08, 0.3, 0.6], wood)
    p.add("Cube", [0, 0.04, 0], [0.9, 0.08, 0.2], wood)
    p.add("Cylinder", [0, 0.52, 0], [0.56, 0.9, 0.56], steel, rot=[90, 0, 0])
    p.add("Cylinder", [0, 0.52, 0], [0.6, 0.08, 0.6], band, rot=[90, 0, 0])
    for z in (-0.36, 0.36):
        p.add("Cylinder", [0, 0.52, z], [0.58, 0.05, 0.58], band, rot=[90, 0, 0])
    p.add("Cylinder", [0, 0.45, -0.5], [0.06, 0.12, 0.06], tap, rot=[90, 0, 0])
    p.add("Cube", [0, 0.56, -0.55], [0.04, 0.14, 0.04], tap)


def body_bag(p):
    bag = p.mat("Bag", "#24282c")
    zip_ = p.mat("Zip", "#b8bec4", emission="#202020")
    tag = p.mat("Tag", "#f0e0a0", emission="#2a2410")
    cot = p.mat("Stretcher", "#6a7a5a")
    pole = p.mat("Pole", "#8a8f94")
    p.add("Cube", [0, 0.3, 0], [2.0, 0.06, 0.62], cot)
    for z in (-0.32, 0.32):
        p.add("Cylinder", [0, 0.3, z], [0.05, 2.3, 0.05], pole, rot=[0, 0, 90])
    for x in (-0.8, 0.8):
        for z in (-0.28, 0.28):
            p.add("Cube", [x, 0.14, z], [0.04, 0.28, 0.04], pole)
    p.add("Capsule", [0, 0.46, 0], [0.5, 1.85, 0.28], bag, rot=[0, 0, 90])
    p.add("Cube", [0, 0.6, 0], [1.5, 0.01, 0.03], zip_, solid=None)
    p.add("Cube", [0.94, 0.5, -0.1], [0.08, 0.12, 0.01], tag, solid=None)


def cage(p):
    bar_ = p.mat("Bars", "#5a5e64")
    floor = p.mat("Floor", "#3a3d42")
    rust = p.mat("Rust", "#8a4a26")
    meat = p.mat("Bait", "#a03a2a", emission="#200404")
    s, h = 1.3, 1.4
    p.add("Cube", [0, 0.04, 0], [s, 0.08, s], floor)
    p.add("Cube", [0, h, 0], [s, 0.06, s], floor)
    for i in range(6):
        t = -s / 2 + 0.05 + i * (s - 0.1) / 5
        for x, z in ((t, -s / 2 + 0.03), (t, s / 2 - 0.03), (-s / 2 + 0.03, t), (s / 2 - 0.03, t)):
            p.add("Cylinder", [x, h / 2, z], [0.035, h, 0.035], bar_)
    p.add("Cube", [0, h / 2, -s / 2], [s, 0.05, 0.05], rust)
    p.add("Cube", [0.3, 0.14, 0.1], [0.2, 0.1, 0.14], meat, solid=None)


def campfire(p):
    stone = p.mat("Stone", "#8a8a84")
    log = p.mat("Log", "#6a4426")
    char = p.mat("Char", "#2a201a")
    flame = p.mat("Flame", "#ffb030", emission="#ff8a10", unlit=True)
    core = p.mat("Core", "#fff0a0", emission="#ffe060", unlit=True)
    for i in range(9):
        a = 2 * math.pi * i / 9
        p.add("Sphere", [math.cos(a) * 0.55, 0.08, math.sin(a) * 0.55], [0.26, 0.18, 0.22], stone,
              rot=[0, math.degrees(a), 0])
    for i in range(4):
        p.add("Cylinder", [0, 0.2, 0], [0.1, 0.75, 0.1], log, rot=[0, 45 * i, 58])
    p.add("Cylinder", [0, 0.02, 0], [0.7, 0.03, 0.7], char, solid=None, shadows=False)
    # The flames hang from one pivot at their base, which flickers them taller and lower.
    p.pivot("Fire", [0, 0.12, 0])
    for pos, size, rot, m in (([0, 0.45, 0], [0.4, 0.65, 0.4], None, flame),
                              ([0.1, 0.38, 0.06], [0.22, 0.45, 0.22], [0, 0, -12], flame),
                              ([-0.08, 0.36, -0.07], [0.2, 0.4, 0.2], [10, 0, 10], flame),
                              ([0, 0.36, 0], [0.2, 0.35, 0.2], None, core)):
        p.add("Cone", pos, size, m, rot=rot, solid=None, shadows=False, parent="Fire")
    p.loop(1.2, [("Fire", "localScale", [[0, 1, 1, 1], [0.2, 0.94, 1.18, 0.96], [0.45, 1.04, 0.9, 1.03],
                                         [0.7, 0.97, 1.12, 0.98], [0.95, 1.02, 0.95, 1.01], [1.2, 1, 1, 1]])])
    p.light([0, 0.7, 0], "#ff8a3a", 2.6, 9)


def wooden_chair_damaged(p):
    wood = p.mat("Wood", "#9a6a3a")
    dark = p.mat("DarkWood", "#6a4424")
    # The back leg on the right is broken short, so the whole chair leans.
    p.add("Cube", [0, 0.46, 0], [0.46, 0.05, 0.44], wood, rot=[0, 0, 3])
    for sx, sz, h in ((-1, -1, 0.44), (1, -1, 0.44), (-1, 1, 0.44), (1, 1, 0.3)):
        p.add("Cube", [sx * 0.2, h / 2, sz * 0.19], [0.05, h, 0.05], dark)
    p.add("Cube", [-0.2, 0.75, 0.2], [0.05, 0.6, 0.05], dark)
    p.add("Cube", [0.2, 0.7, 0.2], [0.05, 0.5, 0.05], dark, rot=[0, 0, -10])
    p.add("Cube", [0, 1.0, 0.2], [0.3, 0.1, 0.04], wood, rot=[0, 0, -14])
    p.add("Cube", [-0.05, 0.72, 0.2], [0.06, 0.44, 0.03], wood)
    p.add("Cube", [0.3, 0.03, -0.3], [0.05, 0.05, 0.3], dark, rot=[0, 40, 0])  # a fallen slat


def soft_chair(p):
    red = p.mat("Velvet", "#a02a2a", emission="#1a0404")
    dark = p.mat("Seam", "#6a1a1a")
    stuffing = p.mat("Stuffing", "#e8dcc0")
    wood = p.mat("Feet", "#4a2e1a")
    p.add("Cube", [0, 0.3, 0], [0.9, 0.36, 0.8], red)
    p.add("Cube", [0, 0.52, 0.02], [0.62, 0.12, 0.7], red)
    p.add("Cube", [0, 0.8, 0.32], [0.9, 0.72, 0.18], red, rot=[-8, 0, 0])
    for x in (-0.38, 0.38):
        p.add("Cube", [x, 0.6, 0], [0.16, 0.28, 0.8], dark)
    legs(p, 0.86, 0.76, 0.1, 0.07, wood)
    p.add("Sphere", [0.15, 0.6, -0.1], [0.22, 0.08, 0.18], stuffing, solid=None)
    p.add("Sphere", [-0.3, 0.98, 0.3], [0.2, 0.14, 0.1], stuffing, solid=None)
    p.add("Cube", [0.38, 0.75, -0.25], [0.17, 0.04, 0.2], stuffing, solid=None)


def chopping_block(p):
    bark = p.mat("Bark", "#5a3a22")
    wood = p.mat("Ring", "#c89a60")
    steel = p.mat("Blade", "#b8bec4")
    handle = p.mat("Handle", "#8a5a2a")
    chip = p.mat("Chips", "#d8b080")
    p.add("Cylinder", [0, 0.25, 0], [0.62, 0.5, 0.62], bark)
    p.add("Cylinder", [0, 0.505, 0], [0.56, 0.01, 0.56], wood)
    p.add("Cube", [0.05, 0.56, 0], [0.22, 0.14, 0.03], steel, rot=[0, 0, 12])
    p.add("Cylinder", [0.25, 0.78, 0], [0.05, 0.7, 0.05], handle, rot=[0, 0, 52])
    for i in range(5):
        a = i * 1.3
        p.add("Cube", [math.cos(a) * 0.5, 0.02, math.sin(a) * 0.45], [0.14, 0.03, 0.06], chip, rot=[0, i * 50, 0],
              solid=None)
    p.add("Cylinder", [-0.5, 0.12, 0.25], [0.22, 0.36, 0.22], bark, rot=[0, 30, 90])


def couch(p, colour, torn):
    cloth = p.mat("Cloth", colour, emission=shade(colour, 0.12))
    seam = p.mat("Seam", shade(colour, 0.65))
    stuffing = p.mat("Stuffing", "#e8dcc0")
    wood = p.mat("Feet", "#3a2414")
    p.add("Cube", [0, 0.28, 0], [1.9, 0.32, 0.85], cloth)
    for x in (-0.45, 0.45):
        p.add("Cube", [x, 0.5, -0.03], [0.86, 0.14, 0.74], cloth)
    p.add("Cube", [0, 0.75, 0.35], [1.9, 0.62, 0.2], cloth, rot=[-6, 0, 0])
    for x in (-0.88, 0.88):
        p.add("Cube", [x, 0.5, 0], [0.2, 0.4, 0.85], seam)
    legs(p, 1.86, 0.8, 0.1, 0.08, wood)
    if torn == "red":
        p.add("Sphere", [-0.4, 0.59, -0.1], [0.35, 0.08, 0.25], stuffing, solid=None)
        p.add("Cube", [0.5, 0.6, -0.05], [0.5, 0.04, 0.4], seam, rot=[0, 12, 0], solid=None)
        p.add("Sphere", [0.88, 0.72, -0.2], [0.18, 0.1, 0.22], stuffing, solid=None)
    else:
        p.add("Cube", [0.45, 0.5, -0.03], [0.86, 0.16, 0.74], seam, rot=[0, 0, 12], solid=None)  # a sunken cushion
        p.add("Sphere", [0.2, 0.95, 0.27], [0.3, 0.16, 0.08], stuffing, solid=None)
        p.add("Cube", [-0.88, 0.72, -0.1], [0.22, 0.04, 0.5], stuffing, solid=None)


def wooden_crate(p):
    wood = p.mat("Plank", "#b08050")
    dark = p.mat("Frame", "#7a5230")
    stamp = p.mat("Stamp", "#3a2410")
    s = 0.8
    p.add("Cube", [0, s / 2, 0], [s, s, s], wood)
    for a in (0, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                pos = [0, s / 2 + sy * (s / 2 - 0.04), sz * (s / 2 - 0.0)]
                if a:
                    pos = [sz * (s / 2), s / 2 + sy * (s / 2 - 0.04), 0]
                p.add("Cube", pos, [s + 0.02 if not a else 0.06, 0.08, s + 0.02 if a else 0.06], dark)
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.add("Cube", [sx * (s / 2 - 0.0), s / 2, sz * (s / 2 - 0.0)], [0.08, s, 0.08], dark)
    p.add("Cube", [0, s / 2, -s / 2 - 0.005], [s * 1.2, 0.08, 0.02], dark, rot=[0, 0, 45], solid=None)
    p.add("Cube", [0.0, 0.6, -s / 2 - 0.012], [0.3, 0.08, 0.01], stamp, solid=None)


def plastic_chair(p, colour):
    plastic = p.mat("Plastic", colour, emission=shade(colour, 0.18))
    dark = p.mat("Shadow", shade(colour, 0.7))
    p.add("Cube", [0, 0.45, 0], [0.48, 0.05, 0.46], plastic)
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.add("Cube", [sx * 0.22, 0.22, sz * 0.2], [0.05, 0.46, 0.05], plastic, rot=[sz * -6, 0, sx * 6])
    p.add("Cube", [0, 0.72, 0.24], [0.48, 0.4, 0.04], plastic, rot=[-10, 0, 0])
    for x in (-0.12, 0, 0.12):
        p.add("Cube", [x, 0.72, 0.226], [0.05, 0.28, 0.01], dark, rot=[-10, 0, 0], solid=None)
    for x in (-0.25, 0.25):
        p.add("Cube", [x, 0.6, 0.0], [0.04, 0.04, 0.44], plastic)


def desk(p):
    wood = p.mat("Desk", "#8a6040")
    dark = p.mat("Drawers", "#6a4428")
    brass = p.mat("Knobs", "#d4a93c")
    paper = p.mat("Paper", "#f0ead8", emission="#202020")
    lamp = p.mat("LampShade", "#3a7a4a")
    bulb = p.mat("Bulb", "#fff0b0", emission="#ffd070", unlit=True)
    p.add("Cube", [0, 0.74, 0], [1.4, 0.05, 0.7], wood)
    p.add("Cube", [0.45, 0.36, 0], [0.46, 0.72, 0.66], dark)
    p.add("Cube", [-0.65, 0.36, 0], [0.06, 0.72, 0.66], dark)
    p.add("Cube", [-0.1, 0.4, 0.3], [1.1, 0.5, 0.03], dark)
    for y in (0.15, 0.38, 0.6):
        p.add("Cube", [0.45, y, -0.335], [0.4, 0.18, 0.01], wood, solid=None)
        p.add("Sphere", [0.45, y, -0.345], [0.04, 0.04, 0.04], brass, solid=None)
    p.add("Cube", [-0.2, 0.77, -0.05], [0.3, 0.01, 0.22], paper, rot=[0, 12, 0], solid=None)
    p.add("Cube", [0.1, 0.8, 0.05], [0.25, 0.06, 0.2], paper, solid=None)
    p.add("Cylinder", [-0.5, 0.78, 0.15], [0.14, 0.03, 0.14], lamp)
    p.add("Cylinder", [-0.5, 0.92, 0.15], [0.02, 0.26, 0.02], brass)
    p.add("Cylinder", [-0.45, 1.05, 0.1], [0.26, 0.1, 0.12], lamp, rot=[0, 45, 0])
    p.add("Sphere", [-0.45, 1.0, 0.1], [0.07, 0.07, 0.07], bulb, solid=None)
    p.light([-0.45, 0.95, 0.1], "#ffd890", 1.2, 4)


def dumpster(p):
    green = p.mat("Bin", "#2e6a3a", emission="#06180a")
    dark = p.mat("Lid", "#1e4a28")
    steel = p.mat("Steel", "#6a6e74")
    rubbish = p.mat("Rubbish", "#8a8060")
    bagc = p.mat("Bag", "#1a1a1e")
    p.add("Cube", [0, 0.7, 0], [1.9, 1.0, 1.1], green)
    p.add("Cube", [0, 1.22, 0.27], [1.95, 0.05, 0.58], dark, rot=[-4, 0, 0])
    p.add("Cube", [0, 1.35, -0.55], [1.95, 0.05, 0.5], dark, rot=[-70, 0, 0])  # a lid flung open
    p.add("Sphere", [-0.4, 1.2, -0.15], [0.5, 0.35, 0.45], bagc, solid=None)
    p.add("Sphere", [0.3, 1.18, -0.2], [0.4, 0.3, 0.4], rubbish, solid=None)
    for x in (-0.96, 0.96):
        p.add("Cube", [x, 0.95, 0], [0.05, 0.08, 1.12], steel)
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.add("Cylinder", [sx * 0.78, 0.1, sz * 0.42], [0.2, 0.08, 0.2], steel, rot=[90, 0, 0])
    p.add("Cube", [0, 0.7, -0.555], [0.8, 0.12, 0.01], steel, solid=None)


def fence(p, kind):
    w = 3.0
    if kind == "brick":
        brick = p.mat("Brick", "#a0503a")
        mortar = p.mat("Mortar", "#b8ac98")
        cap = p.mat("Coping", "#9a9a92")
        p.add("Cube", [0, 0.7, 0], [w - 0.5, 1.4, 0.3], mortar)
        for row in range(5):
            off = 0.18 if row % 2 else 0
            for i in range(7):
                x = -1.25 + off + i * 0.38
                if x > 1.1:
                    continue
                p.add("Cube", [x + 0.17, 0.14 + row * 0.28, -0.155], [0.34, 0.24, 0.02], brick, solid=None)
        for x in (-1.35, 1.35):
            p.add("Cube", [x, 0.8, 0], [0.4, 1.6, 0.4], brick)
            p.add("Cube", [x, 1.64, 0], [0.46, 0.08, 0.46], cap)
        p.add("Cube", [0, 1.43, 0], [w - 0.5, 0.06, 0.36], cap)
    elif kind == "iron":
        iron = p.mat("Iron", "#2a2e34")
        gold = p.mat("Tips", "#c89a3a", emission="#2a1e04")
        stone = p.mat("Plinth", "#8a8a84")
        p.add("Cube", [0, 0.12, 0], [w, 0.24, 0.3], stone)
        for i in range(13):
            x = -1.38 + i * 0.23
            p.add("Cylinder", [x, 1.0, 0], [0.035, 1.55, 0.035], iron)
            p.add("Cone", [x, 1.84, 0], [0.08, 0.14, 0.08], gold, solid=None)
        for y in (0.45, 1.5):
            p.add("Cube", [0, y, 0], [w, 0.05, 0.05], iron)
        for x in (-1.45, 1.45):
            p.add("Cube", [x, 1.0, 0], [0.12, 1.8, 0.12], iron)
    elif kind == "wire":
        post = p.mat("Post", "#7a7e84")
        wire = p.mat("Mesh", "#a8aeb4")
        barb = p.mat("Barb", "#5a5e64")
        for x in (-1.45, 0, 1.45):
            p.add("Cylinder", [x, 1.0, 0], [0.07, 2.0, 0.07], post)
            p.add("Cube", [x, 2.05, -0.1], [0.05, 0.3, 0.05], post, rot=[-40, 0, 0])
        for i in range(10):
            y = 0.15 + i * 0.19
            p.add("Cube", [0, y, 0], [w - 0.05, 0.015, 0.015], wire, solid="body")
        for i in range(16):
            x = -1.4 + i * 0.187
            p.add("Cube", [x, 1.0, 0], [0.015, 1.85, 0.015], wire, solid=None)
        for z in (-0.15, -0.25):
            p.add("Cube", [0, 2.08 + (0.1 if z < -0.2 else 0), z], [w, 0.02, 0.02], barb, solid=None)
    elif kind == "wood":
        plank = p.mat("Plank", "#8a6038")
        rail = p.mat("Rail", "#6a4426")
        for x in (-1.4, 1.4):
            p.add("Cube", [x, 0.8, 0.06], [0.12, 1.6, 0.12], rail)
        for y in (0.4, 1.2):
            p.add("Cube", [0, y, 0.06], [w, 0.1, 0.05], rail)
        for i in range(12):
            x = -1.35 + i * 0.245
            h = 1.5 + 0.08 * ((i * 7) % 3)
            p.add("Cube", [x, h / 2, 0], [0.2, h, 0.03], plank, rot=[0, 0, (i % 4 - 1.5) * 0.8])
    elif kind == "small":
        white = p.mat("Paint", "#e8e8dc", emission="#1a1a18")
        for i in range(10):
            x = -1.35 + i * 0.3
            p.add("Cube", [x, 0.35, 0], [0.12, 0.7, 0.03], white)
            p.add("Cube", [x, 0.72, 0], [0.085, 0.085, 0.03], white, rot=[0, 0, 45])
        for y in (0.2, 0.52):
            p.add("Cube", [0, y, 0.03], [w - 0.1, 0.07, 0.03], white)
    elif kind == "palette":
        pallet = p.mat("Pallet", "#c8a070")
        dark = p.mat("Block", "#8a6a44")
        strap = p.mat("Strap", "#3a6ab0")
        for k, x in enumerate((-0.75, 0.75)):
            tilt = 4 if k else -3
            for i in range(5):
                p.add("Cube", [x, 0.12 + i * 0.26, 0], [1.2, 0.14, 0.03], pallet, rot=[0, 0, tilt])
            for dx in (-0.5, 0, 0.5):
                p.add("Cube", [x + dx, 0.6, 0.06], [0.12, 1.2, 0.1], dark, rot=[0, 0, tilt])
        for xx in (-1.4, 1.4):
            p.add("Cube", [xx, 0.15, 0.1], [0.12, 0.3, 0.5], dark)
        p.add("Cube", [0, 0.9, -0.025], [w - 0.2, 0.05, 0.01], strap, solid=None)


def spiked_fence(p):
    wood = p.mat("Stake", "#8a6038")
    tip = p.mat("Point", "#d8c090")
    rope = p.mat("Rope", "#c0a060")
    # Sharpened stakes leaning outwards over two X frames: a barricade against the dead.
    for x in (-1.1, 1.1):
        p.add("Cube", [x, 0.57, 0], [0.1, 1.4, 0.1], wood, rot=[40, 0, 0])
        p.add("Cube", [x, 0.57, 0], [0.1, 1.4, 0.1], wood, rot=[-40, 0, 0])
    p.add("Cylinder", [0, 0.57, 0], [0.14, 2.6, 0.14], wood, rot=[0, 0, 90])
    for i in range(7):
        x = -1.2 + i * 0.4
        p.add("Cylinder", [x, 0.75, -0.25], [0.1, 1.2, 0.1], wood, rot=[-50, 0, 0])
        p.add("Cone", [x, 1.17, -0.6], [0.1, 0.22, 0.1], tip, rot=[-50, 0, 0])
        p.add("Cylinder", [x, 0.5, -0.02], [0.14, 0.06, 0.14], rope, rot=[-50, 0, 0], solid=None)


def firewood(p):
    bark = p.mat("Bark", "#6a4426")
    end = p.mat("EndGrain", "#d0a060")
    frame = p.mat("Rack", "#4a3020")
    for row in range(3):
        for i in range(5 - row):
            x = -0.6 + row * 0.14 + i * 0.28
            y = 0.16 + row * 0.24
            p.add("Cylinder", [x, y, 0], [0.26, 0.9, 0.26], bark, rot=[90, 0, 0])
            p.add("Cylinder", [x, y, -0.451], [0.2, 0.01, 0.2], end, rot=[90, 0, 0], solid=None)
    for x in (-0.85, 0.85):
        p.add("Cube", [x, 0.45, 0], [0.08, 0.9, 0.08], frame)
    p.add("Cube", [0, 0.02, 0], [1.8, 0.04, 0.5], frame)


def flood_light(p):
    pole = p.mat("Pole", "#5a5e64")
    lamp = p.mat("Housing", "#2a2e34")
    glass = p.mat("Glass", "#f4f8ff", emission="#e8f0ff", unlit=True)
    box = p.mat("Generator", "#d0a020", emission="#201800")
    p.add("Cylinder", [0, 1.7, 0], [0.12, 3.4, 0.12], pole)
    p.add("Cube", [0, 0.2, 0.3], [0.6, 0.4, 0.4], box)
    p.add("Cube", [0, 0.08, 0], [0.6, 0.16, 0.6], pole)
    p.add("Cube", [0, 3.45, 0], [0.9, 0.08, 0.08], pole)
    for x in (-0.28, 0.28):
        p.add("Cube", [x, 3.55, -0.05], [0.4, 0.32, 0.18], lamp, rot=[30, 0, 0])
        p.add("Cube", [x, 3.5, -0.15], [0.34, 0.26, 0.02], glass, rot=[30, 0, 0], solid=None, shadows=False)
    p.light([0, 3.0, -0.9], "#eaf0ff", 3.2, 16)


def fridge(p):
    white = p.mat("Enamel", "#dcdcd4")
    seam = p.mat("Seam", "#8a8a84")
    handle = p.mat("Handle", "#a8b0b8")
    magnet = p.mat("Magnet", "#e04a2a", emission="#300a04")
    magnet2 = p.mat("Note", "#f0e070")
    p.add("Cube", [0, 0.9, 0], [0.72, 1.8, 0.7], white)
    p.add("Cube", [0, 1.25, -0.355], [0.72, 0.02, 0.01], seam, solid=None)
    p.add("Cube", [0.3, 1.5, -0.37], [0.04, 0.3, 0.04], handle)
    p.add("Cube", [0.3, 0.8, -0.37], [0.04, 0.5, 0.04], handle)
    p.add("Cube", [-0.12, 1.5, -0.356], [0.14, 0.16, 0.01], magnet2, rot=[0, 0, 8], solid=None)
    p.add("Cylinder", [-0.12, 1.58, -0.36], [0.05, 0.01, 0.05], magnet, rot=[90, 0, 0], solid=None)
    p.add("Cube", [0, 0.03, 0], [0.7, 0.06, 0.68], seam)
    p.add("Cube", [0.05, 1.81, 0.05], [0.3, 0.02, 0.3], seam, solid=None)


def gravestone(p, kind):
    stone = p.mat("Granite", "#8e9090")
    dark = p.mat("Moss", "#4a6a3a")
    soil = p.mat("Soil", "#3a2c20")
    flower = p.mat("Flowers", "#e0c040", emission="#2a2000")
    p.add("Cube", [0, 0.04, 0.45], [0.8, 0.08, 1.6], soil, solid=None, shadows=False)
    if kind == "cross":
        p.add("Cube", [0, 0.12, 0], [0.7, 0.24, 0.35], stone)
        p.add("Cube", [0, 0.95, 0], [0.16, 1.5, 0.14], stone)
        p.add("Cube", [0, 1.3, 0], [0.7, 0.16, 0.14], stone)
        p.add("Cube", [0.1, 0.3, -0.08], [0.3, 0.1, 0.2], dark, solid=None)
    else:
        p.add("Cube", [0, 0.32, 0], [0.55, 0.64, 0.16], stone, rot=[-5, 0, 3])
        p.add("Cylinder", [0.017, 0.64, 0.028], [0.55, 0.16, 0.55], stone, rot=[-95, 0, 3])
        p.add("Cube", [-0.1, 0.55, -0.09], [0.25, 0.04, 0.01], dark, rot=[-5, 0, 3], solid=None)
        p.add("Cube", [0, 0.4, -0.09], [0.3, 0.03, 0.01], dark, rot=[-5, 0, 3], solid=None)
    p.add("Sphere", [0.15, 0.1, 0.5], [0.18, 0.12, 0.18], flower, solid=None)


def flamingo(p):
    pink = p.mat("Pink", "#f06aa8", emission="#401028")
    beak = p.mat("Beak", "#2a2420")
    leg = p.mat("Leg", "#c84a80")
    eye = p.mat("Eye", "#101010")
    p.add("Cylinder", [0.0, 0.32, 0], [0.025, 0.64, 0.025], leg)
    p.add("Cylinder", [0.05, 0.35, 0], [0.025, 0.5, 0.025], leg, rot=[0, 0, -25])
    p.add("Sphere", [0, 0.7, 0], [0.55, 0.3, 0.3], pink, rot=[0, 0, -12])
    p.add("Sphere", [0.26, 0.76, 0], [0.22, 0.12, 0.18], pink, rot=[0, 0, 30])  # tail
    p.add("Capsule", [-0.2, 0.95, 0], [0.08, 0.5, 0.08], pink, rot=[0, 0, 25])
    p.add("Capsule", [-0.28, 1.22, 0], [0.08, 0.25, 0.08], pink, rot=[0, 0, -35])
    p.add("Sphere", [-0.2, 1.3, 0], [0.13, 0.12, 0.11], pink)
    p.add("Cone", [-0.3, 1.26, 0], [0.06, 0.14, 0.06], beak, rot=[0, 0, 120], solid=None)
    p.add("Sphere", [-0.22, 1.33, -0.05], [0.025, 0.025, 0.025], eye, solid=None)


def mattress(p, bed):
    ticking = p.mat("Ticking", "#e0d8c8")
    stripe = p.mat("Stripe", "#5a7aa8")
    stain = p.mat("Stain", "#a08a60")
    if not bed:
        p.add("Cube", [0, 0.1, 0], [1.95, 0.2, 0.95], ticking)
        for z in (-0.3, 0, 0.3):
            p.add("Cube", [0, 0.201, z], [1.95, 0.005, 0.08], stripe, solid=None)
        p.add("Cylinder", [0.35, 0.205, -0.15], [0.4, 0.005, 0.3], stain, solid=None)
        p.add("Cube", [-0.75, 0.26, 0], [0.35, 0.12, 0.7], ticking, rot=[0, 0, 8])
        return
    wood = p.mat("Frame", "#7a4e2a")
    blanket = p.mat("Blanket", "#a83a3a", emission="#1a0606")
    pillow = p.mat("Pillow", "#f0ece0")
    p.add("Cube", [0, 0.25, 0], [2.1, 0.2, 1.1], wood)
    legs(p, 2.1, 1.1, 0.2, 0.1, wood)
    p.add("Cube", [-1.05, 0.6, 0], [0.08, 1.1, 1.16], wood)
    p.add("Cube", [1.05, 0.45, 0], [0.08, 0.8, 1.16], wood)
    p.add("Cube", [0, 0.45, 0], [2.0, 0.2, 1.0], ticking)
    p.add("Cube", [0.2, 0.57, 0], [1.55, 0.06, 1.04], blanket)
    p.add("Cube", [0.2, 0.58, 0], [1.55, 0.05, 0.1], stripe, solid=None)
    p.add("Cube", [-0.78, 0.6, 0], [0.3, 0.1, 0.7], pillow)


def merry_go_round(p):
    deck = p.mat("Deck", "#d04a2a", emission="#1a0804")
    deck2 = p.mat("DeckYellow", "#e8c030", emission="#1a1404")
    rail = p.mat("Rail", "#3a7ac0", emission="#08142a")
    hub = p.mat("Hub", "#5a5e64")
    # A playground roundabout: a painted disc in eight segments and four hand rails.
    p.add("Cylinder", [0, 0.2, 0], [2.6, 0.12, 2.6], hub)
    for i in range(8):
        a = 2 * math.pi * (i + 0.5) / 8
        p.add("Cube", [math.cos(a) * 0.65, 0.27, math.sin(a) * 0.65], [1.0, 0.02, 0.6],
              deck if i % 2 else deck2, rot=[0, -math.degrees(a), 0], solid=None)
    p.add("Cylinder", [0, 0.1, 0], [0.4, 0.2, 0.4], hub)
    p.add("Cylinder", [0, 0.55, 0], [0.12, 0.7, 0.12], hub)
    for i in range(4):
        a = 2 * math.pi * i / 4
        c, s = math.cos(a), math.sin(a)
        p.add("Cylinder", [c * 0.55, 0.9, s * 0.55], [0.05, 1.1, 0.05], rail, rot=[0, -math.degrees(a), -90])
        p.add("Cylinder", [c * 1.1, 0.6, s * 1.1], [0.05, 0.66, 0.05], rail)
        p.add("Cube", [c * 1.1, 0.92, s * 1.1], [0.06, 0.06, 0.06], rail)
    p.add("Sphere", [0, 0.95, 0], [0.16, 0.16, 0.16], deck2)
    # It drifts round by itself, once every twenty seconds, as if someone just got off.
    p.loop(20.0, [("", "localRotation", [[t * 5.0, 0, t * 90, 0] for t in range(5)])])


def oven(p):
    steel = p.mat("Steel", "#c8ccd0")
    black = p.mat("Hob", "#1c1e22")
    glass = p.mat("Window", "#3a2a20", emission="#3a1a08")
    knob = p.mat("Knobs", "#2a2a2e")
    glow = p.mat("Ring", "#ff5020", emission="#ff3010", unlit=True)
    p.add("Cube", [0, 0.45, 0], [0.7, 0.9, 0.65], steel)
    p.add("Cube", [0, 0.91, 0], [0.7, 0.02, 0.65], black)
    for x, z, lit in ((-0.17, -0.15, True), (0.17, -0.15, False), (-0.17, 0.15, False), (0.17, 0.15, False)):
        p.add("Cylinder", [x, 0.925, z], [0.2, 0.01, 0.2], glow if lit else knob, solid=None)
    p.add("Cube", [0, 1.05, 0.3], [0.7, 0.28, 0.05], steel)
    for i in range(4):
        p.add("Cylinder", [-0.24 + 0.16 * i, 0.82, -0.33], [0.05, 0.03, 0.05], knob, rot=[90, 0, 0], solid=None)
    p.add("Cube", [0, 0.45, -0.326], [0.44, 0.3, 0.01], glass, solid=None)
    p.add("Cube", [0, 0.68, -0.35], [0.5, 0.03, 0.03], knob, solid=None)
    p.add("Cylinder", [0.18, 1.0, -0.15], [0.26, 0.16, 0.26], knob, solid=None)  # a pot


def road_cone(p):
    orange = p.mat("Orange", "#ff6a1a", emission="#3a1200")
    white = p.mat("Reflector", "#f4f4f0", emission="#3a3a3a")
    black = p.mat("Base", "#202226")
    p.add("Cube", [0, 0.025, 0], [0.45, 0.05, 0.45], black)
    p.add("Cone", [0, 0.42, 0], [0.34, 0.76, 0.34], orange)
    p.add("Cylinder", [0, 0.44, 0], [0.2, 0.1, 0.2], white, solid=None)
    p.add("Cylinder", [0, 0.26, 0], [0.26, 0.06, 0.26], white, solid=None)


def rubbish_bin(p):
    metal = p.mat("Galvanised", "#9aa0a4")
    dark = p.mat("Ribs", "#6a7074")
    bag = p.mat("Rubbish", "#2a2a30")
    p.add("Cylinder", [0, 0.42, 0], [0.55, 0.84, 0.55], metal)
    for y in (0.2, 0.45, 0.7):
        p.add("Cylinder", [0, y, 0], [0.57, 0.04, 0.57], dark)
    p.add("Sphere", [0, 0.86, 0], [0.5, 0.2, 0.5], bag, solid=None)
    p.add("Cylinder", [0.5, 0.14, -0.25], [0.6, 0.05, 0.6], metal, rot=[8, 0, 20], solid=None)  # the lid, knocked off
    p.add("Cube", [0, 0.9, 0], [0.2, 0.04, 0.04], dark, solid=None)
    p.add("Sphere", [-0.45, 0.08, -0.3], [0.22, 0.15, 0.2], bag, solid=None)


def sleeping_bag(p):
    blue = p.mat("Bag", "#2a5aa8", emission="#06122a")
    lining = p.mat("Lining", "#d0b060")
    mat_ = p.mat("Mat", "#4a7a3a")
    p.add("Cube", [0, 0.02, 0], [2.0, 0.04, 0.7], mat_)
    p.add("Capsule", [0.1, 0.16, 0], [0.24, 1.8, 0.66], blue, rot=[0, 0, 90])
    p.add("Cube", [-0.72, 0.22, 0], [0.3, 0.04, 0.58], lining, rot=[0, 0, 10], solid=None)
    p.add("Cube", [-0.82, 0.16, 0], [0.3, 0.1, 0.5], lining)
    for x in (-0.3, 0.2, 0.7):
        p.add("Cube", [x, 0.24, 0], [0.03, 0.01, 0.66], lining, solid=None)


def statue(p):
    stone = p.mat("Stone", "#a8a69c", emission="#101010")
    plinth = p.mat("Plinth", "#7a7a74")
    moss = p.mat("Moss", "#5a7a44")
    iron = p.mat("Iron", "#4a4e54")
    wreath = p.mat("Wreath", "#3a6a34")
    ribbon = p.mat("Ribbon", "#c83a2a", emission="#2a0604")
    candle = p.mat("Candle", "#ffd070", emission="#ffb030", unlit=True)
    # The first settler, in stone: a broad figure in a long coat and hat, leaning on a
    # spade driven into the plinth. A wreath and two candles at the foot.
    p.add("Cube", [0, 0.15, 0], [1.5, 0.3, 1.5], plinth)
    p.add("Cube", [0, 0.6, 0], [1.1, 0.6, 1.1], stone)
    p.add("Cube", [0, 0.94, 0], [1.2, 0.08, 1.2], plinth)
    p.add("Cube", [-0.15, 1.1, 0.05], [0.18, 0.24, 0.2], stone)  # boots
    p.add("Cube", [0.15, 1.1, 0.05], [0.18, 0.24, 0.2], stone)
    p.add("Cone", [0, 1.55, 0.05], [0.75, 1.0, 0.6], stone)  # the coat
    p.add("Cube", [0, 1.9, 0.05], [0.5, 0.5, 0.34], stone)
    p.add("Sphere", [0, 2.28, 0.05], [0.26, 0.28, 0.26], stone)
    p.add("Cylinder", [0, 2.4, 0.05], [0.46, 0.03, 0.46], stone)  # hat brim
    p.add("Cylinder", [0, 2.5, 0.05], [0.26, 0.18, 0.26], stone)
    p.add("Capsule", [0.3, 1.75, -0.05], [0.12, 0.5, 0.12], stone, rot=[25, 0, 20])
    p.add("Capsule", [-0.3, 1.75, 0.05], [0.12, 0.5, 0.12], stone, rot=[0, 0, -12])
    p.add("Cylinder", [0.45, 1.55, -0.2], [0.05, 0.9, 0.05], iron)  # the spade
    p.add("Cube", [0.45, 1.05, -0.2], [0.2, 0.26, 0.03], iron)
    p.add("Cube", [0.45, 2.0, -0.2], [0.16, 0.04, 0.04], iron)
    p.add("Sphere", [-0.2, 1.35, -0.25], [0.3, 0.1, 0.2], moss, solid=None)
    p.add("Cube", [0.3, 0.5, -0.55], [0.3, 0.2, 0.01], moss, solid=None)
    p.add("Cylinder", [0, 0.6, -0.57], [0.4, 0.06, 0.4], wreath, rot=[90, 0, 0], solid=None)
    p.add("Cube", [0, 0.44, -0.6], [0.06, 0.18, 0.01], ribbon, solid=None)
    for x in (-0.45, 0.45):
        p.add("Cylinder", [x, 0.39, -0.62], [0.07, 0.18, 0.07], p.mat("Wax", "#f0ead8"), solid=None)
        p.add("Sphere", [x, 0.51, -0.62], [0.05, 0.08, 0.05], candle, solid=None, shadows=False)
    p.light([0, 0.7, -1.0], "#ffc060", 1.2, 5)


def swing_set(p):
    frame = p.mat("Frame", "#c83a2a", emission="#1a0604")
    top = p.mat("TopBar", "#3a6ab0")
    chain = p.mat("Chain", "#a8aeb4")
    seat = p.mat("Seat", "#e8c030", emission="#1a1400")
    w = 2.6
    for x in (-w / 2, w / 2):
        p.add("Cylinder", [x, 1.0, -0.35], [0.08, 2.15, 0.08], frame, rot=[-19, 0, 0], solid="left" if x < 0 else "right")
        p.add("Cylinder", [x, 1.0, 0.35], [0.08, 2.15, 0.08], frame, rot=[19, 0, 0], solid="left" if x < 0 else "right")
    p.add("Cylinder", [0, 2.02, 0], [0.1, w + 0.2, 0.1], top, rot=[0, 0, 90], solid=None)
    curves = []
    for i, x in enumerate((-0.6, 0.6)):
        swing = "Swing%d" % i
        p.pivot(swing, [x, 2.0, 0])
        for dz in (-0.2, 0.2):
            p.add("Cube", [x + dz, 1.25, 0], [0.02, 1.5, 0.02], chain, solid=None, parent=swing)
        p.add("Cube", [x, 0.48, 0], [0.5, 0.04, 0.2], seat, solid=None, parent=swing)
        # The wind sways the two seats out of step.
        a = 9 if i == 0 else -6
        curves.append((swing, "localRotation", [[0, a, 0, 0], [1.6, -a, 0, 0], [3.2, a, 0, 0]]))
    p.loop(3.2, curves)


def ridge_tent(p, colour):
    cloth = p.mat("Canvas", colour, emission=shade(colour, 0.16))
    dark = p.mat("Door", shade(colour, 0.5))
    pole = p.mat("Pole", "#5a5e64")
    rope = p.mat("Rope", "#d0c090")
    peg = p.mat("Peg", "#8a8f94")
    ground = p.mat("Groundsheet", "#3a3a2e")
    # A two-person ridge tent, its door flap at the front, guy ropes fore and aft.
    p.add("Cube", [0, 0.01, 0], [1.8, 0.02, 2.3], ground, solid=None, shadows=False)
    prism(p, -1.1, 1.1, -0.85, 0.85, 1.35, cloth, along="z")
    p.mesh([[-0.32, 0.01, -1.11], [0.32, 0.01, -1.11], [0.0, 1.05, -1.11]], [(0, 2, 1)], dark, solid=None)
    p.mesh([[0.0, 0.01, -1.12], [0.42, 0.01, -1.3], [0.0, 1.05, -1.12]], [(0, 2, 1), (0, 1, 2)], cloth, solid=None)
    for z in (-1.12, 1.12):
        p.add("Cylinder", [0, 0.72, z], [0.04, 1.44, 0.04], pole)
        p.add("Cube", [0, 0.7, z + (0.4 if z > 0 else -0.4)], [0.015, 0.015, 0.9], rope,
              rot=[-55 if z > 0 else 55, 0, 0], solid=None)
        p.add("Cube", [0, 0.05, z + (0.76 if z > 0 else -0.76)], [0.06, 0.1, 0.06], peg, solid=None)
    p.add("Cube", [0, 1.37, 0], [0.06, 0.04, 2.25], pole, solid=None)


def dome(p, rx, rz, h, mat, segments=10, rings=4, y0=0.0, solid="body"):
    """A low-poly dome on the ground: rings of a half ellipsoid, faces turned outward."""
    v = []
    for k in range(rings):
        t = (math.pi / 2) * k / rings
        for i in range(segments):
            a = 2 * math.pi * i / segments
            v.append([rx * math.cos(t) * math.cos(a), y0 + h * math.sin(t), rz * math.cos(t) * math.sin(a)])
    v.append([0, y0 + h, 0])
    tris = []
    for k in range(rings):
        for i in range(segments):
            j = (i + 1) % segments
            a0, a1 = k * segments + i, k * segments + j
            if k + 1 < rings:
                b0, b1 = (k + 1) * segments + i, (k + 1) * segments + j
                tris += [(a0, b0, a1), (a1, b0, b1)]
            else:
                tris.append((a0, len(v) - 1, a1))
    out = []
    for t in tris:  # wind each face so that its normal leaves the dome
        q = [v[i] for i in t]
        n = cross([q[1][c] - q[0][c] for c in range(3)], [q[2][c] - q[0][c] for c in range(3)])
        mid = [sum(x[c] for x in q) / 3 - (y0 if c == 1 else 0) for c in range(3)]
        out.append(t if dot(n, mid) > 0 else (t[0], t[2], t[1]))
    p.mesh(v, out, mat, solid)


def dome_surface(rx, rz, h, x, y):
    """The front (-z) point of the dome above (x, y): where a door lies."""
    r = max(0.0, 1 - (x / rx) ** 2 - (y / h) ** 2)
    return [x, y, -rz * math.sqrt(r) - 0.03]


def dome_tent(p, colour):
    cloth = p.mat("Nylon", colour, emission=shade(colour, 0.16))
    fly = p.mat("Fly", bright(colour, 0.35))
    dark = p.mat("Door", "#1a1a1e")
    pole = p.mat("Poles", "#2a2a2e")
    peg = p.mat("Pegs", "#8a8f94")
    rx, rz, h = 0.75, 0.9, 0.95
    # A one-person dome with a paler fly over its crown, a zipped door, two poles
    # crossing over the top and pegged corners.
    dome(p, rx, rz, h, cloth)
    dome(p, rx * 0.5, rz * 0.5, 0.2, fly, segments=8, rings=2, y0=h - 0.1, solid=None)
    # The door: an arch laid on the dome's front, in strips that follow its curve.
    rows = [(0.02, 0.27), (0.3, 0.25), (0.52, 0.19), (0.68, 0.1), (0.76, 0.0)]
    door, tris = [], []
    for y, w in rows:
        door += [dome_surface(rx, rz, h, -w, y), dome_surface(rx, rz, h, w, y)]
    for k in range(len(rows) - 1):
        a, b, c, d = 2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 3
        tris += [(a, c, b), (b, c, d)]
    p.mesh(door, tris, dark, solid=None)
    for a in (45, 135):
        for i in range(5):
            t = math.pi * (i + 0.5) / 5
            x, y = math.cos(t), math.sin(t)
            r = math.radians(a)
            # Along the arc: the cube's length turned up by the slope, then round to the arc's plane.
            p.add("Cube", [x * rx * math.cos(r) * 1.01, y * h + 0.01, x * rz * math.sin(r) * 1.01],
                  [0.03, 0.03, 0.56], pole, rot=[-(math.degrees(t) + 90), 90 - a, 0], solid=None)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        p.add("Cube", [math.cos(r) * (rx + 0.12), 0.04, math.sin(r) * (rz + 0.12)], [0.05, 0.08, 0.05], peg, solid=None)


def shop_tent(p):
    stripes = (p.mat("StripeRed", "#d0302a", emission="#1a0404"), p.mat("StripeWhite", "#f0ece0", emission="#1a1a1a"))
    pole = p.mat("Pole", "#6a4a2e")
    counter = p.mat("Counter", "#9a6a3a")
    crate = p.mat("Produce", "#6ab040", emission="#0a1a04")
    bulb = p.mat("Bulb", "#ffe8a0", emission="#ffd060", unlit=True)
    # A market stall: striped pitched roof on four poles, a counter, produce and a string of bulbs.
    # The counter and each pole block on their own, so the player can step in under the roof.
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        p.add("Cylinder", [sx * 1.1, 1.1, sz * 0.8], [0.08, 2.2, 0.08], pole, solid="pole%d" % i)
        p.capsule("pole%d" % i)
    for i in range(6):
        x0 = -1.25 + i * 2.5 / 6
        prism(p, x0, x0 + 2.5 / 6, -1.0, 1.0, 0.6, stripes[i % 2], y0=2.2, solid=None)
    p.add("Cube", [0, 0.5, -0.6], [2.2, 1.0, 0.5], counter, solid="counter")
    for x in (-0.7, 0, 0.7):
        p.add("Cube", [x, 1.06, -0.6], [0.5, 0.12, 0.36], crate, solid=None)
    for i in range(7):
        p.add("Sphere", [-1.05 + i * 0.35, 2.1, -0.82], [0.08, 0.1, 0.08], bulb, solid=None, shadows=False)
    p.light([0, 1.8, -0.5], "#ffd890", 1.8, 7)


def tent_trees(p):
    bark = p.mat("Bark", "#5a3a22")
    leaf = p.mat("Leaves", "#3a7a3a", emission="#061206")
    leaf2 = p.mat("LeavesLight", "#5a9a44", emission="#081a06")
    cloth = p.mat("Canvas", "#d8822a", emission="#2a1404")
    floor = p.mat("Floor", "#5a3a1e")
    fly = p.mat("Fly", "#3a6a9a", emission="#08121e")
    strap = p.mat("Strap", "#1e1e22")
    rope = p.mat("Rope", "#d0c090")
    # A hanging tent slung between two young trees: a ridge strap from trunk to trunk, a
    # stiff floor, a rain fly over the top and a rope ladder down. Off the ground and out
    # of reach.
    for x, g in ((-1.7, "trunkA"), (1.7, "trunkB")):
        p.add("Cylinder", [x, 1.6, 0], [0.28, 3.2, 0.28], bark, solid=g)
        p.add("Sphere", [x, 3.5, 0], [1.7, 1.4, 1.7], leaf, solid=None)
        p.add("Sphere", [x * 0.9, 3.1, -0.4], [1.0, 0.8, 1.0], leaf2, solid=None)
        p.capsule(g)
    p.add("Cube", [0, 2.15, 0], [3.3, 0.03, 0.03], strap, solid=None)
    prism(p, -1.0, 1.0, -0.72, 0.72, 1.05, cloth, y0=1.1, solid=None)
    prism(p, -1.15, 1.15, -0.85, 0.85, 0.45, fly, y0=1.75, solid=None)
    p.add("Cube", [0, 1.08, 0], [2.0, 0.06, 1.44], floor, solid=None)
    for side in (-1, 1):
        for z in (-0.7, 0.7):
            p.add("Cube", [side * 1.35, 1.1, z * 0.5], [0.72, 0.025, 0.025], strap, rot=[0, side * z * 40, 0],
                  solid=None)
    for x in (-0.25, 0.25):
        p.add("Cube", [x, 0.54, -0.74], [0.025, 1.08, 0.025], rope, solid=None)
    for i in range(4):
        p.add("Cube", [0, 0.2 + i * 0.25, -0.74], [0.5, 0.04, 0.05], rope, solid=None)


def toilet(p):
    porcelain = p.mat("Porcelain", "#e8e8e0", emission="#141414")
    dark = p.mat("Crack", "#5a5a54")
    tile = p.mat("Tiles", "#6a9aa8")
    water = p.mat("Water", "#5a8aa0")
    p.add("Cube", [0, 0.02, 0], [0.9, 0.04, 0.9], tile, solid=None)
    p.add("Cylinder", [0, 0.2, -0.05], [0.3, 0.36, 0.38], porcelain)
    p.add("Cylinder", [0, 0.4, -0.1], [0.45, 0.08, 0.55], porcelain)
    p.add("Cylinder", [0, 0.445, -0.1], [0.34, 0.01, 0.42], water, solid=None)
    p.add("Cube", [0, 0.62, 0.24], [0.5, 0.44, 0.2], porcelain)
    p.add("Cube", [0, 0.86, 0.24], [0.54, 0.05, 0.24], porcelain, rot=[0, 0, 6])
    p.add("Cube", [0.1, 0.62, 0.135], [0.02, 0.3, 0.01], dark, rot=[0, 0, 25], solid=None)
    p.add("Cube", [-0.32, 0.06, -0.35], [0.3, 0.03, 0.36], porcelain, rot=[0, 35, 0], solid=None)  # the lid, broken off
    p.add("Cube", [-0.32, 0.08, -0.35], [0.02, 0.01, 0.3], dark, rot=[0, 80, 0], solid=None)


def traffic_light(p):
    pole = p.mat("Pole", "#3a3e44")
    box = p.mat("Head", "#1c1e20")
    red = p.mat("Red", "#ff3020", emission="#ff2010", unlit=True)
    off1 = p.mat("AmberOff", "#4a3a10")
    off2 = p.mat("GreenOff", "#103a1a")
    stripe = p.mat("Stripes", "#f0d030")
    p.add("Cylinder", [0, 1.5, 0], [0.14, 3.0, 0.14], pole)
    p.add("Cylinder", [0, 0.05, 0], [0.5, 0.1, 0.5], pole)
    for y in (0.6, 0.9):
        p.add("Cylinder", [0, y, 0], [0.15, 0.1, 0.15], stripe, solid=None)
    p.add("Cube", [0, 2.85, -0.12], [0.38, 1.05, 0.26], box)
    for y, m in ((3.18, red), (2.85, off1), (2.52, off2)):
        p.add("Cylinder", [0, y, -0.26], [0.22, 0.02, 0.22], m, rot=[90, 0, 0], solid=None)
        p.add("Cube", [0, y + 0.12, -0.3], [0.3, 0.02, 0.1], box, solid=None)
    p.light([0, 3.1, -0.6], "#ff3a2a", 1.8, 6)


def trailer_table(p):
    wood = p.mat("Planks", "#a07040")
    dark = p.mat("Frame", "#6a4426")
    cloth = p.mat("Cloth", "#d03a3a")
    white = p.mat("Check", "#f0ece0")
    # A picnic table with its benches joined on, a chequered cloth on top.
    p.add("Cube", [0, 0.74, 0], [1.8, 0.05, 0.8], wood)
    for z in (-0.62, 0.62):
        p.add("Cube", [0, 0.44, z], [1.8, 0.05, 0.3], wood)
    for x in (-0.7, 0.7):
        p.add("Cube", [x, 0.38, -0.35], [0.07, 0.85, 0.07], dark, rot=[-30, 0, 0])
        p.add("Cube", [x, 0.38, 0.35], [0.07, 0.85, 0.07], dark, rot=[30, 0, 0])
        p.add("Cube", [x, 0.4, 0], [0.06, 0.06, 1.5], dark)
    for i in range(3):
        for j in range(3):
            p.add("Cube", [-0.2 + 0.2 * i, 0.77, -0.2 + 0.2 * j], [0.2, 0.01, 0.2],
                  cloth if (i + j) % 2 == 0 else white, solid=None)


def tree(p, kind):
    bark = p.mat("Bark", "#5a3a22" if kind != "dead" else "#4a4038")
    if kind == "round":
        leaf = p.mat("Leaves", "#3a8a3a", emission="#061806")
        leaf2 = p.mat("LeavesLight", "#5aa04a", emission="#081a06")
        p.add("Cylinder", [0, 1.2, 0], [0.34, 2.4, 0.34], bark, solid="trunk")
        p.add("Sphere", [0, 3.0, 0], [2.4, 2.0, 2.4], leaf, solid=None)
        p.add("Sphere", [0.7, 2.6, -0.3], [1.4, 1.2, 1.4], leaf2, solid=None)
        p.add("Sphere", [-0.6, 3.5, 0.4], [1.3, 1.1, 1.3], leaf2, solid=None)
    elif kind in ("red", "yellow"):
        c = "#c8402a" if kind == "red" else "#e0b030"
        leaf = p.mat("Leaves", c, emission=shade(c, 0.15))
        leaf2 = p.mat("LeavesDark", shade(c, 0.75))
        fallen = p.mat("Fallen", shade(c, 0.85))
        if kind == "red":  # a broad, low maple crown in three lumps
            p.add("Cylinder", [0, 1.0, 0], [0.36, 2.0, 0.36], bark, solid="trunk")
            p.add("Cylinder", [0.35, 1.9, 0], [0.14, 1.0, 0.14], bark, rot=[0, 0, -35], solid=None)
            p.add("Cylinder", [-0.3, 2.0, 0.1], [0.12, 0.9, 0.12], bark, rot=[0, 0, 30], solid=None)
            for x, y, z, s in ((0, 2.8, 0, 2.3), (0.95, 2.45, 0.2, 1.5), (-0.9, 2.55, -0.3, 1.6), (0.1, 3.4, 0.3, 1.4),
                               (-0.2, 2.4, -0.8, 1.2)):
                p.add("Sphere", [x, y, z], [s, s * 0.72, s], leaf if y > 2.5 else leaf2, solid=None)
        else:  # a tall birch-like crown, narrow, pale trunk
            bark = p.mat("PaleBark", "#d8d0c0")
            p.add("Cylinder", [0, 1.6, 0], [0.24, 3.2, 0.24], bark, solid="trunk")
            for y in (0.8, 1.5, 2.2):
                p.add("Cube", [0, y, -0.115], [0.1, 0.04, 0.01], p.mat("Mark", "#2a2a2a"), solid=None)
            p.add("Sphere", [0, 3.5, 0], [1.6, 2.6, 1.6], leaf, solid=None)
            p.add("Sphere", [0.3, 2.8, 0.2], [1.2, 1.4, 1.2], leaf2, solid=None)
        for i in range(6):
            a = i * 1.1
            p.add("Cube", [math.cos(a) * 0.9, 0.01, math.sin(a) * 0.8], [0.25, 0.01, 0.18], fallen,
                  rot=[0, i * 37, 0], solid=None, shadows=False)
    elif kind == "dead":
        p.add("Cylinder", [0, 1.3, 0], [0.32, 2.6, 0.32], bark, solid="trunk")
        p.add("Cone", [0, 2.75, 0], [0.2, 0.5, 0.2], bark, solid=None)
        # Bare branches: each leaves the trunk at its height and leans out by its angle.
        for lean, y, length, yaw in ((50, 1.7, 1.3, 0), (45, 2.1, 1.1, 130), (35, 2.4, 0.9, 240),
                                     (60, 1.3, 0.8, 300), (30, 2.6, 0.7, 60)):
            r, t = math.radians(yaw), math.radians(lean)
            out = math.sin(t) * length / 2
            centre = [math.cos(r) * out, y + math.cos(t) * length / 2, -math.sin(r) * out]
            p.add("Cylinder", centre, [0.09, length, 0.09], bark, rot=[0, yaw, -lean], solid=None)
            tip = [math.cos(r) * out * 2, y + math.cos(t) * length, -math.sin(r) * out * 2]
            p.add("Cylinder", [tip[0] + math.cos(r) * 0.12, tip[1] + 0.15, tip[2] - math.sin(r) * 0.12],
                  [0.05, 0.4, 0.05], bark, rot=[0, yaw, -lean + 35], solid=None)
        crow = p.mat("Crow", "#101014")
        p.add("Sphere", [0.62, 2.5, 0], [0.2, 0.16, 0.13], crow, solid=None)
        p.add("Cone", [0.5, 2.55, 0], [0.05, 0.1, 0.05], p.mat("Beak", "#c8a030"), rot=[0, 0, 90], solid=None)
        p.add("Cylinder", [0, 0.03, 0], [0.9, 0.06, 0.9], bark, solid=None)
    elif kind in ("pine", "snow"):
        green = p.mat("Needles", "#2a6a3a" if kind == "pine" else "#2a5a40", emission="#041008")
        snow = p.mat("Snow", "#f0f4ff", emission="#303848")
        p.add("Cylinder", [0, 0.6, 0], [0.3, 1.2, 0.3], bark, solid="trunk")
        layers = ((1.2, 2.4, 1.6), (2.1, 1.9, 1.3), (2.9, 1.4, 1.1), (3.55, 0.9, 0.9))
        for y, w, h in layers:
            p.add("Cone", [0, y, 0], [w, h, w], green, solid=None)
            if kind == "snow":
                p.add("Cone", [0, y + h * 0.28, 0], [w * 0.55, h * 0.45, w * 0.55], snow, solid=None)
        if kind == "snow":
            p.add("Cylinder", [0, 0.02, 0], [2.0, 0.04, 2.0], snow, solid=None, shadows=False)
    p.capsule("trunk")


def vending_machine(p, colour, drink):
    body = p.mat("Cabinet", colour, emission=shade(colour, 0.2))
    dark = p.mat("Trim", "#1c1e22")
    glass = p.mat("Glow", "#d8f0ff", emission="#a0d0ff", unlit=True)
    can = p.mat("Drink", drink, emission=shade(drink, 0.4))
    button = p.mat("Buttons", "#f0e060", emission="#a09010", unlit=True)
    p.add("Cube", [0, 0.95, 0], [0.95, 1.9, 0.8], body)
    p.add("Cube", [-0.12, 1.15, -0.401], [0.6, 1.2, 0.01], glass, solid=None)
    for row in range(4):
        for col in range(4):
            p.add("Cylinder", [-0.33 + col * 0.14, 0.72 + row * 0.28, -0.41], [0.08, 0.14, 0.02], can, solid=None)
    p.add("Cube", [0.33, 1.2, -0.405], [0.16, 0.6, 0.02], dark, solid=None)
    for i in range(4):
        p.add("Cube", [0.33, 1.4 - 0.12 * i, -0.42], [0.08, 0.06, 0.02], button, solid=None)
    p.add("Cube", [0, 0.3, -0.41], [0.6, 0.16, 0.03], dark, solid=None)
    p.add("Cube", [0, 1.8, -0.405], [0.95, 0.16, 0.02], can, solid=None)
    p.add("Cube", [0, 0.03, 0], [0.97, 0.06, 0.82], dark)
    p.light([0, 1.2, -0.9], bright(colour, 0.4), 1.3, 5)


def washing_line(p):
    post = p.mat("Post", "#8a8f94")
    line = p.mat("Line", "#e0e0d8")
    colours = ["#d04a4a", "#4a8ad0", "#f0e0a0", "#6ab04a", "#e0e0e0"]
    for x in (-1.6, 1.6):
        p.add("Cylinder", [x, 0.95, 0], [0.07, 1.9, 0.07], post, solid="left" if x < 0 else "right")
        p.add("Cube", [x, 1.85, 0], [0.05, 0.05, 0.6], post, solid=None)
    for z in (-0.25, 0.25):
        p.add("Cube", [0, 1.83, z], [3.2, 0.012, 0.012], line, solid=None)
    for i, c in enumerate(colours):
        m = p.mat("Cloth%d" % i, c, emission=shade(c, 0.15))
        x = -1.2 + i * 0.6
        h = 0.5 + 0.15 * (i % 3)
        z = -0.25 if i % 2 else 0.25
        p.add("Cube", [x, 1.83 - h / 2, z], [0.42, h, 0.02], m, rot=[0, 0, (i - 2) * 2], solid=None)


def wheel_barrow(p, colour):
    tray = p.mat("Tray", colour, emission=shade(colour, 0.15))
    steel = p.mat("Frame", "#5a5e64")
    tyre = p.mat("Tyre", "#1c1c1e")
    grip = p.mat("Grips", "#2a2a2e")
    soil = p.mat("Load", "#5a4030")
    p.add("Cylinder", [0, 0.18, -0.65], [0.36, 0.1, 0.36], tyre, rot=[0, 0, 90])
    p.add("Cube", [0, 0.5, -0.1], [0.6, 0.32, 0.8], tray, rot=[8, 0, 0])
    p.add("Cube", [0, 0.66, -0.1], [0.56, 0.02, 0.76], soil, rot=[8, 0, 0], solid=None)
    for x in (-0.22, 0.22):
        p.add("Cube", [x, 0.4, 0.1], [0.04, 0.04, 1.5], steel, rot=[-8, 0, 0])
        p.add("Cube", [x, 0.2, 0.3], [0.04, 0.4, 0.04], steel)
        p.add("Cylinder", [x, 0.5, 0.9], [0.05, 0.16, 0.05], grip, rot=[90, 0, 0])


def wooden_case(p):
    wood = p.mat("Oak", "#7a4a28")
    band = p.mat("Bands", "#3a3a3e")
    brass = p.mat("Lock", "#d4a93c", emission="#3a2a08")
    p.add("Cube", [0, 0.25, 0], [1.1, 0.5, 0.6], wood)
    p.add("Cylinder", [0, 0.5, 0], [0.6, 1.1, 0.3], wood, rot=[0, 0, 90])
    for x in (-0.4, 0.4):
        p.add("Cube", [x, 0.3, 0], [0.06, 0.62, 0.62], band)
    p.add("Cube", [0, 0.48, -0.31], [0.12, 0.14, 0.03], brass)
    for x in (-0.56, 0.56):
        p.add("Cube", [x, 0.3, 0], [0.03, 0.04, 0.2], band)


# ------------------------------------------------------------------ the catalogue
# Costs, read as a design. Five tiers by what a piece gives the base and how big it is;
# each tier has a budget of units, spread over the resources the piece is made of
# (wood for carpentry, cloth for soft things, junk for metal, stone for masonry,
# electronic parts for anything that lights up, sounds or shoots):
#   T1 trinkets and litter         2-4 units   (a night's pickings)
#   T2 small furniture              5-9 units   (the six starting schematics are T1-T2)
#   T3 big furniture and fences    10-18 units
#   T4 landmarks and machines      20-32 units
#   T5 the goals                   36-60 units (a turret, a roundabout, a statue)
TIER = {1: (2, 4), 2: (5, 9), 3: (10, 18), 4: (20, 32), 5: (36, 60)}


def C(junk=0, wood=0, cloth=0, parts=0, stone=0):
    return [junk, wood, cloth, parts, stone]


# (kind, tier, cost, builder, English name, Polish name, English description, Polish description)
CATALOGUE = [
    ("MinigunTurret", 5, C(junk=28, parts=18, cloth=6), minigun_turret, "Minigun nest",
     "Gniazdo minigunu", "Six barrels behind sandbags. Nobody has the ammunition to feed it, but the dead keep their distance.",
     "Sześć luf za workami z piaskiem. Nikt nie ma amunicji, żeby go nakarmić, ale umarli trzymają się z daleka."),
    ("Phonograph", 4, C(wood=10, junk=6, parts=8), phonograph, "Phonograph",
     "Gramofon na korbę", "A wind-up music cabinet. Old songs make the nights shorter.",
     "Szafka grająca na korbę. Stare piosenki skracają noce."),
    ("BearTrap", 2, C(junk=6, wood=1), None, "Bear trap",
     "Pułapka na niedźwiedzie", "Steel jaws for the ground. The first zombie to step on it does not walk away; then it is spent.",
     "Stalowe szczęki na ziemię. Pierwszy zombie, który na nie wejdzie, już nie odejdzie; potem pułapka jest zużyta."),
    ("BathTub", 3, C(junk=8, stone=6), bath_tub, "Bath tub",
     "Wanna", "A clawfoot tub dragged out of a ruined house. Cold water, but water.",
     "Wanna na lwich łapach wyciągnięta ze zrujnowanego domu. Zimna woda, ale woda."),
    ("DangerSign", 1, C(junk=2, wood=1), lambda p: warning_post(p, "#f2c230", "danger"), "Danger sign",
     "Znak ostrzegawczy", "A yellow warning on a post. The living read it; the dead do not.",
     "Żółte ostrzeżenie na słupku. Żywi je czytają, umarli nie."),
    ("CampSeatBlue", 1, C(wood=1, cloth=2), lambda p: camp_seat(p, "#2f6fc8"), "Blue camp seat",
     "Niebieskie krzesło turystyczne", "A folding seat of blue canvas, with a cup holder.",
     "Składane krzesło z niebieskiego płótna, z uchwytem na kubek."),
    ("CampSeatGreen", 1, C(wood=1, cloth=3), lambda p: camp_seat(p, "#3a9a4a"), "Green camp seat",
     "Zielone krzesło turystyczne", "The green one. Everyone argues over who gets it.",
     "To zielone. Wszyscy kłócą się, kto na nim usiądzie."),
    ("Mousetrap", 1, C(wood=1, junk=1), mousetrap, "Mousetrap",
     "Pułapka na myszy", "A spring trap baited with cheese. Keeps the stores for people.",
     "Sprężynowa pułapka z serem. Zapasy zostają dla ludzi."),
    ("Matches", 1, C(wood=2, cloth=1), matches, "Box of matches",
     "Pudełko zapałek", "A dry box of long matches. Fire is worth more than gold now.",
     "Suche pudełko długich zapałek. Ogień jest teraz wart więcej niż złoto."),
    ("Map", 1, C(wood=2, cloth=2), map_board, "Map board",
     "Mapa na sztaludze", "The town on an easel, pins where help was found.",
     "Miasto na sztaludze, szpilki tam, gdzie znaleziono pomoc."),
    ("Lantern", 2, C(junk=3, wood=2, parts=1), lantern, "Hanging lantern",
     "Wisząca latarnia", "A storm lantern on a hook. A warm circle of light in the yard.",
     "Lampa sztormowa na haku. Ciepły krąg światła na podwórzu."),
    ("FlashlightHighPower", 3, C(junk=6, parts=5), big_flashlight, "Search torch",
     "Szperacz", "A heavy torch on a tripod that throws a long beam into the dark.",
     "Ciężka latarka na trójnogu, rzucająca długi snop światła w ciemność."),
    ("Checkers", 2, C(wood=5, stone=1), checkers, "Draughts table",
     "Stolik do warcabów", "A round table with a game left half played.",
     "Okrągły stolik z grą przerwaną w połowie."),
    ("Airhorn", 2, C(junk=4, parts=2), airhorn, "Warning horn",
     "Syrena alarmowa", "A gas horn on a pole, loud enough to wake the whole base.",
     "Trąbka gazowa na słupie, dość głośna, by obudzić całą bazę."),
    ("AmmoCrateOpenable", 3, C(wood=6, junk=6), ammo_crate, "Ammunition crate",
     "Skrzynia z amunicją", "An army crate with its lid propped open. Empty shells, full promises.",
     "Wojskowa skrzynia z podpartym wiekiem. Puste łuski, pełne obietnice."),
    ("Backpack", 1, C(cloth=3, junk=1), backpack, "Backpack",
     "Plecak", "A hiker's pack with a bedroll on top, always ready to go.",
     "Plecak turystyczny ze śpiworem na górze, zawsze gotowy do drogi."),
    ("DufflebagRed", 1, C(cloth=3), lambda p: duffle(p, "#c8302a"), "Red duffle bag",
     "Czerwona torba podróżna", "A fat red kit bag. Nobody remembers what is inside.",
     "Wypchana czerwona torba. Nikt nie pamięta, co jest w środku."),
    ("DufflebagBlue", 1, C(cloth=3, junk=1), lambda p: duffle(p, "#2a5ab8"), "Blue duffle bag",
     "Niebieska torba podróżna", "A blue kit bag with a stripe round the middle.",
     "Niebieska torba z paskiem dookoła."),
    ("Travelbag", 2, C(junk=3, cloth=2), travel_bag, "Suitcase",
     "Walizka", "A purple suitcase covered in stickers from holidays nobody will take again.",
     "Fioletowa walizka oklejona naklejkami z wakacji, na które nikt już nie pojedzie."),
    ("BarDamaged", 4, C(wood=16, junk=6, stone=2), bar, "Broken bar",
     "Zniszczony bar", "A long bar counter with a smashed end, three stools and a few bottles left.",
     "Długa lada z rozbitym końcem, trzy stołki i kilka ocalałych butelek."),
    ("BarrelGreen", 1, C(junk=3), lambda p: drum(p, "#3a8a3a"), "Green drum",
     "Zielona beczka", "A green oil drum. Sturdy, and it stops a zombie in its tracks.",
     "Zielona beczka po oleju. Solidna i zatrzymuje zombie w miejscu."),
    ("BarrelRed", 1, C(junk=3), lambda p: drum(p, "#c03a2a"), "Red drum",
     "Czerwona beczka", "A red drum. Flammable, says the paint.",
     "Czerwona beczka. Łatwopalna, jak głosi napis."),
    ("BarrelTippedGreen", 1, C(junk=3, cloth=1), lambda p: drum(p, "#3a8a3a", tipped=True), "Spilt green drum",
     "Przewrócona zielona beczka", "A green drum on its side, something oily seeping out.",
     "Zielona beczka na boku, coś oleistego z niej wycieka."),
    ("BarrelTippedRed", 1, C(junk=3, cloth=1), lambda p: drum(p, "#c03a2a", tipped=True), "Spilt red drum",
     "Przewrócona czerwona beczka", "A red drum lying in its own puddle.",
     "Czerwona beczka leżąca we własnej kałuży."),
    ("Barrier", 2, C(wood=4, junk=3), barrier, "Road barrier",
     "Zapora drogowa", "Red and white boards on trestles, with a blinking lamp.",
     "Czerwono-białe deski na kozłach, z migającą lampą."),
    ("Barbecue", 3, C(junk=8, stone=2, wood=2), barbecue, "Barbecue",
     "Grill", "A kettle grill with embers still glowing. Smells like before.",
     "Grill z wciąż żarzącymi się węglami. Pachnie jak dawniej."),
    ("Beercan", 1, C(junk=2), beer_cans, "Tower of cans",
     "Wieża z puszek", "Six empty cans stacked into a pyramid. A target, or a trophy.",
     "Sześć pustych puszek ustawionych w piramidę. Cel albo trofeum."),
    ("BeerKeg", 2, C(junk=5, wood=3), beer_keg, "Beer keg",
     "Beczka piwa", "A steel keg in a wooden cradle, the tap to the front.",
     "Stalowa beczka w drewnianej kołysce, kranem do przodu."),
    ("BarrelYellow", 2, C(junk=4, parts=1), lambda p: drum(p, "#e0b020", hazard="#202020"), "Hazard drum",
     "Beczka z ostrzeżeniem", "A yellow drum with a black warning diamond. Keep the lid on.",
     "Żółta beczka z czarnym rombem ostrzegawczym. Nie otwierać."),
    ("BarrelTippedYellow", 2, C(junk=4, parts=1, cloth=1), lambda p: drum(p, "#e0b020", tipped=True, hazard="#202020"),
     "Leaking hazard drum", "Cieknąca beczka z ostrzeżeniem", "A yellow drum on its side, leaking something bright.",
     "Żółta beczka na boku, wycieka z niej coś jaskrawego."),
    ("QuarantineSign", 2, C(wood=3, junk=3), lambda p: warning_post(p, "#f2c230", "quarantine"), "Quarantine board",
     "Tablica kwarantanny", "A striped board on two posts. This far and no further.",
     "Pasiasta tablica na dwóch słupkach. Dotąd i ani kroku dalej."),
    ("BodyBag", 2, C(cloth=5, junk=2), body_bag, "Stretcher",
     "Nosze", "A zipped bag on a stretcher. Someone meant to bury it.",
     "Zapięty worek na noszach. Ktoś zamierzał go pochować."),
    ("Cage", 3, C(junk=12), cage, "Iron cage",
     "Żelazna klatka", "A cage of iron bars with bait inside. What it catches is up to you.",
     "Klatka z żelaznych prętów z przynętą w środku. Co złapie, zależy od ciebie."),
    ("Campfire", 1, C(wood=3, stone=1), campfire, "Campfire",
     "Ognisko", "Logs in a ring of stones. Light, warmth and a place to talk.",
     "Polana w kręgu kamieni. Światło, ciepło i miejsce do rozmowy."),
    ("WoodenChairDamaged", 1, C(wood=3), wooden_chair_damaged, "Rickety chair",
     "Rozklekotane krzesło", "A kitchen chair with a broken leg. Sit carefully.",
     "Kuchenne krzesło ze złamaną nogą. Siadaj ostrożnie."),
    ("RedSoftChairDamaged", 2, C(cloth=5, wood=2), soft_chair, "Torn armchair",
     "Podarty fotel", "A red armchair with the stuffing coming out. Still the best seat in the base.",
     "Czerwony fotel, z którego wychodzi wypełnienie. Wciąż najlepsze miejsce w bazie."),
    ("ChoppingBlock", 1, C(wood=3), chopping_block, "Chopping block",
     "Pieniek do rąbania", "A stump with an axe in it and chips all round.",
     "Pieniek z wbitą siekierą i wiórami dookoła."),
    ("RedCouchDamaged", 3, C(cloth=8, wood=4), lambda p: couch(p, "#a8302a", "red"), "Red couch",
     "Czerwona kanapa", "A three-seat couch, slashed and sagging, red as a warning.",
     "Trzyosobowa kanapa, pocięta i zapadnięta, czerwona jak ostrzeżenie."),
    ("GreyCouchDamaged", 3, C(cloth=8, wood=3, junk=1), lambda p: couch(p, "#7a7e88", "grey"), "Grey couch",
     "Szara kanapa", "A grey couch with a sunken cushion. Good for a nap between nights.",
     "Szara kanapa z zapadniętą poduszką. Dobra na drzemkę między nocami."),
    ("WoodenCrate", 1, C(wood=4), wooden_crate, "Wooden crate",
     "Drewniana skrzynka", "A braced crate: a seat, a table or a step up.",
     "Wzmocniona skrzynka: siedzisko, stolik albo stopień."),
    ("ChairGreen", 1, C(junk=2, cloth=1), lambda p: plastic_chair(p, "#3aa050"), "Green garden chair",
     "Zielone krzesło ogrodowe", "A green plastic chair that survived everything.",
     "Zielone plastikowe krzesło, które przetrwało wszystko."),
    ("ChairOrange", 1, C(junk=2, cloth=1), lambda p: plastic_chair(p, "#f07a20"), "Orange garden chair",
     "Pomarańczowe krzesło ogrodowe", "An orange plastic chair, bright even at night.",
     "Pomarańczowe plastikowe krzesło, jaskrawe nawet nocą."),
    ("ChairBlue", 1, C(junk=2, cloth=1), lambda p: plastic_chair(p, "#2a7ad0"), "Blue garden chair",
     "Niebieskie krzesło ogrodowe", "A blue plastic chair. Stacks with the others.",
     "Niebieskie plastikowe krzesło. Da się je ustawić na innych."),
    ("Desk", 2, C(wood=5, junk=1, parts=1), desk, "Desk",
     "Biurko", "A desk with drawers and a little lamp, for plans and lists.",
     "Biurko z szufladami i małą lampką, na plany i listy."),
    ("Dumpster", 3, C(junk=14), dumpster, "Dumpster",
     "Kontener na śmieci", "A big green skip on wheels. A wall you can push.",
     "Duży zielony kontener na kółkach. Ściana, którą można przesunąć."),
    ("FenceBrick", 3, C(stone=12, junk=2), lambda p: fence(p, "brick"), "Brick wall",
     "Mur z cegły", "Three metres of brick between pillars. Nothing walks through it.",
     "Trzy metry cegły między słupami. Nic przez to nie przejdzie."),
    ("FenceIron", 3, C(junk=12, stone=2), lambda p: fence(p, "iron"), "Iron railings",
     "Żelazne ogrodzenie", "Railings with gilded spear tips on a stone plinth.",
     "Ogrodzenie ze złoconymi grotami na kamiennym cokole."),
    ("FenceWire", 3, C(junk=10), lambda p: fence(p, "wire"), "Wire fence",
     "Siatka ogrodzeniowa", "Chain-link on posts, barbed wire on top.",
     "Siatka na słupkach, drut kolczasty na górze."),
    ("FenceWood", 2, C(wood=7), lambda p: fence(p, "wood"), "Plank fence",
     "Płot z desek", "Uneven planks nailed to two rails.",
     "Nierówne deski przybite do dwóch belek."),
    ("FenceSmall", 1, C(wood=4), lambda p: fence(p, "small"), "Picket fence",
     "Biały płotek", "A low white picket fence. Makes the base look like a home.",
     "Niski biały płotek. Baza od razu wygląda jak dom."),
    ("FencePalette", 2, C(wood=6, cloth=1), lambda p: fence(p, "palette"), "Pallet fence",
     "Płot z palet", "Two pallets stood on end and strapped together.",
     "Dwie palety postawione na sztorc i spięte pasem."),
    ("FireWood", 1, C(wood=4), firewood, "Woodpile",
     "Stos drewna", "Split logs stacked in a rack for the cold nights.",
     "Porąbane polana ułożone w stojaku na zimne noce."),
    ("FloodLight", 4, C(junk=12, parts=10), flood_light, "Floodlight",
     "Reflektor", "Two lamps on a tall pole with a generator. Turns a corner of the yard into day.",
     "Dwie lampy na wysokim maszcie z agregatem. Zamienia róg podwórza w dzień."),
    ("Fridge", 3, C(junk=10, parts=4), fridge, "Fridge",
     "Lodówka", "A tall fridge with a note under a magnet. It does not work, but it closes.",
     "Wysoka lodówka z kartką pod magnesem. Nie działa, ale się zamyka."),
    ("GravestoneCross", 2, C(stone=6), lambda p: gravestone(p, "cross"), "Stone cross",
     "Kamienny krzyż", "A stone cross for those who did not make it.",
     "Kamienny krzyż dla tych, którym się nie udało."),
    ("GravestoneSmall", 1, C(stone=4), lambda p: gravestone(p, "small"), "Headstone",
     "Nagrobek", "A small leaning headstone with flowers before it.",
     "Mały, przechylony nagrobek z kwiatami przed nim."),
    ("PinkFlamingo", 1, C(junk=2, cloth=1), flamingo, "Pink flamingo",
     "Różowy flaming", "A plastic lawn bird on one leg. Pure hope.",
     "Plastikowy ptak ogrodowy na jednej nodze. Czysta nadzieja."),
    ("Mattress", 1, C(cloth=3), lambda p: mattress(p, False), "Mattress",
     "Materac", "A striped mattress on the floor. Better than the ground.",
     "Pasiasty materac na podłodze. Lepsze niż ziemia."),
    ("MattressBed", 3, C(wood=8, cloth=6), lambda p: mattress(p, True), "Bed",
     "Łóżko", "A proper bed with a frame, a pillow and a red blanket.",
     "Prawdziwe łóżko z ramą, poduszką i czerwonym kocem."),
    ("MerryGoRound", 5, C(junk=30, wood=6, parts=2), merry_go_round, "Roundabout",
     "Karuzela", "A playground roundabout in red and yellow. For the day the children come back.",
     "Karuzela z placu zabaw, czerwono-żółta. Na dzień, w którym wrócą dzieci."),
    ("Oven", 3, C(junk=9, parts=3), oven, "Kitchen stove",
     "Kuchenka", "A four-ring stove with one ring glowing and a pot on the back.",
     "Czteropalnikowa kuchenka z jednym żarzącym się palnikiem i garnkiem z tyłu."),
    ("RoadCone", 1, C(junk=2), road_cone, "Traffic cone",
     "Pachołek", "An orange cone. Marks a path, a trap or a joke.",
     "Pomarańczowy pachołek. Wyznacza ścieżkę, pułapkę albo żart."),
    ("RubbishBin", 1, C(junk=3), rubbish_bin, "Rubbish bin",
     "Kosz na śmieci", "A galvanised bin, its lid knocked off.",
     "Blaszany kosz, z którego spadła pokrywa."),
    ("SleepingBagBlue", 1, C(cloth=3, wood=1), sleeping_bag, "Sleeping bag",
     "Śpiwór", "A blue sleeping bag on a foam mat.",
     "Niebieski śpiwór na karimacie."),
    ("SpikedFence", 3, C(wood=12, cloth=2), spiked_fence, "Stake barricade",
     "Zapora z pali", "Sharpened stakes leaning outward. The dead walk onto them.",
     "Zaostrzone pale pochylone na zewnątrz. Umarli sami na nie wchodzą."),
    ("Statue", 5, C(stone=34, junk=4), statue, "Settler's statue",
     "Pomnik osadnika", "The first settler in stone, leaning on his spade. Carried here piece by piece.",
     "Pierwszy osadnik z kamienia, wsparty na łopacie. Przeniesiony tu kawałek po kawałku."),
    ("SwingSet", 4, C(junk=18, wood=4, cloth=2), swing_set, "Swing set",
     "Huśtawki", "Two swings on a red frame. The chains creak in the wind.",
     "Dwie huśtawki na czerwonej ramie. Łańcuchy skrzypią na wietrze."),
    ("TentGreen", 2, C(cloth=5, wood=2), lambda p: ridge_tent(p, "#4a8a3a"), "Green tent",
     "Zielony namiot", "A two-person ridge tent in green canvas.",
     "Dwuosobowy namiot z zielonego płótna."),
    ("TentRed", 2, C(cloth=6, wood=2), lambda p: ridge_tent(p, "#b8302a"), "Red tent",
     "Czerwony namiot", "A ridge tent in red. Easy to find in the morning.",
     "Namiot w czerwieni. Łatwo go znaleźć rano."),
    ("TentBlue", 2, C(cloth=6, wood=2), lambda p: ridge_tent(p, "#2a5ab0"), "Blue tent",
     "Niebieski namiot", "A ridge tent in blue, guy ropes pegged out.",
     "Niebieski namiot z rozciągniętymi linkami."),
    ("TentTrees", 4, C(cloth=12, wood=10), tent_trees, "Tree tent",
     "Namiot na drzewach", "A tent slung between two young trees, off the ground and out of reach.",
     "Namiot rozpięty między dwoma młodymi drzewami, nad ziemią i poza zasięgiem."),
    ("TentShop", 4, C(cloth=10, wood=10, parts=2), shop_tent, "Market stall",
     "Stragan", "A striped stall with a counter and a string of bulbs. Somewhere to trade.",
     "Pasiasty stragan z ladą i girlandą żarówek. Miejsce na handel."),
    ("TentSmallGreen", 1, C(cloth=4), lambda p: dome_tent(p, "#3a9a4a"), "Small green tent",
     "Mały zielony namiot", "A one-person dome tent in green.",
     "Jednoosobowy zielony namiot igloo."),
    ("TentSmallRed", 1, C(cloth=4), lambda p: dome_tent(p, "#d0402a"), "Small red tent",
     "Mały czerwony namiot", "A one-person dome tent in red.",
     "Jednoosobowy czerwony namiot igloo."),
    ("TentSmallBlue", 1, C(cloth=4), lambda p: dome_tent(p, "#3a6ad0"), "Small blue tent",
     "Mały niebieski namiot", "A one-person dome tent in blue.",
     "Jednoosobowy niebieski namiot igloo."),
    ("ToiletDamaged", 2, C(stone=4, junk=2), toilet, "Cracked toilet",
     "Pęknięta toaleta", "A toilet with a cracked cistern and its lid in pieces. It will do.",
     "Toaleta z pękniętą spłuczką i pokrywą w kawałkach. Wystarczy."),
    ("TrafficLight", 4, C(junk=12, parts=9), traffic_light, "Traffic light",
     "Sygnalizator", "A traffic light stuck on red. Stop, it says, to everyone.",
     "Sygnalizator, który utknął na czerwonym. Stój, mówi wszystkim."),
    ("TrailerTable", 2, C(wood=8), trailer_table, "Picnic table",
     "Stół piknikowy", "A picnic table with benches and a chequered cloth.",
     "Stół piknikowy z ławkami i obrusem w kratę."),
    ("Tree", 3, C(wood=10, stone=2), lambda p: tree(p, "round"), "Oak",
     "Dąb", "A young oak with a round green crown, planted for shade.",
     "Młody dąb z okrągłą zieloną koroną, posadzony dla cienia."),
    ("TreeAutumnRed", 3, C(wood=10, stone=2), lambda p: tree(p, "red"), "Red maple",
     "Czerwony klon", "A maple in autumn red, leaves on the ground beneath it.",
     "Klon w jesiennej czerwieni, liście na ziemi pod nim."),
    ("TreeAutumnYellow", 3, C(wood=10, stone=2), lambda p: tree(p, "yellow"), "Golden birch",
     "Złota brzoza", "A tall birch turned gold, its white bark bright at night.",
     "Wysoka brzoza w złocie, jej biała kora jasna nocą."),
    ("TreeDead", 2, C(wood=6), lambda p: tree(p, "dead"), "Dead tree",
     "Martwe drzewo", "A bare grey tree with a crow on a branch.",
     "Nagie szare drzewo z wroną na gałęzi."),
    ("TreeSnow", 3, C(wood=9, cloth=2, stone=2), lambda p: tree(p, "snow"), "Snowy fir",
     "Ośnieżona jodła", "A fir with snow on every layer, out of season and out of place.",
     "Jodła ze śniegiem na każdej warstwie, nie w porę i nie na miejscu."),
    ("TreePine", 3, C(wood=10, stone=1), lambda p: tree(p, "pine"), "Pine",
     "Sosna", "A dark pine in four tiers, like the ones in the woods.",
     "Ciemna sosna w czterech piętrach, jak te w lesie."),
    ("VendingMachineRed", 4, C(junk=14, parts=10), lambda p: vending_machine(p, "#c02a2a", "#f0e0c0"),
     "Red vending machine", "Czerwony automat", "A glowing machine full of drinks nobody can pay for.",
     "Świecący automat pełen napojów, za które nikt nie może zapłacić."),
    ("VendingMachineGreen", 4, C(junk=14, parts=10), lambda p: vending_machine(p, "#2a8a4a", "#e06a2a"),
     "Green vending machine", "Zielony automat", "A green snack machine, its light still humming.",
     "Zielony automat z przekąskami, jego światło wciąż brzęczy."),
    ("NoWaySign", 1, C(junk=3), lambda p: warning_post(p, "#d42a22", "noway"), "No-entry sign",
     "Zakaz wjazdu", "A red disc with a white bar. No way through.",
     "Czerwona tarcza z białym paskiem. Tędy nie przejdziesz."),
    ("WashingLine", 2, C(wood=3, cloth=4), washing_line, "Washing line",
     "Sznur na pranie", "Two posts, a line and the day's washing. Life goes on.",
     "Dwa słupki, sznur i dzisiejsze pranie. Życie toczy się dalej."),
    ("WheelBarrowRed", 2, C(junk=4, wood=2), lambda p: wheel_barrow(p, "#c83a2a"), "Red wheelbarrow",
     "Czerwona taczka", "A red barrow with a load of soil.",
     "Czerwona taczka z ziemią."),
    ("WheelBarrowBlue", 2, C(junk=4, wood=2), lambda p: wheel_barrow(p, "#2a6ac0"), "Blue wheelbarrow",
     "Niebieska taczka", "A blue barrow, one grip taped.",
     "Niebieska taczka z jednym uchwytem owiniętym taśmą."),
    ("WoodenCase", 2, C(wood=5, junk=2), wooden_case, "Wooden chest",
     "Drewniany kufer", "A banded chest with a brass lock and a rounded lid.",
     "Okuty kufer z mosiężnym zamkiem i zaokrąglonym wiekiem."),
]


# ------------------------------------------------------------------ templates and records
def collider_of(p, group):
    lo, hi = p.groups[group]
    centre = [r3((a + b) / 2) for a, b in zip(lo, hi)]
    size = [r3(b - a) for a, b in zip(lo, hi)]
    if p.shapes.get(group) == "capsule":
        radius = r3(min(size[0], size[2]) / 2)
        return {"type": "CapsuleCollider", "center": centre, "radius": radius, "height": max(size[1], 2 * radius)}
    return {"type": "BoxCollider", "center": centre, "size": size}


def trigger_of(p):
    """The volume the player walks into to be offered the piece: the model's footprint
    with a metre round it."""
    lo, hi = p.bounds
    size = [r3(hi[0] - lo[0] + 1.2), r3(max(hi[1], 1.0)), r3(hi[2] - lo[2] + 1.2)]
    centre = [r3((lo[0] + hi[0]) / 2), r3(size[1] / 2), r3((lo[2] + hi[2]) / 2)]
    return {"type": "BoxCollider", "isTrigger": True, "center": centre, "size": size}


def prefab(kind, p, name):
    # Solid colliders first, largest first: the first collider is the piece's footprint.
    groups = sorted(p.groups, key=lambda g: -((p.groups[g][1][0] - p.groups[g][0][0]) *
                                              (p.groups[g][1][2] - p.groups[g][0][2])))
    components = [{"type": "Rigidbody", "isKinematic": True, "useGravity": False}]
    components += [collider_of(p, g) for g in groups]
    components.append(trigger_of(p))
    components.append({"type": "CraftedItemController", "itemType": kind})
    if p.clips:
        components.insert(0, {"type": "Animator", "runtimeAnimatorController": "furniture/" + kind})
    children = [{"name": "Body", "components": [{"type": "Model", "model": "furniture/" + kind}]}]
    for i, (pos, colour, intensity, rng) in enumerate(p.lights):
        children.append({"name": "Light" if i == 0 else "Light%d" % i, "position": [r3(v) for v in pos],
                         "components": [{"type": "Light", "lightType": "Point", "color": colour,
                                         "intensity": intensity, "range": rng}]})
    return {"comment": "Base furniture: %s. %s" % (name, ME), "name": kind, "layer": "Obstacle",
            "components": components, "children": children}


def animator(kind, p):
    return {"comment": "The idle motion of a piece of base furniture (%s). %s" % (kind, ME), "parameters": [],
            "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}], "transitions": [],
            "clips": p.clips}


def bear_trap_prefab():
    """The craftable bear trap: the arena trap's jaws and behaviour, placed by the player;
    its trigger is both the trap's plate and the volume the player walks into."""
    return {
        "comment": "Base furniture: a bear trap. Kills the first zombie that steps on it, snaps shut and leaves the "
                   "base two seconds later. " + ME,
        "name": "BearTrap",
        "components": [
            {"type": "Animator", "runtimeAnimatorController": "combat/BearTrap"},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.3, 0], "size": [1.4, 0.6, 1.4]},
            {"type": "BearTrapController", "animator": ".", "closeSound": "CloseSound"},
            {"type": "CraftedItemController", "itemType": "BearTrap"},
        ],
        "children": [
            {"name": "Body", "components": [{"type": "Model", "model": "BearTrap"}]},
            {"name": "CloseSound", "components": [{"type": "AudioSource", "clip": "sounds/bear_trap_close",
                                                    "volume": 0.9, "spatialBlend": 1.0, "maxDistance": 40}]},
        ],
    }


def record(kind, name, cost):
    return {"comment": "A craftable piece of base furniture. " + ME, "type": "CraftableItem", "itemName": name,
            "itemDescription": "Furniture" + kind, "itemIcon": "furniture/" + kind, "itemType": kind,
            "itemTemplate": "furniture/" + kind,
            "itemCost": [{"resourceType": r, "requiredAmount": n} for r, n in zip(RESOURCES, cost) if n]}


def lineup(pieces):
    """Every piece in rows under the adventure's night sky, seen from above the front row:
    the scene to look at them all together (--scene FurnitureLineup)."""
    per_row, gap, row_depth = 13, 0.9, 5.0
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 24, -6], "rotation": [52, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 120}],
         # The fill light the adventure's camera carries.
         "children": [{"name": "Fill", "position": [0, -1.0, 3.0], "components": [
             {"type": "Light", "lightType": "Point", "color": "#a9b8e0", "intensity": 0.6, "range": 22}]}]},
        {"name": "Render", "components": [{"type": "RenderEnvironment", "ambientLight": "#2a3150",
         "ambientGroundColor": "#1e1c1a", "fogColor": "#232a3c", "fogStartDistance": 24, "fogEndDistance": 100,
         "skyTopColor": "#080d1c", "skyHorizonColor": "#2c3450", "skyGroundColor": "#151412", "shadowDistance": 55}]},
        {"name": "Moon", "rotation": [42, -30, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": "#aebfe8", "intensity": 0.5, "shadows": "Soft"}]},
        {"name": "Ground", "scale": [12, 1, 12], "position": [0, 0, 10], "components": [
            {"type": "MeshRenderer", "mesh": "Plane", "sharedMaterial": {"color": "#3e4636"}, "castShadows": False}]},
    ]
    for start in range(0, len(pieces), per_row):
        row = pieces[start:start + per_row]
        widths = [(hi[0] - lo[0]) for _k, (lo, hi) in row]
        total = sum(widths) + gap * (len(row) - 1)
        x = -total / 2
        z = (start // per_row) * row_depth
        for (kind, (lo, hi)), w in zip(row, widths):
            objects.append({"prefab": "furniture/" + kind, "name": kind,
                            "position": [r3(x - lo[0]), 0, r3(z - (lo[2] + hi[2]) / 2)]})
            x += w + gap
    return {"comment": "Every piece of base furniture in rows at night. " + ME, "objects": objects}


# A corner of a furnished base as the adventure's camera sees it (3 m up, 5.6 m behind the
# player, tilted 14 degrees): a fire with seats round it, tents, a lantern, a woodpile
# and a fence. (kind, x, z, yaw)
CAMP = [("Campfire", 0, 4, 0), ("CampSeatBlue", -1.4, 3.6, 60), ("CampSeatGreen", 1.4, 3.8, -70),
        ("WoodenCrate", 0.2, 5.6, 10), ("TentGreen", -3.2, 7.5, 20), ("TentSmallRed", 2.8, 7.8, -30),
        ("Lantern", 2.2, 2.4, 0), ("BarrelGreen", -3.0, 3.0, 0), ("BarrelTippedRed", -3.8, 4.4, 40),
        ("FenceWood", -1.5, 11, 0), ("FenceWood", 1.55, 11, 0), ("TrailerTable", 4.8, 4.8, 80),
        ("FireWood", -1.6, 9.0, 0), ("PinkFlamingo", 4.3, 9.5, 200), ("TreePine", 6.0, 12, 0), ("Tree", -6.0, 11.0, 0),
        ("WashingLine", 0.5, 14.5, 0), ("FloodLight", -5.0, 6.5, 30), ("Mattress", 3.5, 1.0, 90),
        ("RoadCone", -1.0, 1.0, 0)]


def camp(lineup_scene):
    objects = [o for o in lineup_scene["objects"] if "prefab" not in o]
    camera = json.loads(json.dumps(objects[0]))
    camera["position"], camera["rotation"] = [0.7, 3.0, -5.6], [14, 0, 0]
    camera["components"][0]["fieldOfView"] = 40
    objects = [camera] + objects[1:]
    for i, (kind, x, z, yaw) in enumerate(CAMP):
        objects.append({"prefab": "furniture/" + kind, "name": "%s%d" % (kind, i), "position": [x, 0, z],
                        "rotation": [0, yaw, 0]})
    return {"comment": "A furnished corner of a base at night, seen by the adventure's camera. " + ME,
            "objects": objects}


def check_costs():
    for kind, tier, cost, *_ in CATALOGUE:
        lo, hi = TIER[tier]
        total = sum(cost)
        if not lo <= total <= hi:
            raise SystemExit("%s: %d units is outside tier %d's %d-%d" % (kind, total, tier, lo, hi))


def check_order():
    """The catalogue lists every CraftableItems member, in the enumeration's order."""
    header = os.path.join(ROOT, "src/game/frame/Enumerations.h")
    if not os.path.exists(header):
        return  # a copy of the assets alone (the generated-files check); the tests hold the rest
    with open(header) as f:
        text = f.read()
    body = text[text.index("#define GN_CRAFTABLE_ITEMS(X)"):]
    body = body[:body.index("GN_GAME_ENUM(")]
    members = [m.split(")")[0] for m in body.split("X(")[1:]]
    if members != [c[0] for c in CATALOGUE]:
        raise SystemExit("the catalogue and CraftableItems disagree: %s" %
                         sorted(set(members) ^ set(c[0] for c in CATALOGUE)))


def main():
    check_order()
    check_costs()
    phrases = {}
    pieces = []
    for kind, _tier, cost, builder, name, name_pl, text, text_pl in CATALOGUE:
        if builder is None:
            write("assets/prefabs/furniture/%s.json" % kind, bear_trap_prefab())
            piece = None
            pieces.append((kind, ([-0.7, 0, -0.7], [0.7, 0.3, 0.7])))
        else:
            piece = Piece()
            builder(piece)
            piece.settle()
            write("assets/models/furniture/%s.json" % kind, piece.model())
            write("assets/prefabs/furniture/%s.json" % kind, prefab(kind, piece, name))
            pieces.append((kind, piece.bounds))
            if piece.clips:
                write("assets/anims/furniture/%s.json" % kind, animator(kind, piece))
        write("assets/data/craftables/%s.json" % kind, record(kind, name, cost))
        icon(kind, piece)
        phrases[name] = {"English": name, "Polish": name_pl}
        phrases["Furniture" + kind] = {"English": text, "Polish": text_pl}
    write("assets/text/furniture.json", phrases)
    scene = lineup(pieces)
    write("assets/scenes/FurnitureLineup.json", scene)
    write("assets/scenes/FurnitureCamp.json", camp(scene))
    print("wrote %d pieces of furniture" % len(CATALOGUE))


# ------------------------------------------------------------------ icons
# Drawn from the model's own triangles: seen from the front right and above, flat-shaded
# by a light from the upper left, at twice the size and filtered down, with a pale rim so
# the outline reads on the dark window. An icon is drawn again only when its model (or
# this drawing code, by ICON_STYLE) changed: the model's fingerprint rides in the PNG.
ICON = 64
ICON_STYLE = "1"
VIEW_YAW, VIEW_PITCH = 32.0, 26.0


def norm(v):
    n = math.sqrt(sum(c * c for c in v)) or 1.0
    return [c / n for c in v]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def hexrgb(h):
    return [int(h[i:i + 2], 16) for i in (1, 3, 5)]


def render_icon(tris, size):
    a, e = math.radians(VIEW_YAW), math.radians(VIEW_PITCH)
    eye = [math.sin(a) * math.cos(e), math.sin(e), -math.cos(a) * math.cos(e)]
    f = [-c for c in eye]
    right = norm(cross([0, 1, 0], f))
    up = cross(f, right)
    light = norm([-0.45, 0.8, -0.4])
    proj = []
    for p0, p1, p2, look in tris:
        q = [(dot(p, right), dot(p, up), dot(p, f)) for p in (p0, p1, p2)]
        n = norm(cross([p1[i] - p0[i] for i in range(3)], [p2[i] - p0[i] for i in range(3)]))
        if dot(n, f) > 0:
            n = [-c for c in n]
        proj.append((q, n, look))
    us = [v[0] for q, _n, _l in proj for v in q]
    vs = [v[1] for q, _n, _l in proj for v in q]
    margin = size * 0.06
    span = max(max(us) - min(us), max(vs) - min(vs)) or 1.0
    k = (size - 2 * margin) / span
    cu, cv = (max(us) + min(us)) / 2, (max(vs) + min(vs)) / 2
    depth = [1e9] * (size * size)
    colour = [None] * (size * size)
    for q, n, (col, emit) in proj:
        pts = [((u - cu) * k + size / 2, size / 2 - (v - cv) * k, d) for u, v, d in q]
        (x0, y0, d0), (x1, y1, d1), (x2, y2, d2) = pts
        area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
        if abs(area) < 1e-9:
            continue
        lit = 0.42 + 0.75 * max(0.0, dot(n, light)) + 0.15 * max(0.0, -dot(n, f))
        base = hexrgb(col)
        if emit:
            shade_ = tuple(min(255, int(c * 1.1 + 30)) for c in base)
        else:
            shade_ = tuple(min(255, int((28 + c * 1.1) * lit)) for c in base)
        xa, xb = max(0, int(min(x0, x1, x2))), min(size - 1, int(max(x0, x1, x2)) + 1)
        ya, yb = max(0, int(min(y0, y1, y2))), min(size - 1, int(max(y0, y1, y2)) + 1)
        inv = 1.0 / area
        for y in range(ya, yb + 1):
            py = y + 0.5
            row = y * size
            for x in range(xa, xb + 1):
                px = x + 0.5
                w0 = ((x1 - px) * (y2 - py) - (x2 - px) * (y1 - py)) * inv
                w1 = ((x2 - px) * (y0 - py) - (x0 - px) * (y2 - py)) * inv
                w2 = 1.0 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                d = w0 * d0 + w1 * d1 + w2 * d2
                i = row + x
                if d < depth[i]:
                    depth[i] = d
                    colour[i] = shade_
    return colour


def icon_pixels(tris):
    big = ICON * 2
    colour = render_icon(tris, big)
    out = []
    for y in range(ICON):
        for x in range(ICON):
            acc, cover = [0, 0, 0], 0
            for dy in (0, 1):
                for dx in (0, 1):
                    c = colour[(2 * y + dy) * big + 2 * x + dx]
                    if c:
                        acc = [acc[i] + c[i] for i in range(3)]
                        cover += 1
            out.append((acc, cover))

    def pixel(x, y):
        acc, cover = out[y * ICON + x]
        if cover:
            return tuple(int(a / cover) for a in acc) + (int(255 * cover / 4),)
        for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if 0 <= x + ox < ICON and 0 <= y + oy < ICON and out[(y + oy) * ICON + x + ox][1]:
                return (236, 228, 210, 140)
        return (0, 0, 0, 0)
    return pixel


def png_with_note(path, w, h, pixel, note):
    """The shared PNG writer's bytes plus a text chunk holding the model's fingerprint."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"tEXt", b"model\0" + note.encode()) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def note_of(full):
    try:
        with open(full, "rb") as f:
            data = f.read()
    except OSError:
        return None
    at = data.find(b"tEXtmodel\0")
    if at < 0:
        return None
    length = struct.unpack(">I", data[at - 4:at])[0]
    return data[at + 10:at + 4 + length].decode(errors="replace"), data


def tris_of_model_file(name):
    """The triangles of a model written by another tool (the bear trap's), its parts
    nested under their parents."""
    with open(os.path.join(ROOT, "assets/models", name + ".json")) as f:
        model = json.load(f)
    p = Piece()
    frames = {}
    for part in model["parts"]:
        rot = rot_matrix(part.get("rotation", [0, 0, 0]))
        pos = part.get("position", [0, 0, 0])
        parent = frames.get(part.get("parent"))
        if parent:
            prot, ppos = parent
            pos = [a + b for a, b in zip(apply(prot, pos), ppos)]
            rot = mul(prot, rot)
        frames[part["name"]] = (rot, pos)
        if "primitive" not in part:
            continue
        m = mul(rot, rot_matrix(part.get("meshRotation", [0, 0, 0])))
        mat = part.get("material")
        look = model["materials"].get(mat, {}) if isinstance(mat, str) else (mat or {})
        p._icon_tris(part["primitive"], pos, part.get("meshScale", [1, 1, 1]), m, look)
    return p.tris


def icon(kind, piece):
    path = "assets/ui/furniture/%s.png" % kind
    tris = piece.tris if piece else tris_of_model_file("BearTrap")
    fingerprint = hashlib.sha256((ICON_STYLE + repr(tris)).encode()).hexdigest()[:32]
    full = os.path.join(ROOT, path)
    old = note_of(full)
    if old and old[0] == fingerprint:
        with open(full, "wb") as f:  # unchanged: the same bytes again
            f.write(old[1])
        return
    png_with_note(path, ICON, ICON, icon_pixels(tris), fingerprint)


if __name__ == "__main__":
    main()
