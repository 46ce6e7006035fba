#pragma once
// A dolly track: a smooth curve (Catmull-Rom) through waypoints given in the path
// object's local space, open or looped. Distances are measured along the curve in world
// units; the track moves, turns and scales with its object.
//
// On an open track distances are clamped to [0, PathLength()]; on a looped one they wrap.
// Scene settings: "waypoints" (list of [x, y, z]), "looped".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class SmoothPath : public Component {
 public:
  SmoothPath() = default;

  const std::vector<Vector3>& waypoints() const { return waypoints_; }
  void SetWaypoints(std::vector<Vector3> localPoints);
  bool looped() const { return looped_; }
  void SetLooped(bool looped);

  float PathLength() const;
  // `distance` on the track as the track reads it: clamped, or wrapped when looped.
  float StandardizeDistance(float distance) const;
  Vector3 EvaluatePosition(float distance) const;
  // The unit direction of travel at `distance`, in world space.
  Vector3 EvaluateTangent(float distance) const;
  // Facing along the track, up leaning to the path object's up.
  Quaternion EvaluateOrientation(float distance) const;

 private:
  int SegmentCount() const;
  // Waypoint i, with looped wrap-around or straight extensions past the open ends.
  Vector3 Waypoint(int i) const;
  Vector3 LocalPoint(int segment, float t) const;
  Vector3 LocalTangent(int segment, float t) const;
  // Segment and parameter at a standardized distance.
  void Locate(float distance, int& segment, float& t) const;
  void RebuildTableIfStale() const;

  std::vector<Vector3> waypoints_;
  bool looped_ = false;
  // Arc-length table: cumulative world length at evenly spaced parameters.
  mutable std::vector<float> table_;
  mutable Vector3 tableScale_{0.f};
  mutable bool tableStale_ = true;
};

}  // namespace platform
