// Drones: blades that keep turning the same way and a body that bobs a quarter metre
// below where it was placed and back.
#include <cmath>

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/DroneController.h"
#include "platform/core/Scene.h"

using namespace combat_test;
using platform::Vector3;

namespace {

class Drone : public CombatTest {};

// The blade's turn about its local z in degrees, unwrapped from its forward direction.
float BladeAngle(const platform::Transform& blade) {
  const Vector3 right = blade.localRotation() * Vector3(1, 0, 0);
  return std::atan2(right.y, right.x) * 180.f / 3.14159265f;
}

TEST_F(Drone, BladesSpinAFullTurnEveryQuarterSecondOnAndOnAndTheBodyBobsDownAndBack) {
  platform::GameObject& body = Create("Drone", {0, 10, 0});
  platform::GameObject& blade = scene().CreateObject("Blade");
  blade.transform().SetParent(&body.transform(), false);
  platform::GameObject& gone = scene().CreateObject("LostBlade");
  const platform::TransformRef lost(&gone.transform());
  scene().Destroy(gone);
  engine.Run(1);
  AddConfigured<game::DroneController>(body, [&](game::DroneController& d) {
    d.blades = {platform::TransformRef(&blade.transform()), lost};  // a missing blade is passed over
  });

  // Three frames (a twentieth of a second) turn it 72 degrees, on every loop alike.
  for (int step = 1; step <= 12; ++step) {
    engine.Run(3);
    const float expected = static_cast<float>((step * 72) % 360);
    const float gap = std::fmod(BladeAngle(blade.transform()) - expected + 540.f, 360.f) - 180.f;
    EXPECT_NEAR(0.f, gap, 3.f) << "after " << step * 3 << " frames";
  }

  engine.Run(60 - 36);  // one second in: the bottom of the bob
  EXPECT_NEAR(9.75f, body.transform().localPosition().y, 0.01f);
  RunFor(0.5f);
  EXPECT_NEAR(9.875f, body.transform().localPosition().y, 0.01f) << "sine ease: halfway up at the half";
  RunFor(0.5f);
  EXPECT_NEAR(10.f, body.transform().localPosition().y, 0.01f);
}

}  // namespace
