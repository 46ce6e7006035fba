// A full disk at start: the store cannot make its journal ("disk I/O error"), yet the file
// is healthy. The player's progress is read from it and the file stays where it is.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/prefs/PlayerPrefs.h"
#include "TempDataDir.h"

namespace {

using platform::PlayerPrefs;

int SetAsideCopies(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    count += entry.path().filename().string().starts_with("prefs.db.corrupt-");
  return count;
}

TEST(DiskFull, AHealthyStoreOnAFullDiskIsReadAndKept) {
  testing_support::TempDataDir dir;
  PlayerPrefs::SetInt("CurrentLevelKey", 9);
  PlayerPrefs::SetInt("MoneyAmountKey", 125);
  PlayerPrefs::Close();

  // A game started with no room left: no file may grow by a byte (a write past the limit
  // fails with EFBIG, as on a full disk, rather than stopping the process).
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    const int level = PlayerPrefs::GetInt("CurrentLevelKey", 1);
    const int money = PlayerPrefs::GetInt("MoneyAmountKey", 0);
    PlayerPrefs::SetInt("MoneyAmountKey", 150);  // cannot be saved yet; must not cost the file
    PlayerPrefs::Close();
    _exit(level == 9 && money == 125 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the game stopped on the full disk";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the saved progress was not read";
  EXPECT_EQ(SetAsideCopies(dir.path()), 0) << "a healthy store was set aside as damaged";
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey", 1), 9);
}

}  // namespace
