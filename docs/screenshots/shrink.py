#!/usr/bin/env python3
"""Halves a screenshot (2x2 pixels averaged: 1280x720 becomes 640x360), or with --crop
keeps a quarter of it at full size (the middle, or the one whose top left corner is X Y),
for pictures where a far figure is a few pixels.

shrink.py IN.png OUT.png [--crop [X Y]]      (8-bit RGB or RGBA PNGs, as the game writes them)
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "pictures"))
import png  # noqa: E402  (the project's PNG reader, beside the picture tools)


def read_png(path):
    """The picture as rows of (r, g, b) pixels."""
    width, _, channels, lines = png.read_png(path)
    return [[tuple(line[x * channels:x * channels + 3]) for x in range(width)] for line in lines]


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    def sub(row):  # each byte less the one a pixel to its left: far smaller once compressed
        line = bytes(c for pixel in row for c in pixel)
        return b"\x01" + bytes((line[i] - (line[i - 3] if i >= 3 else 0)) & 255 for i in range(len(line)))
    raw = b"".join(sub(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = read_png(sys.argv[1])
    if "--crop" in sys.argv:
        h, w = len(rows), len(rows[0])
        at = sys.argv.index("--crop")
        x, y = (int(sys.argv[at + 1]), int(sys.argv[at + 2])) if len(sys.argv) > at + 2 else (w // 4, h // 4)
        rows = [row[x:x + w // 2] for row in rows[y:y + h // 2]]
    else:
        rows = [[tuple(sum(p[c] for p in (a[x], a[x + 1], b[x], b[x + 1])) // 4 for c in range(3))
                 for x in range(0, len(a) - 1, 2)] for a, b in zip(rows[0::2], rows[1::2])]
    write_png(sys.argv[2], rows)


if __name__ == "__main__":
    main()
