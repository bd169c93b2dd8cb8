// RankUIManager: the rank ladder on the result screen, and the rank gifts it hands out.
//
// The ladder shows the player's row ("You") at local height 0, pretend rows at consecutive ranks above and
// below it, one 50-unit slot apart, and (when gifts are on) gift panels in the slots under the rows whose
// rank is a multiple of GiftInterval. After a level it shows the change of rank, stores the new rank (a climb
// that may pass a gift stores it with the reward check, so a run stopped in between loses no gift), swells
// the player's row, scrolls the other rows past it while the player's rank counts toward the new value,
// recycles rows that leave the view as new rows at the far end, then lets the rows below the new place
// slide down a slot (each losing one place) while the player's row settles into the gap. A gift panel
// passed on the way up marks the player's row; the reward check that follows the animation opens the gift
// (coins or a rare character, in a three-step cycle kept in the settings store) and finally shows the
// next-match buttons.
//
// A tap on the result screen while this runs (Hurry) plays the rest of it at kHurryPace times its speed:
// every step still happens, in its order, and the buttons show within a few tenths of a second.
//
// Only about a dozen entries ever exist: a large change never creates the rows it passes over.
#pragma once

#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/Routine.h"
#include "core/World.h"
#include "meta/PlayerRankInfo.h"
#include "ui/UiGraphic.h"
#include "ui/UiRectTransform.h"

namespace cc {

class RankUIManager : public Behaviour<RankUIManager> {
 public:
  static constexpr float kSlot = 50;
  static constexpr float kFarEdge = 250;  // entries past it are recycled
  static constexpr int kRowsEachSide = 5;
  static constexpr float kStartSpeed = 200;
  static constexpr float kTopSpeed = 1700;
  // Gift panels stand above the player only up to this rank, below it up to the next.
  static constexpr int kLastGiftRankAbove = 19999;
  static constexpr int kLastGiftRankBelow = 20000;
  static constexpr int kCoinReward = 200;
  // How many times faster the rest of the ladder and the reward check run after a tap.
  static constexpr float kHurryPace = 40;
  // At most one entry may cross the player's height per tick of the scroll, so the nearest row's rank steps
  // through every value and the arrival test cannot skip the target.
  static_assert(kTopSpeed * GameTime::kFixedDeltaTime < kSlot, "the fixed step lets the ladder skip rows");

  static inline ServiceRef<RankUIManager> instance;

  // The best place on the ladder: no rank is stored, shown or counted below it.
  static constexpr int kTopRank = 1;
  // A stored rank beyond this is shown and counted from this bound.
  static constexpr int kRankBound = 1000000000;

  int playerRank = 20000;
  Ref<GameObject> fakeInfoPanelObject;
  Ref<GameObject> playerInfoPanel;
  Ref<GameObject> giftPanelObject;
  Ref<GameObject> giftTakenPanelObject;
  // Template of the cap above the row of rank 1: it stands where rank 0 would, ends the rows above, and a
  // climb to the top stops under it. Without one, a climb to the top stops once every row has passed.
  Ref<GameObject> topPanelObject;
  std::vector<Ref<RectTransform>> playerInfoPanels;
  Ref<RectTransform> removedPanel;
  Ref<RectTransform> referenceRectTransform;
  std::vector<Picture> AllFlags;
  std::vector<std::string> randomNames{
      "Liam",   "Noah",     "Oliver",  "Ethan",    "William",   "Elijah",    "James",    "Benjamin",
      "Lucas",  "Mason",    "Olivia",  "Emma",     "Ava",       "Sophia",    "Isabella", "Charlotte",
      "Amelia", "Mia",      "Harper",  "Evelyn",   "Joy",       "Dusti",     "Mayme",    "Dalia",
      "Jesse",  "Marcia",   "Hana",    "Forest",   "Rex",       "Evelyn",    "Kali",     "Onita",
      "Sharla", "Lisha",    "Luciano", "Latrisha", "Johnna",    "Kate",      "Tammi",    "Simona",
      "Rocky",  "Maria",    "Christa", "Ashlee",   "Syble",     "Lakia",     "Alma",     "Marilyn",
      "Daphne", "Mirella",  "Lai",     "Melonie",  "Rose",      "Yvette",    "Meredith", "Rosalee",
      "Mirna",  "Lashunda", "Antony",  "Otha",     "Florencia", "Augustine", "Sabrina",  "Kathey",
      "Sona",   "Lajuana"};
  Ref<RectTransform> upperLastPanelTransform;
  Ref<RectTransform> lowerLastPanelTransform;
  std::vector<Ref<RectTransform>> UpperRectTransforms;
  std::vector<Ref<RectTransform>> LowerRectTransforms;
  std::vector<Vector3> targetPositions;
  Ref<PlayerRankInfo> playerRankInfo;
  int rankOfPanelNearToPlayer = 50;
  int upperLastAddedPanelScore = 0;
  int lowerLastAddedPanelScore = 0;
  int lastRewardedRank = 19700;
  int updateRank = 0;
  std::vector<Ref<GameObject>> nextMatchButton;
  std::vector<Ref<GameObject>> RankRewardBtton;
  std::vector<Ref<GameObject>> NoThanksRankReward;
  Ref<Text> updateRankText;
  bool giftedLeaderboard = false;
  int GiftInterval = 200;
  Ref<GameObject> GiftPanel;
  Ref<GameObject> RareCharacterRewardParent;
  Ref<GameObject> CoinRewardParent;
  Ref<GameObject> GiftAnimationObject;
  Ref<GameObject> AnimatedCoinParent;
  Ref<Text> coinRewardText;
  // Full-screen tap targets that call Hurry while the ladder and the reward check run; hidden with the
  // buttons' showing.
  std::vector<Ref<GameObject>> skipControls;
  // On the rare-character reward: the face it unlocks (the next of the player's collection).
  Ref<Image> unlockedFaceImage;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InstantiatePanel(int rank, float pos, bool setUpperAndLowerRef);
  void InstantiateGiftPanel(int rank, float pos, bool setUpperAndLowerRef);
  std::string GetName();
  Picture GetFlag();
  void UpdatePlayerRank(int var);
  // updateBy is added to the rank number: zero or negative climbs, positive falls.
  Routine ScrollUpAnimation(int updateBy);
  Routine ScrollDownAnimation(int updateBy);
  // Replays the same change from the rank reached (for scene bindings).
  void UpdateRank();
  Routine CheckReward();
  void ActiveNextMatchButton();
  // The player's tap on the result screen: the rest of the animation and of the reward check run at
  // kHurryPace. Coins paid out still land before the buttons show.
  void Hurry();
  bool hurried() const { return hurried_; }

 private:
  int CoinsInFlight() const;
  float Pace() const { return hurried_ ? kHurryPace : 1.0f; }
  // A name that differs from the name of the row it is placed next to.
  std::string NameBeside(const std::string& neighbour);
  Routine Scroll(int updateBy, bool upward);
  // One tick of the scroll: moves every entry, and returns true once the rows around the target reach the
  // player.
  bool ScrollTick(bool upward);
  bool IsGiftRank(int rank) const;
  // Whether a climb from one rank to a better one can pass a gift of the ladder.
  bool MayPassGift(int fromRank, int toRank) const;
  void InstantiateTopPanel(float pos, bool setUpperAndLowerRef);
  bool IsTopPanel(const RectTransform* entry) const;
  void ShowPlayer(int rank);
  void PlaceClone(GameObject* clone, float pos);
  void SortIntoSide(RectTransform* entry);
  void Recycle(RectTransform* entry, bool upward);

  // One animation's own values.
  float speed = 0;
  int playerTargetRank = 0;
  float timer = 0;
  Vector3 taregtPosition;
  bool hurried_ = false;
  bool rankStoreDeferred_ = false;  // the new rank waits for the reward check (Scroll)
  // The names of the farthest rows above and below: the neighbours of the next row added on that side.
  std::string topName_, bottomName_;
  Ref<RectTransform> topPanel;
};

}  // namespace cc
