// The headless runner as a program: exit statuses, messages naming what is wrong, the state dump, and
// reproducible runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Result {
  int status = -1;
  std::string err;
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    // The process id keeps runs of the same test in other builds (release, sanitizers) apart.
    dir = fs::path(::testing::TempDir()) / ("carchain-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& file) const { return (dir / file).string(); }
  std::string Write(const std::string& file, const std::string& text) const {
    std::ofstream(Path(file)) << text;
    return Path(file);
  }
  static std::string Read(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  nlohmann::json Dump(const std::string& file) const {
    auto j = nlohmann::json::parse(Read(Path(file)), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "dump " << file << " is not JSON";
    return j;
  }
  Result Run(const std::string& args) const {
    std::string errFile = Path("stderr.txt");
    std::string cmd = std::string(CARCHAIN_BINARY) + " " + args + " >/dev/null 2>" + errFile;
    int rc = std::system(cmd.c_str());
    Result r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.err = Read(errFile);
    return r;
  }

  fs::path dir;
};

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

struct BadOption {
  const char* name;
  const char* args;
  const char* mentioned;
};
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
        BadOption{"MonkeyWithFixedFrameTime", "--headless --monkey --dt 0.01",
                  "--dt cannot be used with --monkey"},
        BadOption{"MonkeyWithAScript", "--headless --monkey --replay x.jsonl", "takes no --script"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadLine {
  const char* name;
  std::string line;
  const char* problem;
};
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.name; }

class RunnerBadScript : public RunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(RunnerBadScript, ExitsWithStatus2NamingFileAndLine) {
  std::string script =
      Write("bad.jsonl", std::string("{\"frames\": 2}\n# a comment\n") + GetParam().line + "\n");
  Result r = Run("--headless --script " + script + " --dump " + Path("s.json"));
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find(script + ":3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().problem), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Path("s.json")));  // refused before the game starts
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RunnerBadScript,
    ::testing::Values(BadLine{"NotJson", "{\"wait\": ", "JSON"},
                      BadLine{"UnknownCommand", "{\"jump\": 3}", "jump"},
                      BadLine{"NegativeWait", "{\"wait\": -1}", "wait"},
                      BadLine{"EndlessWait", "{\"wait\": 1e308}", "at most 3600"},
                      BadLine{"EndlessTimeout", "{\"until\": \"idle\", \"timeout\": 1e9}", "at most 3600"},
                      BadLine{"DeepNesting",
                              "{\"set\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                              ":3:40: nested deeper than 32 levels"},
                      BadLine{"TwoCommands", "{\"wait\": 1, \"frames\": 2}", "frames"},
                      BadLine{"UnknownCondition", "{\"until\": \"sunrise\"}", "sunrise"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stored values at the int bounds: every sum saturates (in the sanitizer build an overflow aborts the run).
TEST_F(RunnerTest, StoredValuesAtTheIntBoundsPlayOnWithoutOverflow) {
  Result r =
      Run("--headless --fresh --autoplay --seed 3 --dt 0.02 --max-seconds 90 --set coinCount=2147483647"
          " --set levelNumber=2147483647 --set PlayerRank=-2147483648 --set lastRewardedRank=2147483647"
          " --set PlayerRankReward=2147483647 --dump " +
          Path("s.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  auto s = Dump("s.json");
  EXPECT_EQ(s["settings"]["coinCount"], 2147483647);
  EXPECT_EQ(s["settings"]["levelNumber"], 2147483647);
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
  EXPECT_EQ(s["frame"], 31);
}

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
  Result played =
      Run("--headless --fresh --monkey --seed 7 --max-seconds 40 --set TutorialCompleted=1 --record " + rec +
          " --dump " + Path("played.json"));
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_NE(played.err.find("carchain: monkey: "), std::string::npos) << played.err;
  const std::string text = Read(rec);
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
  EXPECT_EQ(Run(args + "--script " + script).status, 0);
  Result checked = Run(args + "--replay " + script + " --dump " + Path("s.json"));
  EXPECT_EQ(checked.status, 1) << checked.err;
  EXPECT_NE(checked.err.find("monkey: invariant 'coins change only by 20 per arriving reward coin"),
            std::string::npos)
      << checked.err;
  const nlohmann::json state = nlohmann::json::parse(Read(Path("s.json")), nullptr, false);
  const std::string at = "broken at frame " + std::to_string(state["frame"].get<int>()) + ":";
  EXPECT_NE(checked.err.find(at), std::string::npos) << checked.err;
}

TEST_F(RunnerTest, TheLogIsKeptInTheStateAndPrintedOnlyWithVerbose) {
  Result quiet = Run("--headless --autoplay --max-seconds 6 --dump " + Path("quiet.json"));
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  const auto log = Dump("quiet.json")["log"];
  ASSERT_FALSE(log.empty()) << "an automatic game of six seconds logs its moves";

  Result verbose = Run("--headless --verbose --autoplay --max-seconds 6 --dump " + Path("verbose.json"));
  ASSERT_EQ(verbose.status, 0) << verbose.err;
  std::string lines;
  for (const auto& line : log) lines += line.get<std::string>() + "\n";
  EXPECT_EQ(verbose.err, lines);
  EXPECT_EQ(Dump("verbose.json")["log"], log);
}

TEST_F(RunnerTest, VersionPrintsTheReleaseAndExits) {
  const std::string out = Path("version.txt");
  const int rc = std::system((std::string(CARCHAIN_BINARY) + " --version >" + out + " 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  EXPECT_EQ(Read(out), std::string("carchain ") + CARCHAIN_VERSION + "\n");
}

}  // namespace
}  // namespace cc
