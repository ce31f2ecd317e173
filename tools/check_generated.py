#!/usr/bin/env python3
"""Every asset file has one owner: a generator in tools/ or a person, never both.

Runs each asset generator (tools/gen_*.py) on its own pass over a scratch copy of the
tree and fails when
  - a generator writes a file that is not among its declared OUTPUTS, or a pattern of
    its OUTPUTS matches nothing it writes;
  - two generators write the same file;
  - a committed file matches a generator's OUTPUTS but the generator no longer writes it;
  - what a generator writes differs from what is committed (the file was edited by hand,
    or the generator drifted), or was never committed;
  - a scene, scene part or prefab does not say who owns it: a generated one names its
    tool in its "comment", a hand-made one's "comment" starts with "Hand-made".

A generator declares OUTPUTS = [...] at its top level: paths from the checkout, with
glob patterns (fnmatch: "*" also crosses "/") for families of files.

Usage: tools/check_generated.py [REPO]   (REPO defaults to this file's checkout)"""
import ast
import filecmp
import fnmatch
import json
import os
import shutil
import subprocess
import sys
import tempfile

# What the generators read and write, relative to the checkout.
TREES = ["assets", os.path.join("tests", "scenes")]
# Files in these folders must say who owns them.
MARKED = ["assets/scenes/", "assets/prefabs/"]
UNTOUCHED = 1_000_000_000  # the time every scratch file is set to before a generator runs


def files_under(root):
    out = set()
    for tree in TREES:
        for d, _, names in os.walk(os.path.join(root, tree)):
            for n in names:
                out.add(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/"))
    return out


def declared_outputs(path):
    """The generator's OUTPUTS list, read without running it."""
    with open(path) as f:
        tree = ast.parse(f.read(), path)
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(isinstance(t, ast.Name) and t.id == "OUTPUTS" for t in node.targets):
            value = ast.literal_eval(node.value)
            if isinstance(value, list) and all(isinstance(p, str) for p in value):
                return value
    return None


def owned(path, patterns):
    return any(fnmatch.fnmatchcase(path, p) for p in patterns)


def comment_of(full):
    try:
        with open(full) as f:
            doc = json.load(f)
    except (OSError, ValueError):
        return None
    c = doc.get("comment") if isinstance(doc, dict) else None
    return c if isinstance(c, str) else None


def check(repo):
    """Returns the list of problems (empty when everything holds) and the generator names."""
    problems = []
    generators = sorted(n for n in os.listdir(os.path.join(repo, "tools")) if n.startswith("gen_") and n.endswith(".py"))
    committed = files_under(repo)
    writers = {}  # file -> generators that wrote it
    outputs = {}
    with tempfile.TemporaryDirectory(prefix="gn-generated-") as scratch:
        shutil.copytree(os.path.join(repo, "tools"), os.path.join(scratch, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        for tree in TREES:
            if os.path.isdir(os.path.join(repo, tree)):
                shutil.copytree(os.path.join(repo, tree), os.path.join(scratch, tree))
        for g in generators:
            tool = "tools/" + g
            patterns = declared_outputs(os.path.join(repo, "tools", g))
            if patterns is None:
                problems.append(f"{tool}: declares no OUTPUTS list of the files it writes")
                patterns = []
            outputs[g] = patterns
            for p in files_under(scratch):
                os.utime(os.path.join(scratch, p), (UNTOUCHED, UNTOUCHED))
            run = subprocess.run([sys.executable, os.path.join(scratch, "tools", g)], cwd=scratch,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                problems.append(f"{tool} failed ({run.returncode}):\n{run.stderr}")
                continue
            written = sorted(p for p in files_under(scratch)
                             if os.stat(os.path.join(scratch, p)).st_mtime != UNTOUCHED)
            for p in written:
                writers.setdefault(p, []).append(g)
                if not owned(p, patterns):
                    problems.append(f"{p}: written by {tool} but not among its OUTPUTS")
            for pattern in patterns:
                if not any(fnmatch.fnmatchcase(p, pattern) for p in written):
                    problems.append(f"{tool}: OUTPUTS lists {pattern}, which it does not write")
            for p in sorted(committed):
                if owned(p, patterns) and p not in written:
                    problems.append(f"{p}: among the OUTPUTS of {tool}, which no longer writes it (delete it?)")
        for p, gs in sorted(writers.items()):
            if len(gs) > 1:
                problems.append(f"{p}: written by {' and '.join('tools/' + g for g in gs)}; a file has one owner")
            tool = "tools/" + gs[0]
            if p not in committed:
                problems.append(f"{p}: written by {tool} but not committed")
            elif not filecmp.cmp(os.path.join(repo, p), os.path.join(scratch, p), shallow=False):
                problems.append(f"{p}: differs from what {tool} writes; change the generator, not its output")
    for p in sorted(committed):
        if not p.endswith(".json") or not any(p.startswith(m) for m in MARKED):
            continue
        c = comment_of(os.path.join(repo, p))
        if p in writers:
            if c is None or f"tools/{writers[p][0]}" not in c:
                problems.append(f"{p}: its \"comment\" should name tools/{writers[p][0]}, which writes it")
            elif c.startswith("Hand-made"):
                problems.append(f"{p}: says it is hand-made, but tools/{writers[p][0]} writes it")
        elif c is None or not c.startswith("Hand-made"):
            problems.append(f"{p}: no tool writes it, so its \"comment\" should start with \"Hand-made\"")
    return problems, generators


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems, generators = check(repo)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} problem(s); run {', '.join('tools/' + g for g in generators)} and commit the result",
              file=sys.stderr)
        return 1
    print(f"{len(generators)} generators reproduce the committed assets, each writing only its own files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
