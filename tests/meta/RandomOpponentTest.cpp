#include <algorithm>
#include <set>

#include "support/MetaTestKit.h"

namespace cc::test {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class RandomOpponentTest : public MetaFixture {};

TEST_F(RandomOpponentTest, EachDrawShowsOneFaceWithANameOfItsKind) {
  SearchScene s = SearchScene::Build(*this, 14);
  std::set<int> seen;
  for (int draw = 0; draw < 300; ++draw) {
    s.search->GenerateAIRandomFace();
    const int face = s.search->randomFaceNumber;
    seen.insert(face);
    ASSERT_EQ(s.ShownFaces(), std::vector<int>{face});
    const bool boy = face <= 2;
    EXPECT_TRUE(Contains(boy ? s.search->boyNames : s.search->girlNames, s.search->opponentName))
        << "face " << face << " drew " << s.search->opponentName;
    EXPECT_EQ(s.search->opponentNameText->text, s.search->opponentName);
  }
  // The faces on either side of the boys' and girls' boundary were both drawn.
  EXPECT_TRUE(seen.count(2) && seen.count(3));
  EXPECT_EQ(seen.size(), 14u);
}

// One whole search as the player sees it, frame by frame.
struct SearchRun {
  double badgeAfter = -1;  // seconds from the search's first frame to the badge
  double foundAfter = -1;  // to "OPPONENT FOUND !"
  int faceWhenFound = -1;  // the face and name on the panel when the opponent was announced
  std::string nameWhenFound;
  bool changedAfterFound = false;  // a face or name flipped after the announcement
  bool keysStoredWhenStarted = false;
  int starts = 0;  // times the game state was set to Running from outside Running
};

SearchRun RunSearch(MetaFixture& f, SearchScene& s) {
  SearchRun run;
  f.Frame();  // the game manager's first frame sets Running; the search starts from a known state
  f.gameManager->gameState = GameManager::GameState::HomeScreen;
  s.Show();
  f.Frame();
  const double start = f.Now();
  while (f.Now() - start < 6) {
    const bool found = s.search->searchingText->text == "OPPONENT FOUND !";
    if (found && run.foundAfter < 0) {
      run.foundAfter = f.Now() - start;
      run.faceWhenFound = s.search->randomFaceNumber;
      run.nameWhenFound = s.search->opponentNameText->text;
    }
    if (run.foundAfter >= 0 && (s.search->randomFaceNumber != run.faceWhenFound ||
                                s.search->opponentNameText->text != run.nameWhenFound ||
                                s.ShownFaces() != std::vector<int>{run.faceWhenFound}))
      run.changedAfterFound = true;
    if (f.gameManager->gameState == GameManager::GameState::Running) {
      ++run.starts;
      run.keysStoredWhenStarted = f.store().HasKey("AiFaceNumber") && f.store().HasKey("AiName");
      // Anything but Running again would count as a second start.
      f.gameManager->gameState = GameManager::GameState::GameOver;
    }
    if (run.badgeAfter < 0 && s.badge->OpponentInfoPanelInGame->activeSelf())
      run.badgeAfter = f.Now() - start;
    f.Frame();
  }
  return run;
}

TEST_F(RandomOpponentTest, SearchHandsTheShownOpponentToTheBadgeAndStartsTheMatchOnce) {
  std::set<long> durations;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Reset(seed);
    SearchScene s = SearchScene::Build(*this, 14);
    SearchRun run = RunSearch(*this, s);
    SCOPED_TRACE(Cat("seed ", std::to_string(seed)));

    // 2 or 3 s of flipping, then half a second with the opponent announced.
    ASSERT_GE(run.badgeAfter, 0);
    const bool two = std::abs(run.badgeAfter - 2.5) <= kFrame * 1.5;
    const bool three = std::abs(run.badgeAfter - 3.5) <= kFrame * 1.5;
    EXPECT_TRUE(two || three) << run.badgeAfter;
    durations.insert(std::lround(run.badgeAfter * 2));
    EXPECT_NEAR(run.badgeAfter - run.foundAfter, 0.5, kFrame * 1.5);

    EXPECT_FALSE(run.changedAfterFound);
    EXPECT_EQ(s.BadgeFaces(), std::vector<int>{run.faceWhenFound});
    EXPECT_EQ(s.badge->opponentNameTextInGame->text, run.nameWhenFound);
    EXPECT_EQ(store().GetInt("AiFaceNumber", -1), run.faceWhenFound);
    EXPECT_EQ(store().GetString("AiName"), run.nameWhenFound);
    EXPECT_EQ(run.starts, 1);
    EXPECT_TRUE(run.keysStoredWhenStarted);
    EXPECT_EQ(s.versus->history(), std::vector<std::string>{"VSPanelOut"});
  }
  // Both lengths of search came up.
  EXPECT_EQ(durations, (std::set<long>{5, 7}));
}

TEST_F(RandomOpponentTest, BadgeShowsWhatTheStoreHolds) {
  SearchScene s = SearchScene::Build(*this, 14);
  s.badge->ActiveOpponentInfo();  // nothing found yet: face 0, no name
  EXPECT_EQ(s.BadgeFaces(), std::vector<int>{0});
  EXPECT_EQ(s.badge->opponentNameTextInGame->text, "");
  EXPECT_TRUE(s.badge->OpponentInfoPanelInGame->activeSelf());

  store().SetInt("AiFaceNumber", 9);
  store().SetString("AiName", "Harper");
  s.badge->ActiveOpponentInfo();
  EXPECT_EQ(s.badge->opponentNameTextInGame->text, "Harper");
  // It hides nothing: the face shown before stays.
  EXPECT_EQ(s.BadgeFaces(), (std::vector<int>{0, 9}));
}

}  // namespace
}  // namespace cc::test
