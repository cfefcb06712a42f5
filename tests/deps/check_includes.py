#!/usr/bin/env python3
"""Checks the direction of dependencies between the source folders.

    check_includes.py SRC            report every forbidden include below SRC; exit 1 if any
    check_includes.py --planted DIR  check the checker: every file below DIR that carries a line
                                     "// forbidden: <rule>" must be reported for that rule, and
                                     no other file may be reported
"""
import re
import sys
from pathlib import Path

# What each folder may include from the project, besides itself. A subsystem reaches only
# earlier ones; the platform reaches no subsystem.
SYS1 = {"platform/core", "app", "wells", "tables"}
ALLOWED = {
    "platform/core": {"platform/core"},
    "platform/excel": {"platform/core", "platform/excel"},
    "platform/vcl": {"platform/core", "platform/vcl"},
    "app": SYS1,
    "wells": SYS1,
    "tables": SYS1,
    "unitcorr": SYS1 | {"unitcorr"},
    "multiwell": SYS1 | {"unitcorr", "multiwell", "platform/excel"},
    "layercorr": SYS1 | {"unitcorr", "layercorr"},
    "layermatch": SYS1 | {"layermatch"},
    "gui": None,  # everything
}
# Headers of later subsystems that a window class may include: plain state members it holds.
STATE_HEADERS = {("app/form1_data.h", "unitcorr/match_state.h")}
# Folders whose code may use Qt.
QT_ALLOWED = {"platform/vcl", "gui"}
# Folders whose plain code, in the namespace named after the folder, must compile without a
# window class; a file that includes one holds only window methods and file-local helpers.
PLAIN = {"wells", "tables", "unitcorr", "multiwell", "layercorr", "layermatch"}
# The window classes: the data classes of the six windows.
WINDOW_CLASS = re.compile(r'^(app|multiwell)/form\d_data\.h$')

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r'^(Q[A-Za-z]|Qt|q[a-z]+\.h$)')
SOURCE = {".h", ".hpp", ".cpp", ".cc"}


def folder_of(rel):
    parts = rel.parts
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def target_folder(path):
    parts = Path(path).parts
    if not parts:
        return None
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if parts[0] in ALLOWED else None


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def violations(root):
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE or not path.is_file():
            continue
        rel = path.relative_to(root)
        folder = folder_of(rel)
        if folder not in ALLOWED:
            continue
        code = strip_comments(path.read_text(encoding="utf-8", errors="replace"))
        includes = INCLUDE.findall(code)
        window = False
        for bracket, name in includes:
            if QT_HEADER.match(name) and folder not in QT_ALLOWED:
                found.append((rel, "qt", f"{folder} must not use Qt: <{name}>"))
            target = target_folder(name) if bracket == '"' else None
            if (target and ALLOWED[folder] is not None and target not in ALLOWED[folder]
                    and (rel.as_posix(), name) not in STATE_HEADERS):
                found.append((rel, "direction", f"{folder} must not include {name}"))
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
