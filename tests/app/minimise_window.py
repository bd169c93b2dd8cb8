#!/usr/bin/env python3
"""Plays the desktop window under an X server with no window manager and minimises it as one would: the
window's WM_STATE becomes Iconic, and later Normal again. Run under xvfb-run by WindowPauseTest.

usage: minimise_window.py CARCHAIN WORKDIR

The game's script waits for the minimise, dumps the state (paused), waits for the restore, steps one frame
and dumps again. This program checks that no game time passed while the window was away (two seconds of the
wall clock) and that the first frame back is an ordinary one. Prints what went wrong and exits 1 on a fault.
"""
import ctypes
import json
import os
import subprocess
import sys
import time

ICONIC, NORMAL = 3, 1


def fail(message):
    print("minimise_window: " + message)
    sys.exit(1)


def wait_for(what, check, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.02)
    fail("timed out waiting for " + what)


def window_id():
    out = subprocess.run(["xwininfo", "-name", "Carchain"], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "Window id:" in line:
            return int(line.split("Window id:")[1].split()[0], 16)
    return None


def set_wm_state(x11, display, window, state):
    atom = x11.XInternAtom(display, b"WM_STATE", 0)
    data = (ctypes.c_long * 2)(state, 0)
    x11.XChangeProperty(display, ctypes.c_ulong(window), ctypes.c_ulong(atom), ctypes.c_ulong(atom), 32, 0,
                        data, 2)
    x11.XFlush(display)


def main():
    binary, work = sys.argv[1], sys.argv[2]
    ready, a, b = (os.path.join(work, name) for name in ("ready.json", "away.json", "back.json"))
    script = os.path.join(work, "minimise.jsonl")
    with open(script, "w") as f:
        for command in [{"until": "control", "timeout": 120}, {"dump": ready},
                        {"until": "log=window minimised", "timeout": 600},
                        {"dump": a}, {"until": "log=window restored", "timeout": 600}, {"frames": 1},
                        {"dump": b}, {"quit": True}]:
            f.write(json.dumps(command) + "\n")
    game = subprocess.Popen([binary, "--data-dir", work, "--set", "TutorialCompleted=1", "--size", "270x585",
                             "--script", script], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        fail("no X display")
    window = wait_for("the game's window", window_id, 60)
    wait_for("the board's gate to open", lambda: os.path.exists(ready), 120)
    time.sleep(0.5)
    # A loaded machine can start the game's event handling late enough to miss the first change of state:
    # it is sent again every few seconds until the game reports being minimised.
    deadline = time.time() + 120
    while not os.path.exists(a):
        if time.time() > deadline:
            fail("timed out waiting for the state dump while minimised")
        set_wm_state(x11, display, window, ICONIC)
        for _ in range(250):
            if os.path.exists(a):
                break
            time.sleep(0.02)
    time.sleep(2)
    if os.path.exists(b):
        fail("the game ran on while minimised")
    set_wm_state(x11, display, window, NORMAL)
    try:
        _, err = game.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("the game did not resume after the restore")
    if game.returncode != 0:
        fail("the game exited with %d: %s" % (game.returncode, err))
    away, back = json.load(open(a)), json.load(open(b))
    if not away["paused"] or not away["audioSuspended"]:
        fail("minimised but paused=%s audioSuspended=%s" % (away["paused"], away["audioSuspended"]))
    if back["paused"] or back["audioSuspended"]:
        fail("restored but still paused")
    step = back["time"] - away["time"]
    if not (0 < step <= 1 / 60 + 1e-6):
        fail("the first frame after the restore lasted %.4f s of game time" % step)
    print("minimise_window: paused while minimised, first frame back %.4f s" % step)


main()
