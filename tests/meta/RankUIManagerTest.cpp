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
    if (!arrived && s.ladder->playerInfoPanel->localScale().x >= 1.2f)
      w.shownRanks.push_back(s.Player()->Rank);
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

  // The shown rank falls by at least one every frame until it reaches the target.
  for (size_t i = 1; i < w.shownRanks.size(); ++i)
    if (w.shownRanks[i - 1] != 19870) {
      EXPECT_LT(w.shownRanks[i], w.shownRanks[i - 1]) << "scroll frame " << i;
    }
}

TEST_F(RankLadderTest, AClimbPastTheTopEndsAtRankOne) {
  store().SetInt("PlayerRank", 50);
  LadderScene s = Start(false, 130);
  Watch w = RunLadder(*this, s, 1, true);
  EXPECT_GE(w.storedAfter, 0) << "rank 1 was never stored";
  EXPECT_EQ(store().GetInt("PlayerRank"), 1);
  EXPECT_TRUE(w.endedWithButtons);
  EXPECT_EQ(s.Player()->Rank, 1);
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
  // On the way down the shown rank only rises, and only by whole ranks.
  for (size_t i = 1; i < w.shownRanks.size(); ++i) EXPECT_GE(w.shownRanks[i], w.shownRanks[i - 1]);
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
