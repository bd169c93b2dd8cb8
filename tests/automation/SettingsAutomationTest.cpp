// The player's settings through the program: a game played by taps alone, and reduced motion changing how
// the game looks and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/BinaryRunKit.h"

namespace cc {
namespace {

class SettingsAutomation : public test::BinaryRunKit {
 protected:
  SettingsAutomation() : BinaryRunKit("settings") {}
};

// With chain by tapping on, the automatic player plays the tutorial and then level after level with
// presses and releases only: the session's replay script holds no pointer move at all.
TEST_F(SettingsAutomation, ATapOnlyGameFinishesTheTutorialAndTwoLevels) {
  ASSERT_EQ(Run("--seed 3 --set tapToChain=1 --autoplay --max-seconds 150 --record " + Path("taps.jsonl") +
                " --dump " + Path("end.json")),
            0)
      << std::ifstream(Path("out.txt")).rdbuf();
  nlohmann::json end = Dump("end.json");
  ASSERT_FALSE(end.is_discarded());
  EXPECT_EQ(end["settings"]["TutorialCompleted"], 1);
  EXPECT_GE(end["settings"]["levelNumber"].get<int>(), 3) << "two levels won after the tutorial's";
  std::ifstream script(Path("taps.jsonl"));
  int downs = 0, ups = 0;
  for (std::string line; std::getline(script, line);) {
    if (line.empty() || line[0] == '#') continue;
    nlohmann::json c = nlohmann::json::parse(line);
    if (!c.contains("pointer")) continue;
    ASSERT_FALSE(c["pointer"].contains("move")) << line;
    downs += c["pointer"].contains("down");
    ups += c["pointer"].contains("up");
  }
  EXPECT_GT(downs, 20);
  EXPECT_EQ(downs, ups);
}

// Everything but how it looks: the same seed and play give the same state with reduced motion as without,
// but for the setting itself.
TEST_F(SettingsAutomation, ReducedMotionChangesTheLooksAndNotTheGame) {
  for (const char* rm : {"0", "1"})
    ASSERT_EQ(Run(std::string("--seed 5 --autoplay --max-seconds 150 --set reducedMotion=") + rm +
                  " --dump " + Path(std::string("rm") + rm + ".json")),
              0);
  nlohmann::json calm = Dump("rm1.json"), full = Dump("rm0.json");
  ASSERT_FALSE(calm.is_discarded() || full.is_discarded());
  EXPECT_EQ(calm["settings"]["reducedMotion"], 1);
  EXPECT_EQ(calm["settingsPanel"]["reducedMotion"], true);
  for (nlohmann::json* s : {&calm, &full}) {
    (*s)["settings"].erase("reducedMotion");
    (*s)["settingsPanel"].erase("reducedMotion");
  }
  EXPECT_GE(full["totals"]["sounds"].value("carMetalImpactSounds[0]", 0) +
                full["totals"]["sounds"].value("wrongCarSelectionSound", 0),
            1)
      << "the run has bumps or refusals to calm";
  EXPECT_EQ(calm, full) << nlohmann::json::diff(full, calm).dump(1);
}

}  // namespace
}  // namespace cc
