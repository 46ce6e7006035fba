#pragma once
// A light the renderer shades with: the sun (directional) or a cone (spot, the
// searchlights). It points along its object's forward axis.
// Scene settings: "lightType" ("directional" or "spot"; "type" names the component in a
// scene file), "color" (its alpha fades the light), "intensity", "range", "spotAngle"
// (full cone angle, degrees).
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class LightType { Directional, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.f;
  float range = 10.f;
  float spotAngle = 30.f;

  // True when `worldPoint` lies inside a spot light's cone and range (always true for
  // the sun): the renderer and any cone test share one definition.
  bool Illuminates(const Vector3& worldPoint) const;
};

bool ParseLightType(std::string_view name, LightType& out);

}  // namespace platform
