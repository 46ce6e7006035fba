#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.
#include <algorithm>

#include "platform/core/Math.h"

namespace platform {

struct Rect2D {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }

  // Edges count as inside; a rectangle of negative size is read from its far corner.
  bool Contains(const Vector2& p) const {
    const float left = std::min(x, x + width), right = std::max(x, x + width);
    const float bottom = std::min(y, y + height), top = std::max(y, y + height);
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
  }
  bool operator==(const Rect2D&) const = default;
};

}  // namespace platform
