#!/usr/bin/env python3
"""Writes the board files content/board-*.json from the maps below.

A map is drawn row by row from the top of the board (positive z) down, one character per cell:

  .  a cell            ^  an upper exit (leaves towards positive z)   v  a lower exit (negative z)
  #  a hole, no cell   >  a right exit (positive x)                    <  a left exit (negative x)

Cells are 9 units apart and centred on the origin; they are numbered row by row from the top, holes skipped;
each column lists its cells from the bottom up, the way new cars come in from beyond the top. Colours, radii
and sizes are board.json's, so every board plays and looks the same apart from its shape.

  tools/boards.py [--content content]
"""
import argparse
import json
import os

SPACING = 9.0
KINDS = {".": "Normal", "^": "UpperExit", "v": "LowerExit", ">": "RightExit", "<": "LeftExit"}

BOARDS = {
    "board-wide.json": ("Wide", [
        "......",
        "<....>",
        "......",
        "<....>",
        "......",
    ]),
    "board-tower.json": ("Tower", [
        ".^^.",
        "....",
        "....",
        "<..>",
        "....",
        "....",
        ".vv.",
    ]),
    "board-ring.json": ("Ring", [
        "..^^..",
        "......",
        "<.##.>",
        "..##..",
        "<.##.>",
        "......",
        "..vv..",
    ]),
    "board-cross.json": ("Cross", [
        "#^..^#",
        "#....#",
        "<....>",
        "......",
        "<....>",
        "#....#",
        "#v..v#",
    ]),
    "board-steps.json": ("Steps", [
        "###^.^",
        "##....",
        "#^...>",
        "^.....",
        "......",
        ".....>",
        ".vv...",
    ]),
}


def board_file(name, rows, classic):
    height, width = len(rows), max(len(r) for r in rows)
    cells, index = [], {}
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == "#":
                continue
            x = (c - (width - 1) / 2) * SPACING
            z = ((height - 1) / 2 - r) * SPACING
            index[(r, c)] = len(cells)
            cells.append({"kind": KINDS[ch], "position": [x, z]})
    columns = []
    for c in range(width):
        column = [index[(r, c)] for r in reversed(range(height)) if (r, c) in index]
        if column:
            columns.append(column)
    out = {"name": name}
    for key in ("cellSpacing", "probeRadius", "centreRadius", "linkRadius", "pressTargetSize", "carColors",
                "lineColors", "gridIndicationColors"):
        out[key] = classic[key]
    out["cells"] = cells
    out["columns"] = columns
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "content"))
    args = parser.parse_args()
    with open(os.path.join(args.content, "board.json")) as f:
        classic = json.load(f)
    for file, (name, rows) in BOARDS.items():
        with open(os.path.join(args.content, file), "w") as f:
            json.dump(board_file(name, rows, classic), f, indent=1)
            f.write("\n")
        print(f"{file}: {name}, {sum(ch != '#' for row in rows for ch in row)} cells")


if __name__ == "__main__":
    main()
