/*
 * Turns a projected target point into an indicator placement. PlaceIndicator keeps a point that
 * passes IsInSight; otherwise BorderPoint moves it to the border and ArrowAngle takes the turn
 * from that border point. The functions share no state.
 */
#include "ui/TargetIndicatorPlacement.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using platform::Vector3;

const Vector3 kUp{0.f, 1.f, 0.f};
const Vector3 kRight{1.f, 0.f, 0.f};
const Vector3 kForward{0.f, 0.f, 1.f};

float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

}  // namespace

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const double lengths = std::sqrt(double(glm::dot(from, from)) * double(glm::dot(to, to)));
  if (lengths < 1e-15) return 0.f;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  const double cosine = std::clamp(double(glm::dot(from, to)) / lengths, -1.0, 1.0);
  const float unsignedAngle = static_cast<float>(std::acos(cosine)) * platform::kRad2Deg;
  return glm::dot(axis, glm::cross(from, to)) >= 0.f ? unsignedAngle : -unsignedAngle;
}

bool IsInSight(const Vector3& p, const IndicatorFrame& f) {
  // Both limits count as inside: with height 600, scale 1 and bandHeight 200, y may run from 100
  // to 500.
  const float middle = f.height * f.scaleY / 2.f;
  const float halfBand = f.bandHeight * f.scaleY;
  return p.x >= 0.f && p.x <= f.width * f.scaleX && p.y >= middle - halfBand && p.y <= middle + halfBand &&
         p.z >= 0.f;
}

Vector3 BorderPoint(const Vector3& q, const IndicatorFrame& f) {
  const platform::Vector2 c = f.centre();
  const Vector3 d{q.x - c.x, q.y - c.y, 0.f};
  // Division by a zero component gives infinity, which picks the other border: the
  // centre itself (both zero) compares inf <= inf and takes the top.
  const float kx = (f.width / 2.f - f.offset) / std::abs(d.x);
  // The smaller factor names the border that is met first. With a 1000 by 600 frame, scale 1 and
  // offset 20, q (900, 400) gives d (400, 100), kx 1.2 and ky 2.8, so the side border wins: x 480,
  // y 120, point (980, 420).
  const float ky = (f.height / 2.f - f.offset) / std::abs(d.y);
  float x = 0.f;
  float y = 0.f;
  if (ky <= kx) {
    y = Sign(d.y) * (f.height / 2.f - f.offset) * f.scaleY;
    x = -y * std::tan(SignedAngle(kUp, d, kForward) * platform::kDeg2Rad);
  } else {
    x = Sign(d.x) * (f.width / 2.f - f.offset) * f.scaleX;
    y = x * std::tan(SignedAngle(kRight, d, kForward) * platform::kDeg2Rad);
  }
  return {c.x + x, c.y + y, 0.f};
}

float ArrowAngle(const Vector3& r, const IndicatorFrame& f) {
  const platform::Vector2 c = f.centre();
  return SignedAngle(kUp, Vector3(r.x - c.x, r.y - c.y, 0.f), kForward);
}

IndicatorPlacement PlaceIndicator(const Vector3& p, const IndicatorFrame& f) {
  if (IsInSight(p, f)) return {true, Vector3(p.x, p.y, 0.f), 0.f};
  const Vector3 q = p.z >= 0.f ? p : -p;
  const Vector3 r = BorderPoint(q, f);
  return {false, r, ArrowAngle(r, f)};
}

}  // namespace game
