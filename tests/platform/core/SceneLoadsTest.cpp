// Background scene loads whose loading screen went away before letting them through, and
// the work the game and a renderer have done on each built scene before it shows.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Engine.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"

using namespace platform;

namespace {

TEST(SceneLoads, AHeldBackLoadNobodyHoldsIsDroppedWithItsScene) {
  Resources::SetRoot(SNIPER_TEST_DATA "/core");
  ProjectSettings::Reload();
  Engine engine;
  std::weak_ptr<AsyncOperation> abandoned;
  {
    auto operation = SceneManager::LoadSceneAsync("Level");
    ASSERT_TRUE(operation);
    operation->allowSceneActivation = false;
    abandoned = operation;
    engine.Step(1.f / 60.f);  // built, and held back
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  }
  engine.Step(1.f / 60.f);
  EXPECT_TRUE(abandoned.expired());  // the built scene is not kept for the rest of the run

  // One the caller still holds stays until it is let through.
  auto kept = SceneManager::LoadSceneAsync("Level");
  kept->allowSceneActivation = false;
  for (int i = 0; i < 3; ++i) engine.Step(1.f / 60.f);
  EXPECT_FALSE(kept->isDone);
  kept->allowSceneActivation = true;
  for (int i = 0; i < 3; ++i) engine.Step(1.f / 60.f);
  EXPECT_TRUE(kept->isDone);
  EXPECT_EQ(engine.scene().name(), "Level");
  Resources::SetRoot(SNIPER_ASSETS_DIR);
  ProjectSettings::Reload();
}

TEST(SceneLoads, EachBuiltSceneIsPreparedOnTheWorkerBeforeItShows) {
  Resources::SetRoot(SNIPER_TEST_DATA "/core");
  ProjectSettings::Reload();
  Engine engine;
  std::vector<std::string> prepared;
  std::thread::id preparedOn;
  SceneManager::SetPreparation([&](Scene& scene) {
    prepared.push_back(scene.name());
    preparedOn = std::this_thread::get_id();
  });
  // The game's warm-ups (registered for good, so this one only notes while the test runs)
  // come before the renderer's preparation.
  static std::vector<std::string>* noted = nullptr;
  static bool once = (SceneManager::AddWarmup([](Scene& scene) {
                        if (noted) noted->push_back("warm " + scene.name());
                      }),
                      true);
  (void)once;
  noted = &prepared;
  auto operation = SceneManager::LoadSceneAsync("Level");
  ASSERT_TRUE(operation);
  operation->allowSceneActivation = false;
  engine.Step(1.f / 60.f);  // built and held back: prepared already
  EXPECT_EQ(prepared, (std::vector<std::string>{"warm Level", "Level"}));
#if !defined(SNIPER_NO_LOAD_THREAD) && (!defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__))
  EXPECT_NE(preparedOn, std::this_thread::get_id());
#endif
  operation->allowSceneActivation = true;
  engine.Step(1.f / 60.f);
  EXPECT_EQ(engine.scene().name(), "Level");

  // A scene that cannot be built is not handed to it; a scene loaded at once is not either.
  testing::internal::CaptureStderr();
  auto missing = SceneManager::LoadSceneAsync("NoSuchScene");
  engine.Step(1.f / 60.f);
  EXPECT_TRUE(missing->failed);
  (void)testing::internal::GetCapturedStderr();
  EXPECT_TRUE(SceneManager::LoadScene("Level"));
  EXPECT_EQ(prepared.size(), 2u);

  noted = nullptr;
  SceneManager::SetPreparation(nullptr);
  Resources::SetRoot(SNIPER_ASSETS_DIR);
  ProjectSettings::Reload();
}

}  // namespace
