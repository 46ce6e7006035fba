#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <deque>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/SqlStatement.h"

namespace platform {
namespace {

// The kind column: what the value column holds.
enum class Kind : int64_t { Int = 0, Float = 1, String = 2 };

// How often waiting changes are tried again by ordinary calls: each try may wait a couple
// of milliseconds for a lock, and the game reads its records many times a second.
constexpr auto kRetryInterval = std::chrono::milliseconds(50);
// How long closing the store waits for another process's lock to commit what waits.
constexpr int kClosingBusyMilliseconds = 2000;

struct Value {
  Kind kind = Kind::Int;
  int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

struct Change {
  enum class Op { Put, Erase, EraseAll } op = Op::Put;
  std::string key;
  Value value;
};
using Group = std::vector<Change>;  // committed together

struct OpenStore {
  std::unique_ptr<PrefsDatabase> database;
  int revision = -1;
  std::deque<Group> pending;  // waiting for the file, oldest first
  Group open;                 // the changes of the transaction under way
  int depth = 0;
  std::chrono::steady_clock::time_point lastTry{};
  bool reportedWaiting = false;
  bool reportedRead = false;
  ~OpenStore();
};

OpenStore& Store() {
  static OpenStore store;
  return store;
}

bool CommitGroup(sqlite3* db, const Group& group, int& code) {
  const auto fail = [&] {
    code = sqlite3_extended_errcode(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    code = sqlite3_extended_errcode(db);
    return false;
  }
  for (const Change& change : group) {
    if (change.op == Change::Op::EraseAll) {
      SqlStatement erase(db, "DELETE FROM prefs");
      if (!erase.Run()) return fail();
    } else if (change.op == Change::Op::Erase) {
      SqlStatement erase(db, "DELETE FROM prefs WHERE key = ?1");
      erase.Bind(1, change.key);
      if (!erase.Run()) return fail();
    } else {
      SqlStatement put(db,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
      put.Bind(1, change.key).Bind(2, static_cast<int64_t>(change.value.kind));
      switch (change.value.kind) {
        case Kind::Int: put.Bind(3, change.value.integer); break;
        case Kind::Float: put.Bind(3, change.value.real); break;
        case Kind::String: put.Bind(3, std::string_view(change.value.text)); break;
      }
      if (!put.Run()) return fail();
    }
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return true;
}

size_t CountChanges(const std::deque<Group>& groups) {
  size_t count = 0;
  for (const Group& group : groups) count += group.size();
  return count;
}

void ReportWaiting(OpenStore& store, const std::string& reason) {
  if (store.reportedWaiting) return;
  store.reportedWaiting = true;
  std::cerr << "prefs: " << store.database->file().string() << ": " << CountChanges(store.pending)
            << " change(s) not saved yet (" << reason << "); they are kept and saved as soon as the file allows\n";
}

// Commits the waiting groups in order; stops at the first one the file does not take.
bool CommitPending(OpenStore& store) {
  if (store.pending.empty()) return true;
  PrefsDatabase& db = *store.database;
  store.lastTry = std::chrono::steady_clock::now();
  db.RetryOpen();
  if (!db.writable()) return false;  // opening the file has said so already
  for (int recoveries = 0; !store.pending.empty();) {
    int code = SQLITE_OK;
    if (CommitGroup(db.handle(), store.pending.front(), code)) {
      store.pending.pop_front();
      continue;
    }
    if (recoveries++ < 2 && db.RecoverFrom(code)) continue;
    ReportWaiting(store, sqlite3_errstr(code));
    return false;
  }
  if (store.reportedWaiting) std::cerr << "prefs: " << db.file().string() << ": the waiting changes are saved\n";
  store.reportedWaiting = false;
  return true;
}

void TryPending(OpenStore& store) {
  if (store.pending.empty() || std::chrono::steady_clock::now() - store.lastTry < kRetryInterval) return;
  CommitPending(store);
}

// Commits what waits, waiting for a lock as long as a closing game may, and closes.
void CloseStore(OpenStore& store) {
  if (store.database && !store.pending.empty()) {
    store.database->RetryOpen(/*now=*/true);
    store.database->SetBusyWait(kClosingBusyMilliseconds);
    if (!CommitPending(store))
      std::cerr << "prefs: " << store.database->file().string() << ": " << CountChanges(store.pending)
                << " change(s) could not be saved\n";
  }
  store.pending.clear();
  store.reportedWaiting = false;
  store.reportedRead = false;
  store.database.reset();
}

OpenStore::~OpenStore() {
  if (!open.empty()) pending.push_back(std::move(open));
  CloseStore(*this);
}

void Record(Change change) {
  OpenStore& store = Store();
  PlayerPrefs::Database();  // a change of data directory closes the old file first
  if (store.depth > 0) {
    store.open.push_back(std::move(change));
    return;
  }
  store.pending.push_back(Group{std::move(change)});
  if (store.pending.size() == 1) store.lastTry = {};  // a fresh change is tried at once
  TryPending(store);
}

void Put(std::string_view key, Value value) {
  Record(Change{Change::Op::Put, std::string(key), std::move(value)});
}

// What the changes not yet in the file say about `key`: nothing, absent, or a value.
enum class Overlay { Unknown, Absent, Present };
Overlay Lookup(std::string_view key, const Value*& found) {
  const OpenStore& store = Store();
  const auto search = [&](const Group& group) {
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
      if (it->op == Change::Op::EraseAll) return Overlay::Absent;
      if (it->key != key) continue;
      if (it->op == Change::Op::Erase) return Overlay::Absent;
      found = &it->value;
      return Overlay::Present;
    }
    return Overlay::Unknown;
  };
  if (const Overlay o = search(store.open); o != Overlay::Unknown) return o;
  for (auto it = store.pending.rbegin(); it != store.pending.rend(); ++it)
    if (const Overlay o = search(*it); o != Overlay::Unknown) return o;
  return Overlay::Unknown;
}

// The stored row of `key`, or nothing when it is absent or cannot be read.
std::optional<Value> ReadRow(std::string_view key) {
  PlayerPrefs::Database();
  OpenStore& store = Store();
  TryPending(store);
  const Value* waiting = nullptr;
  switch (Lookup(key, waiting)) {
    case Overlay::Absent: return std::nullopt;
    case Overlay::Present: return *waiting;
    case Overlay::Unknown: break;
  }
  PrefsDatabase& db = *store.database;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SqlStatement statement(db.handle(), "SELECT kind, value FROM prefs WHERE key = ?1");
    statement.Bind(1, key);
    if (statement.Step()) {
      store.reportedRead = false;
      Value value;
      const int type = statement.ColumnType(1);
      value.kind = static_cast<Kind>(statement.ColumnInt(0));
      // A value that is not of the kind its row names reads as no value of any kind.
      const bool intOk = value.kind == Kind::Int && type == SQLITE_INTEGER;
      const bool floatOk = value.kind == Kind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER);
      const bool textOk = value.kind == Kind::String && type == SQLITE_TEXT;
      if (!intOk && !floatOk && !textOk) value.kind = static_cast<Kind>(-1);
      value.integer = statement.ColumnInt(1);
      value.real = statement.ColumnDouble(1);
      value.text = statement.ColumnText(1);
      return value;
    }
    if (!statement.failed()) return std::nullopt;
    const int code = sqlite3_extended_errcode(db.handle());
    if (!db.RecoverFrom(code)) break;
  }
  if (!store.reportedRead)
    std::cerr << "prefs: " << db.file().string() << ": cannot read \"" << key << "\" (" << db.lastError()
              << "); using the default\n";
  store.reportedRead = true;
  return std::nullopt;
}

int ClampToInt(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

PrefsDatabase& PlayerPrefs::Database() {
  OpenStore& store = Store();
  if (!store.database || store.revision != DataDirectory::revision()) {
    CloseStore(store);  // close the old file before opening the new one
    store.revision = DataDirectory::revision();
    store.database = std::make_unique<PrefsDatabase>(DataDirectory::Get() / "prefs.db");
  }
  return *store.database;
}

void PlayerPrefs::Close() { CloseStore(Store()); }

size_t PlayerPrefs::PendingChanges() { return CountChanges(Store().pending) + Store().open.size(); }

bool PlayerPrefs::Flush() {
  Database();
  return CommitPending(Store());
}

PlayerPrefs::Transaction::Transaction() { ++Store().depth; }

PlayerPrefs::Transaction::~Transaction() {
  OpenStore& store = Store();
  if (--store.depth > 0 || store.open.empty()) return;
  store.pending.push_back(std::move(store.open));
  store.open.clear();
  store.lastTry = {};
  TryPending(store);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const auto row = ReadRow(key);
  return row && row->kind == Kind::Int ? ClampToInt(row->integer) : defaultValue;
}

std::optional<int64_t> PlayerPrefs::GetStoredInt(std::string_view key, bool& malformed) {
  malformed = false;
  const auto row = ReadRow(key);
  if (!row) return std::nullopt;
  if (row->kind != Kind::Int) {
    malformed = true;
    return std::nullopt;
  }
  return row->integer;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Value v;
  v.kind = Kind::Int;
  v.integer = value;
  Put(key, std::move(v));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto row = ReadRow(key);
  return row && row->kind == Kind::Float ? static_cast<float>(row->real) : defaultValue;
}

// A double holds every float exactly, so the value reads back bit for bit.
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Value v;
  v.kind = Kind::Float;
  v.real = static_cast<double>(value);
  Put(key, std::move(v));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto row = ReadRow(key);
  return row && row->kind == Kind::String ? std::move(row->text) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Value v;
  v.kind = Kind::String;
  v.text = std::string(value);
  Put(key, std::move(v));
}

bool PlayerPrefs::HasKey(std::string_view key) { return ReadRow(key).has_value(); }

void PlayerPrefs::DeleteKey(std::string_view key) { Record(Change{Change::Op::Erase, std::string(key), {}}); }

void PlayerPrefs::DeleteAll() { Record(Change{Change::Op::EraseAll, {}, {}}); }

}  // namespace platform
