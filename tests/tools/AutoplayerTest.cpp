// The autoplayer as a whole: the line it leaves when it cannot go on, and a real run of
// the game that it wins on a fresh data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "flow/DataState.h"
#include "platform/core/Engine.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"
#include "platform/resources/SceneManager.h"
#include "mission/TutorialManager.h"
#include "platform/camera/Camera.h"
#include "player/LensController.h"
#include "player/PlayerController.h"
#include "tools/Autoplayer.h"

namespace {

class AutoplayerStuck : public ::testing::Test {
 protected:
  testing_support::TempDataDir data_;  // each test its own records, even when tests run side by side
  platform::Engine engine;  // an empty scene: no menu ever shows
};

TEST_F(AutoplayerStuck, SaysWhereItStoodWhenTheFramesRunOut) {
  const auto autoplayer = game::Autoplayer::Install(engine, 1);
  engine.Run(10);
  EXPECT_FALSE(autoplayer->finished());
  std::ostringstream errors;
  EXPECT_EQ(autoplayer->Finish(errors), 1);
  EXPECT_EQ(errors.str(),
            "sniper: autoplay: level 1, no step reached: the game stopped while waiting for the main menu's Play "
            "button\n");
}

TEST_F(AutoplayerStuck, GivesUpOnAMenuThatNeverComesAndQuitsTheGame) {
  const auto autoplayer = game::Autoplayer::Install(engine, 1);
  const int frames = static_cast<int>((game::Autoplayer::kMenuWaitLimit + 1.f) * 60.f);
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(1.f / 60.f);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_TRUE(autoplayer->finished());
  EXPECT_FALSE(autoplayer->won());
  EXPECT_EQ(autoplayer->failure(), "level 1, no step reached: gave up waiting for the main menu's Play button");
  EXPECT_EQ(engine.input().source(), autoplayer.get());
  EXPECT_FALSE(autoplayer->Sample(0).down) << "a finished autoplayer keeps the finger up";
}

// The first level played in this process, on its own records, up to the frame on which
// the autoplayer starts waiting for something that begins with `waitingFor`.
class AutoplayLevel : public ::testing::Test {
 protected:
  void PlayUntilWaitingFor(const std::string& waitingFor) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("Loading"));
    for (int frame = 0; frame < 60 * 60 && autoplayer->waitingFor().rfind(waitingFor, 0) != 0; ++frame)
      engine.Step(1.f / 60.f);
  }
  void TearDown() override {
    game::DataState::GameState = game::GameState::MAIN_MENU;
    platform::PlayerPrefs::Close();
  }

  const testing_support::TempDataDir data;
  platform::Engine engine;
  const std::shared_ptr<game::Autoplayer> autoplayer = game::Autoplayer::Install(engine, 1);
};

// Up to the moment the player stands at the step's firing spot; then the ally's death is
// stood in for by the phase it leaves.
TEST_F(AutoplayLevel, ALostLevelEndsTheRunWithTheStepItWasAt) {
  PlayUntilWaitingFor("the aim to settle");
  ASSERT_EQ(autoplayer->waitingFor(), "the aim to settle on a target of step 1");
  game::DataState::GameState = game::GameState::LOSE;
  engine.Step(1.f / 60.f);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(autoplayer->failure(), "level 1, step 1: the level was lost");
  EXPECT_FALSE(engine.input().GetMouseButton(0)) << "the finger is lifted";
}

// A person looks through the scope before firing: the finger stays down until the
// scope-in animation has put the lens at the eye, so the first tutorial prompt has moved
// on when the shot leaves, and until the scope has zoomed in on the target.
TEST_F(AutoplayLevel, FiresOnlyOnceTheScopeIsAtTheEyeAndZoomedIn) {
  PlayUntilWaitingFor("the shot at step");
  ASSERT_EQ(autoplayer->waitingFor(), "the shot at step 1 to finish");
  engine.Step(1.f / 60.f);  // the player sees the finger lift and fires
  // Raising the scope moved the tutorial from its first prompt to the second, and the
  // shot from the second to the third; a shot from the hip would have left it at 1.
  const auto* tutorial = engine.scene().FindObjectOfType<game::TutorialManager>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->currentIndex, 3);
  // And it held on while the scope closed in on the sentry.
  const auto* player = engine.scene().FindObjectOfType<game::PlayerController>();
  ASSERT_NE(player, nullptr);
  const auto* scope = player->gameObject().GetComponent<game::LensController>();
  ASSERT_TRUE(scope && scope->lensCamera);
  EXPECT_NEAR(scope->lensCamera->fieldOfView, player->GetWeaponFiring()->GetZoom(), 4.f) << "from 60 degrees";
  EXPECT_FALSE(engine.input().GetMouseButton(0));
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole game from the loading screen: Play, the first level's step, the win screen,
// Continue. The records show the win: the next level stored, a reward paid, the start
// of level 1 reported.
TEST(AutoplayRun, WinsTheFirstLevelOnAFreshDataFolder) {
  const testing_support::TempDataDir folder;
  const std::filesystem::path& data = folder.path();
  const std::string command = std::string(SNIPER_BINARY) + " --headless --autoplay --data-dir " + data.string() +
                              " 2> " + (data / "stderr.txt").string();
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << ReadAll(data / "stderr.txt");

  platform::DataDirectory::Set(data);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CurrentLevelKey"), 2);
  EXPECT_GE(platform::PlayerPrefs::GetInt("MoneyAmountKey"), 2);
  platform::PlayerPrefs::Close();
  EXPECT_NE(ReadAll(data / "analytics.jsonl").find(R"("event":"game_started","level":"1")"), std::string::npos);
}

}  // namespace
