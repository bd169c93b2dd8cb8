// SQLite settings store. One table, settings(key TEXT PRIMARY KEY, value), with the value column left untyped
// so each row keeps the type it was written with (INTEGER or TEXT). The connection runs in autocommit mode,
// so every write is its own transaction and is committed before Persist returns. WAL journaling with
// synchronous=NORMAL makes a commit survive the game being killed at any point; only a power cut can lose the
// last few commits, and never leaves the file damaged. That keeps a frame with a burst of coin writes free of
// an fsync per write.
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Files.h"
#include "base/Log.h"
#include "platform/SqliteStore.h"

namespace cc {

namespace fs = std::filesystem;

namespace {

// How opening went: usable, damaged content (moved aside), or a file the game cannot use (left alone).
enum class OpenResult { Ok, Damaged, Unusable };

struct OpenAttempt {
  sqlite3* db = nullptr;
  OpenResult result = OpenResult::Ok;
  std::string problem;
  std::vector<std::pair<std::string, SettingValue>> rows;
};

OpenResult Classify(int rc) {
  const int primary = rc & 0xff;
  return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? OpenResult::Damaged : OpenResult::Unusable;
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  int prepareCode() const { return rc_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// The column as text of its full length, so strings holding NUL bytes come back whole.
std::string ColumnText(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, column))
              : std::string();
}

bool Fail(OpenAttempt& a, int rc) {
  a.result = Classify(rc);
  a.problem = sqlite3_errmsg(a.db);
  return false;
}

bool Exec(OpenAttempt& a, const char* sql) {
  const int rc = sqlite3_exec(a.db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || Fail(a, rc);
}

// Runs a statement whose rows are single text values and collects them.
bool QueryTexts(OpenAttempt& a, const char* sql, std::vector<std::string>* out) {
  Statement st(a.db, sql);
  if (st.prepareCode() != SQLITE_OK) return Fail(a, st.prepareCode());
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) out->push_back(ColumnText(st.get(), 0));
  return rc == SQLITE_DONE || Fail(a, rc);
}

bool CheckSchema(OpenAttempt& a, bool* needsTable) {
  std::vector<std::string> columns;
  if (!QueryTexts(a, "SELECT name || ':' || pk FROM pragma_table_info('settings') ORDER BY cid", &columns))
    return false;
  if (columns.empty()) {
    std::vector<std::string> tables;
    if (!QueryTexts(a, "SELECT name FROM sqlite_master WHERE type = 'table'", &tables)) return false;
    if (tables.empty()) {
      *needsTable = true;
      return true;
    }
    a.result = OpenResult::Damaged;
    a.problem = "it is an SQLite database without a settings table";
    return false;
  }
  if (columns != std::vector<std::string>{"key:1", "value:0"}) {
    a.result = OpenResult::Damaged;
    a.problem = "its settings table does not have the columns key and value";
    return false;
  }
  return true;
}

bool CheckIntegrity(OpenAttempt& a) {
  std::vector<std::string> report;
  if (!QueryTexts(a, "PRAGMA quick_check", &report)) return false;
  if (report == std::vector<std::string>{"ok"}) return true;
  a.result = OpenResult::Damaged;
  a.problem = "integrity check failed: " + (report.empty() ? std::string("no report") : report.front());
  return false;
}

bool LoadRows(OpenAttempt& a) {
  Statement st(a.db, "SELECT key, value FROM settings");
  if (st.prepareCode() != SQLITE_OK) return Fail(a, st.prepareCode());
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    std::string key = ColumnText(st.get(), 0);
    const int type = sqlite3_column_type(st.get(), 1);
    const sqlite3_int64 n = sqlite3_column_int64(st.get(), 1);
    if (type == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX) {
      a.rows.emplace_back(std::move(key), static_cast<int>(n));
    } else if (type == SQLITE_TEXT) {
      a.rows.emplace_back(std::move(key), ColumnText(st.get(), 1));
    }
    // Any other value was not written by the game; the key reads as absent until the game writes it.
  }
  return rc == SQLITE_DONE || Fail(a, rc);
}

OpenAttempt TryOpen(const std::string& path) {
  OpenAttempt a;
  const int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Fail(a, rc);
    a.result = OpenResult::Unusable;  // nothing was read, so nothing says the content is bad
    return a;
  }
  sqlite3_busy_timeout(a.db, 2000);
  if (sqlite3_db_readonly(a.db, "main") == 1) {
    a.result = OpenResult::Unusable;
    a.problem = "the file is read-only";
    return a;
  }
  // Everything is read and checked before anything is written, so a file that turns out to be damaged or
  // foreign is moved aside with exactly the bytes it had.
  bool needsTable = false;
  if (!CheckSchema(a, &needsTable) || !CheckIntegrity(a) || (!needsTable && !LoadRows(a))) return a;
  std::vector<std::string> mode;
  if (!QueryTexts(a, "PRAGMA journal_mode = WAL", &mode)) return a;
  if (mode != std::vector<std::string>{"wal"}) {
    a.result = OpenResult::Unusable;
    a.problem = "cannot switch the file to WAL journaling";
    return a;
  }
  if (Exec(a, "PRAGMA synchronous = NORMAL") && needsTable)
    Exec(a, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value)");
  return a;
}

// Reads a store that cannot be written (a read-only file or folder), so the saved progress still shows. First
// as an ordinary reader, which sees commits still in the journal; then as an immutable file, for a folder
// where not even the reader's lock files can be made.
OpenAttempt TryRead(const std::string& path) {
  OpenAttempt a;
  for (const std::string& name : {path, "file:" + path + "?immutable=1"}) {
    sqlite3_close(a.db);
    a = OpenAttempt{};
    if (sqlite3_open_v2(name.c_str(), &a.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      Fail(a, SQLITE_CANTOPEN);
      continue;
    }
    bool needsTable = false;
    if (CheckSchema(a, &needsTable) && CheckIntegrity(a) && (needsTable || LoadRows(a))) return a;
  }
  return a;
}

// Holds what a store that cannot be written had, for this session.
class ReadOnlyStore final : public SettingsStore {
 public:
  ReadOnlyStore(std::string path, std::vector<std::pair<std::string, SettingValue>> rows)
      : path_(std::move(path)) {
    for (auto& [key, value] : rows) Load(key, std::move(value));
  }
  std::string Location() const override { return path_; }

 private:
  void Persist(const std::string&, const SettingValue&) override {}
  std::string path_;
};

// The lowest "<path>.corrupt-<n>" whose name, and the names of its journal files, are all free.
std::string AsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    const std::string candidate = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec) &&
        !fs::exists(candidate + "-shm", ec))
      return candidate;
  }
}

// Moves the damaged file, with its journal files so the set stays together, to a fresh name. Returns the new
// name, or empty (with *error set) when the main file could not be moved.
std::string MoveAside(const std::string& path, std::string* error) {
  const std::string aside = AsideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    *error = ec.message();
    return "";
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

class SqliteStore final : public SettingsStore {
 public:
  SqliteStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {
    sqlite3_prepare_v2(db_,
                       "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert_, nullptr);
  }
  ~SqliteStore() override {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Seed(std::vector<std::pair<std::string, SettingValue>> rows) {
    for (auto& [key, value] : rows) Load(key, std::move(value));
  }
  std::string Location() const override { return path_; }

 private:
  void Persist(const std::string& key, const SettingValue& value) override {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* n = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 2, *n);
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    // The value stays in memory either way, so the game plays on consistently; only its saving is lost.
    if (rc != SQLITE_DONE && !reportedWriteFailure_) {
      reportedWriteFailure_ = true;
      Log::Write("Cannot save settings to " + path_ + " (" + sqlite3_errmsg(db_) +
                 "); changes may be lost when the game quits");
    }
  }

  std::string path_;
  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  bool reportedWriteFailure_ = false;
};

std::unique_ptr<SettingsStore> NotSaved(const std::string& what, const std::string& problem) {
  Log::Write("Cannot use " + what + " (" + problem + "); settings will not be saved this session");
  return std::make_unique<MemoryStore>();
}

}  // namespace

std::unique_ptr<SettingsStore> OpenSqliteStore(const std::string& path) {
  // SQLite would open a device or a pipe too, and make its journal files beside it.
  if (std::string problem = FileProblem(path, kMaxStoreFileBytes, "a settings store"); !problem.empty())
    return NotSaved("settings store " + path, problem);
  OpenAttempt a = TryOpen(path);
  if (a.result == OpenResult::Ok) {
    auto store = std::make_unique<SqliteStore>(path, a.db);
    store->Seed(std::move(a.rows));
    return store;
  }
  sqlite3_close(a.db);
  if (a.result == OpenResult::Unusable) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return NotSaved("settings store " + path, a.problem);
    OpenAttempt read = TryRead(path);
    sqlite3_close(read.db);
    if (read.result != OpenResult::Ok) return NotSaved("settings store " + path, a.problem);
    Log::Write("Settings store " + path + " cannot be written (" + a.problem +
               "); the saved progress shows, but changes will not be kept after this session");
    return std::make_unique<ReadOnlyStore>(path, std::move(read.rows));
  }

  std::string moveError;
  const std::string aside = MoveAside(path, &moveError);
  if (aside.empty())
    return NotSaved("settings store " + path, a.problem + ", and it could not be moved aside: " + moveError);
  OpenAttempt fresh = TryOpen(path);
  if (fresh.result != OpenResult::Ok) {
    sqlite3_close(fresh.db);
    return NotSaved("settings store " + path,
                    a.problem + "; moved it to " + aside + ", but a new one failed: " + fresh.problem);
  }
  Log::Write("Settings store " + path + " is damaged (" + a.problem + "); moved it to " + aside +
             " and started with fresh settings");
  return std::make_unique<SqliteStore>(path, fresh.db);
}

std::string DefaultDataDir() {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : "/tmp";
    }
    base = fs::path(home) / ".local" / "share";
  }
  const fs::path dir = base / "carchain";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

std::string StorePathFor(const StoreOptions& options) {
  if (options.fresh) return "";
  if (!options.storePath.empty()) return options.storePath;
  const std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  return (fs::path(dir) / kStoreFileName).string();
}

std::string DataDirFor(const StoreOptions& options) {
  if (options.dataDir.empty()) return options.fresh ? "" : DefaultDataDir();
  std::error_code ec;
  fs::create_directories(options.dataDir, ec);  // a failure is reported by the first write there
  return options.dataDir;
}

std::unique_ptr<SettingsStore> OpenSettingsStore(const StoreOptions& options) {
  if (options.fresh) return std::make_unique<MemoryStore>();
  const std::string path = StorePathFor(options);
  const fs::path dir = fs::path(path).parent_path();
  std::error_code ec;
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) return NotSaved("settings directory " + dir.string(), ec.message());
  return OpenSqliteStore(path);
}

}  // namespace cc
