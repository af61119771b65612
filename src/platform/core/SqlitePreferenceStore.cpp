#include "platform/core/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Bump when the table layout changes; files with another version are not read.
constexpr int kSchemaVersion = 1;

constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
    "value)";

// What kept a file from being read. Only damage moves a file aside: a busy or read-only store
// still holds the player's progress.
enum class Failure {
  Damaged,   // not our preferences, or not a database at all
  Busy,      // another connection holds a lock
  ReadOnly,  // it cannot be written here, and a hot journal cannot be rolled back
  Other,     // the file cannot be opened or read (permissions, I/O, memory)
};

// Carries the reason a read or write failed up to the one place that logs it.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what, Failure failure = Failure::Damaged)
      : std::runtime_error(what), failure(failure) {}
  Failure failure;
};

Failure FailureOf(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return Failure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::Busy;
    case SQLITE_READONLY: return Failure::ReadOnly;
    default: return Failure::Other;
  }
}

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

[[noreturn]] void Fail(sqlite3* db) { throw StoreError(sqlite3_errmsg(db), FailureOf(sqlite3_extended_errcode(db))); }

Database OpenDatabase(const std::string& path, int flags, int busyTimeoutMilliseconds) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Database db(raw);  // Even a failed open can hand back a handle, which must still be closed.
  if (rc != SQLITE_OK) {
    if (raw) Fail(raw);
    throw StoreError(sqlite3_errstr(rc), FailureOf(rc));
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);
  return db;
}

Statement Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) Fail(db);
  return Statement(raw);
}

// True when a row is ready, false when the statement is done.
bool Step(sqlite3* db, sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db);
}

void Execute(sqlite3* db, std::string_view sql) {
  Statement statement = Prepare(db, sql);
  while (Step(db, statement.get())) {}
}

std::int64_t QueryInt(sqlite3* db, std::string_view sql) {
  Statement statement = Prepare(db, sql);
  if (!Step(db, statement.get())) throw StoreError(fmt::format("no result from {}", sql));
  return sqlite3_column_int64(statement.get(), 0);
}

std::string ColumnText(sqlite3* db, sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) Fail(db);  // Only out of memory: callers have checked the column holds text.
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Rolls back unless committed, so any failure between BEGIN and COMMIT leaves the file as it was.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { Execute(db_, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    // SQLite rolls back by itself after some errors; a second ROLLBACK would only fail.
    if (db_ && !sqlite3_get_autocommit(db_)) {
      sqlite3_stmt* rollback = nullptr;
      if (sqlite3_prepare_v2(db_, "ROLLBACK", -1, &rollback, nullptr) == SQLITE_OK) sqlite3_step(rollback);
      sqlite3_finalize(rollback);
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit() {
    Execute(db_, "COMMIT");
    db_ = nullptr;
  }

 private:
  sqlite3* db_;
};

PreferenceStore::Value ReadValue(sqlite3* db, sqlite3_stmt* row, const std::string& key) {
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT) throw StoreError(fmt::format("key {:?} has no type name", key));
  std::string type = ColumnText(db, row, 1);
  int storage = sqlite3_column_type(row, 2);
  if (type == "int") {
    std::int64_t value = storage == SQLITE_INTEGER ? sqlite3_column_int64(row, 2) : 0;
    if (storage != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
      throw StoreError(fmt::format("key {:?} is typed int but does not hold a 32-bit integer", key));
    }
    return static_cast<int>(value);
  }
  if (type == "float") {
    if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    double value = storage == SQLITE_FLOAT ? sqlite3_column_double(row, 2) : 0.0;
    // Beyond the float range the conversion is undefined; we never write such values.
    if (storage != SQLITE_FLOAT || (std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
      throw StoreError(fmt::format("key {:?} is typed float but does not hold a float", key));
    }
    return static_cast<float>(value);
  }
  if (type == "string") {
    if (storage != SQLITE_TEXT) throw StoreError(fmt::format("key {:?} is typed string but does not hold text", key));
    return ColumnText(db, row, 2);
  }
  throw StoreError(fmt::format("key {:?} has unknown type {:?}", key, type));
}

// Everything the file holds. Throws StoreError with the reason when the file is not a readable
// preferences database. `readOnly` tells whether the file can be written here.
PreferenceStore::Values ReadFile(const std::string& path, int busyTimeoutMilliseconds, bool& readOnly) {
  // Read-write, so that a journal left by an interrupted save is rolled back instead of refused.
  // SQLite opens a file it may not write read-only; it then refuses to read past a hot journal.
  Database db = OpenDatabase(path, SQLITE_OPEN_READWRITE, busyTimeoutMilliseconds);
  readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
  {
    // Damage in the key index would pass the reads below and fail every later save.
    Statement check = Prepare(db.get(), "PRAGMA quick_check");
    if (Step(db.get(), check.get())) {
      std::string verdict =
          sqlite3_column_type(check.get(), 0) == SQLITE_TEXT ? ColumnText(db.get(), check.get(), 0) : "";
      if (verdict != "ok") throw StoreError(fmt::format("database is damaged: {:?}", verdict));
    }
  }
  std::int64_t objects = QueryInt(db.get(), "SELECT count(*) FROM sqlite_master");
  std::int64_t version = QueryInt(db.get(), "PRAGMA user_version");
  // An empty file is an empty database (a save that died before its first write): nothing to keep.
  if (objects == 0 && version == 0) return {};
  if (QueryInt(db.get(), "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'") == 0) {
    throw StoreError("it has no prefs table");
  }
  if (version != kSchemaVersion) {
    throw StoreError(fmt::format("it has schema version {}, this build reads {}", version, kSchemaVersion));
  }

  PreferenceStore::Values values;
  Statement select = Prepare(db.get(), "SELECT key, type, value FROM prefs");
  while (Step(db.get(), select.get())) {
    if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) throw StoreError("a key is not text");
    std::string key = ColumnText(db.get(), select.get(), 0);
    PreferenceStore::Value value = ReadValue(db.get(), select.get(), key);
    if (!values.try_emplace(key, std::move(value)).second) throw StoreError(fmt::format("key {:?} appears twice", key));
  }
  return values;
}

void WriteFile(const std::string& path, const PreferenceStore::Values& values, int busyTimeoutMilliseconds) {
  fs::path directory = fs::path(path).parent_path();
  std::error_code ec;
  if (!directory.empty() && !fs::is_directory(directory, ec)) {
    throw StoreError(fmt::format("directory {} does not exist", directory.string()));
  }

  Database db = OpenDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMilliseconds);
  Transaction transaction(db.get());
  Execute(db.get(), kCreateTable);
  Execute(db.get(), fmt::format("PRAGMA user_version = {}", kSchemaVersion));
  Execute(db.get(), "DELETE FROM prefs");
  {
    Statement insert = Prepare(db.get(), "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    sqlite3_stmt* row = insert.get();
    for (const auto& [key, value] : values) {
      // Bound text is SQLITE_STATIC: key and value outlive the step that reads them.
      int rc = sqlite3_bind_text64(row, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (const int* i = std::get_if<int>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(row, 2, "int", -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(row, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(row, 2, "float", -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = std::isnan(*f) ? sqlite3_bind_null(row, 3) : sqlite3_bind_double(row, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(value);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(row, 2, "string", -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text64(row, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
      if (rc != SQLITE_OK) Fail(db.get());
      Step(db.get(), row);
      sqlite3_reset(row);
    }
  }
  transaction.Commit();
}

// Renames path to "<path>.corrupt-<N>" with the first N whose name is free and returns the new
// name. No journal is left to carry along: opening the file has already made SQLite roll back or
// discard it. The preferences directory belongs to the game, so nothing else races for the name
// between the check and the rename.
std::string MoveAside(const std::string& path) {
  constexpr int kMaxAttempts = 100000;
  for (int n = 1; n <= kMaxAttempts; ++n) {
    std::string target = fmt::format("{}.corrupt-{}", path, n);
    std::error_code ec;
    // symlink_status: a dangling link still occupies the name.
    fs::file_type type = fs::symlink_status(target, ec).type();
    if (type == fs::file_type::none) throw StoreError(fmt::format("cannot check {}: {}", target, ec.message()));
    if (type != fs::file_type::not_found) continue;
    fs::rename(path, target, ec);
    if (ec) throw StoreError(fmt::format("cannot rename it to {}: {}", target, ec.message()));
    return target;
  }
  throw StoreError(fmt::format("{}.corrupt-1 to -{} are all taken", path, kMaxAttempts));
}

// The values of a read-only file whose last save was cut short: SQLite rolls the journal back on
// copies of both files in a folder of our own, so the values read are the last committed ones and
// the originals stay together, untouched.
PreferenceStore::Values ReadCopyWithJournal(const std::string& path, int busyTimeoutMilliseconds) {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  if (ec) throw StoreError("no temporary folder to read a copy in: " + ec.message(), Failure::Other);
  fs::path copyFolder;
  for (int n = 0;; ++n) {
    copyFolder = folder / fmt::format("prefs-read-{}-{}", static_cast<long>(::getpid()), n);
    if (fs::create_directory(copyFolder, ec)) break;
    if (ec || n > 1000) throw StoreError("cannot make a folder to read a copy in", Failure::Other);
  }
  struct Remover {
    fs::path folder;
    ~Remover() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } remover{copyFolder};
  const fs::path copy = copyFolder / "prefs.db";
  fs::copy_file(path, copy, ec);
  if (!ec) fs::copy_file(path + "-journal", copyFolder / "prefs.db-journal", ec);
  if (ec) throw StoreError("cannot copy it to read it: " + ec.message(), Failure::Other);
  bool readOnly = false;
  return ReadFile(copy.string(), busyTimeoutMilliseconds, readOnly);
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : SqlitePreferenceStore(std::move(path), Options{}) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Options options)
    : path_(std::move(path)), options_(options) {
  Load();
}

void SqlitePreferenceStore::Load() {
  std::error_code ec;
  fs::file_status status = fs::status(path_, ec);
  if (status.type() == fs::file_type::not_found) return;  // First run.
  if (status.type() != fs::file_type::none && !fs::is_regular_file(status)) {
    // Not ours to move; saves will fail and say so.
    Log::Error(fmt::format("preferences path {} is not a regular file; starting with defaults", path_));
    return;
  }

  std::string reason;
  Failure failure = Failure::Other;
  if (status.type() == fs::file_type::none) {
    reason = ec.message();
  } else {
    for (int attempt = 1;; ++attempt) {
      try {
        bool readOnly = false;
        Values values = ReadFile(path_, options_.busyTimeoutMilliseconds, readOnly);
        ResetWorkingCopy(std::move(values));
        if (readOnly) RunReadOnly("it cannot be written here");
        return;
      } catch (const StoreError& e) {
        reason = e.what();
        failure = e.failure;
      } catch (const std::exception& e) {
        reason = e.what();
        failure = Failure::Other;
      }
      // A lock is held by someone else (a backup, a second copy of the game): wait a few times.
      if (failure != Failure::Busy || attempt >= options_.busyAttempts) break;
    }
  }

  if (failure == Failure::ReadOnly) {
    try {
      ResetWorkingCopy(ReadCopyWithJournal(path_, options_.busyTimeoutMilliseconds));
      RunReadOnly("it cannot be written here and its last save was cut short");
      return;
    } catch (const std::exception& e) {
      reason += fmt::format("; reading a copy failed too: {}", e.what());
    }
  }
  if (failure != Failure::Damaged) {
    // Still the player's progress: keep it where it is, and never save over it from defaults.
    mayWrite_ = false;
    refusal_ = fmt::format("preferences file {} could not be read ({})", path_, reason);
    Log::Warning(refusal_ + (failure == Failure::Busy ? "; another program holds it" : "") +
                 "; started with defaults and will not save over it");
    return;
  }

  try {
    std::string movedTo = MoveAside(path_);
    Log::Warning(fmt::format("preferences file {} could not be read ({}); moved it to {} and started with defaults",
                             path_, reason, movedTo));
  } catch (const std::exception& e) {
    mayWrite_ = false;
    refusal_ = fmt::format("preferences file {} holds an unreadable file that could not be moved aside", path_);
    Log::Error(
        fmt::format("preferences file {} could not be read ({}) nor moved aside ({}); started with defaults and "
                    "will not save over it",
                    path_, reason, e.what()));
  }
}

void SqlitePreferenceStore::RunReadOnly(const std::string& why) {
  mayWrite_ = false;
  readOnly_ = true;
  refusal_ = fmt::format("preferences file {} is read-only", path_);
  Log::Warning(
      fmt::format("preferences file {} is read-only ({}); running with its values, changes are not saved", path_, why));
}

bool SqlitePreferenceStore::Write(const Values& values) {
  if (!mayWrite_) {
    Log::Error("not saving preferences: " + refusal_);
    return false;
  }
  try {
    WriteFile(path_, values, options_.busyTimeoutMilliseconds);
    return true;
  } catch (const std::exception& e) {
    Log::Error(fmt::format("could not save preferences to {}: {}", path_, e.what()));
    return false;
  }
}

}  // namespace engine
