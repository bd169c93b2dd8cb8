#!/usr/bin/env python3
"""Drafts content/levels.json: the first 36 records as they were, then new ones up to 200 on the new boards,
each with its target win rate. The move budgets drafted here are first guesses; `tools/levels.py tune` sets
them from measurement.

  tools/draft_levels.py [--content content] [--count 200]

The target (docs/levels.md): a gentle start over the first 20 levels, then cycles of ten: a few levels that
grow harder, a relief level, a few more and a hard one at the end of each cycle; every cycle a little harder
than the last. The last cycle eases into the gentle start, so the wrap to level 1 is one more relief step.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels as tool  # noqa: E402

KEPT = 36
GENTLE = 20
CYCLE = 10
# Per place in a cycle of ten, points above (+) or below (-) the cycle's base rate.
SAW = [10, 4, 0, -5, 12, 2, -3, -8, 8, -24]
# The boards after the first 36 records, each for a run of four levels in turn.
BOARDS = ["board-wide.json", "board-ring.json", "board-tower.json", "board.json", "board-cross.json",
          "board-steps.json"]
RUN = 4
# Goal kinds in turn: one colour, two colours, any colour, any plus a colour, three colours, all five.
COLOURS = ["carColorRequiredRed", "carColorRequiredBlue", "carColorRequiredPurple", "carColorRequiredGreen",
           "carColorRequiredYellow"]


def target(level, count):
    """Target win rate (per cent) of a 1-based level."""
    if level <= GENTLE:
        return round(98 - 13 * (level - 1) / (GENTLE - 1))
    cycle, place = divmod(level - GENTLE - 1, CYCLE)
    cycles = (count - GENTLE) // CYCLE
    base = 76 - 12 * cycle / max(1, cycles - 1)
    rate = base + SAW[place]
    tail = count - level  # the last levels ease back toward level 1's rate
    if tail < 6:
        rate = max(rate, 96 - 5 * tail)
    return int(round(min(98, max(30, rate))))


def goals(level):
    """A goal record for a new level: the kind turns with the level; sizes grow over the levels."""
    kind = level % 6
    grow = (level - KEPT) / 164  # 0 to 1 over the new levels
    c = [COLOURS[(level * 2 + k) % 5] for k in range(5)]
    size = lambda lo, hi: int(round(lo + (hi - lo) * grow))
    if kind == 0:
        return {c[0]: size(10, 18)}
    if kind == 1:
        return {c[0]: size(7, 13), c[1]: size(7, 13)}
    if kind == 2:
        return {"anyCarColorRequired": size(40, 70)}
    if kind == 3:
        return {"anyCarColorRequired": size(30, 50), c[0]: size(7, 12)}
    if kind == 4:
        return {c[0]: size(6, 11), c[1]: size(6, 11), c[2]: size(6, 11)}
    return {k: size(5, 8) for k in c}


def first_moves(record, board, rate):
    """A first guess at the budget for a rate: about 1.2 moves per car of a colour goal and 0.27 per car of
    any colour at even odds, more for a likelier win; boards with few exits need more."""
    colour = sum(v for k, v in record.items() if k in COLOURS)
    any_ = record.get("anyCarColorRequired", 0)
    need = 1.2 * colour + 0.27 * any_
    if board in ("board-wide.json", "board-tower.json"):
        need *= 1.2
    return max(4, int(round(need * (0.8 + 0.5 * rate / 100))))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=os.path.join(tool.ROOT, "content"))
    parser.add_argument("--count", type=int, default=200)
    args = parser.parse_args()
    data = tool.load_levels(args.content)
    kept = data["levels"][:KEPT]
    out = []
    for i in range(args.count):
        level = i + 1
        rate = target(level, args.count)
        if i < KEPT:
            record = dict(kept[i])
        else:
            board = BOARDS[(i - KEPT) // RUN % len(BOARDS)]
            record = goals(level)
            record = {"totalMovesInLevel": first_moves(record, board, rate), **record}
            if board != "board.json":
                record["board"] = board
        record["target"] = rate
        out.append(record)
    data["levels"] = out
    tool.write_levels(os.path.join(args.content, "levels.json"), data)
    print(f"wrote {len(out)} records")


if __name__ == "__main__":
    main()
