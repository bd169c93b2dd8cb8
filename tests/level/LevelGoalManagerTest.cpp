/*
 * Plays whole levels through a test harness and checks goal counting, the goal bar, win and loss,
 * stored progress, stars, the input gate and praise words. A typical test builds a level file from
 * record strings, starts a run, waits until play is open, spends moves and sends off cars by slot
 * number. It then waits for the flying icons to land before asking for the verdict, because the
 * goal counts settle only on landing. Results are read from the manager, the result UI, the key
 * store and the JSON state of the run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardCover.h"
#include "content/BoardContent.h"
#include "core/Tweens.h"
#include "level/CoinShop.h"
#include "level/SettingsKeys.h"
#include "support/LevelRun.h"
#include "ui/Ui.h"

namespace cc {
namespace {

using test::LevelRun;

// Wraps record strings into a level file, with a comma before every record but the first. No
// startLevel is written, so a test that needs one spells out its own file.
std::string Levels(const std::vector<std::string>& records) {
  std::string s = R"({"levels": [)";
  for (size_t i = 0; i < records.size(); ++i) s += (i ? "," : "") + records[i];
  return s + "]}";
}

// Looks at the object's own active flag, not at its parents, and gives false for an unset
// reference instead of following it.
bool ShownSelf(const Ref<Image>& img) { return img.IsSet() && img->gameObject()->activeSelf(); }

TEST(LevelGoalManagerTest, RecordFieldsLandInSlotOrderAndTheBarShowsTheMatchingCar) {
  // Every field different, so any swap shows; purple is slot 3 and yellow slot 5.
  LevelRun run(Levels({R"({"totalMovesInLevel": 9, "anyCarColorRequired": 11, "carColorRequiredRed": 12,
                          "carColorRequiredBlue": 13, "carColorRequiredYellow": 14, "carColorRequiredGreen": 15,
                          "carColorRequiredPurple": 16})"}));
  ASSERT_EQ(run.initStatus(), -1);
  run.Frames(2);
  EXPECT_EQ(run.goals().carColorsRequired, (std::vector<int>{11, 12, 13, 16, 15, 14}));
  EXPECT_EQ(run.goals().remainingMoves, 9);
  EXPECT_EQ(run.goals().remainingMovesText->text, "9");

  // Each slot's counter reads its goal and its car icon is the colour of the cars it counts.
  std::string error;
  // The board content supplies the reference colours. Its carColors list is indexed by the same
  // slot numbers as the goals, so icon and car can be compared slot by slot below.
  auto board = LoadBoardContent(std::string(CARCHAIN_CONTENT_DIR) + "/board.json", error);
  ASSERT_TRUE(board) << error;
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(run.goals().carColorRequiredTexts[slot]->text,
              std::to_string(run.goals().carColorsRequired[slot]));
    Image* icon = nullptr;
    for (Image* img : run.goals().goalParents[slot]->gameObject()->GetComponentsInChildren<Image>(true))
      if (img->gameObject()->name() == "CarIcon") icon = img;
    ASSERT_NE(icon, nullptr);
    std::vector<Color> cars;
    // Only images with the car sprite count, so other pictures under the icon do not disturb the
    // number of cars.
    for (Image* img : icon->gameObject()->GetComponentsInChildren<Image>(true))
      if (img->sprite == "car") cars.push_back(img->color);
    if (slot == 0) {
      // The any-colour goal cannot be read as one colour: three cars, each of another colour level.
      ASSERT_EQ(cars.size(), 3u);
      for (size_t i = 0; i < cars.size(); ++i)
        for (size_t j = i + 1; j < cars.size(); ++j)
          EXPECT_FALSE(cars[i] == cars[j]) << "cars " << i << " and " << j << " share a colour";
      continue;
    }
    ASSERT_EQ(cars.size(), 1u);
    Color car = board->carColors[slot].ToColor();
    EXPECT_NEAR(cars[0].r, car.r, 1e-4f);
    EXPECT_NEAR(cars[0].g, car.g, 1e-4f);
    EXPECT_NEAR(cars[0].b, car.b, 1e-4f);
  }
}

// A goal record and which of the six slots it should show, in slot order: any, red, blue, purple,
// green, yellow.
struct BarCase {
  const char* record;
  std::vector<bool> shown;  // per slot
};

TEST(LevelGoalManagerTest, OnlyOpenGoalsAreShownOnTheBackgroundForThatManySlots) {
  const std::vector<BarCase> cases = {
      {R"({"totalMovesInLevel": 5, "carColorRequiredRed": 3})", {false, true, false, false, false, false}},
      {R"({"totalMovesInLevel": 5, "anyCarColorRequired": 4, "carColorRequiredYellow": 2,
           "carColorRequiredPurple": 1})",
       {true, false, false, true, false, true}},
      {R"({"totalMovesInLevel": 5, "anyCarColorRequired": 1, "carColorRequiredRed": 1, "carColorRequiredBlue": 1,
           "carColorRequiredYellow": 1, "carColorRequiredGreen": 1, "carColorRequiredPurple": 1})",
       {true, true, true, true, true, true}},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.record);
    LevelRun run(Levels({c.record}));
    run.Frames(2);
    // Counts the shown slots, which selects the background: child k - 1 is the one made for k
    // slots. The second case shows slots 0, 3 and 5, so k is 3 and only child 2 may be active.
    int k = 0;
    for (int slot = 0; slot < kGoalSlotCount; ++slot) {
      EXPECT_EQ(run.goals().goalParents[slot]->gameObject()->activeSelf(), c.shown[slot]) << "slot " << slot;
      // The result panel has its own set of slots, which must agree with the bar.
      EXPECT_EQ(run.ui().goalParents[slot]->activeSelf(), c.shown[slot]) << "result slot " << slot;
      k += c.shown[slot];
    }
    GameObject* backs = run.goals().backImageParent.get();
    for (int i = 0; i < backs->childCount(); ++i)
      EXPECT_EQ(backs->GetChild(i)->activeSelf(), i == k - 1) << i;
    // Shown slots sit side by side, centred, in slot order.
    std::vector<float> xs;
    for (int slot = 0; slot < kGoalSlotCount; ++slot)
      if (c.shown[slot]) xs.push_back(run.goals().goalParents[slot]->gameObject()->position().x);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    // Spacing needs two slots, and the first case shows just one. With more, the first gap must
    // equal the last; with six shown, that is xs[1] - xs[0] against xs[5] - xs[4].
    if (xs.size() >= 2) {
      EXPECT_NEAR(xs[1] - xs[0], xs.back() - xs[xs.size() - 2], 0.01f);
    }
  }
}

// A red car counts towards both the red goal and the any-colour goal. Four cars against a red goal
// of 2 give two more than it needs, which must neither push the count below zero nor be lost to
// the any-colour goal.
TEST(LevelGoalManagerTest, FourRedCarsAgainstRedTwoAndAnyTenNeverDropBelowZero) {
  LevelRun run(Levels({R"({"totalMovesInLevel": 5, "anyCarColorRequired": 10, "carColorRequiredRed": 2})"}));
  ASSERT_TRUE(run.ToPlay());
  LevelGoalManager& g = run.goals();
  // Spending a move and counting cars are separate calls: this one runs once per move, the one in
  // the loop below once per car, with the slot of the car's colour as its second argument.
  g.DecreaseMove(false);
  // Cars leave 50 ms apart, as a chain's cars do.
  for (int i = 0; i < 4; ++i) {
    g.MakeAMoveNUpdateLevelGoals(1, 1, LevelRun::SomeCar(i));
    run.Wait(0.05);
  }
  int maxIcons = 0;
  // The condition doubles as a probe: every time it is evaluated it checks that neither count has
  // gone negative and records the peak number of icons in the air. It ends the wait once all the
  // move tasks have completed.
  bool ok = run.Until([&] {
    EXPECT_GE(g.carColorsRequired[1], 0);
    EXPECT_GE(g.carColorsRequired[0], 0);
    EXPECT_EQ(g.carColorRequiredTexts[1]->text.find('-'), std::string::npos);
    maxIcons = std::max<int>(maxIcons, run.State()["ui"]["flyingIcons"].get<int>());
    for (auto& t : g.movePointsTasks)
      if (!t.IsCompleted()) return false;
    return true;
  });
  ASSERT_TRUE(ok);
  // All four cars were tested against open goals before the first icon landed: eight icons.
  EXPECT_EQ(maxIcons, 8);
  // Red stops at 0 although four cars were sent, while the any-colour goal takes all four: 10 - 4
  // = 6.
  EXPECT_EQ(g.carColorsRequired[1], 0);
  EXPECT_EQ(g.carColorsRequired[0], 6);
  // A met goal swaps its number for a tick, and an open one keeps the number.
  EXPECT_TRUE(ShownSelf(g.goalTickImages[1]));
  EXPECT_FALSE(g.carColorRequiredTexts[1]->gameObject()->activeSelf());
  EXPECT_FALSE(ShownSelf(g.goalTickImages[0]));
  EXPECT_EQ(g.carColorRequiredTexts[0]->text, "6");
  // The red slot's container was punched and came back to exactly its size.
  run.Wait(0.3);
  EXPECT_EQ(g.goalParents[1]->gameObject()->localScale(), Vector3::One());
}

// One move's worth of blue cars against a blue goal, and what must follow. The strings expectLog
// and expectEvent are empty when play goes on, since then neither a result line nor a result event
// is due.
struct EndCase {
  const char* name;
  int moves;
  int blueGoal;
  int blueCars;  // leaving in the move that is checked
  int movesSpent;
  const char* expectState;
  const char* expectLog;  // "" for none
  const char* expectEvent;
};

TEST(LevelGoalManagerTest, AMoveEndsInAWinALossOrPlayGoesOn) {
  const std::vector<EndCase> cases = {
      {"the last move meets the goal: won", 1, 2, 2, 1, "LevelComplete", "goals met! Level completed!",
       "complete"},
      {"the last move falls short: lost", 1, 3, 2, 1, "LevelComplete", "Level failed!", "fail"},
      {"moves left, goal open: play on", 3, 3, 2, 1, "Running", "", ""},
      {"goal met with moves left: won", 3, 2, 2, 1, "LevelComplete", "goals met! Level completed!",
       "complete"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRun run(Levels({"{\"totalMovesInLevel\": " + std::to_string(c.moves) +
                         ", \"carColorRequiredBlue\": " + std::to_string(c.blueGoal) + "}"}));
    ASSERT_TRUE(run.ToPlay());
    LevelGoalManager& g = run.goals();
    for (int m = 0; m < c.movesSpent; ++m) g.DecreaseMove(false);
    // Slot 2 is blue, matching the goal in the record.
    for (int i = 0; i < c.blueCars; ++i) g.MakeAMoveNUpdateLevelGoals(1, 2, LevelRun::SomeCar(i));
    // The verdict reads the remaining counts, and these go down as icons land. Checking earlier
    // could take a met goal for an open one.
    ASSERT_TRUE(run.IconsLanded());
    g.CheckIfTheGoalAreDone();
    // Out of moves with the goal open, the coin shop offers a continue; declined, the loss runs as before.
    if (CoinShop* shop = CoinShop::instance; shop->offer() == CoinShop::Offer::Continue) shop->Decline();
    auto s = run.State();
    EXPECT_EQ(s["gameState"], c.expectState);
    // Control stays with the player only while the level is running; a win and a loss both take it
    // away.
    EXPECT_EQ(InputHandler::canControl, std::string(c.expectState) == "Running");
    bool logged = false;
    // An empty search string is found in every line, so the test on the first character keeps the
    // play-on case from matching everything.
    for (auto& line : s["log"])
      logged = logged || (*c.expectLog && line.get<std::string>().find(c.expectLog) != std::string::npos);
    EXPECT_EQ(logged, *c.expectLog != 0);
    // The result panel's goal display shows how the blue goal ended: a tick when met, what was left if not.
    if (std::string(c.expectState) != "Running") {
      const bool met = std::string(c.expectEvent) == "complete";
      // Tick and number exclude each other. In the lost case the goal of 3 less 2 cars leaves 1,
      // so the text reads 1 and no tick is shown.
      EXPECT_EQ(run.ui().goalTicks[2]->activeSelf(), met);
      EXPECT_EQ(run.ui().carColorRequiredTexts[2]->gameObject()->activeSelf(), !met);
      EXPECT_EQ(run.ui().carColorRequiredTexts[2]->text,
                std::to_string(std::max(0, c.blueGoal - c.blueCars)));
    }
    auto events = s["analytics"];
    // The start event is sent when the level begins, so it comes first in all four cases and a
    // result can only be the second.
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events[0]["status"], "start");
    if (*c.expectEvent) {
      ASSERT_EQ(events.size(), 2u);
      EXPECT_EQ(events[1]["name"], "level0001");
      EXPECT_EQ(events[1]["status"], c.expectEvent);
    } else {
      EXPECT_EQ(events.size(), 1u);
    }
  }
}

// The two stored keys differ in kind: level is an index into the records and wraps round, while
// levelNumber is what the player sees and keeps growing.
struct KeysCase {
  int records;
  int storedLevel;
  int storedNumber;
  int nextLevel;  // "level" after the win
};

TEST(LevelGoalManagerTest, AWinMovesBothLevelKeysAndTheNextLoadUsesThem) {
  // With three records, winning index 1 leads to 2, and winning index 2 wraps to 0 while the
  // number goes from 7 to 8. A single record follows itself: index 0 stays 0 and 41 becomes 42.
  const std::vector<KeysCase> cases = {{3, 0, 1, 1}, {3, 1, 5, 2}, {3, 2, 7, 0}, {1, 0, 41, 0}};
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.records << " records, level " << c.storedLevel);
    // Record i allows 10 + i moves, so the move counter tells which record was really loaded.
    std::vector<std::string> records;
    for (int i = 0; i < c.records; ++i)
      records.push_back("{\"totalMovesInLevel\": " + std::to_string(10 + i) +
                        ", \"anyCarColorRequired\": 1}");
    LevelRun run(Levels(records),
                 {"level=" + std::to_string(c.storedLevel), "levelNumber=" + std::to_string(c.storedNumber)});
    ASSERT_TRUE(run.ToPlay());
    EXPECT_EQ(run.goals().currentLevel, c.storedLevel);
    EXPECT_EQ(run.goals().remainingMoves, 10 + c.storedLevel);
    EXPECT_EQ(run.goals().levelText->text, "Level " + std::to_string(c.storedNumber));
    // The car is purple but the record has only an any-colour goal, so a single car of whatever
    // colour is enough to win.
    run.goals().MakeAMoveNUpdateLevelGoals(1, 3, LevelRun::SomeCar());
    ASSERT_TRUE(run.IconsLanded());
    run.goals().CheckIfTheGoalAreDone();
    EXPECT_EQ(run.store().GetInt("level"), c.nextLevel);
    EXPECT_EQ(run.store().GetInt("levelNumber"), c.storedNumber + 1);
    auto events = run.State()["analytics"];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], VardoSDK::LevelEventName(c.storedNumber));
    EXPECT_EQ(events[1]["status"], "complete");

    // The next level is a fresh load that reads the moved keys.
    // By id: the new manager may take the old one's memory once its scene is unloaded.
    const uint64_t before = GameManager::instance->InstanceId();
    // The restart does not finish at once, so the wait goes on until a manager with another id
    // exists. The null test covers the time when there is none.
    run.game().Restart();
    ASSERT_TRUE(
        run.Until([&] { return GameManager::instance && GameManager::instance->InstanceId() != before; }));
    ASSERT_TRUE(run.ToPlay());
    EXPECT_EQ(run.goals().currentLevel, c.nextLevel);
    EXPECT_EQ(run.goals().remainingMoves, 10 + c.nextLevel);
    EXPECT_EQ(run.goals().levelText->text, "Level " + std::to_string(c.storedNumber + 1));
    // Index 2 is the start event of the second load, after the start and complete events of the
    // first: the list carries on across the restart.
    EXPECT_EQ(run.State()["analytics"][2]["name"], VardoSDK::LevelEventName(c.storedNumber + 1));
  }
}

// A win earns one to three stars by the share of moves left, shown on the win card and kept per level
// number (the best so far).
TEST(LevelGoalManagerTest, AWinEarnsStarsByTheShareOfMovesLeftKeptPerLevelNumber) {
  struct StarCase {
    int movesSpent;  // of 10
    int stored;      // stars already kept for the level (0: none)
    int earned, kept;
  };
  // The limits are inclusive and are tried from both sides: 3 of 10 moves left gives three stars
  // and 2 left gives two, 1 left still gives two and 0 left gives one.
  const std::vector<StarCase> cases = {
      {1, 0, 3, 3},   // 9 left: 90 %
      {7, 0, 3, 3},   // 3 left: exactly 30 %
      {8, 0, 2, 2},   // 2 left
      {9, 0, 2, 2},   // 1 left: exactly 10 %
      {10, 0, 1, 1},  // the goal met with the last move
      {9, 3, 2, 3},   // a poorer win keeps the best
  };
  for (const StarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.movesSpent << " moves spent, " << c.stored << " kept");
    std::vector<std::string> sets = {"levelNumber=4"};
    // Without stored stars the key is left out altogether, so the first win has to create it.
    if (c.stored) sets.push_back("stars_4=" + std::to_string(c.stored));
    LevelRun run(Levels({R"({"totalMovesInLevel": 10, "anyCarColorRequired": 1})"}), sets);
    ASSERT_TRUE(run.ToPlay());
    for (int m = 0; m < c.movesSpent; ++m) run.goals().DecreaseMove(false);
    run.goals().MakeAMoveNUpdateLevelGoals(1, 3, LevelRun::SomeCar());
    ASSERT_TRUE(run.IconsLanded());
    run.goals().CheckIfTheGoalAreDone();
    EXPECT_EQ(run.goals().starsEarned, c.earned);
    EXPECT_EQ(run.store().GetInt("stars_4"), c.kept);
    // The win raises levelNumber from 4 to 5. The stars belong to the number just played, so
    // nothing may appear under 5.
    EXPECT_FALSE(run.store().HasKey("stars_5"));
    const std::vector<Ref<Image>>& stars = run.ui().winStars;
    ASSERT_EQ(stars.size(), 3u);
    // The card lights the stars of this win, not the best kept. In the last case two are lit
    // although three stay stored.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->color == run.ui().starLit, i < c.earned) << "star " << i;
  }
}

TEST(LevelGoalManagerTest, AStoredLevelPastTheRecordsPlaysTheFirstRecordAndSaysSo) {
  // Tries the first index past the three records, one far beyond them, and one below zero.
  for (int stored : {3, 17, -1}) {
    SCOPED_TRACE(stored);
    LevelRun run(Levels({R"({"totalMovesInLevel": 7, "carColorRequiredRed": 2})",
                         R"({"totalMovesInLevel": 8, "carColorRequiredBlue": 2})",
                         R"({"totalMovesInLevel": 9, "carColorRequiredGreen": 2})"}),
                 {"level=" + std::to_string(stored)});
    run.Frames(2);
    EXPECT_EQ(run.goals().currentLevel, 0);
    EXPECT_EQ(run.goals().remainingMoves, 7);
    int lines = 0;
    // Adds 1 for each log line naming this stored value; the fallback must be reported once, not
    // repeated.
    for (const std::string& l : Log::Lines())
      lines += l.find("Stored level " + std::to_string(stored)) != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}

TEST(LevelGoalManagerTest, FirstLaunchCreatesTheLevelKeysFromTheDesignersStart) {
  // The start index is 1 rather than 0, so a start that ignored it would show 7 moves instead of
  // 8.
  LevelRun run(R"({"startLevel": 1, "levels": [{"totalMovesInLevel": 7, "carColorRequiredRed": 2},
                                              {"totalMovesInLevel": 8, "carColorRequiredBlue": 2}]})");
  run.Frames(2);
  EXPECT_EQ(run.store().GetInt("levelNumber"), 1);
  // The index comes from startLevel, yet the number shown to the player still begins at 1.
  EXPECT_EQ(run.store().GetInt("level"), 1);
  EXPECT_EQ(run.goals().remainingMoves, 8);
  EXPECT_EQ(run.goals().levelText->text, "Level 1");
  EXPECT_EQ(run.store().GetInt("volume"), 1);
  EXPECT_EQ(run.store().GetInt("vibration"), 1);
  EXPECT_EQ(run.store().GetInt("coinCount"), 0);
  EXPECT_FALSE(run.store().HasKey("PlayerRank"));
  auto events = run.State()["analytics"];
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (nlohmann::json{{"name", "level0001"}, {"status", "start"}}));
}

TEST(LevelGoalManagerTest, TheGateOpensTwoSecondsInUnlessTheTutorialRuns) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial);
    LevelRun run(Levels({R"({"totalMovesInLevel": 7, "carColorRequiredRed": 2})"}));
    run.Frames(1);
    // Set after the first frame and well before the two seconds are up, so the flag is in place
    // when the gate would open.
    run.game().tutorialManager->isTutorialActive = tutorial;
    // Just short of two seconds: the gate must still be closed, with or without the tutorial.
    run.Wait(1.9);
    EXPECT_FALSE(InputHandler::canControl);
    // Not before the opponent search's panel has gone from over the board, then at once.
    ASSERT_TRUE(run.Until([] {
      EXPECT_FALSE(BoardCover::Any() && InputHandler::canControl) << "the gate opened under the panel";
      return !BoardCover::Any();
    }));
    run.Wait(0.1);
    EXPECT_EQ(InputHandler::canControl, !tutorial);
  }
}

// A chain length and its praise word, empty when the chain is too short to earn one.
struct PraiseCase {
  int chain;
  const char* word;
};

TEST(LevelGoalManagerTest, LongChainsPopAPraiseWordThatFloatsUpFadesAndGoes) {
  // Praise begins at 5 cars, and from 10 upwards the word stays the same, so 12 gives what 10
  // gives.
  const std::vector<PraiseCase> cases = {
      {3, ""},       {4, ""},          {5, "Nice!"},       {6, "Wow!"},       {7, "Amazing"},
      {8, "Superb"}, {9, "Fantastic"}, {10, "Incredible"}, {12, "Incredible"}};
  for (const PraiseCase& c : cases) EXPECT_EQ(LevelGoalManager::PraiseWord(c.chain), c.word) << c.chain;

  LevelRun run(Levels({R"({"totalMovesInLevel": 7, "carColorRequiredRed": 2})"}));
  run.Frames(2);
  // Taken before the first praise call, so the count at the end shows whether the word left
  // objects behind.
  const int objectsBefore = run.world().ObjectCount();
  run.goals().InstantiateAppriText(4);
  run.Frames(1);
  EXPECT_EQ(run.State()["ui"]["praise"].size(), 0u);
  run.goals().InstantiateAppriText(6);
  run.Frames(1);
  ASSERT_EQ(run.State()["ui"]["praise"], nlohmann::json::array({"Wow!"}));

  GameObject* word = nullptr;
  // The new word is placed beside its template under the same parent, so the child that is not the
  // template is the word.
  for (GameObject* o : run.goals().appriTextObj->parent()->children())
    if (o != run.goals().appriTextObj.get()) word = o;
  ASSERT_NE(word, nullptr);
  // The reference turns false once the object is destroyed. The raw pointer would not show that,
  // so the loop below tests the reference before it touches the word.
  Ref<GameObject> ref = word;
  const float startY = word->position().y;
  float maxScale = 0, minAlpha = 1;
  // Follows the word through its life, keeping the largest scale and lowest alpha seen. The result
  // of the wait is not used: if the word outlives the limit of 3, the check on the reference
  // fails.
  run.Until(
      [&] {
        if (!ref) return true;
        maxScale = std::max(maxScale, word->localScale().x);
        minAlpha = std::min(minAlpha, CanvasGroup::At(word).alpha);
        EXPECT_GE(word->position().y, startY - 0.01f);
        return false;
      },
      3);
  EXPECT_FALSE(ref);
  EXPECT_GT(maxScale, 1.0f);  // popped past its size
  EXPECT_LT(minAlpha, 0.2f);  // faded before it went
  EXPECT_EQ(run.world().ObjectCount(), objectsBefore);
  EXPECT_EQ(run.State()["ui"]["praise"].size(), 0u);
}

}  // namespace
}  // namespace cc
