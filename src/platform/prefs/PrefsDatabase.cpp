#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <iostream>
#include <system_error>

#include "platform/prefs/SqlStatement.h"

namespace platform {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  value)";

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// `prefs.db.corrupt-<timestamp>`, with a counter when that name is taken already.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {
  std::string error;
  if (TryOpen(error)) return;
  MoveAside(error);
  OpenFresh();
}

PrefsDatabase::~PrefsDatabase() { Close(); }

void PrefsDatabase::Close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsDatabase::TryOpen(std::string& error) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  // journal_mode answers with a row, so it runs as a statement rather than through exec.
  SqlStatement journal(db_, "PRAGMA journal_mode=WAL");
  if (!journal.Step()) {
    error = sqlite3_errmsg(db_);
    Close();
    return false;
  }
  SqlStatement check(db_, "PRAGMA quick_check");
  if (!check.Step() || check.ColumnText(0) != "ok") {
    error = check.failed() ? sqlite3_errmsg(db_) : "integrity check failed: " + check.ColumnText(0);
    Close();
    return false;
  }
  char* message = nullptr;
  if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, &message) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    Close();
    return false;
  }
  return true;
}

void PrefsDatabase::MoveAside(const std::string& reason) {
  std::error_code ignored;
  if (!std::filesystem::exists(file_, ignored)) {
    std::cerr << "prefs: cannot open " << file_.string() << " (" << reason << ")\n";
    return;
  }
  const std::filesystem::path aside = AsideName(file_);
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    std::cerr << "prefs: cannot open " << file_.string() << " (" << reason << ") nor set it aside (" << error.message()
              << ")\n";
    return;
  }
  // The journal files belong to the damaged file: keep the WAL beside it, and drop the
  // shared-memory index, which SQLite rebuilds and which holds no data.
  const std::filesystem::path wal = file_.string() + "-wal";
  if (std::filesystem::exists(wal, ignored)) std::filesystem::rename(wal, aside.string() + "-wal", ignored);
  std::filesystem::remove(file_.string() + "-shm", ignored);
  std::cerr << "prefs: " << file_.string() << " is damaged (" << reason << "); kept as " << aside.string()
            << ", starting with fresh preferences\n";
}

void PrefsDatabase::OpenFresh() {
  std::string error;
  if (TryOpen(error)) return;
  std::cerr << "prefs: cannot create " << file_.string() << " (" << error << "); preferences last only this run\n";
  sqlite3_open(":memory:", &db_);
  sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  inMemory_ = true;
}

bool PrefsDatabase::RecoverFrom(int resultCode) {
  if (inMemory_ || !IsDamage(resultCode)) return false;
  const std::string reason = lastError();
  Close();
  MoveAside(reason);
  OpenFresh();
  return true;
}

bool PrefsDatabase::Execute(std::string_view sql) {
  const std::string text(sql);
  char* message = nullptr;
  int result = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
  if (result != SQLITE_OK && RecoverFrom(result)) {
    sqlite3_free(message);
    message = nullptr;
    result = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
  }
  if (result != SQLITE_OK) {
    std::cerr << "prefs: " << file_.string() << ": " << (message ? message : sqlite3_errmsg(db_)) << "\n";
    sqlite3_free(message);
    return false;
  }
  return true;
}

std::string PrefsDatabase::lastError() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

}  // namespace platform
