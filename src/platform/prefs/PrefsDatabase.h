#pragma once
// The SQLite file behind the preference store (`<data dir>/prefs.db`). The notification
// schedule keeps its own table in the same file.
//
// Durability: the file runs in WAL journal mode with synchronous=FULL, and every write is
// its own autocommitted statement. A write therefore returns only after its commit record
// is in the WAL and fsync'ed: killing the process at any instant, or losing power, leaves
// either the old value or the new one, never half a write. WAL (instead of a rollback
// journal) keeps each commit to one sequential append plus one sync, which is cheap enough
// to do on every call.
//
// A file that cannot be opened or fails SQLite's integrity check is renamed aside as
// `prefs.db.corrupt-<timestamp>` (kept for a later look, never deleted), a fresh file is
// created in its place, and one line on stderr says so. If even that fails, the store
// lives in memory for the rest of the run, so the game still plays.
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

class PrefsDatabase {
 public:
  explicit PrefsDatabase(std::filesystem::path file);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  sqlite3* handle() const { return db_; }
  const std::filesystem::path& file() const { return file_; }
  bool inMemory() const { return inMemory_; }

  // Runs statements without parameters (schema); prints one line and returns false on error.
  bool Execute(std::string_view sql);
  // Called with the result of a failed statement: when it says the file is damaged,
  // sets the file aside, starts a fresh one and returns true (the caller retries once).
  bool RecoverFrom(int resultCode);
  // The message of the last failure, for the caller's one line on stderr.
  std::string lastError() const;

 private:
  bool TryOpen(std::string& error);
  void Close();
  void MoveAside(const std::string& reason);
  void OpenFresh();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool inMemory_ = false;
};

}  // namespace platform
