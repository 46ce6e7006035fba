// A model's colour factors are stored as linear light and shown as the sRGB colour their
// maker picked: the conversion must undo the model tools' sRGB-to-linear exactly.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/models/ColorSpace.h"

namespace platform {
namespace {

// What tools/models/kit.py writes into a file for an authored channel.
double LinearFromSrgb(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

TEST(ColorSpace, LinearFactorsComeBackAsTheAuthoredColour) {
  const struct {
    float linear, srgb;
  } cases[] = {
      {0.f, 0.f},           {1.f, 1.f},
      {0.0031308f, 0.04045f},  // where the straight toe meets the curve
      {0.001f, 0.01292f},      // on the toe
      {0.2140411f, 0.5f},      {0.5f, 0.7353570f},
      {-0.5f, 0.f},            {2.f, 1.f},  // out of range: clamped
      {std::numeric_limits<float>::quiet_NaN(), 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.linear);
    EXPECT_NEAR(SrgbFromLinear(c.linear), c.srgb, 2e-5f);
  }
  // Every authored 8-bit value survives the trip through the file.
  for (int byte = 0; byte <= 255; ++byte) {
    const double authored = byte / 255.0;
    EXPECT_NEAR(SrgbFromLinear(static_cast<float>(LinearFromSrgb(authored))), authored, 1e-4) << byte;
  }
}

TEST(ColorSpace, AColourConvertsItsChannelsAndKeepsItsAlpha) {
  const Color shown = SrgbFromLinear(Color(0.2140411f, 0.f, 1.f, 0.25f));
  EXPECT_NEAR(shown.r, 0.5f, 2e-5f);
  EXPECT_EQ(shown.g, 0.f);
  EXPECT_EQ(shown.b, 1.f);
  EXPECT_EQ(shown.a, 0.25f);
}

}  // namespace
}  // namespace platform
