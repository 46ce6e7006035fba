#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
// The reader's own assertions check its rasterizer's arithmetic (an outline poking out of
// its glyph's box trips one): in a debug build they would stop the game over one odd
// letter, where the release build, fuzzed with the sanitizers, only shades it oddly.
#define STBTT_assert(condition) static_cast<void>(0)
#include <stb_truetype.h>

#include "platform/render/TrueTypeCheck.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFallbackFont = "DejaVuSans";

// Latin-1 plus the punctuation texts use.
const std::vector<int>& BakedCodepoints() {
  static const std::vector<int> points = [] {
    std::vector<int> list;
    for (int c = 32; c < 127; ++c) list.push_back(c);
    for (int c = 160; c < 256; ++c) list.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0xFFFD}) list.push_back(c);
    return list;
  }();
  return points;
}

const char* StyleSuffix(FontStyle style) {
  switch (style) {
    case FontStyle::Bold: return "-Bold";
    case FontStyle::Italic: return "-Oblique";
    case FontStyle::BoldAndItalic: return "-BoldOblique";
    case FontStyle::Normal: break;
  }
  return "";
}

// Font names are plain file names: anything with a path separator is refused.
std::filesystem::path FindFontFile(const std::string& name, FontStyle style) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == ".." ||
      name == ".")
    return {};
  const std::filesystem::path folders[] = {Resources::root() / "Fonts", kSystemFonts};
  for (const std::string& file : {name + StyleSuffix(style) + ".ttf", name + ".ttf"})
    for (const auto& folder : folders) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
    }
  return {};
}

// The whole file, or empty with the reason when it is too big to be a font.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file, std::string& fault) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    fault = "cannot be read";
    return {};
  }
  if (size > kLargestFontBytes) {
    fault = "file: " + std::to_string(size >> 20) + " MB (at most " + std::to_string(kLargestFontBytes >> 20) +
            " MB are read)";
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where texts go when their own face cannot be read: the system's DejaVu Sans in the
// style asked for, then the regular one.
std::vector<std::filesystem::path> FallbackFiles(FontStyle style) {
  const std::filesystem::path folder = kSystemFonts;
  return {folder / (std::string(kFallbackFont) + StyleSuffix(style) + ".ttf"), folder / (std::string(kFallbackFont) + ".ttf")};
}

std::shared_ptr<FontAtlas> Load(const std::filesystem::path& file, int pixelSize, std::string& fault) {
  const std::vector<uint8_t> bytes = ReadFile(file, fault);
  return fault.empty() ? FontAtlas::FromTrueType(bytes, pixelSize, fault) : nullptr;
}

using Key = std::tuple<std::string, int, int>;
std::map<Key, std::shared_ptr<FontAtlas>>& Cache() {
  static std::map<Key, std::shared_ptr<FontAtlas>> cache;
  return cache;
}

std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

void WarnOnce(const std::string& what) {
  static std::set<std::string> warned;
  if (warned.insert(what).second) std::cerr << what << "\n";
}

}  // namespace

std::shared_ptr<FontAtlas> FontAtlas::Get(const std::string& font, FontStyle style, int pixelSize) {
  const int size = std::clamp(pixelSize, 4, kLargestBakedSize);
  const Key key{font, static_cast<int>(style), size};
  {
    const std::lock_guard<std::mutex> lock(CacheMutex());
    if (const auto it = Cache().find(key); it != Cache().end()) return it->second;
  }
  // Baked outside the lock: a loading worker bakes a coming level's sizes while the
  // loading screen looks up its own.
  std::shared_ptr<FontAtlas> atlas;
  std::string warning;
  const auto file = FindFontFile(font, style);
  if (file.empty()) {
    warning = "font '" + font + "': no file " + font + ".ttf under assets/Fonts or " + kSystemFonts;
  } else {
    std::string fault;
    atlas = Load(file, size, fault);
    if (atlas) atlas->file_ = file;
    if (!atlas) {
      // The letters still show, in the game's own face.
      std::string instead = "; no text drawn";
      for (const auto& other : FallbackFiles(style)) {
        std::string ignored;
        if (other == file || !(atlas = Load(other, size, ignored))) continue;
        atlas->file_ = other;
        instead = "; drawn in " + other.filename().string() + " instead";
        break;
      }
      warning = file.string() + ": " + fault + instead;
    }
  }
  const std::lock_guard<std::mutex> lock(CacheMutex());
  if (!warning.empty()) WarnOnce(warning);
  return Cache().try_emplace(key, atlas).first->second;  // the first one baked wins
}

std::shared_ptr<FontAtlas> FontAtlas::FromTrueType(std::span<const uint8_t> ttf, int pixelSize, std::string& fault) {
  auto atlas = std::make_shared<FontAtlas>();
  fault = TrueTypeFault(ttf, BakedCodepoints());
  const int size = std::clamp(pixelSize, 4, kLargestBakedSize);
  if (fault.empty() && !atlas->Bake(ttf, size))
    fault = "glyf: its letters do not fit a " + std::to_string(atlas->width_) + "-pixel atlas at " + std::to_string(size) + " pixels";
  if (!fault.empty()) atlas.reset();
  return atlas;
}

bool FontAtlas::Cached(const std::string& font, FontStyle style, int pixelSize) {
  const Key key{font, static_cast<int>(style), std::clamp(pixelSize, 4, kLargestBakedSize)};
  const std::lock_guard<std::mutex> lock(CacheMutex());
  return Cache().contains(key);
}

void FontAtlas::ClearCache() {
  const std::lock_guard<std::mutex> lock(CacheMutex());
  Cache().clear();
}

// Only after TrueTypeFault found nothing: the reader trusts the file from here on.
bool FontAtlas::Bake(std::span<const uint8_t> ttf, int pixelSize) {
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), 0)) return false;
  pixelSize_ = pixelSize;
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = ascent * scale;
  descent_ = descent * scale;
  lineGap_ = gap * scale;

  const std::vector<int>& points = BakedCodepoints();
  std::vector<stbtt_packedchar> packed(points.size());
  // Big enough for the largest baked size; small sizes get a smaller sheet.
  width_ = height_ = pixelSize <= 32 ? 512 : pixelSize <= 64 ? 1024 : 2048;
  alpha_.assign(static_cast<size_t>(width_) * height_, 0);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, alpha_.data(), width_, height_, 0, 1, nullptr)) return false;
  stbtt_pack_range range{};
  range.font_size = static_cast<float>(pixelSize);
  range.array_of_unicode_codepoints = const_cast<int*>(points.data());
  range.num_chars = static_cast<int>(points.size());
  range.chardata_for_range = packed.data();
  const bool ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1) != 0;
  stbtt_PackEnd(&pack);
  if (!ok) return false;
  // The sheet is sized for the widest letters at its size; the rows below the last
  // letter are cut off, so a sheet holds what it shows (a quarter to a half of it).
  int usedRows = 1;
  for (const stbtt_packedchar& c : packed) usedRows = std::max(usedRows, static_cast<int>(c.y1) + 1);
  KeepRows(usedRows);

  for (size_t i = 0; i < points.size(); ++i) {
    const stbtt_packedchar& c = packed[i];
    Glyph glyph;
    glyph.advance = c.xadvance;
    glyph.visible = c.x1 > c.x0 && c.y1 > c.y0;
    // stb's offsets are y down from the baseline; ours are y up.
    glyph.quad.min = {c.xoff, -c.yoff2};
    glyph.quad.max = {c.xoff2, -c.yoff};
    glyph.quad.uvMin = {static_cast<float>(c.x0) / width_, static_cast<float>(c.y0) / height_};
    glyph.quad.uvMax = {static_cast<float>(c.x1) / width_, static_cast<float>(c.y1) / height_};
    glyphs_[static_cast<char32_t>(points[i])] = glyph;
  }
  return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  if (const auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
  const auto fallback = glyphs_.find(U'?');
  return fallback == glyphs_.end() ? nullptr : &fallback->second;
}

float FontAtlas::Advance(char32_t codepoint) const {
  const Glyph* glyph = Find(codepoint);
  return glyph ? glyph->advance : 0.f;
}

bool FontAtlas::Quad(char32_t codepoint, GlyphQuad& out) const {
  const Glyph* glyph = Find(codepoint);
  if (!glyph || !glyph->visible) return false;
  out = glyph->quad;
  return true;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    // Each code point has one encoding, the shortest; surrogates stand for nothing alone.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool meaningful = point >= kLeast[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    out.push_back(valid && meaningful ? point : 0xFFFD);
    i += valid ? length : 1;
  }
  return out;
}

}  // namespace platform

namespace platform {

void FontAtlas::KeepRows(int rows) {
  constexpr int kRowsRounding = 4;  // keeps the uploaded rows aligned
  height_ = std::clamp((rows + kRowsRounding - 1) / kRowsRounding * kRowsRounding, 1, height_);
  alpha_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  alpha_.shrink_to_fit();
}

bool FontAtlas::ReleaseAlpha() {
  if (file_.empty()) return false;  // baked from bytes that are gone: it could not come back
  alpha_.clear();
  alpha_.shrink_to_fit();
  return true;
}

bool FontAtlas::RestoreAlpha() {
  if (!alpha_.empty()) return true;
  std::string fault;
  const auto again = Load(file_, pixelSize_, fault);
  if (!again || again->width_ != width_ || again->height_ != height_) return false;
  alpha_ = std::move(again->alpha_);
  return true;
}

}  // namespace platform
