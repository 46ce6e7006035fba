#pragma once
// A route made of cubic Bezier segments (the path player and ally walk along). Points are
// local to the path object: anchor, control, control, anchor, control, control, anchor ...
// so an open path has 3n + 1 points for n segments; a closed one has 3n, its last
// segment curving back to the first anchor. Extra points that make no whole segment are
// ignored (the loader says so once).
// Scene settings: "points" (list of [x, y, z]), "closed".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class BezierPath : public Component {
 public:
  BezierPath() = default;

  std::vector<Vector3> points;
  bool closed = false;

  int segmentCount() const;
  // The world point of `segment` at parameter t in [0, 1].
  Vector3 EvaluateSegment(int segment, float t) const;
  // The point of the path nearest to `world` (the object's position for an empty path).
  Vector3 ClosestPointOnPath(const Vector3& world) const;
  // Length in world units, measured along the curve.
  float length() const;
  // The world point `distance` along the path from its start (clamped to the ends).
  Vector3 GetPointAtDistance(float distance) const;

 protected:
  void Awake() override;

 private:
  Vector3 LocalPoint(int segment, float t) const;
};

}  // namespace platform
