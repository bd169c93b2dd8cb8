// What coins buy: "+5 moves" when a level runs out of moves with goals open (bought, declined, refused for
// lack of coins) and the shuffle booster; the buttons are pressed where a finger would press them.
#include <gtest/gtest.h>

#include <optional>

#include "base/Input.h"
#include "level/CoinShop.h"
#include "support/InputGateForTests.h"
#include "support/LevelRun.h"

namespace cc {
namespace {

using test::LevelRun;

// Forty red cars cannot be collected in three moves that are spent without any chain, so the goals
// are still open when the moves run out. The shuffle test also relies on the 3 as its untouched
// move count.
const char* kOneLevel = R"({"levels": [{"totalMovesInLevel": 3, "carColorRequiredRed": 40}]})";

// Gives a control only while it is both visible and interactable, so an empty result means it
// cannot be pressed now, not that it does not exist.
std::optional<Automation::Control> Find(const std::string& name) {
  for (auto& c : Automation::Controls())
    if (c.name == name && c.visible && c.interactable) return c;
  return std::nullopt;
}

// Waits for the control to become pressable, then presses and releases in separate frames so the
// game sees both. True means the touch was delivered, not that the button's action succeeded.
bool Tap(LevelRun& run, const std::string& name) {
  if (!run.Until([&] { return Find(name).has_value(); }, 5)) return false;
  Automation::Control c = *Find(name);
  Input::FeedMove(c.screen.x, c.screen.y);
  Input::FeedDown(c.screen.x, c.screen.y);
  run.Frame();
  Input::FeedUp();
  run.Frame();
  return true;
}

// Spends every move and ends the move as chain resolution does.
void RunOutOfMoves(LevelRun& run) {
  while (run.goals().remainingMoves > 0) run.goals().DecreaseMove(false);
  // The gate is closed before the goals are checked, so finding it open after a purchase shows
  // that the purchase reopened it.
  InputGateForTests::Set(false);
  run.goals().CheckIfTheGoalAreDone();
  run.Frames(2);
}

// A won level ends in this same state, so the declined cases also check the second header and the
// log.
bool Lost(LevelRun& run) { return run.game().gameState == GameManager::GameState::LevelComplete; }

TEST(CoinShopTest, OutOfMovesOffersFiveMoreForCoinsBoughtDeclinedOrRefused) {
  struct Case {
    const char* name;
    int coins;
    std::vector<const char*> taps;
    int coinsAfter, movesAfter;
    bool lost;
    bool refusedShown;
  };
  // The price is 100: 150 coins leave 50, while 99 is one short and stays 99. A refusal leaves the
  // offer open, which is why that case needs a second tap to decline.
  const std::vector<Case> cases = {
      {"bought", 150, {"buyButton"}, 50, 5, false, false},
      {"declined", 150, {"noThanksButton"}, 150, 0, true, false},
      {"refused, then declined", 99, {"buyButton", "noThanksButton"}, 99, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRun run(kOneLevel, {"coinCount=" + std::to_string(c.coins)});
    ASSERT_TRUE(run.ToPlay());
    RunOutOfMoves(run);
    CoinShop& shop = *CoinShop::instance;
    ASSERT_EQ(shop.offer(), CoinShop::Offer::Continue);
    EXPECT_EQ(shop.priceText->text, "BUY 100");
    EXPECT_FALSE(Lost(run)) << "the loss waits for the player's answer";
    EXPECT_FALSE(InputHandler::canControl);
    bool refused = false;
    // The message is read after each tap and remembered, so a refusal counts even if a later tap
    // closes the offer.
    for (const char* name : c.taps) {
      ASSERT_TRUE(Tap(run, name)) << name;
      refused = refused || shop.messageText->text == "Not enough coins!";
    }
    EXPECT_EQ(refused, c.refusedShown);
    EXPECT_EQ(run.game().coinCount, c.coinsAfter);
    EXPECT_EQ(run.store().GetInt("coinCount"), c.coinsAfter);
    EXPECT_EQ(run.goals().remainingMoves, c.movesAfter);
    EXPECT_EQ(shop.offer(), CoinShop::Offer::None);
    if (c.lost) {
      // The result panel follows the end of the level after a pause, so it is waited for rather
      // than expected at once.
      EXPECT_TRUE(run.Until([&] { return run.ui().levelCompletePanel->activeSelf(); }, 2));
      EXPECT_TRUE(run.ui().headers[1]->activeSelf());
      EXPECT_TRUE(Log::Contains("Level failed!"));
      continue;
    }
    // Bought: play goes on with five moves, and running out again ends the level without a second offer.
    EXPECT_TRUE(InputHandler::canControl);
    EXPECT_EQ(run.goals().remainingMovesText->text, "5");
    EXPECT_TRUE(Log::Contains("Bought +5 moves for 100 coins"));
    RunOutOfMoves(run);
    EXPECT_EQ(shop.offer(), CoinShop::Offer::None);
    EXPECT_TRUE(Lost(run));
  }
}

TEST(CoinShopTest, TheShuffleBoosterDealsTheBoardAnewForItsPriceOrRefuses) {
  // At a price of 50, 60 coins pay and leave 10, while 20 are too few and stay 20.
  for (int coins : {60, 20}) {
    SCOPED_TRACE(coins);
    LevelRun run(kOneLevel, {"coinCount=" + std::to_string(coins)});
    ASSERT_TRUE(run.ToPlay());
    run.Frames(2);
    std::vector<CarMovement*> before;
    // Remembers which car stands on each cell, by index, for comparison with the same cells after
    // the deal.
    for (auto& g : InputHandler::instance->gridDatas) before.push_back(g->carOnGrid.get());
    ASSERT_TRUE(Tap(run, "shuffleBoosterButton"));
    ASSERT_EQ(CoinShop::instance->offer(), CoinShop::Offer::Shuffle);
    EXPECT_FALSE(Find("shuffleBoosterButton")) << "the booster hides under its own offer";
    ASSERT_TRUE(Tap(run, "buyButton"));
    const bool enough = coins >= 50;
    EXPECT_EQ(run.game().coinCount, enough ? 10 : 20);
    if (!enough) {
      EXPECT_EQ(CoinShop::instance->messageText->text, "Not enough coins!");
      ASSERT_TRUE(Tap(run, "noThanksButton"));
      EXPECT_FALSE(Log::Contains("Shuffle booster"));
      EXPECT_TRUE(InputHandler::canControl);
      continue;
    }
    EXPECT_FALSE(InputHandler::canControl) << "the deal runs with the gate closed";
    EXPECT_TRUE(Log::Contains("Bought a shuffle for 50 coins"));
    ASSERT_TRUE(run.Until([] { return InputHandler::canControl; }, 5));
    // Counts cells that now hold a different car. A deal may leave some cars in place, so one
    // changed cell is enough.
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i)
      moved += InputHandler::instance->gridDatas[i]->carOnGrid.get() != before[i];
    EXPECT_GT(moved, 0) << "the cars were dealt to other cells";
    EXPECT_EQ(run.goals().remainingMoves, 3) << "a shuffle spends no move";
  }
}

}  // namespace
}  // namespace cc
