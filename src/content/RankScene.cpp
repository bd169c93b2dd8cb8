// The ranking on the result panel (the level interface's): a ranking card under its result card, with the
// ladder window holding its rows, gift panels and the player's row, and the change of rank; then the
// next-match buttons (the result card's continue and retry buttons, moved under the ladder and shown when
// the reward check ends), a coin counter over the dimmer, the player's face collection, the gift overlay with
// the gift box, coin and character rewards, and the coins that fly from the coin reward to that counter.
//
// Ladder geometry is in the ladder's own units (50 per slot, as RankUIManager counts); the window scales
// them up so that a row reads well on a phone.
#include "content/RankScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "content/MetaParts.h"
#include "content/UiTable.h"
#include "fx/CoinMoveToTarget.h"
#include "fx/ParticleManager.h"
#include "fx/Spin.h"
#include "fx/UiBurst.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "meta/CoinCountDisplay.h"
#include "meta/FaceCollection.h"
#include "meta/PlayerRankInfo.h"
#include "meta/RankChangeTint.h"
#include "meta/RankUIManager.h"
#include "meta/ResultColumn.h"
#include "ui/Ui.h"

namespace cc {

namespace {

using namespace match;
using Builder = UiNodes;

constexpr int kAnimatedCoins = 10;  // 10 x 20 = the 200 shown on the coin reward
constexpr float kTopMargin = 48;    // status bar
constexpr float kLadderScale = 1.45f;
constexpr Vector2 kRowSize{500, 44};
constexpr Vector2 kWindowSize{520, 360};  // ladder units; rows are recycled out of sight at +-250
constexpr float kResultCardHeight = 910;  // the result card once its button row has moved out
constexpr float kRibbonOvershoot = 60;    // the result header's ribbon sticks out above the card
constexpr float kRankCardHeight = 680;
constexpr float kButtonHeight = 170;
constexpr float kColumnGap = 24;
constexpr float kColumnTop = 190;  // under the top row with the coin counter, which stays in view
constexpr float kColumnBottom = 40;

// --- rank ladder
// -----------------------------------------------------------------------------------------------

// The ladder's rows, each a rounded strip: another player's row (rank, flag and name), the player's own
// (rank, face, name and the gift icon a gift panel passed lights), a gift panel to claim or claimed, and the
// cap above the row of rank 1 (the ladder ends there).
const UiRow kRankRow[] = {
    UiRow::Img("RankRow", UiAt({0.5f, 0.5f}, {}, kRowSize), "rounded", kWhite, 14)
        .Detail(Color32{240, 244, 252}.ToColor())
        .Edge(kRowEdge, 2)
        .Hidden(),
    UiRow::Label("RankRow/Rank", UiAt({0, 0.5f}, {16, 0}, {130, 40}, {0, 0.5f}), "#0", 24, kInk,
                 TextAnchor::MiddleLeft),
    UiRow::Img("RankRow/Flag", UiAt({0, 0.5f}, {158, 0}, {42, 28}, {0, 0.5f}), Flag(0), kWhite),
    UiRow::Label("RankRow/Name", UiAt({0, 0.5f}, {214, 0}, {240, 40}, {0, 0.5f}), "", 24, kInk,
                 TextAnchor::MiddleLeft),
};
const UiRow kPlayerRow[] = {
    UiRow::Img("PlayerRow", UiAt({0.5f, 0.5f}, {}, kRowSize), "rounded", kOrange, 14)
        .Detail(kOrangeDark)
        .Edge(kWhite, 3),
    UiRow::Label("PlayerRow/Rank", UiAt({0, 0.5f}, {16, 0}, {130, 40}, {0, 0.5f}), "#0", 24, kWhite,
                 TextAnchor::MiddleLeft, 2.5f),
    UiRow::Img("PlayerRow/Face", UiAt({0, 0.5f}, {156, 0}, {38, 38}, {0, 0.5f}), Avatar(kPlayerFaceFirst),
               kWhite)
        .EdgeColour(kWhite),
    UiRow::Label("PlayerRow/Name", UiAt({0, 0.5f}, {214, 0}, {240, 40}, {0, 0.5f}), "", 24, kWhite,
                 TextAnchor::MiddleLeft, 2.5f),
    UiRow::Node("PlayerRow/GiftIcon", UiAt({1, 0.5f}, {-30, 2}, {44, 44})).Hidden(),
    UiRow::Img("PlayerRow/GiftIcon/Glow", UiAt({0.5f, 0.5f}, {}, {70, 70}), "glow", Color{1, 1, 0.8f, 0.9f}),
    UiRow::Img("PlayerRow/GiftIcon/Gift", UiStretch(), "gift", kPurple).Detail(kGold),
};
const UiRow kGiftPanel[] = {
    UiRow::Img("GiftPanel", UiAt({0.5f, 0.5f}, {}, kRowSize), "rounded", kPurple, 14)
        .Detail(kPurpleDark)
        .Edge(kGold, 2.5f)
        .Hidden(),
    UiRow::Img("GiftPanel/GiftLeft", UiAt({0.5f, 0.5f}, {-150, 1}, {36, 36}), "gift", kGold)
        .Detail(Color32{236, 64, 120}.ToColor()),
    UiRow::Img("GiftPanel/GiftRight", UiAt({0.5f, 0.5f}, {150, 1}, {36, 36}), "gift", kGold)
        .Detail(Color32{236, 64, 120}.ToColor()),
    UiRow::Label("GiftPanel/Label", UiStretch(), "GIFT", 26, kWhite, TextAnchor::MiddleCenter, 2.5f),
};
const UiRow kGiftTakenPanel[] = {
    UiRow::Img("GiftTakenPanel", UiAt({0.5f, 0.5f}, {}, kRowSize), "rounded",
               Color32{232, 235, 242}.ToColor(), 14)
        .Detail(Color32{220, 224, 233}.ToColor())
        .Edge(kRowEdge, 2.5f)
        .Hidden(),
    UiRow::Img("GiftTakenPanel/Check", UiAt({0.5f, 0.5f}, {-92, 0}, {28, 28}), "check",
               Color32{150, 196, 160}.ToColor()),
    UiRow::Label("GiftTakenPanel/Label", UiAt({0.5f, 0.5f}, {14, 0}, {220, 40}), "CLAIMED", 24,
                 Color32{160, 166, 184}.ToColor()),
};
const UiRow kTopPanel[] = {
    UiRow::Img("TopPanel", UiAt({0.5f, 0.5f}, {}, kRowSize), "rounded", kGold, 14)
        .Detail(kGoldDark)
        .Edge(kWhite, 2.5f)
        .Hidden(),
    UiRow::Img("TopPanel/CrownLeft", UiAt({0.5f, 0.5f}, {-190, 1}, {34, 34}), "crown", kWhite).Detail(kRed),
    UiRow::Img("TopPanel/CrownRight", UiAt({0.5f, 0.5f}, {190, 1}, {34, 34}), "crown", kWhite).Detail(kRed),
    UiRow::Label("TopPanel/Label", UiStretch(), "TOP OF THE LADDER", 24, kWhite, TextAnchor::MiddleCenter,
                 2.5f),
};

// A row of the ladder with its part: the rank, the flag or face and the name it shows.
PlayerRankInfo* BuildRankRow(Builder& ui, GameObject* parent, bool player) {
  const std::string name = player ? "PlayerRow" : "RankRow";
  UiTable t = player ? BuildRows(ui, parent, kPlayerRow) : BuildRows(ui, parent, kRankRow);
  auto* row = t[name]->AddComponent<PlayerRankInfo>();
  row->playerRank = t.text(name + "/Rank");
  row->playerNameText = t.text(name + "/Name");
  if (!player) {
    row->flagImage = t.img(name + "/Flag");
    return row;
  }
  ShowChosenFace(t[name + "/Face"]);
  AddPop(t[name + "/GiftIcon"], 0, 0.3f);
  row->GiftIcon = t[name + "/GiftIcon"];
  return row;
}

// Fades the ladder's rows into the card at the window's top or bottom edge.
void BuildEdgeFade(Builder& ui, GameObject* window, bool top, Color color) {
  UiPlace p{{0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f}, {}, {0, 46}};
  Image* fade = ui.Img(top ? "FadeTop" : "FadeBottom", window, p, "", color);
  Color clear = color;
  clear.a = 0.004f;  // a gradient needs a visible end colour
  fade->color = top ? color : clear;
  fade->detailColor = top ? clear : color;
}

// The counter over the result dimmer: same place and look as the interface's own.
const UiRow kCoinCounter[] = {
    UiRow::Img("ResultCoinCounter", UiAt({1, 1}, {-24, -kTopMargin - 66}, {290, 104}, {1, 0.5f}), "rounded",
               Color32{36, 60, 110, 230}.ToColor(), 52),
    UiRow::Img("ResultCoinCounter/CoinIcon", UiAt({0, 0.5f}, {52, 0}, {92, 92}), "coin", kGold),
    UiRow::Label("ResultCoinCounter/CoinText", UiAt({0, 0.5f}, {110, 0}, {160, 90}, {0, 0.5f}), "0", 58,
                 kWhite, TextAnchor::MiddleLeft, 4),
};

GameObject* BuildCoinCounter(Builder& ui, GameObject* parent) {
  UiTable t = BuildRows(ui, parent, kCoinCounter);
  t["ResultCoinCounter"]->AddComponent<CoinCountDisplay>()->text = t.text("ResultCoinCounter/CoinText");
  return t["ResultCoinCounter/CoinIcon"];
}

// Where a paid-out coin lands on the counter: a ring of stars that bursts out and fades. The particle
// manager clones it beside each coin as it arrives.
GameObject* BuildCoinLandingBurst(Builder& ui, GameObject* parent) {
  GameObject* o = ui.Node("CoinLandingBurst", parent, UiAt({0.5f, 0.5f}, {}, {160, 160}));
  auto* burst = o->AddComponent<UiBurst>();
  burst->group = o->AddComponent<CanvasGroup>();
  burst->group->blocksRaycasts = false;
  burst->fromScale = 0.5f;
  burst->toScale = 1.4f;
  burst->duration = 0.5f;
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 45.0f * kDeg2Rad;
    Image* star = ui.Img("Star_" + std::to_string(k), o,
                         UiAt({0.5f, 0.5f}, Vector2{std::cos(a), std::sin(a)} * 72, {44, 44}), "star", kGold);
    star->outlineColor = kGoldDark;
    star->outlineWidth = 3;
  }
  o->SetActive(false);
  return o;
}

// Makes a full-screen target a tap that hurries the ladder.
void AddSkip(GameObject* target, RankUIManager* ladder) {
  auto* button = target->AddComponent<Button>();
  button->pressedScale = 1;
  button->AddListener([ladder] { ladder->Hurry(); });
  ladder->skipControls.push_back(target);
}

// The gift overlay, under "GiftOverlay": a shade, a glow and spinning rays behind the title, then the three
// rewards in the middle (each popping in when shown): the gift box wobbling until it opens, the coins, and a
// rare character (the face it unlocks, in a golden frame with a crown).
constexpr Vector2 kRewardCentre{0, 80};
const UiRow kRewardOverlay[] = {
    UiRow::Img("Shade", UiStretch(), "", Color32{16, 20, 44, 224}.ToColor()).Touch(),
    UiRow::Img("Glow", UiAt({0.5f, 0.5f}, kRewardCentre, {1000, 1000}), "glow",
               Color{1, 0.85f, 0.35f, 0.55f}),
    UiRow::Node("Rays", UiAt({0.5f, 0.5f}, kRewardCentre, {10, 10})),
    UiRow::Label("Title", UiAt({0.5f, 0.5f}, {0, 600}, {1000, 140}), "RANK REWARD!", 104, kGold,
                 TextAnchor::MiddleCenter, 9)
        .EdgeColour(Color32{150, 70, 20}.ToColor()),
    UiRow::Node("GiftBox", UiAt({0.5f, 0.5f}, kRewardCentre, {440, 440})).Hidden(),
    UiRow::Img("GiftBox/Gift", UiStretch(), "gift", kPurple).Detail(kGold),
    UiRow::Node("CoinReward", UiAt({0.5f, 0.5f}, kRewardCentre, {500, 500})).Hidden(),
    UiRow::Img("CoinReward/Coin", UiAt({0.5f, 0.5f}, {-120, -40}, {190, 190}), "coin", kGold)
        .Detail(kGoldDark),
    UiRow::Img("CoinReward/Coin", UiAt({0.5f, 0.5f}, {120, -40}, {190, 190}), "coin", kGold)
        .Detail(kGoldDark),
    UiRow::Img("CoinReward/Coin", UiAt({0.5f, 0.5f}, {0, 20}, {300, 300}), "coin", kGold).Detail(kGoldDark),
    UiRow::Label("CoinReward/Amount", UiAt({0.5f, 0.5f}, {0, -250}, {600, 150}), "+0", 130, kGold,
                 TextAnchor::MiddleCenter, 9)
        .EdgeColour(Color32{150, 70, 20}.ToColor()),
    UiRow::Label("CoinReward/Caption", UiAt({0.5f, 0.5f}, {0, -360}, {600, 70}), "COINS", 60, kWhite,
                 TextAnchor::MiddleCenter, 5),
    UiRow::Node("CharacterReward", UiAt({0.5f, 0.5f}, kRewardCentre, {500, 500})).Hidden(),
    UiRow::Img("CharacterReward/Frame", UiAt({0.5f, 0.5f}, {0, -10}, {400, 400}), "circle", kWhite)
        .Edge(kGold, 18),
    UiRow::Img("CharacterReward/Frame/Face", UiAt({0.5f, 0.5f}, {}, {364, 364}), Avatar(kPlayerFaceFirst),
               kWhite),
    UiRow::Img("CharacterReward/Crown", UiAt({0.5f, 0.5f}, {0, 240}, {190, 150}), "crown", kGold)
        .Detail(kRed),
};
const UiRow kRareCaption[] = {
    UiRow::Label("CharacterReward/Caption", UiAt({0.5f, 0.5f}, {0, -290}, {1000, 120}), "RARE CHARACTER!", 92,
                 kWhite, TextAnchor::MiddleCenter, 8)
        .EdgeColour(kPurpleDark),
};

// `count` images round a centre, the first at `degrees`, each `step` degrees on.
std::vector<GameObject*> BuildRing(Builder& ui, GameObject* parent, const std::string& name, int count,
                                   float degrees, float step, float radius, float side,
                                   const std::string& sprite, Color color) {
  std::vector<GameObject*> out;
  for (int k = 0; k < count; ++k) {
    const float a = (degrees + step * static_cast<float>(k)) * kDeg2Rad;
    out.push_back(ui.Img(name + "_" + std::to_string(k), parent,
                         UiAt({0.5f, 0.5f}, Vector2{std::cos(a), std::sin(a)} * radius, {side, side}), sprite,
                         color)
                      ->gameObject());
  }
  return out;
}

void BuildRays(Builder& ui, GameObject* rays) {
  rays->AddComponent<Spin>()->degreesPerSecond = 14;
  for (int k = 0; k < 16; ++k) {
    // Each ray starts at the centre and fades out towards its tip.
    Image* ray = ui.Img("Ray_" + std::to_string(k), rays, UiAt({0.5f, 0.5f}, {}, {90, 760}, {0.5f, 0}),
                        "rounded", Color{1, 0.92f, 0.55f, 0.004f}, 45);
    ray->detailColor = Color{1, 0.88f, 0.45f, 0.2f};
    ray->gameObject()->SetLocalEulerAngles({0, 0, static_cast<float>(k) * 22.5f});
  }
}

// The paid-out coins: on top of the overlay and outside it, so that hiding the overlay does not stop a
// coin still on its way to the counter.
GameObject* BuildFlyingCoins(Builder& ui, GameObject* section, GameObject* coinTarget) {
  GameObject* flying = ui.Node("AnimatedCoins", section, UiStretch());
  for (int k = 0; k < kAnimatedCoins; ++k) {
    const float a = static_cast<float>(k) * (360.0f / kAnimatedCoins) * kDeg2Rad;
    const float r = 170.0f + 60.0f * static_cast<float>(k % 3);
    Image* coin = ui.Img("Coin_" + std::to_string(k), flying,
                         UiAt({0.5f, 0.5f}, kRewardCentre + Vector2{std::cos(a), std::sin(a)} * r, {96, 96}),
                         "coin", kGold);
    coin->detailColor = kGoldDark;
    auto* mover = coin->gameObject()->AddComponent<CoinMoveToTarget>();
    mover->targetTransform = coinTarget;
    AddPop(coin->gameObject(), 0.03f * static_cast<float>(k), 0.25f);
  }
  flying->SetActive(false);
  return flying;
}

void BuildRewardOverlay(Builder& ui, GameObject* section, RankUIManager* ladder, GameObject* coinTarget,
                        ParticleManager* particles) {
  GameObject* overlay = ui.Node("GiftOverlay", section, UiStretch());
  UiTable t = BuildRows(ui, overlay, kRewardOverlay);
  AddSkip(t["Shade"], ladder);
  BuildRays(ui, t["Rays"]);
  AddPop(t["Title"], 0.05f);
  auto* wobble = t["GiftBox/Gift"]->AddComponent<ClipPlayer>();
  wobble->clips = {WobbleClip()};
  wobble->defaultClip = "Wobble";
  for (GameObject* spark : BuildRing(ui, t["GiftBox"], "Spark", 4, 45, 90, 270, 70, "spark", kWhite))
    spark->AddComponent<Spin>()->degreesPerSecond = 90;
  BuildRing(ui, t["CharacterReward"], "Star", 5, 20, 35, 290, 56, "star", kWhite);
  BuildRows(ui, overlay, kRareCaption, t);
  ladder->coinRewardText = t.text("CoinReward/Amount");
  ladder->unlockedFaceImage = t.img("CharacterReward/Frame/Face");
  AddPop(t["GiftBox"], 0, 0.4f);
  AddPop(t["CoinReward"], 0, 0.4f);
  AddPop(t["CharacterReward"], 0, 0.45f);
  overlay->SetActive(false);
  ladder->GiftPanel = overlay;
  ladder->GiftAnimationObject = t["GiftBox"];
  ladder->CoinRewardParent = t["CoinReward"];
  ladder->RareCharacterRewardParent = t["CharacterReward"];
  GameObject* flying = BuildFlyingCoins(ui, section, coinTarget);
  if (particles) particles->uiParticle = BuildCoinLandingBurst(ui, flying);
  ladder->AnimatedCoinParent = flying;
}

// Shrinks a card from the bottom by `amount`, keeping its top edge and what hangs from its top or centre.
void TrimBottom(RectTransform* card, float amount) {
  for (GameObject* child : card->gameObject()->children())
    if (auto* rt = child->GetComponent<RectTransform>())
      if (rt->anchorMin().y == 0.5f && rt->anchorMax().y == 0.5f)
        rt->SetAnchoredPosition(rt->anchoredPosition() - Vector2{0, amount * 0.5f});
  card->SetSizeDelta(card->sizeDelta() - Vector2{0, amount});
}

// About how wide a line of capitals and spaces is in the interface's bold face, in ems.
float CapitalsWidth(const std::string& text) {
  float em = 0;
  for (char ch : text) em += ch == ' ' ? 0.35f : 0.75f;
  return em;
}

// Puts a button's icon and label side by side, the pair centred on the button.
void CentreIconAndLabel(GameObject* icon, GameObject* label, const std::string& text, float fontSize) {
  auto* iconRect = icon ? icon->GetComponent<RectTransform>() : nullptr;
  auto* labelRect = label->GetComponent<RectTransform>();
  if (!iconRect || !labelRect) return;
  constexpr float kGap = 22;
  const float iconSide = iconRect->sizeDelta().x;
  const float textWidth = CapitalsWidth(text) * fontSize;
  const float left = -(iconSide + kGap + textWidth) * 0.5f;
  iconRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + iconSide * 0.5f, 0}, {iconSide, iconSide});
  labelRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + iconSide + kGap + textWidth * 0.5f, 0},
                 {textWidth + 40, fontSize * 1.4f});
}

// The player's face collection, under "FaceCollection": a round button at the result screen's top-left
// corner (the chosen face, over a "FACES" tag) opens a panel of the six faces, three by two, to pick from.
const UiRow kFaceCollection[] = {
    UiRow::Img("FacesButton", UiAt({0, 1}, {24 + 66, -kTopMargin - 66}, {132, 132}), "circle", kWhite)
        .Touch()
        .Edge(kGold, 6),
    UiRow::Img("FacesButton/Face", UiAt({0.5f, 0.5f}, {}, {118, 118}), Avatar(kPlayerFaceFirst), kWhite),
    UiRow::Img("FacesButton/Tag", UiAt({0.5f, 0}, {0, -8}, {140, 46}), "rounded", kPurple, 23)
        .Edge(kWhite, 4),
    UiRow::Label("FacesButton/Tag/Label", UiStretch(), "FACES", 28, kWhite, TextAnchor::MiddleCenter, 3),
    UiRow::Node("FacePanel", UiStretch()).Hidden(),
    UiRow::Img("FacePanel/Shade", UiStretch(), "", Color32{16, 20, 44, 224}.ToColor()).Touch(),
    UiRow::Img("FacePanel/Card", UiAt({0.5f, 0.5f}, {0, 40}, {900, 980}), "rounded", kPanel, 56)
        .Edge(kPanelEdge, 8),
    UiRow::Label("FacePanel/Card/Title", UiAt({0.5f, 1}, {0, -90}, {820, 100}), "YOUR FACES", 72, kInk),
    UiRow::Label("FacePanel/Card/Count", UiAt({0.5f, 1}, {0, -165}, {820, 60}), "1 / 6", 44, kMuted),
};
// A slot of the panel (its face is set per slot); the slots stand between the count and the done button.
const UiRow kFaceSlot[] = {
    UiRow::Img("Ring", UiAt({0.5f, 0.5f}, {}, {244, 244}), "ring", kGold).Thickness(14),
    UiRow::Img("Face", UiAt({0.5f, 0.5f}, {}, {200, 200}), "", kWhite),
    UiRow::Node("Locked", UiStretch()),
    UiRow::Img("Locked/Silhouette", UiAt({0.5f, 0.5f}, {0, -6}, {150, 150}), "person",
               Color32{196, 204, 222}.ToColor()),
    UiRow::Label("Locked/Mark", UiAt({0.5f, 0.5f}, {0, 8}, {100, 100}), "?", 84, kWhite,
                 TextAnchor::MiddleCenter, 5),
};
const UiRow kFacesDone[] = {
    UiRow::Img("FacePanel/Card/FacesDoneButton", UiAt({0.5f, 0}, {0, 110}, {560, 150}), "rounded", kGreen, 75)
        .Touch()
        .Edge(kGreenDark, 8),
    UiRow::Label("FacePanel/Card/FacesDoneButton/Label", UiStretch(), "DONE", 60, kWhite,
                 TextAnchor::MiddleCenter, 5),
};

void BuildFaceSlots(Builder& ui, GameObject* card, FaceCollection* collection) {
  for (int i = 0; i < PlayerFaces::kCount; ++i) {
    const Vector2 at{-260.0f + 260.0f * static_cast<float>(i % 3),
                     110.0f - 260.0f * static_cast<float>(i / 3)};
    Image* slot =
        ui.Img("FaceSlot_" + std::to_string(i), card, UiAt({0.5f, 0.5f}, at, {220, 220}), "circle", kWell);
    slot->raycastTarget = true;
    slot->outlineColor = kRowEdge;
    slot->outlineWidth = 6;
    slot->gameObject()->AddComponent<Button>()->AddListener([collection, i] { collection->Pick(i); });
    UiTable t = BuildRows(ui, slot->gameObject(), kFaceSlot);
    t.img("Face")->sprite = Avatar(kPlayerFaceFirst + i);
    collection->rings.push_back(t["Ring"]);
    collection->faces.push_back(t.img("Face"));
    collection->locks.push_back(t["Locked"]);
  }
}

void BuildFaceCollection(Builder& ui, GameObject* section) {
  GameObject* holder = ui.Node("FaceCollection", section, UiStretch());
  auto* collection = holder->AddComponent<FaceCollection>();
  UiTable t = BuildRows(ui, holder, kFaceCollection);
  t["FacesButton"]->AddComponent<Button>()->AddListener([collection] { collection->Open(); });
  ShowChosenFace(t["FacesButton/Face"]);
  collection->countText = t.text("FacePanel/Card/Count");
  BuildFaceSlots(ui, t["FacePanel/Card"], collection);
  BuildRows(ui, holder, kFacesDone, t);
  t["FacePanel/Card/FacesDoneButton"]->AddComponent<Button>()->AddListener(
      [collection] { collection->Close(); });
  collection->panel = t["FacePanel"];
}

void NextMatch() {
  if (GameManager::instance) GameManager::instance->Restart();
}
void Rematch() {
  if (GameManager::instance) GameManager::instance->Rematch();
}

// The next-match buttons: the result card's continue and retry buttons, moved into a group under the ladder
// that the reward check shows. The interface manager still shows the one for the result; the group keeps it
// out of sight until the ladder is done.
GameObject* BuildNextMatchButtons(Builder& ui, GameObject* section, UIManager* uim) {
  GameObject* group =
      ui.Node("NextMatchButtons", section, UiAt({0.5f, 1}, {0, -1800}, {620, kButtonHeight}, {0.5f, 1}));
  for (size_t i = 0; i < uim->buttons.size(); ++i) {
    const Ref<GameObject>& o = uim->buttons[i];
    if (!o) continue;
    o->SetParent(group, false);
    if (auto* rt = o->GetComponent<RectTransform>()) rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Both buttons alike: the icon and the label as one group, centred on the button. The loss's button
    // (index 1) replays the same level, so it keeps saying so.
    if (GameObject* label = o->Find("Label"))
      if (auto* t = label->GetComponent<Text>()) {
        t->text = i == 0 ? "NEXT MATCH" : "RETRY";
        CentreIconAndLabel(o->Find("Icon"), label, t->text, t->fontSize);
      }
    if (auto* b = o->GetComponent<Button>()) {
      b->onClick.clear();
      // After a loss the same level is played again against the same opponent.
      b->AddListener(i == 0 ? NextMatch : Rematch);
    }
  }
  AddPop(group, 0, 0.35f);
  group->SetActive(false);
  return group;
}

// The ranking card, under "RankSection": its header (trophy, title, the change of rank in a pill that
// takes the change's colours) and the well holding the ladder's window. The rows move in the window, in the
// ladder's own units scaled up and clipped to it; the player's row lies over the window, unclipped, in a
// frame that coincides with the rows' own, so that its local positions compare with theirs.
const UiRow kRankCard[] = {
    UiRow::Img("RankCard", UiAt({0.5f, 1}, {0, -1100}, {920, kRankCardHeight}, {0.5f, 1}), "rounded", kPanel,
               56)
        .Edge(kPanelEdge, 8),
    UiRow::Img("RankCard/Trophy", UiAt({0, 1}, {92, -62}, {64, 64}), "crown", kGold).Detail(kRed),
    UiRow::Label("RankCard/Title", UiAt({0, 1}, {140, -62}, {500, 80}, {0, 0.5f}), "RANKING", 58, kInk,
                 TextAnchor::MiddleLeft),
    UiRow::Img("RankCard/RankChange", UiAt({1, 1}, {-40, -62}, {230, 84}, {1, 0.5f}), "rounded", kGreen, 42)
        .Edge(kWhite, 5),
    UiRow::Label("RankCard/RankChange/Text", UiStretch(), "+0", 54, kWhite, TextAnchor::MiddleCenter, 4),
    UiRow::Img("RankCard/Well",
               UiAt({0.5f, 0}, {0, 28}, {kWindowSize.x * kLadderScale + 24, kWindowSize.y* kLadderScale + 16},
                    {0.5f, 0}),
               "rounded", kWell, 36),
    UiRow::Node("RankCard/Well/Window", UiAt({0.5f, 0.5f}, {}, kWindowSize)),
    UiRow::Node("RankCard/Well/Window/Rows", UiStretch()),
    UiRow::Node("RankCard/Well/PlayerFrame", UiAt({0.5f, 0.5f}, {}, kWindowSize)),
    UiRow::Node("RankCard/Well/PlayerFrame/PlayerLayer", UiStretch()),
    // A tap anywhere on the result screen while the ladder runs plays the rest of it quickly.
    UiRow::Img("SkipLayer", UiStretch(), "", Color::Clear()).Touch(),
};

void AddRankChangeTint(Image* pill, Text* text) {
  auto* tint = pill->gameObject()->AddComponent<RankChangeTint>();
  tint->text = text;
  tint->pill = pill;
  tint->upFill = kGreen;
  tint->upEdge = kGreenDark;
  tint->downFill = kRed;
  tint->downEdge = Color32{196, 52, 60}.ToColor();
  tint->calmFill = Color32{124, 138, 176}.ToColor();
  tint->calmEdge = Color32{92, 104, 142}.ToColor();
}

// The ladder's rows and panels in the window, and the player's row over it.
void BuildLadderRows(Builder& ui, const UiTable& t, RankUIManager* ladder) {
  GameObject* window = t["RankCard/Well/Window"];
  GameObject* rows = t["RankCard/Well/Window/Rows"];
  window->SetLocalScale({kLadderScale, kLadderScale, 1});
  window->AddComponent<RectMask>();
  t["RankCard/Well/PlayerFrame"]->SetLocalScale({kLadderScale, kLadderScale, 1});
  ladder->fakeInfoPanelObject = BuildRankRow(ui, rows, false)->gameObject();
  ladder->giftPanelObject = BuildRows(ui, rows, kGiftPanel)["GiftPanel"];
  ladder->giftPanelObject->SetTag("Gift");
  ladder->giftTakenPanelObject = BuildRows(ui, rows, kGiftTakenPanel)["GiftTakenPanel"];
  ladder->topPanelObject = BuildRows(ui, rows, kTopPanel)["TopPanel"];
  ladder->playerInfoPanel = BuildRankRow(ui, t["RankCard/Well/PlayerFrame/PlayerLayer"], true)->gameObject();
  BuildEdgeFade(ui, window, true, kWell);
  BuildEdgeFade(ui, window, false, kWell);
}

// Stacks the result card above the ranking card; its button row has moved under the ladder.
void AddResultColumn(GameObject* section, RectTransform* rankCard, GameObject* buttons, UIManager* uim) {
  auto* column = section->AddComponent<ResultColumn>();
  column->rankCard = rankCard;
  column->buttons = buttons->GetComponent<RectTransform>();
  column->top = kColumnTop;
  column->bottom = kColumnBottom;
  column->gap = kColumnGap;
  column->ribbonOvershoot = kRibbonOvershoot;
  column->resultCardHeight = kResultCardHeight;
  column->rankCardHeight = kRankCardHeight;
  column->buttonHeight = kButtonHeight;
  if (!uim->headers.empty() && uim->headers[0] && uim->headers[0]->parent())
    if (auto* resultCard = uim->headers[0]->parent()->GetComponent<RectTransform>()) {
      TrimBottom(resultCard, resultCard->size().y - kResultCardHeight);
      column->resultCard = resultCard;
    }
}

}  // namespace

void BuildRankSection(UiNodes& ui, UIManager* uim, ParticleManager* particles) {
  GameObject* section = ui.Node("RankSection", uim->levelCompletePanel.get(), UiStretch());
  auto* ladder = section->AddComponent<RankUIManager>();
  ladder->giftedLeaderboard = true;
  for (int f = 0; f < kFlagVariants; ++f) ladder->AllFlags.push_back(Flag(f));
  UiTable t = BuildRows(ui, section, kRankCard);
  ladder->updateRankText = t.text("RankCard/RankChange/Text");
  AddRankChangeTint(t.img("RankCard/RankChange"), t.text("RankCard/RankChange/Text"));
  BuildLadderRows(ui, t, ladder);
  AddSkip(t["SkipLayer"], ladder);

  GameObject* buttons = BuildNextMatchButtons(ui, section, uim);
  ladder->nextMatchButton.push_back(buttons);
  GameObject* coinTarget = BuildCoinCounter(ui, section);
  BuildFaceCollection(ui, section);
  BuildRewardOverlay(ui, section, ladder, coinTarget, particles);
  // The counter the coins fly to stays lit over the gift overlay; the flying coins pass over it.
  coinTarget->parent()->SetAsLastSibling();
  ladder->AnimatedCoinParent->SetAsLastSibling();
  AddResultColumn(section, t.rect("RankCard"), buttons, uim);
}

}  // namespace cc
