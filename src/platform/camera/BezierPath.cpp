/*
 * Evaluates a chain of cubic Bezier segments and answers distance questions about it by sampling.
 * On a path with segments the queries go through EvaluateSegment, which clamps the parameter and
 * transforms the local curve point, so results follow the object's transform. Nothing is cached: a
 * query samples the curve anew and sees changed points at once.
 */
#include "platform/camera/BezierPath.h"

#include <iostream>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

const ComponentType<BezierPath> kBezierPathType =
    ComponentType<BezierPath>("BezierPath").Field("points", &BezierPath::points).Field("closed", &BezierPath::closed);

constexpr int kCoarseSamples = 32;
constexpr int kRefineSteps = 40;
constexpr int kLengthSamples = 64;

// The four weights sum to 1; t = 0 gives a and t = 1 gives d, so neighbouring segments meet at
// their shared anchor.
Vector3 Cubic(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) {
  const float u = 1.f - t;
  return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}

float DistanceSquared(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

void BezierPath::Awake() {
  const size_t n = points.size();
  const bool whole = n == 0 || (closed ? n % 3 == 0 : n % 3 == 1);
  if (!whole)
    std::cerr << "BezierPath on '" << gameObject().name() << "': " << n << " points make no whole cubic segments ("
              << (closed ? "3n for a closed path" : "3n + 1 for an open path") << "); the extra points are ignored\n";
}

int BezierPath::segmentCount() const {
  const int n = static_cast<int>(points.size());
  if (closed) return n >= 3 ? n / 3 : 0;
  // Counts whole segments: 8 points in an open path give (8 - 1) / 3 = 2, and the last point goes
  // unused.
  return n >= 4 ? (n - 1) / 3 : 0;
}

// Needs `segment` in 0..segmentCount() - 1, as it indexes the points directly.
Vector3 BezierPath::LocalPoint(int segment, float t) const {
  const size_t first = static_cast<size_t>(segment) * 3;
  // The last segment of a closed path ends at point 0: with 6 points, segment 1 starts at 3, and 3
  // + 3 reaches 6.
  const size_t last = closed && first + 3 >= static_cast<size_t>(segmentCount()) * 3 ? 0 : first + 3;
  return Cubic(points[first], points[first + 1], points[first + 2], points[last], t);
}

Vector3 BezierPath::EvaluateSegment(int segment, float t) const {
  return transform().TransformPoint(LocalPoint(segment, Clamp01(t)));
}

Vector3 BezierPath::ClosestPointOnPath(const Vector3& world) const {
  const int segments = segmentCount();
  if (segments == 0) return points.empty() ? transform().position() : transform().TransformPoint(points.front());
  Vector3 best = EvaluateSegment(0, 0.f);
  float bestDistance = std::numeric_limits<float>::max();
  for (int s = 0; s < segments; ++s) {
    // Coarse samples find the right stretch; a bracketing search then closes in on it.
    int bestSample = 0;
    float sampleDistance = std::numeric_limits<float>::max();
    for (int i = 0; i <= kCoarseSamples; ++i) {
      const float d = DistanceSquared(EvaluateSegment(s, static_cast<float>(i) / kCoarseSamples), world);
      if (d < sampleDistance) {
        sampleDistance = d;
        bestSample = i;
      }
    }
    float lo = Clamp01(static_cast<float>(bestSample - 1) / kCoarseSamples);
    float hi = Clamp01(static_cast<float>(bestSample + 1) / kCoarseSamples);
    for (int step = 0; step < kRefineSteps; ++step) {
      // Each step cuts off the third beyond the farther probe, which relies on a single minimum
      // inside the bracket. After 40 steps its width has shrunk by (2/3)^40, past float precision.
      const float a = lo + (hi - lo) / 3.f, b = hi - (hi - lo) / 3.f;
      if (DistanceSquared(EvaluateSegment(s, a), world) < DistanceSquared(EvaluateSegment(s, b), world))
        hi = b;
      else
        lo = a;
    }
    const Vector3 point = EvaluateSegment(s, 0.5f * (lo + hi));
    if (const float d = DistanceSquared(point, world); d < bestDistance) {
      bestDistance = d;
      best = point;
    }
  }
  return best;
}

// Sums 64 straight chords per segment, so curves come out slightly short. GetPointAtDistance walks
// the same chords, so its distances agree with this total.
float BezierPath::length() const {
  float total = 0.f;
  for (int s = 0; s < segmentCount(); ++s) {
    Vector3 previous = EvaluateSegment(s, 0.f);
    for (int i = 1; i <= kLengthSamples; ++i) {
      const Vector3 point = EvaluateSegment(s, static_cast<float>(i) / kLengthSamples);
      total += Distance(previous, point);
      previous = point;
    }
  }
  return total;
}

Vector3 BezierPath::GetPointAtDistance(float distance) const {
  const int segments = segmentCount();
  if (segments == 0) return ClosestPointOnPath(transform().position());
  float travelled = 0.f;
  Vector3 previous = EvaluateSegment(0, 0.f);
  if (distance <= 0.f) return previous;
  for (int s = 0; s < segments; ++s)
    for (int i = 1; i <= kLengthSamples; ++i) {
      const Vector3 point = EvaluateSegment(s, static_cast<float>(i) / kLengthSamples);
      const float step = Distance(previous, point);
      // `travelled` is still below `distance` here, so a zero-length step cannot reach the
      // division. With 4 travelled, a step of 0.5 and a distance of 4.2, the point lies 0.4 of the
      // way along the chord.
      if (travelled + step >= distance) return previous + (point - previous) * ((distance - travelled) / step);
      travelled += step;
      previous = point;
    }
  return previous;
}

}  // namespace platform
