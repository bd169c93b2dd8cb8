// The headless runner as a program: exit statuses, messages naming what is wrong, the state dump, and
// reproducible runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace cc {
namespace {

namespace fs = std::filesystem;

// The status stays -1 unless the shell that ran the program exited normally, and no test expects
// -1, so such a run fails its status check.
struct Result {
  int status = -1;
  std::string err;
};

// Gives each test a folder of its own for scripts, dumps and captured error output. Run blocks
// until the program has ended, so a test can read the files straight afterwards.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in both names, as in "Options/RunnerBadOption" and
    // "ExitsWithStatus2AndNamesTheProblem/Unknown". Left in, they would turn the one folder name
    // into several nested folders.
    for (char& ch : name)
      if (ch == '/') ch = '_';
    // The process id keeps runs of the same test in other builds (release, sanitizers) apart.
    dir = fs::path(::testing::TempDir()) / ("carchain-" + name + "-" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by an earlier run that was cut short may bear the
    // same name. Its old dumps must not pass for new ones.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& file) const { return (dir / file).string(); }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. An existing file of that name is replaced, which lets loops reuse
  // one script name.
  std::string Write(const std::string& file, const std::string& text) const {
    std::ofstream(Path(file)) << text;
    return Path(file);
  }
  // A file that cannot be opened reads as an empty string, which Dump then reports as not being
  // JSON.
  static std::string Read(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  nlohmann::json Dump(const std::string& file) const {
    // With exceptions turned off, bad input gives a discarded value, so a missing or cut-off dump
    // shows up as a failed expectation that names the file instead of as a JSON exception.
    auto j = nlohmann::json::parse(Read(Path(file)), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "dump " << file << " is not JSON";
    return j;
  }
  // Runs the game with args; shellPrefix comes first on the shell's line (a ulimit, say).
  Result Run(const std::string& args, const std::string& shellPrefix = "") const {
    std::string errFile = Path("stderr.txt");
    // Standard output is thrown away and standard error goes to one file, which the shell empties
    // at the start of each run. So err holds only the messages of the latest run.
    std::string cmd = shellPrefix + std::string(CARCHAIN_BINARY) + " " + args + " >/dev/null 2>" + errFile;
    int rc = std::system(cmd.c_str());
    Result r;
    // std::system returns a wait status, not an exit code, so the code has to be unpacked before
    // it can be compared with 0, 1 or 2.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.err = Read(errFile);
    return r;
  }

  fs::path dir;
};

// Without --dt a frame lasts 1/120 s, so one second is 120 frames; at 0.02 s it is 1 / 0.02 = 50.
TEST_F(RunnerTest, OneSecondHeadlessRunEndsAtFrame120) {
  Result r = Run("--headless --max-seconds 1 --dump " + Path("s.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  auto s = Dump("s.json");
  EXPECT_EQ(s["frame"], 120);
  EXPECT_EQ(s["time"], 1.0);
  r = Run("--headless --dt 0.02 --max-seconds 1 --dump " + Path("s.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Dump("s.json")["frame"], 50);
}

// The wait takes 0.5 * 120 = 60 frames and the three single frames bring the end to 63. At 0.02 s
// per frame the same script gives 0.5 / 0.02 = 25 and then 28. The comment and the empty line in
// the script cost no frames.
TEST_F(RunnerTest, ScriptWaitsAndFramesAdvanceTheClockByTheFrameTime) {
  std::string script = Write("run.jsonl",
                             "# half a second, then three frames\n"
                             "{\"wait\": 0.5}\n"
                             "\n"
                             "{\"dump\": \"" +
                                 Path("mid.json") + "\"}\n{\"frames\": 3}\n");
  Result r = Run("--headless --script " + script + " --dump " + Path("end.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Dump("mid.json")["frame"], 60);
  EXPECT_EQ(Dump("end.json")["frame"], 63);
  r = Run("--headless --dt 0.02 --script " + script + " --dump " + Path("end.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Dump("mid.json")["frame"], 25);
  EXPECT_EQ(Dump("end.json")["frame"], 28);
}

// A paused game lets the script's frames pass but no game time: the state says paused and stands still,
// the output is suspended, and after the resume the game runs on from the same time.
TEST_F(RunnerTest, APausedGameStandsStillUntilTheScriptResumesIt) {
  std::string script = Write("pause.jsonl",
                             "{\"wait\": 0.5}\n{\"pause\": true}\n{\"frames\": 240}\n"
                             "{\"dump\": \"" +
                                 Path("paused.json") + "\"}\n{\"resume\": true}\n{\"frames\": 3}\n");
  Result r = Run("--headless --fresh --script " + script + " --dump " + Path("end.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  auto paused = Dump("paused.json"), end = Dump("end.json");
  EXPECT_EQ(paused["paused"], true);
  EXPECT_EQ(paused["audioSuspended"], true);
  // The 240 frames passed while paused are not counted: the state stays at the 60 frames of the
  // first half second, and the three frames after the resume make 63, not 303.
  EXPECT_EQ(paused["frame"], 60);
  EXPECT_EQ(paused["time"], 0.5);
  EXPECT_EQ(end["paused"], false);
  EXPECT_EQ(end["audioSuspended"], false);
  EXPECT_EQ(end["frame"], 63);
}

// One refused command line. The name becomes the last part of the test's name, so it must be
// unique and made of letters and digits; mentioned is a piece of text that the error output has to
// contain.
struct BadOption {
  const char* name;
  const char* args;
  const char* mentioned;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes, here pointer values that say nothing to a reader.
void PrintTo(const BadOption& b, std::ostream* os) { *os << b.name; }

class RunnerBadOption : public RunnerTest, public ::testing::WithParamInterface<BadOption> {};

TEST_P(RunnerBadOption, ExitsWithStatus2AndNamesTheProblem) {
  Result r = Run(GetParam().args);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find(GetParam().mentioned), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, RunnerBadOption,
    ::testing::Values(
        BadOption{"Unknown", "--headless --bogus", "--bogus"},
        BadOption{"MissingValue", "--headless --max-seconds", "--max-seconds"},
        BadOption{"ZeroFrameTime", "--headless --dt 0", "--dt"},
        BadOption{"TinyFrameTime", "--headless --dt 1e-30", "from 0.001 to 1"},
        BadOption{"EndlessRun", "--headless --max-seconds 1e30", "from 0 to 1000000"},
        BadOption{"NegativeSeed", "--headless --seed -1", "--seed"},
        BadOption{"TinyScreen", "--headless --size 10x10", "--size"},
        BadOption{"MissingScript", "--headless --script /nonexistent/x.jsonl", "/nonexistent/x.jsonl"},
        BadOption{"EndlessScript", "--headless --script /dev/zero", "/dev/zero: it is not a regular file"},
        BadOption{"FolderScript", "--headless --script /tmp", "/tmp: it is not a regular file"},
        BadOption{"MonkeyWithFixedFrameTime", "--headless --monkey --dt 0.01",
                  "--dt cannot be used with --monkey"},
        BadOption{"MonkeyWithAScript", "--headless --monkey --replay x.jsonl", "takes no --script"}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused script line. The line is a std::string because the nesting case builds 200,000
// brackets at run time; problem is a piece of the expected message.
struct BadLine {
  const char* name;
  std::string line;
  const char* problem;
};
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.name; }

class RunnerBadScript : public RunnerTest, public ::testing::WithParamInterface<BadLine> {};

// The bad line always comes third, after a good command and a comment, so the expected ":3" also
// proves that comment lines are counted. The good command ahead of it must not run either, since
// the whole script is checked first.
TEST_P(RunnerBadScript, ExitsWithStatus2NamingFileAndLine) {
  std::string script =
      Write("bad.jsonl", std::string("{\"frames\": 2}\n# a comment\n") + GetParam().line + "\n");
  Result r = Run("--headless --script " + script + " --dump " + Path("s.json"));
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find(script + ":3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().problem), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Path("s.json")));  // refused before the game starts
}

// In the nesting case the column can be worked out: the text before the first bracket takes 8
// columns and its brace is level 1, so the bracket in column 9 opens level 2 and the one in column
// 40 opens level 33, the first beyond 32. The cell 4294967296 is 2^32, which would turn into cell
// 0 if it were cut to 32 bits before the range check.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunnerBadScript,
    ::testing::Values(
        BadLine{"NotJson", "{\"wait\": ", "JSON"}, BadLine{"UnknownCommand", "{\"jump\": 3}", "jump"},
        BadLine{"NegativeWait", "{\"wait\": -1}", "wait"},
        BadLine{"EndlessWait", "{\"wait\": 1e308}", "at most 3600"},
        BadLine{"EndlessTimeout", "{\"until\": \"idle\", \"timeout\": 1e9}", "at most 3600"},
        BadLine{"DeepNesting", "{\"set\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                ":3:40: nested deeper than 32 levels"},
        BadLine{"TwoCommands", "{\"wait\": 1, \"frames\": 2}", "frames"},
        BadLine{"UnknownCondition", "{\"until\": \"sunrise\"}", "sunrise"},
        BadLine{"TinyFrameTime", "{\"dt\": 1e-30}", "\"dt\" needs a frame time in seconds from 0.001 to 1"},
        BadLine{"CellBeyond32Bits", "{\"press\": 4294967296}", "from 0 to 65535"},
        BadLine{"FarPointer", "{\"pointer\": {\"down\": [1e300, 5]}}", "from -100000 to 100000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Waiting for game time that the script's own pause holds still would never end.
TEST_F(RunnerTest, WaitingWhileThePauseHoldsFailsNamingTheLine) {
  // Both kinds of waiting are tried, for a length of time and for a condition. They end with
  // status 2, as a mistake in the script, not with the 1 of a condition that was given its time
  // and not met.
  for (const char* wait : {"{\"wait\": 1}", "{\"until\": \"result\"}"}) {
    std::string script = Write("stuck.jsonl", std::string("{\"pause\": true}\n") + wait + "\n");
    Result r = Run("--headless --fresh --script " + script);
    EXPECT_EQ(r.status, 2) << wait << r.err;
    EXPECT_NE(r.err.find(script + ":2: the game is paused"), std::string::npos) << r.err;
  }
}

// Stored values at the int bounds: every sum saturates (in the sanitizer build an overflow aborts the run).
TEST_F(RunnerTest, StoredValuesAtTheIntBoundsPlayOnWithoutOverflow) {
  Result r =
      Run("--headless --fresh --autoplay --seed 3 --dt 0.02 --max-seconds 90 --set coinCount=2147483647"
          " --set levelNumber=2147483647 --set PlayerRank=-2147483648 --set lastRewardedRank=2147483647"
          " --set PlayerRankReward=2147483647 --dump " +
          Path("s.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  auto s = Dump("s.json");
  // Both values start at the largest int, so a saturating sum leaves them where they are, while a
  // wrapped one would come out negative.
  EXPECT_EQ(s["settings"]["coinCount"], 2147483647);
  EXPECT_EQ(s["settings"]["levelNumber"], 2147483647);
  // A key that is absent counts as 0, so a single ended level of either kind is enough.
  EXPECT_GT(s["totals"]["analytics"].value("complete", 0) + s["totals"]["analytics"].value("fail", 0), 0)
      << "a level ended, so the sums were made";
}

TEST_F(RunnerTest, AnUnmetUntilExitsWithStatus1NamingLineAndCondition) {
  std::string script =
      Write("until.jsonl",
            "{\"frames\": 1}\n{\"until\": \"log=never written\", \"timeout\": 0.25}\n{\"frames\": 9}\n");
  Result r = Run("--headless --script " + script + " --dump " + Path("s.json"));
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(script + ":2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("log=never written"), std::string::npos) << r.err;
  auto s = Dump("s.json");  // the dump is still written, at the moment of failure
  // One frame, then the timeout of 0.25 s at 120 frames a second, gives 1 + 30 = 31. The nine
  // frames of the third line are never run.
  EXPECT_EQ(s["frame"], 31);
}

// A script that fails as it runs says where and why in an error line, and the line is in the log as well.
TEST_F(RunnerTest, AScriptFailingAsItRunsWritesOneErrorLineNamingItsLine) {
  // Each command is well formed and passes the check made before the game starts, so it fails only
  // when its turn comes. Cell 65535, for example, is the top of the accepted range but is not on
  // this board. That counts as a script mistake with status 2, while a missing control or an unmet
  // condition gives 1.
  const struct {
    const char* command;
    int status;
    const char* problem;
  } cases[] = {
      {R"({"press": 65535})", 2, "there is no cell 65535 on this board"},
      {R"({"tap": "noSuchButton"})", 1, "no visible control named 'noSuchButton'"},
      {R"({"until": "result", "timeout": 0.1})", 1, "condition 'result' was not met within 0.1 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string script = Write("fails.jsonl", std::string("{\"frames\": 1}\n") + c.command + "\n");
    Result r = Run("--headless --fresh --script " + script + " --dump " + Path("s.json"));
    EXPECT_EQ(r.status, c.status) << r.err;
    const std::string line = "carchain: " + script + ":2: " + c.problem;
    // Comparing the whole error output, not searching in it, also rules out a second message. The
    // log entry checked below is the same text without the newline.
    EXPECT_EQ(r.err, line + "\n");
    const auto log = Dump("s.json")["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << log;
  }
}

// At 0.0125 s per frame the wait of 0.3 s takes 24 frames, so the end is 5 + 24 + 2 = 31; the
// pointer commands take no frame of their own. The two dumps are compared as text, so even the
// order and the formatting of the values must agree.
TEST_F(RunnerTest, TheSameSeedScriptAndFrameTimeGiveTheSameDump) {
  std::string script = Write("same.jsonl",
                             "{\"frames\": 5}\n{\"pointer\": {\"down\": [100, 200]}}\n{\"wait\": 0.3}\n"
                             "{\"pointer\": {\"up\": true}}\n{\"frames\": 2}\n");
  std::string args = "--headless --seed 1234 --dt 0.0125 --script " + script + " --dump ";
  ASSERT_EQ(Run(args + Path("a.json")).status, 0);
  ASSERT_EQ(Run(args + Path("b.json")).status, 0);
  EXPECT_EQ(Read(Path("a.json")), Read(Path("b.json")));
  EXPECT_EQ(Dump("a.json")["frame"], 31);
}

TEST_F(RunnerTest, ARecordedMonkeySessionReplaysToTheSameState) {
  // A careless finger at changing frame times, recorded; its header names the command that replays it.
  const std::string rec = Path("session.jsonl");
  // No --dt is given, because --monkey refuses a fixed frame time and varies it itself.
  Result played =
      Run("--headless --fresh --monkey --seed 7 --max-seconds 40 --set TutorialCompleted=1 --record " + rec +
          " --dump " + Path("played.json"));
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_NE(played.err.find("carchain: monkey: "), std::string::npos) << played.err;
  const std::string text = Read(rec);
  // The header keeps what shapes the starting state, namely the seed, the setting and the screen
  // size, which is written out although this run did not pass it. The options that only drove or
  // recorded the session (--monkey, --max-seconds, --record and --dump) are left out.
  const std::string header =
      "# carchain --headless --fresh --seed 7 --set TutorialCompleted=1 --size 1080x2340 --replay "
      "THIS_FILE\n";
  ASSERT_NE(text.find(header), std::string::npos) << text.substr(0, 200);
  EXPECT_NE(text.find("{\"dt\":"), std::string::npos) << "the frame times are part of the replay";

  // Replayed as plain script and with the invariants checked: the same state either way.
  for (const char* how : {" --script ", " --replay "}) {
    Result replayed = Run(std::string("--headless --fresh --seed 7 --set TutorialCompleted=1") + how + rec +
                          " --dump " + Path("replayed.json"));
    ASSERT_EQ(replayed.status, 0) << how << replayed.err;
    EXPECT_EQ(Read(Path("played.json")), Read(Path("replayed.json")))
        << how << "the whole state, not only the frame";
  }
}

TEST_F(RunnerTest, AReplayChecksTheInvariantsAndStopsAtTheFrameOneBreaks) {
  // Coins written by hand in the middle of a level: no reward coin brought them.
  const std::string script = Path("s.jsonl");
  std::ofstream(script) << "{\"until\": \"control\", \"timeout\": 10}\n{\"frames\": 5}\n"
                           "{\"set\": {\"coinCount\": 500}}\n{\"frames\": 5}\n";
  const std::string args = "--headless --fresh --seed 3 --set TutorialCompleted=1 ";
  // The same script passes as a plain --script, which shows that the failure below comes from the
  // checks that --replay adds and not from the script itself.
  EXPECT_EQ(Run(args + "--script " + script).status, 0);
  Result checked = Run(args + "--replay " + script + " --dump " + Path("s.json"));
  EXPECT_EQ(checked.status, 1) << checked.err;
  EXPECT_NE(checked.err.find("monkey: invariant 'coins change only by 20 per arriving reward coin"),
            std::string::npos)
      << checked.err;
  const nlohmann::json state = nlohmann::json::parse(Read(Path("s.json")), nullptr, false);
  // The dump is written at the stop, so its frame must be the one named in the message. Taking the
  // number from the dump avoids fixing in the test how long the wait for control lasts.
  const std::string at = "broken at frame " + std::to_string(state["frame"].get<int>()) + ":";
  EXPECT_NE(checked.err.find(at), std::string::npos) << checked.err;
}

TEST_F(RunnerTest, TheLogIsKeptInTheStateAndPrintedOnlyWithVerbose) {
  Result quiet = Run("--headless --autoplay --max-seconds 6 --dump " + Path("quiet.json"));
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  const auto log = Dump("quiet.json")["log"];
  // An empty log would let the comparison with the verbose output succeed without showing
  // anything, so the test stops here in that case.
  ASSERT_FALSE(log.empty()) << "an automatic game of six seconds logs its moves";

  Result verbose = Run("--headless --verbose --autoplay --max-seconds 6 --dump " + Path("verbose.json"));
  ASSERT_EQ(verbose.status, 0) << verbose.err;
  std::string lines;
  for (const auto& line : log) lines += line.get<std::string>() + "\n";
  // The verbose output must be exactly the kept log, one entry per line with nothing added. It
  // comes from a second run, so this also needs both runs to play alike although neither names a
  // seed.
  EXPECT_EQ(verbose.err, lines);
  EXPECT_EQ(Dump("verbose.json")["log"], log);
}

// An output that cannot be written whole (a full device, a file-size limit, a missing folder) fails the run
// with one line naming the output, the file and the reason; a cut-off file is not left behind.
TEST_F(RunnerTest, AnOutputThatCannotBeWrittenWholeFailsTheRunInOneLine) {
  // The failing dump is the second command, so the message must carry ":2" and the frames after it
  // must not hide the failure.
  const std::string script =
      Write("out.jsonl", "{\"frames\": 2}\n{\"dump\": \"/dev/full\"}\n{\"frames\": 2}\n");
  // The shell prefix runs in the same shell as the game, which inherits the limit. Going over a
  // file-size limit raises SIGXFSZ, which by default kills a process, so the expected status 2
  // also shows that the game outlives the signal and reports the failed write. Writes to /dev/full
  // fail as if the disk had no space.
  const struct {
    const char* what;
    std::string args, shellPrefix, line;
  } cases[] = {
      {"dump onto a full device", "--dump /dev/full", "",
       "carchain: cannot write the dump: /dev/full: cannot be written whole (No space left on device)"},
      {"screenshot onto a full device", "--screenshot /dev/full --size 200x400", "",
       "carchain: cannot write the screenshot: /dev/full: cannot be written whole (No space left on device)"},
      {"a script's dump", "--script " + script, "",
       "carchain: " + script + ":2: cannot write the dump: /dev/full: cannot be written whole"},
      {"replay script", "--record /dev/full", "", "carchain: cannot write the replay script: /dev/full"},
      {"file-size limit", "--dump " + Path("big.json"), "ulimit -f 2; ",
       "carchain: cannot write the dump: " + Path("big.json") + ": cannot be written whole (File too large)"},
      {"missing folder", "--dump " + Path("none/s.json"), "",
       "carchain: cannot write the dump: " + Path("none/s.json") + ": cannot be written (No such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Result r = Run("--headless --fresh --max-seconds 0.1 " + c.args, c.shellPrefix);
    EXPECT_EQ(r.status, 2) << r.err;
    // Searching backwards from position 0 can match only at the very start, so line is a required
    // beginning and the rest of the message is left open.
    EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_FALSE(fs::exists(Path("big.json"))) << "a cut-off dump is removed";
}

TEST_F(RunnerTest, VersionPrintsTheReleaseAndExits) {
  const std::string out = Path("version.txt");
  // Run throws standard output away, and that is where the version is looked for here. Both
  // streams go to one file, so a stray error message would break the exact comparison too.
  const int rc = std::system((std::string(CARCHAIN_BINARY) + " --version >" + out + " 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  EXPECT_EQ(Read(out), std::string("carchain ") + CARCHAIN_VERSION + "\n");
}

}  // namespace
}  // namespace cc
