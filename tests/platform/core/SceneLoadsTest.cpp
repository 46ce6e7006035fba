// Background scene loads whose loading screen went away before letting them through.
#include <gtest/gtest.h>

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

}  // namespace
