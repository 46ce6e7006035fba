/*
 * Compiles one SQL statement, binds its parameters, steps through its rows and reads their
 * columns. If compiling leaves no statement, binds do nothing, steps return false and column reads
 * give SQLITE_NULL, zero or empty text, so a chain of calls can run on to a final check of
 * failed().
 */
#include "platform/prefs/SqlStatement.h"

#include <sqlite3.h>

namespace platform {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
  // The length is passed, so the view needs no terminating zero.
  result_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  if (result_ != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

SqlStatement& SqlStatement::Bind(int index, int64_t value) {
  if (statement_) sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, double value) {
  if (statement_) sqlite3_bind_double(statement_, index, value);
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT: SQLite copies the text, so the caller's buffer may go away.
  if (statement_) sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

bool SqlStatement::Step() {
  if (!statement_) return false;
  result_ = sqlite3_step(statement_);
  return result_ == SQLITE_ROW;
}

bool SqlStatement::Run() {
  // Rows are discarded; the loop ends on SQLITE_DONE or an error, which failed() tells apart.
  while (Step()) {
  }
  return !failed();
}

// Blank SQL gives SQLITE_OK but no statement, hence the null test.
bool SqlStatement::failed() const { return !statement_ || (result_ != SQLITE_DONE && result_ != SQLITE_ROW && result_ != SQLITE_OK); }

int SqlStatement::ColumnType(int column) const { return statement_ ? sqlite3_column_type(statement_, column) : SQLITE_NULL; }
int64_t SqlStatement::ColumnInt(int column) const { return statement_ ? sqlite3_column_int64(statement_, column) : 0; }
double SqlStatement::ColumnDouble(int column) const { return statement_ ? sqlite3_column_double(statement_, column) : 0.0; }

std::string SqlStatement::ColumnText(int column) const {
  if (!statement_) return {};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // Asked after the text, since that call may convert the value: integer 42 becomes "42", 2 bytes.
  const int bytes = sqlite3_column_bytes(statement_, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

}  // namespace platform
