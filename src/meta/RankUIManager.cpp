#include "meta/RankUIManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "base/Saturating.h"
#include "fx/CoinMoveToTarget.h"
#include "fx/SoundManager.h"
#include "level/GameManager.h"
#include "meta/MetaKeys.h"
#include "meta/PlayerFaces.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
constexpr float kSwellScale = 1.3f;
constexpr float kSwellRate = 0.1f;
constexpr float kSettleMove = 0.5f;
constexpr float kRiseRate = 0.07f;
constexpr float kEaseRate = 0.085f;
constexpr int kEaseRanks = 9;  // the last ranks before the target are scrolled at the starting speed
constexpr float kSlideSpeed = 100;
constexpr float kArrivalPause = 1;
constexpr float kShowSeconds = 2;
constexpr const char* kGiftTag = "Gift";
constexpr const char* kPlayerName = "You";
// The ladder's motion runs in fixed ticks of 1/120 s, as many as the frame's time holds, so it looks and
// lasts the same at any frame rate.
constexpr float kTick = 1.0f / 120.0f;

// Counts down seconds of ladder time, fed each frame with the frame's time (sped up once hurried). Fed from
// the frame after it starts, it ends on the frame a WaitForSeconds of the same length would.
struct Countdown {
  double left;
  bool Tick(float dt) {
    left -= dt;
    return left <= 1e-5;
  }
};

// Ticks due this frame; the rest of the frame's time is carried to the next.
int TicksDue(float& carried, float dt) {
  // A 0.02 s frame holds 2.4 ticks: two run and about 0.0033 s is carried. The small addend stops
  // rounding from losing a tick at an exact multiple; it can leave the remainder just below zero,
  // which is then cleared.
  carried += dt;
  const int n = static_cast<int>((carried + 1e-6f) / kTick);
  carried -= static_cast<float>(n) * kTick;
  if (carried < 0) carried = 0;
  return n;
}

void Erase(std::vector<Ref<RectTransform>>& list, const RectTransform* entry) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [entry](const Ref<RectTransform>& r) { return r.get() == entry; }),
             list.end());
}
bool Contains(const std::vector<Ref<RectTransform>>& list, const RectTransform* entry) {
  return std::any_of(list.begin(), list.end(),
                     [entry](const Ref<RectTransform>& r) { return r.get() == entry; });
}
// Appended rather than concatenated: GCC 12 at -O3 misreads literal + temporary string as an overlapping
// copy.
std::string Joined(const char* head, const std::string& tail) {
  std::string out = head;
  out += tail;
  return out;
}
float HeightOf(const RectTransform* entry) { return entry->gameObject()->localPosition().y; }
}  // namespace

void RankUIManager::Awake() { world().services().Provide(this); }
void RankUIManager::OnDestroy() { world().services().Withdraw(this); }

void RankUIManager::Start() {
  updateRank = GameManager::instance ? GameManager::instance->updatePlayerRank : 0;
  if (GameManager::instance && GameManager::instance->resultHurried) Hurry();
  SettingsStore& store = SettingsStore::Current();
  if (!store.HasKey(MetaKeys::kPlayerRank)) store.SetInt(MetaKeys::kPlayerRank, playerRank);
  // The ladder counts in rows and floats around the stored rank; kept well inside int, that never overflows.
  // A rank above the top (saved before the ladder had one) is mended in the store at once.
  const int stored = store.GetInt(MetaKeys::kPlayerRank);
  playerRank = std::clamp(stored, kTopRank, kRankBound);
  if (stored < kTopRank) store.SetInt(MetaKeys::kPlayerRank, playerRank);
  if (!store.HasKey(MetaKeys::kLastRewardedRank)) store.SetInt(MetaKeys::kLastRewardedRank, playerRank);
  lastRewardedRank = std::clamp(store.GetInt(MetaKeys::kLastRewardedRank), kTopRank, kRankBound);

  playerInfoPanels.clear();
  UpperRectTransforms.clear();
  LowerRectTransforms.clear();
  if (!fakeInfoPanelObject || !playerInfoPanel) return;
  referenceRectTransform = fakeInfoPanelObject->GetComponent<RectTransform>();
  playerRankInfo = playerInfoPanel->GetComponent<PlayerRankInfo>();

  int above = 0;
  for (int k = 1; k <= kRowsEachSide; ++k) {
    const int rank = playerRank - k;
    InstantiatePanel(rank, kSlot * static_cast<float>(above + 1), false);
    above += 1;
    if (giftedLeaderboard && IsGiftRank(rank)) above += 1;
  }
  // At the top there may be nothing above the player at all.
  Ref<RectTransform> topmost = playerInfoPanels.empty() ? nullptr : playerInfoPanels.back();
  upperLastPanelTransform = topmost;

  int below = 0;
  if (giftedLeaderboard && playerRank <= kLastGiftRankAbove && IsGiftRank(playerRank)) {
    InstantiateGiftPanel(playerRank, -kSlot, false);
    below = 1;
  }
  // Near the top the rows above are fewer; as many more below keep the way down supplied with rows until the
  // first recycled entry comes round.
  const int rowsBelow = 2 * kRowsEachSide - std::min(kRowsEachSide, playerRank - kTopRank + 1);
  for (int k = 1; k <= rowsBelow; ++k) {
    const int rank = playerRank + k;
    InstantiatePanel(rank, -kSlot * static_cast<float>(below + 1), false);
    below += 1;
    if (IsGiftRank(rank)) below += 1;
  }
  lowerLastPanelTransform = playerInfoPanels.back();
  // A gift panel placed under a row below the player names itself the farthest entry on both sides;
  // the upward scroll must keep adding rows above the topmost row, not above that panel.
  upperLastPanelTransform = topmost;

  ShowPlayer(playerRank);
  UpdatePlayerRank(updateRank);
}

// Only ranks the ladder shows carry gifts.
bool RankUIManager::IsGiftRank(int rank) const {
  return rank >= kTopRank && GiftInterval != 0 && rank % GiftInterval == 0;
}

bool RankUIManager::IsTopPanel(const RectTransform* entry) const {
  return entry && topPanel.IsSet() && topPanel.get() == entry;
}

void RankUIManager::ShowPlayer(int rank) {
  if (playerRankInfo) playerRankInfo->SetPlayerRankAndName(rank, kPlayerName);
}

// Heights are offsets from the template row, while the side lists compare the resulting height
// with 0; the two agree when the template rests at height 0.
void RankUIManager::PlaceClone(GameObject* clone, float pos) {
  Vector3 origin = referenceRectTransform ? referenceRectTransform->gameObject()->localPosition() : Vector3{};
  clone->SetLocalPosition(origin + Vector3{0, pos, 0});
}

void RankUIManager::SortIntoSide(RectTransform* entry) {
  const float h = HeightOf(entry);
  if (h > 0) UpperRectTransforms.push_back(entry);
  if (h < 0) LowerRectTransforms.push_back(entry);
}

void RankUIManager::InstantiatePanel(int rank, float pos, bool setUpperAndLowerRef) {
  if (!fakeInfoPanelObject) return;
  // No row stands above rank 1; the cap takes the slot of rank 0.
  if (rank < kTopRank) {
    if (rank == kTopRank - 1 && pos > 0) InstantiateTopPanel(pos, setUpperAndLowerRef);
    return;
  }
  if (giftedLeaderboard && IsGiftRank(rank) && rank <= kLastGiftRankAbove && pos > 0) {
    InstantiateGiftPanel(rank, pos, true);
    pos += kSlot;
  }
  GameObject* clone = InstantiateUi(fakeInfoPanelObject.get(), fakeInfoPanelObject->parent());
  PlaceClone(clone, pos);
  if (auto* row = clone->GetComponent<PlayerRankInfo>()) {
    std::string& neighbour = pos > 0 ? topName_ : bottomName_;
    neighbour = NameBeside(neighbour);
    row->SetPlayerRankAndName(rank, neighbour, GetFlag());
  }
  auto* rect = clone->GetComponent<RectTransform>();
  playerInfoPanels.push_back(rect);
  clone->SetActive(true);
  if (pos > 0)
    upperLastAddedPanelScore = rank;
  else
    lowerLastAddedPanelScore = rank;
  if (setUpperAndLowerRef) upperLastPanelTransform = lowerLastPanelTransform = playerInfoPanels.back();
  SortIntoSide(rect);
  if (giftedLeaderboard && rank <= kLastGiftRankBelow && pos < 0 && IsGiftRank(rank))
    InstantiateGiftPanel(rank, pos - kSlot, true);
}

void RankUIManager::InstantiateGiftPanel(int rank, float pos, bool setUpperAndLowerRef) {
  if (!giftPanelObject || !giftTakenPanelObject) return;
  // A climb that ends at the rank just under a gift has passed it and been paid for it, so only gifts more
  // than one rank better than the last rewarded rank can still be claimed: each gift is paid once.
  const bool claimable = pos > 0 && rank + 1 < lastRewardedRank;
  // With a last rewarded rank of 19601, the gift at 19600 shows as taken and the one at 19400 as
  // claimable. Panels below the player use the taken template.
  GameObject* tmpl = claimable ? giftPanelObject.get() : giftTakenPanelObject.get();
  GameObject* clone = InstantiateUi(tmpl, giftPanelObject->parent());
  PlaceClone(clone, pos);
  auto* rect = clone->GetComponent<RectTransform>();
  playerInfoPanels.push_back(rect);
  clone->SetActive(true);
  if (setUpperAndLowerRef) upperLastPanelTransform = lowerLastPanelTransform = rect;
  SortIntoSide(rect);
}

void RankUIManager::InstantiateTopPanel(float pos, bool setUpperAndLowerRef) {
  if (!topPanelObject) return;
  GameObject* clone = InstantiateUi(topPanelObject.get(), fakeInfoPanelObject->parent());
  PlaceClone(clone, pos);
  auto* rect = clone->GetComponent<RectTransform>();
  playerInfoPanels.push_back(rect);
  clone->SetActive(true);
  topPanel = rect;
  upperLastAddedPanelScore = kTopRank - 1;
  if (setUpperAndLowerRef) upperLastPanelTransform = lowerLastPanelTransform = rect;
  SortIntoSide(rect);
}

std::string RankUIManager::GetName() {
  if (randomNames.empty()) return "";
  return randomNames[Random::Range(0, static_cast<int>(randomNames.size()))];
}

std::string RankUIManager::NameBeside(const std::string& neighbour) {
  // One draw among the names other than the neighbour's ("Evelyn" stands twice in the list).
  const int others = static_cast<int>(std::count_if(randomNames.begin(), randomNames.end(),
                                                    [&](const std::string& n) { return n != neighbour; }));
  if (others == 0) return GetName();
  int k = Random::Range(0, others);
  for (const std::string& n : randomNames)
    if (n != neighbour && k-- == 0) return n;
  return GetName();
}

Picture RankUIManager::GetFlag() {
  if (AllFlags.empty()) return {};
  return AllFlags[Random::Range(0, static_cast<int>(AllFlags.size()))];
}

// A positive var is a gain, but a better rank is a smaller number, hence the negation: +300 takes
// rank 20000 to 19700, and -50 takes it to 20050.
void RankUIManager::UpdatePlayerRank(int var) {
  if (updateRankText)
    updateRankText->text = var >= 0 ? Joined("+", std::to_string(var)) : std::to_string(var);
  if (var < 0)
    StartCoroutine(ScrollDownAnimation(-var));
  else
    StartCoroutine(ScrollUpAnimation(-var));
}

void RankUIManager::UpdateRank() {
  SetShown(RankRewardBtton, false);
  SetShown(NoThanksRankReward, false);
  UpdatePlayerRank(updateRank);
}

Routine RankUIManager::ScrollUpAnimation(int updateBy) { return Scroll(updateBy, true); }
Routine RankUIManager::ScrollDownAnimation(int updateBy) { return Scroll(updateBy, false); }

void RankUIManager::Recycle(RectTransform* entry, bool upward) {
  Erase(UpperRectTransforms, entry);
  Erase(LowerRectTransforms, entry);
  Erase(playerInfoPanels, entry);
  world().Destroy(entry->gameObject());
  if (IsTopPanel(entry)) topPanel.Reset();
  if (upward) {
    float top = upperLastPanelTransform ? HeightOf(upperLastPanelTransform.get()) : 0;
    InstantiatePanel(upperLastAddedPanelScore - 1, top + kSlot, true);
  } else {
    float bottom = lowerLastPanelTransform ? HeightOf(lowerLastPanelTransform.get()) : 0;
    InstantiatePanel(lowerLastAddedPanelScore + 1, bottom - kSlot, true);
  }
}

Routine RankUIManager::Scroll(int updateBy, bool upward) {
  ShowPlayer(playerRank);
  for (Countdown wait{kShowSeconds};;) {
    co_await WaitForFrame{};
    if (wait.Tick(Time().deltaTime * Pace())) break;
  }

  speed = kStartSpeed;
  const int startRank = playerRank;
  playerTargetRank =
      static_cast<int>(std::clamp(static_cast<long long>(playerRank) + updateBy,
                                  static_cast<long long>(kTopRank), static_cast<long long>(kRankBound)));
  // Kept at the top, the player passes nobody: the rows below keep their places.
  const bool heldTop = startRank == kTopRank && playerTargetRank == kTopRank;
  // A climb that may pass a gift keeps the old rank stored until the reward check has settled it: stopped
  // in between (the app killed), the next climb passes the gift again instead of starting beyond it unpaid.
  rankStoreDeferred_ = upward && MayPassGift(startRank, playerTargetRank);
  if (!rankStoreDeferred_) SettingsStore::Current().SetInt(MetaKeys::kPlayerRank, playerTargetRank);
  co_await WaitForEndOfFrame{};

  GameObject* player = playerInfoPanel.get();
  if (!player) co_return;

  // Swell.
  const Vector3 swollen{kSwellScale, kSwellScale, 1};
  float carried = 0;
  for (bool swollenEnough = false; !swollenEnough;) {
    for (int n = TicksDue(carried, Time().deltaTime * Pace()); n > 0 && !swollenEnough; --n) {
      Vector3 s = player->localScale();
      s = s + (swollen - s) * kSwellRate;
      player->SetLocalScale(s);
      swollenEnough = kSwellScale - s.x < 0.1f;
    }
    if (swollenEnough) {
      timer = 0;
      removedPanel.Reset();
      co_await WaitForEndOfFrame{};
      break;
    }
    co_await WaitForFrame{};
  }

  // Scroll until the rows around the target reach the player.
  carried = 0;
  bool arrived = false;
  while (!arrived) {
    for (int n = TicksDue(carried, Time().deltaTime * Pace()); n > 0 && !arrived; --n)
      arrived = ScrollTick(upward);
    if (arrived) {
      playerRank = playerTargetRank;
      targetPositions.clear();
      for (const Ref<RectTransform>& entry : LowerRectTransforms)
        targetPositions.push_back(entry->gameObject()->localPosition() - Vector3{0, kSlot, 0});
      for (Countdown wait{kArrivalPause};;) {
        co_await WaitForFrame{};
        if (wait.Tick(Time().deltaTime * Pace())) break;
      }
      co_await WaitForEndOfFrame{};
      break;
    }
    co_await WaitForEndOfFrame{};
  }
  // Slide the rows below down a slot; each loses one place.
  while (!heldTop && !LowerRectTransforms.empty()) {
    const float drop = kSlideSpeed * Time().deltaTime * Pace();
    for (const Ref<RectTransform>& entry : LowerRectTransforms) {
      GameObject* o = entry->gameObject();
      o->SetLocalPosition(o->localPosition() - Vector3{0, drop, 0});
    }
    if (targetPositions[0].y - HeightOf(LowerRectTransforms[0].get()) > -1.0f) {
      for (size_t i = LowerRectTransforms.size(); i-- > 0;) {
        GameObject* o = LowerRectTransforms[i]->gameObject();
        if (i < targetPositions.size()) o->SetLocalPosition(targetPositions[i]);
        if (auto* row = o->GetComponent<PlayerRankInfo>()) row->UpdateRank(1);
      }
      break;
    }
    co_await WaitForFrame{};
  }
  ShowPlayer(playerTargetRank);
  if (upward && !UpperRectTransforms.empty()) {
    taregtPosition = UpperRectTransforms.front()->gameObject()->localPosition() - Vector3{0, kSlot, 0};
  } else if (!upward && !LowerRectTransforms.empty()) {
    taregtPosition = LowerRectTransforms.front()->gameObject()->localPosition() + Vector3{0, kSlot, 0};
  } else {
    // On top with nothing above: one slot over the highest entry below.
    taregtPosition = player->localPosition();
    const RectTransform* highest = nullptr;
    for (const Ref<RectTransform>& entry : LowerRectTransforms)
      if (!highest || HeightOf(entry.get()) > HeightOf(highest)) highest = entry.get();
    if (highest) taregtPosition.y = HeightOf(highest) + kSlot;
  }
  co_await WaitForEndOfFrame{};

  // Settle into the gap.
  carried = 0;
  for (bool settled = false;;) {
    for (int n = TicksDue(carried, Time().deltaTime * Pace()); n > 0 && !settled; --n) {
      Vector3 s = player->localScale();
      s = s + (Vector3::One() - s) * kSwellRate;
      player->SetLocalScale(s);
      Vector3 p = player->localPosition();
      player->SetLocalPosition(p + (taregtPosition - p) * kSettleMove);
      settled = s.x - 1 < 0.03f;
    }
    if (settled) {
      StartCoroutine(CheckReward());
      if (!upward) Log::Write("Continue");
      co_return;
    }
    co_await WaitForFrame{};
  }
}

bool RankUIManager::ScrollTick(bool upward) {
  std::vector<Ref<RectTransform>>& ahead = upward ? UpperRectTransforms : LowerRectTransforms;
  std::vector<Ref<RectTransform>>& behind = upward ? LowerRectTransforms : UpperRectTransforms;
  const float step = speed * GameTime::kFixedDeltaTime * (upward ? -1.0f : 1.0f);
  for (const Ref<RectTransform>& entry : playerInfoPanels) {
    GameObject* o = entry->gameObject();
    Vector3 p = o->localPosition();
    p.y += step;
    o->SetLocalPosition(p);
    if (upward ? p.y < -kFarEdge : p.y > kFarEdge) removedPanel = entry;
    if (upward ? p.y < 0 : p.y > 0) {
      Erase(ahead, entry.get());
      if (!Contains(behind, entry.get())) behind.push_back(entry);
    }
  }

  RectTransform* nearest = ahead.empty() ? nullptr : ahead.front().get();
  PlayerRankInfo* nearRow = nearest ? nearest->gameObject()->GetComponent<PlayerRankInfo>() : nullptr;
  if (nearRow) rankOfPanelNearToPlayer = nearRow->Rank;
  // The cap counts as rank 0; with no cap, the top is reached once nothing is left above.
  if (upward && (IsTopPanel(nearest) || ahead.empty())) rankOfPanelNearToPlayer = kTopRank - 1;
  const int near = rankOfPanelNearToPlayer;
  if (upward ? playerTargetRank - near == 1 : near == playerTargetRank) return true;

  if (!upward || near - playerTargetRank > kEaseRanks)
    speed += (kTopSpeed - speed) * kRiseRate;
  else
    speed += (kStartSpeed - speed) * kEaseRate;

  if (upward && nearest && !nearRow && nearest->gameObject()->CompareTag(kGiftTag)) {
    if (playerRankInfo && playerRankInfo->GiftIcon) playerRankInfo->GiftIcon->SetActive(true);
    Log::Write(Joined("Get gift ..........", nearest->gameObject()->name()));
  }

  if (removedPanel) Recycle(removedPanel.get(), upward);

  // The count moves in step with the rows: on the way up the player stands just under the nearest row above,
  // on the way down just over the nearest row below, never past the target.
  timer += kTick;
  playerRank = upward ? std::clamp(near + 1, playerTargetRank, playerRank)
                      : std::clamp(near - 1, playerRank, playerTargetRank);
  ShowPlayer(playerRank);
  removedPanel.Reset();
  return false;
}

// Ending one rank under a gift passes it, so the gifts from just above the start to one better than the
// target are the ones a climb can pay.
bool RankUIManager::MayPassGift(int fromRank, int toRank) const {
  if (GiftInterval <= 0) return false;
  const long long lowest = std::max(toRank - 1, kTopRank);
  const long long firstGift = (lowest + GiftInterval - 1) / GiftInterval * GiftInterval;
  return firstGift < fromRank;
}

Routine RankUIManager::CheckReward() {
  co_await WaitForFrame{};
  const bool gift = playerRankInfo && playerRankInfo->GiftIcon && playerRankInfo->GiftIcon->activeSelf();
  SettingsStore& store = SettingsStore::Current();
  // The new rank and the gift it earned are stored in the same frame.
  if (rankStoreDeferred_) store.SetInt(MetaKeys::kPlayerRank, playerTargetRank);
  rankStoreDeferred_ = false;
  if (gift) {
    if (!store.HasKey(MetaKeys::kPlayerRankReward)) store.SetInt(MetaKeys::kPlayerRankReward, 1);
    store.SetInt(MetaKeys::kLastRewardedRank, playerRank);
    SetShown(GiftPanel, true);
    SetShown(GiftAnimationObject, true);
    if (SoundManager::instance) SoundManager::instance->PlayGiftOpenSound();
    for (Countdown wait{2};;) {
      co_await WaitForFrame{};
      if (wait.Tick(Time().deltaTime * Pace())) break;
    }

    SetShown(GiftAnimationObject, false);
    int i = store.GetInt(MetaKeys::kPlayerRankReward);
    if (i == 2) {
      SetShown(RareCharacterRewardParent, true);
      Log::Write("Rank Reward : Character");
      i = 3;
      store.SetInt(MetaKeys::kPlayerRankReward, i);
      // The rare character is the next face of the player's collection (the last one again once all are).
      const int face = PlayerFaces::UnlockNext(store);
      if (unlockedFaceImage)
        unlockedFaceImage->sprite = PlayerFaces::Sprite(face >= 0 ? face : PlayerFaces::kCount - 1);
      for (Countdown wait{2};;) {
        co_await WaitForFrame{};
        if (wait.Tick(Time().deltaTime * Pace())) break;
      }
    } else {
      if (coinRewardText) coinRewardText->text = Joined("+", std::to_string(kCoinReward));
      SetShown(CoinRewardParent, true);
      for (Countdown wait{1};;) {
        co_await WaitForFrame{};
        if (wait.Tick(Time().deltaTime * Pace())) break;
      }
      SetShown(AnimatedCoinParent, true);
      if (SoundManager::instance) SoundManager::instance->PlayCoinSound();
      Log::Write("Rank Reward : Coin");
      i = SaturatingAdd(i, 1);
      if (i > 3) i = 1;
      store.SetInt(MetaKeys::kPlayerRankReward, i);
      // Hurried, the wait ends once every paid-out coin has reached the counter, so none is lost to the
      // next load.
      for (Countdown wait{2};;) {
        co_await WaitForFrame{};
        if (wait.Tick(Time().deltaTime)) break;
        if (hurried_ && CoinsInFlight() == 0) break;
      }
    }
    SetShown(GiftPanel, false);
  }
  SetShown(skipControls, false);
  SetShown(nextMatchButton, true);
}

int RankUIManager::CoinsInFlight() const {
  if (!AnimatedCoinParent) return 0;
  int n = 0;
  for (CoinMoveToTarget* c : AnimatedCoinParent->GetComponentsInChildren<CoinMoveToTarget>(true))
    if (c->gameObject()->activeInHierarchy()) ++n;
  return n;
}

void RankUIManager::Hurry() {
  if (!hurried_) Log::Write("Result screen hurried");
  hurried_ = true;
}

void RankUIManager::ActiveNextMatchButton() { SetShown(nextMatchButton, true); }

}  // namespace cc
