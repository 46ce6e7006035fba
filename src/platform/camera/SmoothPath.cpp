/*
 * Turns waypoints into a curve that can be read by world distance. A query standardizes its
 * distance, finds the matching segment and parameter in a cached arc-length table, evaluates the
 * cubic in local space and carries the result into world space through the object's transform. The
 * setters only mark the table stale; the next query that needs it rebuilds it, which is why const
 * methods write to mutable members.
 */
#include "platform/camera/SmoothPath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

// Building the table and reading it back must use the same count: entry 60 means 60 / 48 = 1.25, a
// quarter of the way through segment 1.
constexpr int kSamplesPerSegment = 48;

const ComponentType<SmoothPath> kSmoothPathType =
    ComponentType<SmoothPath>("SmoothPath")
        .Setter<std::vector<Vector3>>("waypoints",
                                      [](SmoothPath& p, std::vector<Vector3> w) { p.SetWaypoints(std::move(w)); })
        .Setter<bool>("looped", [](SmoothPath& p, bool looped) { p.SetLooped(looped); });

// Uniform Catmull-Rom through p1..p2, shaped by the neighbours p0 and p3.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  // At t = 0 the terms reduce to p1 and at t = 1 to p2, so the curve passes through its waypoints
  // and neighbouring segments meet.
  return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

// The derivative of CatmullRom by t. Its length varies along the curve, so callers that need a
// direction must normalize it.
Vector3 CatmullRomTangent(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  const float t2 = t * t;
  return 0.5f * ((-p0 + p2) + 2.f * (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t + 3.f * (-p0 + 3.f * p1 - 3.f * p2 + p3) * t2);
}

}  // namespace

void SmoothPath::SetWaypoints(std::vector<Vector3> localPoints) {
  waypoints_ = std::move(localPoints);
  tableStale_ = true;
}

void SmoothPath::SetLooped(bool looped) {
  looped_ = looped;
  tableStale_ = true;
}

int SmoothPath::SegmentCount() const {
  const int n = static_cast<int>(waypoints_.size());
  if (n < 2) return 0;
  // Looping adds the segment from the last waypoint back to the first: four waypoints give four
  // segments instead of three.
  return looped_ ? n : n - 1;
}

Vector3 SmoothPath::Waypoint(int i) const {
  const int n = static_cast<int>(waypoints_.size());
  // The second modulo handles negative indices, as % keeps the sign: with n = 4, i = -1 becomes
  // (-1 + 4) % 4 = 3.
  if (looped_) return waypoints_[static_cast<size_t>(((i % n) + n) % n)];
  // Open ends continue straight, so the curve starts and ends heading along its ends.
  if (i < 0) return 2.f * waypoints_[0] - waypoints_[1];
  if (i >= n) return 2.f * waypoints_[static_cast<size_t>(n - 1)] - waypoints_[static_cast<size_t>(n - 2)];
  return waypoints_[static_cast<size_t>(i)];
}

Vector3 SmoothPath::LocalPoint(int segment, float t) const {
  return CatmullRom(Waypoint(segment - 1), Waypoint(segment), Waypoint(segment + 1), Waypoint(segment + 2), t);
}

Vector3 SmoothPath::LocalTangent(int segment, float t) const {
  return CatmullRomTangent(Waypoint(segment - 1), Waypoint(segment), Waypoint(segment + 1), Waypoint(segment + 2), t);
}

void SmoothPath::RebuildTableIfStale() const {
  const Vector3 scale = transform().lossyScale();
  // Moving or turning the object leaves lengths unchanged, so scale is the only part of the
  // transform that can outdate the table.
  if (!tableStale_ && scale == tableScale_) return;
  tableScale_ = scale;
  tableStale_ = false;
  // The leading zero keeps back() valid with no segments, which makes the length of such a path 0.
  table_.assign(1, 0.f);
  const int segments = SegmentCount();
  Vector3 previous = segments > 0 ? LocalPoint(0, 0.f) * scale : Vector3(0.f);
  for (int s = 0; s < segments; ++s)
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      const Vector3 point = LocalPoint(s, static_cast<float>(i) / kSamplesPerSegment) * scale;
      table_.push_back(table_.back() + Distance(previous, point));
      previous = point;
    }
}

float SmoothPath::PathLength() const {
  RebuildTableIfStale();
  return table_.back();
}

float SmoothPath::StandardizeDistance(float distance) const {
  const float length = PathLength();
  // Also keeps a zero length away from fmod below.
  if (!(length > 0.f)) return 0.f;
  if (looped_) {
    const float wrapped = std::fmod(distance, length);
    // fmod keeps the sign of the distance: on a track of length 10, -3 stays -3 and becomes 7
    // here.
    return wrapped < 0.f ? wrapped + length : wrapped;
  }
  return Clamp(distance, 0.f, length);
}

// Needs at least one segment, which both callers check first; otherwise the table has no pair of
// entries to interpolate between.
void SmoothPath::Locate(float distance, int& segment, float& t) const {
  RebuildTableIfStale();
  const auto it = std::upper_bound(table_.begin(), table_.end(), distance);
  // upper_bound gives the first entry beyond the distance, so the span starts one before it. The
  // upper limit keeps sample + 1 in the table at the very end of the track.
  const int sample = std::clamp(static_cast<int>(it - table_.begin()) - 1, 0, static_cast<int>(table_.size()) - 2);
  const float span = table_[static_cast<size_t>(sample) + 1] - table_[static_cast<size_t>(sample)];
  // Coinciding samples make a span of zero, which must not be divided by.
  const float within = span > 0.f ? (distance - table_[static_cast<size_t>(sample)]) / span : 0.f;
  const float unit = (static_cast<float>(sample) + Clamp01(within)) / kSamplesPerSegment;
  // At the end of a two-segment track unit is 2; the limit turns that into segment 1 with t = 1.
  segment = std::min(static_cast<int>(unit), SegmentCount() - 1);
  t = unit - static_cast<float>(segment);
}

Vector3 SmoothPath::EvaluatePosition(float distance) const {
  if (waypoints_.empty()) return transform().position();
  if (SegmentCount() == 0) return transform().TransformPoint(waypoints_.front());
  int segment = 0;
  float t = 0.f;
  Locate(StandardizeDistance(distance), segment, t);
  return transform().TransformPoint(LocalPoint(segment, t));
}

Vector3 SmoothPath::EvaluateTangent(float distance) const {
  if (SegmentCount() == 0) return transform().forward();
  int segment = 0;
  float t = 0.f;
  Locate(StandardizeDistance(distance), segment, t);
  const Vector3 tangent = transform().TransformDirection(LocalTangent(segment, t) * transform().lossyScale());
  // Stacked waypoints can leave no usable tangent, so the object's own forward stands in.
  return Magnitude(tangent) > 1e-6f ? Normalized(tangent) : transform().forward();
}

Quaternion SmoothPath::EvaluateOrientation(float distance) const {
  return LookRotation(EvaluateTangent(distance), transform().up());
}

}  // namespace platform
