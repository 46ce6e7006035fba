#pragma once
// The SQLite file behind the preference store (`<data dir>/prefs.db`). The notification
// schedule keeps its own tables in the same file.
//
// Durability: the file runs in WAL journal mode with synchronous=FULL, and every change
// (one write, or one group of writes that belong together, such as the rewards and the
// level of one win) is its own transaction. A commit returns only after its record is in
// the WAL and fsync'ed: killing the process at any instant, or losing power, leaves either
// the old values or the new ones, never half a change.
//
// Only a file that SQLite itself reports as damaged (corrupt, or not a database) is set
// aside, as `prefs.db.corrupt-<timestamp>` (kept for a later look, never deleted); the
// preferences that can still be read from it are copied into the fresh file. Any other
// failure (a full disk, a lock held by another process, a read-only folder) keeps the file
// as it is: the store reads what it can (read-only if need be) and the writes wait in
// memory until they can be committed (see PlayerPrefs).
//
// A table of the wrong shape (hand-made, or from another program) is renamed aside inside
// the file and a table of the right shape takes its place.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {

// One row of the preference table, as stored.
struct PrefsRow {
  std::string key;
  int64_t kind = 0;
  int valueType = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT ...
  int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

class PrefsDatabase {
 public:
  // How the file could be opened.
  enum class Access { ReadWrite, ReadOnly, Unavailable };

  explicit PrefsDatabase(std::filesystem::path file);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Never null: when the file cannot be opened at all this is an empty database in memory.
  sqlite3* handle() const { return db_; }
  const std::filesystem::path& file() const { return file_; }
  Access access() const { return access_; }
  bool writable() const { return access_ == Access::ReadWrite; }

  // How long one statement may wait for another process's lock: short, so a write never
  // holds up a frame; a change that cannot get the lock waits for the next try.
  static constexpr int kBusyMilliseconds = 2;

  // Runs statements without parameters (schema); prints one line and returns false on error.
  bool Execute(std::string_view sql);
  // Called with the result of a failed statement: when it says the file is damaged,
  // sets the file aside keeping what can be read, and returns true (the caller retries).
  bool RecoverFrom(int resultCode);
  // When the file could not be opened for writing, tries again (at most once a second,
  // unless `now`).
  void RetryOpen(bool now = false);
  // Sets how long statements wait for a lock (kBusyMilliseconds, longer when closing).
  void SetBusyWait(int milliseconds);
  // The message of the last failure, for the caller's one line on stderr.
  std::string lastError() const;

  static bool IsDamage(int resultCode);

 private:
  void Open();
  bool TryOpen(int flags, const std::string& name, std::string& error, int& code);
  bool PrepareTables(std::string& error, int& code);
  void Close();
  std::vector<PrefsRow> Salvage() const;
  void MoveAside(const std::string& reason, size_t kept);
  void Restore(const std::vector<PrefsRow>& rows);
  void OpenInMemory();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  Access access_ = Access::Unavailable;
  std::chrono::steady_clock::time_point lastOpenTry_{};
};

}  // namespace platform
