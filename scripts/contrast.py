#!/usr/bin/env python3
"""Contrast ratios (WCAG 2 relative luminance) of the HUD's and the settings panel's text.

Each row names a text, its fill, what it is drawn on, and the source line that sets each colour; the script
checks that every colour still appears in its file, so a table that drifts from the code fails loudly.
Text with an outline is also measured against its outline, which is what bounds its letters.

    scripts/contrast.py            prints the table (Markdown), exit 1 if a colour is no longer in its file
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

WHITE = (255, 255, 255)
INK = (46, 52, 84)            # palette::kInk, src/content/UiNodes.h
INK_OUTLINE = (32, 38, 70)    # palette::kInkOutline, src/content/UiNodes.h
SKY = (126, 206, 244)         # the camera's background at the top, src/content/BoardScene.cpp
PANEL = (255, 255, 255, 240)  # palette::kPanel, src/content/UiNodes.h

# (text, size in canvas units, fill, background, outline or None, [(file, colour), ...] to check)
ROWS = [
    ("Level caption", 72, WHITE, SKY, INK_OUTLINE,
     [("src/content/BoardScene.cpp", SKY), ("src/content/UiNodes.h", INK_OUTLINE)]),
    ("Coin count", 58, WHITE, ((36, 60, 110, 200), SKY), INK_OUTLINE,
     [("src/content/LevelUiScene.cpp", (36, 60, 110, 200))]),
    ("MOVES label", 38, (248, 244, 255), (118, 84, 214), None,
     [("src/content/LevelUiScene.cpp", (248, 244, 255)), ("src/content/LevelUiScene.cpp", (118, 84, 214))]),
    ("Moves left", 104, WHITE, (118, 84, 214), INK_OUTLINE, [("src/content/LevelUiScene.cpp", (118, 84, 214))]),
    ("GOALS label", 38, (96, 104, 136), PANEL, None,
     [("src/content/LevelUiScene.cpp", (96, 104, 136)), ("src/content/UiNodes.h", PANEL)]),
    ("Goal count", 48, INK, (228, 236, 250), None,
     [("src/content/UiNodes.h", INK), ("src/content/LevelUiParts.h", (228, 236, 250))]),
    ("OPPONENT caption", 28, (96, 104, 136), PANEL, None, [("src/content/MetaParts.h", (96, 104, 136))]),
    ("Opponent name", 48, INK, PANEL, None, [("src/content/UiNodes.h", INK)]),
    ("HINTS / SHAPES switch, on", 44, WHITE, (255, 176, 46), INK_OUTLINE,
     [("src/content/AidsScene.cpp", (255, 176, 46))]),
    ("HINTS / SHAPES switch, off", 44, WHITE, (150, 160, 190), INK_OUTLINE,
     [("src/content/AidsScene.cpp", (150, 160, 190))]),
    ("Settings: titles", 46, INK, PANEL, None, [("src/content/UiNodes.h", INK)]),
    ("Settings: lines under titles", 30, (96, 104, 136), PANEL, None,
     [("src/content/SettingsScene.cpp", (96, 104, 136))]),
    ("Settings: ON / OFF", 44, WHITE, (255, 176, 46), INK_OUTLINE,
     [("src/content/SettingsScene.cpp", (255, 176, 46))]),
    ("Tutorial speech", 50, INK, WHITE, None, [("src/content/UiNodes.h", INK)]),
]


def linear(c):
    c = c / 255.0
    return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4


def flatten(colour):
    """A colour, or (translucent colour, what is under it), as the opaque colour seen."""
    if len(colour) == 2 and isinstance(colour[0], tuple):
        top, under = colour
        under = flatten(under)
        a = top[3] / 255.0
        return tuple(round(top[i] * a + under[i] * (1 - a)) for i in range(3))
    if len(colour) == 4:
        a = colour[3] / 255.0
        return tuple(round(colour[i] * a + 255 * (1 - a)) for i in range(3))  # panels stand over white cards
    return colour


def luminance(c):
    r, g, b = (linear(v) for v in flatten(c))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def in_file(path, colour):
    text = open(os.path.join(ROOT, path)).read()
    pattern = r"Color32\{\s*" + r",\s*".join(str(v) for v in colour) + r"\s*[,}]"
    return re.search(pattern, text) is not None


def main():
    stale = []
    print("| Text | Size (units) | On its background | On its outline | AA (4.5:1, large 3:1) |")
    print("|---|---|---|---|---|")
    for name, size, fill, back, outline, sources in ROWS:
        for path, colour in sources:
            if not in_file(path, colour):
                stale.append(f"{name}: {colour} is no longer in {path}")
        on_back = ratio(fill, back)
        on_outline = ratio(fill, outline) if outline else None
        best = max(on_back, on_outline or 0)
        large = size >= 56  # 18.7 px of a 3x phone's CSS pixel, bold
        need = 3.0 if large else 4.5
        print(f"| {name} | {size} | {on_back:.1f}:1 | {f'{on_outline:.1f}:1' if on_outline else '-'} | "
              f"{'yes' if best >= need else 'NO'} |")
    for line in stale:
        print("stale: " + line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
