#!/usr/bin/env python3
"""Reads the includes of src/ and checks that the code stands in one order of rooms.

A room is a folder of src/ (main.cpp is a room of its own, the top). Rooms are listed from the
top down; an include may go to the same room or to a room further down, never up, and never
sideways between rooms that stand side by side. Within and across rooms, no unit (a .h with
its .cpp and .ui) may reach itself again through its includes.

    check-rooms.py SRC [--plant FROM:TO ...]

--plant adds an include that is not in the files (FROM includes TO, both relative to SRC), to
show that the check fails on it.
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
    ["toolkit"],   # the Windows toolkit's behaviour on Qt
]
RANK = {room: rank for rank, row in enumerate(ROOMS) for room in row}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def room_of(path):
    return path.parts[0] if len(path.parts) > 1 else path.name


def unit_of(path):
    return path.with_suffix("").as_posix()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("src")
    parser.add_argument("--plant", action="append", default=[])
    args = parser.parse_args()
    src = pathlib.Path(args.src)

    files = sorted(p.relative_to(src) for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    edges = []  # (from file, to file)
    for f in files:
        for target in INCLUDE.findall((src / f).read_text(encoding="utf-8")):
            if (src / target).is_file():  # generated ui_*.h and Qt's headers are not ours
                edges.append((f, pathlib.PurePosixPath(target)))
    for plant in args.plant:
        a, b = plant.split(":")
        edges.append((pathlib.PurePosixPath(a), pathlib.PurePosixPath(b)))

    faults = []
    for room in sorted({room_of(f) for f in files} - RANK.keys()):
        faults.append(f"room {room}/ has no place in the order of rooms (ROOMS in {__file__})")

    for a, b in edges:
        ra, rb = room_of(a), room_of(b)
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
