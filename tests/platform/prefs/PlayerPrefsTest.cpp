/*
 * Drives the preferences store through its static calls against a real SQLite file in a temporary
 * directory made for each test. The store opens on first use, so Close followed by a read shows
 * that a value came from disk and not from memory. The open store and the data directory are
 * shared by the whole process; the fixture's directory object closes the store before it removes
 * the folder. Some tests plant garbage in the file, kill a child process or switch directories,
 * then check what was kept.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlStatement.h"
#include "TempDataDir.h"

using platform::PlayerPrefs;

namespace {

class Prefs : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir_;
  std::filesystem::path file() const { return dir_.path() / "prefs.db"; }
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  // A write-ahead log set aside next to its database also has the prefix; skipping "-wal" names
  // keeps one damaged store from counting as two.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-") &&
        !entry.path().filename().string().ends_with("-wal"))
      found.push_back(entry.path());
  return found;
}

TEST_F(Prefs, MissingKeysGiveTheDefaults) {
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("absent", "none"), "none");
  EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
}

TEST_F(Prefs, ValuesSurviveReopeningTheStore) {
  PlayerPrefs::SetInt("CurrentLevelKey", 42);
  // The smallest int is written as a subtraction because 2147483648 itself does not fit in an int.
  PlayerPrefs::SetInt("negative", -2147483647 - 1);
  PlayerPrefs::SetFloat("fov", 0.1f);
  // The explicit length, 10 + 1 + 4 = 15, carries the zero byte and what follows it; without it
  // the string would end at "Nick".
  PlayerPrefs::SetString("name", std::string("Capt. Nick\0zero", 15));
  PlayerPrefs::Close();

  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey"), 42);
  EXPECT_EQ(PlayerPrefs::GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("fov"), 0.1f);  // bit for bit, not merely close
  EXPECT_EQ(PlayerPrefs::GetString("name"), std::string("Capt. Nick\0zero", 15));
}

// Whatever kind a key held, a write replaces it, and only the new kind reads back.
TEST_F(Prefs, AWriteReplacesTheKindAndOtherKindsReadAsDefault) {
  PlayerPrefs::SetInt("key", 5);
  PlayerPrefs::SetString("key", "text");
  EXPECT_EQ(PlayerPrefs::GetInt("key", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("key", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetString("key", "d"), "text");

  PlayerPrefs::SetFloat("key", 1.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("key", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("key", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetFloat("key"), 1.5f);

  PlayerPrefs::SetInt("key", 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("key", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetInt("key"), 3);
}

TEST_F(Prefs, KeysAndValuesWithQuotesOrSqlAreStoredLiterally) {
  const std::vector<std::string> texts = {
      "'; DROP TABLE prefs; --", "Robert'); DELETE FROM prefs; --", "a\"b'c", "%s %d ?1 ?2", "", "ключ ✓"};
  PlayerPrefs::SetInt("keep", 1);
  for (const std::string& text : texts) {
    PlayerPrefs::SetString(text, text + "!");
    // The "#" gives the number a key of its own; under the plain text it would replace the string
    // just written. The empty text thus tests the keys "" and "#".
    PlayerPrefs::SetInt(text + "#", 9);
  }
  PlayerPrefs::Close();
  for (const std::string& text : texts) {
    EXPECT_EQ(PlayerPrefs::GetString(text), text + "!") << text;
    EXPECT_EQ(PlayerPrefs::GetInt(text + "#"), 9) << text;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("keep"), 1);
}

TEST_F(Prefs, DeleteKeyAndDeleteAll) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "x");
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // Reopening shows that the deletion reached the file.
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetString("b", "gone"), "gone");
}

TEST_F(Prefs, EveryCommitIsSyncedThroughTheWal) {
  PlayerPrefs::SetInt("x", 1);
  // The synchronous setting belongs to a connection, not to the file, so it must be asked on the
  // store's own handle.
  sqlite3* db = PlayerPrefs::Database().handle();
  platform::SqlStatement journal(db, "PRAGMA journal_mode");
  ASSERT_TRUE(journal.Step());
  EXPECT_EQ(journal.ColumnText(0), "wal");
  platform::SqlStatement sync(db, "PRAGMA synchronous");
  ASSERT_TRUE(sync.Step());
  // In WAL mode NORMAL (1) leaves commits unsynced until a checkpoint, so a power cut could undo a
  // write that had already returned.
  EXPECT_EQ(sync.ColumnInt(0), 2);  // FULL
}

// The store's promise: once a write returns, the value is on disk, whatever happens next.
TEST_F(Prefs, AWriteSurvivesTheProcessBeingKilledRightAfterItReturns) {
  // The parent leaves 1 behind, so the 8 read at the end can only be the child's write.
  PlayerPrefs::SetInt("CurrentLevelKey", 1);
  PlayerPrefs::Close();  // no SQLite connection may cross a fork
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PlayerPrefs::SetInt("CurrentLevelKey", 8);
    PlayerPrefs::SetString("note", "written before the kill");
    raise(SIGKILL);  // no destructor, no close, no checkpoint
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // If the child ended any other way, the reads below would prove nothing about a kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey"), 8);
  EXPECT_EQ(PlayerPrefs::GetString("note"), "written before the kill");
}

TEST_F(Prefs, ACorruptFileIsKeptAsideAndAFreshStoreWorks) {
  const std::string garbage = "this is not a database \x01\x02\x03 at all, just bytes" + std::string(5000, '\xAB');
  { std::ofstream(file(), std::ios::binary) << garbage; }

  ::testing::internal::CaptureStderr();
  // This read opens the store and so meets the garbage, which is why stderr is captured before it.
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey", 1), 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("prefs.db"), std::string::npos) << errors;
  const auto copies = CorruptCopies(dir_.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(copies[0]), garbage);  // kept as it was, never deleted

  PlayerPrefs::SetInt("MoneyAmountKey", 30);
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("MoneyAmountKey"), 30);
}

TEST_F(Prefs, TwoCorruptFilesInARowAreBothKept) {
  for (int run = 0; run < 2; ++run) {
    // Run 0 leaves a working store open; it must let go of the file, or the next write would go
    // through the old connection instead of opening the new garbage.
    PlayerPrefs::Close();
    { std::ofstream(file(), std::ios::binary | std::ios::trunc) << "garbage run " << run << std::string(4096, 'x'); }
    ::testing::internal::CaptureStderr();
    PlayerPrefs::SetInt("k", run);
    ::testing::internal::GetCapturedStderr();
  }
  // Each copy needs a name of its own, or the second would overwrite the first and leave one.
  EXPECT_EQ(CorruptCopies(dir_.path()).size(), 2u);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

TEST_F(Prefs, TheStoreReopensWhenTheDataDirectoryChanges) {
  PlayerPrefs::SetInt("where", 1);
  // There is no Close here on purpose: the store itself has to notice that the directory is a new
  // one.
  testing_support::TempDataDir other;  // switches the data directory
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  PlayerPrefs::SetInt("where", 2);
  EXPECT_TRUE(std::filesystem::exists(other.path() / "prefs.db"));
  platform::DataDirectory::Set(dir_.path());
  // Getting 1 and not 2 shows that the two directories kept separate stores.
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

TEST_F(Prefs, TheDataDirectoryIsCreatedOnFirstUse) {
  // Neither "a" nor "b" exists yet, so both levels have to be made.
  const auto nested = dir_.path() / "a" / "b";
  platform::DataDirectory::Set(nested);
  PlayerPrefs::SetInt("x", 1);
  EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));
  PlayerPrefs::Close();
  platform::DataDirectory::Set(dir_.path());
}

}  // namespace
