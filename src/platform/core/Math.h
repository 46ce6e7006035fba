#pragma once
// Vector and rotation conventions of the engine: Y up, Z forward, X right, angles in
// degrees. Euler angles apply Z, then X, then Y (yaw outermost), so a yaw of +90 turns
// forward (+Z) towards right (+X), and a pitch of +90 turns forward down.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline Vector3 Forward() { return {0.f, 0.f, 1.f}; }
inline Vector3 Up() { return {0.f, 1.f, 0.f}; }
inline Vector3 Right() { return {1.f, 0.f, 0.f}; }

inline Quaternion Identity() { return Quaternion(1.f, 0.f, 0.f, 0.f); }

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
// Rotation whose forward is `forward` and whose up leans towards `up`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up());
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two directions.
float Angle(const Vector3& a, const Vector3& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

// Wraps an angle into (-180, 180].
float WrapAngle(float degrees);
float Lerp(float a, float b, float t);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Magnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
Vector3 Normalized(const Vector3& v);  // zero stays zero
Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep);
float MoveTowards(float from, float to, float maxStep);

// A colour with channels in [0, 1]; alpha is the opacity.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  bool operator==(const Color&) const = default;
};
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace platform
