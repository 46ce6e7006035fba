// The store under an unlucky player's conditions: another process holding the file's lock,
// a folder that cannot be written, a table of the wrong shape, a damaged page outside the
// preferences. The player's progress is never thrown away for any of them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/SqlStatement.h"
#include "TempDataDir.h"

using platform::PlayerPrefs;

namespace {

class StoreFaults : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir_;
  std::filesystem::path file() const { return dir_.path() / "prefs.db"; }

  int SetAsideCopies() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      count += entry.path().filename().string().starts_with("prefs.db.corrupt-");
    return count;
  }
  // Writes `level` through the store and closes it, as a game that quit would.
  void SaveProgress(int level) {
    PlayerPrefs::SetInt("CurrentLevelKey", level);
    PlayerPrefs::SetInt("MoneyAmountKey", 125);
    PlayerPrefs::Close();
  }
};

// A second connection, as another process would have it.
class OtherProcess {
 public:
  explicit OtherProcess(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~OtherProcess() { sqlite3_close_v2(db_); }
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  int64_t Number(const char* sql) {
    platform::SqlStatement select(db_, sql);
    return select.Step() ? select.ColumnInt(0) : -1;
  }
  int64_t IntOf(const char* key) {
    platform::SqlStatement select(db_, "SELECT value FROM prefs WHERE key = ?1");
    select.Bind(1, std::string_view(key));
    return select.Step() ? select.ColumnInt(0) : -1;
  }

 private:
  sqlite3* db_ = nullptr;
};

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(StoreFaults, AWriteLockHeldElsewhereNeitherFreezesTheGameNorLosesTheWrite) {
  SaveProgress(4);
  OtherProcess other(file());
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // holds the write lock

  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt("MoneyAmountKey", 200 + i);
  PlayerPrefs::SetInt("CurrentLevelKey", 5);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  // Eleven writes against a held lock: each waits for the lock only a few milliseconds
  // (it used to wait five seconds), they queue, and the values read back in this run.
  EXPECT_LE(platform::PrefsDatabase::kBusyMilliseconds, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("MoneyAmountKey"), 209);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey"), 5);
  EXPECT_GT(PlayerPrefs::PendingChanges(), 0u);
  EXPECT_EQ(Lines(errors), 1) << errors;

  ASSERT_TRUE(other.Exec("COMMIT"));
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(PlayerPrefs::Flush());
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(other.IntOf("MoneyAmountKey"), 209);
  EXPECT_EQ(other.IntOf("CurrentLevelKey"), 5);
  EXPECT_EQ(SetAsideCopies(), 0);
}

TEST_F(StoreFaults, AFileLockedAtStartIsKeptAndItsProgressReadOnceFree) {
  SaveProgress(9);
  {
    OtherProcess other(file());
    // A rollback-journal writer mid-commit: nobody else may even read.
    ASSERT_TRUE(other.Exec("PRAGMA journal_mode=DELETE"));
    ASSERT_TRUE(other.Exec("PRAGMA locking_mode=EXCLUSIVE"));
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.Exec("UPDATE prefs SET value = value"));
    ::testing::internal::CaptureStderr();
    PlayerPrefs::SetInt("SelectedWeaponKey", 2);  // waits in memory
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(SetAsideCopies(), 0) << errors;  // a locked file is not a damaged one
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeaponKey"), 2) << errors;
    EXPECT_EQ(Lines(errors), 1) << errors;
    ASSERT_TRUE(other.Exec("COMMIT"));
  }
  ::testing::internal::CaptureStderr();
  PlayerPrefs::Close();  // saves what waited
  PlayerPrefs::GetInt("x");
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey", 1), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeaponKey"), 2);
  EXPECT_EQ(SetAsideCopies(), 0);
}

TEST_F(StoreFaults, AChangeGroupIsCommittedWholeOrNotAtAll) {
  SaveProgress(3);
  OtherProcess other(file());
  {
    const PlayerPrefs::Transaction win;
    PlayerPrefs::SetInt("MoneyAmountKey", 150);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyAmountKey"), 150);  // seen inside the group at once
    EXPECT_EQ(other.IntOf("MoneyAmountKey"), 125);          // but not yet in the file
    PlayerPrefs::SetInt("CurrentLevelKey", 4);
  }
  EXPECT_EQ(other.IntOf("MoneyAmountKey"), 150);
  EXPECT_EQ(other.IntOf("CurrentLevelKey"), 4);
}

TEST_F(StoreFaults, AReadOnlyDataFolderStillGivesTheSavedProgress) {
  SaveProgress(12);
  // Root writes anywhere, so the read-only player is a child process without root rights.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  ASSERT_EQ(chmod(file().c_str(), 0444), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (getuid() == 0 && setuid(65534) != 0) _exit(10);
    const int level = PlayerPrefs::GetInt("CurrentLevelKey", 1);
    PlayerPrefs::SetInt("MoneyAmountKey", 130);  // cannot be saved, but is seen this run
    const int money = PlayerPrefs::GetInt("MoneyAmountKey");
    _exit(level == 12 && money == 130 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(dir_.path().c_str(), 0755);
  chmod(file().c_str(), 0644);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(SetAsideCopies(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey"), 12);
}

TEST_F(StoreFaults, ATableOfTheWrongShapeIsReplacedOnceAndKeptAside) {
  {
    OtherProcess other(file());
    ASSERT_TRUE(other.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 'b')"));
  }
  ::testing::internal::CaptureStderr();
  PlayerPrefs::SetInt("CurrentLevelKey", 6);
  for (int i = 0; i < 30; ++i) PlayerPrefs::GetInt("MoneyAmountKey");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(errors), 1) << errors;
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey"), 6);
  EXPECT_EQ(SetAsideCopies(), 0);
  OtherProcess other(file());
  EXPECT_EQ(other.Number("SELECT count(*) FROM sqlite_master WHERE name LIKE 'prefs_unreadable_%'"), 1);
}

// A damaged page of the notification schedule (which shares the file) must not take the
// progress with it: what can still be read comes along to the fresh file.
TEST_F(StoreFaults, ADamagedScheduleKeepsTheProgress) {
  SaveProgress(17);
  int rootPage = 0, pageSize = 0;
  {
    OtherProcess other(file());
    ASSERT_TRUE(other.Exec("CREATE TABLE notifications(id INTEGER PRIMARY KEY, body TEXT)"));
    ASSERT_TRUE(other.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO notifications(body) SELECT printf('%.200c', 'x') FROM n"));
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    platform::SqlStatement root(db, "SELECT rootpage FROM sqlite_master WHERE name = 'notifications'");
    ASSERT_TRUE(root.Step());
    rootPage = static_cast<int>(root.ColumnInt(0));
    platform::SqlStatement size(db, "PRAGMA page_size");
    ASSERT_TRUE(size.Step());
    pageSize = static_cast<int>(size.ColumnInt(0));
    ASSERT_TRUE(other.Exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    sqlite3_close_v2(db);
  }
  {
    std::fstream bytes(file(), std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(static_cast<std::streamoff>(rootPage - 1) * pageSize);
    const std::string garbage(static_cast<size_t>(pageSize), '\x5A');
    bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  ::testing::internal::CaptureStderr();
  const int level = PlayerPrefs::GetInt("CurrentLevelKey", 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(level, 17) << errors;
  EXPECT_EQ(PlayerPrefs::GetInt("MoneyAmountKey"), 125);
  EXPECT_EQ(SetAsideCopies(), 1);  // the damaged file itself is kept for a look
  EXPECT_EQ(Lines(errors), 1) << errors;
}

TEST_F(StoreFaults, IntegersBeyondThirtyTwoBitsAndValuesOfTheWrongTypeReadSafely) {
  PlayerPrefs::SetInt("setup", 0);
  {
    OtherProcess other(file());
    ASSERT_TRUE(other.Exec("INSERT INTO prefs VALUES('big', 0, 4294967295), ('small', 0, -9999999999),"
                           "('text', 0, 'twelve'), ('real', 0, 2.5)"));
  }
  EXPECT_EQ(PlayerPrefs::GetInt("big"), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetInt("small"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetInt("text", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("real", 7), 7);
  bool malformed = false;
  EXPECT_EQ(PlayerPrefs::GetStoredInt("big", malformed), 4294967295);
  EXPECT_FALSE(PlayerPrefs::GetStoredInt("text", malformed));
  EXPECT_TRUE(malformed);
  EXPECT_FALSE(PlayerPrefs::GetStoredInt("absent", malformed));
  EXPECT_FALSE(malformed);
}

}  // namespace
