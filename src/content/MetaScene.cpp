// The match around the level, on the level interface's 1080-unit-wide canvases:
//
//   Versus canvas   the opponent search: the player's face at the top, the opponent's faces flipping at
//                   the bottom with the name and the status line, "VS" between them. "VSPanelIn" brings the
//                   halves in as the level opens, "VSPanelOut" sends them off when the opponent is found.
//   Badge canvas    the opponent's face and name in a pill under the goal bar, shown once the search ends.
//   Result panel    (the level interface's) gets the ranking with its rewards (RankScene.cpp).
//
// Avatars and flags are drawn by the renderer: "avatar_N" (0 to 2 boys, 3 to 13 girls, 14 to 19 the
// player's collection) and "flag_N".
#include "content/MetaScene.h"

#include <cmath>
#include <vector>

#include "board/BoardCover.h"
#include "content/MetaParts.h"
#include "content/RankScene.h"
#include "content/UiTable.h"
#include "core/ClipPlayer.h"
#include "fx/ParticleManager.h"
#include "fx/Spin.h"
#include "hud/SafeAreaFit.h"
#include "hud/WideScreenPlacement.h"
#include "level/UIManager.h"
#include "meta/RandomOpponent.h"
#include "meta/SearchFeedback.h"
#include "meta/SetOpponentInfo.h"
#include "ui/Ui.h"
#include "ui/UiClipBindings.h"

namespace cc {

namespace {

using namespace match;
using Builder = UiNodes;

constexpr float kBadgeTop = 424;      // under the level interface's goal bar (it ends at 414)
constexpr float kWideBadgeTop = 245;  // a wide screen's: beside the goal bar, on its middle

// --- opponent search
// -----------------------------------------------------------------------------------------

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

}  // namespace

void BuildMetaInterface(World& world, LevelSceneContext& ctx) {
  UiClipBindings::Install(world);
  Builder ui{world};
  BuildBadge(ui);
  BuildVersusPanel(ui);
  if (ctx.uiManager && ctx.uiManager->levelCompletePanel)
    BuildRankSection(ui, ctx.uiManager,
                     ctx.managers ? ctx.managers->GetComponent<ParticleManager>() : nullptr);
}

}  // namespace cc
