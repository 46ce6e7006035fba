// The executable's data flags: --data-dir puts the preference database there and
// --level N stores N as the current level before the game boots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"

namespace {

// Runs the game with `args`; its exit status, or -1 when it could not run.
int RunSniper(const std::vector<std::string>& args) {
  std::string command = std::string(SNIPER_BINARY);
  for (const auto& a : args) command += " '" + a + "'";
  command += " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SniperCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(SNIPER_BINARY)) GTEST_SKIP() << "no game binary at " << SNIPER_BINARY;
  }
  testing_support::TempDataDir dir_;
};

TEST_F(SniperCommandLine, LevelFlagIsStoredInTheDataDirectory) {
  ASSERT_EQ(RunSniper({"--headless", "--data-dir", dir_.path().string(), "--level", "7", "--frames", "2", "--scene", "EngineDemo"}), 0);
  ASSERT_TRUE(std::filesystem::exists(dir_.path() / "prefs.db"));
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CurrentLevelKey", -1), 7);
}

TEST_F(SniperCommandLine, ACorruptStoreIsKeptAsideAndTheGameStillStarts) {
  { std::ofstream(dir_.path() / "prefs.db", std::ios::binary) << "not sqlite" << std::string(4096, '\x01'); }
  ASSERT_EQ(RunSniper({"--headless", "--data-dir", dir_.path().string(), "--frames", "2", "--scene", "EngineDemo"}), 0);
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    kept += entry.path().filename().string().starts_with("prefs.db.corrupt-");
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CurrentLevelKey", 1), 1);
}

}  // namespace
