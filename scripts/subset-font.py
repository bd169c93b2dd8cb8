#!/usr/bin/python3
"""Cuts the interface font down to the characters the game shows: printable ASCII, U+FFFD (drawn for broken
UTF-8) and every other character in the designer data of content/. The web build bakes its atlas from the
cut font, so the page carries only those glyphs. Runs with Debian's python3 (python3-fonttools).

Usage: subset-font.py FONT.ttf OUT.ttf
"""
import os
import sys

from fontTools import subset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def shown_codepoints():
    codepoints = set(range(0x20, 0x7F)) | {0xFFFD}
    for folder, _, names in os.walk(os.path.join(ROOT, "content")):
        for name in names:
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                codepoints |= {ord(c) for c in f.read() if ord(c) >= 0x80}
    return codepoints


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: subset-font.py FONT.ttf OUT.ttf")
    source, target = sys.argv[1], sys.argv[2]
    options = subset.Options()
    options.layout_features = ["kern"]  # the only table the atlas reads besides the outlines
    options.legacy_kern = True
    options.hinting = False
    options.notdef_outline = True
    try:
        font = subset.load_font(source, options)
    except Exception as e:
        sys.exit("subset-font: %s: cannot read the font (%s)" % (source, e))
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(shown_codepoints()))
    subsetter.subset(font)
    subset.save_font(font, target, options)


if __name__ == "__main__":
    main()
