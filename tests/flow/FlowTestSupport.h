#pragma once
// Shared set-up of the game-flow tests: a fresh preference store per test (so the stored
// level starts at 1), the main-menu phase, an empty script cache, time at normal speed
// and an empty haptics record.
#include <gtest/gtest.h>

#include "flow/DataState.h"
#include "flow/LevelHandlers.h"
#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/TempDataDir.h"

namespace flowtest {

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::DataState::GameState = game::GameState::MAIN_MENU;
    game::LevelHandlers::ResetInstance();
    platform::Time::SetTimeScale(1.f);
    platform::Haptics::ClearRecorded();
  }
  void TearDown() override {
    game::LevelHandlers::ResetInstance();
    platform::Time::SetTimeScale(1.f);
  }

 private:
  // A base member, so it outlives any engine a derived fixture holds: whatever the scene
  // stores while it is torn down still lands in this test's own folder.
  const testing_support::TempDataDir dataDir_;
};

}  // namespace flowtest
