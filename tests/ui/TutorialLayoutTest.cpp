// The first level's prompts and the HUD's aiming hint on a 16:9 and a 20:9 phone: each
// prompt, at the top of its pulse, stays on screen, clear of the hint and of the mission
// banner, and out of the band where the targets' arrows point.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowTestSupport.h"
#include "mission/TutorialUIElementController.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Rect2D.h"
#include "platform/ui/RectTransform.h"
#include "ui/InGameController.h"

namespace {

// The vertical room between two boxes; negative when they overlap.
float Gap(const platform::Rect2D& a, const platform::Rect2D& b) {
  return std::max(a.yMin() - b.yMax(), b.yMin() - a.yMax());
}

class TutorialLayout : public flowtest::FlowTest {
 protected:
  void TearDown() override {
    platform::Screen::SetResolution(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
    FlowTest::TearDown();
  }
};

TEST_F(TutorialLayout, PromptsAtTheirLargestStayClearOfTheHintAndTheBanner) {
  const auto hudPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/UI/InGame");
  const auto tutorialPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/UI/Tutorial");
  ASSERT_TRUE(hudPrefab && tutorialPrefab);
  for (const auto& [width, height] : {std::pair{1920, 1080}, {2400, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    platform::Screen::SetResolution(width, height);
    platform::Engine engine;
    platform::GameObject* screen = platform::Instantiate(*hudPrefab);
    platform::GameObject* tutorial = platform::Instantiate(*tutorialPrefab);
    ASSERT_TRUE(screen && tutorial);
    auto* hud = screen->GetComponent<game::InGameController>();
    ASSERT_TRUE(hud && hud->tutorialText && hud->messageLabel && hud->targetIndicatorRect);
    hud->content->SetActive(true);
    hud->tutorialText->gameObject().SetActive(true);
    hud->messageLabel->transform().SetLocalScale(platform::Vector3(1.f));
    screen->GetComponent<platform::RectTransform>()->ApplyLayout();
    const platform::Rect2D hint = hud->tutorialText->GetComponent<platform::RectTransform>()->screenRect();
    const platform::Rect2D banner = hud->messageLabel->screenRect();
    const platform::Rect2D band = hud->targetIndicatorRect->screenRect();
    // Room a reader sees between two lines of help: a third of the hint's height.
    const float room = hint.height / 3.f;

    const auto prompts = tutorial->GetComponentsInChildren<game::TutorialUIElementController>(true);
    ASSERT_EQ(3u, prompts.size());
    for (game::TutorialUIElementController* prompt : prompts) {
      SCOPED_TRACE(prompt->gameObject().name());
      prompt->gameObject().SetActive(true);
      prompt->transform().SetLocalScale(platform::Vector3(1.25f));  // the top of the pulse
      tutorial->GetComponent<platform::RectTransform>()->ApplyLayout();
      const platform::Rect2D box = prompt->GetComponent<platform::RectTransform>()->screenRect();
      EXPECT_TRUE(box.xMin() >= 0.f && box.xMax() <= float(width) && box.yMin() >= 0.f && box.yMax() <= float(height));
      EXPECT_GE(Gap(box, hint), room) << "the prompt sits on the aiming hint";
      EXPECT_GE(Gap(box, banner), room) << "the prompt sits on the banner";
      EXPECT_GE(Gap(box, band), 0.f) << "the prompt covers the targets' band";
      prompt->gameObject().SetActive(false);
    }
  }
}

}  // namespace
