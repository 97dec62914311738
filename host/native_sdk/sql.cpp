/*
 * Turns SQLite calls into small chainable wrappers, with failed binds, steps, prepares and script
 * runs thrown as HostError. A caller prepares a statement, binds from index 1, steps, reads
 * columns from index 0 while on a row, then resets. Database owns the compiled handles and shares
 * one Statement per SQL text, so preparing the same text again rewinds the earlier user's
 * statement.
 */
#include "host/native_sdk/sql.h"

#include <sqlite3.h>

#include "host/native_sdk/host_error.h"

namespace host {

namespace {
// The connection is found through the statement, so a Statement needs no pointer to its Database.
void Check(sqlite3_stmt* statement, int code) {
  if (code != SQLITE_OK) {
    throw HostError(std::string("store: ") + sqlite3_errmsg(sqlite3_db_handle(statement)));
  }
}
}  // namespace

Statement& Statement::Bind(int index, int64_t value) {
  Check(statement_, sqlite3_bind_int64(statement_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may die before Step.
  Check(statement_, sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::Bind(int index, std::nullptr_t) {
  Check(statement_, sqlite3_bind_null(statement_, index));
  return *this;
}

Statement& Statement::BindOptional(int index, const std::optional<std::string>& value) {
  return value ? Bind(index, *value) : Bind(index, nullptr);
}

bool Statement::Step() {
  int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  throw HostError(std::string("store: ") + sqlite3_errmsg(sqlite3_db_handle(statement_)));
}

void Statement::Run() {
  while (Step()) {
  }
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

void Statement::Reset() {
  // The reset result only repeats the last step's error, which Step has already thrown. Bindings
  // survive a reset, hence the second call.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and must be closed.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw HostError("store: cannot open " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
  try {
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  } catch (...) {
    // A file that is not a database opens, then fails here; the destructor
    // will not run for a constructor that throws, so the handle closes now.
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Database::~Database() {
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // ones.
  for (auto& [sql, statement] : raw_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void Database::Fail(const std::string& what) const { throw HostError("store: " + what + ": " + sqlite3_errmsg(db_)); }

void Database::Exec(std::string_view sql) {
  char* error = nullptr;
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw HostError("store: " + message);
  }
}

Statement& Database::Prepare(const std::string& sql) {
  auto found = cache_.find(sql);
  if (found != cache_.end()) {
    found->second->Reset();
    return *found->second;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
      SQLITE_OK) {
    Fail("cannot prepare \"" + sql + "\"");
  }
  // The raw handle is kept for the destructor to finalize, because Statement does not release it.
  raw_[sql] = statement;
  auto& slot = cache_[sql];
  slot = std::make_unique<Statement>(statement);
  return *slot;
}

bool Database::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Database::Changes() const { return sqlite3_changes(db_); }

// IMMEDIATE takes the write lock up front, so a conflict shows before the work runs. Transactions
// do not nest.
void Database::Begin() { Prepare("BEGIN IMMEDIATE").Run(); }
void Database::Commit() { Prepare("COMMIT").Run(); }
void Database::Rollback() {
  // Some errors make SQLite roll back by itself, leaving nothing to undo. The result is ignored so
  // that the original exception carries on.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace host
