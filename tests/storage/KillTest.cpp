// The store against a game killed at the worst moment: a whole level is played and won by
// the autoplayer while strace kills the game at its Nth write to the store (pwrite64, the
// call SQLite writes its pages with; strace counts each call of it apart). After each kill
// the store must open as it is (never set aside), and the level and the money must agree:
// either the win is fully kept or not at all, so a replay can never pay it twice.
//
// The kill points are every write that opens a commit, the first after a sync (there a
// win written as two commits shows as money without the level), and every kth write
// besides for kills inside a commit: SNIPER_KILL_STRIDE=k, 8 by default so the test run
// stays short; `make killtest` tries them all.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"

namespace {

using game::LevelDatabase;
using game::MoneyDatabase;
namespace fs = std::filesystem;

constexpr int kStartLevel = 2;
constexpr int kStartMoney = 100;

struct Progress {
  int level = 0;
  int money = 0;
  int setAside = 0;
};

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(SNIPER_BINARY)) GTEST_SKIP() << "no game binary at " << SNIPER_BINARY;
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "dozens of whole levels: the release run plays them";
#endif
    if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    baseline_ = dir_.path() / "baseline";
    fs::create_directories(baseline_);
    platform::DataDirectory::Set(baseline_);
    LevelDatabase::SetCurrentLevel(kStartLevel);
    MoneyDatabase::SetMoney(kStartMoney);
    platform::PlayerPrefs::Close();  // checkpointed: the copies below are whole
  }

  // A fresh copy of the starting store for one run.
  fs::path Copy(const std::string& name) {
    const fs::path run = dir_.path() / name;
    fs::copy(baseline_, run, fs::copy_options::recursive);
    return run;
  }

  // Plays one level in `data`, killed at store write `killAt` (0: never). The store's
  // writes ('w') and syncs ('s') the run made, in order, from strace's log.
  std::string Play(const fs::path& data, int killAt) {
    const fs::path log = data.string() + ".trace";
    std::string command = "strace -f -qq -o '" + log.string() + "' -e trace=pwrite64,fsync,fdatasync";
    if (killAt > 0) command += " -e inject=pwrite64:signal=KILL:when=" + std::to_string(killAt);
    command += std::string(" ") + SNIPER_BINARY + " --headless --autoplay --levels 1 --data-dir '" + data.string() +
               "' > /dev/null 2>&1";
    std::system(command.c_str());
    std::ifstream in(log);
    std::string calls;
    const std::regex call(R"(^\d+ +(pwrite64|fsync|fdatasync)\()");
    std::smatch found;
    for (std::string line; std::getline(in, line);)
      if (std::regex_search(line, found, call)) calls += found[1] == "pwrite64" ? 'w' : 's';
    return calls;
  }

  // The writes to kill at, counted from 1: each one that opens a commit, and every
  // `stride`th one.
  static std::set<int> KillPoints(const std::string& calls, int stride) {
    std::set<int> points;
    int writes = 0;
    bool opensCommit = true;
    for (const char call : calls) {
      if (call == 's') {
        opensCommit = true;
        continue;
      }
      ++writes;
      if (opensCommit || (writes - 1) % stride == 0) points.insert(writes);
      opensCommit = false;
    }
    return points;
  }

  static Progress Read(const fs::path& data) {
    Progress p;
    ::testing::internal::CaptureStderr();
    platform::DataDirectory::Set(data);
    p.level = LevelDatabase::GetCurrentLevel();
    p.money = MoneyDatabase::GetMoney();
    platform::PlayerPrefs::Close();
    ::testing::internal::GetCapturedStderr();
    for (const auto& entry : fs::directory_iterator(data))
      p.setAside += entry.path().filename().string().starts_with("prefs.db.corrupt-");
    return p;
  }

  testing_support::TempDataDir dir_;
  fs::path baseline_;
};

TEST_F(KillTest, AWinKilledAtAnyWriteIsKeptWholeOrNotAtAll) {
  const fs::path reference = Copy("reference");
  const std::string calls = Play(reference, 0);
  const Progress won = Read(reference);
  ASSERT_EQ(won.level, kStartLevel + 1) << "the autoplayer did not win the level";
  const int reward = won.money - kStartMoney;
  ASSERT_GT(reward, 0);
  const auto writes = std::count(calls.begin(), calls.end(), 'w');
  ASSERT_GT(writes, 10);

  const char* strideText = std::getenv("SNIPER_KILL_STRIDE");
  const int stride = strideText ? std::max(1, std::atoi(strideText)) : 8;
  int killedBeforeTheWin = 0, killedAfter = 0;
  for (const int killAt : KillPoints(calls, stride)) {
    SCOPED_TRACE("killed at store write " + std::to_string(killAt) + " of " + std::to_string(writes));
    const fs::path run = Copy("kill-" + std::to_string(killAt));
    Play(run, killAt);
    const Progress after = Read(run);
    EXPECT_EQ(after.setAside, 0);
    ASSERT_TRUE(after.level == kStartLevel || after.level == kStartLevel + 1) << after.level;
    // Paid exactly for the levels the store says were won: never the money without the level.
    EXPECT_EQ(after.money, kStartMoney + (after.level - kStartLevel) * reward) << "level " << after.level;
    (after.level == kStartLevel ? killedBeforeTheWin : killedAfter) += 1;
    fs::remove_all(run);
  }
  // The kills fell on both sides of the win's commit.
  EXPECT_GT(killedBeforeTheWin, 0);
  EXPECT_GT(killedAfter, 0);

  // A replay after a kill before the win wins the level once.
  const fs::path replay = Copy("replay");
  Play(replay, 1);
  Play(replay, 0);
  const Progress replayed = Read(replay);
  EXPECT_EQ(replayed.level, kStartLevel + 1);
  EXPECT_EQ(replayed.money, kStartMoney + reward);
}

}  // namespace
