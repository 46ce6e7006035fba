/*
 * Checks the tweens that move, scale, rotate and aim a transform. Each test starts one or more
 * tweens, steps the engine, and compares the transform with hand-computed poses, often under a
 * linear ease. Where one rotation could be read back as different Euler angles, the tests wrap the
 * angle or measure the angle between the two rotations instead of comparing numbers.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using platform::AxisConstraint;
using platform::Ease;
using platform::Euler;
using platform::GameObject;
using platform::LoopType;
using platform::RotateMode;
using platform::Transform;
using platform::Vector3;
using platform::WrapAngle;
namespace Tweens = platform::Tweens;

namespace {

class TweenTransform : public test::TweenFixture {
 protected:
  Transform& transform = object.transform();
};

void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle between two rotations given as Euler angles, in degrees.
float AngleBetween(const Vector3& a, const Vector3& b) { return platform::Angle(Euler(a), Euler(b)); }

}  // namespace

TEST_F(TweenTransform, MovesInWorldAndLocalSpaceAndScales) {
  GameObject& parent = engine.scene().CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  // false keeps the local position at 0, which puts the object at world x 10. Half way to the
  // world point (0, 4, 0) is therefore (5, 2, 0), and the end is local (-10, 4, 0) under the
  // parent.
  transform.SetParent(&parent.transform(), false);
  DOMove(transform, {0, 4, 0}, 1.f)->SetEase(Ease::Linear);
  platform::DOScaleY(transform, 3.f, 1.f)->SetEase(Ease::Linear);
  Play(0.5f);
  ExpectVector(transform.position(), {5, 2, 0});
  ExpectVector(transform.localScale(), {1, 2, 1});
  Play(0.5f);
  ExpectVector(transform.localPosition(), {-10, 4, 0});

  platform::DOLocalMoveX(transform, 0.f, 0.5f)->SetEase(Ease::Linear);
  // y starts from the 3 left by the tween above, the other axes from 1, so half way to 2 gives 2.5
  // and 1.5.
  platform::DOScale(transform, 2.f, 0.5f)->SetEase(Ease::Linear);
  Play(0.25f);
  ExpectVector(transform.localPosition(), {-5, 4, 0});
  ExpectVector(transform.localScale(), {1.5f, 2.5f, 1.5f});
}

TEST_F(TweenTransform, FastRotationTakesTheShortestWay) {
  // 270 is the same pose as -90, so the turn goes backwards and stands at -45 half way.
  DOLocalRotate(transform, {0, 0, 270}, 1.f)->SetEase(Ease::Linear);
  Play(0.5f);
  EXPECT_NEAR(WrapAngle(transform.localEulerAngles().z), -45.f, 1e-2f);
  Play(0.5f);
  EXPECT_NEAR(AngleBetween(transform.localEulerAngles(), {0, 0, 270}), 0.f, 1e-2f);
}

TEST_F(TweenTransform, FastRotationWithIncrementalLoopsAddsEachTurn) {
  DOLocalRotate(transform, {0, 90, 0}, 0.5f)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental);
  // 1.25 s is two and a half loops of 90 degrees, so 225.
  Play(1.25f);
  EXPECT_NEAR(AngleBetween(transform.localEulerAngles(), {0, 225, 0}), 0.f, 1e-2f);
  Play(0.25f);
  EXPECT_NEAR(AngleBetween(transform.localEulerAngles(), {0, 270, 0}), 0.f, 1e-2f);
}

TEST_F(TweenTransform, BeyondThreeSixtyWithIncrementalLoopsSpinsOnAndOn) {
  // A drone's blade: a whole turn every quarter second, each loop adding to the last.
  DOLocalRotate(transform, {0, 0, 360}, 0.25f, RotateMode::FastBeyond360)
      ->SetEase(Ease::Linear)
      ->SetLoops(-1, LoopType::Incremental);
  float previous = 0.f, turned = 0.f;
  for (int frame = 0; frame < 64 * 30; ++frame) {
    engine.Step(test::kFrame);
    const float now = transform.localEulerAngles().z;
    // Wrapping keeps the step right where the angle passes 360: from 337.5 to 0 the raw difference
    // is -337.5, which wraps to 22.5. One frame is 1/16 of a quarter-second turn, hence 22.5.
    const float step = WrapAngle(now - previous);
    ASSERT_NEAR(step, 22.5f, 0.05f) << "frame " << frame;  // the same pace, loop ends included
    turned += step;
    previous = now;
  }
  EXPECT_NEAR(turned, 360.f * 4 * 30, 1.f);
  Play(0.0625f);
  EXPECT_NEAR(transform.localEulerAngles().z, 90.f, 0.05f);
}

TEST_F(TweenTransform, ASweepGoesBackAndForthEasingAtBothEnds) {
  // A searchlight's sweep: +90 degrees about z over 3 s, sine in-out, yoyo for ever.
  const Vector3 start = transform.localEulerAngles();
  DOLocalRotate(transform, start + Vector3(0, 0, 90), 3.f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
  Play(1.5f);
  EXPECT_NEAR(transform.localEulerAngles().z, 45.f, 0.05f);
  Play(1.5f);
  EXPECT_NEAR(transform.localEulerAngles().z, 90.f, 0.05f);
  Play(1.5f);
  EXPECT_NEAR(transform.localEulerAngles().z, 45.f, 0.05f);
  Play(1.5f);
  EXPECT_NEAR(WrapAngle(transform.localEulerAngles().z), 0.f, 0.05f);
  // A twelfth of the way through, the sine ease has covered about 1.7 percent, or 1.5 degrees; a
  // linear one would be at 7.5.
  Play(0.25f);
  EXPECT_LT(transform.localEulerAngles().z, 2.f);  // slow off the mark
}

TEST_F(TweenTransform, LookAtTurnsToFaceTheTarget) {
  transform.SetPosition({0, 0, 0});
  DOLookAt(transform, {10, 0, 0}, 0.25f);
  Play(0.25f);
  ExpectVector(transform.forward(), {1, 0, 0});

  // Held to the vertical axis, a target above only turns the yaw.
  DOLookAt(transform, {0, 10, -10}, 0.25f, AxisConstraint::Y);
  Play(0.25f);
  ExpectVector(transform.forward(), {0, 0, -1});
}

TEST_F(TweenTransform, DestroyingTheObjectStopsItsTweensAndKillFindsThemByTransform) {
  GameObject& doomed = engine.scene().CreateObject("Doomed");
  const auto tween = DOMove(doomed.transform(), {5, 5, 5}, 1.f);
  Play(0.25f);
  engine.scene().Destroy(doomed);
  Play(0.5f);
  EXPECT_FALSE(tween->IsActive());

  DOLocalMoveY(transform, 2.f, 1.f)->SetEase(Ease::Linear);
  DOLocalRotate(transform, {0, 90, 0}, 1.f);
  Play(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(transform));
  // Both tweens are half way; completing them sets y to 2 and the yaw to 90 before Kill returns.
  EXPECT_EQ(Tweens::Kill(transform, true), 2);
  EXPECT_FLOAT_EQ(transform.localPosition().y, 2.f);
  EXPECT_NEAR(AngleBetween(transform.localEulerAngles(), {0, 90, 0}), 0.f, 1e-2f);
}
