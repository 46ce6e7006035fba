#pragma once
// The highlight drawn around a 3D object and its children (a marked target). The game
// switches it with SetEnabled and removes it from a corpse by destroying the component;
// the renderer outlines the objects whose highlight is active and enabled.
// (The UI's outline effect on widgets is `Outline` in ui/.)
// Scene settings: "color", "width".
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class OutlineHighlight : public Component {
 public:
  Color color = Color{1.f, 0.2f, 0.2f, 1.f};
  // Thickness of the outline in screen pixels.
  float width = 4.f;
};

}  // namespace platform
