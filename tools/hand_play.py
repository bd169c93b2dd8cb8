#!/usr/bin/env python3
"""Plays a level by hand through the automation interface, one move at a time.

The game is the same for the same seed and input, so each call replays the chains played so far from a fresh
start and prints the board as it stands after them: every cell as its index and the colour of its car
(R red, B blue, P purple, G green, Y yellow), exits marked with the way they lead (^ v < >), then the goals
and the moves left. Add the next chain to the list and call again.

  tools/hand_play.py --level 40 --seed 3 [--chains "12,13,7;20,21,15"]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels as tool  # noqa: E402

COLOURS = {1: "R", 2: "B", 3: "P", 4: "G", 5: "Y"}
EXITS = {"UpperExit": "^", "LowerExit": "v", "RightExit": ">", "LeftExit": "<", "Normal": " "}
GOALS = ["any", "red", "blue", "purple", "green", "yellow"]


def run(binary, content, level, seed, chains):
    with tempfile.TemporaryDirectory() as tmp:
        script, dump = os.path.join(tmp, "s.jsonl"), os.path.join(tmp, "d.json")
        with open(script, "w") as f:
            for chain in chains:
                f.write(json.dumps({"until": "idle", "timeout": 60}) + "\n")
                f.write(json.dumps({"chain": chain}) + "\n")
                f.write(json.dumps({"wait": 0.5}) + "\n")  # the release is taken on the next frames
            # The board at rest, or the level's end (then the gate stays closed).
            f.write(json.dumps({"wait": 4}) + "\n")
            f.write(json.dumps({"dump": dump}) + "\n")
        env = dict(os.environ, CARCHAIN_CONTENT_DIR=content)
        subprocess.run([binary, "--headless", "--fresh", "--seed", str(seed), "--set", "TutorialCompleted=1",
                        "--set", f"level={level - 1}", "--set", f"levelNumber={level}", "--script", script],
                       env=env, check=False)
        with open(dump) as f:
            return json.load(f)


def show(state):
    cells = state["cells"]
    xs = sorted({round(c["position"][0], 1) for c in cells})
    zs = sorted({round(c["position"][2], 1) for c in cells}, reverse=True)
    at = {(round(c["position"][2], 1), round(c["position"][0], 1)): c for c in cells}
    for z in zs:
        line = []
        for x in xs:
            c = at.get((z, x))
            if not c:
                line.append("      ")
                continue
            car = COLOURS.get((c.get("car") or {}).get("carLevel"), "?")
            line.append(f"{EXITS[c['gridType']]}{c['index']:>2}{car} ")
        print(" ".join(line))
    level = state["level"]
    goals = ", ".join(f"{GOALS[i]} {n}" for i, n in enumerate(level["carColorsRequired"]) if n)
    print(f"state {state['gameState']}; moves left {level['remainingMoves']}; goals left: {goals or 'none'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(tool.ROOT, "build", "carchain"))
    parser.add_argument("--content", default=os.path.join(tool.ROOT, "content"))
    parser.add_argument("--level", type=int, required=True, help="1-based")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--chains", default="", help="cells of each chain, comma-separated; chains by ';'")
    args = parser.parse_args()
    chains = [[int(c) for c in part.split(",")] for part in args.chains.split(";") if part.strip()]
    show(run(os.path.abspath(args.binary), os.path.abspath(args.content), args.level, args.seed, chains))


if __name__ == "__main__":
    main()
