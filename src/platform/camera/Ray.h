#pragma once
// A half-line from `origin` along the unit vector `direction` (world units).
#include "platform/core/Math.h"

namespace platform {

struct Ray {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
