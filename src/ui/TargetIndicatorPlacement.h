#pragma once
// Where a target indicator goes on the HUD, as plain arithmetic on a projected point so
// it can be checked on its own. Screen points are pixels from the bottom-left corner; the
// canvas is measured in layout units (W, H) and scaled to pixels by (sx, sy).
#include "platform/core/Math.h"

namespace game {

struct IndicatorFrame {
  float width = 0.f;       // W: the HUD rectangle's width in layout units
  float height = 0.f;      // H: its height
  float scaleX = 1.f;      // sx
  float scaleY = 1.f;      // sy
  float bandHeight = 0.f;  // h: half-height of the central band that counts as in sight
  float offset = 20.f;     // o: distance of an edge arrow from the border, in layout units

  platform::Vector2 centre() const { return {width * scaleX / 2.f, height * scaleY / 2.f}; }
};

// The signed angle in degrees from `from` to `to` about `axis`, the way the engine's
// standard one is taken: 0 for degenerate vectors, + when axis and from × to agree.
float SignedAngle(const platform::Vector3& from, const platform::Vector3& to, const platform::Vector3& axis);

// Inside the screen's width, inside the central band and in front of the camera.
bool IsInSight(const platform::Vector3& projected, const IndicatorFrame& frame);

// The point `offset` inside the border where the line from the centre towards `q`
// leaves the screen (z = 0). A point exactly at the centre gets the top border's middle.
platform::Vector3 BorderPoint(const platform::Vector3& q, const IndicatorFrame& frame);

// The arrow's turn in degrees about the forward axis so that an arrow drawn pointing up
// points from the centre towards `borderPoint`.
float ArrowAngle(const platform::Vector3& borderPoint, const IndicatorFrame& frame);

// Where the indicator is put for a projected target: the point itself when in sight,
// else the border point of the point (mirrored through the origin when behind the camera).
struct IndicatorPlacement {
  bool inSight = false;
  platform::Vector3 position{0.f};
  float arrowAngle = 0.f;  // meaningful only out of sight
};
IndicatorPlacement PlaceIndicator(const platform::Vector3& projected, const IndicatorFrame& frame);

}  // namespace game
