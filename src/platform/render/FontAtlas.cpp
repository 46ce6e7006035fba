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
#include <stb_truetype.h>

#include "platform/resources/Resources.h"

namespace platform {
namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

// Latin-1 plus the punctuation texts use.
std::vector<int> BakedCodepoints() {
  std::vector<int> points;
  for (int c = 32; c < 127; ++c) points.push_back(c);
  for (int c = 160; c < 256; ++c) points.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0xFFFD}) points.push_back(c);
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

std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

// The font's table directory lies inside the file, and so does every table it lists: the
// TrueType reader trusts those offsets, so a cut or garbled file is turned away first.
bool TablesInsideFile(const std::vector<uint8_t>& ttf) {
  const auto u16 = [&](size_t at) { return static_cast<uint32_t>(ttf[at] << 8 | ttf[at + 1]); };
  const auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  if (ttf.size() < 12) return false;
  const size_t tables = u16(4);
  if (tables == 0 || 12 + tables * 16 > ttf.size()) return false;
  for (size_t i = 0; i < tables; ++i) {
    const uint64_t offset = u32(12 + i * 16 + 8), length = u32(12 + i * 16 + 12);
    if (offset + length > ttf.size()) return false;
  }
  return true;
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
    atlas = std::make_shared<FontAtlas>();
    if (!atlas->Bake(ReadFile(file), size)) {
      warning = file.string() + ": not a readable TrueType font";
      atlas.reset();
    }
  }
  const std::lock_guard<std::mutex> lock(CacheMutex());
  if (!warning.empty()) WarnOnce(warning);
  return Cache().try_emplace(key, atlas).first->second;  // the first one baked wins
}

void FontAtlas::ClearCache() {
  const std::lock_guard<std::mutex> lock(CacheMutex());
  Cache().clear();
}

bool FontAtlas::Bake(const std::vector<uint8_t>& ttf, int pixelSize) {
  stbtt_fontinfo info;
  if (!TablesInsideFile(ttf) || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;
  pixelSize_ = pixelSize;
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = ascent * scale;
  descent_ = descent * scale;
  lineGap_ = gap * scale;

  const std::vector<int> points = BakedCodepoints();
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
    out.push_back(valid ? point : 0xFFFD);
    i += valid ? length : 1;
  }
  return out;
}

}  // namespace platform
