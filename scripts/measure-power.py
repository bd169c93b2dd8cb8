#!/usr/bin/env python3
"""What the game costs while it runs: CPU seconds per wall second and pictures drawn per second, for the
desktop window under Xvfb (drawing in software) and for the web page in headless Chromium.

usage: scripts/measure-power.py [--seconds 20] [--binary build/carchain] [--baseline OTHER/carchain]
                                [--site build-web/site] [--states still,hint,play]

Each state is measured over --seconds of game time (in a window, frames follow the clock, so that is about
as much wall time), once the board is open:
  still  a board nobody touches, with the idle hint off: only the exit arrows breathe
  hint   the same board with the idle hint on and pulsing
  play   the automatic player playing chain after chain
--baseline measures another build of the game the same way in the same run, state by state (a build whose
state has no count of pictures drawn is taken to draw every frame it steps). --site also measures the web
page: main-thread task time (DevTools protocol) and pictures drawn; it serves the site and drives chromium
through tests/e2e/power.mjs.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

# State: extra options, seconds of game time to let pass before measuring.
STATES = {
    "still": (["--set", "hints=0"], 1.0),
    "hint": (["--set", "hints=1"], 7.0),  # the hint shows after six idle seconds
    "play": (["--set", "hints=1", "--autoplay"], 1.0),
}


def cpu_seconds(pid):
    """User and system time of the process (all its threads), in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_for(path, game, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if os.path.exists(path):
            return True
        if game.poll() is not None:
            return False
        time.sleep(0.005)
    return False


def read_json(path):
    for _ in range(100):
        try:
            with open(path) as f:
                return json.load(f)
        except (ValueError, OSError):
            time.sleep(0.01)
    raise RuntimeError("cannot read " + path)


def measure_window(binary, state, seconds, work):
    extra, settle = STATES[state]
    first, last = os.path.join(work, "first.json"), os.path.join(work, "last.json")
    for p in (first, last):
        if os.path.exists(p):
            os.remove(p)
    script = os.path.join(work, "measure.jsonl")
    with open(script, "w") as f:
        for c in [{"until": "control", "timeout": 120}, {"wait": settle}, {"dump": first}, {"wait": seconds},
                  {"dump": last}, {"quit": True}]:
            f.write(json.dumps(c) + "\n")
    # The X server is started here, so the game is a child of this process and its CPU time is its own.
    # -displayfd: the server picks a free display number and writes it to the pipe.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1280x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=[write_end])
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = ":" + f.readline().strip()
    env = dict(os.environ, DISPLAY=display)
    game = subprocess.Popen([binary, "--fresh", "--seed", "5", "--set", "TutorialCompleted=1", "--size",
                             "540x1170", "--script", script] + extra, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        if not wait_for(first, game, 180):
            raise RuntimeError("%s did not open its board (%s)" % (binary, state))
        c0, t0 = cpu_seconds(game.pid), time.time()
        if not wait_for(last, game, seconds * 10 + 60):
            raise RuntimeError("%s stopped before the end of the measurement (%s)" % (binary, state))
        c1, t1 = cpu_seconds(game.pid), time.time()
        d0, d1 = read_json(first), read_json(last)
        game.wait(timeout=60)
    finally:
        for p in (game, xvfb):
            if p.poll() is None:
                p.kill()
                p.wait()
    wall = t1 - t0
    frames = d1["frame"] - d0["frame"]
    drawn = d1["drawn"] - d0["drawn"] if "drawn" in d1 else frames
    return {"cpu": (c1 - c0) / wall, "drawnPerSecond": drawn / wall, "framesPerSecond": frames / wall}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "carchain"))
    parser.add_argument("--baseline")
    parser.add_argument("--site")
    parser.add_argument("--states", default="still,hint,play")
    args = parser.parse_args()
    states = args.states.split(",")
    builds = [("this build", os.path.abspath(args.binary))]
    if args.baseline:
        builds.append(("baseline", os.path.abspath(args.baseline)))
    print("desktop window under Xvfb, 540x1170, %g s each" % args.seconds)
    print("%-10s %-6s %12s %14s %14s" % ("build", "state", "CPU s / s", "drawn / s", "frames / s"))
    with tempfile.TemporaryDirectory() as work:
        for state in states:
            for name, binary in builds:
                r = measure_window(binary, state, args.seconds, work)
                print("%-10s %-6s %12.2f %14.1f %14.1f" % (name, state, r["cpu"], r["drawnPerSecond"],
                                                           r["framesPerSecond"]), flush=True)
    if args.site:
        print("web page in headless chromium, 390x844 at 1x, %g s each" % args.seconds, flush=True)
        status = subprocess.call([os.path.join(here, "run-e2e.sh"), "--script", "power.mjs"],
                                 env=dict(os.environ, SITE=os.path.abspath(args.site),
                                          CARCHAIN_POWER_SECONDS=str(args.seconds),
                                          CARCHAIN_POWER_STATES=",".join(states)))
        if status != 0:
            sys.exit(status)


if __name__ == "__main__":
    main()
