/*
 * Loads animation controllers from the test data folder through Resources and checks what comes
 * back: a shared controller for a good file, null for a bad or missing one. The resource root is
 * global state, so the fixture points it at the test data before each test and at the game's
 * assets afterwards. The last test goes in by the other door, letting SceneBuilder attach an
 * Animator from JSON and resolve the controller by its path.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "platform/resources/SceneBuilder.h"

namespace platform::testing {
namespace {

class AnimationFiles : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(SNIPER_TEST_DATA); }
  void TearDown() override { Resources::SetRoot(SNIPER_ASSETS_DIR); }
};

TEST_F(AnimationFiles, ControllerLoadsAndIsShared) {
  const auto first = Resources::Load<AnimatorController>("animation/TestSoldier");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, Resources::Load<AnimatorController>("animation/TestSoldier"));
  EXPECT_EQ(first->parameters().size(), 5u);
  // defaultState() is an index into states(), not a name.
  EXPECT_EQ(first->states()[first->defaultState()].name, "Idle");
  ASSERT_EQ(first->clips().size(), 3u);
  EXPECT_TRUE(first->clips()[0].stay);
}

TEST_F(AnimationFiles, BadControllerLoadsAsNullWithOneLineNamingFileAndProblem) {
  struct Case {
    const char* path;
    const char* problem;
  };
  for (const Case& c : {Case{"animation/BadJson", "not valid JSON"}, Case{"animation/BadConditionParameter", "Speed"},
                        Case{"animation/BadClipTrigger", "trigger"}, Case{"animation/BadEventTime", "time"},
                        Case{"animation/BadDefaultState", "Sleep"}, Case{"animation/BadParameterType", "bool"},
                        Case{"animation/BadPose", "rotation"}}) {
    ::testing::internal::CaptureStderr();
    const auto controller = Resources::Load<AnimatorController>(c.path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(controller) << c.path;
    // substr(10) drops the ten characters of "animation/", so "animation/BadJson" is looked for as
    // "BadJson.json".
    EXPECT_NE(err.find(std::string(c.path).substr(10) + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.problem), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST_F(AnimationFiles, MissingControllerIsNull) {
  EXPECT_FALSE(Resources::Load<AnimatorController>("animation/NoSuchController"));
}

TEST_F(AnimationFiles, SceneSettingsBindTheController) {
  Engine engine;
  const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"name": "Model", "components": [
      {"type": "Animator", "controller": "animation/TestSoldier", "speed": 0.5,
       "keepAnimatorStateOnDisable": true}]}]})");
  SceneBuilder(engine.scene(), "test scene").Build(scene);
  const auto* animator = engine.scene().FindObjectOfType<Animator>();
  ASSERT_TRUE(animator);
  // Equal pointers: the component holds the same shared controller that a direct Load returns.
  EXPECT_EQ(animator->controller(), Resources::Load<AnimatorController>("animation/TestSoldier"));
  EXPECT_FLOAT_EQ(animator->speed, 0.5f);
  EXPECT_TRUE(animator->keepAnimatorStateOnDisable);
  // No frame has run yet, so the default state must be entered while the scene is built.
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
}  // namespace platform::testing
