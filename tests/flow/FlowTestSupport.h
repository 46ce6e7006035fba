#pragma once
// Shared set-up of the game-flow tests: a fresh preference store per test (so the stored
// level starts at 1), the main-menu phase, an empty script cache, time at normal speed
// and an empty haptics record.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "flow/DataState.h"
#include "flow/LevelHandlers.h"
#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"

namespace flowtest {

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-flow-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    platform::DataDirectory::Set(dataDir_);
    game::DataState::GameState = game::GameState::MAIN_MENU;
    game::LevelHandlers::ResetInstance();
    platform::Time::SetTimeScale(1.f);
    platform::Haptics::ClearRecorded();
  }
  void TearDown() override {
    game::LevelHandlers::ResetInstance();
    platform::Time::SetTimeScale(1.f);
    platform::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

 private:
  std::filesystem::path dataDir_;
};

}  // namespace flowtest
