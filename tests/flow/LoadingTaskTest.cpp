// The loading task's progress rule, on a load operation the test drives by hand: the
// bar fills at most one full bar per second, never runs ahead of the load, and lets the
// scene in on the first frame it shows 90 %.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "flow/LoadingTask.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using platform::AsyncOperation;

namespace {

class LoadingTask : public ::testing::Test {
 protected:
  game::LoadingTask MakeTask() { return game::LoadingTask(operation, slider, text); }
  int Shown() const { return std::stoi(text->text); }

  platform::Engine engine;
  platform::Slider* slider = &engine.scene().CreateObject("Bar").AddComponent<platform::Slider>();
  platform::Text* text = &engine.scene().CreateObject("Percentage").AddComponent<platform::Text>();
  // As the engine reports a scene held back from activating once it is built.
  std::shared_ptr<AsyncOperation> operation = [] {
    auto op = std::make_shared<AsyncOperation>();
    op->allowSceneActivation = false;
    op->progress = 0.9f;
    return op;
  }();
};

TEST_F(LoadingTask, PercentageIsTheProgressCutToAWholeNumber) {
  const struct {
    float progress;
    const char* text;
  } cases[] = {{0.f, "0 %"},    {0.016f, "1 %"},   {0.5f, "50 %"}, {0.8999f, "89 %"},
               {0.9f, "90 %"},  {0.999f, "99 %"},  {1.f, "100 %"}};
  for (const auto& c : cases) EXPECT_EQ(game::LoadingTask::PercentageText(c.progress), c.text) << c.progress;
}

TEST_F(LoadingTask, BarRisesAtMostOneBarPerSecondAndActivatesOnTheFirstFrameAt90) {
  for (const float dt : {1.f / 60.f, 1.f / 30.f, 0.1f, 0.35f, 1.f}) {
    SCOPED_TRACE(dt);
    operation->allowSceneActivation = false;
    game::LoadingTask task = MakeTask();
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    float before = 0.f;
    int frames = 0;
    while (!operation->allowSceneActivation && frames < 1000) {
      ASSERT_TRUE(task.Step(dt));
      ++frames;
      EXPECT_LE(task.displayedProgress() - before, dt + 1e-6f);
      EXPECT_LE(task.displayedProgress(), operation->progress);
      // Held back: the bar follows the shown value until the scene is let in.
      if (!operation->allowSceneActivation) {
        EXPECT_LT(Shown(), 90);
        EXPECT_FLOAT_EQ(slider->value(), task.displayedProgress());
      }
      before = task.displayedProgress();
    }
    EXPECT_EQ(text->text, "90 %");
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    // One frame per dt of climbing, the last one possibly shorter (give or take rounding).
    EXPECT_NEAR(frames, std::ceil(0.9f / dt), 1.0);
  }
}

TEST_F(LoadingTask, BarNeverRunsAheadOfTheLoadAndStandsStillWhenTimeIsStopped) {
  operation->progress = 0.3f;
  game::LoadingTask task = MakeTask();
  ASSERT_TRUE(task.Step(1.f));
  EXPECT_FLOAT_EQ(task.displayedProgress(), 0.3f);
  EXPECT_EQ(text->text, "30 %");
  EXPECT_FALSE(operation->allowSceneActivation);

  // At time scale 0 the frame's scaled time is 0: nothing moves.
  operation->progress = 0.9f;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(task.Step(0.f));
  EXPECT_FLOAT_EQ(task.displayedProgress(), 0.3f);
  EXPECT_FALSE(operation->allowSceneActivation);
}

TEST_F(LoadingTask, EndsWhenTheLoadIsDoneOrHasFailed) {
  game::LoadingTask done = MakeTask();
  operation->isDone = true;
  EXPECT_FALSE(done.Step(0.1f));
  EXPECT_EQ(slider->value(), 0.f) << "a finished load is not drawn again";

  auto broken = std::make_shared<AsyncOperation>();
  broken->failed = true;
  EXPECT_FALSE(game::LoadingTask(broken, slider, text).Step(0.1f));
}

TEST_F(LoadingTask, RunsWithoutItsWidgets) {
  game::LoadingTask task(operation, {}, {});
  for (int i = 0; i < 60 && !operation->allowSceneActivation; ++i) ASSERT_TRUE(task.Step(1.f / 60.f));
  EXPECT_TRUE(operation->allowSceneActivation);
}

}  // namespace
