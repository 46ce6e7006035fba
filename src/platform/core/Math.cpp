/*
 * Supplies rotation, angle and interpolation helpers that take and return degrees and work in
 * radians inside. Much of the care goes to degenerate input: zero vectors, parallel directions and
 * cosines that rounding pushes past 1.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quaternion Euler(const Vector3& d) {
  return AngleAxis(d.y, Up()) * AngleAxis(d.x, Right()) * AngleAxis(d.z, Forward());
}

static float Positive360(float degrees) {
  float a = std::fmod(degrees, 360.f);
  // fmod keeps the sign, so -90 becomes 270. A tiny negative value can round up to exactly 360
  // here, which the next test brings back to 0.
  if (a < 0.f) a += 360.f;
  if (a >= 360.f) a -= 360.f;
  return a;
}

Vector3 EulerAngles(const Quaternion& q) {
  // The matrix is Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX), y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Pitch is within about 0.26 degrees of straight up or down, where yaw and roll turn about the
    // same axis. Roll is set to 0 and yaw takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Positive360(x * kRad2Deg), Positive360(y * kRad2Deg), Positive360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Normalized(forward);
  if (glm::dot(z, z) < 1e-12f) return Identity();
  Vector3 x = glm::cross(up, z);
  // Here up is zero or parallel to forward, so another axis must serve; Right replaces Up when
  // forward is itself nearly vertical.
  if (glm::dot(x, x) < 1e-12f) x = glm::cross(std::abs(z.y) < 0.9f ? Up() : Right(), z);
  x = glm::normalize(x);
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence abs. The dot product is the cosine of half the angle, so
  // 0.7071 gives 45 and then 90 degrees.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return 2.f * std::acos(d) * kRad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.f;
  return std::acos(std::clamp(glm::dot(a, b) / denom, -1.f, 1.f)) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

float WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.f);
  // 270 becomes -90 and -180 becomes 180, while 180 stays.
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

Vector3 Normalized(const Vector3& v) {
  const float m = Magnitude(v);
  return m > 1e-9f ? v / m : Vector3(0.f);
}

Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
  const Vector3 delta = to - from;
  const float d = Magnitude(delta);
  // Snapping to the target prevents overshoot; the second test avoids dividing by zero when
  // maxStep is negative.
  if (d <= maxStep || d < 1e-9f) return to;
  return from + delta / d * maxStep;
}

float MoveTowards(float from, float to, float maxStep) {
  if (std::abs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace platform
