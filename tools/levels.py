#!/usr/bin/env python3
"""The level designer's tool: measures, draws and tunes the goal records with the automatic player.

  tools/levels.py measure [--seeds 100] [--levels 1-20,37] [--out docs/levels-measured.json]
  tools/levels.py plot    [--measured docs/levels-measured.json] [--out docs/levels-curve.svg]
  tools/levels.py tune    [--seeds 100] [--rounds 6] [--goals] [--levels 1-20,37]

Every run plays one record once from a fresh store (`carchain --headless --autoplay`, tutorial done, the
record's board), until its result screen. `measure` plays each record with seeds 1..N in parallel (at most
--jobs processes, 6 unless given) behind a progress bar, and reports per record the bot's win rate and the
moves it had left in its best 10 % of runs (losses count 0). `plot` draws the win rate and the best runs'
moves left per level against the target as an SVG (or a PNG when the name ends in .png and rsvg-convert is
installed). `tune` measures, moves each record's move budget (with --goals: its largest goal instead, for
records where one move is a bigger step than the band) toward its target rate, from the rates measured at
the budgets tried so far, and repeats until every record is within --band points (5) or the rounds run out;
then writes levels.json.

Targets are the records' "target" fields (win rate in per cent). Common options: --binary build/carchain,
--content content (the folder with levels.json and the boards).
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
GOALS = ["anyCarColorRequired", "carColorRequiredRed", "carColorRequiredBlue", "carColorRequiredPurple",
         "carColorRequiredGreen", "carColorRequiredYellow"]
SECONDS_PER_MOVE = 8  # a move with its refill takes 2 to 4 s of game time; the rest is the level's opening
BEST_SHARE = 0.10


def load_levels(content):
    with open(os.path.join(content, "levels.json")) as f:
        return json.load(f)


def parse_levels(spec, count):
    """'1-20,37' (1-based, inclusive) as 0-based indices; all records when spec is empty."""
    if not spec:
        return list(range(count))
    out = []
    for part in spec.split(","):
        lo, _, hi = part.partition("-")
        out.extend(range(int(lo) - 1, int(hi or lo)))
    return [i for i in out if 0 <= i < count]


def play(binary, content, index, record, seed):
    """(won, moves left) of one run; None when the level did not end in time."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "run.jsonl")
        dump = os.path.join(tmp, "state.json")
        timeout = record["totalMovesInLevel"] * SECONDS_PER_MOVE + 30
        with open(script, "w") as f:
            f.write(json.dumps({"until": "result", "timeout": timeout}) + "\n")
            f.write(json.dumps({"dump": dump}) + "\n")
        env = dict(os.environ, CARCHAIN_CONTENT_DIR=content)
        args = [binary, "--headless", "--fresh", "--autoplay", "--seed", str(seed), "--set", "TutorialCompleted=1",
                "--set", f"level={index}", "--set", f"levelNumber={index + 1}", "--script", script]
        subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        if not os.path.exists(dump):
            return None
        with open(dump) as f:
            state = json.load(f)
    ends = [e["status"] for e in state.get("analytics", []) if e["status"] != "start"]
    if not ends:
        return None
    won = ends[-1] == "complete"
    return won, state["level"]["remainingMoves"] if won else 0


class Progress:
    def __init__(self, total, label):
        self.total, self.done, self.label = total, 0, label
        self.tty = sys.stderr.isatty()

    def step(self):
        self.done += 1
        if self.tty or self.done == self.total or self.done % max(1, self.total // 20) == 0:
            width = 40
            filled = width * self.done // self.total
            end = "\n" if self.done == self.total else ("\r" if self.tty else "\n")
            sys.stderr.write(f"{self.label} [{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total}{end}")
            sys.stderr.flush()


def summarise(runs):
    finished = [r for r in runs if r is not None]
    if not finished:
        return {"winRate": 0.0, "bestMovesLeft": 0.0, "runs": 0, "unfinished": len(runs)}
    left = sorted((m for _, m in finished), reverse=True)
    best = left[:max(1, math.ceil(len(left) * BEST_SHARE))]
    return {"winRate": round(100.0 * sum(1 for w, _ in finished if w) / len(finished), 1),
            "bestMovesLeft": round(sum(best) / len(best), 2), "runs": len(finished),
            "unfinished": len(runs) - len(finished)}


def measure(binary, content, records, indices, seeds, jobs, label="measure"):
    """{index: summary} over seeds 1..seeds for each index."""
    tasks = [(i, s) for i in indices for s in range(1, seeds + 1)]
    progress = Progress(len(tasks), label)
    runs = {i: [] for i in indices}

    def one(task):
        i, s = task
        return i, play(binary, content, i, records[i], s)

    with ThreadPoolExecutor(jobs) as pool:
        for i, result in pool.map(one, tasks):
            runs[i].append(result)
            progress.step()
    return {i: summarise(runs[i]) for i in indices}


def rows_of(records, results):
    rows = []
    for i, summary in sorted(results.items()):
        r = records[i]
        rows.append(dict(level=i + 1, board=r.get("board", "board.json"), moves=r["totalMovesInLevel"],
                         target=r.get("target"), goals={k: r[k] for k in GOALS if r.get(k)}, **summary))
    return rows


def print_table(rows):
    print("| level | board | moves | goals | target | won | best 10 % moves left |")
    print("|---:|---|---:|---|---:|---:|---:|")
    for r in rows:
        goals = ", ".join(f"{k.replace('carColorRequired', '').replace('CarColorRequired', '').lower()} {v}"
                          for k, v in r["goals"].items())
        target = f"{r['target']} %" if r["target"] is not None else ""
        print(f"| {r['level']} | {r['board'].replace('.json', '')} | {r['moves']} | {goals} | {target} | "
              f"{r['winRate']:.0f} % | {r['bestMovesLeft']:.1f} |")


def cmd_measure(args):
    content = os.path.abspath(args.content)
    records = load_levels(content)["levels"]
    indices = parse_levels(args.levels, len(records))
    rows = rows_of(records, measure(args.binary, content, records, indices, args.seeds, args.jobs))
    if args.out:
        with open(args.out, "w") as f:
            json.dump({"seeds": args.seeds, "levels": rows}, f, indent=1)
            f.write("\n")
    print_table(rows)
    off = [r["level"] for r in rows if r["target"] is not None and abs(r["winRate"] - r["target"]) > args.band]
    print(f"\n{len(rows) - len(off)} of {len(rows)} records within {args.band} points of their target"
          + (f"; off: {', '.join(map(str, off))}" if off else ""))


def svg_plot(rows, title):
    """The curve as SVG text: win rate and target (left axis, %), best runs' moves left (right axis)."""
    w, h, left, right, top, bottom = 1600, 600, 70, 90, 86, 60
    pw, ph = w - left - right, h - top - bottom
    n = max(r["level"] for r in rows)
    most_left = max(1.0, max(r["bestMovesLeft"] for r in rows))
    x = lambda level: left + pw * (level - 1) / max(1, n - 1)
    y = lambda pct: top + ph * (1 - pct / 100)
    y2 = lambda moves: top + ph * (1 - moves / (most_left * 1.1))
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
           f'font-family="DejaVu Sans, sans-serif" font-size="13">',
           f'<rect width="{w}" height="{h}" fill="white"/>',
           f'<text x="{w / 2}" y="28" text-anchor="middle" font-size="18" font-weight="bold">{title}</text>']
    for pct in range(0, 101, 20):
        out.append(f'<line x1="{left}" y1="{y(pct)}" x2="{left + pw}" y2="{y(pct)}" stroke="#e3e6ee"/>')
        out.append(f'<text x="{left - 8}" y="{y(pct) + 4}" text-anchor="end">{pct} %</text>')
    step = 10 if n > 60 else 5 if n > 20 else 1
    for level in range(step, n + 1, step):
        out.append(f'<text x="{x(level)}" y="{top + ph + 20}" text-anchor="middle">{level}</text>')
    moves_step = max(1, round(most_left / 5))
    for m in range(0, int(most_left * 1.1) + 1, moves_step):
        out.append(f'<text x="{left + pw + 8}" y="{y2(m) + 4}" fill="#2a9d55">{m}</text>')
    out.append(f'<text x="{left + pw / 2}" y="{h - 14}" text-anchor="middle">level</text>')
    out.append(f'<text transform="translate(18 {top + ph / 2}) rotate(-90)" text-anchor="middle">win rate</text>')
    out.append(f'<text transform="translate({w - 36} {top + ph / 2}) rotate(90)" text-anchor="middle" '
               f'fill="#2a9d55">moves left, best 10 % of runs</text>')
    out.append(f'<rect x="{left}" y="{top}" width="{pw}" height="{ph}" fill="none" stroke="#9aa3b5"/>')

    def line(points, colour, width, dash=""):
        d = " ".join(f"{px:.1f},{py:.1f}" for px, py in points)
        extra = f' stroke-dasharray="{dash}"' if dash else ""
        return f'<polyline points="{d}" fill="none" stroke="{colour}" stroke-width="{width}"{extra}/>'

    targeted = [r for r in rows if r["target"] is not None]
    if targeted:
        band = [(x(r["level"]), y(min(100, r["target"] + 5))) for r in targeted] + \
               [(x(r["level"]), y(max(0, r["target"] - 5))) for r in reversed(targeted)]
        out.append('<polygon points="' + " ".join(f"{px:.1f},{py:.1f}" for px, py in band) +
                   '" fill="#f4a261" fill-opacity="0.18"/>')
        out.append(line([(x(r["level"]), y(r["target"])) for r in targeted], "#e76f51", 2, "6 4"))
    out.append(line([(x(r["level"]), y2(r["bestMovesLeft"])) for r in rows], "#2a9d55", 1.2))
    out.append(line([(x(r["level"]), y(r["winRate"])) for r in rows], "#264690", 2))
    for r in rows:
        out.append(f'<circle cx="{x(r["level"]):.1f}" cy="{y(r["winRate"]):.1f}" r="2.6" fill="#264690"/>')
    legend = [("#264690", "", "bot's win rate"), ("#e76f51", "6 4", "target"),
              ("#f4a261", "", "target ± 5 points"), ("#2a9d55", "", "moves left, best 10 % of runs (right axis)")]
    # The legend stands in a row between the title and the plot, clear of the curves.
    lx, ly = left, top - 24
    for colour, dash, text in legend:
        if text.startswith("target ±"):
            out.append(f'<rect x="{lx}" y="{ly - 5}" width="26" height="10" fill="{colour}" fill-opacity="0.35"/>')
        else:
            out.append(line([(lx, ly), (lx + 26, ly)], colour, 2.5, dash))
        out.append(f'<text x="{lx + 32}" y="{ly + 4}">{text}</text>')
        lx += 44 + 7.6 * len(text)
    out.append("</svg>")
    return "\n".join(out) + "\n"


def cmd_plot(args):
    with open(args.measured) as f:
        measured = json.load(f)
    rows = measured["levels"]
    title = args.title or f"Carchain levels: the automatic player over {measured['seeds']} seeds per level"
    svg = svg_plot(rows, title)
    if args.out.endswith(".png"):
        converter = shutil.which("rsvg-convert")
        if not converter:
            sys.exit("levels.py: writing a PNG needs rsvg-convert (Debian package librsvg2-bin); "
                     "write an .svg instead")
        subprocess.run([converter, "-o", args.out], input=svg.encode(), check=True)
    else:
        with open(args.out, "w") as f:
            f.write(svg)
    print(f"wrote {args.out} ({len(rows)} levels)")


# Win-rate points one more move is worth, before two measurements of a record tell better.
FIRST_SLOPE = 5.0
MAX_STEP = 8


def next_budget(history, target, current, first_slope=FIRST_SLOPE):
    """The budget to try next from the (budget, rate) pairs measured so far: between the nearest budgets
    measured below and above the target when there are both, else a step along the slope seen (or
    FIRST_SLOPE), at most MAX_STEP moves."""
    rate = dict(history)[current]
    below = [(m, r) for m, r in history if r < target]
    above = [(m, r) for m, r in history if r >= target]
    if below and above:
        (m0, r0), (m1, r1) = max(below, key=lambda p: p[0]), min(above, key=lambda p: p[0])
        if m1 - m0 <= 1:
            return m1 if abs(r1 - target) <= abs(r0 - target) else m0
        guess = m0 + (target - r0) * (m1 - m0) / max(1e-6, r1 - r0)
        return int(round(min(m1 - 1, max(m0 + 1, guess))))
    slope = first_slope
    if len(history) >= 2:
        (ma, ra), (mb, rb) = sorted(history)[0], sorted(history)[-1]
        if mb != ma and (rb - ra) / (mb - ma) > 0.5:
            slope = (rb - ra) / (mb - ma)
    step = (target - rate) / slope
    if rate >= 99.5 or rate <= 0.5:  # at the end of the scale the rate says only which way: go further
        step *= 1.5
    step = max(-MAX_STEP, min(MAX_STEP, step))
    return current + (int(round(step)) or (1 if target > rate else -1))


def largest_goal(record):
    return max((k for k in GOALS if record.get(k)), key=lambda k: record[k])


def knob(record, use_goals):
    """What tuning turns, as a number the win rate rises with: the budget, or the largest goal negated."""
    return -record[largest_goal(record)] if use_goals else record["totalMovesInLevel"]


def adjust(record, history, target, use_goals):
    """Moves one record toward its target from its measured history; False when nothing can change. With
    use_goals the budget stays and the largest goal moves (a car of any colour is worth about 1.5 points,
    one of a colour about 4), for records where one move is a bigger step than the band."""
    if use_goals:
        key = largest_goal(record)
        slope = 1.5 if key == "anyCarColorRequired" else 4.0
        goal = max(1, min(9999, -next_budget(history, target, -record[key], slope)))
        if goal == record[key]:
            return False
        record[key] = goal
        return True
    moves = record["totalMovesInLevel"]
    new_moves = max(1, min(999, next_budget(history, target, moves)))
    if new_moves == moves:
        return False
    record["totalMovesInLevel"] = new_moves
    return True


def write_levels(path, data):
    """levels.json with one record per line, as designers read it."""
    lines = [json.dumps(r, separators=(", ", ": ")) for r in data["levels"]]
    with open(path, "w") as f:
        f.write('{\n  "startLevel": ' + str(data.get("startLevel", 0)) + ',\n  "levels": [\n    ')
        f.write(",\n    ".join(lines))
        f.write("\n  ]\n}\n")


def cmd_tune(args):
    content = os.path.abspath(args.content)
    data = load_levels(content)
    records = data["levels"]
    indices = [i for i in parse_levels(args.levels, len(records)) if records[i].get("target") is not None]
    results, history = {}, {i: [] for i in indices}
    for round_ in range(1, args.rounds + 1):
        results.update(measure(args.binary, content, records, indices, args.seeds, args.jobs, f"round {round_}"))
        for i in indices:
            x = knob(records[i], args.goals)
            history[i] = [p for p in history[i] if p[0] != x] + [(x, results[i]["winRate"])]
        off = [i for i in results if abs(results[i]["winRate"] - records[i]["target"]) > args.band]
        print(f"round {round_}: {len(results) - len(off)} of {len(results)} records within {args.band} points",
              file=sys.stderr)
        if not off or round_ == args.rounds:
            break
        changed = [i for i in off if adjust(records[i], history[i], records[i]["target"], args.goals)]
        if not changed:
            break
        write_levels(os.path.join(content, "levels.json"), data)
        indices = changed  # only what moved needs measuring again
    write_levels(os.path.join(content, "levels.json"), data)
    print(f"wrote {os.path.join(content, 'levels.json')}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "carchain"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--band", type=float, default=5.0)
    sub = parser.add_subparsers(dest="command", required=True)
    m = sub.add_parser("measure", help="win rate and best runs' moves left per record")
    m.add_argument("--seeds", type=int, default=100)
    m.add_argument("--levels")
    m.add_argument("--out", default=os.path.join(ROOT, "docs", "levels-measured.json"))
    p = sub.add_parser("plot", help="draw the curve")
    p.add_argument("--measured", default=os.path.join(ROOT, "docs", "levels-measured.json"))
    p.add_argument("--out", default=os.path.join(ROOT, "docs", "levels-curve.svg"))
    p.add_argument("--title")
    t = sub.add_parser("tune", help="adjust move budgets toward the targets, then write levels.json")
    t.add_argument("--seeds", type=int, default=100)
    t.add_argument("--rounds", type=int, default=6)
    t.add_argument("--levels")
    t.add_argument("--goals", action="store_true", help="keep the budgets and change the largest goals instead")
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"levels.py: {args.binary}: no game binary (build it first)")
    {"measure": cmd_measure, "plot": cmd_plot, "tune": cmd_tune}[args.command](args)


if __name__ == "__main__":
    main()
