// The lose screen: the hand-over reports the game's end once, the entrance slides in,
// the message can be replaced, and Retry changes no record.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "flow/DataState.h"
#include "flow/GameManager.h"
#include "flow/LevelHandlers.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/ui/Button.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"
#include "ui/LoseController.h"

using game::DataState;
using game::GameState;
using game::LevelDatabase;
using game::LoseController;
using game::MoneyDatabase;

namespace {

// Returns the raw lines, so the number of reports can be checked before one is parsed. It is empty
// if the file cannot be opened.
std::vector<std::string> AnalyticsLines() {
  std::ifstream file(platform::DataDirectory::Get() / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Puts the lose screen and a real game manager into one scene, so tests go through the manager's
// own phase change.
class LoseScreen : public screentest::ScreenTest {
 protected:
  // The order matters: the screen is built before the manager, which looks for its screens in the
  // scene, and the phase becomes IN_GAME before the first frame, so that a loss starts from
  // running play. Stored level and money are set by the test before this call.
  LoseController& Make() {
    platform::GameObject& screen = Build("Prefabs/UI/Screens/LoseScreen");
    ::testing::internal::CaptureStderr();  // the manager names the screens this scene lacks
    manager_ = &engine_.scene().CreateObject("GameManager").AddComponent<game::GameManager>();
    ::testing::internal::GetCapturedStderr();
    DataState::GameState = GameState::IN_GAME;
    engine_.Step(screentest::kFrame);
    return *screen.GetComponent<LoseController>();
  }
  game::GameManager* manager_ = nullptr;
};

TEST_F(LoseScreen, TheHandOverReportsTheEndOnceAndSlidesTheScreenIn) {
  LevelDatabase::SetCurrentLevel(4);
  LoseController& lose = Make();
  manager_->Lose();
  EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
  // The manager only asks for the loss by setting IS_LOSING; the hand-over to LOSE takes place
  // within these frames.
  engine_.Run(2);
  EXPECT_EQ(DataState::GameState, GameState::LOSE);
  lose.Lose();  // already lost: nothing more is reported
  const auto lines = AnalyticsLines();
  // One line after two calls to Lose proves that the second was ignored, and makes lines[0] valid.
  ASSERT_EQ(lines.size(), 1u);
  const auto event = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(event["event"], "game_finished");
  EXPECT_EQ(event["completed"], false);
  EXPECT_EQ(event["score"], 0);
  // The level is logged as a string, while the score is a number.
  EXPECT_EQ(event["level"], "4");

  RunSeconds(2.1f);  // the entrance is 2 s long
  EXPECT_TRUE(lose.content->activeInHierarchy());
  screentest::ExpectAnchors(lose.header.get(), {0.35f, 1.f}, {0.65f, 1.f}, "header");
  screentest::ExpectAnchors(lose.messageContent.get(), {0.f, 0.5f}, {1.f, 0.5f}, "message");
  screentest::ExpectAnchors(lose.retryButton.get(), {0.5f, 0.f}, {0.5f, 0.f}, "retry");
  // The backdrop ends partly transparent, not at full alpha; the tolerance absorbs float error
  // from the fade.
  EXPECT_NEAR(lose.background->color.a, 0.78f, 1e-4f);
}

TEST_F(LoseScreen, ShowsTheScenesMessageUnlessACallerSetsTheReason) {
  LoseController& lose = Make();
  // Copied before the change. It must not be empty after the first frame, which shows that the
  // screen keeps the text from its prefab when nobody sets a reason.
  const std::string sceneMessage = lose.messageLoseText->text;
  EXPECT_FALSE(sceneMessage.empty());
  lose.SetMessageLoseText("You killed the hostage...");
  EXPECT_EQ(lose.messageLoseText->text, "You killed the hostage...");
}

TEST_F(LoseScreen, RetryLeavesMoneyAndLevelAsTheyWereAndForgetsTheLevelScript) {
  LevelDatabase::SetCurrentLevel(3);
  MoneyDatabase::SetMoney(40);
  LoseController& lose = Make();
  // Kept across the retry for comparison: if the level script were still cached, the last check
  // would get an equal one back.
  const auto script = game::LevelHandlers::GetDataLevel();
  manager_->Lose();
  // Brings the phase to LOSE first, so Retry is pressed on a screen that has taken over.
  engine_.Run(2);
  ::testing::internal::CaptureStderr();  // no loading scene in the tests' build list
  lose.retryButton->GetComponent<platform::Button>()->onClick.Invoke();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(MoneyDatabase::GetMoney(), 40);
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 3);
  EXPECT_NE(game::LevelHandlers::GetDataLevel(), script);
}

}  // namespace
