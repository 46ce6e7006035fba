#pragma once
// How each kind of tweened value is blended. `Lerp` does not clamp: Back and Elastic
// eases overshoot past the end and undershoot before the start. `Offset` adds `loops`
// times the change from start to end (incremental loops, relative ends).
#include <cmath>

#include "platform/core/Math.h"

namespace platform {

template <class T>
struct TweenMath {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Offset(const T& value, const T& start, const T& end, int loops) {
    return value + (end - start) * static_cast<float>(loops);
  }
};

// Whole numbers: blended as reals, then rounded to the nearest.
template <>
struct TweenMath<int> {
  static int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
  }
  static int Add(int a, int b) { return a + b; }
  static int Offset(int value, int start, int end, int loops) { return value + (end - start) * loops; }
};

template <>
struct TweenMath<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Offset(const Color& value, const Color& start, const Color& end, int loops) {
    const float k = static_cast<float>(loops);
    return {value.r + (end.r - start.r) * k, value.g + (end.g - start.g) * k, value.b + (end.b - start.b) * k,
            value.a + (end.a - start.a) * k};
  }
};

// Rotations: the shortest arc; a relative end turns further from the start.
template <>
struct TweenMath<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return glm::normalize(a * b); }
  static Quaternion Offset(const Quaternion& value, const Quaternion& start, const Quaternion& end, int loops) {
    const Quaternion step = glm::normalize(end * glm::inverse(start));
    // Whole turns dropped in double precision: the thousandth loop is as exact as the first.
    const double angle = std::fmod(static_cast<double>(glm::angle(step)) * loops, 2.0 * 3.141592653589793);
    const Quaternion turned = glm::angleAxis(static_cast<float>(angle), glm::axis(step));
    return glm::normalize(turned * value);
  }
};

}  // namespace platform
