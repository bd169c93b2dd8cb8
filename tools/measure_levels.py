#!/usr/bin/env python3
"""Win rates of the goal records under the automatic player.

Plays each record from a fresh store, once per seed, with `carchain --headless --autoplay`, and reads the
first result from the analytics events of the dump. Prints one markdown table row per record.

  tools/measure_levels.py [--binary build/carchain] [--content content] [--seeds 300] [--levels 1,7,30]
"""
import argparse
import json
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

GOALS = [("any", "anyCarColorRequired"), ("red", "carColorRequiredRed"), ("blue", "carColorRequiredBlue"),
         ("purple", "carColorRequiredPurple"), ("green", "carColorRequiredGreen"),
         ("yellow", "carColorRequiredYellow")]
SECONDS_PER_MOVE = 6  # a move with its refill takes 2 to 4 s; the rest is the level's opening


def play(binary, content, index, record, seed):
    """True for a win, False for a loss, None when the run ended before the level did."""
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "state.json")
        env = dict(os.environ, CARCHAIN_CONTENT_DIR=content)
        args = [binary, "--headless", "--fresh", "--autoplay", "--seed", str(seed), "--set", "TutorialCompleted=1",
                "--set", f"level={index}", "--set", f"levelNumber={index + 1}", "--max-seconds",
                str(record["totalMovesInLevel"] * SECONDS_PER_MOVE + 20), "--dump", dump]
        subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(dump) as f:
            events = [e for e in json.load(f)["analytics"] if e["status"] != "start"]
    return events[0]["status"] == "complete" if events else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/carchain")
    parser.add_argument("--content", default="content")
    parser.add_argument("--seeds", type=int, default=300)
    parser.add_argument("--levels", help="level numbers (1-based), comma-separated; all when left out")
    args = parser.parse_args()
    content = os.path.abspath(args.content)
    with open(os.path.join(content, "levels.json")) as f:
        records = json.load(f)["levels"]
    wanted = [int(n) - 1 for n in args.levels.split(",")] if args.levels else range(len(records))
    jobs = [(i, s) for i in wanted for s in range(1, args.seeds + 1)]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        results = list(pool.map(lambda j: (j[0], play(args.binary, content, j[0], records[j[0]], j[1])), jobs))

    print("| level | moves | any | red | blue | purple | green | yellow | won | unfinished |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for i in wanted:
        runs = [r for k, r in results if k == i]
        won = sum(1 for r in runs if r)
        unfinished = sum(1 for r in runs if r is None)
        goals = " | ".join(str(records[i].get(key, 0) or "") for _, key in GOALS)
        print(f"| {i + 1} | {records[i]['totalMovesInLevel']} | {goals} | {100 * won / len(runs):.0f} % | "
              f"{unfinished} |")


if __name__ == "__main__":
    main()
