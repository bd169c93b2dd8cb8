#!/usr/bin/env python3
"""The level tool on a tiny board and a few seeds: measure tells an easy record from a hopeless one, plot
draws both curves with a legend, tune moves a budget the way its target asks and writes levels.json.

  tests/tools/levels_tool_test.py BINARY
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "levels.py")
BINARY = None

# Three columns of three cells, two upper exits and a left one.
TINY = ["^.^",
        "<..",
        "..."]


def tiny_board():
    sys.path.insert(0, os.path.join(ROOT, "tools"))
    import boards
    with open(os.path.join(ROOT, "content", "board.json")) as f:
        classic = json.load(f)
    return boards.board_file("Tiny", TINY, classic)


class LevelTool(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        with open(os.path.join(self.dir, "board.json"), "w") as f:
            json.dump(tiny_board(), f)
        shutil.copy(os.path.join(self.dir, "board.json"), os.path.join(self.dir, "board-tiny.json"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write_levels(self, records):
        with open(os.path.join(self.dir, "levels.json"), "w") as f:
            json.dump({"startLevel": 0, "levels": records}, f)

    def tool(self, *args):
        return subprocess.run([sys.executable, TOOL, "--binary", BINARY, "--content", self.dir, "--jobs", "3",
                               *args], check=True, capture_output=True, text=True)

    def test_measure_tells_easy_from_hopeless_and_plot_draws_it(self):
        self.write_levels([
            {"totalMovesInLevel": 30, "carColorRequiredRed": 2, "target": 100},
            {"totalMovesInLevel": 1, "anyCarColorRequired": 60, "target": 0, "board": "board-tiny.json"},
        ])
        out = os.path.join(self.dir, "measured.json")
        run = self.tool("measure", "--seeds", "3", "--out", out)
        self.assertIn("[" + "#" * 40 + "] 6/6", run.stderr)  # the progress bar ends full
        rows = json.load(open(out))["levels"]
        self.assertEqual([r["level"] for r in rows], [1, 2])
        easy, hopeless = rows
        self.assertEqual((easy["winRate"], easy["runs"]), (100.0, 3))
        self.assertGreater(easy["bestMovesLeft"], 10)  # two red cars take a few of 30 moves
        self.assertEqual((hopeless["winRate"], hopeless["bestMovesLeft"]), (0.0, 0.0))
        self.assertEqual(hopeless["board"], "board-tiny.json")
        self.assertIn("2 of 2 records within 5.0 points", run.stdout)

        svg = os.path.join(self.dir, "curve.svg")
        self.tool("plot", "--measured", out, "--out", svg)
        root = ET.parse(svg).getroot()
        texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
        for legend in ("bot's win rate", "target", "moves left, best 10 % of runs (right axis)"):
            self.assertIn(legend, texts)
        lines = list(root.iter("{http://www.w3.org/2000/svg}polyline"))
        self.assertGreaterEqual(len(lines), 3)  # target, moves left, win rate

    def test_tune_moves_budgets_toward_targets_and_writes_levels(self):
        self.write_levels([
            # Far too many moves for a target of about half: the budget must come down.
            {"totalMovesInLevel": 60, "carColorRequiredRed": 3, "target": 50},
            # One move for eight cars of any colour: it must go up.
            {"totalMovesInLevel": 1, "anyCarColorRequired": 8, "target": 90, "note": "kept"},
        ])
        self.tool("tune", "--seeds", "3", "--rounds", "2")
        records = json.load(open(os.path.join(self.dir, "levels.json")))["levels"]
        self.assertLess(records[0]["totalMovesInLevel"], 60)
        self.assertGreater(records[1]["totalMovesInLevel"], 1)
        self.assertEqual(records[1]["note"], "kept")
        self.assertEqual(records[1]["anyCarColorRequired"], 8)  # goals stay unless asked

    def test_tune_with_goals_keeps_the_budget_and_moves_the_goal(self):
        self.write_levels([{"totalMovesInLevel": 12, "carColorRequiredRed": 2, "target": 40}])
        self.tool("tune", "--seeds", "3", "--rounds", "2", "--goals")
        record = json.load(open(os.path.join(self.dir, "levels.json")))["levels"][0]
        self.assertEqual(record["totalMovesInLevel"], 12)
        self.assertGreater(record["carColorRequiredRed"], 2)  # too easy: more cars to clear


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
