// Font files as a damaged install or a level designer's copy could leave them: each fault
// is refused with one line naming the file and the place, and the texts are drawn in
// DejaVu Sans instead; the real faces and the fuzzing seeds bake.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TrueTypeCheck.h"
#include "platform/resources/Resources.h"

namespace platform::testing {
namespace {

using Bytes = std::vector<uint8_t>;
const std::filesystem::path kSeeds = std::filesystem::path(SNIPER_ASSETS_DIR) / "../fuzz/corpus/Font";
const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

Bytes ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A seed font's bytes, and the places the faults below spoil found by name. The seeds hold
// a few letters each; in Sans-short glyph 1 is 'A' (two contours) and glyph 4 'é', a
// composite of 'e' (byte offsets) and an acute (word offsets, x at byte 20).
struct Font {
  Bytes bytes;
  uint32_t U16(size_t at) const { return bytes.at(at) << 8 | bytes.at(at + 1); }
  uint32_t U32(size_t at) const { return U16(at) << 16 | U16(at + 2); }
  void Put16(size_t at, uint32_t value) {
    bytes.at(at) = static_cast<uint8_t>(value >> 8);
    bytes.at(at + 1) = static_cast<uint8_t>(value);
  }
  void Put32(size_t at, uint32_t value) {
    Put16(at, value >> 16);
    Put16(at + 2, value & 0xFFFF);
  }
  size_t Record(const std::string& tag) const {
    for (size_t i = 0; i < U16(4); ++i)
      if (std::string(bytes.begin() + 12 + 16 * i, bytes.begin() + 16 + 16 * i) == tag) return 12 + 16 * i;
    ADD_FAILURE() << "no table " << tag;
    return 0;
  }
  size_t Table(const std::string& tag) const { return U32(Record(tag) + 8); }
  bool LongLoca() const { return U16(Table("head") + 50) == 1; }
  size_t LocaEntry(int glyph) const { return Table("loca") + glyph * (LongLoca() ? 4 : 2); }
  size_t Glyph(int glyph) const {
    return Table("glyf") + (LongLoca() ? U32(LocaEntry(glyph)) : U16(LocaEntry(glyph)) * 2);
  }
  size_t Subtable() const { return Table("cmap") + U32(Table("cmap") + 8); }  // a seed has one
};

struct Fault {
  const char* name;
  const char* seed;
  const char* place;  // what the one line names after the file
  std::function<void(Font&)> spoil;
};

// Each one, on the reader unchecked, reads past the file or an array, recurses without
// end, trips its assertions, or overflows a 16-bit coordinate.
const Fault kFaults[] = {
    {"Cut", "Sans-short", "table directory", [](Font& f) { f.bytes.resize(600); }},
    {"ManyTables", "Sans-short", "table directory", [](Font& f) { f.bytes[4] = 0x7f; }},
    {"OpenTypeCff", "Sans-short", "header", [](Font& f) { f.Put32(0, 0x4F54544F); }},
    {"NoMaxp", "Sans-short", "maxp: missing", [](Font& f) { f.bytes[f.Record("maxp")] = 'x'; }},
    {"NoUnitsPerEm", "Sans-short", "head", [](Font& f) { f.Put16(f.Table("head") + 18, 0); }},
    {"LocaFormat", "Sans-short", "head: loca format 2", [](Font& f) { f.Put16(f.Table("head") + 50, 2); }},
    {"NoLineHeight", "Sans-short", "hhea", [](Font& f) { f.Put16(f.Table("hhea") + 6, f.U16(f.Table("hhea") + 4)); }},
    {"NoMetrics", "Sans-short", "hhea: no horizontal metrics", [](Font& f) { f.Put16(f.Table("hhea") + 34, 0); }},
    {"ShortHmtx", "Sans-short", "hmtx", [](Font& f) { f.Put32(f.Record("hmtx") + 12, 4); }},
    {"ShortLoca", "Serif-mixed", "loca", [](Font& f) { f.Put32(f.Record("loca") + 12, 8); }},
    {"LocaPastGlyf", "Sans-short", "loca", [](Font& f) { f.Put16(f.LocaEntry(2), 0xFFFF); }},
    {"LocaBackwards", "Sans-short", "loca: glyph 1",
     [](Font& f) { f.Put16(f.LocaEntry(1), f.U16(f.LocaEntry(2)) + 1); }},
    {"CmapFormat2", "Sans-short", "cmap: subtable format 2", [](Font& f) { f.Put16(f.Subtable(), 2); }},
    {"CmapSegments", "Sans-short", "cmap", [](Font& f) { f.Put16(f.Subtable() + 6, 0xFFFE); }},
    // 'A' is the second of five segments; its delta sends it to glyph 60000.
    {"CmapPastGlyphs", "Sans-short", "cmap: U+0041 maps to glyph 60000",
     [](Font& f) { f.Put16(f.Subtable() + 16 + 4 * 5 + 2, 60000 - 'A'); }},
    {"CmapGroupPastGlyphs", "SansBold-long", "cmap", [](Font& f) { f.Put32(f.Subtable() + 16 + 8, 0x7FFFFFFF); }},
    {"CmapGroupsPastEnd", "SansBold-long", "cmap", [](Font& f) { f.Put32(f.Subtable() + 12, 0x10000000); }},
    {"ContoursPastEnd", "Sans-short", "glyf: glyph 1", [](Font& f) { f.Put16(f.Glyph(1), 30000); }},
    {"ContoursOutOfOrder", "Sans-short", "glyf: glyph 1: contour ends out of order",
     [](Font& f) { f.Put16(f.Glyph(1) + 12, 0); }},
    {"InstructionsPastEnd", "Sans-short", "glyf: glyph 1", [](Font& f) { f.Put16(f.Glyph(1) + 14, 0x7000); }},
    {"InsideOutBox", "Sans-short", "glyf: glyph 1 has an inside-out box", [](Font& f) { f.Put16(f.Glyph(1) + 2, 0x7000); }},
    {"LoneOffCurvePoint", "Sans-short", "glyf: glyph 1: a contour of one point off its curve",
     [](Font& f) {
       // One contour of one point, off the curve, x and y as words.
       const uint8_t glyph[] = {0, 1, 0, 0, 0, 0, 0, 100, 0, 100, 0, 0, 0, 0, 0x00, 0, 100, 0, 100};
       std::copy(std::begin(glyph), std::end(glyph), f.bytes.begin() + static_cast<std::ptrdiff_t>(f.Glyph(1)));
     }},
    {"FarAway", "Sans-short", "glyf: glyph 1 reaches more than 4 em",
     [](Font& f) {
       const uint8_t glyph[] = {0, 1, 0, 0, 0, 0, 0x7f, 0, 0, 100, 0, 1, 0, 0, 0x01, 0x01, 0x7f, 0, 0, 100, 0, 0, 0, 100};
       std::copy(std::begin(glyph), std::end(glyph), f.bytes.begin() + static_cast<std::ptrdiff_t>(f.Glyph(1)));
     }},
    {"CompositeOfItself", "Sans-short", "glyf: glyph 4: built from itself", [](Font& f) { f.Put16(f.Glyph(4) + 12, 4); }},
    {"CompositeBeyondGlyphs", "Sans-short", "glyf: a piece is glyph 900", [](Font& f) { f.Put16(f.Glyph(4) + 12, 900); }},
    {"MatchingPoints", "Sans-short", "glyf: glyph 4: a piece placed by matching points",
     [](Font& f) { f.Put16(f.Glyph(4) + 16, f.U16(f.Glyph(4) + 16) & ~2u); }},
    {"PieceOutOfRange", "Sans-short", "glyf: glyph 4: a piece moved out of range",
     [](Font& f) { f.Put16(f.Glyph(4) + 20, 0x7FFF); }},
    {"PiecesPastEnd", "Sans-short", "glyf: glyph 4: its pieces run past its end",
     [](Font& f) { f.Put16(f.Glyph(4) + 16, f.U16(f.Glyph(4) + 16) | 0x20); }},
};

class FontFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDejaVu / "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts";
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-fonts-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "Fonts");
    Resources::SetRoot(root_);
    FontAtlas::ClearCache();
  }
  void TearDown() override {
    Resources::SetRoot(SNIPER_ASSETS_DIR);
    FontAtlas::ClearCache();
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const Bytes& bytes) {
    std::ofstream(root_ / "Fonts" / (name + ".ttf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The atlas a text in that font gets, and what was said on the way.
  std::shared_ptr<FontAtlas> Get(const std::string& name, std::string& said) {
    ::testing::internal::CaptureStderr();
    auto atlas = FontAtlas::Get(name, FontStyle::Normal, 16);
    said = ::testing::internal::GetCapturedStderr();
    return atlas;
  }
  void ExpectDrawnInDejaVu(const std::string& name, const std::string& place) {
    std::string said;
    const auto atlas = Get(name, said);
    ASSERT_NE(atlas, nullptr) << name << ": its texts should fall back to DejaVu Sans\n" << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(name + ".ttf: " + place), std::string::npos) << said;
    EXPECT_NE(said.find("DejaVuSans.ttf instead"), std::string::npos) << said;
    EXPECT_FLOAT_EQ(atlas->ascent(), dejaVu_->ascent());  // the fallback face itself
    GlyphQuad quad;
    EXPECT_TRUE(atlas->Quad(U'A', quad));
  }

  std::filesystem::path root_;
  std::shared_ptr<FontAtlas> dejaVu_ = FontAtlas::Get("DejaVuSans", FontStyle::Normal, 16);
};

TEST_F(FontFiles, EachFaultIsNamedOnceAndTheTextsFallBackToDejaVu) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    Font font{ReadBytes(kSeeds / (std::string(fault.seed) + ".ttf"))};
    ASSERT_GT(font.bytes.size(), 600u);
    fault.spoil(font);
    Write(fault.name, font.bytes);
    ExpectDrawnInDejaVu(fault.name, fault.place);
    std::string said;
    Get(fault.name, said);
    EXPECT_EQ(said, "") << "said once per file";
  }
}

// 'A' drawn above the box its glyph claims (a box at the baseline, the outline a metre
// over it): the reader's rasterizer meets edges above its first row. The font bakes, and
// the game goes on.
TEST_F(FontFiles, AnOutlineOutsideItsGlyphsBoxBakes) {
  Font font{ReadBytes(kSeeds / "Sans-short.ttf")};
  // One contour of three points on the curve: (0,200) (500,1500) (1000,200); box 0,-100..1000,0.
  const uint8_t glyph[] = {0, 1, 0, 0, 0xFF, 0x9C, 0x03, 0xE8, 0, 0, 0, 2, 0, 0, 0x01, 0x01, 0x01,
                           0, 0, 0x01, 0xF4, 0x01, 0xF4, 0, 0xC8, 0x05, 0x14, 0xFA, 0xEC};
  std::copy(std::begin(glyph), std::end(glyph), font.bytes.begin() + static_cast<std::ptrdiff_t>(font.Glyph(1)));
  for (const int pixels : {8, 16, 17, 64}) {
    std::string fault;
    const auto atlas = FontAtlas::FromTrueType(font.bytes, pixels, fault);
    ASSERT_NE(atlas, nullptr) << pixels << ": " << fault;
    GlyphQuad quad;
    EXPECT_TRUE(atlas->Quad(U'A', quad)) << pixels;
  }
}

TEST_F(FontFiles, AFileTooBigToBeAFontIsNotRead) {
  Write("Huge", ReadBytes(kSeeds / "Sans-short.ttf"));
  std::filesystem::resize_file(root_ / "Fonts/Huge.ttf", kLargestFontBytes + 1);  // sparse: no disk used
  ExpectDrawnInDejaVu("Huge", "file: 32 MB (at most 32 MB are read)");
}

TEST_F(FontFiles, AFaultyDejaVuSansOfTheGameFallsBackToTheSystemOne) {
  Bytes cut = ReadBytes(kDejaVu / "DejaVuSans.ttf");
  cut.resize(4096);
  Write("DejaVuSans", cut);
  ExpectDrawnInDejaVu("DejaVuSans", "table directory");
}

TEST_F(FontFiles, TheSeedsAndEveryDejaVuFaceBake) {
  std::vector<std::filesystem::path> files;
  for (const auto& folder : {kSeeds, kDejaVu})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".ttf") files.push_back(entry.path());
  ASSERT_GE(files.size(), 4u);
  for (const auto& file : files) {
    std::string fault;
    const auto atlas = FontAtlas::FromTrueType(ReadBytes(file), 16, fault);
    ASSERT_NE(atlas, nullptr) << file << ": " << fault;
    GlyphQuad quad;
    EXPECT_TRUE(atlas->Quad(U'?', quad)) << file;  // every seed keeps '?', the stand-in letter
  }
}

// The limits are on what no real letter needs: every letter of every DejaVu face, not only
// the baked ones, passes.
TEST_F(FontFiles, EveryLetterOfTheDejaVuFacesPassesTheChecks) {
  std::vector<int> everyLetter;
  for (int c = 0; c <= 0x1FFFF; ++c) everyLetter.push_back(c);
  for (const auto& entry : std::filesystem::directory_iterator(kDejaVu)) {
    if (entry.path().extension() != ".ttf") continue;
    // One letter at a time: together they pass the limit of baked points.
    const Bytes bytes = ReadBytes(entry.path());
    std::string fault;
    for (size_t start = 0; start < everyLetter.size() && fault.empty(); start += 256)
      fault = TrueTypeFault(bytes, std::span(everyLetter).subspan(start, std::min<size_t>(256, everyLetter.size() - start)));
    EXPECT_EQ(fault, "") << entry.path();
  }
}

TEST(Utf8, MalformedAndMeaninglessSequencesReadAsReplacement) {
  const struct {
    const char* bytes;
    std::u32string decoded;
  } cases[] = {
      {"A\xC3\xA9\xE2\x80\xA6\xF0\x9F\x8E\xAF", {U'A', 0xE9, 0x2026, 0x1F3AF}},
      {"\xC0\xAF", {0xFFFD}},                  // '/' spelt in two bytes
      {"\xE0\x80\xAF", {0xFFFD}},              // and in three
      {"\xED\xA0\x80", {0xFFFD}},              // a lone surrogate
      {"\xF4\x90\x80\x80", {0xFFFD}},          // past U+10FFFF
      {"\xC3", {0xFFFD}},                      // cut short
      {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}},  // a continuation missing
      {"\xFF\xFE", {0xFFFD, 0xFFFD}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << c.bytes;
}

// A long paragraph is wrapped with the line's width kept as it grows: the lines are those
// of measuring each candidate line whole.
TEST(TextWrap, ALongParagraphWrapsAsEachLineMeasuredWhole) {
  const auto font = FontAtlas::Get("DejaVuSans", FontStyle::Normal, 20);
  if (!font) GTEST_SKIP() << "no DejaVu fonts";
  std::u32string paragraph;
  const std::u32string words[] = {U"aim", U"breathe", U"wait", U"fire", U"W"};
  for (int i = 0; i < 20000; ++i) paragraph += (i ? U" " : U"") + words[i % 5];
  const float width = LineWidth(U"breathe wait fire", *font, 20.f);
  const TextBlockStyle style{20.f, TextAnchor::UpperLeft, 1.f};
  const std::vector<GlyphQuad> quads = LayoutText(paragraph, *font, style, {width, 100.f});

  // The same lines, each candidate measured from its first letter.
  size_t lines = 0;
  std::u32string line;
  for (int i = 0; i < 20000; ++i) {
    const std::u32string candidate = line.empty() ? words[i % 5] : line + U" " + words[i % 5];
    if (!line.empty() && LineWidth(candidate, *font, 20.f) > width + 0.01f) {
      ++lines;
      line = words[i % 5];
    } else {
      line = candidate;
    }
  }
  ++lines;
  float top = quads.front().max.y, bottom = top;
  for (const GlyphQuad& q : quads) top = std::max(top, q.max.y), bottom = std::min(bottom, q.max.y);
  const float lineHeight = (font->ascent() - font->descent() + font->lineGap()) * 20.f / font->pixelSize();
  EXPECT_NEAR((top - bottom) / lineHeight, static_cast<float>(lines - 1), 0.5f);
  EXPECT_GT(lines, 4000u);
}

}  // namespace
}  // namespace platform::testing
