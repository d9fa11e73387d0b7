#!/usr/bin/env python3
"""Reads the includes of src/ and checks that the code stands in one order of rooms.

A room is a folder of src/ (main.cpp is a room of its own, the top); the toolkit is a floor of
rooms, its folders. Rooms are listed from the top down; an include may go to the same room or
to a room further down, never up, and never sideways between rooms that stand side by side.
Within and across rooms, no unit (a .h with its .cpp and .ui) may reach itself again through
its includes.

The platform room is the bottom, and a narrow one: what speaks the system beneath Qt (POSIX,
X11, Wayland, the platform plugin's name) is written only there, and the rooms above include
only its one interface, platform/platform.h.

    check-rooms.py SRC [--plant FROM:TO ...]

--plant adds an include that is not in the files (FROM includes TO, both relative to SRC, or
TO a system header written as <name>), to show that the check fails on it.
"""
import argparse
import pathlib
import re
import sys

# Top to bottom. Rooms in one row stand side by side.
ROOMS = [
    ["main.cpp"],  # the program: starts the application and its start-up list
    ["shell"],     # the start-up list, the application's set-up, the main window
    ["menus"],     # the menu bar and its tables
    ["chat", "dialogs"],  # the status, channel and channel central windows; the dialogs
    ["common"],    # what every window uses: show help and the info window, demo endpoints
    # The Windows toolkit's behaviour on Qt, in rooms as Qt's widgets module keeps its own:
    ["toolkit/accessible"],  # what a screen reader needs beyond Qt's own
    ["toolkit/kernel"],      # forms, events, keys, handler tables
    ["toolkit/widgets"],     # the controls
    ["toolkit/styles"],      # the look, the type, the scale
    ["toolkit/util"],        # the Qt behaviour we lean on beyond its documented API
    ["platform"],  # the system beneath Qt, behind platform/platform.h
]
# Rooms that hold only rooms: a file directly in one has no place.
FLOORS = {"toolkit"}
# The one file of the platform room that the rooms above may include.
PLATFORM_INTERFACE = "platform/platform.h"
# What speaks the system itself, allowed only in the platform room.
SYSTEM = re.compile(
    r'^\s*#\s*include\s+<((?:xcb|X11|sys|wayland|linux)/[^>]+|wayland-[^>]+|unistd\.h|poll\.h|netdb\.h'
    r'|fcntl\.h|windows\.h)>'
    r'|\bQNativeInterface\b|\bplatformName\(\)', re.MULTILINE)
RANK = {room: rank for rank, row in enumerate(ROOMS) for room in row}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
# A form's custom controls: its generated ui_*.h includes these.
UI_HEADER = re.compile(r"<header>([^<]+)</header>")


def room_of(path):
    if len(path.parts) > 2 and path.parts[0] in FLOORS:
        return "/".join(path.parts[:2])
    return path.parts[0] if len(path.parts) > 1 else path.name


def unit_of(path):
    return path.with_suffix("").as_posix()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("src")
    parser.add_argument("--plant", action="append", default=[])
    args = parser.parse_args()
    src = pathlib.Path(args.src)

    files = sorted(p.relative_to(src) for p in src.rglob("*") if p.suffix in (".h", ".cpp", ".ui"))
    planted_system = {}
    for plant in list(args.plant):
        a, b = plant.split(":")
        if b.startswith("<"):
            planted_system.setdefault(pathlib.PurePosixPath(a), []).append(f"#include {b}\n")
            args.plant.remove(plant)
    edges = []  # (from file, to file)
    faults = []
    for f in files:
        text = (src / f).read_text(encoding="utf-8") + "".join(planted_system.get(f, []))
        for target in (UI_HEADER if f.suffix == ".ui" else INCLUDE).findall(text):
            if (src / target).is_file():  # generated ui_*.h and Qt's headers are not ours
                edges.append((f, pathlib.PurePosixPath(target)))
        if room_of(f) != "platform":
            for m in SYSTEM.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                faults.append(f"system beneath Qt outside the platform room: {f}:{line} "
                              f"speaks {m.group(0).strip()}")
    for plant in args.plant:
        a, b = plant.split(":")
        edges.append((pathlib.PurePosixPath(a), pathlib.PurePosixPath(b)))
    for room in sorted({room_of(f) for f in files} - RANK.keys()):
        faults.append(f"room {room}/ has no place in the order of rooms (ROOMS in {__file__})")

    for a, b in edges:
        ra, rb = room_of(a), room_of(b)
        if rb == "platform" and ra != rb and b.as_posix() != PLATFORM_INTERFACE:
            faults.append(f"platform file included from above: {a} ({ra}) includes {b}; "
                          f"the rooms above see only {PLATFORM_INTERFACE}")
        if ra == rb or ra not in RANK or rb not in RANK:
            continue
        if RANK[ra] > RANK[rb]:
            faults.append(f"upward include: {a} ({ra}) includes {b} ({rb}), a room above it")
        elif RANK[ra] == RANK[rb]:
            faults.append(f"sideways include: {a} ({ra}) includes {b} ({rb}), a room beside it")

    # Circles between units: strongly connected components of more than one unit.
    graph = {}
    for a, b in edges:
        ua, ub = unit_of(a), unit_of(b)
        if ua != ub:
            graph.setdefault(ua, set()).add(ub)
            graph.setdefault(ub, set())
    index, low, stack, on_stack, circles = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    for component in circles:
        faults.append("circle of units: " + " -> ".join(component))

    if faults:
        for fault in faults:
            print(fault)
        print(f"{len(faults)} fault(s) in the order of rooms")
        return 1
    print(f"{len(files)} files, {len(edges)} includes between them: every include goes to its "
          "own room or one below, and no unit reaches itself again")
    return 0


if __name__ == "__main__":
    sys.exit(main())
