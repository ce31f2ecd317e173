#!/usr/bin/env python3
"""Checks that every #include "..." under src/ keeps to the layer and subsystem order.

The order, written once (the conventions page quotes this block):

  Layers, lowest first:  platform < game < app
    - platform never includes game or app;
    - game never includes app.

  Game subsystems (folders of src/game/), lowest first:
    frame < player < combat < zombies < spawning < arena
          < progression < crafting < adventure < survivors < shop
          < frontend < audio < services

  A file may include only from its own subsystem and lower ones. When a lower
  subsystem needs something of a higher one, it owns an event or a small seam
  interface and the higher one subscribes or installs itself; a plain data type
  that several subsystems need lives in the lowest of them.

Usage:
  check_includes.py REPO      check REPO/src; prints each fault as file:line: rule
  check_includes.py --self-test
"""
import os
import re
import sys
import tempfile

LAYERS = ["platform", "game", "app"]
SUBSYSTEMS = [
    "frame", "player", "combat", "zombies", "spawning", "arena",
    "progression", "crafting", "adventure", "survivors", "shop",
    "frontend", "audio", "services",
]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def place(rel):
    """(layer, subsystem) of a path relative to src/; subsystem is None outside game/."""
    parts = rel.split("/")
    layer = parts[0] if parts[0] in LAYERS else None
    subsystem = parts[1] if layer == "game" and len(parts) > 2 else None
    return layer, subsystem


def resolve(src_root, includer_rel, target):
    """The include's path relative to src/, or None for a header outside src/."""
    if target.split("/")[0] in LAYERS:
        return os.path.normpath(target)
    beside = os.path.normpath(os.path.join(os.path.dirname(includer_rel), target))
    if os.path.isfile(os.path.join(src_root, beside)):
        return beside
    return None


def rule_broken(includer_rel, target_rel):
    """The rule an include breaks, or None when it keeps to the order."""
    from_layer, from_sub = place(includer_rel)
    to_layer, to_sub = place(target_rel)
    if from_layer is None or to_layer is None:
        return None
    if LAYERS.index(to_layer) > LAYERS.index(from_layer):
        return "layer %s never includes %s" % (from_layer, to_layer)
    if from_layer == "game" and to_layer == "game":
        for sub, rel in ((from_sub, includer_rel), (to_sub, target_rel)):
            if sub is not None and sub not in SUBSYSTEMS:
                return "subsystem '%s' (%s) has no place in the order" % (sub, rel)
        if from_sub is None or to_sub is None:
            return None
        if SUBSYSTEMS.index(to_sub) > SUBSYSTEMS.index(from_sub):
            return "subsystem %s may not include the higher subsystem %s" % (from_sub, to_sub)
    return None


def check(src_root):
    faults = []
    for dirpath, dirnames, filenames in os.walk(src_root):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src_root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(src_root, rel, m.group(1))
                    if target is None:
                        continue
                    broken = rule_broken(rel, target)
                    if broken:
                        faults.append("src/%s:%d: includes \"%s\": %s" % (rel, number, m.group(1), broken))
    return faults


# (including file, include line, fault expected)
SELF_TEST_CASES = [
    ("platform/core/Event.h", "platform/core/Log.h", False),
    ("platform/core/Event.h", "game/frame/Item.h", True),
    ("platform/core/Event.h", "app/App.h", True),
    ("game/frame/Item.h", "platform/core/Event.h", False),
    ("game/frame/Item.h", "app/App.h", True),
    ("game/player/Player.h", "game/frame/Item.h", False),
    ("game/player/Player.h", "game/player/Other.h", False),
    ("game/player/Player.h", "game/combat/Gun.h", True),
    ("game/zombies/Zombie.cpp", "game/arena/Game.h", True),
    ("game/zombies/Zombie.cpp", "game/adventure/Rpg.h", True),
    ("game/arena/Game.cpp", "game/zombies/Zombie.h", False),
    ("game/services/Cloud.cpp", "game/frame/Item.h", False),
    ("game/frame/Item.cpp", "game/services/Cloud.h", True),
    ("game/zombies/Zombie.cpp", "../arena/Game.h", True),
    ("game/zombies/Zombie.cpp", "Local.h", False),
    ("game/attic/Old.h", "game/frame/Item.h", True),
    ("app/App.cpp", "game/services/Cloud.h", False),
    ("app/App.cpp", "SDL2/SDL.h", False),
]


def self_test():
    failures = []
    for includer, target, fault_expected in SELF_TEST_CASES:
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            for rel in (includer, os.path.normpath(os.path.join(os.path.dirname(includer), target))):
                path = os.path.join(src, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "a", encoding="utf-8") as f:
                    f.write("// fixture\n")
            with open(os.path.join(src, includer), "w", encoding="utf-8") as f:
                f.write('#pragma once\n#include <vector>\n#include "%s"\n' % target)
            faults = check(src)
            if bool(faults) != fault_expected:
                failures.append("%s including \"%s\": expected %s, got %s"
                                % (includer, target, "a fault" if fault_expected else "no fault",
                                   faults or "none"))
            elif faults and ":3:" not in faults[0]:
                failures.append("%s: fault names the wrong line: %s" % (includer, faults[0]))
    for failure in failures:
        print("self-test: " + failure)
    print("self-test: %d cases, %d failed" % (len(SELF_TEST_CASES), len(failures)))
    return 1 if failures else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    src = os.path.join(argv[1], "src")
    if not os.path.isdir(src):
        print("check_includes: no src/ folder in %s" % argv[1])
        return 2
    faults = check(src)
    for fault in faults:
        print(fault)
    print("check_includes: %d include(s) against the order" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
