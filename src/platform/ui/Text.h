#pragma once
// A text label on a canvas, drawn in its colour with the named font.
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// Where the text sits inside its rectangle.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic {
 public:
  Text() { color = Color(50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 1.f); }

  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.f;
};

}  // namespace platform
