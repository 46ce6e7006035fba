// The executable's data flags: --data-dir puts the preference database there and
// --level N stores N as the current level before the game boots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"

namespace {

// Runs the game with `args`; its exit status, or -1 when it could not run.
int RunSniper(const std::vector<std::string>& args) {
  std::string command = std::string(SNIPER_BINARY);
  // Single quotes keep the shell from splitting or expanding an argument, so an argument must not
  // contain one itself.
  for (const auto& a : args) command += " '" + a + "'";
  command += " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, on Linux 512 for exit code 2, so the code has to be
  // unpacked before it can be compared.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SniperCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so a build without the game reports
    // skipped tests, not failed ones.
    if (!std::filesystem::exists(SNIPER_BINARY)) GTEST_SKIP() << "no game binary at " << SNIPER_BINARY;
  }
  testing_support::TempDataDir dir_;
};

TEST_F(SniperCommandLine, LevelFlagIsStoredInTheDataDirectory) {
  ASSERT_EQ(RunSniper({"--headless", "--data-dir", dir_.path().string(), "--level", "7", "--frames", "2", "--scene", "EngineDemo"}), 0);
  ASSERT_TRUE(std::filesystem::exists(dir_.path() / "prefs.db"));
  // Read in the test's own process, from the store that the finished game left in the shared
  // directory.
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

namespace {

TEST_F(SniperCommandLine, ALevelOutsideOneToTwoToTheThirtyFirstIsRefused) {
  // 2147483648 is one past the largest 32-bit level. 99999999999 cut to 32 bits would be
  // 1215752191, a believable level, so the range has to be checked before narrowing.
  for (const char* level : {"0", "2147483648", "99999999999"})
    EXPECT_EQ(RunSniper({"--headless", "--data-dir", dir_.path().string(), "--level", level, "--frames", "1"}), 2)
        << level;
  // The refusal comes before anything is stored, so no key is left behind.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("CurrentLevelKey"));
  ASSERT_EQ(RunSniper({"--headless", "--data-dir", dir_.path().string(), "--level", "2147483647", "--frames", "2",
                       "--scene", "EngineDemo"}),
            0);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CurrentLevelKey"), 2147483647);
}

TEST_F(SniperCommandLine, ASecondGameOnTheSameDataFolderSaysSoAndStops) {
  const std::string dir = dir_.path().string();
  // The & lets the shell return while the game runs on, and echo $! prints the game's process id,
  // the one thing to reach the pipe. The huge frame count keeps the game alive until it is killed.
  const std::string first = std::string(SNIPER_BINARY) + " --headless --data-dir '" + dir +
                            "' --scene EngineDemo --frames 100000000 > /dev/null 2>&1 & echo $!";
  FILE* started = popen(first.c_str(), "r");
  ASSERT_NE(started, nullptr);
  long pid = 0;
  ASSERT_EQ(fscanf(started, "%ld", &pid), 1);
  pclose(started);
  // The first game holds the folder once it has booted.
  for (int i = 0; i < 200 && !std::filesystem::exists(dir_.path() / "prefs.db"); ++i) usleep(20000);
  // The order of the redirections matters: stderr is pointed at the pipe first and stdout is then
  // dropped, so the text read below is error output alone.
  const std::string second = std::string(SNIPER_BINARY) + " --headless --data-dir '" + dir +
                             "' --scene EngineDemo --frames 2 2>&1 >/dev/null";
  FILE* output = popen(second.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string text;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, output)) text += buffer;
  const int status = pclose(output);
  // Comes before the checks because the first game would otherwise run on after the test; pclose
  // above waited for its shell, not for the game.
  kill(static_cast<pid_t>(pid), SIGKILL);
  EXPECT_NE(WEXITSTATUS(status), 0) << text;
  EXPECT_NE(text.find("another game is running"), std::string::npos) << text;
}

}  // namespace
