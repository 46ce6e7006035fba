// What the autoplayer reads off the screen and the scene: where a button can be pressed,
// where a drag may start, which targets of a step are left to shoot and where to aim.
#include <gtest/gtest.h>

#include "combat/KillableController.h"
#include "combat/SpotLightParentController.h"
#include "game/BodyReferences.h"
#include "mission/ActionCompleter.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/ui/UITestScene.h"
#include "tools/AutoplayScene.h"

namespace {

using platform::Rect2D;
using platform::Vector2;
using platform::Vector3;
namespace autoplay = game::autoplay;

// The button tests place widgets on a canvas, run a frame, then ask the autoplayer for a screen
// point and check it against where the widgets lie.
class AutoplayScreen : public platform::testing::UI {};

// Each refusal is set up alone: the cause of the previous one is undone before the next is
// introduced, so a missing point can be put down to one condition.
TEST_F(AutoplayScreen, PressesAButtonAtItsCentreOnlyWhenAPressThereReachesIt) {
  platform::GameObject& canvas = MakeCanvas();
  platform::Button& play = MakeButton(canvas, "Play", Rect2D{800.f, 100.f, 320.f, 120.f});
  auto* rect = play.GetComponent<platform::RectTransform>();
  engine_.Step(1.f / 60.f);
  const auto point = autoplay::PressPoint(rect);
  ASSERT_TRUE(point);
  // The centre is the corner plus half the size: 800 + 320 / 2 = 960 and 100 + 120 / 2 = 160.
  EXPECT_NEAR(point->x, 960.f, 0.01f);
  EXPECT_NEAR(point->y, 160.f, 0.01f);

  // The cover spans x 900 to 1100 and y 120 to 200, which takes in the centre at (960, 160). The
  // button's left strip, x 800 to 900, stays bare, yet no point is expected: only the centre is
  // tried.
  MakeRect(canvas, "Cover", Vector2(0.f), Vector2(0.f), {900.f, 120.f}, {200.f, 80.f}, Vector2(0.f))
      .gameObject()
      .AddComponent<platform::Image>();
  engine_.Step(1.f / 60.f);
  EXPECT_FALSE(autoplay::PressPoint(rect)) << "drawn over";

  canvas.transform().Find("Cover")->gameObject().SetActive(false);
  // The centre drops to y = -400 + 60 = -340, under the bottom edge at 0.
  rect->SetAnchoredPosition({800.f, -400.f});
  EXPECT_FALSE(autoplay::PressPoint(rect)) << "still sliding in below the screen";
  rect->SetAnchoredPosition({800.f, 100.f});
  play.gameObject().SetActive(false);
  EXPECT_FALSE(autoplay::PressPoint(rect)) << "hidden";
  EXPECT_FALSE(autoplay::PressPoint(nullptr));
}

// The wanted start (960, 540) is the exact middle of the Pause button, so returning it unchanged
// would fail the raycast check.
TEST_F(AutoplayScreen, DragStartsOffWidgetsAndAwayFromTheEdges) {
  platform::GameObject& canvas = MakeCanvas();
  MakeButton(canvas, "Pause", Rect2D{860.f, 440.f, 200.f, 200.f});
  engine_.Step(1.f / 60.f);
  const Vector2 start = autoplay::DragStartPoint({960.f, 540.f});
  EXPECT_EQ(platform::EventSystem::Current().Raycast(start), nullptr);
  EXPECT_LT(glm::length(start - Vector2(960.f, 540.f)), 300.f) << "near where it was wanted";
  // A wish far off screen is pulled in on each axis: on a 1920 by 1080 screen, x stops at a tenth
  // of the width and y at nine tenths of the height.
  const Vector2 corner = autoplay::DragStartPoint({-500.f, 5000.f});
  EXPECT_FLOAT_EQ(corner.x, 192.f);
  EXPECT_FLOAT_EQ(corner.y, 972.f);
}

// Targets are objects carrying an ActionCompleter whose index names their step. The tests build
// them directly in the scene, then ask which can be shot and where to aim from a fixed eye.
class AutoplayTargets : public ::testing::Test {
 protected:
  static constexpr Vector3 kEye{0.f, 1.6f, 0.f};

  // Gives only the step marker, which alone does not make an object shootable; the caller adds
  // something to kill or break.
  platform::GameObject& Target(const char* name, int index) {
    platform::GameObject& object = engine.scene().CreateObject(name);
    object.AddComponent<game::ActionCompleter>().actionIndex = index;
    return object;
  }
  platform::GameObject& Body(const char* name, int index, const Vector3& at) {
    platform::GameObject& object = Target(name, index);
    object.transform().SetPosition(at);
    object.AddComponent<game::KillableController>();
    return object;
  }

  platform::Engine engine;
};

// Everything but "Later" belongs to step 1, so the dead, hidden and walking targets must each be
// dropped for their own state and not for their index.
TEST_F(AutoplayTargets, LeavesOnlyTheStepsLivingBodiesAndUnbrokenLamps) {
  platform::GameObject& soldier = Body("Soldier", 1, {0.f, 0.f, 30.f});
  platform::GameObject& dead = Body("Dead", 1, {5.f, 0.f, 30.f});
  platform::GameObject& hidden = Body("NotYetThere", 1, {9.f, 0.f, 30.f});
  Body("Later", 2, {0.f, 0.f, 60.f});
  platform::GameObject& lamp = Target("Lamp", 1);
  lamp.AddComponent<game::SpotLightParentController>();
  platform::GameObject& walker = Target("MustWalkThere", 1);
  hidden.SetActive(false);
  engine.Run(1);
  dead.GetComponent<game::KillableController>()->Die(nullptr, false, false);

  const auto targets = autoplay::ShootableTargets(engine.scene(), 1);
  // The indexed checks also fix the order: the soldier, created first, comes before the lamp.
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0], &soldier);
  EXPECT_EQ(targets[1], &lamp);
  EXPECT_FALSE(autoplay::IsShootable(walker)) << "nothing to shoot on a target that must walk somewhere";
  lamp.GetComponent<game::SpotLightParentController>()->Die();
  EXPECT_FALSE(autoplay::IsShootable(lamp)) << "a broken lamp";
}

// Parts are added in reverse order of preference: the head is aimed at while it is alone, then the
// chest takes over once it exists. The barrel has neither, so its own position is used.
TEST_F(AutoplayTargets, AimsAtTheChestThenTheHeadThenTheOrigin) {
  platform::GameObject& soldier = Body("Soldier", 1, {0.f, 0.f, 30.f});
  auto part = [&](const char* name, float height) -> platform::GameObject& {
    platform::GameObject& child = engine.scene().CreateObject(name);
    child.transform().SetParent(&soldier.transform(), false);
    child.transform().SetLocalPosition({0.f, height, 0.f});
    return child;
  };
  platform::GameObject& head = part("Head", 1.8f);
  head.AddComponent<game::HeadReference>();
  EXPECT_NEAR(autoplay::AimPoint(soldier, kEye).y, 1.8f, 1e-4f);
  part("Chest", 1.35f).AddComponent<game::BustReference>();
  EXPECT_NEAR(autoplay::AimPoint(soldier, kEye).y, 1.35f, 1e-4f);
  platform::GameObject& barrel = Body("Barrel", 1, {4.f, 0.5f, 20.f});
  EXPECT_EQ(autoplay::AimPoint(barrel, kEye), Vector3(4.f, 0.5f, 20.f));
}

// The eye is at height 1.6 and the hostage's box covers heights 1.0 to 1.6, with its near face at
// z = 28.85. There the line to the chest is at about 1.31 and is blocked, while the line to the
// head is at about 1.74 and passes over.
TEST_F(AutoplayTargets, AimsWhereTheBulletMeetsTheTargetFirst) {
  // A soldier 30 units ahead, his chest behind a hostage, his head clear above her.
  platform::GameObject& soldier = Body("Soldier", 1, {0.f, 0.f, 30.f});
  soldier.SetLayer(platform::LayerMask::NameToLayer("Enemy"));
  auto part = [&](platform::GameObject& parent, const char* name, const Vector3& at, int layer) -> platform::GameObject& {
    platform::GameObject& child = engine.scene().CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(at);
    child.SetLayer(layer);
    return child;
  };
  const int enemy = platform::LayerMask::NameToLayer("Enemy");
  platform::GameObject& chest = part(soldier, "Chest", {0.f, 1.3f, 0.f}, enemy);
  chest.AddComponent<game::BustReference>();
  chest.AddComponent<platform::SphereCollider>().SetRadius(0.3f);
  // The head hangs from the chest, so its height is 1.3 + 0.45 = 1.75, the value expected of the
  // aim point below.
  platform::GameObject& head = part(chest, "Head", {0.f, 0.45f, 0.f}, enemy);
  head.AddComponent<game::HeadReference>();
  head.AddComponent<platform::SphereCollider>().SetRadius(0.15f);
  platform::GameObject& hostage = engine.scene().CreateObject("Hostage");
  hostage.transform().SetPosition({0.f, 1.3f, 29.f});
  hostage.SetLayer(platform::LayerMask::NameToLayer("Hostage"));
  hostage.AddComponent<platform::BoxCollider>().SetSize({0.8f, 0.6f, 0.3f});
  engine.Run(1);

  EXPECT_FALSE(autoplay::IsClearShot(kEye, soldier, chest.transform().position())) << "the hostage is in the way";
  EXPECT_TRUE(autoplay::IsClearShot(kEye, soldier, head.transform().position()));
  EXPECT_NEAR(autoplay::AimPoint(soldier, kEye).y, 1.75f, 1e-3f) << "the head, above the hostage";
  // With the blocker gone the aim returns to the chest, which shows the head was chosen only
  // because the chest could not be hit.
  hostage.SetActive(false);
  engine.Run(1);
  EXPECT_NEAR(autoplay::AimPoint(soldier, kEye).y, 1.3f, 1e-3f) << "the chest once she is out of the way";
}

}  // namespace
