#pragma once
// The screens' tests: a running engine on a 16:9 screen, a fresh preference store (stored
// level 1, no money), and the screen templates of the game built into the scene after
// whatever fakes a test puts there first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowTestSupport.h"
#include "game/ScreenCollaborators.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "storage/UpgradeItem.h"

namespace screentest {

constexpr float kFrame = 1.f / 60.f;

struct FakePlayer : platform::Component, game::IPlayerStatsSource {
  game::LevelStats stats;
  game::LevelStats GetLevelStats() const override { return stats; }
};

struct FakePopup : platform::Component, game::IPopup {
  int opened = 0;
  void Open() override { ++opened; }
};

struct FakeHud : platform::Component, game::IGameStarter {
  int started = 0;
  void StartGame() override { ++started; }
};

struct FakeCharacteristics : platform::Component, game::ICharacteristics {
  std::vector<game::UpgradeItem> received;
  void SetValue(const game::UpgradeItem& item) override { received.push_back(item); }
};

class ScreenTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    platform::Screen::SetResolution(1920, 1080);
  }
  void TearDown() override {
    platform::Screen::SetResolution(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
    FlowTest::TearDown();
  }

  // The template at `resourcePath` in the running scene; fails the test when it cannot be built.
  platform::GameObject& Build(const std::string& resourcePath) {
    const auto prefab = platform::Resources::Load<platform::Prefab>(resourcePath);
    EXPECT_NE(prefab, nullptr) << resourcePath;
    platform::GameObject* root = prefab ? platform::Instantiate(*prefab) : nullptr;
    if (!root) {
      ADD_FAILURE() << resourcePath << " did not build";
      return engine_.scene().CreateObject("Missing");
    }
    return *root;
  }

  // A screen template with the instances of `nested` taken out of it, so that a test can
  // put a recording stand-in where the game's own popup would be.
  nlohmann::json DocumentWithout(const std::string& resourcePath, const std::string& nested) {
    nlohmann::json document = platform::Resources::Load<platform::Prefab>(resourcePath)->document();
    RemoveTemplate(document["objects"], nested);
    return document;
  }
  platform::GameObject& BuildWithout(const std::string& resourcePath, const std::string& nested) {
    return *platform::SceneBuilder(engine_.scene(), resourcePath).Build(DocumentWithout(resourcePath, nested)).front();
  }
  static void RemoveTemplate(nlohmann::json& objects, const std::string& nested) {
    for (auto it = objects.begin(); it != objects.end();) {
      if (it->value("prefab", "") == nested) {
        it = objects.erase(it);
        continue;
      }
      if (it->contains("children")) RemoveTemplate((*it)["children"], nested);
      ++it;
    }
  }

  // The object named `name` below `root` (inactive ones included).
  static platform::GameObject* Child(platform::GameObject& root, const std::string& name) {
    for (const platform::Transform* child : root.transform().children()) {
      platform::GameObject& object = child->gameObject();
      if (object.name() == name) return &object;
      if (platform::GameObject* found = Child(object, name)) return found;
    }
    return nullptr;
  }
  static std::string TextOf(platform::GameObject* object) {
    auto* text = object ? object->GetComponentInChildren<platform::Text>(true) : nullptr;
    return text ? text->text : "<no text>";
  }

  void RunSeconds(float seconds) { engine_.Run(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  platform::Engine engine_;
};

inline void ExpectAnchors(const platform::RectTransform* rect, platform::Vector2 min, platform::Vector2 max,
                          const std::string& what) {
  ASSERT_NE(rect, nullptr) << what;
  EXPECT_NEAR(rect->anchorMin().x, min.x, 1e-4f) << what;
  EXPECT_NEAR(rect->anchorMin().y, min.y, 1e-4f) << what;
  EXPECT_NEAR(rect->anchorMax().x, max.x, 1e-4f) << what;
  EXPECT_NEAR(rect->anchorMax().y, max.y, 1e-4f) << what;
}

}  // namespace screentest
