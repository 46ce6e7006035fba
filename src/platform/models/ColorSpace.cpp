/*
 * Encodes linear channels with the sRGB curve, held to 0 to 1; the Color overload runs the scalar
 * one per colour channel.
 */
#include "platform/models/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace platform {

float SrgbFromLinear(float linear) {
  if (!(linear > 0.f)) return 0.f;  // NaN too
  if (linear >= 1.f) return 1.f;
  if (linear <= 0.0031308f) return 12.92f * linear;
  // Linear 0.5 comes out as about 0.735.
  return 1.055f * std::pow(linear, 1.f / 2.4f) - 0.055f;
}

Color SrgbFromLinear(const Color& linear) {
  return Color(SrgbFromLinear(linear.r), SrgbFromLinear(linear.g), SrgbFromLinear(linear.b), linear.a);
}

}  // namespace platform
