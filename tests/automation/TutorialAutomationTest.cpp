// The tutorial through the program's automation interface: its state section, the step condition, the
// tap-to-continue control, and the automatic player finishing it on a fresh store.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/BinaryRunKit.h"

namespace cc {
namespace {

class TutorialAutomation : public test::BinaryRunKit {
 protected:
  TutorialAutomation() : BinaryRunKit("tutorial") {}
};

// Finds a control by name in a dumped state, or gives null when the name is not listed. The
// pointer leads into the caller's state, so that object must outlive it; a temporary dump passed
// here would leave it dangling.
const nlohmann::json* Control(const nlohmann::json& state, const std::string& name) {
  for (const auto& c : state["controls"])
    if (c["name"] == name) return &c;
  return nullptr;
}

TEST_F(TutorialAutomation, AScriptTapsThroughTheStepsAndPlaysTheGuidedChain) {
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before Run starts the program that reads it. The dumps are taken half a second into step 0,
  // 2.5 seconds later, right after the chain, when control returns, and in step 2.
  std::ofstream(Path("s.jsonl")) << "{\"until\": \"step=0\", \"timeout\": 5}\n"
                                    "{\"wait\": 0.5}\n"
                                 << "{\"dump\": \"" << Path("typing.json") << "\"}\n"
                                 << "{\"wait\": 2.5}\n"
                                    "{\"dump\": \""
                                 << Path("typed.json") << "\"}\n"
                                 << "{\"tap\": \"tapToContinue\"}\n"
                                    "{\"until\": \"step=1\", \"timeout\": 1}\n"
                                    "{\"until\": \"control\", \"timeout\": 1}\n"
                                    "{\"chain\": [13, 7, 1]}\n"
                                    "{\"dump\": \""
                                 << Path("released.json") << "\"}\n"
                                 << "{\"until\": \"control\", \"timeout\": 15}\n"
                                    "{\"dump\": \""
                                 << Path("played.json")
                                 << "\"}\n"
                                    "{\"until\": \"step=2\", \"timeout\": 15}\n"
                                    "{\"wait\": 0.2}\n"
                                    "{\"dump\": \""
                                 << Path("step2.json") << "\"}\n";
  ASSERT_EQ(Run("--script " + Path("s.jsonl")), 0) << std::ifstream(Path("out.txt")).rdbuf();

  nlohmann::json typing = Dump("typing.json"), typed = Dump("typed.json"), step2 = Dump("step2.json");
  // A dump that could not be parsed is discarded; stopping here keeps the lookups below from
  // indexing into one.
  ASSERT_FALSE(typing.is_discarded() || typed.is_discarded() || step2.is_discarded());
  EXPECT_EQ(typing["tutorial"]["isTutorialActive"], true);
  EXPECT_EQ(typing["tutorial"]["currentIndex"], 0);
  const std::string partial = typing["tutorial"]["tutorialText"];
  // Half a second into the step the text must be a beginning of the line and shorter than the
  // whole, which shows that it is still being typed.
  EXPECT_EQ(partial.rfind("Hey, it", 0), 0u) << partial;
  EXPECT_LT(partial.size(), std::string("Hey, it's Tovi!\nI'll guide you to\n clear the car chaos.").size());
  const nlohmann::json* tap = Control(typing, "tapToContinue");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ((*tap)["visible"], true);
  EXPECT_EQ((*tap)["interactable"], true) << "a tap while the line types completes it";

  EXPECT_EQ(typed["tutorial"]["tutorialText"], "Hey, it's Tovi!\nI'll guide you to\n clear the car chaos.");
  EXPECT_EQ((*Control(typed, "tapToContinue"))["interactable"], true);
  // Even with the line complete the board stays shut; the script has to tap and reach step 1
  // before it waits for control and plays its chain.
  EXPECT_EQ(typed["canControl"], false);

  // The chain command ends once its release is read: the move is spent and the gate shut while it plays
  // out, so `until control` waits for the cars to leave.
  nlohmann::json released = Dump("released.json"), played = Dump("played.json");
  ASSERT_FALSE(released.is_discarded() || played.is_discarded());
  EXPECT_EQ(released["level"]["remainingMoves"], typed["level"]["remainingMoves"].get<int>() - 1);
  EXPECT_EQ(released["canControl"], false);
  // Had the wait for control passed at once, the two dumps would carry nearly the same time; more
  // than half a second between them shows that it held.
  EXPECT_GT(played["time"].get<double>(), released["time"].get<double>() + 0.5);

  EXPECT_EQ(step2["tutorial"]["currentIndex"], 2);
  EXPECT_EQ(step2["canControl"], false);
  // The key is absent, not 0, while the tutorial is still at step 2.
  EXPECT_FALSE(step2["settings"].contains("TutorialCompleted"));
}

TEST_F(TutorialAutomation, TheAutomaticPlayerFinishesTheTutorialOnAFreshStore) {
  // No setting is passed, so the player has to get through the tutorial itself, and the flag in
  // the final dump must come from this run.
  ASSERT_EQ(Run("--autoplay --max-seconds 20 --dump " + Path("end.json")), 0);
  nlohmann::json end = Dump("end.json");
  ASSERT_FALSE(end.is_discarded());
  EXPECT_EQ(end["settings"]["TutorialCompleted"], 1);
  // The flag alone would not show a player that got stuck for a while, so no line of the dumped
  // log may report a missing chain.
  for (const auto& line : end["log"])
    EXPECT_EQ(line.get<std::string>().find("autoplay: no chain"), std::string::npos);
}

TEST_F(TutorialAutomation, AFinishedTutorialKeepsItsControlHidden) {
  std::ofstream(Path("s.jsonl")) << "{\"wait\": 2.5}\n"
                                    "{\"dump\": \""
                                 << Path("d.json") << "\"}\n";
  // Setting the flag on the command line starts the program as if the tutorial had been finished
  // earlier.
  ASSERT_EQ(Run("--set TutorialCompleted=1 --script " + Path("s.jsonl")), 0);
  nlohmann::json d = Dump("d.json");
  EXPECT_EQ(d["tutorial"]["isTutorialActive"], false);
  const nlohmann::json* tap = Control(d, "tapToContinue");
  // A hidden control is still listed in the state: it must be found first, and only then be seen
  // to be invisible.
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ((*tap)["visible"], false);
}

}  // namespace
}  // namespace cc
