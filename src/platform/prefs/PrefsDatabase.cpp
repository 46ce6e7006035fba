/*
 * Opens the preference file for writing, checks it and prepares its table, and falls back step by
 * step when that fails. Damage leads through Salvage, MoveAside and Restore into a fresh file,
 * both at opening and later through RecoverFrom; other failures lead to a read-only connection or
 * an empty database in memory. The methods share db_, the connection in use, and access_, which
 * records how the file could be opened. Recovery and a successful RetryOpen replace db_, so a
 * handle fetched before them must not be used afterwards.
 */
#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <iostream>
#include <set>
#include <system_error>

#include "platform/prefs/SqlStatement.h"

namespace platform {
namespace {

// The value column has no declared type, so SQLite keeps each value in the type it was bound with.
// PrepareTables compares the column names with this list, in this order, so both must change
// together.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  value)";

constexpr auto kReopenInterval = std::chrono::seconds(1);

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
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(aside, ignored); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

bool Exists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(file, ignored);
}

// A read-only connection that ignores the journal files: the last way to read a file
// whose folder cannot hold the WAL's shared-memory index.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    // These three would start a query, a fragment or an escape in a URI, so a folder named a#b is
    // written a%23b.
    if (c == '?' || c == '#' || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// The column names of the preference table; empty when there is no such table.
std::vector<std::string> PrefsColumns(sqlite3* db, int& code) {
  std::vector<std::string> names;
  SqlStatement info(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
  while (info.Step()) names.push_back(info.ColumnText(0));
  // An empty list with SQLITE_OK means there is no table; a failed query hands back an error
  // instead, so PrepareTables can tell the two apart.
  code = info.failed() ? (info.ok() ? info.resultCode() : sqlite3_errcode(db)) : SQLITE_OK;
  return names;
}

}  // namespace

bool PrefsDatabase::IsDamage(int code) {
  // Extended codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
  // 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

PrefsDatabase::PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) { Open(); }

PrefsDatabase::~PrefsDatabase() { Close(); }

void PrefsDatabase::Close() {
  // A statement may still be alive here, as when a check in TryOpen fails; close_v2 then puts off
  // the real closing until the last statement is finalised. A null db_ is a no-op.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Holds for the present connection only: TryOpen sets kBusyMilliseconds on each one it opens, so a
// longer wait must be set after a reopen.
void PrefsDatabase::SetBusyWait(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

bool PrefsDatabase::TryOpen(int flags, const std::string& name, std::string& error, int& code) {
  code = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
  // SQLite usually hands back a connection even when opening fails, so it is closed here, after
  // its message has been copied. A step that gave no row without an error still has to count as a
  // failure, hence SQLITE_ERROR.
  const auto fail = [&] {
    if (code == SQLITE_OK) code = SQLITE_ERROR;
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    return false;
  };
  if (code != SQLITE_OK) return fail();
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  const bool readWrite = (flags & SQLITE_OPEN_READWRITE) != 0;
  if (readWrite) {
    // journal_mode answers with a row, so it runs as a statement rather than through exec.
    SqlStatement journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.Step()) {
      code = sqlite3_extended_errcode(db_);
      return fail();
    }
  }
  SqlStatement check(db_, "PRAGMA quick_check");
  if (!check.Step()) {
    code = sqlite3_extended_errcode(db_);
    return fail();
  }
  if (check.ColumnText(0) != "ok") {
    // The check itself ran without an error and only its answer tells of damage, so the code is
    // set by hand; Open needs it to choose salvage.
    code = SQLITE_CORRUPT;
    const std::string report = check.ColumnText(0);
    error = "integrity check failed: " + report.substr(0, report.find('\n'));  // its first finding, for one line
    Close();
    return false;
  }
  if (readWrite && !PrepareTables(error, code)) {
    Close();
    return false;
  }
  return true;
}

bool PrefsDatabase::PrepareTables(std::string& error, int& code) {
  char* message = nullptr;
  const auto failed = [&] {
    code = sqlite3_extended_errcode(db_);
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
  };
  if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, &message) != SQLITE_OK) return failed();
  const std::vector<std::string> columns = PrefsColumns(db_, code);
  if (code != SQLITE_OK) return failed();
  if (!columns.empty() && columns != std::vector<std::string>{"key", "kind", "value"}) {
    // Not a table this game wrote: keep it in the file under another name, start a new one.
    const std::string aside = "prefs_unreadable_" + Timestamp();
    // The quotes are needed because the timestamp has a hyphen, as in
    // prefs_unreadable_20240305-140709.
    const std::string rename = "ALTER TABLE prefs RENAME TO \"" + aside + "\"";
    if (sqlite3_exec(db_, rename.c_str(), nullptr, nullptr, &message) != SQLITE_OK) return failed();
    std::cerr << "prefs: " << file_.string() << ": the preference table has unexpected columns; kept as table "
              << aside << ", starting with fresh preferences\n";
  }
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &message) != SQLITE_OK) return failed();
  return true;
}

void PrefsDatabase::Open() {
  lastOpenTry_ = std::chrono::steady_clock::now();
  std::string error;
  int code = SQLITE_OK;
  if (TryOpen(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file_.string(), error, code)) {
    access_ = Access::ReadWrite;
    return;
  }
  if (IsDamage(code)) {
    // The rows are read before the file is moved, because Salvage looks for it under its usual
    // name. TryOpen has already closed its own connection.
    const std::vector<PrefsRow> rows = Salvage();
    MoveAside(error, rows.size());
    std::string again;
    if (TryOpen(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file_.string(), again, code)) {
      access_ = Access::ReadWrite;
    } else {
      std::cerr << "prefs: cannot create " << file_.string() << " (" << again << "); preferences last only this run\n";
      OpenInMemory();
    }
    // Fills whichever database is open now, so the rows can be read during this run even when no
    // fresh file could be made.
    Restore(rows);
    return;
  }
  // Not damage: the file stays where it is, untouched, and is read if it can be.
  std::string readError;
  int readCode = SQLITE_OK;
  // The plain read-only open comes first because it also sees changes that are still in the WAL;
  // the immutable one does not.
  if (Exists(file_) && (TryOpen(SQLITE_OPEN_READONLY, file_.string(), readError, readCode) ||
                        TryOpen(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, ImmutableUri(file_), readError, readCode))) {
    access_ = Access::ReadOnly;
    std::cerr << "prefs: cannot write " << file_.string() << " (" << error
              << "); reading it, changes are kept and saved when it can be written\n";
    return;
  }
  std::cerr << "prefs: cannot open " << file_.string() << " (" << error
            << "); the file is left as it is, changes are kept and saved when it can be opened\n";
  OpenInMemory();
  access_ = Access::Unavailable;
}

// The table is created here too, so that the usual statements run unchanged and simply find no
// rows. Leaving access_ at Unavailable is what lets RetryOpen look for the file again.
void PrefsDatabase::OpenInMemory() {
  Close();
  sqlite3_open(":memory:", &db_);
  sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  access_ = Access::Unavailable;
}

void PrefsDatabase::RetryOpen(bool now) {
  if (access_ == Access::ReadWrite) return;
  if (!now && std::chrono::steady_clock::now() - lastOpenTry_ < kReopenInterval) return;
  lastOpenTry_ = std::chrono::steady_clock::now();
  sqlite3* previous = db_;
  // TryOpen overwrites db_ and closes it on failure, so the working connection is kept out of its
  // reach until the new one has passed its checks.
  db_ = nullptr;
  std::string error;
  int code = SQLITE_OK;
  if (TryOpen(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file_.string(), error, code)) {
    sqlite3_close_v2(previous);
    access_ = Access::ReadWrite;
    std::cerr << "prefs: " << file_.string() << " can be written again\n";
    return;
  }
  db_ = previous;  // keep reading through the connection that works
}

std::vector<PrefsRow> PrefsDatabase::Salvage() const {
  std::vector<PrefsRow> rows;
  sqlite3* damaged = nullptr;
  if (sqlite3_open_v2(ImmutableUri(file_).c_str(), &damaged, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    // Rows come out until the first unreadable page; everything before it is kept.
    SqlStatement select(damaged, "SELECT key, kind, value FROM prefs");
    while (select.Step()) {
      PrefsRow row;
      row.key = select.ColumnText(0);
      row.kind = select.ColumnInt(1);
      // The type is asked for before the value is read in other forms, since SQLite leaves it
      // undefined after a conversion.
      row.valueType = select.ColumnType(2);
      row.integer = select.ColumnInt(2);
      row.real = select.ColumnDouble(2);
      row.text = select.ColumnText(2);
      rows.push_back(std::move(row));
    }
  }
  sqlite3_close_v2(damaged);
  return rows;
}

// One transaction spares a sync to disk for each row. If a damaged table yields the same key
// twice, REPLACE keeps the one read last.
void PrefsDatabase::Restore(const std::vector<PrefsRow>& rows) {
  if (rows.empty()) return;
  sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  for (const PrefsRow& row : rows) {
    SqlStatement insert(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    insert.Bind(1, row.key).Bind(2, row.kind);
    // A NULL value matches none of these three lines; SQLite treats a parameter left unbound as
    // NULL, so the row keeps its value.
    if (row.valueType == SQLITE_INTEGER) insert.Bind(3, row.integer);
    if (row.valueType == SQLITE_FLOAT) insert.Bind(3, row.real);
    if (row.valueType == SQLITE_TEXT || row.valueType == SQLITE_BLOB) insert.Bind(3, std::string_view(row.text));
    insert.Run();
  }
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void PrefsDatabase::MoveAside(const std::string& reason, size_t kept) {
  if (!Exists(file_)) {
    std::cerr << "prefs: cannot open " << file_.string() << " (" << reason << ")\n";
    return;
  }
  const std::filesystem::path aside = AsideName(file_);
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    std::cerr << "prefs: " << file_.string() << " is damaged (" << reason << ") and cannot be set aside ("
              << error.message() << "); " << kept << " preferences read from it last only this run\n";
    return;
  }
  // The journal files belong to the damaged file: keep the WAL beside it, and drop the
  // shared-memory index, which SQLite rebuilds and which holds no data.
  std::error_code ignored;
  // This happens before the caller creates the fresh file, which would otherwise find the old WAL
  // under its own name.
  const std::filesystem::path wal = file_.string() + "-wal";
  if (Exists(wal)) std::filesystem::rename(wal, aside.string() + "-wal", ignored);
  std::filesystem::remove(file_.string() + "-shm", ignored);
  std::cerr << "prefs: " << file_.string() << " is damaged (" << reason << "); kept as " << aside.string() << ", "
            << kept << " preferences read from it carried over to a fresh file\n";
}

// True means that db_ was replaced, if only by a database in memory, so the caller must prepare
// its statement again on handle(). After a fall back to memory access_ is no longer ReadWrite and
// a further call returns false, which ends the caller's retries.
bool PrefsDatabase::RecoverFrom(int resultCode) {
  if (access_ != Access::ReadWrite || !IsDamage(resultCode)) return false;
  // Taken before Close, which drops the connection that holds the message.
  const std::string reason = lastError();
  Close();
  const std::vector<PrefsRow> rows = Salvage();
  MoveAside(reason, rows.size());
  std::string error;
  int code = SQLITE_OK;
  if (!TryOpen(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file_.string(), error, code)) {
    std::cerr << "prefs: cannot create " << file_.string() << " (" << error << "); preferences last only this run\n";
    OpenInMemory();
  }
  Restore(rows);
  return true;
}

// The copy gives sqlite3_exec the terminated string it needs. After a recovery the whole text runs
// once more from its first statement, against a database that holds only the preference table.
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
