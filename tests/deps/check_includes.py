#!/usr/bin/env python3
"""Checks the direction of dependencies between the libraries of the source tree.

    check_includes.py SRC            report every forbidden include below SRC; exit 1 if any
    check_includes.py --planted DIR  check the checker: every file below DIR that carries a line
                                     "// forbidden: <rule>" must be reported for that rule, and
                                     no other file may be reported
"""
import re
import sys
from pathlib import Path

# The library each source folder belongs to. app, wells and tables are one library: the main
# window's methods are defined across the three folders.
LIBRARY_OF = {
    "platform/core/excel": "platform_excel",
    "platform/core": "platform_core",
    "platform/vcl": "vcl",
    "app": "sys1",
    "wells": "sys1",
    "tables": "sys1",
    "unitcorr": "unitcorr",
    "multiwell": "multiwell",
    "layercorr": "layercorr",
    "layermatch": "layermatch",
    "gui": "gui",
}
# What each library may include from the project, besides itself. A subsystem reaches only
# earlier ones; the platform reaches no subsystem.
ALLOWED = {
    "platform_core": set(),
    "platform_excel": {"platform_core"},
    "vcl": {"platform_core"},
    "sys1": {"platform_core"},
    "unitcorr": {"platform_core", "sys1"},
    "multiwell": {"platform_core", "sys1", "unitcorr", "platform_excel"},
    "layercorr": {"platform_core", "sys1", "unitcorr"},
    "layermatch": {"platform_core", "sys1"},
    "gui": None,  # everything
}
# Headers of later subsystems that a window class may include: plain state members it holds.
STATE_HEADERS = {("app/form1_data.h", "unitcorr/match_state.h"),
                 ("app/form1_data.h", "unitcorr/neighbour_picking.h"),
                 ("app/form1_data.h", "layercorr/layer_corr_state.h"),
                 ("app/form1_data.h", "layermatch/single_layer_state.h")}
# Folders whose code may use Qt.
QT_ALLOWED = {"vcl", "gui"}
# Folders whose plain code, in the namespace named after the folder, must compile without a
# window class; a file that includes one holds only window methods and file-local helpers.
PLAIN = {"wells", "tables", "unitcorr", "multiwell", "layercorr", "layermatch"}
# The window classes: the data classes of the six windows, the multi-well ones in the folders
# of their features.
WINDOW_CLASS = re.compile(r'^(app|multiwell/\w+)/form\d_data\.h$')

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r'^(Q[A-Za-z]|Qt|q[a-z]+\.h$)')
SOURCE = {".h", ".hpp", ".cpp", ".cc"}


def library_of(path):
    """The library of a path below src, by its longest folder prefix; None outside the project."""
    parts = Path(path).parts
    for depth in (3, 2, 1):
        library = LIBRARY_OF.get("/".join(parts[:depth])) if len(parts) > depth else None
        if library:
            return library
    return None


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def violations(root):
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE or not path.is_file():
            continue
        rel = path.relative_to(root)
        library = library_of(rel)
        if library is None:
            continue
        folder = rel.parts[0]
        code = strip_comments(path.read_text(encoding="utf-8", errors="replace"))
        includes = INCLUDE.findall(code)
        window = False
        for bracket, name in includes:
            if QT_HEADER.match(name) and library not in QT_ALLOWED:
                found.append((rel, "qt", f"{library} must not use Qt: <{name}>"))
            target = library_of(name) if bracket == '"' else None
            if (target and target != library and ALLOWED[library] is not None
                    and target not in ALLOWED[library]
                    and (rel.as_posix(), name) not in STATE_HEADERS):
                found.append((rel, "direction", f"{library} must not include {name}"))
            if WINDOW_CLASS.match(name):
                window = True
        if folder in PLAIN and window:
            opens_namespace = re.search(r'^\s*namespace\s+' + re.escape(folder) + r'\b', code, re.M)
            if opens_namespace:
                found.append((rel, "plain", f"the plain code of {folder} (namespace {folder}) must not include a window class"))
    return found


def main(argv):
    if len(argv) == 3 and argv[1] == "--planted":
        root = Path(argv[2])
        reported = {(rel, rule) for rel, rule, _ in violations(root)}
        expected = set()
        for path in root.rglob("*"):
            if path.suffix in SOURCE:
                for rule in re.findall(r'// forbidden: (\w+)', path.read_text(encoding="utf-8")):
                    expected.add((path.relative_to(root), rule))
        ok = reported == expected and expected
        for rel, rule in sorted(expected - reported):
            print(f"not reported: {rel} ({rule})")
        for rel, rule in sorted(reported - expected):
            print(f"reported wrongly: {rel} ({rule})")
        print(f"{len(expected)} planted includes, {len(reported & expected)} reported")
        return 0 if ok else 1
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = violations(Path(argv[1]))
    for rel, _, message in found:
        print(f"{rel}: {message}")
    print(f"{len(found)} forbidden includes")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
