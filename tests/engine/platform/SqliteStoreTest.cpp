#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "base/Log.h"
#include "platform/SqliteStore.h"
#include "support/TempDir.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class SqliteStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // Quiet mode still records lines; the tests depend on that when they read Log::Lines().
    Log::SetQuiet(true);
    Log::Clear();
  }
  void TearDown() override { Log::SetQuiet(false); }

  std::string DbPath() const { return dir / "carchain.db"; }

  TempDir dir;
};

// Runs sql on a separate raw connection and returns the first column of the first row as text.
std::string QueryOne(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  std::string out;
  // Read-only, so a missing file is an error and is not created. Failure at any step gives back an
  // empty string.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Must come before sqlite3_close, which refuses to close a connection with live statements.
    // After a failed prepare st is null, and finalizing null does nothing.
    sqlite3_finalize(st);
  }
  // Runs after a failed open too, because sqlite3_open_v2 usually hands back a handle even then.
  sqlite3_close(db);
  return out;
}

// Runs sql on a raw read-write connection, creating the file if it is missing. ASSERT_EQ needs a
// void function and leaves just this one, so callers carry on after a failure.
void Exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(SqliteStoreTest, ValuesAndTheirTypesSurviveReopening) {
  // The length is given because the constructor would otherwise stop at the NUL and keep just "a".
  const std::string nul("a\0b", 3);
  {
    auto store = OpenSqliteStore(DbPath());
    EXPECT_EQ(store->Location(), DbPath());
    store->SetInt("volume", 1);
    // Writing a key twice must replace its value, and 0 must come back as a stored value, not as a
    // missing one.
    store->SetInt("volume", 0);
    store->SetInt("PlayerRank", INT_MIN);
    store->SetInt("coinCount", INT_MAX);
    store->SetString("digits", "20");
    store->SetString("empty", "");
    store->SetString("AiName", "Zoë 😀");
    store->SetString("withNul", nul);
    store->SetString("flip", "text");
    // The second write changes the type as well: "text" has to be gone and 3 come back as a
    // number.
    store->SetInt("flip", 3);
  }
  auto store = OpenSqliteStore(DbPath());
  // JSON comparison keeps strings and numbers apart, so "20" coming back as 20 would fail here.
  EXPECT_EQ(store->ToJson(), (nlohmann::json{{"AiName", "Zoë 😀"},
                                             {"PlayerRank", INT_MIN},
                                             {"coinCount", INT_MAX},
                                             {"digits", "20"},
                                             {"empty", ""},
                                             {"flip", 3},
                                             {"volume", 0},
                                             {"withNul", nul}}));
  // The text "20" is not converted; asking for an int gives the fallback.
  EXPECT_EQ(store->GetInt("digits", -1), -1);
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SqliteStoreTest, FileUsesWriteAheadLogging) {
  auto store = OpenSqliteStore(DbPath());
  store->SetInt("level", 2);
  // WAL mode is recorded in the database file, so a separate connection can see it.
  EXPECT_EQ(QueryOne(DbPath(), "PRAGMA journal_mode"), "wal");
  // Committed: another connection sees the value while the store is still open.
  EXPECT_EQ(QueryOne(DbPath(), "SELECT value FROM settings WHERE key = 'level'"), "2");
}

TEST_F(SqliteStoreTest, WriteSurvivesTheProcessBeingKilledRightAfter) {
  {
    // Closed before the fork, since an open SQLite connection must not be carried into a child
    // process.
    auto store = OpenSqliteStore(DbPath());
    store->SetInt("coinCount", 20);
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = OpenSqliteStore(DbPath());
    store->SetInt("coinCount", 40);
    store->SetString("AiName", "Liam");
    // SIGKILL cannot be caught and runs no destructors, so the store gets no chance to flush or
    // close. Both values must already have been handed to the file system when the Set calls
    // returned.
    raise(SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child reached the kill; an earlier exit would make the checks below
  // meaningless.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto store = OpenSqliteStore(DbPath());
  EXPECT_EQ(store->GetInt("coinCount"), 40);
  EXPECT_EQ(store->GetString("AiName"), "Liam");
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SqliteStoreTest, QuotesInKeysAndValuesAreStoredLiterally) {
  // Pasted into a statement, these would end a literal early or act as a parameter; the last is a
  // printf format. Each is used both as a key and as a value.
  const std::vector<std::string> texts = {
      "a'); DROP TABLE settings;--", "x\" OR 1=1 --", "'; DELETE FROM settings; '", "?1", ":name", "%s%n"};
  {
    auto store = OpenSqliteStore(DbPath());
    store->SetInt("keep", 1);
    for (const auto& t : texts) {
      store->SetString(t, t);
      store->SetString("value of " + t, t);
    }
  }
  auto store = OpenSqliteStore(DbPath());
  EXPECT_EQ(store->GetInt("keep"), 1);
  for (const auto& t : texts) {
    EXPECT_EQ(store->GetString(t), t);
    EXPECT_EQ(store->GetString("value of " + t), t);
  }
  // One row for "keep" and two for each of the 6 texts, so 13. A dropped table or a key merged
  // with another would change the count.
  EXPECT_EQ(QueryOne(DbPath(), "SELECT count(*) FROM settings"), std::to_string(1 + 2 * texts.size()));
}

struct Damage {
  const char* name;
  void (*make)(const std::string& path);
  // How many of the file's settings can still be read and are kept: none, some (then the last one written, on
  // the table's last page, is among them) or all of them.
  enum Kept { None, Some, All } kept = None;
};

void GarbageBytes(const std::string& path) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) & 0xff));
  WriteFile(path, bytes);
}
void OtherAppDatabase(const std::string& path) {
  Exec(path, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
}
void WrongColumns(const std::string& path) {
  Exec(path, "CREATE TABLE settings (name TEXT, amount INTEGER); INSERT INTO settings VALUES ('volume', 1);");
}
// Fills a store so its table and key index span several pages, then overwrites one whole page with filler
// bytes, keeping the valid file header on page 1.
void FillAndDamagePage(const std::string& path, const char* rootPageQuery) {
  {
    auto store = OpenSqliteStore(path);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
  }
  const int page = std::stoi(QueryOne(path, rootPageQuery));
  const size_t pageSize = std::stoul(QueryOne(path, "PRAGMA page_size"));
  ASSERT_GT(page, 1);
  std::string bytes = ReadFile(path);
  const size_t begin = (page - 1) * pageSize;
  ASSERT_GE(bytes.size(), begin + pageSize);
  for (size_t i = begin; i < begin + pageSize; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteFile(path, bytes);
}
// The table's root: no row can be reached any more.
void DamagedTablePage(const std::string& path) {
  FillAndDamagePage(path, "SELECT rootpage FROM sqlite_master WHERE name = 'settings'");
}
// One leaf of the table, neither its first nor its last: the rows on the pages before and after it are read.
void DamagedTableLeaf(const std::string& path) {
  FillAndDamagePage(path,
                    "SELECT pageno FROM dbstat WHERE name = 'settings' AND pagetype = 'leaf' "
                    "ORDER BY path LIMIT 1 OFFSET 1");
}
// Only an integrity check finds this one: reading every row never touches the key index.
void DamagedIndexPage(const std::string& path) {
  FillAndDamagePage(path,
                    "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'settings'");
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Damage.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedStore : public SqliteStoreTest, public testing::WithParamInterface<Damage> {};

// A damaged file is set aside as it was, after every setting that can still be read has been read: those go
// into the new store, so nothing readable is lost.
TEST_P(DamagedStore, IsMovedAsideIntactKeepingWhatCanStillBeRead) {
  GetParam().make(DbPath());
  ASSERT_FALSE(HasFailure());
  const std::string original = ReadFile(DbPath());
  // An earlier moved-aside file must never be overwritten.
  WriteFile(DbPath() + ".corrupt-1", "earlier");
  Log::Clear();
  size_t kept = 0;

  {
    auto store = OpenSqliteStore(DbPath());
    EXPECT_EQ(store->Location(), DbPath());
    kept = store->ToJson().size();
    EXPECT_EQ(store->GetInt("volume", 1), 1);
    store->SetInt("volume", 0);
  }
  switch (GetParam().kept) {
    case Damage::None:
      EXPECT_EQ(kept, 0u);
      break;
    case Damage::Some:
      EXPECT_GT(kept, 0u);
      EXPECT_LT(kept, 400u);
      EXPECT_EQ(OpenSqliteStore(DbPath())->GetString("key399"), std::string(40, 'v'));
      break;
    case Damage::All:
      EXPECT_EQ(kept, 400u);
      break;
  }
  ASSERT_EQ(Log::Lines().size(), 1u);
  const std::string& line = Log::Lines()[0];
  EXPECT_NE(line.find(DbPath() + " is damaged"), std::string::npos) << line;
  EXPECT_NE(line.find(DbPath() + ".corrupt-2"), std::string::npos) << line;
  EXPECT_NE(line.find(kept ? "kept the " + std::to_string(kept) + " settings that could still be read"
                           : std::string("started with fresh settings")),
            std::string::npos)
      << line;
  EXPECT_LT(line.size(), 400u) << "one line of reasonable length";
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;

  EXPECT_EQ(ReadFile(DbPath() + ".corrupt-1"), "earlier");
  EXPECT_TRUE(ReadFile(DbPath() + ".corrupt-2") == original)
      << "moved-aside bytes differ from the damaged file";
  EXPECT_EQ(OpenSqliteStore(DbPath())->GetInt("volume", 1), 0);
  EXPECT_EQ(Log::Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore,
                         testing::Values(Damage{"GarbageBytes", GarbageBytes},
                                         Damage{"OtherAppDatabase", OtherAppDatabase},
                                         Damage{"WrongColumns", WrongColumns},
                                         Damage{"DamagedTablePage", DamagedTablePage},
                                         Damage{"DamagedTableLeaf", DamagedTableLeaf, Damage::Some},
                                         Damage{"DamagedIndexPage", DamagedIndexPage, Damage::All}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, EmptyFileIsAFreshStore) {
  // SQLite takes a zero-length file as an empty database, so this is not damage.
  WriteFile(DbPath(), "");
  auto store = OpenSqliteStore(DbPath());
  store->SetInt("level", 1);
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_FALSE(fs::exists(DbPath() + ".corrupt-1"));
}

TEST_F(SqliteStoreTest, UnwritableDirectoryFallsBackToMemoryWithOneMessage) {
  // A regular file where a directory should be: no directory can be made below it, even for root.
  WriteFile(dir / "blocker", "x");
  StoreOptions options;
  options.dataDir = dir / "blocker/carchain";
  auto store = OpenSettingsStore(options);

  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find(dir / "blocker/carchain"), std::string::npos) << Log::Lines()[0];
  EXPECT_NE(Log::Lines()[0].find("will not be saved"), std::string::npos) << Log::Lines()[0];
  // An empty location means that no file stands behind the store; values still work for the
  // session.
  EXPECT_EQ(store->Location(), "");
  store->SetInt("coinCount", 20);
  EXPECT_EQ(store->GetInt("coinCount"), 20);
  EXPECT_EQ(ReadFile(dir / "blocker"), "x");
}

TEST_F(SqliteStoreTest, FileThatCannotBeOpenedIsLeftAlone) {
  // A directory in the file's place cannot be opened as a database; it is not damaged data, so it stays put.
  fs::create_directory(DbPath());
  auto store = OpenSqliteStore(DbPath());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find(DbPath()), std::string::npos) << Log::Lines()[0];
  EXPECT_EQ(store->Location(), "");
  EXPECT_TRUE(fs::is_directory(DbPath()));
  EXPECT_FALSE(fs::exists(DbPath() + ".corrupt-1"));
}

// A device or a pipe is no store: nothing is opened, nothing made beside it, and the game plays on in memory.
TEST_F(SqliteStoreTest, AStoreThatIsNotAFileIsRefusedByName) {
  ASSERT_EQ(::mkfifo(DbPath().c_str(), 0600), 0);
  auto store = OpenSqliteStore(DbPath());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find(DbPath() + " (it is not a regular file"), std::string::npos)
      << Log::Lines()[0];
  EXPECT_EQ(store->Location(), "");
  store->SetInt("coinCount", 5);
  EXPECT_EQ(store->GetInt("coinCount"), 5);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(SqliteStoreTest, FreshOptionTouchesNoFile) {
  StoreOptions options;
  options.fresh = true;
  // Names a real directory, so a store that ignored fresh would leave a file where the last check
  // looks.
  options.dataDir = dir.Path();
  auto store = OpenSettingsStore(options);
  store->SetInt("volume", 0);
  EXPECT_EQ(store->Location(), "");
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST_F(SqliteStoreTest, DataDirIsCreatedAndHoldsTheStore) {
  StoreOptions options;
  // Both a and a/b are missing, so parent directories have to be created as well.
  options.dataDir = dir / "a/b";
  {
    auto store = OpenSettingsStore(options);
    EXPECT_EQ(store->Location(), dir / "a/b/carchain.db");
    store->SetInt("level", 4);
  }
  EXPECT_EQ(OpenSettingsStore(options)->GetInt("level"), 4);
  // dataDir is still set, which shows that storePath wins over it.
  options.storePath = dir / "other.db";
  EXPECT_EQ(OpenSettingsStore(options)->Location(), dir / "other.db");
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv may invalidate the pointer getenv returned. A null
    // value means the variable is to be cleared.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Just the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  // Empty when the variable was not set, so the destructor clears it again instead of setting it
  // to "".
  std::optional<std::string> old_;
};

TEST_F(SqliteStoreTest, DefaultDataDirFollowsXdgThenHome) {
  const std::string homeDir = dir / "home";
  ScopedEnv home("HOME", homeDir.c_str());
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  // An absolute XDG_DATA_HOME wins; an unset, empty or relative one is passed over in favour of
  // HOME.
  const std::vector<Case> cases = {{dir / "xdg", dir / "xdg/carchain"},
                                   {std::nullopt, dir / "home/.local/share/carchain"},
                                   {"", dir / "home/.local/share/carchain"},
                                   {"relative/path", dir / "home/.local/share/carchain"}};
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    SCOPED_TRACE(c.xdg.value_or("(unset)"));
    EXPECT_EQ(DefaultDataDir(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
    EXPECT_EQ(StorePathFor({}), c.expected + "/carchain.db");
    EXPECT_EQ(DataDirFor({}), c.expected);
  }
  StoreOptions fresh;
  fresh.fresh = true;
  EXPECT_EQ(StorePathFor(fresh), "");
  EXPECT_EQ(DataDirFor(fresh), "");
  // An explicit dataDir is still honoured, and created, with fresh set.
  fresh.dataDir = dir / "d";
  EXPECT_EQ(DataDirFor(fresh), dir / "d");
  EXPECT_TRUE(fs::is_directory(dir / "d"));
}

// Opens the store at path in a child process that cannot write what a plain user cannot (root gives up its
// rights first: permission bits do not stop root), writes one value, and reports what it saw.
struct UnwritableView {
  // The -1 values remain if the child's report cannot be parsed, so the caller's checks fail.
  int coinCount = -1;
  int level = -1;
  std::string location;
  std::vector<std::string> log;
};
// The child has its own copy of memory, so its log and any failed check would be lost to the
// parent. It sends what it saw through a pipe as JSON instead.
UnwritableView OpenWithoutWriteRights(const std::string& path) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The group goes first, because a process that has given up root may no longer change it. The
    // exit code makes the parent's status check fail.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    // Drops lines copied from the parent by fork, so the report holds the child's own.
    Log::Clear();
    auto store = OpenSqliteStore(path);
    store->SetInt("coinCount", 999);
    nlohmann::json seen = {{"coinCount", store->GetInt("coinCount", -1)},
                           {"level", store->GetInt("level", -1)},
                           {"location", store->Location()},
                           {"log", Log::Lines()}};
    const std::string text = seen.dump();
    (void)!write(fds[1], text.data(), text.size());
    // Returning would run the rest of the test, and the fixture's clean-up, a second time in the
    // child.
    _exit(0);
  }
  // read reports the end only once every write end is closed; keeping this one open would hang the
  // loop below.
  close(fds[1]);
  std::string text;
  char buffer[4096];
  // Drained before waitpid, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // With exceptions off, bad text yields a discarded value, which is_object() rejects.
  const nlohmann::json seen = nlohmann::json::parse(text, nullptr, false);
  if (!seen.is_object()) return {};
  return {seen["coinCount"], seen["level"], seen["location"], seen["log"]};
}

// A table with a column the game does not know (a later version's) is the game's own: it opens as ever.
TEST_F(SqliteStoreTest, ASettingsTableWithAnExtraColumnIsKept) {
  Exec(DbPath(),
       "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value, changed INTEGER DEFAULT 0);"
       "INSERT INTO settings (key, value, changed) VALUES ('coinCount', 340, 5), ('AiName', 'Mia', 6);");
  {
    auto store = OpenSqliteStore(DbPath());
    EXPECT_EQ(store->ToJson(), (nlohmann::json{{"coinCount", 340}, {"AiName", "Mia"}}));
    store->SetInt("coinCount", 360);
  }
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
  EXPECT_FALSE(fs::exists(DbPath() + ".corrupt-1"));
  EXPECT_EQ(QueryOne(DbPath(), "SELECT value || ',' || changed FROM settings WHERE key = 'coinCount'"),
            "360,5");
}

// A store another program holds locked cannot be written: the saved progress still shows, read from a copy.
TEST_F(SqliteStoreTest, AStoreAnotherProgramHoldsLockedStillShowsTheSavedProgress) {
  {
    auto store = OpenSqliteStore(DbPath());
    store->SetInt("coinCount", 120);
    store->SetInt("level", 7);
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
  // The holder commits a level of its own (into the log, which only it can fold into the file) and keeps
  // the file locked.
  ASSERT_EQ(sqlite3_exec(holder,
                         "PRAGMA locking_mode = EXCLUSIVE; UPDATE settings SET value = 8 WHERE key = 'level';"
                         "BEGIN EXCLUSIVE;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    auto store = OpenSqliteStore(DbPath());
    EXPECT_EQ(store->GetInt("coinCount"), 120);
    EXPECT_EQ(store->GetInt("level"), 8);
    EXPECT_EQ(store->Location(), DbPath());
    store->SetInt("coinCount", 130);
    EXPECT_EQ(store->GetInt("coinCount"), 130);
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(
      Log::Lines()[0].find(DbPath() + " cannot be written (database is locked); the saved progress shows"),
      std::string::npos)
      << Log::Lines()[0];
  EXPECT_EQ(QueryOne(DbPath(), "SELECT value FROM settings WHERE key = 'coinCount'"), "120");
}

// A disk that fills during play: the saved progress showed, and the values written since stay for the
// session; one line says saving stopped. A file-size limit stands in for the full disk.
TEST_F(SqliteStoreTest, AFullDiskKeepsTheSessionGoingAndSaysSoOnce) {
  {
    auto store = OpenSqliteStore(DbPath());
    store->SetInt("level", 7);
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    Log::Clear();
    auto store = OpenSqliteStore(DbPath());
    const bool sawLevel = store->GetInt("level") == 7;
    for (int i = 0; i < 200; ++i) store->SetString("filler" + std::to_string(i), std::string(1000, 'f'));
    const bool kept = store->GetString("filler199") == std::string(1000, 'f');
    const bool oneLine =
        Log::Lines().size() == 1 && Log::Lines()[0].find("Cannot save settings to " + DbPath()) == 0;
    _exit(sawLevel && kept && oneLine ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(OpenSqliteStore(DbPath())->GetInt("level"), 7) << "what was saved before stays saved";
}

// A store that cannot be written shows the saved progress, says once that changes will not be kept, and keeps
// a change in memory for the session; the file is untouched.
TEST_F(SqliteStoreTest, AStoreThatCannotBeWrittenStillShowsTheSavedProgress) {
  struct Case {
    const char* what;
    fs::perms file;
    fs::perms folder;
    // The progress is only in the write-ahead log, left over by a game that was killed, and the log's index
    // (the -shm file) is gone: in a read-only folder it cannot be made again beside the file.
    bool onlyInALeftOverLog = false;
  };
  const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms x = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Case cases[] = {
      {"read-only file", r, r | x | fs::perms::owner_write},
      {"read-only folder", r | fs::perms::owner_write, r | x},
      {"read-only folder, progress in a left-over log", r | fs::perms::owner_write, r | x, true},
      {"read-only file and folder, progress in a left-over log", r, r | x, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "data");
    fs::create_directory(dir / "data");
    const std::string path = dir / "data/carchain.db";
    if (c.onlyInALeftOverLog) {
      OpenSqliteStore(path)->SetInt("coinCount", 1);
      const pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        auto store = OpenSqliteStore(path);
        store->SetInt("coinCount", 120);
        store->SetInt("level", 7);
        raise(SIGKILL);  // before the store could fold its log into the file
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status));
      ASSERT_GT(fs::file_size(path + "-wal"), 0u);
      ASSERT_TRUE(fs::remove(path + "-shm"));
    } else {
      auto store = OpenSqliteStore(path);
      store->SetInt("coinCount", 120);
      store->SetInt("level", 7);
    }
    fs::permissions(dir.Path(), r | x | fs::perms::owner_write);
    fs::permissions(path, c.file);
    fs::permissions(dir / "data", c.folder);

    const UnwritableView view = OpenWithoutWriteRights(path);
    EXPECT_EQ(view.coinCount, 999) << "a change holds for the session";
    EXPECT_EQ(view.level, 7);
    EXPECT_EQ(view.location, path);
    ASSERT_EQ(view.log.size(), 1u);
    EXPECT_NE(view.log[0].find(path), std::string::npos) << view.log[0];
    EXPECT_NE(view.log[0].find("changes will not be kept"), std::string::npos) << view.log[0];

    fs::permissions(dir / "data", fs::perms::owner_all);
    EXPECT_EQ(QueryOne(path, "SELECT value FROM settings WHERE key = 'coinCount'"), "120");
  }
}

}  // namespace
}  // namespace cc
