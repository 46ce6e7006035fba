// The sliding popup base, the pressed-button marker and the decorative animations.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "platform/core/Transform.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "ui/Breathe.h"
#include "ui/ButtonUIState.h"
#include "ui/PopupController.h"
#include "ui/Shine.h"

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

namespace {

// Counts the two hook calls, so a test can tell the end of a slide from the request that started
// it.
struct CountingPopup : game::PopupController {
  int opened = 0;
  int closed = 0;
  void OnOpened() override { ++opened; }
  void OnClosed() override { ++closed; }
};

class Popup : public popuptest::PopupTest {
 protected:
  // A closed popup on a canvas: its panel one screen height up and inactive, a close
  // button that already had a handler from the scene.
  CountingPopup& Make() {
    // The popup's root fills the canvas, and the panel is its child, so the panel's anchors are
    // fractions of the whole screen.
    GameObject& canvas = MakeCanvas();
    GameObject& root = engine_.scene().CreateObject("Popup");
    root.transform().SetParent(&canvas.transform(), false);
    root.AddComponent<RectTransform>().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    GameObject& panel = engine_.scene().CreateObject("Content");
    panel.transform().SetParent(&root.transform(), false);
    content_ = &panel.AddComponent<RectTransform>();
    // With a zero size delta the anchors alone give the rectangle: y from 1 to 2 is exactly one
    // parent height above the visible 0 to 1. Closing must bring the panel back to these same
    // numbers.
    content_->SetAnchors({0.f, 1.f}, {1.f, 2.f});
    content_->SetSizeDelta({0.f, 0.f});
    GameObject& close = engine_.scene().CreateObject("Close");
    close.transform().SetParent(&panel.transform(), false);
    close.AddComponent<RectTransform>();
    close.AddComponent<platform::Image>();
    closeButton_ = &close.AddComponent<platform::Button>();
    // Stands for a handler wired in the scene. Its counter must stay at 0 once the popup has taken
    // over the button.
    closeButton_->onClick.AddListener([this] { ++sceneHandlerCalls_; });
    // The panel goes inactive before the popup component is added, so the component starts from
    // the closed state.
    panel.SetActive(false);
    auto& popup = root.AddComponent<CountingPopup>();
    // Both references are set before the frame below is stepped, so the popup's first frame finds
    // them filled in.
    popup.content = content_;
    popup.closeButton = closeButton_;
    engine_.Step(screentest::kFrame);
    return popup;
  }

  RectTransform* content_ = nullptr;
  platform::Button* closeButton_ = nullptr;
  int sceneHandlerCalls_ = 0;
};

TEST_F(Popup, OpenSlidesThePanelDownOverTheScreenAndCloseSlidesItBackUp) {
  CountingPopup& popup = Make();
  popup.Open();
  EXPECT_TRUE(content_->gameObject().activeSelf());
  // RunSeconds rounds to whole frames: 0.1 s is 6 frames of 1/60 s. The slide must still be
  // running after 6 frames and be finished after 12, which brackets its length without fixing it
  // to a frame.
  RunSeconds(0.1f);
  EXPECT_EQ(popup.opened, 0) << "opened only once the slide is over";
  EXPECT_GT(content_->anchorMin().y, 0.f);
  RunSeconds(0.1f);
  screentest::ExpectAnchors(content_, {0.f, 0.f}, {1.f, 1.f}, "open");
  EXPECT_EQ(popup.opened, 1);

  popup.Close();
  RunSeconds(0.1f);
  // The panel has to stay active while it moves, or the upward slide could not be seen. It is
  // switched off only at the end, together with the OnClosed call.
  EXPECT_TRUE(content_->gameObject().activeSelf()) << "still sliding up";
  EXPECT_EQ(popup.closed, 0);
  RunSeconds(0.1f);
  screentest::ExpectAnchors(content_, {0.f, 1.f}, {1.f, 2.f}, "closed");
  EXPECT_FALSE(content_->gameObject().activeSelf());
  EXPECT_EQ(popup.closed, 1);
}

TEST_F(Popup, TheCloseButtonKeepsOnlyCloseAndLosesItWithThePopup) {
  CountingPopup& popup = Make();
  popup.Open();
  // The popup must be fully open before the tap, because the button's screen position moves with
  // the panel until the slide ends.
  RunSeconds(0.2f);
  // A real touch, one frame down and one frame up, aimed at the centre computed after the slide.
  // It exercises hit testing as well as the listener.
  Tap(CentreOf(*closeButton_->GetComponent<RectTransform>()));
  RunSeconds(0.2f);
  EXPECT_EQ(sceneHandlerCalls_, 0) << "the scene's own handler is gone";
  EXPECT_EQ(popup.closed, 1);
  // One listener means the popup replaced the scene's handler. Had it merely added its own, the
  // count would be 2.
  EXPECT_EQ(closeButton_->onClick.listenerCount(), 1);

  // Destroys only the popup component. The button's object stays alive, so its listener count can
  // still be read after the frame in which the component goes.
  engine_.scene().Destroy(popup);
  engine_.Step(screentest::kFrame);
  EXPECT_EQ(closeButton_->onClick.listenerCount(), 0);
}

TEST_F(Popup, AButtonSelectedByATouchCountsAsPressedUntilTheSelectionMovesElsewhere) {
  GameObject& canvas = MakeCanvas();
  GameObject& object = engine_.scene().CreateObject("Fire");
  object.transform().SetParent(&canvas.transform(), false);
  auto& rect = object.AddComponent<RectTransform>();
  // Both anchors sit in the bottom-left corner, so the anchored position 200, 200 is also the
  // screen point that the touches below use.
  rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
  rect.SetAnchoredPosition({200.f, 200.f});
  object.AddComponent<platform::Image>();
  object.AddComponent<platform::Button>();
  const auto& state = object.AddComponent<game::ButtonUIState>();
  // The test adds no EventTrigger itself, so one must have come along with the components above.
  ASSERT_NE(object.GetComponent<platform::EventTrigger>(), nullptr);
  engine_.Step(screentest::kFrame);
  EXPECT_FALSE(state.IsPressed());

  Frame(true, {200.f, 200.f});
  EXPECT_TRUE(state.IsPressed());
  Frame(false, {200.f, 200.f});
  EXPECT_TRUE(state.IsPressed()) << "lifting the finger leaves the button selected";
  // The point is far from the only button on the canvas, so the touch lands on nothing selectable
  // and just clears the selection.
  Tap({1500.f, 800.f});
  EXPECT_FALSE(state.IsPressed()) << "a touch elsewhere deselects it";
}

TEST_F(Popup, TheShineSweepsFromJustLeftOfTheButtonToJustRightOfItEveryTwoSeconds) {
  GameObject& canvas = MakeCanvas();
  auto& scaler = canvas.AddComponent<platform::CanvasScaler>();
  scaler.uiScaleMode = platform::ScaleMode::ConstantPixelSize;
  // A scale other than 1 separates canvas units from screen pixels; at scale 1 a forgotten
  // conversion would go unnoticed.
  scaler.scaleFactor = 2.f;
  GameObject& button = engine_.scene().CreateObject("Button");
  button.transform().SetParent(&canvas.transform(), false);
  auto& rect = button.AddComponent<RectTransform>();
  rect.SetSizeDelta({200.f, 80.f});
  // The canvas gets its scale during layout. Running it before Shine is added means the component
  // starts with the scale of 2 that the assertion below confirms.
  platform::EventSystem::Current().UpdateLayout();
  const float canvasScale = canvas.transform().localScale().x;
  ASSERT_FLOAT_EQ(canvasScale, 2.f);
  const auto& shine = button.AddComponent<game::Shine>();
  engine_.Step(screentest::kFrame);

  ASSERT_NE(shine.sweep(), nullptr);
  platform::Transform& sweep = shine.sweep()->transform();
  EXPECT_EQ(sweep.parent(), &button.transform());
  const float sweepWidth = shine.sweep()->rectTransform().sizeDelta().x;
  // World distance from the button's centre to the sweep's: half of each width, times the canvas
  // scale. With a sweep 40 wide, that would be (100 + 20) * 2 = 240 to the left.
  EXPECT_NEAR(sweep.position().x, button.transform().position().x - (100.f + sweepWidth / 2.f) * canvasScale, 1e-3f);
  const float startX = sweep.localPosition().x;

  // These are 84 frames on top of the one already stepped, about 1.42 s, so still inside the wait.
  RunSeconds(1.4f);
  EXPECT_NEAR(sweep.localPosition().x, startX, 1e-3f) << "waits 1.5 s first";
  RunSeconds(0.74f);
  EXPECT_NEAR(sweep.localPosition().x, startX + (200.f + sweepWidth) * canvasScale, 1.f);
  RunSeconds(0.1f);
  EXPECT_NEAR(sweep.localPosition().x, startX, 1e-3f) << "the next loop starts over";
}

TEST_F(Popup, BreatheAndArrowBreathePulseBackAndForthWithoutEnd) {
  // The pulse starts when the component wakes, so its top scale comes with the scene.
  const auto roots = platform::SceneBuilder(engine_.scene(), "pulse").Build(nlohmann::json::parse(
      R"({"objects": [{"name": "Pulse", "components": [{"type": "Breathe", "scaleMax": 1.2}]},
                      {"name": "Arrow", "position": [0, 3, 0], "components": [{"type": "ArrowBreathe"}]}]})"));
  // Stops the test before the two roots are indexed below. They come in the order of the JSON: the
  // pulse, then the arrow.
  ASSERT_EQ(roots.size(), 2u);
  const platform::Transform& pulse = roots[0]->transform();
  const platform::Transform& arrow = roots[1]->transform();

  // Half a second is half a pulse, so the scale is at its top of 1.2; after a full second it is
  // back at 1.
  RunSeconds(0.5f);
  EXPECT_NEAR(pulse.localScale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(pulse.localScale().z, 1.2f, 1e-3f);
  RunSeconds(0.5f);
  // The arrow moves at half that rate: one second up from 3 to 4 and one second down again.
  EXPECT_NEAR(arrow.localPosition().y, 4.f, 1e-3f);
  EXPECT_NEAR(pulse.localScale().x, 1.f, 1e-3f);
  RunSeconds(1.f);
  EXPECT_NEAR(arrow.localPosition().y, 3.f, 1e-3f);
  // The total is now 5.25 s. The pulse is a quarter into its sixth one-second cycle, halfway from
  // 1 to 1.2. The arrow has done two cycles of 2 s and 1.25 s of the third, so it is 0.25 below
  // its top.
  RunSeconds(3.25f);
  EXPECT_NEAR(pulse.localScale().x, 1.1f, 1e-3f) << "still pulsing";
  EXPECT_NEAR(arrow.localPosition().y, 4.f - 0.25f, 1e-3f) << "still bobbing";
}

}  // namespace
