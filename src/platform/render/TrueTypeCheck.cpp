/*
 * Walks a font's bytes in the order its parts depend on each other and returns the first fault as
 * text, or an empty string. Run reads the table directory, then the header tables, then picks a
 * character map; each stage leaves checked offsets and counts in the members that the next one
 * uses, so the order is fixed. Letters then maps every code point to a glyph and measures its
 * outline, going down through composites and keeping finished shapes for reuse. Positions are
 * 64-bit offsets from the start of the file.
 */
#include "platform/render/TrueTypeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

// Real fonts nest accents on letters two or three deep and build a glyph from a few pieces.
constexpr int kDeepestComposite = 8;
// Counted for each composite on its own; pieces of pieces are held back by the nesting and point
// limits.
constexpr int kMostPieces = 64;
// Outline points of one letter once its pieces are put together, and of every baked
// letter: the reader's memory and time grow with them.
constexpr uint64_t kMostGlyphPoints = uint64_t{1} << 14;
// That is 262144 points, or sixteen letters at the full 16384 each.
constexpr uint64_t kMostBakedPoints = uint64_t{1} << 18;
// How far from its origin a glyph may reach, in ems: a letter spans about one.
constexpr int kFarthestEms = 4;
// The reader keeps outline points in 16 bits; a composite's moved pieces must still fit.
constexpr double kLargestCoordinate = 32000.0;

// A byte range from the file's start. It holds the font's tables, where an offset of 0 means not
// found, and also the data of a single glyph.
struct Table {
  uint32_t offset = 0;
  uint32_t length = 0;
};

// The extent of every coordinate the reader makes for a glyph, the origin included
// (it stands in for the control point of straight segments).
struct Bounds {
  // Starting at zero keeps the origin inside, so minX and minY are never positive and maxX and
  // maxY never negative. The reach test in Outline relies on that when it negates the minimums.
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  void Add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
};

// What is remembered of a finished glyph. Nothing here depends on where the glyph was met, so one
// entry serves a letter and a piece at any depth; height lets the depth limit be applied again on
// reuse.
struct Shape {
  uint64_t points = 0;  // an upper bound of the vertices the reader makes
  int height = 0;       // composites nested below this glyph
  Bounds bounds;
};

std::string CodePoint(int codepoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
  return text;
}

std::string Glyph(uint32_t glyph) { return "glyph " + std::to_string(glyph); }

class Check {
 public:
  // Keeps a view, not a copy: the bytes must outlive the check.
  explicit Check(std::span<const uint8_t> ttf) : file_(ttf) {}

  // The && chain stops at the first stage that fails, as later stages read through offsets the
  // earlier ones have checked.
  std::string Run(std::span<const int> codepoints) {
    if (Directory() && Header() && PickCmap()) Letters(codepoints);
    return fault_;
  }

 private:
  // These four read big-endian values without a bounds check of their own. Call them only after
  // Inside, or a length test, has covered the bytes.
  uint32_t U8(uint64_t at) const { return file_[at]; }
  uint32_t U16(uint64_t at) const { return U8(at) << 8 | U8(at + 1); }
  // The cast through int16_t brings the sign back: 0xFFFE reads as -2.
  int32_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(uint64_t at) const { return U16(at) << 16 | U16(at + 2); }
  // Whether n bytes from at (from the file's start) lie inside the table.
  static bool Inside(const Table& table, uint64_t at, uint64_t n) {
    // The sums are made in 64 bits, so a 32-bit offset plus a 32-bit length cannot wrap round and
    // seem to fit.
    return at >= table.offset && at + n <= uint64_t{table.offset} + table.length;
  }

  // Keeps the first fault, the one nearest the cause, and returns false so that a caller can fail
  // and return in one statement.
  bool Fail(const std::string& what) {
    if (fault_.empty()) fault_ = what;
    return false;
  }

  bool Directory() {
    if (file_.size() < 12) return Fail("header: cut short at " + std::to_string(file_.size()) + " bytes");
    const uint32_t version = U32(0);
    if (version != 0x00010000 && version != 0x74727565 /* true */)
      return Fail("header: not a TrueType font (OpenType CFF, Type 1 and font collections are not read)");
    const uint32_t tables = U16(4);
    // The header takes 12 bytes and each table record 16, so seven tables need 12 + 7 * 16 = 124
    // bytes.
    if (12 + uint64_t{tables} * 16 > file_.size())
      return Fail("table directory: " + std::to_string(tables) + " tables run past the end of the file");
    struct Wanted {
      const char* tag;
      Table* table;
    };
    const Wanted wanted[] = {{"cmap", &cmap_}, {"head", &head_}, {"hhea", &hhea_}, {"hmtx", &hmtx_},
                             {"loca", &loca_}, {"glyf", &glyf_}, {"maxp", &maxp_}};
    for (uint32_t i = 0; i < tables; ++i) {
      // A record holds the tag at 0, the table's offset at 8 and its length at 12.
      const uint64_t record = 12 + uint64_t{i} * 16;
      const std::string tag(reinterpret_cast<const char*>(&file_[record]), 4);
      const Table table{U32(record + 8), U32(record + 12)};
      // Tested before the name is looked at, so a table that is not even used still fails the font
      // if it runs past the end.
      if (uint64_t{table.offset} + table.length > file_.size())
        return Fail("table directory: '" + tag + "' at " + std::to_string(table.offset) + " runs past the end of the file");
      // The reader takes the first table of a name, as here.
      for (const Wanted& w : wanted)
        if (tag == w.tag && w.table->offset == 0) *w.table = table;
    }
    // Zero can stand for missing because the file's own header lies at offset 0.
    for (const Wanted& w : wanted)
      if (w.table->offset == 0) return Fail(std::string(w.tag) + ": missing");
    return true;
  }

  bool Header() {
    // The length is checked once for the whole table, which covers the fixed fields read below at
    // 18 and 50.
    if (head_.length < 54) return Fail("head: cut short");
    unitsPerEm_ = U16(head_.offset + 18);
    if (unitsPerEm_ < 16 || unitsPerEm_ > 16384)
      return Fail("head: " + std::to_string(unitsPerEm_) + " units per em (16 to 16384 are read)");
    const uint32_t locaFormat = U16(head_.offset + 50);
    if (locaFormat > 1) return Fail("head: loca format " + std::to_string(locaFormat));
    longLoca_ = locaFormat == 1;

    if (hhea_.length < 36) return Fail("hhea: cut short");
    // Descent is normally negative, so subtracting it adds: 800 and -200 make 1000, and an em of
    // 1000 units asks for at least 1000 / 8 = 125.
    const int32_t ascent = S16(hhea_.offset + 4), descent = S16(hhea_.offset + 6);
    // The baked size is the ascent-to-descent height: one near zero makes the letters endless.
    if (ascent - descent < static_cast<int32_t>(unitsPerEm_ / 8))
      return Fail("hhea: ascent " + std::to_string(ascent) + " and descent " + std::to_string(descent) +
                  " leave no line height");
    longMetrics_ = U16(hhea_.offset + 34);
    if (longMetrics_ == 0) return Fail("hhea: no horizontal metrics");

    if (maxp_.length < 6) return Fail("maxp: cut short");
    glyphs_ = U16(maxp_.offset + 4);
    if (glyphs_ == 0) return Fail("maxp: no glyphs");

    // The first metrics take 4 bytes, an advance and a side bearing; glyphs after them have only a
    // 2-byte bearing. With 100 glyphs and one long metric that is 4 + 2 * 99 = 202 bytes. The min
    // keeps the subtraction from wrapping when a font claims more metrics than glyphs.
    const uint64_t metrics = std::min(longMetrics_, glyphs_);
    const uint64_t hmtxNeeded = 4 * metrics + 2 * (glyphs_ - metrics);
    if (hmtx_.length < hmtxNeeded)
      return Fail("hmtx: " + std::to_string(hmtx_.length) + " bytes for " + std::to_string(glyphs_) + " glyphs (" +
                  std::to_string(hmtxNeeded) + " needed)");
    // One entry more than there are glyphs, because a glyph ends where the next one starts.
    // Outline reads that following entry without a further check, relying on this one.
    const uint64_t locaNeeded = (uint64_t{glyphs_} + 1) * (longLoca_ ? 4 : 2);
    if (loca_.length < locaNeeded)
      return Fail("loca: " + std::to_string(loca_.length) + " bytes for " + std::to_string(glyphs_) + " glyphs (" +
                  std::to_string(locaNeeded) + " needed)");
    return true;
  }

  // The reader's choice: the last Unicode subtable listed.
  bool PickCmap() {
    if (cmap_.length < 4) return Fail("cmap: cut short");
    const uint32_t subtables = U16(cmap_.offset + 2);
    if (4 + uint64_t{subtables} * 8 > cmap_.length)
      return Fail("cmap: " + std::to_string(subtables) + " subtables run past its end");
    // Later matches overwrite earlier ones, so the whole list is walked instead of stopping at the
    // first.
    std::optional<uint32_t> chosen;
    for (uint32_t i = 0; i < subtables; ++i) {
      const uint64_t record = cmap_.offset + 4 + uint64_t{i} * 8;
      const uint32_t platform = U16(record), encoding = U16(record + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = U32(record + 4);
    }
    if (!chosen) return Fail("cmap: no Unicode subtable");
    // The record's offset counts from the start of cmap; subtable_ counts from the start of the
    // file.
    subtable_ = uint64_t{cmap_.offset} + *chosen;
    if (!Inside(cmap_, subtable_, 4)) return Fail("cmap: its subtable lies past its end");
    format_ = U16(subtable_);
    // The fixed bytes each format has before its lookup data. An unread format falls through to 16
    // here, but the next test refuses it before the value is used.
    const uint64_t header = format_ == 0 ? 6 : format_ == 6 ? 10 : format_ == 4 ? 14 : 16;
    if (format_ != 0 && format_ != 4 && format_ != 6 && format_ != 12 && format_ != 13)
      return Fail("cmap: subtable format " + std::to_string(format_) + " is not read");
    if (!Inside(cmap_, subtable_, header)) return Fail("cmap: format " + std::to_string(format_) + " subtable cut short");
    // The field gives the number of halving steps Format4 will take. Sixteen are enough for 16-bit
    // codes, and the limit keeps the loop short.
    if (format_ == 4 && U16(subtable_ + 10) > 16)
      return Fail("cmap: a binary search of " + std::to_string(U16(subtable_ + 10)) + " steps");
    // A group takes 12 bytes. Checking them together here lets the search in GlyphOf read any
    // group without testing it again.
    if ((format_ == 12 || format_ == 13) && !Inside(cmap_, subtable_, 16 + uint64_t{U32(subtable_ + 12)} * 12))
      return Fail("cmap: " + std::to_string(U32(subtable_ + 12)) + " groups run past its end");
    return true;
  }

  // The glyph the reader finds for a code point, read the way it reads it, every read checked.
  std::optional<uint32_t> GlyphOf(int codepoint) {
    // An empty optional means a fault has been recorded. An unmapped code point is no fault: it
    // gives glyph 0, whose outline Letters then checks like any other.
    const auto cutShort = [&]() -> std::optional<uint32_t> {
      Fail("cmap: looking up " + CodePoint(codepoint) + " reads past its end");
      return std::nullopt;
    };
    const uint64_t map = subtable_;
    const auto cp = static_cast<uint32_t>(codepoint);
    if (format_ == 0) {
      // The length includes the 6-byte header, so 262 bytes map codes 0 to 255 and code 256 gives
      // glyph 0. The comparison is signed, so a length under 6 maps nothing.
      const int32_t bytes = static_cast<int32_t>(U16(map + 2));
      if (codepoint >= bytes - 6) return 0;
      if (!Inside(cmap_, map + 6 + cp, 1)) return cutShort();
      return U8(map + 6 + cp);
    }
    if (format_ == 6) {
      // A dense run of codes: with first 32 and count 96 it covers 32 to 127, and code 65 is read
      // (65 - 32) * 2 = 66 bytes into the array.
      const uint32_t first = U16(map + 6), count = U16(map + 8);
      if (cp < first || cp >= first + count) return 0;
      if (!Inside(cmap_, map + 10 + (cp - first) * 2, 2)) return cutShort();
      return U16(map + 10 + (cp - first) * 2);
    }
    if (format_ == 4) return Format4(codepoint, cutShort);
    // Formats 12 and 13: every group was checked to lie inside.
    const uint32_t groups = U32(map + 12);
    // Searches the half-open range low to high. Every turn shrinks it, so the loop ends even if
    // the groups are out of order.
    uint32_t low = 0, high = groups;
    while (low < high) {
      const uint32_t mid = low + (high - low) / 2;
      const uint64_t group = map + 16 + uint64_t{mid} * 12;
      // Format 12 counts up from the group's first glyph, while format 13 gives the whole group
      // one glyph. For codes 65 to 90 starting at glyph 36, code 67 is glyph 38 in format 12 and
      // 36 in format 13.
      const uint32_t start = U32(group), end = U32(group + 4);
      if (cp < start) high = mid;
      else if (cp > end) low = mid + 1;
      else return format_ == 12 ? U32(group + 8) + cp - start : U32(group + 8);
    }
    return 0;
  }

  // Looks a code up in segments kept as parallel arrays of 16-bit values: ends, a padding word,
  // starts, deltas, range offsets. It finds the first segment whose end is not below the code,
  // using the search numbers stored in the font, so each probe is checked before it is read.
  template <typename CutShort>
  std::optional<uint32_t> Format4(int codepoint, const CutShort& cutShort) {
    const uint64_t map = subtable_;
    // The counts are stored doubled, as byte sizes, and halved here to entries. Five segments
    // store 10, 8 and 2 for count, range and shift, giving 5, 4 and 1.
    const uint32_t segments = U16(map + 6) >> 1;
    uint32_t searchRange = U16(map + 8) >> 1;
    uint32_t entrySelector = U16(map + 10);
    const uint32_t rangeShift = U16(map + 12) >> 1;
    const uint64_t endCount = map + 14;
    uint64_t search = endCount;
    // This format holds 16-bit codes only, so anything larger is unmapped.
    if (codepoint > 0xFFFF) return 0;
    if (!Inside(cmap_, search + rangeShift * 2, 2)) return cutShort();
    // Take ends 10, 20, 30, 40, 65535 and code 25. The shift of 1 compares with 20 and moves to
    // entry 1; stepping back gives entry 0. A step of 2 looks at 30 and stays, a step of 1 passes
    // 20 and moves to entry 1, and the final step forward lands on entry 2, whose end is 30.
    if (static_cast<uint32_t>(codepoint) >= U16(search + rangeShift * 2)) search += rangeShift * 2;
    // Starts one entry early because the halving steps look ahead of the position; without this
    // the first entry could not be chosen.
    search -= 2;
    while (entrySelector) {
      searchRange >>= 1;
      if (!Inside(cmap_, search + searchRange * 2, 2)) return cutShort();
      if (static_cast<uint32_t>(codepoint) > U16(search + searchRange * 2)) search += searchRange * 2;
      --entrySelector;
    }
    search += 2;
    const auto item = static_cast<uint16_t>((search - endCount) >> 1);
    // The lone + 2 skips the padding word between the ends and the starts.
    const uint64_t startAt = map + 14 + segments * 2 + 2 + 2 * item, lastAt = endCount + 2 * item;
    if (!Inside(cmap_, startAt, 2) || !Inside(cmap_, lastAt, 2)) return cutShort();
    const uint32_t start = U16(startAt), last = U16(lastAt);
    // The search looked only at ends, so a code may fall in the gap before the segment's start; it
    // is then unmapped.
    if (static_cast<uint32_t>(codepoint) < start || static_cast<uint32_t>(codepoint) > last) return 0;
    const uint64_t rangeAt = map + 14 + segments * 6 + 2 + 2 * item, deltaAt = map + 14 + segments * 4 + 2 + 2 * item;
    if (!Inside(cmap_, rangeAt, 2)) return cutShort();
    const uint32_t rangeOffset = U16(rangeAt);
    if (rangeOffset == 0) {
      if (!Inside(cmap_, deltaAt, 2)) return cutShort();
      // The sum wraps at 16 bits as the format intends: code 65 with a delta of -29 gives glyph
      // 36.
      return static_cast<uint16_t>(codepoint + S16(deltaAt));
    }
    // The range offset counts bytes from its own slot in the array, not from the start of the
    // subtable.
    const uint64_t glyphAt = rangeAt + rangeOffset + (static_cast<uint32_t>(codepoint) - start) * 2;
    if (!Inside(cmap_, glyphAt, 2)) return cutShort();
    return U16(glyphAt);
  }

  // Stops at the first letter that fails. Points are added for each code point, so two codes
  // sharing one glyph count it twice although its shape is measured once.
  void Letters(std::span<const int> codepoints) {
    uint64_t baked = 0;
    for (const int codepoint : codepoints) {
      const std::optional<uint32_t> glyph = GlyphOf(codepoint);
      if (!glyph) return;
      if (*glyph >= glyphs_) {
        Fail("cmap: " + CodePoint(codepoint) + " maps to " + Glyph(*glyph) + " of " + std::to_string(glyphs_));
        return;
      }
      const Shape* shape = Outline(*glyph, 0);
      if (!shape) {
        // A fault deep in a composite names only the piece, so the letter that led there is added
        // to the message.
        fault_ += " (for " + CodePoint(codepoint) + ")";
        return;
      }
      baked += shape->points;
    }
    if (baked > kMostBakedPoints)
      Fail("glyf: the baked letters have " + std::to_string(baked) + " points (at most " +
           std::to_string(kMostBakedPoints) + ")");
  }

  // The outline of a glyph at a depth of composites, or null with the fault said.
  const Shape* Outline(uint32_t glyph, int depth) {
    // Letters has already checked the glyph it asks for, so only a composite's piece can fail
    // here.
    if (glyph >= glyphs_) {
      Fail("glyf: a piece is " + Glyph(glyph) + " of " + std::to_string(glyphs_));
      return nullptr;
    }
    // A shape measured near the top may be reused further down: at depth 6 a glyph with 3 levels
    // below it would reach 9, past the limit of 8, although it was accepted before.
    if (const auto it = shapes_.find(glyph); it != shapes_.end()) {
      if (depth + it->second.height > kDeepestComposite) return Deep(glyph);
      return &it->second;
    }
    if (depth > kDeepestComposite) return Deep(glyph);
    const uint64_t entry = loca_.offset + uint64_t{glyph} * (longLoca_ ? 4 : 2);
    // The short format stores offsets halved, hence the doubling: a stored 450 means byte 900.
    const uint64_t start = longLoca_ ? U32(entry) : uint64_t{U16(entry)} * 2;
    const uint64_t end = longLoca_ ? U32(entry + 4) : uint64_t{U16(entry + 2)} * 2;
    // Once this holds, start and end lie within glyf, so the narrowing casts below lose nothing.
    if (start > end || end > glyf_.length) {
      Fail("loca: " + Glyph(glyph) + " at " + std::to_string(start) + ".." + std::to_string(end) +
           " lies outside glyf (" + std::to_string(glyf_.length) + " bytes)");
      return nullptr;
    }
    Shape shape;
    const Table data{static_cast<uint32_t>(glyf_.offset + start), static_cast<uint32_t>(end - start)};
    // A glyph without data is valid and draws nothing; it is kept with no points and a height of
    // 0.
    if (data.length > 0 && !Glyf(glyph, data, depth, shape)) return nullptr;
    // With 1000 units per em the limit is 4000 units either way along each axis.
    const double reach = double{kFarthestEms} * unitsPerEm_;
    const Bounds& b = shape.bounds;
    if (std::max({-b.minX, -b.minY, b.maxX, b.maxY}) > reach) {
      Fail("glyf: " + Glyph(glyph) + " reaches more than " + std::to_string(kFarthestEms) + " em from its origin");
      return nullptr;
    }
    if (shape.points > kMostGlyphPoints) {
      Fail("glyf: " + Glyph(glyph) + " has " + std::to_string(shape.points) + " points (at most " +
           std::to_string(kMostGlyphPoints) + ")");
      return nullptr;
    }
    // References into an unordered_map stay valid as it grows, so a caller may hold this pointer
    // while other glyphs are added. Only glyphs that passed every test get here.
    return &shapes_.emplace(glyph, shape).first->second;
  }

  const Shape* Deep(uint32_t glyph) {
    Fail("glyf: " + Glyph(glyph) + " nests composites more than " + std::to_string(kDeepestComposite) + " deep");
    return nullptr;
  }

  bool Glyf(uint32_t glyph, const Table& data, int depth, Shape& shape) {
    if (data.length < 10) return Fail("glyf: " + Glyph(glyph) + " cut short");
    // The sign of the count picks the kind of glyph: positive for contours of its own, negative
    // for a composite, and zero for nothing to draw. The stated box is only tested for order; the
    // real extent is measured from the points.
    const int32_t contours = S16(data.offset);
    const int32_t xMin = S16(data.offset + 2), yMin = S16(data.offset + 4);
    const int32_t xMax = S16(data.offset + 6), yMax = S16(data.offset + 8);
    if (xMin > xMax || yMin > yMax) return Fail("glyf: " + Glyph(glyph) + " has an inside-out box");
    if (contours > 0) return Simple(glyph, data, static_cast<uint32_t>(contours), shape);
    if (contours < 0) return Composite(glyph, data, depth, shape);
    return true;
  }

  // Contours of points: end points, instructions, flags, then x and y steps, as the reader
  // walks them.
  bool Simple(uint32_t glyph, const Table& data, uint32_t contours, Shape& shape) {
    const std::string name = "glyf: " + Glyph(glyph);
    const uint64_t base = data.offset;
    uint64_t at = base + 10;
    // The 2 extra bytes are the instruction length that follows the contour ends and is read just
    // below.
    if (!Inside(data, at, uint64_t{contours} * 2 + 2))
      return Fail(name + ": " + std::to_string(contours) + " contours run past its end");
    std::vector<uint32_t> ends(contours);
    for (uint32_t c = 0; c < contours; ++c) {
      ends[c] = U16(at + 2 * c);
      // Strictly rising ends give every contour at least one point and make the last end the
      // largest, so ends.back() + 1 below is the full point count: ends 3 and 7 mean 8 points.
      if (c > 0 && ends[c] <= ends[c - 1]) return Fail(name + ": contour ends out of order");
    }
    at += uint64_t{contours} * 2;
    // Skips the instructions by their stated length without testing it here. There is at least one
    // point, so the first flag read below catches a length that leaves the glyph.
    at += 2 + U16(at);
    const uint32_t points = ends.back() + 1;
    const auto past = [&](const char* what) { return Fail(name + ": " + what + " run past its end"); };

    std::vector<uint8_t> flags(points);
    uint32_t repeat = 0;
    uint8_t flag = 0;
    for (uint32_t i = 0; i < points; ++i) {
      if (repeat == 0) {
        if (!Inside(data, at, 1)) return past("instructions and flags");
        flag = static_cast<uint8_t>(U8(at++));
        // Bit 8 says the next byte holds how many further points share this flag: a repeat of 3
        // covers four points in all.
        if (flag & 8) {
          if (!Inside(data, at, 1)) return past("flags");
          repeat = U8(at++);
        }
      } else {
        --repeat;
      }
      flags[i] = flag;
    }
    std::vector<int16_t> xs(points), ys(points);
    // All the x steps come before the y steps, with the same coding but different flag bits.
    for (int axis = 0; axis < 2; ++axis) {
      const uint8_t shortStep = axis == 0 ? 2 : 4, sameOrPositive = axis == 0 ? 16 : 32;
      std::vector<int16_t>& out = axis == 0 ? xs : ys;
      int32_t value = 0;
      for (uint32_t i = 0; i < points; ++i) {
        // A short step is one byte, its sign given by the second bit: a byte of 5 adds 5 when the
        // bit is set and takes off 5 when it is clear. Without the short bit, a set second bit
        // repeats the last value and uses no bytes, and a clear one reads a signed 16-bit step.
        if (flags[i] & shortStep) {
          if (!Inside(data, at, 1)) return past("coordinates");
          const auto step = static_cast<int32_t>(U8(at++));
          value += (flags[i] & sameOrPositive) ? step : -step;
        } else if (!(flags[i] & sameOrPositive)) {
          if (!Inside(data, at, 2)) return past("coordinates");
          value += S16(at);
          at += 2;
        }
        out[i] = static_cast<int16_t>(value);
      }
    }
    for (uint32_t i = 0; i < points; ++i) shape.bounds.Add(xs[i], ys[i]);
    // A contour starting off its curve is closed through its next point, which must be its own.
    for (uint32_t c = 0, first = 0; c < contours; first = ends[c++] + 1)
      if (!(flags[first] & 1) && ends[c] == first) return Fail(name + ": a contour of one point off its curve");
    // Allows two vertices more for each contour, so 8 points in 2 contours count as 12.
    shape.points = uint64_t{points} + 2 * uint64_t{contours};
    return true;
  }

  // Pieces placed by an offset and scaled; the reader rebuilds each piece's outline, moves
  // it and keeps the result in 16 bits.
  bool Composite(uint32_t glyph, const Table& data, int depth, Shape& shape) {
    const std::string name = "glyf: " + Glyph(glyph);
    uint64_t at = data.offset + 10;
    // Marks the glyph as being built until all its pieces are done. The early returns leave the
    // mark in place, which does no harm because any failure ends the whole check.
    inProgress_.insert(glyph);
    bool more = true;
    for (int piece = 0; more; ++piece) {
      if (piece == kMostPieces) return Fail(name + ": more than " + std::to_string(kMostPieces) + " pieces");
      if (!Inside(data, at, 4)) return Fail(name + ": its pieces run past its end");
      const uint32_t flags = U16(at), part = U16(at + 2);
      at += 4;
      if (!(flags & 2)) return Fail(name + ": a piece placed by matching points, which is not read");
      // The bytes after flags and part: 4 or 2 for the offsets, then 2, 4 or 8 for one scale, two
      // scales or a full matrix. Flags 1 and 8 together give 4 + 2 = 6. The bits are tested in the
      // same order below, so what is checked matches what is read.
      const uint64_t extra = ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
      if (!Inside(data, at, extra)) return Fail(name + ": its pieces run past its end");
      // Holds a, b, c, d, e, f in that order and starts as no change, so a piece without a scale
      // is only moved.
      float matrix[6] = {1, 0, 0, 1, 0, 0};
      if (flags & 1) {
        matrix[4] = static_cast<float>(S16(at)), matrix[5] = static_cast<float>(S16(at + 2));
        at += 4;
      } else {
        matrix[4] = static_cast<int8_t>(U8(at)), matrix[5] = static_cast<int8_t>(U8(at + 1));
        at += 2;
      }
      // Fixed point with 14 fraction bits: 16384 is 1.0 and 8192 is 0.5.
      const auto f2dot14 = [&](uint64_t where) { return static_cast<float>(S16(where)) / 16384.0f; };
      if (flags & 8) {
        matrix[0] = matrix[3] = f2dot14(at);
        at += 2;
      } else if (flags & 0x40) {
        matrix[0] = f2dot14(at), matrix[3] = f2dot14(at + 2);
        at += 4;
      } else if (flags & 0x80) {
        for (int k = 0; k < 4; ++k) matrix[k] = f2dot14(at + 2 * k);
        at += 8;
      }
      more = (flags & 0x20) != 0;
      // Has to come before Outline. A glyph still being built is not in shapes_ yet, so a loop
      // would run on to the depth limit and be reported as deep nesting.
      if (inProgress_.count(part)) return Fail(name + ": built from itself through " + Glyph(part));
      const Shape* pieceShape = Outline(part, depth + 1);
      if (!pieceShape) return false;
      if (!Place(*pieceShape, matrix, shape)) return Fail(name + ": a piece moved out of range");
    }
    inProgress_.erase(glyph);
    return true;
  }

  // The reader's move of a piece: x' = |row 1| (a x + c y + e), y' = |row 2| (b x + d y + f).
  static bool Place(const Shape& piece, const float (&m)[6], Shape& shape) {
    shape.height = std::max(shape.height, piece.height + 1);  // the reader recurses even into empty pieces
    if (piece.points == 0) return true;
    // The offset is scaled too: with a scale of 0.5 and e = 100, x = 200 goes to 0.5 * (0.5 * 200
    // + 100) = 100.
    const double sx = std::sqrt(double{m[0]} * m[0] + double{m[1]} * m[1]);
    const double sy = std::sqrt(double{m[2]} * m[2] + double{m[3]} * m[3]);
    const Bounds& b = piece.bounds;
    // The move is linear plus an offset, so the extremes of the moved box lie at its four corners
    // and the points themselves need not be kept.
    for (const double x : {b.minX, b.maxX})
      for (const double y : {b.minY, b.maxY}) {
        const double px = sx * (m[0] * x + m[2] * y + m[4]), py = sy * (m[1] * x + m[3] * y + m[5]);
        if (std::abs(px) > kLargestCoordinate || std::abs(py) > kLargestCoordinate) return false;
        // Both roundings are added, so the bounds hold whichever way a coordinate is brought to a
        // whole number.
        shape.bounds.Add(std::floor(px), std::floor(py));
        shape.bounds.Add(std::ceil(px), std::ceil(py));
      }
    // Held at one over the limit: 10000 and 10000 become 16385, which Outline still refuses, and
    // the sum cannot keep growing.
    shape.points = std::min(shape.points + piece.points, kMostGlyphPoints + 1);
    return true;
  }

  std::span<const uint8_t> file_;
  std::string fault_;
  Table cmap_, head_, hhea_, hmtx_, loca_, glyf_, maxp_;
  uint64_t subtable_ = 0;
  uint32_t format_ = 0;
  uint32_t unitsPerEm_ = 0, longMetrics_ = 0, glyphs_ = 0;
  bool longLoca_ = false;
  // Holds finished glyphs only; those still on the way down are in inProgress_.
  std::unordered_map<uint32_t, Shape> shapes_;
  std::unordered_set<uint32_t> inProgress_;
};

}  // namespace

std::string TrueTypeFault(std::span<const uint8_t> ttf, std::span<const int> codepoints) {
  // The size is tested first, so every offset inside an accepted file fits the 32 bits a Table
  // holds.
  if (ttf.size() > kLargestFontBytes)
    return "file: " + std::to_string(ttf.size() >> 20) + " MB (at most " + std::to_string(kLargestFontBytes >> 20) +
           " MB are read)";
  return Check(ttf).Run(codepoints);
}

}  // namespace platform
