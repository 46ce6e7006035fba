// The loading scene as the game runs it: the level scene picked from the stored level,
// the fall-back to scene 1 while a level scene is missing, the screen that stays up when
// no level can be loaded at all, and the return from a level. The stand-in asset roots
// under tests/data/flow/loading/ hold small level scenes of their own.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/DataState.h"
#include "flow/LevelHandlers.h"
#include "flow/LoadingManager.h"
#include "flow/LoadingScenes.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "storage/LevelDatabase.h"

using game::DataState;
using game::GameState;
using game::LevelDatabase;
using game::LevelHandlers;
using game::LoadingManager;
using game::LoadingScenes;

namespace {

constexpr float kFrame = 1.f / 60.f;

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class Loading : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    UseAssets("Standin");
  }
  void TearDown() override {
    LoadingManager::SetNightVisionSwitchOff(nullptr);
    platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
    platform::ProjectSettings::Reload();
    FlowTest::TearDown();
  }
  static void UseAssets(const std::string& root) {
    platform::Resources::SetRoot(std::filesystem::path(SNIPER_TEST_DATA) / "flow" / "loading" / root);
    platform::ProjectSettings::Reload();
  }

  // Boots the loading scene for `storedLevel` and runs until another scene has taken over
  // (or `maxFrames` have run); returns the frames run. Standard error is kept in `said`.
  int Boot(int32_t storedLevel, int maxFrames = 120) {
    LevelDatabase::SetCurrentLevel(storedLevel);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::SceneManager::LoadScene("Loading"));
    const int frames = RunWhileLoading(maxFrames);
    said = ::testing::internal::GetCapturedStderr();
    return frames;
  }
  int RunWhileLoading(int maxFrames) {
    int frames = 0;
    while (engine.scene().name() == "Loading" && frames < maxFrames) {
      engine.Step(kFrame);
      ++frames;
    }
    return frames;
  }

  platform::Engine engine;
  std::string said;
};

TEST_F(Loading, LevelSceneFollowsTheStoredLevel) {
  // Stored level 1 is the introduction; every later pass over loop level 1 plays its repeat.
  const struct {
    int32_t stored;
    int32_t scene;
    bool fixedSpot;  // a MOUNTAIN_COUCH level
  } cases[] = {{1, 1, false},   {2, 2, false},   {5, 5, true},    {10, 10, true},  {19, 19, false},
               {20, 20, true},  {21, 21, false}, {22, 2, false},  {25, 5, true},   {40, 20, true},
               {41, 21, false}, {61, 21, false}, {100, 20, true}, {101, 21, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    LevelDatabase::SetCurrentLevel(c.stored);
    const int32_t loop = DataState::GetCurrentLoopLevel();
    EXPECT_EQ(LoadingScenes::LevelSceneFor(loop, LevelDatabase::GetCurrentLevel()), c.scene);
    LevelHandlers::ResetInstance();
    EXPECT_EQ(LevelHandlers::GetDataLevel()->type == game::LevelType::MOUNTAIN_COUCH, c.fixedSpot);
  }
}

TEST_F(Loading, BootShowsTheBarThenHandsOverToTheLevelScene) {
  DataState::GameState = GameState::WIN;
  ::testing::internal::CaptureStderr();
  LevelDatabase::SetCurrentLevel(2);
  ASSERT_TRUE(platform::SceneManager::LoadScene("Loading"));
  ASSERT_TRUE(LoadingManager::Instance);
  EXPECT_FALSE(platform::LocalNotifications::ScheduledNotifications().empty()) << "reminders renewed";
  const LoadingManager& manager = *LoadingManager::Instance;
  int frames = 0;
  float before = 0.f;
  while (engine.scene().name() == "Loading" && frames < 120) {
    engine.Step(kFrame);
    ++frames;
    if (engine.scene().name() != "Loading") break;
    ASSERT_NE(manager.task(), nullptr);
    const float shown = manager.task()->displayedProgress();
    // Held at 0.9 by the engine, so the loading scene is still up below it.
    EXPECT_LE(shown, 0.9f);
    EXPECT_LE(shown - before, kFrame + 1e-6f);
    EXPECT_EQ(manager.percentage->text, game::LoadingTask::PercentageText(shown));
    before = shown;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(engine.scene().name(), "Level2");
  EXPECT_EQ(engine.scene().buildIndex(), 2);
  EXPECT_NE(engine.scene().Find("StandInLevel2"), nullptr);
  // 0.9 of a bar at one bar per second, after the frame that starts the load.
  EXPECT_NEAR(frames, 1 + 0.9f * 60.f, 2.f);
  EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
  EXPECT_FALSE(platform::Input::multiTouchEnabled());
  EXPECT_FALSE(LoadingManager::Instance) << "the loading scene is gone";
}

TEST_F(Loading, MissingLevelSceneLoadsSceneOneAndSaysSoOnce) {
  // Stand-in assets hold scenes 1 and 2 only: 5 and the repeat of level 1 are missing.
  for (const int32_t stored : {5, 21, 41}) {
    SCOPED_TRACE(stored);
    Boot(stored);
    EXPECT_EQ(engine.scene().name(), "Level1");
    EXPECT_EQ(Lines(said), 1u) << said;
    const std::string missing = "Level" + std::to_string(stored == 5 ? 5 : 21) + ".json";
    EXPECT_NE(said.find(missing), std::string::npos) << said;
    EXPECT_NE(said.find("loading scene 1 instead"), std::string::npos) << said;
  }
}

TEST_F(Loading, WithoutAnyLevelSceneTheLoadingScreenStaysAndSaysWhy) {
  UseAssets("NoLevels");
  for (const int32_t stored : {1, 7}) {
    SCOPED_TRACE(stored);
    Boot(stored, 120);
    EXPECT_EQ(engine.scene().name(), "Loading");
    EXPECT_EQ(Lines(said), 1u) << said;
    EXPECT_NE(said.find("no level can be loaded"), std::string::npos) << said;
    ASSERT_TRUE(LoadingManager::Instance);
    EXPECT_EQ(LoadingManager::Instance->percentage->text, "0 %");
    EXPECT_EQ(engine.tasks().pendingCount(), 0u) << "nothing is left waiting on a load";
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
  }
}

TEST_F(Loading, BrokenLevelSceneEndsTheLoadingTask) {
  Boot(3, 120);
  EXPECT_EQ(engine.scene().name(), "Loading");
  EXPECT_NE(said.find("Level3.json"), std::string::npos) << said;
  EXPECT_EQ(Lines(said), 1u) << said;
  EXPECT_EQ(engine.tasks().pendingCount(), 0u);
}

// Leaves the level from inside a frame, as the end screens' buttons do.
class LeaveLevel : public platform::Component {
 protected:
  void Update() override {
    if (!left_) LoadingManager::GoToLoadingMenu();
    left_ = true;
  }

 private:
  bool left_ = false;
};

TEST_F(Loading, ReturnToLoadingClearsTheCachedScriptAndSwitchesNightVisionOff) {
  std::vector<std::string> switchedOff;
  LoadingManager::SetNightVisionSwitchOff([&](platform::Scene& scene) { switchedOff.push_back(scene.name()); });
  Boot(1);
  ASSERT_EQ(engine.scene().name(), "Level1");
  EXPECT_EQ(LevelHandlers::GetDataLevel()->level, 1);
  // The win screen raises the stored level; the level keeps the script it started with.
  LevelDatabase::SetCurrentLevel(2);
  EXPECT_EQ(LevelHandlers::GetDataLevel()->level, 1);

  engine.scene().CreateObject("EndScreen").AddComponent<LeaveLevel>();
  engine.Step(kFrame);
  EXPECT_EQ(engine.scene().name(), "Loading");
  EXPECT_EQ(switchedOff, std::vector<std::string>{"Level1"}) << "the level's night objects, not the new scene's";
  EXPECT_EQ(LevelHandlers::GetDataLevel()->level, 2);

  RunWhileLoading(120);
  EXPECT_EQ(engine.scene().name(), "Level2");
}

TEST_F(Loading, LoadingScreenFitsWideAndPhoneScreens) {
  platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
  platform::ProjectSettings::Reload();
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1280, 720}}) {
    SCOPED_TRACE(width);
    platform::Screen::SetResolution(width, height);
    auto scene = platform::SceneManager::BuildScene("Loading");
    ASSERT_NE(scene, nullptr);
    engine.ActivateScene(std::move(scene));
    const LoadingManager* manager = engine.scene().FindObjectOfType<LoadingManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->slider);
    ASSERT_TRUE(manager->percentage);
    EXPECT_EQ(manager->percentage->text, "0 %");
    for (platform::Canvas* canvas : platform::Canvas::RootCanvasesInDrawOrder(engine.scene()))
      canvas->rectTransform().ApplyLayout();
    const platform::Rect2D screen{0, 0, float(width), float(height)};
    const platform::Rect2D bar = manager->slider->GetComponent<platform::RectTransform>()->screenRect();
    const platform::Rect2D text = manager->percentage->GetComponent<platform::RectTransform>()->screenRect();
    for (const platform::Rect2D& r : {bar, text}) {
      EXPECT_TRUE(screen.Contains(r.min()) && screen.Contains(r.max()));
    }
    EXPECT_GE(text.yMin(), bar.yMax()) << "the percentage sits above the bar";
    EXPECT_GT(bar.width, width * 0.5f) << "the bar spans most of the width";
  }
  platform::Screen::SetResolution(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
}

}  // namespace
