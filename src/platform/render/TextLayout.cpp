/*
 * Turns a string into placed glyph quads: it splits the text into paragraphs, wraps them into
 * lines, then sets the lines one below another. Widths are summed in the atlas's pixels and
 * multiplied by size / pixelSize to reach the rectangle's units. LayoutText and LineWidth share
 * that sum, so a caller that measures a line gets the width the layout will align by.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

std::vector<std::u32string> SplitParagraphs(const std::u32string& text) {
  std::vector<std::u32string> paragraphs(1);
  for (const char32_t c : text) {
    if (c == U'\n') paragraphs.emplace_back();
    else if (c != U'\r') paragraphs.back().push_back(c);
  }
  return paragraphs;
}

// The summed advances of the characters, in the atlas's pixels, added on to a running sum
// one by one as a whole line's would be.
float Advances(std::u32string_view characters, const FontAtlas& font, float sum = 0.f) {
  for (const char32_t c : characters) sum += font.Advance(c);
  return sum;
}

// Greedy wrapping at spaces. The line's width is kept as it grows, so a paragraph of many
// words is measured once rather than once a word.
void WrapParagraph(const std::u32string& paragraph, const FontAtlas& font, float size, float width,
                   std::vector<std::u32string>& lines) {
  const float scale = size / static_cast<float>(font.pixelSize());
  std::u32string line;
  float lineAdvance = 0.f;
  size_t start = 0;
  // The bound is inclusive so that an empty paragraph still runs once and yields one empty line,
  // which keeps blank lines in the text.
  while (start <= paragraph.size()) {
    size_t end = paragraph.find(U' ', start);
    if (end == std::u32string::npos) end = paragraph.size();
    const std::u32string_view word(paragraph.data() + start, end - start);
    // An empty line takes the next word whatever its width, so an overlong word cannot loop; it
    // also means leading spaces are dropped. The 0.01 of slack below keeps rounding from wrapping
    // a line that just fits.
    if (line.empty()) {
      line = word;
      lineAdvance = Advances(word, font);
    } else if (const float longer = Advances(word, font, lineAdvance + font.Advance(U' ')); longer * scale > width + 0.01f) {
      lines.push_back(line);
      line = word;
      lineAdvance = Advances(word, font);
    } else {
      line += U' ';
      line += word;
      lineAdvance = longer;
    }
    start = end + 1;
  }
  lines.push_back(line);
}

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

float LineWidth(const std::u32string& line, const FontAtlas& font, float size) {
  const float scale = size / static_cast<float>(font.pixelSize());
  return Advances(line, font) * scale;
}

std::vector<GlyphQuad> LayoutText(const std::u32string& text, const FontAtlas& font, const TextBlockStyle& style,
                                  Vector2 rectSize) {
  std::vector<GlyphQuad> quads;
  if (style.size <= 0.f) return quads;
  const float scale = style.size / static_cast<float>(font.pixelSize());
  std::vector<std::u32string> lines;
  for (const auto& paragraph : SplitParagraphs(text)) WrapParagraph(paragraph, font, style.size, rectSize.x, lines);

  const float ascent = font.ascent() * scale;
  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale * style.lineSpacing;
  // Line spacing stretches only the steps between lines, not the first line. WrapParagraph pushes
  // at least one line, so size() - 1 cannot wrap below zero.
  const float blockHeight = (font.ascent() - font.descent()) * scale + lineHeight * static_cast<float>(lines.size() - 1);
  const int row = Row(style.alignment);
  // Y runs upwards. A block 40 high in a rectangle 100 high has its top at 100, 70 or 40 for
  // upper, middle and lower.
  const float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + blockHeight) * 0.5f : blockHeight;

  for (size_t i = 0; i < lines.size(); ++i) {
    const float width = LineWidth(lines[i], font, style.size);
    const int column = Column(style.alignment);
    float pen = column == 0 ? 0.f : column == 1 ? (rectSize.x - width) * 0.5f : rectSize.x - width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(i);
    for (const char32_t c : lines[i]) {
      GlyphQuad quad;
      // A character without a quad still moves the pen on by its advance.
      if (font.Quad(c, quad)) {
        quad.min = Vector2(pen, baseline) + quad.min * scale;
        quad.max = Vector2(pen, baseline) + quad.max * scale;
        quads.push_back(quad);
      }
      pen += font.Advance(c) * scale;
    }
  }
  return quads;
}

}  // namespace platform
