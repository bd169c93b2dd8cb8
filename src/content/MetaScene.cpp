// The match around the level, on the level interface's 1080-unit-wide canvases:
//
//   Versus canvas   the opponent search: the player's face at the top, the opponent's faces flipping at
//                   the bottom with the name and the status line, "VS" between them. "VSPanelIn" brings the
//                   halves in as the level opens, "VSPanelOut" sends them off when the opponent is found.
//   Badge canvas    the opponent's face and name in a pill under the goal bar, shown once the search ends.
//   Result panel    (the level interface's) gets a ranking card under its result card: the ladder window
//                   with its rows, gift panels and the player's row, and the change of rank; then the
//                   next-match buttons (the result card's continue and retry buttons, moved under the
//                   ladder and shown when the reward check ends), a coin counter over the dimmer, the gift
//                   overlay with the gift box, coin and character rewards, and the coins that fly from the
//                   coin reward to that counter.
//
// Ladder geometry is in the ladder's own units (50 per slot, as RankUIManager counts); the window scales
// them up so that a row reads well on a phone. Avatars and flags are drawn by the renderer: "avatar_N"
// (0 to 2 boys, 3 to 13 girls, 14 to 19 the player's collection) and "flag_N".
#include "content/MetaScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "base/Ease.h"
#include "board/BoardCover.h"
#include "content/UiNodes.h"
#include "content/UiTable.h"
#include "core/ClipPlayer.h"
#include "fx/CoinMoveToTarget.h"
#include "fx/ParticleManager.h"
#include "fx/Spin.h"
#include "fx/UiBurst.h"
#include "hud/SafeAreaFit.h"
#include "hud/WideScreenPlacement.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "meta/CoinCountDisplay.h"
#include "meta/FaceCollection.h"
#include "meta/PlayerFaces.h"
#include "meta/PlayerRankInfo.h"
#include "meta/RandomOpponent.h"
#include "meta/RankChangeTint.h"
#include "meta/RankUIManager.h"
#include "meta/ResultColumn.h"
#include "meta/SearchFeedback.h"
#include "meta/SetOpponentInfo.h"
#include "render/RenderFrame.h"
#include "ui/Ui.h"
#include "ui/UiClipBindings.h"

namespace cc {

namespace {

using namespace palette;

const Color kMuted = Color32{96, 104, 136}.ToColor();  // 5.5:1 on the panels (scripts/contrast.py)
const Color kRowEdge = Color32{214, 224, 244}.ToColor();
const Color kWell = Color32{236, 241, 251}.ToColor();
const Color kGoldDark = Color32{214, 140, 30}.ToColor();
const Color kOrange = Color32{255, 178, 52}.ToColor();
const Color kOrangeDark = Color32{240, 124, 36}.ToColor();
const Color kPurple = Color32{176, 112, 255}.ToColor();
const Color kPurpleDark = Color32{118, 70, 222}.ToColor();

constexpr int kOpponentFaces = 14;  // avatar_0 .. avatar_13
constexpr int kPlayerFaceFirst = 14;
constexpr int kPlayerFaces = PlayerFaces::kCount;
constexpr int kAnimatedCoins = 10;  // 10 x 20 = the 200 shown on the coin reward
constexpr float kTopMargin = 48;
constexpr float kBadgeTop = 424;      // under the level interface's goal bar (it ends at 414)
constexpr float kWideBadgeTop = 245;  // a wide screen's: beside the goal bar, on its middle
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

using Builder = UiNodes;

std::string Avatar(int variant) { return "avatar_" + std::to_string(variant); }
std::string Flag(int variant) { return "flag_" + std::to_string(variant); }

// --- clips
// ----------------------------------------------------------------------------------------------------

// Keys that follow an easing curve from `from` at t0 to `to` at t1.
std::vector<ClipKey> Eased(Vector3 from, Vector3 to, float t0, float t1, Ease ease, int steps = 10) {
  std::vector<ClipKey> keys;
  for (int i = 0; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    const float e = Evaluate(ease, f, 1.0f);
    keys.push_back({t0 + (t1 - t0) * f, from + (to - from) * e});
  }
  return keys;
}
void Hold(std::vector<ClipKey>& keys, float t0, Vector3 value) {
  keys.insert(keys.begin(), ClipKey{t0, value});
}

// Grows from nothing with a little overshoot, after a delay.
AnimationClip PopClip(const std::string& name, float delay, float seconds = 0.35f) {
  AnimationClip clip{name, delay + seconds, false, {}};
  std::vector<ClipKey> keys = Eased(Vector3{0, 0, 1}, Vector3::One(), delay, delay + seconds, Ease::OutBack);
  Hold(keys, 0, {0, 0, 1});
  clip.tracks.push_back(ClipTrack{"", ClipProperty::LocalScale, keys});
  return clip;
}

ClipPlayer* AddPop(GameObject* o, float delay = 0, float seconds = 0.35f) {
  auto* player = o->AddComponent<ClipPlayer>();
  player->clips = {PopClip("Pop", delay, seconds)};
  player->defaultClip = "Pop";
  return player;
}

// A gentle wobble that loops: the gift box waiting to be opened.
AnimationClip WobbleClip() {
  AnimationClip clip{"Wobble", 0.8f, true, {}};
  clip.tracks.push_back(ClipTrack{"",
                                  ClipProperty::LocalEuler,
                                  {{0, {0, 0, 0}},
                                   {0.1f, {0, 0, 9}},
                                   {0.2f, {0, 0, -9}},
                                   {0.3f, {0, 0, 7}},
                                   {0.4f, {0, 0, -5}},
                                   {0.5f, {0, 0, 0}},
                                   {0.8f, {0, 0, 0}}}});
  clip.tracks.push_back(ClipTrack{"",
                                  ClipProperty::LocalScale,
                                  {{0, {1, 1, 1}},
                                   {0.2f, {1.08f, 0.94f, 1}},
                                   {0.45f, {0.96f, 1.05f, 1}},
                                   {0.6f, {1, 1, 1}},
                                   {0.8f, {1, 1, 1}}}});
  return clip;
}

// --- opponent search
// -----------------------------------------------------------------------------------------

// The image on `o` shows the face the player chose in the collection.
void ShowChosenFace(GameObject* o) {
  if (auto* img = o->GetComponent<Image>()) o->AddComponent<ChosenFaceImage>()->image = img;
}

// A round frame with a stack of faces in it, all hidden.
std::vector<Ref<GameObject>> BuildFaceFrame(Builder& ui, GameObject* frame, float side, int first,
                                            int count) {
  std::vector<Ref<GameObject>> faces;
  for (int i = 0; i < count; ++i) {
    Image* face = ui.Img("Face_" + std::to_string(i), frame, UiAt({0.5f, 0.5f}, {}, {side, side}),
                         Avatar(first + i), kWhite);
    face->gameObject()->SetActive(false);
    faces.push_back(face->gameObject());
  }
  return faces;
}

// The search panel, under "VersusPanel": the player's half, the opponent's, and "VS" between them. The
// found ring goes over the opponent's faces, once they are in their frame.
const UiRow kVersus[] = {
    UiRow::Img("Background", UiStretch(), "", Color32{72, 118, 236}.ToColor())
        .Detail(Color32{132, 72, 214}.ToColor()),
    UiRow::Node("Top", UiBand(0.5f, 1)),
    UiRow::Img("Top/Glow", UiAt({0.5f, 0.5f}, {0, 10}, {760, 760}), "glow", Color{1, 1, 1, 0.35f}),
    UiRow::Img("Top/PlayerFrame", UiAt({0.5f, 0.5f}, {0, 40}, {470, 470}), "circle", kWhite).Edge(kGold, 14),
    UiRow::Label("Top/YouLabel", UiAt({0.5f, 0.5f}, {0, -270}, {600, 110}), "YOU", 92, kWhite,
                 TextAnchor::MiddleCenter, 8),
    UiRow::Node("Bottom", UiBand(0, 0.5f)),
    UiRow::Img("Bottom/Glow", UiAt({0.5f, 0.5f}, {0, 30}, {760, 760}), "glow", Color{1, 1, 1, 0.35f}),
    UiRow::Node("Bottom/Spinner", UiAt({0.5f, 0.5f}, {0, 60}, {560, 560})),
    UiRow::Img("Bottom/OpponentFrame", UiAt({0.5f, 0.5f}, {0, 60}, {470, 470}), "circle", kWhite)
        .Edge(Color32{255, 255, 255, 200}.ToColor(), 14),
    UiRow::Label("Bottom/OpponentName", UiAt({0.5f, 0.5f}, {0, -250}, {800, 110}), "", 92, kWhite,
                 TextAnchor::MiddleCenter, 8),
    UiRow::Label("Bottom/SearchingText", UiAt({0.5f, 0.5f}, {0, -370}, {1000, 80}),
                 "SEARCHING FOR AN OPPONENT...", 52, kGold, TextAnchor::MiddleCenter, 5),
    UiRow::Node("VS", UiAt({0.5f, 0.5f}, {}, {300, 300})),
    UiRow::Img("VS/Burst", UiStretch(), "star", kGold).Detail(kGoldDark),
    UiRow::Img("VS/Disc", UiAt({0.5f, 0.5f}, {}, {210, 210}), "circle", kRed).Edge(kWhite, 10),
    UiRow::Label("VS/Text", UiAt({0.5f, 0.5f}, {0, 4}, {240, 150}), "VS", 112, kWhite,
                 TextAnchor::MiddleCenter, 8),
};
const UiRow kFoundRing[] = {
    UiRow::Img("Bottom/OpponentFrame/FoundRing", UiAt({0.5f, 0.5f}, {}, {500, 500}), "ring", kGreen)
        .Thickness(16)
        .Hidden(),
};

// The spinner's ten dots, growing and brightening round the ring.
void BuildSpinnerDots(Builder& ui, GameObject* spinner) {
  for (int k = 0; k < 10; ++k) {
    const float a = static_cast<float>(k) * 36.0f * kDeg2Rad;
    const float side = 22 + 2.2f * static_cast<float>(k);
    ui.Img("Dot_" + std::to_string(k), spinner,
           UiAt({0.5f, 0.5f}, Vector2{std::cos(a), std::sin(a)} * 262, {side, side}), "circle",
           Color{1, 0.86f, 0.3f, 0.25f + 0.075f * static_cast<float>(k)});
  }
}

// "VSPanelIn" brings the halves in and pops "VS"; "VSPanelOut" sends them off and fades the panel.
ClipPlayer* AddVersusClips(GameObject* panel) {
  auto* player = panel->AddComponent<ClipPlayer>();
  AnimationClip in{"VSPanelIn", 0.7f, false, {}};
  std::vector<ClipKey> topIn = Eased({0, 900, 0}, {}, 0, 0.5f, Ease::OutBack);
  std::vector<ClipKey> bottomIn = Eased({0, -900, 0}, {}, 0, 0.5f, Ease::OutBack);
  std::vector<ClipKey> vsIn = Eased({0, 0, 1}, Vector3::One(), 0.35f, 0.7f, Ease::OutBack);
  Hold(vsIn, 0, {0, 0, 1});
  in.tracks = {ClipTrack{"Top", ClipProperty::AnchoredPosition, topIn},
               ClipTrack{"Bottom", ClipProperty::AnchoredPosition, bottomIn},
               ClipTrack{"VS", ClipProperty::LocalScale, vsIn}};
  AnimationClip out{"VSPanelOut", 0.7f, false, {}};
  std::vector<ClipKey> topOut = Eased({0, -30, 0}, {0, 1400, 0}, 0.12f, 0.55f, Ease::InQuad);
  Hold(topOut, 0, {});
  std::vector<ClipKey> bottomOut = Eased({0, 30, 0}, {0, -1400, 0}, 0.12f, 0.55f, Ease::InQuad);
  Hold(bottomOut, 0, {});
  std::vector<ClipKey> vsOut = Eased({1.25f, 1.25f, 1}, {0, 0, 1}, 0.12f, 0.4f, Ease::InBack);
  Hold(vsOut, 0, Vector3::One());
  out.tracks = {
      ClipTrack{"Top", ClipProperty::AnchoredPosition, topOut},
      ClipTrack{"Bottom", ClipProperty::AnchoredPosition, bottomOut},
      ClipTrack{"VS", ClipProperty::LocalScale, vsOut},
      ClipTrack{"Background", ClipProperty::Alpha, {{0, {1, 0, 0}}, {0.2f, {1, 0, 0}}, {0.6f, {0, 0, 0}}}},
      ClipTrack{"", ClipProperty::Active, {{0, {1, 0, 0}}, {0.7f, {0, 0, 0}}}}};
  player->clips = {in, out};
  player->defaultClip = "VSPanelIn";
  return player;
}

void BuildVersusPanel(Builder& ui) {
  Canvas* canvas = ui.MakeCanvas("VersusCanvas", 20);
  GameObject* panel = ui.Node("VersusPanel", canvas->gameObject(), UiStretch());
  auto* search = panel->AddComponent<RandomOpponent>();
  panel->AddComponent<BoardCover>();
  // The panel hides the board: the board takes no touch until the panel has gone (its exit clip hides it).
  UiTable t = BuildRows(ui, panel, kVersus);
  search->playerFaces = BuildFaceFrame(ui, t["Top/PlayerFrame"], 430, kPlayerFaceFirst, kPlayerFaces);
  search->playerFaces[0]->SetActive(true);
  ShowChosenFace(search->playerFaces[0].get());
  GameObject* spinner = t["Bottom/Spinner"];
  spinner->AddComponent<Spin>()->degreesPerSecond = -240;
  BuildSpinnerDots(ui, spinner);
  search->AIfaces = BuildFaceFrame(ui, t["Bottom/OpponentFrame"], 430, 0, kOpponentFaces);
  BuildRows(ui, panel, kFoundRing, t);
  GameObject* found = t["Bottom/OpponentFrame/FoundRing"];
  AddPop(found, 0, 0.25f);
  search->opponentNameText = t.text("Bottom/OpponentName");
  search->searchingText = t.text("Bottom/SearchingText");
  auto* feedback = panel->AddComponent<SearchFeedback>();
  feedback->search = search;
  feedback->spinner = spinner;
  feedback->found = found;
  feedback->status = search->searchingText;
  feedback->foundColor = kGreen;
  t["VS/Burst"]->AddComponent<Spin>()->degreesPerSecond = 20;
  search->VSPanelAnimation = AddVersusClips(panel);
}

// The badge, under "OpponentBadge": a pill with the opponent's face, the "VS" tag on the face's lower-left
// edge (clear of the name right of the face), the caption and the name.
const UiRow kBadge[] = {
    UiRow::Img("OpponentInfoPanel", UiAt({1, 1}, {-24, -kBadgeTop}, {400, 128}, {1, 1}), "rounded", kPanel,
               64)
        .Edge(kPanelEdge, 6)
        .Hidden(),
    UiRow::Img("OpponentInfoPanel/FaceFrame", UiAt({0, 0.5f}, {66, 0}, {112, 112}), "circle", kWhite)
        .Edge(kOrange, 6),
    UiRow::Img("OpponentInfoPanel/VsTag", UiAt({0, 0.5f}, {30, -40}, {58, 44}), "rounded", kRed, 16)
        .Edge(kWhite, 4),
    UiRow::Label("OpponentInfoPanel/VsTag/Vs", UiStretch(), "VS", 26, kWhite),
    UiRow::Label("OpponentInfoPanel/Caption", UiAt({0, 0.5f}, {138, 26}, {250, 40}, {0, 0.5f}), "OPPONENT",
                 28, kMuted, TextAnchor::MiddleLeft),
    UiRow::Label("OpponentInfoPanel/Name", UiAt({0, 0.5f}, {138, -16}, {250, 64}, {0, 0.5f}), "", 50, kInk,
                 TextAnchor::MiddleLeft),
};

void BuildBadge(Builder& ui) {
  Canvas* canvas = ui.MakeCanvas("BadgeCanvas", 1);
  GameObject* root = ui.Node("OpponentBadge", canvas->gameObject(), UiStretch());
  root->AddComponent<SafeAreaFit>()->canvas = canvas;
  auto* badge = root->AddComponent<SetOpponentInfo>();
  UiTable t = BuildRows(ui, root, kBadge);
  GameObject* p = t["OpponentInfoPanel"];
  auto* place = p->AddComponent<WideScreenPlacement>();
  place->narrowPosition = {-24, -kBadgeTop};
  place->widePosition = {-24, -kWideBadgeTop};
  badge->AiFacesInGame = BuildFaceFrame(ui, t["OpponentInfoPanel/FaceFrame"], 102, 0, kOpponentFaces);
  badge->opponentNameTextInGame = t.text("OpponentInfoPanel/Name");
  AddPop(p, 0, 0.4f);
  badge->OpponentInfoPanelInGame = p;
}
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

void BuildLadder(Builder& ui, UIManager* uim, ParticleManager* particles) {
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

}  // namespace

void BuildMetaInterface(World& world, LevelSceneContext& ctx) {
  UiClipBindings::Install(world);
  Builder ui{world};
  BuildBadge(ui);
  BuildVersusPanel(ui);
  if (ctx.uiManager && ctx.uiManager->levelCompletePanel)
    BuildLadder(ui, ctx.uiManager, ctx.managers ? ctx.managers->GetComponent<ParticleManager>() : nullptr);
}

}  // namespace cc
