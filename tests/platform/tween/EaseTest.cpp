/*
 * Checks the easing curves through Evaluate, which takes a curve and a time and gives the progress
 * made. A table of worked values fixes each shape at chosen points, a second test covers both ends
 * and input outside 0 to 1, and a third compares the In, Out and InOut curves of a family with
 * each other. The first two run over lists written out by hand, while the third computes
 * enumeration values from a family number, so it relies on the enumeration's order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/tween/Ease.h"

using platform::Ease;
using platform::Evaluate;

namespace {

struct Sample {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from the curves' formulas (Penner's, with a Back overshoot of
// 1.70158 and Elastic periods of 0.3 and 0.45).
const std::vector<Sample> kSamples = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},  {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},  {Ease::InElastic, 0.25f, -0.0055243f},
    {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InOutElastic, 0.75f, 0.9880306f}, {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 0.3025f},     {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InBounce, 0.5f, 0.234375f},    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

// Linear and ten families of three, 31 in all. The list is kept by hand: a new curve goes untested
// at its ends until it is added here.
const std::vector<Ease> kAll = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,    Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,    Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

// The In, Out and InOut members of each family, in the order the enumeration lists them.
Ease Member(int family, int kind) { return static_cast<Ease>(1 + family * 3 + kind); }
constexpr int kFamilies = 10;
// Positions counted from Sine at 0, and bound to the enumeration's order: Member(7, 0) is value
// 22, InBack, and Member(8, 0) is 25, InElastic.
constexpr int kBack = 7;
constexpr int kElastic = 8;

}  // namespace

// The OutBounce samples fall on three different arcs: at 0.2 the first gives 7.5625 * 0.04 =
// 0.3025, while 0.5 and 0.9 land on the second and third.
TEST(TweenEase, EaseTableOfValues) {
  for (const Sample& s : kSamples)
    EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 2e-6f) << "ease " << static_cast<int>(s.ease) << " at " << s.t;
}

TEST(TweenEase, EveryEaseRunsFromZeroToOneAndClampsItsInput) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(Evaluate(ease, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.f), 1.f, 1e-6f);
    // Exact, unlike the ends above: out-of-range input must give the end value itself, with no
    // rounding from the curve.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.f);
    EXPECT_EQ(Evaluate(ease, 7.f), 1.f);
    // NaN fails every ordered comparison, so a plain test for t below 0 or above 1 would let it
    // through.
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.f);
  }
}

TEST(TweenEase, EaseOutMirrorsInAndInOutIsPointSymmetric) {
  for (int family = 0; family < kFamilies; ++family) {
    const Ease in = Member(family, 0), out = Member(family, 1), inOut = Member(family, 2);
    // Runs from 0.05 to 0.95, keeping clear of the ends and of the midpoint, where InOut changes
    // halves.
    for (float t = 0.05f; t < 1.f; t += 0.1f) {
      SCOPED_TRACE(testing::Message() << "family " << family << " t " << t);
      // For Quad at 0.25 both sides are 1 - 0.75 * 0.75 = 0.4375.
      EXPECT_NEAR(Evaluate(out, t), 1.f - Evaluate(in, 1.f - t), 2e-5f);
      EXPECT_NEAR(Evaluate(inOut, t), 1.f - Evaluate(inOut, 1.f - t), 2e-5f);
      // The first half of InOut is In, squeezed into half the time and half the way
      // (Back and Elastic tune their InOut overshoot and period on their own).
      if (t < 0.5f && family != kBack && family != kElastic) {
        // For Quad at 0.25: InQuad(0.5) / 2 = 0.125, the table's value for InOutQuad.
        EXPECT_NEAR(Evaluate(inOut, t), Evaluate(in, 2.f * t) / 2.f, 2e-5f);
      }
    }
  }
}

TEST(TweenEase, DefaultEaseIsOutQuad) { EXPECT_EQ(platform::kDefaultEase, Ease::OutQuad); }
