#!/usr/bin/env python3
"""Writes the font fuzz target's seeds: the game's DejaVu faces cut down to a handful of
letters (a few KB each, under the fuzzer's input limit), whole TrueType files that bake.

    fuzz/font-seeds.py [DEJAVU_FOLDER] [OUT_FOLDER]

Each seed keeps glyph 0, the letters it is asked for and the glyphs their composites are
built from; hinting instructions are left out. One seed maps with a format 4 cmap and
short loca offsets, one with a format 12 cmap and long ones, so both readers get fed.
"""
import os
import struct
import sys

SEEDS = [
    # file, face, letters, cmap format, loca format
    ("Sans-short.ttf", "DejaVuSans.ttf", "A?o\u00e9", 4, 0),
    ("SansBold-long.ttf", "DejaVuSans-Bold.ttf", "Bx?\u00c4", 12, 1),
    ("Serif-mixed.ttf", "DejaVuSerif.ttf", "g?%\u00fc", 4, 1),
]


def tables_of(font):
    count = struct.unpack(">H", font[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        tables[tag.decode("latin-1")] = font[offset:offset + length]
    return tables


def cmap_of(tables):
    cmap = tables["cmap"]
    for i in range(struct.unpack(">H", cmap[2:4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if (platform, encoding) == (3, 1) and struct.unpack(">H", cmap[offset:offset + 2])[0] == 4:
            return cmap[offset:]
    raise SystemExit("no Windows Unicode cmap of format 4")


def glyph_of(sub, codepoint):
    segments = struct.unpack(">H", sub[6:8])[0] // 2
    ends = struct.unpack(">%dH" % segments, sub[14:14 + 2 * segments])
    base = 16 + 2 * segments
    starts = struct.unpack(">%dH" % segments, sub[base:base + 2 * segments])
    deltas = struct.unpack(">%dh" % segments, sub[base + 2 * segments:base + 4 * segments])
    ranges_at = base + 4 * segments
    for i in range(segments):
        if starts[i] <= codepoint <= ends[i]:
            offset = struct.unpack(">H", sub[ranges_at + 2 * i:ranges_at + 2 * i + 2])[0]
            if offset == 0:
                return (codepoint + deltas[i]) & 0xFFFF
            at = ranges_at + 2 * i + offset + 2 * (codepoint - starts[i])
            glyph = struct.unpack(">H", sub[at:at + 2])[0]
            return (glyph + deltas[i]) & 0xFFFF if glyph else 0
    return 0


def glyphs_data(tables):
    long_loca = struct.unpack(">h", tables["head"][50:52])[0] == 1
    loca = tables["loca"]
    if long_loca:
        offsets = struct.unpack(">%dI" % (len(loca) // 4), loca)
    else:
        offsets = [2 * v for v in struct.unpack(">%dH" % (len(loca) // 2), loca)]
    glyf = tables["glyf"]
    return [glyf[offsets[i]:offsets[i + 1]] for i in range(len(offsets) - 1)]


def components(glyph):
    """(offset of the glyph index, glyph index) of each piece of a composite glyph."""
    at, found = 10, []
    while True:
        flags, index = struct.unpack(">HH", glyph[at:at + 4])
        found.append((at + 2, index))
        at += 4 + (4 if flags & 1 else 2)
        at += 2 if flags & 8 else 4 if flags & 0x40 else 8 if flags & 0x80 else 0
        if not flags & 0x20:
            return found, at


def without_hinting(glyph):
    if not glyph:
        return glyph
    contours = struct.unpack(">h", glyph[0:2])[0]
    if contours >= 0:
        at = 10 + 2 * contours
        instructions = struct.unpack(">H", glyph[at:at + 2])[0]
        return glyph[:at] + b"\0\0" + glyph[at + 2 + instructions:]
    _, end = components(glyph)
    flags_at = [a - 2 for a, _ in components(glyph)[0]]
    out = bytearray(glyph[:end])
    for a in flags_at:  # no instructions follow the last piece any more
        flags = struct.unpack(">H", out[a:a + 2])[0] & ~0x100
        out[a:a + 2] = struct.pack(">H", flags)
    return bytes(out)


def cmap_table(mapping, fmt):
    points = sorted(mapping)
    if fmt == 12:
        body = struct.pack(">HHIII", 12, 0, 16 + 12 * len(points), 0, len(points))
        body += b"".join(struct.pack(">III", p, p, mapping[p]) for p in points)
        encoding = 10
    else:
        segments = points + [0xFFFF]
        count = len(segments)
        power = 1
        while power * 2 <= count:
            power *= 2
        entry = power.bit_length() - 1
        deltas = [(mapping[p] - p) & 0xFFFF for p in points] + [1]
        body = struct.pack(">HHHHHHH", 4, 16 + 8 * count, 0, 2 * count, 2 * power, entry, 2 * count - 2 * power)
        body += struct.pack(">%dH" % count, *segments) + b"\0\0"
        body += struct.pack(">%dH" % count, *segments)
        body += struct.pack(">%dH" % count, *deltas)
        body += b"\0\0" * count
        encoding = 1
    return struct.pack(">HHHHI", 0, 1, 3, encoding, 12) + body


def font_file(tables):
    tags = sorted(tables)
    out = bytearray(struct.pack(">IHHHH", 0x00010000, len(tags), 0, 0, 0))
    at = 12 + 16 * len(tags)
    placed = []
    for tag in tags:
        data = tables[tag]
        placed.append((tag, at, data))
        at += (len(data) + 3) & ~3
    for tag, offset, data in placed:
        padded = data + b"\0" * (-len(data) % 4)
        checksum = sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF
        out += struct.pack(">4sIII", tag.encode("latin-1"), checksum, offset, len(data))
    for _, _, data in placed:
        out += data + b"\0" * (-len(data) % 4)
    return bytes(out)


def subset(face, letters, fmt, loca_format):
    tables = tables_of(face)
    sub = cmap_of(tables)
    glyphs = glyphs_data(tables)
    wanted = {ord(c): glyph_of(sub, ord(c)) for c in letters}
    keep, queue = [0], list(wanted.values())
    while queue:
        g = queue.pop(0)
        if g in keep:
            continue
        keep.append(g)
        data = glyphs[g]
        if data and struct.unpack(">h", data[0:2])[0] < 0:
            queue += [index for _, index in components(data)[0]]
    new_index = {old: new for new, old in enumerate(keep)}

    glyf, offsets = b"", []
    for old in keep:
        data = bytearray(without_hinting(glyphs[old]))
        if data and struct.unpack(">h", data[0:2])[0] < 0:
            for at, index in components(bytes(data))[0]:
                data[at:at + 2] = struct.pack(">H", new_index[index])
        data += b"\0" * (len(data) % 2)
        offsets.append(len(glyf))
        glyf += bytes(data)
    offsets.append(len(glyf))
    loca = struct.pack(">%dI" % len(offsets), *offsets) if loca_format else \
        struct.pack(">%dH" % len(offsets), *[o // 2 for o in offsets])

    hhea = tables["hhea"]
    long_metrics = struct.unpack(">H", hhea[34:36])[0]
    hmtx_in = tables["hmtx"]

    def metrics(g):
        if g < long_metrics:
            return hmtx_in[4 * g:4 * g + 4]
        advance = hmtx_in[4 * (long_metrics - 1):4 * long_metrics - 2]
        at = 4 * long_metrics + 2 * (g - long_metrics)
        return advance + hmtx_in[at:at + 2]

    head = bytearray(tables["head"])
    head[50:52] = struct.pack(">h", loca_format)
    head[8:12] = b"\0\0\0\0"
    maxp = bytearray(tables["maxp"])
    maxp[4:6] = struct.pack(">H", len(keep))
    return font_file({
        "cmap": cmap_table({p: new_index[g] for p, g in wanted.items()}, fmt),
        "glyf": glyf,
        "head": bytes(head),
        "hhea": hhea[:34] + struct.pack(">H", len(keep)),
        "hmtx": b"".join(metrics(g) for g in keep),
        "loca": loca,
        "maxp": bytes(maxp),
    })


def main():
    fonts = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/truetype/dejavu"
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "corpus", "Font")
    os.makedirs(out, exist_ok=True)
    for name, face, letters, fmt, loca_format in SEEDS:
        with open(os.path.join(fonts, face), "rb") as f:
            data = subset(f.read(), letters, fmt, loca_format)
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print("%s: %d bytes" % (name, len(data)))


if __name__ == "__main__":
    main()
