/*
 * Turns a progress value into an eased one by closed formulas, without any state. Evaluate settles
 * the ends and hands only values strictly between 0 and 1 to the switch over the curves. Most
 * InOut curves scale an In shape into the first half and an Out shape into the second, and the
 * halves meet at 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticStep = 2.f * kPi / 3.f;      // period 0.3
constexpr float kElasticInOutStep = 2.f * kPi / 4.5f;  // period 0.45

// Four arcs of one parabola, each lifted so that it meets its neighbours at 1. The first reaches 1
// at t = 1/2.75, as 7.5625 / 2.75² = 1. The second is centred on 1.5/2.75 and bottoms at 0.75;
// half its width adds 7.5625 * (0.5/2.75)² = 0.25, which is 1 again.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In, Out and InOut of the power curves t^n.
float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPower(float t, int n) { return 1.f - std::pow(1.f - t, static_cast<float>(n)); }
// The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.5³ = 0.5. At t =
// 0.75 the second half gives 1 - 0.5³ / 2 = 0.9375.
float InOutPower(float t, int n) {
  const float p = static_cast<float>(n);
  return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p) : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}

float EvaluateClamped(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // The bare formula would start at 2^-10, about 0.001, so the end is answered apart.
    case Ease::InExpo: return t == 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t == 0.f || t == 1.f) return t;
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
    // Dips below 0 first: at t = 0.5 it gives 0.338 - 0.425, about -0.088.
    case Ease::InBack: return (kBackOvershoot + 1.f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBackOvershoot + 1.f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOutOvershoot;
      const float u = 2.f * t;
      if (t < 0.5f) return u * u * ((c + 1.f) * u - c) / 2.f;
      const float v = u - 2.f;
      return (v * v * ((c + 1.f) * v + c) + 2.f) / 2.f;
    }
    case Ease::InElastic:
      if (t == 0.f || t == 1.f) return t;
      // The offset 10.75 puts the sine at -1 when t = 1, so the curve lands on 1.
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticStep);
    case Ease::OutElastic:
      if (t == 0.f || t == 1.f) return t;
      return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * kElasticStep) + 1.f;
    case Ease::InOutElastic:
      if (t == 0.f || t == 1.f) return t;
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutStep)) / 2.f
                      : std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutStep) / 2.f + 1.f;
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // A value outside the enum is eased linearly.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // also catches NaN
  if (t >= 1.f) return 1.f;
  return EvaluateClamped(ease, t);
}

}  // namespace platform
