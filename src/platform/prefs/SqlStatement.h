#pragma once
// A prepared SQLite statement with bound parameters. Keys and values reach SQL only
// through Bind, never through the text of the statement.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlStatement {
 public:
  SqlStatement(sqlite3* db, std::string_view sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // False when the statement did not compile (the database's message is in error()).
  bool ok() const { return statement_ != nullptr; }

  // Parameters are numbered from 1, as in SQL.
  SqlStatement& Bind(int index, int64_t value);
  SqlStatement& Bind(int index, double value);
  SqlStatement& Bind(int index, std::string_view value);

  // Runs one step: true while a row is available. `resultCode()` tells done from failed.
  bool Step();
  // Runs to completion; true when it finished without error.
  bool Run();
  int resultCode() const { return result_; }
  bool failed() const;

  int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL ...
  int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  int result_ = 0;
};

}  // namespace platform
