#pragma once
// Effects the renderer adds around a graphic on the same object: a shadow is one copy of
// the graphic in `effectColor` moved by `effectDistance` (canvas units); an outline is
// four such copies, one towards each diagonal. The outline is `UIOutline` (scene type
// "UIOutline") because `Outline` is the highlight around 3D objects.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Shadow : public Component {
 public:
  Color effectColor{0.f, 0.f, 0.f, 0.5f};
  Vector2 effectDistance{1.f, -1.f};
  bool useGraphicAlpha = true;  // the copies fade with the graphic
};

class UIOutline : public Shadow {};

}  // namespace platform
