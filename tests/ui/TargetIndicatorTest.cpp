/*
 * Checks where an off-screen target's marker goes, first as plain arithmetic and then on a live
 * HUD. The arithmetic tests feed projected points to the placement functions and compare position
 * and arrow angle with worked values. The widget tests share a fixture that registers four
 * indicators in a fixed order, and they refer to them by that index. Each sets the player's state
 * and the ally's step, calls the HUD's update and reads which arrows are active, so nothing shows
 * until that update has run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "ui/TargetIndicator.h"
#include "ui/TargetIndicatorPlacement.h"

using game::IndicatorFrame;
using game::PlaceIndicator;
using game::PlayerState;
using platform::Vector3;

namespace {

// A 1920x1080 layout with a band of 200 each way around the middle and the default offset.
IndicatorFrame Frame1080(float scale = 1.f) {
  IndicatorFrame frame;
  frame.width = 1920.f;
  frame.height = 1080.f;
  // The scale multiplies width, height, band and offset, but not the projected point. At 0.5 the
  // screen is 960x540 with its middle at 480, 270, and the border lies 10 inside the edge.
  frame.scaleX = frame.scaleY = scale;
  frame.bandHeight = 200.f;
  frame.offset = 20.f;
  return frame;
}

}  // namespace

// The widget on the HUD: placed from the camera's projection of its target, arrow shown
// and turned only when the target is out of sight, and only while the player aims at a
// step the target belongs to.
class TargetIndicator : public hudtest::HudTest {
 protected:
  void SetUp() override {
    // The base has to run first: the camera and the HUD used below come from it.
    HudTest::SetUp();
    ahead = &Target("Ahead", camera->transform().forward() * 10.f);
    // Ten units ahead and a hundred to the side is about 84 degrees off the viewing direction,
    // well out of sight yet still in front of the camera.
    right = &Target("Right", camera->transform().forward() * 10.f + camera->transform().right() * 100.f);
    behind = &Target("Behind", camera->transform().forward() * -10.f);
    hud->AddTargetIndicator(*ahead, 1, false);
    hud->AddTargetIndicator(*right, 1, false);
    hud->AddTargetIndicator(*behind, 1, false);
    // Shares its target with the second indicator but belongs to no step, shown by -1, and uses
    // the ally's template. It is index 3, the letter d.
    hud->AddTargetIndicator(*right, -1, true);
  }

  platform::GameObject& Target(const char* name, const Vector3& at) {
    platform::GameObject& target = scene().CreateObject(name);
    target.transform().SetPosition(at);
    return target;
  }
  game::TargetIndicator& Indicator(size_t i) { return *hud->GetTargetIndicators().at(i).get(); }
  bool ArrowShown(size_t i) { return Indicator(i).OffScreenTargetIndicator->gameObject().activeSelf(); }
  // Arrows shown, one letter per indicator, e.g. "-ab-".
  std::string Arrows() {
    std::string shown;
    // A hidden arrow leaves a dash in its place, so the string keeps one position per indicator
    // and a failure shows which one is wrong.
    for (size_t i = 0; i < hud->GetTargetIndicators().size(); ++i) shown += ArrowShown(i) ? char('a' + i) : '-';
    return shown;
  }
  // Sets both conditions at once: the shooting state, and either a current step or none, which
  // stands for the time between steps.
  void Aim(bool atStep) {
    player->SetPlayerState(PlayerState::SHOOTING);
    ally->SetStep(atStep ? step : nullptr);
  }

  platform::GameObject* ahead = nullptr;
  platform::GameObject* right = nullptr;
  platform::GameObject* behind = nullptr;
};

TEST_F(TargetIndicator, PlacementOfProjectedPoints) {
  // Expected points lie where the line from the middle through the projected point meets the
  // border, 20 inside the screen. Take 5000, 1540: the offset from the middle is 4040, 1000; x
  // stops at 1900, which is 940 out, so y is 540 + 940 * 1000 / 4040 = 772.673. Angles are counted
  // from straight up, with left positive. A negative z means behind the camera, and both
  // coordinates are negated first: 300, 200 becomes -300, -200.
  const struct {
    const char* what;
    Vector3 projected;
    float scale;
    bool inSight;
    float x, y, arrow;
  } cases[] = {
      {"straight ahead", {960, 540, 5}, 1, true, 960, 540, 0},
      {"on the left border, at the band's foot, on the camera plane", {0, 340, 0}, 1, true, 0, 340, 0},
      {"ahead but above the band", {960, 900, 5}, 1, false, 960, 1060, 0},
      {"far to the right", {5000, 540, 5}, 1, false, 1900, 540, -90},
      {"far to the right and up", {5000, 1540, 5}, 1, false, 1900, 772.673f, -76.097f},
      {"just left of the screen", {-100, 540, 5}, 1, false, 20, 540, 90},
      {"high on the left, leaving through the side", {100, 1000, 5}, 1, false, 20, 1042.791f, 61.858f},
      {"behind the camera, mirrored through the origin", {300, 200, -5}, 1, false, 74.595f, 20, 120.426f},
      {"behind, just below the middle", {960, 539, -1}, 1, false, 34.699f, 20, 119.335f},
      {"half-scale canvas: the right edge above the band", {960, 540, 5}, 0.5f, false, 942.222f, 530, -60.642f},
      {"half-scale canvas: far right, low", {2000, 300, 3}, 0.5f, false, 950, 279.276f, -88.869f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto placement = PlaceIndicator(c.projected, Frame1080(c.scale));
    EXPECT_EQ(placement.inSight, c.inSight);
    EXPECT_NEAR(placement.position.x, c.x, 1e-2f);
    EXPECT_NEAR(placement.position.y, c.y, 1e-2f);
    EXPECT_EQ(placement.position.z, 0.f);
    // The angle means something only for a target out of sight; the 0 in the other rows is never
    // compared.
    if (!c.inSight) {
      EXPECT_NEAR(placement.arrowAngle, c.arrow, 1e-2f);
    }
  }
}

TEST_F(TargetIndicator, ThePointAtTheCentreGetsTheMiddleOfTheTopBorder) {
  // The point is the middle itself, so there is no direction to follow. The answer falls back to
  // straight up: 1080 - 20 = 1060.
  const Vector3 r = game::BorderPoint({960, 540, 0}, Frame1080());
  EXPECT_FLOAT_EQ(r.x, 960.f);
  EXPECT_FLOAT_EQ(r.y, 1060.f);
  // An angle to a zero-length vector must come out as 0 and not as NaN, which would spoil the
  // arrow's rotation.
  EXPECT_EQ(game::SignedAngle({0, 1, 0}, {0, 0, 0}, {0, 0, 1}), 0.f);
}

TEST_F(TargetIndicator, MadeFromTheTemplatesUnderTheContentInOrder) {
  ASSERT_EQ(hud->GetTargetIndicators().size(), 4u);
  EXPECT_EQ(Indicator(0).gameObject().name(), "TargetIndicator");
  EXPECT_EQ(Indicator(3).gameObject().name(), "TargetIndicatorAlly");
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Indicator(i).transform().parent(), &hud->content->transform());
  EXPECT_EQ(Indicator(0).actionIndex, 1);
  EXPECT_EQ(Indicator(3).actionIndex, -1);
  EXPECT_EQ(Indicator(1).target.get(), right);
  EXPECT_EQ(Indicator(1).mainCamera.get(), camera);
}

TEST_F(TargetIndicator, SitsOnATargetInSightAndAtTheBorderPointingAtOneOutOfSight) {
  Aim(true);
  hud->UpdateTargetIndicators();
  EXPECT_EQ(Arrows(), "-bcd");

  const Vector3 onTarget = Indicator(0).transform().position();
  // The HUD tests run on a 1280x720 screen, so a target straight ahead projects to its middle at
  // 640, 360.
  EXPECT_NEAR(onTarget.x, 640.f, 0.5f);
  EXPECT_NEAR(onTarget.y, 360.f, 0.5f);

  // The right border less the template's offset, at the middle's height, arrow turned
  // so that its up points right.
  const Vector3 atBorder = Indicator(1).transform().position();
  EXPECT_NEAR(atBorder.x, 1280.f - Indicator(1).OutOfSightOffset, 0.5f);
  EXPECT_NEAR(atBorder.y, 360.f, 0.5f);
  // Reading the arrow's up vector tests the turn itself: -90 degrees around z takes up to right,
  // the same angle the table gives for a target far to the right.
  const Vector3 arrowUp = Indicator(1).OffScreenTargetIndicator->transform().up();
  EXPECT_NEAR(arrowUp.x, 1.f, 1e-3f);
  EXPECT_NEAR(arrowUp.y, 0.f, 1e-3f);
}

TEST_F(TargetIndicator, HiddenUnlessThePlayerAimsAtItsStep) {
  Aim(true);
  hud->UpdateTargetIndicators();
  // Confirms the arrows were showing, so that the dashes below prove a change and not a HUD that
  // never updated.
  ASSERT_EQ(Arrows(), "-bcd");

  // The ally's step stays set throughout, so only the player's state can hide the markers,
  // including the one without a step.
  for (const PlayerState state : {PlayerState::MOVING, PlayerState::STABBING, PlayerState::KNIFE_WALKING}) {
    player->SetPlayerState(state);
    hud->UpdateTargetIndicators();
    EXPECT_EQ(Arrows(), "----") << "state " << static_cast<int>(state);
  }

  // Between steps only the ally's own marker (no step) is kept up to date.
  Aim(false);
  hud->UpdateTargetIndicators();
  EXPECT_EQ(Arrows(), "---d");
}

TEST_F(TargetIndicator, ATargetThatIsGoneDoesNotStopTheOthers) {
  Aim(true);
  // Two indicators share this target, b and d, and both must go dark. The third comes after b in
  // the list, so it also shows that the update does not stop at a missing target.
  scene().Destroy(*right);
  Frame();  // the object goes at the end of the frame
  hud->UpdateTargetIndicators();
  EXPECT_EQ(Arrows(), "--c-");
}

TEST_F(TargetIndicator, ScreenCoordinatesOfARectangle) {
  platform::RectTransform& rect = AddRect("Box", hud->transform());
  rect.SetSizeDelta({100.f, 50.f});
  rect.SetAnchoredPosition({10.f, 20.f});
  const platform::Rect2D r = game::TargetIndicator::GetScreenCoordinates(rect);
  // The box is centred on the screen's middle plus its offset, and the result is its lower-left
  // corner: 640 + 10 - 50 = 600 and 360 + 20 - 25 = 355.
  EXPECT_FLOAT_EQ(r.x, 640.f + 10.f - 50.f);
  EXPECT_FLOAT_EQ(r.y, 360.f + 20.f - 25.f);
  EXPECT_FLOAT_EQ(r.width, 100.f);
  EXPECT_FLOAT_EQ(r.height, 50.f);
}
