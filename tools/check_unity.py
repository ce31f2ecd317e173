#!/usr/bin/env python3
"""Checks that no two sources compiled in batches share a file-local name.

The platform and game libraries compile several sources as one unit (GN_UNITY in
CMakeLists.txt). A helper in an anonymous namespace, or a `static` one, is then seen by
the sources after it in the same unit: a second helper of the same name either fails to
compile or, when its parameters differ, quietly becomes an overload that a later source
may call instead of its own. Which sources share a unit shifts whenever a file is added,
so any two sources of one library (or of one test folder, which is one test program) must
not share such a name unless one of them is listed in GN_UNITY_ALONE (CMakeLists.txt, or
tests/CMakeLists.txt for a test), which keeps it a unit of its own.

Usage:
  check_unity.py REPO      check REPO/src/platform, REPO/src/game and each folder of REPO/tests
  check_unity.py --self-test
"""
import os
import re
import sys
import tempfile

LIBRARIES = ["src/platform", "src/game"]
# Each folder of tests/ is one test program, compiled in batches the same way.
TESTS = "tests"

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
NOT_NAMES = {"if", "for", "while", "switch", "return", "sizeof", "operator", "catch",
             # The test framework's printer hook: one overload per printed type is its design.
             "PrintTo"}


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
    """The sources GN_UNITY_ALONE (CMakeLists.txt, tests/CMakeLists.txt) keeps out of batches,
    relative to the repository."""
    alone = set()
    for folder in ("", TESTS):
        path = os.path.join(repo, folder, "CMakeLists.txt")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            m = re.search(r"set\(GN_UNITY_ALONE\s+([^)]*)\)", f.read())
        if m:
            alone |= {os.path.join(folder, rel).replace(os.sep, "/") for rel in m.group(1).split()}
    return alone


def units(repo):
    """Lists of sources (relative to the repository) that may share units: each library,
    and each test folder."""
    groups = []
    for library in LIBRARIES:
        group = []
        for folder, dirs, files in sorted(os.walk(os.path.join(repo, library))):
            dirs.sort()
            group += [os.path.join(folder, n) for n in sorted(files) if n.endswith(".cpp")]
        groups.append(group)
    for folder, dirs, files in sorted(os.walk(os.path.join(repo, TESTS))):
        dirs.sort()
        groups.append([os.path.join(folder, n) for n in sorted(files) if n.endswith(".cpp")])
    return [[os.path.relpath(p, repo).replace(os.sep, "/") for p in g] for g in groups if g]


def check(repo):
    alone = alone_sources(repo)
    faults = []
    for group in units(repo):
        seen = {}  # name -> first source defining it
        for rel in group:
            if rel in alone:
                continue
            with open(os.path.join(repo, rel), encoding="utf-8") as f:
                for local in sorted(file_local_names(f.read())):
                    if local in seen:
                        faults.append(f"{rel}: file-local `{local}` is also defined in {seen[local]}; "
                                      "in one unit one would see the other's. Rename one, or add one "
                                      "to GN_UNITY_ALONE in CMakeLists.txt (tests/CMakeLists.txt for a test)")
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
        # Two tests of one folder, but not of two folders.
        ({"tests/platform/physics/A_test.cpp": "namespace {\nconstexpr float kStep = 0.02f;\n}\n",
          "tests/platform/physics/B_test.cpp": "namespace {\nconstexpr float kStep = 0.01f;\n}\n",
          "tests/platform/core/C_test.cpp": "namespace {\nconstexpr float kStep = 0.01f;\n}\n"}, [], 1),
        ({"src/platform/A.cpp": "static constexpr int kStep = 1;\n",
          "src/platform/x/B.cpp": "namespace {\nconstexpr int kStep = 2;\n}\n"}, [], 1),
        # Listed as alone: no fault.
        ({"src/game/a/A.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n",
          "src/game/b/B.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n"}, ["src/game/b/B.cpp"], 0),
        ({"tests/game/A_test.cpp": "namespace {\nstruct Kit {};\n}\n",
          "tests/game/B_test.cpp": "namespace {\nstruct Kit {};\n}\n"}, ["tests/game/B_test.cpp"], 0),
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
            os.makedirs(os.path.join(repo, TESTS), exist_ok=True)
            for folder in ("", TESTS):
                listed = [os.path.relpath(a, folder or ".") for a in alone if a.startswith(folder)]
                with open(os.path.join(repo, folder, "CMakeLists.txt"), "w", encoding="utf-8") as f:
                    f.write("set(GN_UNITY_ALONE\n  " + " ".join(listed) + ")\n")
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
