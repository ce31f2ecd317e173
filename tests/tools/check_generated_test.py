#!/usr/bin/env python3
"""tools/check_generated.py on a small checkout of two generators and a hand-made scene:
the clean tree passes, and each way a file can lose its single owner is named."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_generated.py")


def generator(outputs, files):
    """Source of a generator declaring `outputs` and writing `files` ({path: document})."""
    return f'''import json, os
OUTPUTS = {outputs!r}
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
for path, doc in {files!r}.items():
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f)
'''


A_FILES = {"assets/scenes/parts/Yard.json": {"comment": "Written by tools/gen_a.py.", "objects": []},
           "assets/models/a/Crate.json": {"parts": []}, "assets/models/a/Lamp.json": {"parts": []}}
B_FILES = {"assets/prefabs/ui/Hud.json": {"comment": "Written by tools/gen_b.py.", "name": "HUD"}}
HAND = {"comment": "Hand-made: the yard and the HUD.", "objects": [{"part": "parts/Yard"}]}


class Fixture:
    def __init__(self, root):
        self.root = root
        self.gens = {"gen_a.py": (["assets/scenes/parts/Yard.json", "assets/models/a/*.json"], dict(A_FILES)),
                     "gen_b.py": (["assets/prefabs/ui/*.json"], dict(B_FILES))}

    def put(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)

    def build(self):
        """Writes the generators, runs them once as their author would, and the hand-made scene."""
        os.makedirs(os.path.join(self.root, "tools"), exist_ok=True)
        shutil.copy(CHECKER, os.path.join(self.root, "tools", "check_generated.py"))
        for name, (outputs, files) in self.gens.items():
            self.put(f"tools/{name}", generator(outputs, files))
            for path, doc in files.items():
                self.put(path, json.dumps(doc))
        self.put("assets/scenes/Main.json", json.dumps(HAND))

    def check(self):
        run = subprocess.run([sys.executable, os.path.join(self.root, "tools", "check_generated.py"), self.root],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        return run.returncode, run.stderr


def hand_edit_generated(f):
    f.put("assets/models/a/Crate.json", json.dumps({"parts": [{"name": "Lid"}]}))


def write_outside_outputs(f):
    f.gens["gen_a.py"][1]["assets/models/Stray.json"] = {"parts": []}


def two_writers(f):
    f.gens["gen_b.py"][1]["assets/models/a/Lamp.json"] = {"parts": []}
    f.gens["gen_b.py"][0].append("assets/models/a/Lamp.json")


def stale_output(f):
    f.put("assets/models/a/Old.json", json.dumps({"parts": []}))


def unmarked_hand_made(f):
    f.put("assets/prefabs/Door.json", json.dumps({"name": "Door"}))


def generated_without_its_tool(f):
    f.gens["gen_b.py"][1]["assets/prefabs/ui/Hud.json"] = {"comment": "The HUD.", "name": "HUD"}


def generated_claiming_hand_made(f):
    f.gens["gen_b.py"][1]["assets/prefabs/ui/Hud.json"] = {"comment": "Hand-made by tools/gen_b.py", "name": "HUD"}


def pattern_matching_nothing(f):
    f.gens["gen_b.py"][0].append("assets/prefabs/windows/*.json")


def no_outputs_list(f):
    f.put("tools/gen_b.py", generator([], B_FILES).replace("OUTPUTS = []", "TARGETS = []"))


def uncommitted_output(f):
    os.remove(os.path.join(f.root, "assets/models/a/Lamp.json"))


# (what goes wrong, what the check says, whether it happens after the tree was committed
# or in the generator before its author ran it and committed the result)
AFTER, BEFORE = True, False
CASES = [
    (hand_edit_generated, "assets/models/a/Crate.json: differs from what tools/gen_a.py writes", AFTER),
    (write_outside_outputs, "assets/models/Stray.json: written by tools/gen_a.py but not among its OUTPUTS", BEFORE),
    (two_writers, "assets/models/a/Lamp.json: written by tools/gen_a.py and tools/gen_b.py", BEFORE),
    (stale_output, "assets/models/a/Old.json: among the OUTPUTS of tools/gen_a.py, which no longer writes it", AFTER),
    (unmarked_hand_made, "assets/prefabs/Door.json: no tool writes it, so its \"comment\" should start with \"Hand-made\"",
     AFTER),
    (generated_without_its_tool, "assets/prefabs/ui/Hud.json: its \"comment\" should name tools/gen_b.py", BEFORE),
    (generated_claiming_hand_made, "assets/prefabs/ui/Hud.json: says it is hand-made, but tools/gen_b.py writes it",
     BEFORE),
    (pattern_matching_nothing, "tools/gen_b.py: OUTPUTS lists assets/prefabs/windows/*.json, which it does not write",
     BEFORE),
    (no_outputs_list, "tools/gen_b.py: declares no OUTPUTS list", AFTER),
    (uncommitted_output, "assets/models/a/Lamp.json: written by tools/gen_a.py but not committed", AFTER),
]


class CheckGenerated(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="gn-check-generated-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_a_tree_where_every_file_has_one_owner_passes(self):
        f = Fixture(self.dir)
        f.build()
        code, err = f.check()
        self.assertEqual(code, 0, err)

    def test_each_lost_owner_is_named(self):
        for change, message, after in CASES:
            with self.subTest(change.__name__):
                root = os.path.join(self.dir, change.__name__)
                f = Fixture(root)
                if after:
                    f.build()
                    change(f)
                else:
                    change(f)
                    f.build()
                code, err = f.check()
                self.assertEqual(code, 1, err)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
