#pragma once
// A thin layer over SQLite: one connection, prepared statements cached by
// their text, and transactions that roll back when the work throws.
// Not thread-safe: the store guards its connection with its own mutex.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class Statement {
 public:
  explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, const std::string& value);
  Statement& Bind(int index, std::nullptr_t);
  Statement& BindOptional(int index, const std::optional<std::string>& value);
  /// Runs to the next row; false when done.
  bool Step();
  /// Runs to completion (statements without rows).
  void Run();
  int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;
  /// Clears bindings and rewinds (done before every reuse).
  void Reset();

 private:
  sqlite3_stmt* statement_;
};

class Database {
 public:
  /// Opens (creating) the file; WAL journal, synchronous=FULL.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs one or more statements without parameters.
  void Exec(std::string_view sql);
  /// A cached prepared statement, reset and ready for binding.
  Statement& Prepare(const std::string& sql);
  int64_t LastInsertId() const;
  int Changes() const;
  sqlite3* Handle() const { return db_; }
  /// True when SQLite opened the file read-only (it falls back to that when
  /// the file cannot be written).
  bool ReadOnly() const;

  void Begin();
  void Commit();
  void Rollback();

  /// Runs `work` inside one transaction (BEGIN IMMEDIATE .. COMMIT); on an
  /// exception rolls back and rethrows.
  template <class F>
  auto Transaction(F&& work) {
    Begin();
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        Commit();
      } else {
        auto result = work();
        Commit();
        return result;
      }
    } catch (...) {
      Rollback();
      throw;
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Statement>> cache_;
  std::map<std::string, sqlite3_stmt*> raw_;
};

}  // namespace host
