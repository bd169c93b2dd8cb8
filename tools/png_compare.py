#!/usr/bin/env python3
"""Compares two screenshots of the same size: how many pixels differ and by how much, and optionally writes
a side-by-side PNG (before | after | difference, x4 brighter) of a region.

usage: tools/png_compare.py BEFORE.png AFTER.png [--crop X,Y,W,H --out SIDE.png]
"""
import argparse
import struct
import zlib


def load(path):
    data = open(path, "rb").read()
    off, idat, w, h, ch = 8, [], 0, 0, 0
    while off < len(data):
        ln = struct.unpack(">I", data[off:off + 4])[0]
        kind, body = data[off + 4:off + 8], data[off + 8:off + 8 + ln]
        if kind == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
            ch = {2: 3, 6: 4}[body[9]]
        elif kind == b"IDAT":
            idat.append(body)
        off += 12 + ln
    raw, stride = zlib.decompress(b"".join(idat)), w * ch
    px = bytearray(h * stride)
    for y in range(h):
        f, row = raw[y * (stride + 1)], y * (stride + 1) + 1
        for x in range(stride):
            a = px[y * stride + x - ch] if x >= ch else 0
            b = px[(y - 1) * stride + x] if y > 0 else 0
            c = px[(y - 1) * stride + x - ch] if x >= ch and y > 0 else 0
            if f == 0:
                p = 0
            elif f == 1:
                p = a
            elif f == 2:
                p = b
            elif f == 3:
                p = (a + b) >> 1
            else:
                q = a + b - c
                pa, pb, pc = abs(q - a), abs(q - b), abs(q - c)
                p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            px[y * stride + x] = (raw[row + x] + p) & 255
    return w, h, ch, px


def save(path, w, h, rgb):
    rows = b"".join(b"\0" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))
    chunk = lambda k, d: struct.pack(">I", len(d)) + k + d + struct.pack(">I", zlib.crc32(k + d) & 0xFFFFFFFF)
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                           chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--crop")
    ap.add_argument("--out")
    args = ap.parse_args()
    w, h, ca, a = load(args.before)
    w2, h2, cb, b = load(args.after)
    assert (w, h) == (w2, h2), "the screenshots differ in size"
    n, differ, large, total = w * h, 0, 0, 0
    for i in range(n):
        d = max(abs(a[i * ca + k] - b[i * cb + k]) for k in range(3))
        differ += d > 0
        large += d > 32
        total += d
    print("%dx%d: %.2f %% of pixels differ, %.2f %% by more than 32 levels, mean difference %.2f levels" %
          (w, h, 100 * differ / n, 100 * large / n, total / n))
    if args.crop and args.out:
        x0, y0, cw, chh = (int(v) for v in args.crop.split(","))
        out = bytearray()
        for y in range(y0, y0 + chh):
            for src in (0, 1, 2):
                for x in range(x0, x0 + cw):
                    i = y * w + x
                    if src == 0:
                        out += bytes(a[i * ca:i * ca + 3])
                    elif src == 1:
                        out += bytes(b[i * cb:i * cb + 3])
                    else:
                        out += bytes(min(255, 4 * abs(a[i * ca + k] - b[i * cb + k])) for k in range(3))
        save(args.out, cw * 3, chh, out)


main()
