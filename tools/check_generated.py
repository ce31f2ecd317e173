#!/usr/bin/env python3
"""Runs every asset generator in tools/ on a scratch copy of the tree and fails if the
output differs from what is committed. Some files are written by more than one tool
(the arena scene) or hold hand-made parts beside generated ones; a generator that
drifts from its output, or wipes someone else's part, shows up here instead of on
the next regeneration.

Usage: tools/check_generated.py [REPO]   (REPO defaults to this file's checkout)"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

# What the generators read and write, relative to the checkout.
TREES = ["assets", os.path.join("tests", "scenes")]


def files_under(root):
    out = set()
    for tree in TREES:
        for d, _, names in os.walk(os.path.join(root, tree)):
            for n in names:
                out.add(os.path.relpath(os.path.join(d, n), root))
    return out


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    generators = sorted(n for n in os.listdir(os.path.join(repo, "tools")) if n.startswith("gen_") and n.endswith(".py"))
    with tempfile.TemporaryDirectory(prefix="gn-generated-") as scratch:
        shutil.copytree(os.path.join(repo, "tools"), os.path.join(scratch, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        for tree in TREES:
            shutil.copytree(os.path.join(repo, tree), os.path.join(scratch, tree))
        for g in generators:
            run = subprocess.run([sys.executable, os.path.join(scratch, "tools", g)], cwd=scratch,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                print(f"tools/{g} failed ({run.returncode}):\n{run.stderr}", file=sys.stderr)
                return 1
        before, after = files_under(repo), files_under(scratch)
        changed = sorted(p for p in before & after if not filecmp.cmp(os.path.join(repo, p), os.path.join(scratch, p), shallow=False))
        added = sorted(after - before)
        for p in changed:
            print(f"{p}: differs from what the generators write", file=sys.stderr)
        for p in added:
            print(f"{p}: written by a generator but not committed", file=sys.stderr)
        if changed or added:
            print(f"run {', '.join('tools/' + g for g in generators)} and commit the result", file=sys.stderr)
            return 1
    print(f"{len(generators)} generators reproduce the committed assets")
    return 0


if __name__ == "__main__":
    sys.exit(main())
