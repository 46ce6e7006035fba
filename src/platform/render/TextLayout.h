#pragma once
// Places the characters of a text inside a rectangle: lines break at '\n' and wrap at
// spaces to the rectangle's width (a word longer than the width stands alone on its
// line), and the block sits in the rectangle by its alignment. A text taller than the
// rectangle overflows it rather than losing lines.
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/ui/Text.h"

namespace platform {

struct TextBlockStyle {
  float size = 14.f;  // line height unit: the font size in the rectangle's units
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.f;
};

// Glyph quads in the rectangle's units from its bottom-left corner.
std::vector<GlyphQuad> LayoutText(const std::u32string& text, const FontAtlas& font, const TextBlockStyle& style,
                                  Vector2 rectSize);

// The width of one line of text in the style's units.
float LineWidth(const std::u32string& line, const FontAtlas& font, float size);

}  // namespace platform
