// The monkey's books against a game that cheats: on a settled level, one value of the game is changed
// behind the monkey's back, and the monkey (checking only, as in a replay) must name the rule it breaks
// within a few frames. An honest send-off keeps the books clean.
#include <gtest/gtest.h>

#include "automation/Monkey.h"
#include "base/VardoSDK.h"
#include "level/SettingsKeys.h"
#include "meta/MetaKeys.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

struct Cheat {
  std::string name;
  std::function<void(LevelSceneKit&)> act;
  std::string invariant;  // "" : the books stay clean
};
void PrintTo(const Cheat& c, std::ostream* os) { *os << c.name; }

class MonkeyBooks : public testing::TestWithParam<Cheat> {};

TEST_P(MonkeyBooks, NameTheRuleAChangeBehindTheirBackBreaks) {
  VardoSDK::Reset();
  LevelSceneKit kit;
  Monkey monkey(kit.world(), 1, /*plays=*/false);
  bool clean = true;
  monkey.BeforeFrame();
  kit.each = [&] {
    clean = clean && monkey.AfterFrame();
    monkey.BeforeFrame();
  };
  kit.WaitSettled();
  ASSERT_TRUE(clean) << monkey.failure();
  GetParam().act(kit);
  kit.StepUntil([&] { return !clean; }, 6);
  if (GetParam().invariant.empty()) {
    EXPECT_TRUE(clean) << monkey.failure();
  } else {
    ASSERT_FALSE(clean) << "not caught";
    EXPECT_NE(monkey.failure().find("invariant '" + GetParam().invariant), std::string::npos)
        << monkey.failure();
  }
}

// A chain the board sends off (three cars of level 1 along the bottom row, one of them an exit), released.
void SendOff(LevelSceneKit& kit) {
  std::vector<int> levels = LevelSceneKit::Filler();
  for (int c : {CellAt(6, 0), CellAt(6, 1), CellAt(6, 2)}) levels[c] = 1;
  kit.SetLevels(levels);
  kit.Chain({CellAt(6, 2), CellAt(6, 1), CellAt(6, 0)});
}

// The shop sells a continue of `sold` moves for 100 coins and the level gets `given`.
void Buy(int sold, int given) {
  SettingsStore& s = SettingsStore::Current();
  s.SetInt(SettingsKeys::kCoinCount, s.GetInt(SettingsKeys::kCoinCount) - 100);
  Log::Write("Bought +" + std::to_string(sold) + " moves for 100 coins");
  LevelGoalManager::instance->remainingMoves += given;
}

INSTANTIATE_TEST_SUITE_P(
    Cheats, MonkeyBooks,
    testing::Values(
        Cheat{"HonestSendOff",
              [](LevelSceneKit& kit) {
                const int moves = LevelGoalManager::instance->remainingMoves;
                SendOff(kit);
                kit.StepUntil([&] { return InputHandler::canControl && !kit.board().resolving(); }, 6);
                EXPECT_EQ(LevelGoalManager::instance->remainingMoves, moves - 1) << "not sent off";
              },
              ""},
        Cheat{"GoalDropsWithoutACar",
              [](LevelSceneKit&) {
                for (int& g : LevelGoalManager::instance->carColorsRequired)
                  if (g > 0) {
                    g -= 1;
                    break;
                  }
              },
              "each goal counts down by exactly the cars of its colour that left"},
        Cheat{"MoveGivenForNothing", [](LevelSceneKit&) { LevelGoalManager::instance->remainingMoves += 1; },
              "moves go up only by a bought continue"},
        Cheat{"EveryGoalMetWithoutCars",
              [](LevelSceneKit&) {
                for (int& g : LevelGoalManager::instance->carColorsRequired) g = 0;
              },
              "each goal counts down by exactly the cars of its colour that left"},
        Cheat{"CoinsWithoutACoin",
              [](LevelSceneKit&) {
                SettingsStore& s = SettingsStore::Current();
                s.SetInt(SettingsKeys::kCoinCount, s.GetInt(SettingsKeys::kCoinCount) + 20);
              },
              "coins change only by 20 per arriving reward coin or the price of a purchase"},
        Cheat{"RankPastTheTop",
              [](LevelSceneKit&) { SettingsStore::Current().SetInt(MetaKeys::kPlayerRank, 0); },
              "the rank is at least 1"},
        Cheat{"SecondStartEvent", [](LevelSceneKit&) { VardoSDK::TrackLevelEvents(LevelEvents::Start, 1); },
              "every analytics start is followed by exactly one complete or fail"},
        Cheat{"EndEventWithoutAnEnd",
              [](LevelSceneKit&) {
                VardoSDK::TrackLevelEvents(LevelEvents::Fail, 1);
                VardoSDK::TrackLevelEvents(LevelEvents::Complete, 1);
              },
              "every analytics start is followed by exactly one complete or fail"},
        // A continue the player bought: its moves and its price are in the books; one more move is not.
        Cheat{"ContinueBought", [](LevelSceneKit&) { Buy(5, 5); }, ""},
        Cheat{"ContinueGivesMoreThanItSold", [](LevelSceneKit&) { Buy(5, 6); }, "moves go"},
        Cheat{"SentOffWithoutAMove",
              [](LevelSceneKit& kit) {
                SendOff(kit);
                LevelGoalManager::instance->remainingMoves += 1;
              },
              "moves go"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cc::test
