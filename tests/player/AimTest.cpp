/*
 * Checks how drags and recoil turn the player's camera. The angle rule is tested alone with plain
 * numbers, then through a rig from StartShooting, whose aim and firing parts act on the same
 * camera. Drags come either from direct calls of Aim or as scripted pointer input played by engine
 * frames, and the result is read from the camera's local angles.
 */
#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "player/AimController.h"

namespace firing_test {
namespace {

using platform::Vector3;

// The difference is wrapped, so an expected -10 matches a reported 350: -360 wraps to 0.
void ExpectAngles(const Vector3& expected, const Vector3& actual) {
  // Angles as reported: each in [0, 360).
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(platform::WrapAngle(expected[axis] - actual[axis]), 0.f, 0.01f) << "axis " << axis;
}

// The sum of reported and delta loses 360 if it is above 180, and is then held between low and
// high.
struct AngleCase {
  float reported, delta, low, high, expected;
};

class Aim : public FiringTest {};

TEST_F(Aim, AngleRuleFoldsOnlyAboveHalfTurnAndClamps) {
  const AngleCase cases[] = {
      {350.f, 0.f, -15.f, 35.f, -10.f},   // reported 350 reads as -10
      {170.f, 10.f, -15.f, 35.f, 35.f},   // exactly 180 is not folded, so it clamps high
      {170.f, 11.f, -15.f, 35.f, -15.f},  // 181 folds to -179 and clamps low
      {30.f, 30.f, -45.f, 45.f, 45.f},    // a yaw driven to 60 stops at 45
      {340.f, -40.f, -45.f, 45.f, -45.f}, // 300 folds to -60 and stops at -45
      {10.f, 5.f, -15.f, 35.f, 15.f},
  };
  for (const AngleCase& c : cases)
    EXPECT_FLOAT_EQ(game::AimAngle(c.reported, c.delta, c.low, c.high), c.expected)
        << c.reported << " + " << c.delta;
}

TEST_F(Aim, DragTurnsWithinTheConeAndResetsRoll) {
  PlayerRig rig = StartShooting();
  platform::Transform& camera = rig.mainCamera->transform();
  camera.SetLocalEulerAngles({-10.f, 30.f, 20.f});
  rig.aim->Aim(30.f, 0.f);  // yaw 60 -> 45
  ExpectAngles({-10.f, 45.f, 0.f}, camera.localEulerAngles());
  rig.aim->Aim(0.f, 10.f);  // dragging up looks up: pitch -10 - 10 -> -15
  ExpectAngles({-15.f, 45.f, 0.f}, camera.localEulerAngles());
  // Yaw goes from 45 to -5; pitch would go from -15 to 85 and is held at 35.
  rig.aim->Aim(-50.f, -100.f);
  ExpectAngles({35.f, -5.f, 0.f}, camera.localEulerAngles());
}

TEST_F(Aim, PressedButtonDisabledAimingOrPauseHoldTheView) {
  FakeButton& button = AddFake<FakeButton>("Button");
  FakePause& pause = AddFake<FakePause>("Pause");
  PlayerRig rig = StartShooting();
  platform::Transform& camera = rig.mainCamera->transform();
  const auto drag = std::make_shared<platform::ScriptedInput>();
  drag->Press(1, {100.f, 100.f}).Move(2, {200.f, 100.f}).Move(3, {300.f, 100.f}).Move(4, {400.f, 100.f});
  engine.input().SetSource(drag);

  button.pressed = true;
  // Plays the press and the first move of 100 pixels while the button is held.
  engine.Run(2);
  EXPECT_NEAR(camera.localEulerAngles().y, 0.f, 0.01f) << "a finger on a button does not aim";
  button.pressed = false;
  pause.paused = true;
  engine.Run(1);
  EXPECT_NEAR(camera.localEulerAngles().y, 0.f, 0.01f) << "paused";
  pause.paused = false;
  // Only the last move, from 300 to 400, counts; what was dragged while held back is not made up
  // for.
  engine.Run(1);
  EXPECT_NEAR(camera.localEulerAngles().y, 10.f, 0.01f) << "100 pixels at sensitivity 0.1";
  rig.aim->Disable();
  rig.aim->Aim(10.f, 0.f);
  EXPECT_NEAR(camera.localEulerAngles().y, 10.f, 0.01f) << "aiming off";
}

TEST_F(Aim, RecoilReturnsToTheAnglesOfTheShotThenEndsIt) {
  PlayerRig rig = StartShooting();
  platform::Transform& camera = rig.mainCamera->transform();
  camera.SetLocalEulerAngles({5.f, 12.f, 0.f});
  rig.firing->OnClickFireButton();
  EXPECT_TRUE(rig.firing->IsShooting());
  RunFor(0.25f);
  EXPECT_NEAR(platform::WrapAngle(camera.localEulerAngles().x), -2.f, 0.5f) << "kicked up by 7";
  rig.aim->Aim(20.f, 0.f);  // the aim moves the camera during the kick
  RunFor(0.55f);
  // The 20 degrees aimed during the kick are dropped: pitch and yaw are back at those of the shot
  // 0.8 seconds after it.
  ExpectAngles({5.f, 12.f, 0.f}, camera.localEulerAngles());
  EXPECT_FALSE(rig.firing->IsShooting()) << "the end of the kick finishes the shot";
}

}  // namespace
}  // namespace firing_test
