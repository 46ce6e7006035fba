#!/usr/bin/env python3
"""Halves a screenshot (2x2 pixels averaged: 1280x720 becomes 640x360), or with --crop
keeps a quarter of it at full size (the middle, or the one whose top left corner is X Y),
for pictures where a far figure is a few pixels.

shrink.py IN.png OUT.png [--crop [X Y]]      (8-bit RGB or RGBA PNGs, as the game writes them)
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + ": not a PNG"
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), path + ": only 8-bit RGB(A)"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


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
