// The autoplayer's aiming: the drag it makes from what the screen shows, and the closed
// loop through the real pointer path and the real aim component.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "flow/DataState.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "player/AimController.h"
#include "tools/AutoplayAim.h"

namespace {

using platform::Vector2;
using platform::Vector3;
namespace autoplay = game::autoplay;

TEST(AutoplayAim, DragGainFollowsTurnRateSensitivityAndLens) {
  struct Case {
    float speedRotation, sensitivity, fieldOfView;
    int height;
    float expected;
  };
  // One pixel of drag at sensitivity 0.1 turns 0.1 degree per unit of turn rate; a
  // 60-degree lens over 720 pixels spans 360 / tan(30) pixels per radian.
  const float perDegree60 = 360.f / std::tan(30.f * platform::kDeg2Rad) * platform::kDeg2Rad;
  const Case cases[] = {
      {1.f, 0.1f, 60.f, 720, 0.1f * perDegree60},
      {3.f, 0.1f, 60.f, 720, 0.3f * perDegree60},
      {1.f, 0.1f, 60.f, 1440, 0.2f * perDegree60},
      {1.f, 0.1f, 90.f, 720, 0.1f * 360.f * platform::kDeg2Rad},
      {0.f, 0.1f, 60.f, 720, 0.f},  // a turn rate of zero: dragging turns nothing
      {1.f, 0.f, 60.f, 720, 0.f},
      {1.f, 0.1f, 0.f, 720, 0.f},
      {1.f, 0.1f, 60.f, 0, 0.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(autoplay::DragGain(c.speedRotation, c.sensitivity, c.fieldOfView, c.height), c.expected, 1e-4f)
        << c.speedRotation << " " << c.sensitivity << " " << c.fieldOfView << " " << c.height;
}

TEST(AutoplayAim, DragFollowsTheErrorDampedAndCapped) {
  const Vector2 small = autoplay::NextDrag({10.f, -5.f}, 2.f, 40.f);
  EXPECT_GT(small.x, 0.f) << "a target right of the aim: drag right";
  EXPECT_LT(small.y, 0.f) << "a target below the aim: drag down";
  EXPECT_LT(glm::length(small), glm::length(Vector2(5.f, -2.5f))) << "less than the whole correction";
  const Vector2 large = autoplay::NextDrag({1000.f, 1000.f}, 1.f, 40.f);
  EXPECT_NEAR(glm::length(large), 40.f, 1e-3f);
  EXPECT_NEAR(large.x, large.y, 1e-3f) << "capping keeps the direction";
  EXPECT_EQ(autoplay::NextDrag({50.f, 0.f}, 0.f, 40.f), Vector2(0.f));
}

// A camera at the eye of a standing player, the rifle's muzzle a little below and right
// of it (the rifle hangs under the camera), and the real aim component turning it.
class AutoplayAimLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    game::DataState::GameState = game::GameState::IN_GAME;
    platform::GameObject& body = engine.scene().CreateObject("Player");
    body.transform().SetPosition({0.f, 0.f, 0.f});
    body.transform().SetEulerAngles({0.f, 20.f, 0.f});  // the cone is the parent's
    platform::GameObject& eye = engine.scene().CreateObject("Main Camera");
    eye.SetTag(platform::Camera::kMainCameraTag);
    eye.transform().SetParent(&body.transform(), false);
    eye.transform().SetLocalPosition({0.f, 1.7f, 0.f});
    camera = &eye.AddComponent<platform::Camera>();
    platform::GameObject& tip = engine.scene().CreateObject("Muzzle");
    tip.transform().SetParent(&eye.transform(), false);
    tip.transform().SetLocalPosition({0.12f, -0.15f, 0.9f});
    muzzle = &tip.transform();
    aim = &body.AddComponent<game::AimController>();
    aim->speedRotation = 1.5f;
    aim->mainCamera = platform::Ref<platform::Camera>(camera);
    aim->Enable();
    engine.input().SetSource(pointer);
    engine.Run(1);
  }
  void TearDown() override { game::DataState::GameState = game::GameState::MAIN_MENU; }

  // Drags as the autoplayer does, one correction a frame, until the muzzle's point sits
  // on the target; the frames it took, or -1.
  int DragOnto(const Vector3& target, int maxFrames) {
    platform::PointerSample sample{true, {640.f, 360.f}, 1};
    const float gain = autoplay::DragGain(aim->speedRotation, engine.input().sensitivity(), camera->fieldOfView,
                                          camera->pixelHeight());
    for (int frame = 0; frame < maxFrames; ++frame) {
      const auto error = autoplay::AimError(*camera, *muzzle, target);
      if (!error) return -1;
      if (glm::length(*error) <= 1.f) return frame;
      sample.position += autoplay::NextDrag(*error, gain, 40.f);
      pointer->Set(sample);
      engine.Run(1);
    }
    return -1;
  }

  // How far the muzzle's line passes from the target.
  float Miss(const Vector3& target) const {
    const Vector3 toTarget = target - muzzle->position();
    return glm::length(toTarget - muzzle->forward() * glm::dot(toTarget, muzzle->forward()));
  }

  platform::Engine engine;
  std::shared_ptr<platform::LiveInput> pointer = std::make_shared<platform::LiveInput>();
  platform::Camera* camera = nullptr;
  platform::Transform* muzzle = nullptr;
  game::AimController* aim = nullptr;
};

TEST_F(AutoplayAimLoop, BringsTheMuzzleOntoTargetsAcrossTheCone) {
  const Vector3 targets[] = {
      {8.f, 2.5f, 40.f},      // a little right, ahead
      {-8.f, 0.5f, 30.f},     // well left of the body's facing, below the eye
      {30.f, 12.f, 200.f},    // far: a small correction matters
      {10.4f, 1.2f, 6.f},     // 40 degrees right of the body's facing, close by
      {4.f, 1.f, 3.f},        // close enough that the muzzle's offset counts
  };
  for (const Vector3& target : targets) {
    const int frames = DragOnto(target, 240);
    EXPECT_GE(frames, 0) << "did not settle on " << target.x << "," << target.y << "," << target.z;
    EXPECT_LT(Miss(target), 0.02f + 0.0015f * glm::length(target)) << target.x << "," << target.y << "," << target.z;
  }
}

TEST_F(AutoplayAimLoop, TargetOutsideTheConeIsNeverReached) {
  // 60 degrees right of the body's facing: the view stops at 45 and the drag never settles.
  EXPECT_EQ(DragOnto({45.f, 1.7f, 8.f}, 240), -1);
}

TEST_F(AutoplayAimLoop, TargetBehindTheCameraReadsAsFarToItsSide) {
  const Vector3 eye = camera->transform().position();
  const Vector3 right = camera->transform().right();
  const Vector3 back = -camera->transform().forward();
  const auto onRight = autoplay::AimError(*camera, *muzzle, eye + back * 10.f + right * 2.f);
  const auto onLeft = autoplay::AimError(*camera, *muzzle, eye + back * 10.f - right * 2.f);
  ASSERT_TRUE(onRight && onLeft);
  EXPECT_GT(onRight->x, 1000.f);
  EXPECT_LT(onLeft->x, -1000.f);
}

}  // namespace
