#!/usr/bin/env python3
"""The time a player waits between levels, measured on the headless runner with the automatic player.

    scripts/measure-between-levels.py [--bin build/carchain] [--seeds 1,2,3]

For each seed, two sessions from a fresh store with the tutorial done:
  win   the automatic player wins level 1; the figure is from the winning release (its horn) to the frame the
        next-match buttons show.
  loss  the automatic player plays a hard record ("level" 30) until its moves run out;
        any continue offer is declined; the figure is from the press on RETRY (its click) to the frame the
        board's gate opens.
Each runs once as it is and once with a tap ("taps"): the win's as soon as the level has ended (in the pause
before the card), the loss's on the card once it is up.
Prints one line per session and the mean of each column; the last column is the untouched win's time from the
card to the buttons with its rank change, which fixes the ladder's length (compare two builds by it).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HARD_LEVEL = 30
# A tap in the middle of the screen (on the result card, away from any button, once it is up), two frames
# after the condition before it (the card's first frame lays it out, hidden).
TAP = ['{"frames": 2}', '{"pointer": {"down": [540, 900]}}', '{"frames": 1}', '{"pointer": {"up": true}}']


def run(binary, seed, script_lines, extra):
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "s.jsonl")
        dumps = [os.path.join(d, f"d{i}.json") for i in range(8)]
        text = "\n".join(line.replace("@D", d) for line in script_lines)
        with open(script, "w") as f:
            f.write(text + "\n")
        cmd = [binary, "--headless", "--fresh", "--seed", str(seed), "--set", "TutorialCompleted=1",
               "--autoplay", "--script", script] + extra
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            raise RuntimeError(f"seed {seed}: {' '.join(cmd)} -> {r.returncode}\n{r.stderr}")
        out = []
        for p in dumps:
            if os.path.exists(p):
                with open(p) as f:
                    out.append(json.load(f))
        return out


def last_before(sounds, clip, t):
    times = [s["time"] for s in sounds if s["clip"] == clip and s["time"] <= t + 1e-6]
    return max(times) if times else None


def first_after(sounds, clip, t):
    times = [s["time"] for s in sounds if s["clip"] == clip and s["time"] >= t - 1e-6]
    return min(times) if times else None


def measure_win(binary, seed, taps):
    """Seconds from the winning release to the buttons, from the card to the buttons, and the rank change."""
    lines = ['{"until": "state=LevelComplete", "timeout": 600}', '{"dump": "@D/d0.json"}'] + \
        (TAP if taps else []) + ['{"until": "result", "timeout": 60}', '{"dump": "@D/d1.json"}'] + \
        ['{"until": "buttons", "timeout": 60}', '{"dump": "@D/d2.json"}']
    ended, card, buttons = run(binary, seed, lines, [])
    release = last_before(ended["sounds"], "carHornSound", ended["time"])
    return buttons["time"] - release, buttons["time"] - card["time"], buttons["rank"]["updateRank"]


def measure_retry(binary, seed, taps):
    lines = ['{"until": "result", "timeout": 900}', '{"dump": "@D/d0.json"}'] + \
        (TAP if taps else []) + \
        ['{"until": "buttons", "timeout": 60}', '{"dump": "@D/d1.json"}',
         '{"until": "control", "timeout": 60}', '{"dump": "@D/d2.json"}']
    result, buttons, control = run(binary, seed, lines, ["--set", f"level={HARD_LEVEL}"])
    if result["ui"]["headers"][0]:
        return None  # the hard record was won after all
    click = first_after(control["sounds"], "buttonClickSound", buttons["time"])
    return control["time"] - click


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default="build/carchain")
    ap.add_argument("--seeds", default="1,2,3")
    a = ap.parse_args()
    seeds = [int(s) for s in a.seeds.split(",")]
    cols = {"win": [], "win+taps": [], "retry": [], "retry+taps": []}
    print("seed  release->NEXT MATCH  (taps)   RETRY->board  (taps)   card->buttons untouched (rank change)")
    for seed in seeds:
        (w, card, change), (wt, _, _) = measure_win(a.bin, seed, False), measure_win(a.bin, seed, True)
        r, rt = measure_retry(a.bin, seed, False), measure_retry(a.bin, seed, True)
        for k, v in zip(cols, (w, wt, r, rt)):
            if v is not None:
                cols[k].append(v)
        f = lambda v: "   won " if v is None else f"{v:6.2f} s"
        print(f"{seed:4}  {f(w):>19}  {f(wt)}   {f(r):>12}  {f(rt)}   {card:6.2f} s (+{change})")
    mean = lambda xs: f"{sum(xs) / len(xs):6.2f} s" if xs else "   -   "
    print(f"mean  {mean(cols['win']):>19}  {mean(cols['win+taps'])}   {mean(cols['retry']):>12}  "
          f"{mean(cols['retry+taps'])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
