// SQLite settings store. One table, settings(key TEXT PRIMARY KEY, value), with the value column left untyped
// so each row keeps the type it was written with (INTEGER or TEXT). The connection runs in autocommit mode,
// so every write is its own transaction and is committed before Persist returns. WAL journaling with
// synchronous=NORMAL makes a commit survive the game being killed at any point; only a power cut can lose the
// last few commits, and never leaves the file damaged. That keeps a frame with a burst of coin writes free of
// an fsync per write.
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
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
  // Columns beyond key and value (a later version's, say) are kept as they are; the game reads and writes
  // only these two.
  const auto has = [&](const char* column) {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
  };
  const bool keyIsThePrimaryKey = std::none_of(columns.begin(), columns.end(), [](const std::string& c) {
    return c != "key:1" && c.substr(c.rfind(':') + 1) != "0";
  });
  if (!has("key:1") || !has("value:0") || !keyIsThePrimaryKey) {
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

// Adds the row the statement is on (key in column 0, value in column 1) to rows, if the game could have
// written it; any other value reads as absent until the game writes the key again.
void TakeRow(sqlite3_stmt* st, std::vector<std::pair<std::string, SettingValue>>& rows) {
  std::string key = ColumnText(st, 0);
  const int type = sqlite3_column_type(st, 1);
  const sqlite3_int64 n = sqlite3_column_int64(st, 1);
  if (type == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX) {
    rows.emplace_back(std::move(key), static_cast<int>(n));
  } else if (type == SQLITE_TEXT) {
    rows.emplace_back(std::move(key), ColumnText(st, 1));
  }
}

bool LoadRows(OpenAttempt& a) {
  Statement st(a.db, "SELECT key, value FROM settings");
  if (st.prepareCode() != SQLITE_OK) return Fail(a, st.prepareCode());
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) TakeRow(st.get(), a.rows);
  return rc == SQLITE_DONE || Fail(a, rc);
}

// Every row of a damaged file's settings table that can still be read. The table is read in rowid order; at a
// damaged page the read starts again past it, at rowids ever further on, so the rows after it are read too.
std::vector<std::pair<std::string, SettingValue>> SalvageRows(const std::string& path) {
  std::vector<std::pair<std::string, SettingValue>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    Statement st(db, "SELECT key, value, rowid FROM settings WHERE rowid > ?1 ORDER BY rowid");
    sqlite3_int64 after = INT64_MIN, skip = 1;
    // Each pass reads rows or doubles the jump, so the passes end: at the table's end, or when no jump within
    // the rowids finds another readable row. A damaged tree can hand back a row that is not further on (or a
    // column named rowid can stand in for it): that ends the pass like a damaged page, so no row is read
    // twice, and the reading stops at the most rows a store could hold.
    constexpr size_t kMaxRows = 1 << 20;
    size_t read = 0;
    for (int misses = 0; st.prepareCode() == SQLITE_OK && misses < 64 && read < kMaxRows;) {
      sqlite3_reset(st.get());
      sqlite3_bind_int64(st.get(), 1, after);
      int rc;
      ++misses;
      while ((rc = sqlite3_step(st.get())) == SQLITE_ROW && ++read < kMaxRows) {
        const sqlite3_int64 rowid = sqlite3_column_int64(st.get(), 2);
        if (rowid <= after) {
          rc = SQLITE_CORRUPT;
          break;
        }
        // Kept only under a key the store takes: the damage may have made one up.
        if (KeyProblem(ColumnText(st.get(), 0)).empty()) TakeRow(st.get(), rows);
        after = rowid;
        skip = 1;
        misses = 0;
      }
      if (rc == SQLITE_DONE || after > INT64_MAX - skip) break;
      after = after == INT64_MIN ? 0 : after + skip;
      skip = skip > INT64_MAX / 2 ? INT64_MAX : skip * 2;
    }
  }
  sqlite3_close(db);
  return rows;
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

// Opens name (flags as sqlite3_open_v2 takes them) and reads its rows, checked as when opening for writing.
OpenAttempt ReadAll(const std::string& name, int flags) {
  OpenAttempt a;
  if (sqlite3_open_v2(name.c_str(), &a.db, flags, nullptr) != SQLITE_OK) {
    Fail(a, SQLITE_CANTOPEN);
    return a;
  }
  bool needsTable = false;
  if (CheckSchema(a, &needsTable) && CheckIntegrity(a) && !needsTable) LoadRows(a);
  return a;
}

// A copy of the file and its write-ahead log in a folder of its own under the temporary folder, read there:
// SQLite can then rebuild the log's index beside it, which it cannot next to the file when the folder is
// read-only and the index (the -shm file) is gone, nor while another program holds the file locked.
OpenAttempt ReadCopy(const std::string& path) {
  OpenAttempt a;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "carchain-store-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    a.result = OpenResult::Unusable;
    a.problem = "no room to read a copy of it";
    return a;
  }
  const fs::path copy = fs::path(pattern) / "carchain.db";
  fs::copy_file(path, copy, ec);
  if (!ec && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy.string() + "-wal", ec);
  // The copies may have kept a read-only mode; SQLite must be able to write beside and into them.
  for (const std::string& file : {copy.string(), copy.string() + "-wal"})
    if (!ec && fs::exists(file)) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
  if (ec) {
    a.result = OpenResult::Unusable;
    a.problem = "cannot copy it to read it: " + ec.message();
  } else {
    a = ReadAll(copy.string(), SQLITE_OPEN_READWRITE);
  }
  sqlite3_close(a.db);
  a.db = nullptr;
  fs::remove_all(pattern, ec);
  return a;
}

// Reads a store that cannot be written (a read-only file or folder, a file another program holds locked), so
// the saved progress still shows. First as an ordinary reader, which sees commits still in the log; then from
// a private copy (the log included); last as an immutable file, which sees no log, for when no copy can be
// made.
OpenAttempt TryRead(const std::string& path) {
  OpenAttempt a = ReadAll(path, SQLITE_OPEN_READONLY);
  if (a.result == OpenResult::Ok) return a;
  sqlite3_close(a.db);
  a = ReadCopy(path);
  if (a.result == OpenResult::Ok) return a;
  return ReadAll("file:" + path + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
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
  // Writes rows read from elsewhere (a damaged file) into this store, in one transaction.
  void Keep(std::vector<std::pair<std::string, SettingValue>> rows) {
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : rows) Persist(key, value);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    Seed(std::move(rows));
  }
  std::string Location() const override { return path_; }
  // Every write is already committed; this moves the journal into the file and syncs it, so not even a
  // power cut loses it.
  void Flush() override { sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr); }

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

// A problem as SQLite or the file system told it, made fit for one log line: no line breaks or control
// characters, and at most about two hundred characters (an integrity report can run to thousands).
std::string Brief(const std::string& problem) {
  constexpr size_t kMaxChars = 200;
  std::string out;
  for (const char c : problem) {
    const bool space = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    if (!(space && (out.empty() || out.back() == ' '))) out.push_back(space ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() > kMaxChars) {
    size_t cut = kMaxChars;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    out = out.substr(0, cut) + "...";
  }
  return out;
}

std::unique_ptr<SettingsStore> NotSaved(const std::string& what, const std::string& problem) {
  Log::Write("Cannot use " + what + " (" + Brief(problem) + "); settings will not be saved this session");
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
    Log::Write("Settings store " + path + " cannot be written (" + Brief(a.problem) +
               "); the saved progress shows, but changes will not be kept after this session");
    return std::make_unique<ReadOnlyStore>(path, std::move(read.rows));
  }

  // What can still be read comes first, before the file is set aside, and goes into the new store.
  auto kept = SalvageRows(path);
  const std::string damage = Brief(a.problem);
  std::string moveError;
  const std::string aside = MoveAside(path, &moveError);
  if (aside.empty()) {
    Log::Write("Settings store " + path + " is damaged (" + damage + ") and could not be moved aside (" +
               Brief(moveError) +
               "); what could be read shows, but changes will not be kept after this session");
    return std::make_unique<ReadOnlyStore>(path, std::move(kept));
  }
  OpenAttempt fresh = TryOpen(path);
  if (fresh.result != OpenResult::Ok) {
    sqlite3_close(fresh.db);
    Log::Write("Settings store " + path + " is damaged (" + damage + "); moved it to " + aside +
               ", but a new one failed (" + Brief(fresh.problem) +
               "); what could be read shows, but changes will not be kept after this session");
    return std::make_unique<ReadOnlyStore>(path, std::move(kept));
  }
  Log::Write("Settings store " + path + " is damaged (" + damage + "); moved it to " + aside +
             (kept.empty()
                  ? std::string(" and started with fresh settings")
                  : " and kept the " + std::to_string(kept.size()) + " settings that could still be read"));
  auto store = std::make_unique<SqliteStore>(path, fresh.db);
  store->Keep(std::move(kept));
  return store;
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
