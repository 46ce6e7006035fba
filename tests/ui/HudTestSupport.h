/*
 * Builds a complete HUD scene in code for each test and moves it forward in fixed steps. SetUp
 * prepares the base fixture and the screen size, then creates the world and after it the HUD,
 * whose fields are wired by hand to the rects and texts made here. No frame runs during the build,
 * so a test can still change the scene or the stored data before the first one. The two fakes take
 * the place of collaborators the HUD reaches through interfaces.
 */
#pragma once
// A small level for the HUD tests: a main camera at the origin looking along its forward
// axis, the player, the ally with a mission step he can stand at, and the HUD on a
// screen canvas (the default 1280x720 headless screen, scale 1) with its panels, texts,
// a central band 200 units high, a settings drop-down and a health bar.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowTestSupport.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "ui/InGameController.h"

namespace hudtest {

// Fixed step of every simulated frame, which keeps the timing checks independent of the machine's
// speed.
constexpr float kFrame = 1.f / 60.f;

// Stands in for the settings drop-down (SettingsMenu) and the health display
// (HealthPlayerController): they only record what the HUD asks of them.
class FakeSettingsMenu : public platform::Component, public game::ISettingsMenu {
 public:
  void ToggleMenu() override { ++toggles; }
  // Counts calls and does not model open or closed, so a double toggle shows as 2 and not as no
  // change.
  int toggles = 0;
};

class FakeHealthBar : public platform::Component, public game::IHealthBarHost {
 public:
  // Hands out whatever object BuildHud put into bar, so the HUD switches a real scene object that
  // tests can inspect.
  platform::GameObject* GetHealthBarObject() const override { return bar.get(); }
  platform::Ref<platform::GameObject> bar;
};

class HudTest : public flowtest::FlowTest {
 protected:
  // The resolution is set before the canvas exists, so the layout at the end of BuildHud already
  // works with 1280x720.
  void SetUp() override {
    FlowTest::SetUp();
    platform::Screen::SetResolution(1280, 720);
    BuildWorld();
    BuildHud();
  }

  platform::Scene& scene() { return engine.scene(); }

  // Creates the object under its parent and returns the new rect. The scene owns the object;
  // callers only borrow the reference.
  platform::RectTransform& AddRect(const std::string& name, platform::Transform& parent) {
    platform::GameObject& object = scene().CreateObject(name);
    object.transform().SetParent(&parent, false);
    return object.AddComponent<platform::RectTransform>();
  }

  platform::Text& AddText(const std::string& name, platform::Transform& parent) {
    return AddRect(name, parent).gameObject().AddComponent<platform::Text>();
  }

  void BuildWorld() {
    platform::GameObject& cameraObject = scene().CreateObject("MainCamera");
    cameraObject.SetTag(platform::Camera::kMainCameraTag);
    camera = &cameraObject.AddComponent<platform::Camera>();
    platform::GameObject& body = scene().CreateObject("Player");
    body.AddComponent<game::WeaponFiring>();
    player = &body.AddComponent<game::PlayerController>();
    platform::GameObject& stepObject = scene().CreateObject("Step1");
    stepObject.SetActive(false);  // only its number matters here
    step = &stepObject.AddComponent<game::ActionStep>();
    step->index = 1;
    ally = &scene().CreateObject("Ally").AddComponent<game::AllyController>();
  }

  void BuildHud() {
    platform::GameObject& hudObject = scene().CreateObject("InGame");
    hudObject.AddComponent<platform::RectTransform>();
    hudObject.AddComponent<platform::Canvas>();
    platform::Transform& root = hudObject.transform();
    settings = &AddRect("Settings", root).gameObject().AddComponent<FakeSettingsMenu>();
    settingsButton = &settings->gameObject().AddComponent<platform::Button>();
    // The bar is a sibling of Content, not a child, so switching the content off does not change
    // its own state.
    healthBar = &AddRect("HealthBar", root).gameObject();
    health = &hudObject.AddComponent<FakeHealthBar>();
    // Wired before the HUD component is added, so the HUD never meets a host without its bar.
    health->bar = healthBar;

    platform::RectTransform& content = AddRect("Content", root);
    // Anchors from 0 to 1 with no extra size stretch the content over the whole canvas.
    content.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    content.SetSizeDelta({0.f, 0.f});
    hud = &hudObject.AddComponent<game::InGameController>();
    hud->content = content.gameObject();
    platform::Transform& shown = content.transform();
    hud->moneyText = AddText("Money", shown);
    // The counter gets a panel of its own because the HUD shows and hides the text's parent.
    // Placed directly under Content, it would take every other panel with it.
    platform::RectTransform& bulletPanel = AddRect("BulletPanel", shown);
    hud->bulletCountText = AddText("Bullets", bulletPanel.transform());
    hud->tutorialText = AddText("Tutorial", shown);
    // Starts off, so a test that finds it on knows the HUD did it.
    hud->tutorialText->gameObject().SetActive(false);
    platform::RectTransform& banner = AddRect("Banner", shown);
    // Scale 0 is the banner's hidden state, from which it grows to 1.
    banner.transform().SetLocalScale(platform::Vector3(0.f));
    AddText("BannerText", banner.transform());
    hud->messageLabel = banner;
    platform::RectTransform& band = AddRect("Band", shown);
    band.SetSizeDelta({0.f, 200.f});
    hud->targetIndicatorRect = band;
    hud->pauseButton = AddRect("PauseButton", shown);
    hud->levelContainer = AddRect("Level", shown);
    hud->moneyContainer = AddRect("MoneyPanel", shown);
    hud->waveIndicator = AddRect("Wave", shown);
    // Runs last, once every rect has its parent and anchors.
    hudObject.GetComponent<platform::RectTransform>()->ApplyLayout();
  }

  void Frame(int frames = 1) { engine.Run(frames, kFrame); }
  // Adding 0.5 rounds to the nearest frame, so a quotient such as 32.999 for 0.55 s still gives 33
  // frames and not 32. Anything under half a frame runs none.
  void Seconds(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Held by value, so it exists before SetUp and is still alive in TearDown. The pointers below do
  // not own their objects and are null until SetUp has filled them.
  platform::Engine engine;
  platform::Camera* camera = nullptr;
  game::PlayerController* player = nullptr;
  game::ActionStep* step = nullptr;
  game::AllyController* ally = nullptr;
  game::InGameController* hud = nullptr;
  FakeSettingsMenu* settings = nullptr;
  platform::Button* settingsButton = nullptr;
  FakeHealthBar* health = nullptr;
  platform::GameObject* healthBar = nullptr;
};

}  // namespace hudtest
