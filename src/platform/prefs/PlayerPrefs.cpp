#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <iostream>
#include <memory>
#include <optional>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/SqlStatement.h"

namespace platform {
namespace {

// The kind column: what the value column holds.
enum class Kind : int64_t { Int = 0, Float = 1, String = 2 };

struct OpenStore {
  std::unique_ptr<PrefsDatabase> database;
  int revision = -1;
};

OpenStore& Store() {
  static OpenStore store;
  return store;
}

void Report(PrefsDatabase& db, std::string_view what, std::string_view key) {
  std::cerr << "prefs: " << db.file().string() << ": cannot " << what << " \"" << key << "\" (" << db.lastError()
            << ")\n";
}

// Runs `sql` with the parameters `bind` sets, retrying once on a fresh file when the old
// one turned out to be damaged.
template <class Bind>
bool RunWrite(std::string_view what, std::string_view key, std::string_view sql, Bind&& bind) {
  PrefsDatabase& db = PlayerPrefs::Database();
  for (int attempt = 0; attempt < 2; ++attempt) {
    SqlStatement statement(db.handle(), sql);
    bind(statement);
    if (statement.Run()) return true;
    if (!db.RecoverFrom(statement.ok() ? statement.resultCode() : sqlite3_errcode(db.handle()))) break;
  }
  Report(db, what, key);
  return false;
}

void Write(std::string_view key, Kind kind, auto value) {
  RunWrite("write", key,
           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
           [&](SqlStatement& statement) { statement.Bind(1, key).Bind(2, static_cast<int64_t>(kind)).Bind(3, value); });
}

// Reads the row of `key` when it holds `kind`; `read` takes the value from the statement.
template <class Read>
auto ReadAs(std::string_view key, Kind kind, Read&& read) -> std::optional<decltype(read(std::declval<SqlStatement&>()))> {
  PrefsDatabase& db = PlayerPrefs::Database();
  for (int attempt = 0; attempt < 2; ++attempt) {
    SqlStatement statement(db.handle(), "SELECT kind, value FROM prefs WHERE key = ?1");
    statement.Bind(1, key);
    if (statement.Step()) {
      if (statement.ColumnInt(0) != static_cast<int64_t>(kind)) return std::nullopt;
      return read(statement);
    }
    if (!statement.failed()) return std::nullopt;
    if (!db.RecoverFrom(statement.ok() ? statement.resultCode() : sqlite3_errcode(db.handle()))) break;
  }
  Report(db, "read", key);
  return std::nullopt;
}

}  // namespace

PrefsDatabase& PlayerPrefs::Database() {
  OpenStore& store = Store();
  if (!store.database || store.revision != DataDirectory::revision()) {
    store.database.reset();  // close the old file before opening the new one
    store.revision = DataDirectory::revision();
    store.database = std::make_unique<PrefsDatabase>(DataDirectory::Get() / "prefs.db");
  }
  return *store.database;
}

void PlayerPrefs::Close() { Store().database.reset(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const auto value = ReadAs(key, Kind::Int, [](SqlStatement& s) { return static_cast<int>(s.ColumnInt(1)); });
  return value.value_or(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Write(key, Kind::Int, static_cast<int64_t>(value)); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto value = ReadAs(key, Kind::Float, [](SqlStatement& s) { return static_cast<float>(s.ColumnDouble(1)); });
  return value.value_or(defaultValue);
}

// A double holds every float exactly, so the value reads back bit for bit.
void PlayerPrefs::SetFloat(std::string_view key, float value) { Write(key, Kind::Float, static_cast<double>(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto value = ReadAs(key, Kind::String, [](SqlStatement& s) { return s.ColumnText(1); });
  return value ? std::move(*value) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Write(key, Kind::String, value); }

bool PlayerPrefs::HasKey(std::string_view key) {
  SqlStatement statement(Database().handle(), "SELECT 1 FROM prefs WHERE key = ?1");
  statement.Bind(1, key);
  return statement.Step();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  RunWrite("delete", key, "DELETE FROM prefs WHERE key = ?1", [&](SqlStatement& statement) { statement.Bind(1, key); });
}

void PlayerPrefs::DeleteAll() {
  RunWrite("delete", "every key", "DELETE FROM prefs", [](SqlStatement&) {});
}

}  // namespace platform
