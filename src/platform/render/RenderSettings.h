#pragma once
// The look of a scene's air and sky: the colour behind everything, the ambient light that
// fills the shadows, and distance fog. One per scene; without one the defaults hold.
// Scene settings: "backgroundColor", "ambientLight", "fog", "fogColor",
// "fogStartDistance", "fogEndDistance".
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RenderSettings : public Component {
 public:
  Color backgroundColor{0.45f, 0.6f, 0.8f, 1.f};
  Color ambientLight{0.35f, 0.35f, 0.4f, 1.f};
  bool fog = false;
  Color fogColor{0.7f, 0.75f, 0.8f, 1.f};
  float fogStartDistance = 50.f;
  float fogEndDistance = 400.f;
};

}  // namespace platform
