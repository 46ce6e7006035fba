#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowTestSupport.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Rect2D.h"
#include "player/HealthPlayerController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/InGameController.h"
#include "ui/PauseController.h"

namespace {

bool Overlap(const platform::Rect2D& a, const platform::Rect2D& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

// The HUD template, once its panels have slid in: every panel on screen and apart from
// the others, on a 16:9 phone, a 19.5:9 phone and a small 16:9 window.
class HUDLayout : public flowtest::FlowTest {
 protected:
  void TearDown() override {
    platform::Screen::SetResolution(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
    FlowTest::TearDown();
  }
};

TEST_F(HUDLayout, PanelsSlideInOnScreenAndApartAtPhoneAspects) {
  const auto prefab = platform::Resources::Load<platform::Prefab>("Prefabs/UI/InGame");
  ASSERT_TRUE(prefab);
  for (const auto& [width, height] : {std::pair{1920, 1080}, {2340, 1080}, {1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    platform::Screen::SetResolution(width, height);
    platform::Engine engine;
    platform::GameObject* screen = platform::Instantiate(*prefab);
    ASSERT_NE(screen, nullptr);
    auto* hud = screen->GetComponent<game::InGameController>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->moneyText && hud->bulletCountText && hud->messageLabel && hud->targetIndicatorRect);
    // The aim and the player look the pause control up among active objects at load.
    EXPECT_NE(engine.scene().FindObjectOfType<game::IPauseController>(), nullptr);

    hud->Show(true);
    hud->DisplayWarningMessage(game::InGameController::kStartMessage, 0.f);
    engine.Run(60);
    screen->GetComponent<platform::RectTransform>()->ApplyLayout();

    // The player's health lives beside the HUD: its bar is a panel too, its overlay starts clear.
    auto* health = screen->GetComponent<game::HealthPlayerController>();
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(health->healthBar && health->value && health->bloodScreen);
    EXPECT_EQ(health->bloodScreen->color.a, 0.f);
    EXPECT_FALSE(health->bloodScreen->raycastTarget);

    const std::vector<platform::RectTransform*> panels = {
        hud->pauseButton.get(), hud->levelContainer.get(), hud->moneyContainer.get(), hud->messageLabel.get(),
        health->healthBar->gameObject().GetComponent<platform::RectTransform>()};
    const platform::Rect2D screenRect{0.f, 0.f, float(width), float(height)};
    for (size_t i = 0; i < panels.size(); ++i) {
      const platform::Rect2D r = panels[i]->screenRect();
      SCOPED_TRACE(panels[i]->gameObject().name());
      EXPECT_TRUE(screenRect.Contains(r.min()) && screenRect.Contains(r.max()));
      for (size_t j = i + 1; j < panels.size(); ++j) EXPECT_FALSE(Overlap(r, panels[j]->screenRect()));
    }
    // The band is centred and covers a third of the height each way at most.
    const platform::Rect2D band = hud->targetIndicatorRect->screenRect();
    EXPECT_NEAR(band.center().y, height / 2.f, 1.f);
    EXPECT_LT(band.height, height * 2.f / 3.f);
  }
}

// On a 1280x720 screen the 1920x1080 layout is drawn at 2/3: an edge arrow keeps its
// offset in layout units, so it sits 2/3 of the offset in pixels inside the border.
TEST_F(HUDLayout, EdgeArrowsKeepTheirOffsetOnAScaledCanvas) {
  platform::Screen::SetResolution(1280, 720);
  platform::Engine engine;
  platform::GameObject& cameraObject = engine.scene().CreateObject("MainCamera");
  cameraObject.SetTag(platform::Camera::kMainCameraTag);
  const platform::Transform& view = cameraObject.AddComponent<platform::Camera>().transform();
  platform::GameObject& target = engine.scene().CreateObject("FarRight");
  target.transform().SetPosition(view.forward() * 10.f + view.right() * 100.f);

  const auto prefab = platform::Resources::Load<platform::Prefab>("Prefabs/UI/InGame");
  ASSERT_TRUE(prefab);
  platform::GameObject* screen = platform::Instantiate(*prefab);
  ASSERT_NE(screen, nullptr);
  engine.Run(1);
  auto* hud = screen->GetComponent<game::InGameController>();
  hud->AddTargetIndicator(target, -1, false);
  game::TargetIndicator& indicator = *hud->GetTargetIndicators().at(0).get();
  indicator.UpdateTargetIndicator();

  const float scale = 720.f / 1080.f;
  EXPECT_NEAR(indicator.transform().position().x, 1280.f - indicator.OutOfSightOffset * scale, 0.5f);
  EXPECT_NEAR(indicator.transform().position().y, 360.f, 0.5f);
}
