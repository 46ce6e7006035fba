#pragma once
// A font face baked at one pixel size into an alpha bitmap (stb_truetype), for texts and
// world labels. Fonts are TrueType files found by name: assets/Fonts/<name>.ttf first,
// then the system's DejaVu folder. The style picks "<name>-Bold", "-Oblique" or
// "-BoldOblique" when that file exists, the regular face otherwise. A file that cannot be
// read safely is refused with one line naming it and the place, and its texts are drawn
// in the system's DejaVu Sans instead.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace platform {

struct GlyphQuad {
  Vector2 min{0.f};  // pixels, y up, from the pen's baseline origin
  Vector2 max{0.f};
  Vector2 uvMin{0.f};  // atlas, v down
  Vector2 uvMax{0.f};
};

class FontAtlas {
 public:
  // Sizes above this are baked at it and drawn scaled up.
  static constexpr int kLargestBakedSize = 128;

  // The cached atlas, or null (with one line on stderr, once per name) when no file of
  // that name exists, or when neither it nor the fallback face can be read.
  static std::shared_ptr<FontAtlas> Get(const std::string& font, FontStyle style, int pixelSize);
  // Whether that sheet is baked already, without baking it.
  static bool Cached(const std::string& font, FontStyle style, int pixelSize);
  static void ClearCache();
  // Bakes TrueType bytes at a size (clamped to 4..kLargestBakedSize); null with the place
  // and the reason in fault when the bytes cannot be read safely.
  static std::shared_ptr<FontAtlas> FromTrueType(std::span<const uint8_t> ttf, int pixelSize, std::string& fault);

  int width() const { return width_; }
  int height() const { return height_; }
  // The sheet's coverage, row by row from the top. Only a renderer reads it: once it
  // holds the sheet it lets go of this copy (false for a sheet not baked from a file, which
  // keeps it), and a renderer made later bakes it again from the file.
  const std::vector<uint8_t>& alpha() const { return alpha_; }
  bool ReleaseAlpha();
  bool RestoreAlpha();
  // The size the atlas was baked at; glyph metrics below are at this size.
  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative
  float lineGap() const { return lineGap_; }

  // Pen advance for a character; characters the atlas lacks advance like '?'.
  float Advance(char32_t codepoint) const;
  // The quad of a character with the pen at the origin; false for blank ones (space).
  bool Quad(char32_t codepoint, GlyphQuad& out) const;

 private:
  struct Glyph {
    float advance = 0.f;
    GlyphQuad quad;
    bool visible = false;
  };
  const Glyph* Find(char32_t codepoint) const;
  bool Bake(std::span<const uint8_t> ttf, int pixelSize);
  // Cuts the sheet to its first `rows` rows (rounded up a little).
  void KeepRows(int rows);

  int width_ = 0;
  int height_ = 0;
  int pixelSize_ = 0;
  float ascent_ = 0.f;
  float descent_ = 0.f;
  float lineGap_ = 0.f;
  std::vector<uint8_t> alpha_;
  std::filesystem::path file_;  // the face it was baked from
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// Decodes UTF-8; malformed bytes, overlong forms, surrogates and points past U+10FFFF
// read as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace platform
