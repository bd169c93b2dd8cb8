// The settings store across two runs of the program: a value written by one run is read by the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

std::string TempDir() {
  char tmpl[] = "/tmp/carchain-run-XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

int RunGame(const std::string& args) {
  std::string cmd = std::string(CARCHAIN_BINARY) + " --headless " + args + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(StoreAcrossRuns, ASetValueIsThereInTheNextRun) {
  std::string dir = TempDir();
  std::string db = dir + "/X.db", dump = dir + "/s.json";
  ASSERT_EQ(RunGame("--store " + db + " --set coinCount=120 --set AiName=Mia --max-seconds 0.2"), 0);
  ASSERT_EQ(RunGame("--store " + db + " --max-seconds 0.2 --dump " + dump), 0);
  std::ifstream f(dump);
  auto j = nlohmann::json::parse(f, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["settings"]["coinCount"], 120);
  EXPECT_EQ(j["settings"]["AiName"], "Mia");
  std::system(("rm -rf " + dir).c_str());
}

// A rare-character gift unlocks the next face; the next run still has it and, once chosen, shows it on the
// player's ladder row.
TEST(StoreAcrossRuns, AnUnlockedFaceSurvivesARestartAndShowsOnTheLadderRow) {
  std::string dir = TempDir();
  std::string db = dir + "/X.db", dump = dir + "/s.json", script = dir + "/s.jsonl";
  {
    // The climb from 19801 passes the gift at 19800; the cycle stands at its character reward.
    std::ofstream f(script);
    f << R"({"until": "log=Rank Reward : Character", "timeout": 600})"
      << "\n";
  }
  ASSERT_EQ(
      RunGame(
          "--store " + db +
          " --seed 3 --autoplay --set TutorialCompleted=1 --set PlayerRank=19801 --set lastRewardedRank=20000"
          " --set PlayerRankReward=2 --script " +
          script),
      0);
  {
    std::ofstream f(script);
    f << R"({"until": "result", "timeout": 600})"
         "\n"
         R"({"frames": 3})"
         "\n"
         R"({"tap": "facesButton"})"
         "\n"
         R"({"frames": 2})"
         "\n"
         R"({"tap": "faceSlot1"})"
         "\n";
    f << R"({"frames": 2})"
      << "\n"
      << R"({"dump": ")" << dump << R"("})"
      << "\n";
  }
  ASSERT_EQ(RunGame("--store " + db + " --seed 4 --autoplay --script " + script), 0);
  std::ifstream f(dump);
  auto j = nlohmann::json::parse(f, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["settings"]["unlockedFaces"], 2);
  EXPECT_EQ(j["faces"]["chosen"], 1);
  EXPECT_EQ(j["faces"]["sprite"], "avatar_15");
  EXPECT_EQ(j["rank"]["playerFace"], "avatar_15") << "the ladder row shows the chosen face";
  std::system(("rm -rf " + dir).c_str());
}

TEST(StoreAcrossRuns, FreshRunsReadAndWriteNothingOnDisk) {
  std::string dir = TempDir();
  std::string dump = dir + "/s.json";
  ASSERT_EQ(RunGame("--fresh --data-dir " + dir + "/data --set coinCount=5 --max-seconds 0.1"), 0);
  ASSERT_EQ(RunGame("--fresh --data-dir " + dir + "/data --max-seconds 0.1 --dump " + dump), 0);
  std::ifstream f(dump);
  auto j = nlohmann::json::parse(f, nullptr, false);
  // The second run starts from an empty store: the balance is the first-launch 0, not the earlier run's 5.
  EXPECT_EQ(j["settings"]["coinCount"], 0);
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
