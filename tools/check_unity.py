#!/usr/bin/env python3
"""Checks that no two sources compiled in batches share a file-local name.

The platform and game libraries compile several sources as one unit (GN_UNITY in
CMakeLists.txt). A helper in an anonymous namespace, or a `static` one, is then seen by
the sources after it in the same unit: a second helper of the same name either fails to
compile or, when its parameters differ, quietly becomes an overload that a later source
may call instead of its own. Which sources share a unit shifts whenever a file is added,
so any two sources of one library must not share such a name unless one of them is
listed in GN_UNITY_ALONE (CMakeLists.txt), which keeps it a unit of its own.

Usage:
  check_unity.py REPO      check REPO/src/platform and REPO/src/game
  check_unity.py --self-test
"""
import os
import re
import sys
import tempfile

LIBRARIES = ["src/platform", "src/game"]

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
LITERAL = re.compile(r'R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
# A definition's name at the start of a line: a function (name followed by its
# parameters), a type, an alias or a variable.
FUNCTION = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:(?:static|inline|constexpr|const|"
                      r"\[\[\w+\]\])\s+)*[\w:<>,\*&\s]*?[\w>\*&]\s+[\*&]?(\w+)\s*\(")
TYPE = re.compile(r"^\s*(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)\s*(?:final\s*)?[:{]")
ALIAS = re.compile(r"^\s*using\s+(\w+)\s*=")
VARIABLE = re.compile(r"^\s*(?:(?:static|inline|constexpr|const|thread_local|"
                      r"\[\[\w+\]\])\s+)+[\w:<>,\*&\s]*?[\w>\*&]\s+[\*&]?(\w+)\s*(?:\[[^\]]*\]\s*)?[={]")
NOT_NAMES = {"if", "for", "while", "switch", "return", "sizeof", "operator", "catch"}


def file_local_names(text):
    """Names a source defines in an anonymous namespace or with `static` at file scope."""
    text = LITERAL.sub('""', COMMENT.sub("", text))
    names = set()
    depth = 0
    anonymous = []  # brace depths inside the anonymous namespaces that are open
    for line in text.split("\n"):
        in_anonymous = bool(anonymous) and depth == anonymous[-1]
        at_file_scope_static = line.lstrip().startswith("static ") and depth == 0
        if in_anonymous or at_file_scope_static:
            for pattern in (TYPE, ALIAS, FUNCTION, VARIABLE):
                m = pattern.match(line)
                if m and m.group(1) not in NOT_NAMES:
                    names.add(m.group(1))
                    break
        opens_anonymous = re.search(r"\bnamespace\s*\{", line)
        for ch in line:
            if ch == "{":
                depth += 1
            elif ch == "}":
                depth -= 1
                if anonymous and depth < anonymous[-1]:
                    anonymous.pop()
        if opens_anonymous:
            anonymous.append(depth)
    return names


def alone_sources(repo):
    """The sources GN_UNITY_ALONE in CMakeLists.txt keeps out of batches."""
    with open(os.path.join(repo, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"set\(GN_UNITY_ALONE\s+([^)]*)\)", f.read())
    return set(m.group(1).split()) if m else set()


def check(repo):
    alone = alone_sources(repo)
    faults = []
    for library in LIBRARIES:
        seen = {}  # name -> first source defining it
        root = os.path.join(repo, library)
        for folder, dirs, files in sorted(os.walk(root)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(".cpp"):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), repo).replace(os.sep, "/")
                if rel in alone:
                    continue
                with open(os.path.join(repo, rel), encoding="utf-8") as f:
                    for local in sorted(file_local_names(f.read())):
                        if local in seen:
                            faults.append(f"{rel}: file-local `{local}` is also defined in {seen[local]}; "
                                          "in one unit one would see the other's. Rename one, or add one "
                                          "to GN_UNITY_ALONE in CMakeLists.txt")
                        else:
                            seen[local] = rel
    return faults


def self_test():
    cases = [
        # (sources {path: text}, alone list, expected fault count)
        ({"src/game/a/A.cpp": "namespace {\nfloat Clamp(float v) { return v; }\n}\n",
          "src/game/b/B.cpp": "namespace {\ndouble Clamp(double v) {\n return v; }\n}\n"}, [], 1),
        ({"src/game/a/A.cpp": "namespace gn {\nnamespace {\nstruct Kit {};\n}\n}\n",
          "src/game/b/B.cpp": "namespace gn {\nnamespace {\nstruct Kit {\n};\n}\n}\n"}, [], 1),
        ({"src/platform/A.cpp": "static constexpr int kStep = 1;\n",
          "src/platform/x/B.cpp": "namespace {\nconstexpr int kStep = 2;\n}\n"}, [], 1),
        # Listed as alone: no fault.
        ({"src/game/a/A.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n",
          "src/game/b/B.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n"}, ["src/game/b/B.cpp"], 0),
        # Different libraries, members of a named namespace, calls and comments: no fault.
        ({"src/platform/A.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n",
          "src/game/B.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n",
          "src/game/C.cpp": "namespace gn {\nint Clamp(int v) { return v; }\n}\n"
                            "namespace {\n// int Clamp(int v);\nconst char* k = \"{\";\n"
                            "void F() {\n  Clamp(1);\n}\n}\n"}, [], 0),
    ]
    failed = 0
    for i, (sources, alone, expected) in enumerate(cases):
        with tempfile.TemporaryDirectory() as repo:
            for rel, text in sources.items():
                os.makedirs(os.path.dirname(os.path.join(repo, rel)), exist_ok=True)
                with open(os.path.join(repo, rel), "w", encoding="utf-8") as f:
                    f.write(text)
            with open(os.path.join(repo, "CMakeLists.txt"), "w", encoding="utf-8") as f:
                f.write("set(GN_UNITY_ALONE\n  " + " ".join(alone) + ")\n")
            faults = check(repo)
            if len(faults) != expected:
                failed += 1
                print(f"case {i}: expected {expected} fault(s), got {len(faults)}: {faults}")
    print("self-test:", "failed" if failed else "passed")
    return 1 if failed else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
