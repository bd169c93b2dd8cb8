#include <cmath>
#include <map>

#include "support/MetaTestKit.h"

namespace cc::test {
namespace {

class RankLadderTest : public MetaFixture {
 public:
  // Shows the ladder with the change and runs its set-up frame.
  LadderScene Start(bool gifted, int change) {
    LadderScene s = LadderScene::Build(*this, gifted);
    Frame();
    s.Show(*this, change);
    Frame();
    setupTime = Now();
    return s;
  }
  double setupTime = 0;
};

std::vector<Entry> Layout(std::initializer_list<std::pair<float, const char*>> entries) {
  std::vector<Entry> out;
  for (auto& [h, what] : entries) out.push_back({h, what});
  return out;
}

TEST_F(RankLadderTest, FreshInstallStartsAtTwentyThousandWithFiveRowsEachSide) {
  LadderScene s = Start(true, 130);
  EXPECT_EQ(store().GetInt("PlayerRank"), 20000);
  EXPECT_EQ(store().GetInt("lastRewardedRank"), 20000);
  EXPECT_EQ(Entries(s.ladder), Layout({{250, "#19995"},
                                       {200, "#19996"},
                                       {150, "#19997"},
                                       {100, "#19998"},
                                       {50, "#19999"},
                                       {-50, "#20001"},
                                       {-100, "#20002"},
                                       {-150, "#20003"},
                                       {-200, "#20004"},
                                       {-250, "#20005"}}));
  EXPECT_EQ(s.Player()->Rank, 20000);
  EXPECT_EQ(s.Player()->playerNameText->text, "You");
  EXPECT_EQ(s.Player()->playerRank->text, "#20000");
  // Fake rows carry a name and a flag from the lists.
  for (const Ref<RectTransform>& rt : s.ladder->playerInfoPanels) {
    auto* row = rt->gameObject()->GetComponent<PlayerRankInfo>();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(
        std::find(s.ladder->randomNames.begin(), s.ladder->randomNames.end(), row->playerNameText->text),
        s.ladder->randomNames.end());
    EXPECT_EQ(row->flagImage->sprite.rfind("flag_", 0), 0u);
  }
}

struct GiftCase {
  int playerRank;
  int lastRewardedRank;  // 0: none stored
  bool gifted;
  std::vector<Entry> layout;
};

TEST_F(RankLadderTest, GiftPanelsTakeTheSlotUnderTheirRankOnEitherSide) {
  const GiftCase cases[] = {
      // Above: the gift of 19800 between the rows of 19800 and 19801, claimable while it is more than one
      // rank better than the last rewarded rank (a climb that ended at 19801 has paid it).
      {19801, 19900, true,
       Layout({{300, "#19796"},
               {250, "#19797"},
               {200, "#19798"},
               {150, "#19799"},
               {100, "#19800"},
               {50, "gift"},
               {-50, "#19802"},
               {-100, "#19803"},
               {-150, "#19804"},
               {-200, "#19805"},
               {-250, "#19806"}})},
      {19803, 19800, true,
       Layout({{300, "#19798"},
               {250, "#19799"},
               {200, "#19800"},
               {150, "taken"},
               {100, "#19801"},
               {50, "#19802"},
               {-50, "#19804"},
               {-100, "#19805"},
               {-150, "#19806"},
               {-200, "#19807"},
               {-250, "#19808"}})},
      // Below: always the taken template, under the row of its rank.
      {19797, 0, true,
       Layout({{250, "#19792"},
               {200, "#19793"},
               {150, "#19794"},
               {100, "#19795"},
               {50, "#19796"},
               {-50, "#19798"},
               {-100, "#19799"},
               {-150, "#19800"},
               {-200, "taken"},
               {-250, "#19801"},
               {-300, "#19802"}})},
      // At the player's own rank: under the player's row.
      {19800, 0, true,
       Layout({{250, "#19795"},
               {200, "#19796"},
               {150, "#19797"},
               {100, "#19798"},
               {50, "#19799"},
               {-50, "taken"},
               {-100, "#19801"},
               {-150, "#19802"},
               {-200, "#19803"},
               {-250, "#19804"},
               {-300, "#19805"}})},
      // Gifts off: rows above close up, rows below still leave the gift's slot empty.
      {19797, 0, false,
       Layout({{250, "#19792"},
               {200, "#19793"},
               {150, "#19794"},
               {100, "#19795"},
               {50, "#19796"},
               {-50, "#19798"},
               {-100, "#19799"},
               {-150, "#19800"},
               {-250, "#19801"},
               {-300, "#19802"}})},
      {19803, 0, false,
       Layout({{250, "#19798"},
               {200, "#19799"},
               {150, "#19800"},
               {100, "#19801"},
               {50, "#19802"},
               {-50, "#19804"},
               {-100, "#19805"},
               {-150, "#19806"},
               {-200, "#19807"},
               {-250, "#19808"}})},
      // Ranks past 19999 above and 20000 below have no gifts.
      {20199, 0, true,
       Layout({{250, "#20194"},
               {200, "#20195"},
               {150, "#20196"},
               {100, "#20197"},
               {50, "#20198"},
               {-50, "#20200"},
               {-150, "#20201"},
               {-200, "#20202"},
               {-250, "#20203"},
               {-300, "#20204"}})},
  };
  for (const GiftCase& c : cases) {
    Reset(1);
    store().SetInt("PlayerRank", c.playerRank);
    if (c.lastRewardedRank) store().SetInt("lastRewardedRank", c.lastRewardedRank);
    LadderScene s = Start(c.gifted, 100);
    EXPECT_EQ(Entries(s.ladder), c.layout) << "player " << c.playerRank << (c.gifted ? " with gifts" : "");
  }
}

// Watches a whole animation: the frame rows first move, the arrival and the end.
struct Watch {
  double storedAfter = -1;  // seconds from the set-up to the new rank in the store
  std::vector<Entry> whenStored;
  int nearestAtArrival = 0;                   // the nearest row on the side scrolled towards
  std::map<GameObject*, int> belowAtArrival;  // rows below the player and their ranks
  std::vector<Entry> atArrival;
  std::vector<int> shownRanks;  // the player's shown rank on each scroll frame
  // On each scroll frame: the rank just past the nearest row on the side scrolled towards (just under the
  // nearest row above on the way up, just over the nearest row below on the way down), 0 while that entry
  // is a gift panel.
  std::vector<int> besideNearest;
  int maxEntries = 0;
  bool endedWithButtons = false;
};

Watch RunLadder(RankLadderTest& t, LadderScene& s, int target, bool upward) {
  Watch w;
  bool arrived = false;
  for (int frame = 0; frame < 120 * 30 && !s.ButtonsShown(); ++frame) {
    t.Frame();
    RankUIManager* l = s.ladder;
    w.maxEntries = std::max(w.maxEntries, static_cast<int>(l->playerInfoPanels.size()));
    if (w.storedAfter < 0 && t.store().GetInt("PlayerRank") == target) {
      w.storedAfter = t.Now() - t.setupTime;
      w.whenStored = Entries(l);
    }
    if (!arrived && !l->targetPositions.empty()) {
      arrived = true;
      w.atArrival = Entries(l);
      auto& side = upward ? l->UpperRectTransforms : l->LowerRectTransforms;
      if (auto* row = side.front()->gameObject()->GetComponent<PlayerRankInfo>())
        w.nearestAtArrival = row->Rank;
      for (auto& rt : l->LowerRectTransforms)
        if (auto* row = rt->gameObject()->GetComponent<PlayerRankInfo>())
          w.belowAtArrival[rt->gameObject()] = row->Rank;
    }
    // Scroll frames: the player's row has swollen and the rows have not arrived yet.
    if (!arrived && s.ladder->playerInfoPanel->localScale().x >= 1.2f) {
      w.shownRanks.push_back(s.Player()->Rank);
      auto& side = upward ? l->UpperRectTransforms : l->LowerRectTransforms;
      auto* row = side.empty() ? nullptr : side.front()->gameObject()->GetComponent<PlayerRankInfo>();
      w.besideNearest.push_back(row ? row->Rank + (upward ? 1 : -1) : 0);
    }
  }
  w.endedWithButtons = s.ButtonsShown();
  return w;
}

TEST_F(RankLadderTest, ClimbOf130FromTwentyThousand) {
  LadderScene s = Start(false, 130);
  const std::vector<Entry> setup = Entries(s.ladder);
  EXPECT_EQ(s.ladder->updateRankText->text, "+130");
  Watch w = RunLadder(*this, s, 19870, true);

  // The new rank is stored 2 s after the set-up, before anything has moved.
  EXPECT_NEAR(w.storedAfter, 2.0, kFrame * 1.01);
  EXPECT_EQ(w.whenStored, setup);
  // It stops with the row of 19869 nearest above; every row below then loses one place.
  EXPECT_EQ(w.nearestAtArrival, 19869);
  ASSERT_FALSE(w.belowAtArrival.empty());
  for (auto& [row, rank] : w.belowAtArrival) EXPECT_EQ(row->GetComponent<PlayerRankInfo>()->Rank, rank + 1);
  EXPECT_TRUE(w.endedWithButtons);
  EXPECT_EQ(s.Player()->playerRank->text, "#19870");
  EXPECT_EQ(s.ladder->playerRank, 19870);
  EXPECT_EQ(store().GetInt("PlayerRank"), 19870);

  // The player's row settles into the gap between 19869 and the row that held 19870.
  float above = 0, below = 0;
  for (auto& rt : s.ladder->playerInfoPanels) {
    auto* row = rt->gameObject()->GetComponent<PlayerRankInfo>();
    if (row && row->Rank == 19869) above = rt->gameObject()->localPosition().y;
    if (row && row->Rank == 19871) below = rt->gameObject()->localPosition().y;
  }
  EXPECT_NEAR(above - s.PlayerHeight(), 50, 0.01);
  EXPECT_NEAR(s.PlayerHeight() - below, 50, 0.01);
  EXPECT_NEAR(s.ladder->playerInfoPanel->localScale().x, 1, 0.03);

  // The shown rank moves in step with the rows: on every scroll frame the player's row reads the rank just
  // under the nearest row above, so it never sits between two rows that both beat it.
  ASSERT_FALSE(w.shownRanks.empty());
  for (size_t i = 0; i < w.shownRanks.size(); ++i)
    if (w.besideNearest[i] != 0) {
      EXPECT_EQ(w.shownRanks[i], w.besideNearest[i]) << "scroll frame " << i;
    }
}

TEST_F(RankLadderTest, FallOf130ScrollsDownToTheTargetRow) {
  LadderScene s = Start(true, -130);
  EXPECT_EQ(s.ladder->updateRankText->text, "-130");
  Watch w = RunLadder(*this, s, 20130, false);
  EXPECT_NEAR(w.storedAfter, 2.0, kFrame * 1.01);
  EXPECT_EQ(w.nearestAtArrival, 20130);
  EXPECT_TRUE(w.endedWithButtons);
  EXPECT_EQ(s.ladder->playerRank, 20130);
  EXPECT_EQ(s.Player()->playerRank->text, "#20130");
  // The row that held the target ends one place below the player, showing the target plus one.
  const RectTransform* nearest = s.ladder->LowerRectTransforms.front().get();
  EXPECT_EQ(nearest->gameObject()->GetComponent<PlayerRankInfo>()->Rank, 20131);
  EXPECT_NEAR(s.PlayerHeight() - nearest->gameObject()->localPosition().y, 50, 0.01);
  EXPECT_TRUE(Log::Contains("Continue"));
  EXPECT_FALSE(s.Player()->GiftIcon->activeSelf());  // the way down claims no gift
  // On the way down the shown rank only rises, in step with the rows below.
  for (size_t i = 1; i < w.shownRanks.size(); ++i) EXPECT_GE(w.shownRanks[i], w.shownRanks[i - 1]);
  for (size_t i = 0; i < w.shownRanks.size(); ++i) EXPECT_EQ(w.shownRanks[i], w.besideNearest[i]) << i;
}

TEST_F(RankLadderTest, NoChangeArrivesOnTheFirstScrollFrame) {
  LadderScene s = Start(false, 0);
  EXPECT_EQ(s.ladder->updateRankText->text, "+0");
  const std::vector<Entry> setup = Entries(s.ladder);
  Watch w = RunLadder(*this, s, 20000, true);
  // Every entry moved once, by the starting speed times the fixed step.
  ASSERT_EQ(w.atArrival.size(), setup.size());
  for (size_t i = 0; i < setup.size(); ++i) {
    EXPECT_FLOAT_EQ(w.atArrival[i].height, setup[i].height - 200 * GameTime::kFixedDeltaTime);
    EXPECT_EQ(w.atArrival[i].what, setup[i].what);
  }
  EXPECT_EQ(w.nearestAtArrival, 19999);
  for (auto& [row, rank] : w.belowAtArrival) EXPECT_EQ(row->GetComponent<PlayerRankInfo>()->Rank, rank + 1);
  EXPECT_EQ(s.ladder->playerRank, 20000);
  EXPECT_EQ(store().GetInt("PlayerRank"), 20000);
}

TEST_F(RankLadderTest, LongClimbsPassOneRowAtATimeWithAboutADozenEntries) {
  struct Climb {
    int from;
    int change;
  };
  // From 19797 a gift panel stands below the player at the set-up; rows must still be added above.
  for (const Climb c : {Climb{20000, 640}, Climb{19797, 200}, Climb{19803, 410}}) {
    Reset(2);
    store().SetInt("PlayerRank", c.from);
    LadderScene s = Start(true, c.change);
    RankUIManager* l = s.ladder;
    const int target = c.from - c.change;
    SCOPED_TRACE(Cat("from ", std::to_string(c.from)));
    int lastNearest = c.from;
    for (int frame = 0; frame < 120 * 60 && l->targetPositions.empty(); ++frame) {
      Frame();
      ASSERT_LE(l->playerInfoPanels.size(), 13u);
      ASSERT_FALSE(l->UpperRectTransforms.empty());
      if (auto* row = l->UpperRectTransforms.front()->gameObject()->GetComponent<PlayerRankInfo>()) {
        ASSERT_GE(row->Rank, lastNearest - 1) << "skipped a row at frame " << frame;
        ASSERT_LE(row->Rank, lastNearest);
        lastNearest = row->Rank;
      }
      // Above the player the entries stay one slot apart, nearest first.
      for (size_t i = 1; i < l->UpperRectTransforms.size(); ++i)
        ASSERT_NEAR(l->UpperRectTransforms[i]->gameObject()->localPosition().y -
                        l->UpperRectTransforms[i - 1]->gameObject()->localPosition().y,
                    50, 0.01);
    }
    EXPECT_EQ(lastNearest, target - 1);
    EXPECT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 20));
    EXPECT_EQ(l->playerRank, target);
  }
}

TEST_F(RankLadderTest, ReplayAppliesTheSameChangeAgain) {
  LadderScene s = Start(false, 120);
  ASSERT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 30));
  s.button->SetActive(false);
  s.ladder->UpdateRank();
  ASSERT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 30));
  EXPECT_EQ(s.ladder->playerRank, 19760);
  EXPECT_EQ(store().GetInt("PlayerRank"), 19760);
  EXPECT_EQ(s.Player()->playerRank->text, "#19760");
}

// The top of the ladder: rank 1 is the best place. A climb past it stops at #1 under the cap, nothing shows
// or stores a rank below 1, and no gift is paid for ranks the ladder never shows.
TEST_F(RankLadderTest, ClimbsStopAtRankOneUnderTheCap) {
  struct TopCase {
    int stored;
    int change;
    bool cap;  // the scene has a cap template
    std::vector<Entry> setup;
    int end;
    std::vector<Entry> nearEnd;  // the entries within two slots of the player at the end
  };
  const TopCase cases[] = {
      {60, 130, true, {}, 1, Layout({{50, "top"}, {-50, "#2"}, {-100, "#3"}})},
      // Already on top: the cap stays above and the rows below keep their places.
      {1, 130, true,
       Layout({{50, "top"},
               {-50, "#2"},
               {-100, "#3"},
               {-150, "#4"},
               {-200, "#5"},
               {-250, "#6"},
               {-300, "#7"},
               {-350, "#8"},
               {-400, "#9"},
               {-450, "#10"}}),
       1, Layout({{50, "top"}, {-50, "#2"}, {-100, "#3"}})},
      // Near the top the rows above end with the cap in the slot of rank 0.
      {3, 1, true,
       Layout({{150, "top"},
               {100, "#1"},
               {50, "#2"},
               {-50, "#4"},
               {-100, "#5"},
               {-150, "#6"},
               {-200, "#7"},
               {-250, "#8"},
               {-300, "#9"},
               {-350, "#10"}}),
       // The rows below lose a place as on any climb.
       2, Layout({{100, "top"}, {50, "#1"}, {-50, "#3"}})},
      // A rank saved below 1 by an older build counts from the top.
      {-59, 145, true, {}, 1, Layout({{50, "top"}, {-50, "#2"}, {-100, "#3"}})},
      // Without a cap the climb still stops at #1, with nothing above.
      {60, 130, false, {}, 1, Layout({{-50, "#2"}, {-100, "#3"}})},
      // The way down from the top leaves the cap behind.
      {1, -130, true, {}, 131, Layout({{100, "#129"}, {50, "#130"}, {-50, "#132"}, {-100, "#133"}})},
  };
  for (const TopCase& c : cases) {
    Reset(3);
    SCOPED_TRACE(Cat("stored ", Cat(std::to_string(c.stored), Cat(" change ", std::to_string(c.change)))));
    store().SetInt("PlayerRank", c.stored);
    store().SetInt("lastRewardedRank", 20000);  // every gift rank is still claimable
    LadderScene s = LadderScene::Build(*this, true);
    if (!c.cap) s.ladder->topPanelObject = nullptr;
    Frame();
    s.Show(*this, c.change);
    Frame();
    if (!c.setup.empty()) {
      EXPECT_EQ(Entries(s.ladder), c.setup);
    }
    int lowestShown = s.Player()->Rank;
    for (int frame = 0; frame < 120 * 40 && !s.ButtonsShown(); ++frame) {
      Frame();
      lowestShown = std::min(lowestShown, s.Player()->Rank);
      for (const Entry& e : Entries(s.ladder)) {
        if (e.what[0] != '#') continue;
        ASSERT_GE(std::stoi(e.what.substr(1)), 1) << "frame " << frame;
      }
      ASSERT_GE(store().GetInt("PlayerRank"), 1);
    }
    ASSERT_TRUE(s.ButtonsShown());
    EXPECT_GE(lowestShown, 1);
    EXPECT_EQ(s.Player()->playerRank->text, Cat("#", std::to_string(c.end)));
    EXPECT_EQ(store().GetInt("PlayerRank"), c.end);
    std::vector<Entry> nearEnd;
    for (Entry e : Entries(s.ladder)) {
      e.height = std::round(e.height - s.PlayerHeight());
      if (std::abs(e.height) <= 100 && e.height != 0) {
        nearEnd.push_back(e);
      }
    }
    EXPECT_EQ(nearEnd, c.nearEnd);
    // No gift stands at rank 0 or below, so none is paid.
    EXPECT_FALSE(s.Player()->GiftIcon->activeSelf());
    EXPECT_FALSE(store().HasKey("PlayerRankReward"));
    EXPECT_FALSE(Log::Contains("Get gift"));
  }
}

// The ladder plays out the same at any frame rate: the same length, the same rows, the same gift.
TEST_F(RankLadderTest, TheResultScreenLastsTheSameAtAnyFrameRate) {
  struct Run {
    double seconds = 0;
    int rank = 0;
    bool gift = false;
  };
  auto play = [&](float dt, int change) {
    Reset(2);
    frameSeconds = dt;
    store().SetInt("PlayerRank", 19930);
    store().SetInt("lastRewardedRank", 20000);
    LadderScene s = LadderScene::Build(*this, true);
    Frame();
    const double start = Now();
    s.Show(*this, change);
    EXPECT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 60));
    return Run{Now() - start, s.ladder->playerRank, s.Player()->GiftIcon->activeSelf()};
  };
  for (const int change : {130, 700, -130}) {
    const Run reference = play(1.0f / 120.0f, change);
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
      SCOPED_TRACE(
          Cat(std::to_string(change), Cat(" at 1/", std::to_string(static_cast<int>(1 / dt + 0.5f)))));
      const Run r = play(dt, change);
      EXPECT_NEAR(r.seconds, reference.seconds, 6 * dt) << "at 120 fps: " << reference.seconds << " s";
      EXPECT_EQ(r.rank, reference.rank);
      EXPECT_EQ(r.gift, reference.gift);
    }
  }
  frameSeconds = kFrame;
}

}  // namespace
}  // namespace cc::test

namespace cc::test {
namespace {

// What a whole ladder leaves behind: its rows, the store and the log lines it wrote.
struct Outcome {
  std::vector<Entry> entries;
  int stored = 0, lastRewarded = 0, rewardCycle = 0;
  bool gift = false;
  std::vector<std::string> log;
  double seconds = 0;  // from the set-up to the buttons
  friend bool operator==(const Outcome& a, const Outcome& b) {
    return a.entries == b.entries && a.stored == b.stored && a.lastRewarded == b.lastRewarded &&
           a.rewardCycle == b.rewardCycle && a.gift == b.gift && a.log == b.log;
  }
};

// A tap plays the rest of the ladder and the reward check quickly, with the same steps in the same order.
TEST_F(RankLadderTest, ATapBringsTheButtonsWithinAFewTenthsAndChangesNothingElse) {
  struct Case {
    const char* when;
    int change;
    double tapAt;  // seconds after the set-up; < 0: no tap
  };
  auto play = [&](const Case& c) {
    Reset(3);
    store().SetInt("PlayerRank", 19930);  // +130 passes the gift at 19800
    store().SetInt("lastRewardedRank", 20000);
    store().SetInt("PlayerRankReward", 1);
    LadderScene s = Start(true, c.change);
    bool tapped = false;
    double tapTime = 0;
    for (int frame = 0; frame < 120 * 30 && !s.ButtonsShown(); ++frame) {
      if (!tapped && c.tapAt >= 0 && Now() - setupTime >= c.tapAt) {
        s.ladder->Hurry();
        tapped = true;
        tapTime = Now();
      }
      Frame();
    }
    Outcome o{Entries(s.ladder),
              store().GetInt("PlayerRank"),
              store().GetInt("lastRewardedRank"),
              store().GetInt("PlayerRankReward"),
              s.Player()->GiftIcon->activeSelf(),
              {},
              Now() - (tapped ? tapTime : setupTime)};
    for (const std::string& line : Log::Lines())
      if (line.rfind("Get gift", 0) == 0 || line.rfind("Rank Reward", 0) == 0 || line == "Continue")
        if (o.log.empty() || o.log.back() != line) o.log.push_back(line);
    EXPECT_TRUE(s.ButtonsShown()) << c.when;
    return o;
  };
  for (int change : {130, -130}) {
    const Outcome reference = play({"untouched", change, -1});
    EXPECT_GT(reference.seconds, 4) << change;
    for (const Case& c :
         {Case{"while the change shows", change, 0.5}, Case{"mid-scroll", change, 2.6},
          Case{"late (on the gift overlay, on the way up)", change, reference.seconds - 2.5}}) {
      SCOPED_TRACE(Cat(std::to_string(change), Cat(" tapped ", c.when)));
      const Outcome o = play(c);
      EXPECT_LE(o.seconds, 0.3);
      EXPECT_EQ(o, reference) << "entries " << testing::PrintToString(o.entries) << "\nwanted "
                              << testing::PrintToString(reference.entries);
    }
  }
}

// Two rows side by side never share a name, however few names there are to draw from.
TEST_F(RankLadderTest, NeighbouringRowsNeverShareAName) {
  for (int change : {400, -400}) {
    Reset(4);
    LadderScene s = LadderScene::Build(*this, true);
    s.ladder->randomNames = {"Evelyn", "Mia", "Evelyn"};
    Frame();
    s.Show(*this, change);
    for (int frame = 0; frame < 120 * 30 && !s.ButtonsShown(); ++frame) {
      Frame();
      std::vector<std::pair<float, std::string>> rows;
      for (const Ref<RectTransform>& rt : s.ladder->playerInfoPanels)
        if (auto* row = rt->gameObject()->GetComponent<PlayerRankInfo>())
          rows.push_back({rt->gameObject()->localPosition().y, row->playerNameText->text});
      std::sort(rows.begin(), rows.end());
      for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].first - rows[i - 1].first < 50.5f) {
          ASSERT_NE(rows[i].second, rows[i - 1].second) << "change " << change << ", frame " << frame;
        }
    }
    EXPECT_TRUE(s.ButtonsShown());
  }
}

}  // namespace
}  // namespace cc::test
