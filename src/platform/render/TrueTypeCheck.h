#pragma once
// The TrueType reader we bake fonts with (stb_truetype) trusts every offset, count and
// nesting a font file gives: a cut or garbled file makes it read past the end, recurse
// without end or take unbounded work. So before it sees a font, this walks everything it
// will read for the letters we bake (the table directory, head, hhea, maxp, hmtx, loca,
// the cmap subtable it picks, and each glyph's outline down through its composites) the
// way it will read it, checked against the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The largest font file read: faces with every script run to a few tens of MB.
inline constexpr size_t kLargestFontBytes = size_t{32} << 20;

// Where and why the font cannot be baked for these code points ("loca: glyph 12 at
// 900..1400 lies outside glyf (1200 bytes)"), or empty when it can.
std::string TrueTypeFault(std::span<const uint8_t> ttf, std::span<const int> codepoints);

}  // namespace platform
