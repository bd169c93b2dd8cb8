#!/usr/bin/env python3
"""Touch-target sizes on a typical phone, in millimetres.

Runs the game headless on a 1080 x 2340 screen (a 6.4-inch phone: 409 pixels per inch), opens the settings
panel, and measures from the state: the board's cell pitch (the distance between neighbouring cells'
press points, which is what a finger has per car) and the size of every named control.

    scripts/touch-targets.py [BINARY]      prints a Markdown table
"""
import json
import os
import subprocess
import sys
import tempfile

PPI = 409.0  # 1080 x 2340 on a 6.4-inch diagonal
MM_PER_PX = 25.4 / PPI


def run(binary, commands):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "s.jsonl")
        dump = os.path.join(tmp, "d.json")
        with open(script, "w") as f:
            for c in commands:
                f.write(json.dumps(c) + "\n")
            f.write(json.dumps({"dump": dump}) + "\n")
        subprocess.run([binary, "--headless", "--fresh", "--set", "TutorialCompleted=1", "--size", "1080x2340",
                        "--script", script], check=True)
        return json.load(open(dump))


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build", "carchain")
    hud = run(binary, [{"until": "control", "timeout": 10}])
    panel = run(binary, [{"until": "control", "timeout": 10}, {"tap": "settingsButton"}, {"frames": 2}])

    cells = {c["index"]: c for c in hud["cells"]}
    pitches = []
    for c in hud["cells"]:
        for n in c["neighbours"]:
            a, b = c["screen"], cells[n]["screen"]
            pitches.append(((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5)
    print("| Target | Pixels | Millimetres |")
    print("|---|---|---|")
    print(f"| board cell (pitch between neighbours) | {min(pitches):.0f} | {min(pitches) * MM_PER_PX:.1f} |")
    seen = set()
    for state in (hud, panel):
        for c in state["controls"]:
            if not c["visible"] or "size" not in c or c["name"] in seen:
                continue
            seen.add(c["name"])
            w, h = c["size"]
            print(f"| {c['name']} | {w:.0f} x {h:.0f} | {w * MM_PER_PX:.1f} x {h * MM_PER_PX:.1f} |")


if __name__ == "__main__":
    main()
