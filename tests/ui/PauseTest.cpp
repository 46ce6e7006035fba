/*
 * Checks that pausing stops the global clock, swaps the button's icon and sets the panel's scale,
 * and that the next press undoes all three. Two tests work on a small hand-built scene and call
 * the button or the controller directly; the last goes through the real HUD template with pointer
 * input. The time scale and the screen size are global, so checks in one scene see what any
 * controller did to them.
 */
#include <gtest/gtest.h>

#include "flow/FlowTestSupport.h"
#include <memory>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/resources/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/InGameController.h"
#include "ui/PauseController.h"

using game::PauseController;
using platform::Time;
using platform::Vector3;

// The pause button with its icon on the button's child, and the pause panel popped away.
class Pause : public flowtest::FlowTest {
 protected:
  // The controller's references are assigned before the single frame at the end, in which it adds
  // its listener to the button; a press before that frame would do nothing.
  void SetUp() override {
    FlowTest::SetUp();
    platform::GameObject& buttonObject = engine.scene().CreateObject("PauseButton");
    button = &buttonObject.AddComponent<platform::Button>();
    platform::GameObject& iconObject = engine.scene().CreateObject("Icon");
    iconObject.transform().SetParent(&buttonObject.transform(), false);
    icon = &iconObject.AddComponent<platform::Image>();
    panel = &engine.scene().CreateObject("PausePanel");
    panel->transform().SetLocalScale(Vector3(0.f));
    pause = &engine.scene().CreateObject("Pause").AddComponent<PauseController>();
    pause->imageButton = icon;
    pause->pausePopup = panel;
    engine.Run(1);  // its first frame hooks the button
  }

  // The resolution is static and one test changes it. Resetting it here also covers a test that
  // stopped early at a failed assertion.
  void TearDown() override {
    platform::Screen::SetResolution(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
    FlowTest::TearDown();
  }

  // The panel is scaled evenly, so x stands for all axes: 0 is hidden, 1 is shown.
  float PanelScale() const { return panel->transform().localScale().x; }

  platform::Engine engine;
  platform::Button* button = nullptr;
  platform::Image* icon = nullptr;
  platform::GameObject* panel = nullptr;
  PauseController* pause = nullptr;
};

TEST_F(Pause, APressStopsTheClockAndTheNextRestoresIt) {
  const auto playIcon = platform::Resources::Load<platform::Texture>("Images/icon-play");
  const auto pauseIcon = platform::Resources::Load<platform::Texture>("Images/icon-pause");
  // If both pictures were missing, comparing the sprite with null could pass without proving
  // anything.
  ASSERT_TRUE(playIcon && pauseIcon);
  bool waited = false;
  // A wait on scaled time, used to see whether the clock really stands still and not just the
  // stored scale.
  pause->DelayTask(0.5f, [&waited] { waited = true; });

  button->onClick.Invoke();
  EXPECT_TRUE(pause->IsPause());
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_EQ(icon->sprite, playIcon);
  EXPECT_EQ(PanelScale(), 1.f);
  // Three times the 40 frames that let the wait finish after resuming, so a running clock would
  // have ended it here.
  engine.Run(120);
  EXPECT_FALSE(waited) << "scaled waits hold still while paused";

  button->onClick.Invoke();
  EXPECT_FALSE(pause->IsPause());
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(icon->sprite, pauseIcon);
  EXPECT_EQ(PanelScale(), 0.f);
  engine.Run(40);
  EXPECT_TRUE(waited);
}

TEST_F(Pause, ThePanelsRunningTweenIsStoppedSoItsScaleIsSetOutright) {
  // Pulls the scale towards 0.5. If it survived the pause, it would overwrite the 1 or 0 that
  // OnPause sets.
  platform::DOScale(panel->transform(), 0.5f, 1.f);
  engine.Run(10);
  pause->OnPause();
  EXPECT_EQ(PanelScale(), 1.f);
  pause->OnPause();
  // Enough frames for a leftover tween to show itself by moving the panel away from 0.
  engine.Run(60);
  EXPECT_EQ(PanelScale(), 0.f) << "the old tween must not carry on after resuming";
}

// Through the HUD template and the pointer: a tap on the pause button pauses, and the
// panel that then covers the screen leaves the button free for the resuming tap.
TEST_F(Pause, TapsOnTheHudsButtonPauseAndResume) {
  // Set before the template is instantiated, so the HUD is laid out for this size from the start.
  platform::Screen::SetResolution(1920, 1080);
  // Shared with the engine's input: the test keeps its own pointer to feed in new states after
  // handing the source over.
  const auto pointer = std::make_shared<platform::LiveInput>();
  engine.input().SetSource(pointer);
  const auto prefab = platform::Resources::Load<platform::Prefab>("Prefabs/UI/InGame");
  ASSERT_TRUE(prefab);
  platform::GameObject* screen = platform::Instantiate(*prefab);
  ASSERT_NE(screen, nullptr);
  auto* hud = screen->GetComponent<game::InGameController>();
  // The fixture's own controller is in the scene as well, so the pause state is read from the one
  // on the HUD.
  auto* hudPause = screen->GetComponent<PauseController>();
  ASSERT_TRUE(hud && hudPause);
  hud->Show(true);
  // Lets the slide in finish, because the button's screen position is read right after.
  engine.Run(60);

  const platform::Vector2 button = hud->pauseButton->screenRect().center();
  // A tap needs two frames, one with the pointer down and one with it up at the same point. The
  // second tap also shows that input is still handled while the time scale is 0.
  const auto tap = [&] {
    pointer->Set({true, button, 1});
    engine.Step(1.f / 60.f);
    pointer->Set({false, button, 0});
    engine.Step(1.f / 60.f);
  };
  tap();
  EXPECT_TRUE(hudPause->IsPause());
  EXPECT_EQ(Time::timeScale(), 0.f);
  tap();
  EXPECT_FALSE(hudPause->IsPause());
  EXPECT_EQ(Time::timeScale(), 1.f);
}
