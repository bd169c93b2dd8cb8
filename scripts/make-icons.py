#!/usr/bin/env python3
"""Draws the app icons (a small car on the theme colour) as PNG and SVG from one list of shapes.

Usage: make-icons.py OUTPUT_DIR            the web site's icons: icon.svg, icon-192.png, icon-512.png,
                                           icon-maskable-512.png and apple-touch-icon.png (180 px)
       make-icons.py --hicolor OUTPUT_DIR  the desktop's: OUTPUT_DIR/hicolor/SIZE/apps/carchain.png (48 to
                                           512 px) and hicolor/scalable/apps/carchain.svg
Pure Python (zlib only): each shape is drawn from its signed distance, which gives smooth edges without
supersampling.
"""
import math
import os
import struct
import sys
import zlib

BACKGROUND = (0x21, 0x8C, 0x9E)

# The car, in a 100 x 100 box centred on (50, 50): (kind, parameters, colour).
# "rect" is (centre x, centre y, half width, half height, corner radius); "circle" is (x, y, radius).
CAR = [
    ("rect", (50, 66, 34, 3.5, 3.5), (0x15, 0x5E, 0x6B)),  # shadow
    ("rect", (50, 39, 19, 12, 8), (0xFF, 0xD1, 0x4A)),  # cabin
    ("rect", (41.5, 40, 7.5, 7, 3), (0xCF, 0xF1, 0xFA)),  # rear window
    ("rect", (58.5, 40, 7.5, 7, 3), (0xCF, 0xF1, 0xFA)),  # front window
    ("rect", (50, 54, 33, 9.5, 6), (0xFF, 0x6B, 0x3D)),  # body
    ("rect", (80, 52, 2.5, 2.5, 2.5), (0xFF, 0xF4, 0xC2)),  # headlight
    ("circle", (32, 63, 8), (0x2B, 0x2B, 0x33)),  # wheels
    ("circle", (68, 63, 8), (0x2B, 0x2B, 0x33)),
    ("circle", (32, 63, 3.5), (0xC9, 0xCE, 0xD6)),  # hubs
    ("circle", (68, 63, 3.5), (0xC9, 0xCE, 0xD6)),
]


def place(shape, scale, offset):
    kind, p, colour = shape
    if kind == "rect":
        cx, cy, hw, hh, r = p
        return kind, (offset + cx * scale, offset + cy * scale, hw * scale, hh * scale, r * scale), colour
    x, y, r = p
    return kind, (offset + x * scale, offset + y * scale, r * scale), colour


def distance(kind, p, x, y):
    if kind == "circle":
        return math.hypot(x - p[0], y - p[1]) - p[2]
    cx, cy, hw, hh, r = p
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def bounds(kind, p):
    if kind == "circle":
        return p[0] - p[2], p[1] - p[2], p[0] + p[2], p[1] + p[2]
    return p[0] - p[2], p[1] - p[3], p[0] + p[2], p[1] + p[3]


def shapes_for(size, maskable):
    """The background and the car in pixels. A maskable icon is cropped to a circle by the launcher, so the car
    keeps to its inner safe zone and the background fills the square; otherwise the background is a rounded
    square."""
    scale = size / 100.0 * (0.62 if maskable else 0.84)
    offset = (size - 100 * scale) / 2
    background = []
    if maskable:
        background.append(("rect", (size / 2, size / 2, size / 2, size / 2, 0), BACKGROUND))
    else:
        background.append(("rect", (size / 2, size / 2, size / 2, size / 2, size * 0.22), BACKGROUND))
    return background + [place(s, scale, offset) for s in CAR]


def render_png(size, maskable):
    rgba = bytearray(size * size * 4)
    for kind, p, colour in shapes_for(size, maskable):
        x0, y0, x1, y1 = bounds(kind, p)
        for y in range(max(0, int(y0) - 1), min(size, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0) - 1), min(size, int(math.ceil(x1)) + 1)):
                cover = min(1.0, max(0.0, 0.5 - distance(kind, p, x + 0.5, y + 0.5)))
                if cover <= 0:
                    continue
                i = (y * size + x) * 4
                a = rgba[i + 3] / 255.0
                out_a = cover + a * (1 - cover)
                for c in range(3):
                    rgba[i + c] = round((colour[c] * cover + rgba[i + c] * a * (1 - cover)) / out_a)
                rgba[i + 3] = round(out_a * 255)
    raw = b"".join(b"\x00" + bytes(rgba[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def render_svg():
    def hexcolour(c):
        return "#%02x%02x%02x" % c

    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">']
    for kind, p, colour in shapes_for(100, False):
        if kind == "circle":
            parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (p[0], p[1], p[2], hexcolour(colour)))
        else:
            cx, cy, hw, hh, r = p
            parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
                         % (cx - hw, cy - hh, 2 * hw, 2 * hh, r, hexcolour(colour)))
    parts.append("</svg>\n")
    return "".join(parts)


HICOLOR_SIZES = [48, 64, 128, 256, 512]


def write_hicolor(out):
    def place(folder, name, data, mode):
        target = os.path.join(out, "hicolor", folder, "apps")
        os.makedirs(target, exist_ok=True)
        with open(os.path.join(target, name), mode) as f:
            f.write(data)

    place("scalable", "carchain.svg", render_svg(), "w")
    for size in HICOLOR_SIZES:
        place("%dx%d" % (size, size), "carchain.png", render_png(size, False), "wb")


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--hicolor":
        write_hicolor(args[1])
        return
    if len(args) != 1:
        sys.exit("usage: make-icons.py [--hicolor] OUTPUT_DIR")
    out = args[0]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "icon.svg"), "w") as f:
        f.write(render_svg())
    for name, size, maskable in [("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True)]:
        with open(os.path.join(out, name), "wb") as f:
            f.write(render_png(size, maskable))


if __name__ == "__main__":
    main()
