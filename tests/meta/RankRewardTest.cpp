#include "art/GameClips.h"
#include "audio/AudioEngine.h"
#include "audio/AudioSource.h"
#include "fx/CoinMoveToTarget.h"
#include "fx/SoundManager.h"
#include "meta/PlayerFaces.h"
#include "platform/AudioDevice.h"
#include "support/MetaTestKit.h"

namespace cc::test {
namespace {

class RankRewardTest : public MetaFixture {
 public:
  // A ladder whose set-up has run (with no change to show yet), for driving the reward check by itself.
  LadderScene Ready(int rank) {
    store().SetInt("PlayerRank", rank);
    LadderScene s = LadderScene::Build(*this, true);
    Frame();
    s.Show(*this, 0);
    Frame();
    s.ladder->StopAllCoroutines();
    s.ladder->playerRank = rank;
    return s;
  }
};

struct GiftRun {
  std::string reward;  // "coin" or "character"
  double overlaySeconds = 0;
  std::string coinText;
};

// One reward check with the gift marker shown, watched until the next-match buttons appear.
GiftRun OpenGift(RankRewardTest& t, LadderScene& s) {
  RankUIManager* l = s.ladder;
  s.Player()->GiftIcon->SetActive(true);
  l->StartCoroutine(l->CheckReward());
  GiftRun run;
  double shownAt = -1;
  while (!s.ButtonsShown() && t.Now() < 600) {
    t.Frame();
    if (shownAt < 0 && l->GiftPanel->activeSelf()) shownAt = t.Now();
    if (shownAt >= 0 && !l->GiftPanel->activeSelf() && run.overlaySeconds == 0)
      run.overlaySeconds = t.Now() - shownAt;
    if (l->CoinRewardParent->activeSelf() && run.reward.empty()) run.reward = "coin";
    if (l->RareCharacterRewardParent->activeSelf() && run.reward.empty()) run.reward = "character";
  }
  run.coinText = l->coinRewardText->text;
  // The next gift starts from a closed overlay, as on a fresh result screen.
  for (GameObject* o :
       {l->CoinRewardParent.get(), l->RareCharacterRewardParent.get(), l->AnimatedCoinParent.get()})
    o->SetActive(false);
  s.button->SetActive(false);
  s.Player()->GiftIcon->SetActive(false);
  return run;
}

TEST_F(RankRewardTest, GiftsCycleCoinCharacterCoin) {
  LadderScene s = Ready(19801);
  struct Step {
    const char* reward;
    int storedAfter;
    double overlaySeconds;
  };
  const Step steps[] = {
      {"coin", 2, 5}, {"character", 3, 4}, {"coin", 1, 5}, {"coin", 2, 5}, {"character", 3, 4}};
  int gift = 0;
  for (const Step& step : steps) {
    ++gift;
    s.ladder->playerRank = 19801 - gift;
    GiftRun run = OpenGift(*this, s);
    SCOPED_TRACE(Cat("gift ", std::to_string(gift)));
    EXPECT_EQ(run.reward, step.reward);
    EXPECT_EQ(store().GetInt("PlayerRankReward"), step.storedAfter);
    EXPECT_NEAR(run.overlaySeconds, step.overlaySeconds, kFrame * 1.5);
    EXPECT_EQ(store().GetInt("lastRewardedRank"), 19801 - gift);
    if (run.reward == "coin") {
      EXPECT_EQ(run.coinText, "+200");
    }
  }
  EXPECT_TRUE(Log::Contains("Rank Reward : Coin"));
  EXPECT_TRUE(Log::Contains("Rank Reward : Character"));
}

// The gift opens with its chime, and its coins arrive with the coin's ding: once each.
TEST_F(RankRewardTest, AGiftOpensWithAChimeAndItsCoinsArriveWithADing) {
  static const AudioClipLibrary clips = SynthesizeGameClips();
  AudioEngine audio(OpenAudioEngine(AudioOutput::None));
  AudioSource::engine = &audio;
  AudioSource::library = &clips;
  GameObject* holder = world().CreateObject("Sounds");
  auto* sound = holder->AddComponent<AudioSource>();
  sound->sourceName = "sound";
  auto* sounds = holder->AddComponent<SoundManager>();
  sounds->sound = sound;
  sounds->giftOpenSound = AudioSource::Clip("giftOpenSound");
  sounds->coinSound = AudioSource::Clip("coinSound");

  LadderScene s = Ready(19801);
  s.ladder->playerRank = 19800;
  auto count = [&](const std::string& clip) {
    int n = 0;
    for (const SoundRecord& r : audio.Sounds()) n += r.clip == clip;
    return n;
  };
  RankUIManager* l = s.ladder;
  s.Player()->GiftIcon->SetActive(true);
  l->StartCoroutine(l->CheckReward());
  ASSERT_TRUE(StepUntil([&] { return l->GiftPanel->activeSelf(); }, 1));
  EXPECT_EQ(count("giftOpenSound"), 1);
  EXPECT_EQ(count("coinSound"), 0) << "the coins have not come yet";
  ASSERT_TRUE(StepUntil([&] { return l->AnimatedCoinParent->activeSelf(); }, 5));
  EXPECT_EQ(count("coinSound"), 1);
  ASSERT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 5));
  EXPECT_EQ(count("giftOpenSound"), 1);
  EXPECT_EQ(count("coinSound"), 1);
  world().Destroy(holder);
  Frame();
  AudioSource::engine = nullptr;
  AudioSource::library = nullptr;
}

// Hurried, the coin reward still pays every coin before the buttons (and with them the next load) can come.
TEST_F(RankRewardTest, AHurriedCoinRewardShowsTheButtonsOnlyOnceEveryCoinHasLanded) {
  LadderScene s = Ready(19801);
  RankUIManager* l = s.ladder;
  GameObject* counter = world().CreateObject("Counter");
  counter->SetPosition({0, 10, 0});
  for (int k = 0; k < 4; ++k)
    world()
        .CreateObject("Coin", l->AnimatedCoinParent.get())
        ->AddComponent<CoinMoveToTarget>()
        ->targetTransform = counter;
  gameManager->coinCount = 0;
  s.Player()->GiftIcon->SetActive(true);
  l->Hurry();
  l->StartCoroutine(l->CheckReward());
  ASSERT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 5));
  EXPECT_EQ(gameManager->coinCount, 4 * CoinMoveToTarget::kCoinValue);
  EXPECT_TRUE(Log::Contains("Rank Reward : Coin"));
  EXPECT_EQ(store().GetInt("PlayerRankReward"), 2);
}

// Each rare-character reward unlocks the next of the six faces and shows it; once all are unlocked the reward
// shows the last one and unlocks nothing. Only an unlocked face can be chosen.
TEST_F(RankRewardTest, ACharacterRewardUnlocksTheNextFaceUpToSix) {
  LadderScene s = Ready(19801);
  RankUIManager* l = s.ladder;
  l->unlockedFaceImage =
      Rect("Face", l->RareCharacterRewardParent.get())->gameObject()->AddComponent<Image>();
  EXPECT_EQ(PlayerFaces::Unlocked(store()), 1);
  EXPECT_FALSE(PlayerFaces::Choose(store(), 1)) << "a locked face";
  for (int gift = 1; gift <= 6; ++gift) {
    SCOPED_TRACE(gift);
    store().SetInt("PlayerRankReward", 2);
    s.Player()->GiftIcon->SetActive(true);
    s.button->SetActive(false);
    l->StartCoroutine(l->CheckReward());
    ASSERT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 10));
    EXPECT_EQ(PlayerFaces::Unlocked(store()), std::min(1 + gift, 6));
    EXPECT_EQ(l->unlockedFaceImage->sprite, "avatar_" + std::to_string(14 + std::min(gift, 5)));
  }
  EXPECT_TRUE(PlayerFaces::Choose(store(), 5));
  EXPECT_EQ(store().GetInt("playerFace"), 5);
  EXPECT_EQ(PlayerFaces::Sprite(PlayerFaces::Chosen(store())), "avatar_19");
  store().SetInt("unlockedFaces", 2);  // a store that holds a choice past what it has unlocked
  EXPECT_EQ(PlayerFaces::Chosen(store()), 0);
}

TEST_F(RankRewardTest, WithoutAGiftTheButtonsComeNextFrameAndNothingIsStored) {
  LadderScene s = Ready(19801);
  const int lastRewarded = store().GetInt("lastRewardedRank");
  s.ladder->StartCoroutine(s.ladder->CheckReward());
  EXPECT_FALSE(s.ButtonsShown());
  Frame();
  EXPECT_TRUE(s.ButtonsShown());
  EXPECT_FALSE(s.ladder->GiftPanel->activeSelf());
  EXPECT_FALSE(store().HasKey("PlayerRankReward"));
  EXPECT_EQ(store().GetInt("lastRewardedRank"), lastRewarded);
}

TEST_F(RankRewardTest, StoredCyclePositionOutsideTheCycleGivesCoins) {
  struct Case {
    int stored;
    int after;
  };
  for (const Case c : {Case{0, 1}, Case{3, 1}, Case{7, 1}, Case{-5, -4}}) {
    Reset(1);
    store().SetInt("PlayerRankReward", c.stored);
    LadderScene s = Ready(19801);
    GiftRun run = OpenGift(*this, s);
    EXPECT_EQ(run.reward, "coin") << c.stored;
    EXPECT_EQ(store().GetInt("PlayerRankReward"), c.after) << c.stored;
  }
}

// Whether a whole ladder animation claims the gift of 19800.
struct ClaimCase {
  int rank;
  int change;
  bool claims;
};

TEST_F(RankRewardTest, UpwardScrollClaimsAGiftItReachesOrPasses) {
  const ClaimCase cases[] = {
      {19930, 129, true},    // ends at 19801, just under the gift
      {19930, 130, true},    // ends at the gift's own rank
      {19930, 128, false},   // ends at 19802 and stops before it
      {19801, 0, false},     // the gift directly above was paid by the climb that ended here
      {19790, -130, false},  // the way down never claims
  };
  for (const ClaimCase& c : cases) {
    Reset(3);
    store().SetInt("PlayerRank", c.rank);
    LadderScene s = LadderScene::Build(*this, true);
    Frame();
    s.Show(*this, c.change);
    ASSERT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 40)) << c.rank << " " << c.change;
    SCOPED_TRACE(Cat(Cat(std::to_string(c.rank), " by "), std::to_string(c.change)));
    EXPECT_EQ(s.Player()->GiftIcon->activeSelf(), c.claims);
    EXPECT_EQ(Log::Contains("Get gift .........."), c.claims);
    EXPECT_EQ(store().HasKey("PlayerRankReward"), c.claims);
    const int target = c.rank - c.change;
    EXPECT_EQ(store().GetInt("lastRewardedRank"), c.claims ? target : c.rank);
  }
}

TEST_F(RankRewardTest, TheNextLadderOffersOnlyGiftsBetterThanTheLastRewardedRank) {
  store().SetInt("PlayerRank", 19620);
  store().SetInt("lastRewardedRank", 19602);
  LadderScene s = LadderScene::Build(*this, true);
  Frame();
  s.Show(*this, 200);
  ASSERT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 40));
  // 19600 was better than the last rewarded rank: claimable, claimed, and the new rank recorded.
  EXPECT_EQ(store().GetInt("lastRewardedRank"), 19420);

  // A fresh ladder from 19420: the gift of 19400 is better, so it can be claimed; below, gifts are taken.
  Reset(4);
  store().SetInt("PlayerRank", 19402);
  store().SetInt("lastRewardedRank", 19402);
  LadderScene next = LadderScene::Build(*this, true);
  Frame();
  next.Show(*this, 0);
  Frame();
  std::vector<std::string> gifts;
  for (const Entry& e : Entries(next.ladder))
    if (e.what == "gift" || e.what == "taken")
      gifts.push_back(Cat(Cat(e.what, "@"), std::to_string(static_cast<int>(e.height))));
  EXPECT_EQ(gifts, std::vector<std::string>{"gift@100"});

  Reset(5);
  store().SetInt("PlayerRank", 19402);
  store().SetInt("lastRewardedRank", 19400);
  LadderScene taken = LadderScene::Build(*this, true);
  Frame();
  taken.Show(*this, 0);
  Frame();
  gifts.clear();
  for (const Entry& e : Entries(taken.ladder))
    if (e.what == "gift" || e.what == "taken")
      gifts.push_back(Cat(Cat(e.what, "@"), std::to_string(static_cast<int>(e.height))));
  EXPECT_EQ(gifts, std::vector<std::string>{"taken@100"});
}

// Two result screens in a row, the store carried over: the climb that ends one rank under a gift pays it,
// and the next ladder, starting there, does not pay it again.
TEST_F(RankRewardTest, AGiftIsPaidOnceAcrossTwoLadders) {
  store().SetInt("PlayerRank", 19930);
  nlohmann::json kept;
  {
    LadderScene s = LadderScene::Build(*this, true);
    Frame();
    s.Show(*this, 129);
    ASSERT_TRUE(StepUntil([&] { return s.ButtonsShown(); }, 40));
    EXPECT_TRUE(s.Player()->GiftIcon->activeSelf());
    EXPECT_EQ(store().GetInt("PlayerRankReward"), 2) << "one coin gift paid";
    kept = store().ToJson();
  }
  for (const int change : {0, 1}) {
    SCOPED_TRACE(change);
    Reset(6);
    for (auto& [k, v] : kept.items()) store().SetInt(k, v.get<int>());
    Log::Clear();
    LadderScene next = LadderScene::Build(*this, true);
    Frame();
    next.Show(*this, change);
    ASSERT_TRUE(StepUntil([&] { return next.ButtonsShown(); }, 40));
    EXPECT_FALSE(next.Player()->GiftIcon->activeSelf()) << "the gift was paid again";
    EXPECT_FALSE(Log::Contains("Rank Reward"));
    EXPECT_EQ(store().GetInt("PlayerRankReward"), 2);
  }
}

// The app killed while the ladder climbs past a gift, before the reward check pays it: the store still holds
// the old rank, so the next result's climb passes the gift again and pays it.
TEST_F(RankRewardTest, AGiftPassedByALadderStoppedBeforeItsRewardIsNotLost) {
  store().SetInt("PlayerRank", 19882);
  nlohmann::json kept;
  {
    LadderScene s = LadderScene::Build(*this, true);
    Frame();
    s.Show(*this, 119);
    ASSERT_TRUE(StepUntil([&] { return s.Player()->GiftIcon->activeSelf(); }, 40))
        << "the climb passes 19800";
    EXPECT_FALSE(store().HasKey("PlayerRankReward")) << "not paid yet";
    kept = store().ToJson();
  }
  EXPECT_EQ(kept["PlayerRank"], 19882) << "the rank waits for the reward check";
  Reset(7);
  for (auto& [k, v] : kept.items()) store().SetInt(k, v.get<int>());
  LadderScene next = LadderScene::Build(*this, true);
  Frame();
  next.Show(*this, 119);
  ASSERT_TRUE(StepUntil([&] { return next.ButtonsShown(); }, 40));
  EXPECT_TRUE(Log::Contains("Rank Reward : Coin"));
  EXPECT_EQ(store().GetInt("PlayerRank"), 19763);
  EXPECT_EQ(store().GetInt("lastRewardedRank"), 19763);
}

// A climb that passes no gift stores its rank as it starts, as before.
TEST_F(RankRewardTest, AClimbPastNoGiftStoresItsRankAtOnce) {
  store().SetInt("PlayerRank", 19790);
  LadderScene s = LadderScene::Build(*this, true);
  Frame();
  s.Show(*this, 120);
  ASSERT_TRUE(StepUntil([&] { return store().GetInt("PlayerRank") == 19670; }, 40));
  EXPECT_FALSE(s.ButtonsShown()) << "stored before the ladder has climbed";
  EXPECT_GT(s.ladder->playerRank, 19670);
}

}  // namespace
}  // namespace cc::test
