/*
 * Checks how the stored level number maps onto the twenty playable ones and which phase each state
 * query answers to. Levels go through the level database in a temporary data directory, while the
 * phase is set directly on the static state.
 */
#include <gtest/gtest.h>

#include "flow/DataState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"
#include "storage/LevelDatabase.h"

using game::DataState;
using game::GameState;

namespace {

class DataStateTest : public ::testing::Test {
 protected:
  // The phase is static and outlives a test, so it is put back for whichever test runs next.
  void TearDown() override { DataState::GameState = GameState::MAIN_MENU; }
  testing_support::TempDataDir dir_;
};

TEST_F(DataStateTest, TheStoredLevelLoopsThroughTheTwentyAuthoredOnes) {
  EXPECT_EQ(DataState::GetCurrentLoopLevel(), 1);  // nothing stored
  // The mapping is (stored - 1) % 20 + 1, so 20 stays 20 and 21 wraps to 1. For the largest int,
  // 2147483646 % 20 is 6, which gives 7 without overflowing.
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {19, 19}, {20, 20}, {21, 1}, {40, 20}, {41, 1}, {1005, 5}, {2147483647, 7}};
  for (const auto& [stored, loop] : cases) {
    game::LevelDatabase::SetCurrentLevel(stored);
    EXPECT_EQ(DataState::GetCurrentLoopLevel(), loop) << stored;
    // The call also leaves its result in the static currentLevel, so both must agree.
    EXPECT_EQ(DataState::currentLevel, loop) << stored;
  }
  // A level no win could have stored (a hand-edited store) reads as the first level.
  for (const int stored : {0, -3}) {
    game::LevelDatabase::SetCurrentLevel(stored);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(DataState::GetCurrentLoopLevel(), 1) << stored;
    ::testing::internal::GetCapturedStderr();
  }
}

TEST_F(DataStateTest, EachPhaseAnswersOnlyItsOwnQuestion) {
  struct Row {
    GameState phase;
    bool playing, mainMenu, win, lose;
  };
  // The three in-between phases answer no to all four questions, so code can't treat "not playing"
  // as meaning menu, win or lose.
  const std::vector<Row> rows = {
      {GameState::MAIN_MENU, false, true, false, false}, {GameState::IN_GAME, true, false, false, false},
      {GameState::WIN, false, false, true, false},       {GameState::LOSE, false, false, false, true},
      {GameState::IS_LOSING, false, false, false, false},
      {GameState::IS_WINNING, false, false, false, false}, {GameState::IS_STARTING, false, false, false, false},
  };
  for (const Row& row : rows) {
    DataState::GameState = row.phase;
    const int phase = static_cast<int>(row.phase);
    EXPECT_EQ(DataState::IsPlaying(), row.playing) << phase;
    EXPECT_EQ(DataState::IsMainMenu(), row.mainMenu) << phase;
    EXPECT_EQ(DataState::IsWin(), row.win) << phase;
    EXPECT_EQ(DataState::IsLose(), row.lose) << phase;
  }
}

}  // namespace
