// The tutorial's scene parts (see TutorialScene.h): Tovi, drawn from interface shapes and kept alive by a
// few small motions; the speech bubble; the focus veil; the tap-to-continue button and prompt; the pointing
// hand on the board; and the frame-rate read-out.
#include "content/TutorialScene.h"

#include <algorithm>
#include <cmath>

#include "board/GridData.h"
#include "board/InputHandler.h"
#include "content/UiNodes.h"
#include "content/UiTable.h"
#include "fx/FPSDisplay.h"
#include "fx/ObjectGapAdjuster.h"
#include "hud/SafeAreaFit.h"
#include "level/GameManager.h"
#include "level/TutorialManager.h"
#include "level/tutorial/FocusSpaceFit.h"
#include "level/tutorial/FocusVeil.h"
#include "level/tutorial/GreetingPlacement.h"
#include "level/tutorial/PromptPulse.h"
#include "level/tutorial/SpeechLines.h"
#include "level/tutorial/ToviLook.h"
#include "level/tutorial/TutorialHand.h"
#include "render/Renderers.h"
#include "ui/Ui.h"

namespace cc {

namespace {

using namespace TutorialLayout;
using namespace palette;
using Builder = UiNodes;

// Tovi's warm orange, and the veil over what is not in focus.
const Color kToviBody = Color32{255, 138, 60}.ToColor();
const Color kToviEdge = Color32{196, 82, 26}.ToColor();
const Color kGlass = Color32{206, 236, 255}.ToColor();
const Color kVeil = Color32{16, 20, 44, 160}.ToColor();

// --- Tovi --------------------------------------------------------------------------------------------------

// Tovi, a little orange car seen from the front with its eyes on the windscreen, in a 260 x 260 box (the
// table's root, "Tovi"). The antenna stands behind the roof, turning about its foot; the wheels peek out
// under the body; the brows on the roof line give the face its friendliness; headlights, cheeks and a big
// open smile are on the front, over the bumper.
const UiRow kTovi[] = {
    UiRow::Img("Shadow", UiAt({0.5f, 0.5f}, {0, -126}, {220, 28}), "circle",
               Color32{16, 20, 44, 46}.ToColor()),
    UiRow::Node("Body", UiAt({0.5f, 0.5f}, {}, {260, 260})),
    UiRow::Node("Body/Antenna", UiAt({0.5f, 0.5f}, {52, 92}, {24, 70}, {0.5f, 0})),
    UiRow::Img("Body/Antenna/Stick", UiAt({0.5f, 0}, {0, 0}, {7, 56}, {0.5f, 0}), "rounded", kInk, 3.5f),
    UiRow::Img("Body/Antenna/Ball", UiAt({0.5f, 1}, {0, -8}, {26, 26}), "circle",
               Color32{238, 66, 72}.ToColor())
        .Edge(kInk, 3),
    UiRow::Img("Body/WheelLeft", UiAt({0.5f, 0.5f}, {-78, -104}, {54, 50}), "rounded", kInk, 16),
    UiRow::Img("Body/WheelRight", UiAt({0.5f, 0.5f}, {78, -104}, {54, 50}), "rounded", kInk, 16),
    UiRow::Img("Body/Cabin", UiAt({0.5f, 0.5f}, {0, 36}, {196, 124}), "rounded", kToviBody, 58)
        .Edge(kToviEdge, 6),
    UiRow::Img("Body/Chassis", UiAt({0.5f, 0.5f}, {0, -46}, {252, 120}), "rounded", kToviBody, 52)
        .Edge(kToviEdge, 6),
    UiRow::Img("Body/Windscreen", UiAt({0.5f, 0.5f}, {0, 38}, {160, 86}), "rounded", kGlass, 34)
        .Edge(kInk, 5),
    UiRow::Node("Body/Eyes", UiAt({0.5f, 0.5f}, {0, 38}, {160, 86})),
    UiRow::Img("Body/Eyes/EyeLeft", UiAt({0.5f, 0.5f}, {-35, 0}, {54, 66}), "circle", Color::White())
        .Edge(kInk, 4),
    UiRow::Img("Body/Eyes/EyeRight", UiAt({0.5f, 0.5f}, {35, 0}, {54, 66}), "circle", Color::White())
        .Edge(kInk, 4),
    UiRow::Node("Body/Eyes/Pupils", UiAt({0.5f, 0.5f}, {}, {160, 86})),
    UiRow::Img("Body/Eyes/Pupils/PupilLeft", UiAt({0.5f, 0.5f}, {-30, -4}, {28, 34}), "circle", kInk),
    UiRow::Img("Body/Eyes/Pupils/GlintLeft", UiAt({0.5f, 0.5f}, {-24, 5}, {11, 11}), "circle",
               Color::White()),
    UiRow::Img("Body/Eyes/Pupils/PupilRight", UiAt({0.5f, 0.5f}, {36, -4}, {28, 34}), "circle", kInk),
    UiRow::Img("Body/Eyes/Pupils/GlintRight", UiAt({0.5f, 0.5f}, {42, 5}, {11, 11}), "circle",
               Color::White()),
    UiRow::Img("Body/BrowLeft", UiAt({0.5f, 0.5f}, {-37, 90}, {34, 9}), "rounded", kInk, 4.5f).Turn(10),
    UiRow::Img("Body/BrowRight", UiAt({0.5f, 0.5f}, {37, 90}, {34, 9}), "rounded", kInk, 4.5f).Turn(-10),
    UiRow::Img("Body/HeadlightLeft", UiAt({0.5f, 0.5f}, {-92, -40}, {36, 36}), "circle",
               Color32{255, 236, 150}.ToColor())
        .Edge(kToviEdge, 4),
    UiRow::Img("Body/CheekLeft", UiAt({0.5f, 0.5f}, {-56, -30}, {30, 18}), "circle",
               Color32{255, 96, 110, 150}.ToColor()),
    UiRow::Img("Body/HeadlightRight", UiAt({0.5f, 0.5f}, {92, -40}, {36, 36}), "circle",
               Color32{255, 236, 150}.ToColor())
        .Edge(kToviEdge, 4),
    UiRow::Img("Body/CheekRight", UiAt({0.5f, 0.5f}, {56, -30}, {30, 18}), "circle",
               Color32{255, 96, 110, 150}.ToColor()),
    UiRow::Node("Body/Mouth", UiAt({0.5f, 0.5f}, {0, -34}, {74, 40}, {0.5f, 1})),
    UiRow::Node("Body/Mouth/MouthShape", UiAt({0.5f, 1}, {}, {74, 40}, {0.5f, 1})),
    UiRow::Img("Body/Mouth/MouthShape/Inside", UiAt({0.5f, 1}, {}, {74, 74}), "circle", kInk),
    UiRow::Img("Body/Mouth/MouthShape/Tongue", UiAt({0.5f, 0}, {0, 4}, {42, 34}), "circle",
               Color32{255, 110, 120}.ToColor()),
    UiRow::Img("Body/Bumper", UiAt({0.5f, 0.5f}, {0, -100}, {214, 22}), "rounded",
               Color32{236, 240, 248}.ToColor(), 11)
        .Edge(kInk, 4),
};

GameObject* BuildTovi(Builder& ui, GameObject* parent, const UiPlace& place, TutorialManager* tutorial) {
  GameObject* r = ui.Node("Tovi", parent, place);
  UiTable t = BuildRows(ui, r, kTovi);
  t["Body/Mouth/MouthShape"]->AddComponent<RectMask>();
  auto* look = r->AddComponent<ToviLook>();
  look->tutorial = tutorial;
  look->body = t.rect("Body");
  look->eyes = t["Body/Eyes"];
  look->mouth = t["Body/Mouth"];
  look->antenna = t["Body/Antenna"];
  look->pupils = t["Body/Eyes/Pupils"];
  return r;
}

// --- the pointing hand -------------------------------------------------------------------------------------

// A flat sprite of the hand's guide (a lane, a glow or an arrow), lit with the hand.
struct GuideSprite {
  const char* name;
  const char* sprite;
  Color color;
  int order;
};
// The chain's lane: a warm band under the chain's tiles (drawn between the board's base and the tiles),
// showing between them as one path from the first car to the exit. Past the exit it runs on over the rim
// (kExitLane), to a warm glow and a large arrow over the exit's own sign.
const GuideSprite kChainLane{"ChainLane", "tile", Color32{255, 204, 51}.ToColor(), -2};
const GuideSprite kExitLane{"ChainLane", "tile", Color32{255, 204, 51}.ToColor(), -1};
const GuideSprite kExitGlow{"ExitGlow", "glow", Color32{255, 236, 140}.ToColor(), 2};
const GuideSprite kExitArrow{"ExitArrow", "arrow", Color32{255, 128, 16}.ToColor(), 3};

GameObject* AddGuideSprite(World& world, GameObject* parent, TutorialHand* anim, const GuideSprite& g,
                           Vector2 size) {
  GameObject* o = world.CreateObject(g.name, parent);
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = g.sprite;
  s->size = size;
  s->cornerRadius = 0.16f;
  s->color = g.color;
  s->sortingOrder = g.order;
  anim->glows.push_back(s);
  return o;
}

// The lane under the guided chain's cells, and the cells the hand drags through.
void BuildChainLane(World& world, GameObject* guide, TutorialHand* anim, InputHandler* board, float side) {
  Vector3 previous;
  for (size_t k = 0; k < kGuidedChain.size(); ++k) {
    const int index = kGuidedChain[k];
    if (index < 0 || index >= static_cast<int>(board->gridDatas.size())) continue;
    GameObject* cell = board->gridDatas[index]->gameObject();
    anim->path.push_back(cell);
    const Vector3 p = cell->position();
    AddGuideSprite(world, guide, anim, kChainLane, {side, side})->SetPosition(p + Vector3{0, -0.1f, 0});
    if (k > 0) {
      const Vector3 mid = (p + previous) * 0.5f;
      const bool alongZ = std::fabs(p.z - previous.z) > std::fabs(p.x - previous.x);
      const Vector2 size = alongZ ? Vector2{side * 0.5f, std::fabs(p.z - previous.z)}
                                  : Vector2{std::fabs(p.x - previous.x), side * 0.5f};
      AddGuideSprite(world, guide, anim, kChainLane, size)->SetPosition(mid + Vector3{0, -0.1f, 0});
    }
    previous = p;
  }
}

// The chain ends on an exit: the lane runs on over the rim to an arrow pointing off the board, and the hand
// drags out to it, so the way out is where the move ends.
void BuildExitLane(World& world, GameObject* guide, TutorialHand* anim, GridData* exit, float cellSpacing,
                   float side) {
  static const float kYaw[4] = {0, 180, 90, -90};  // upper, lower, right, left: the way out
  const float yaw = kYaw[static_cast<int>(exit->gridType) - 1];
  GameObject* out = world.CreateObject("ExitLane", guide);
  out->SetPosition(exit->gameObject()->position());
  out->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
  const float edge = cellSpacing * 0.5f;  // the cell's side on the rim
  AddGuideSprite(world, out, anim, kExitLane, {side * 0.5f, edge + 2.2f})
      ->SetLocalPosition({0, 0.02f, (edge + 2.2f) * 0.5f});
  AddGuideSprite(world, out, anim, kExitGlow, {9, 7})->SetLocalPosition({0, 0.2f, edge + 2.8f});
  AddGuideSprite(world, out, anim, kExitArrow, {5.2f, 4.0f})->SetLocalPosition({0, 0.35f, edge + 2.8f});
  GameObject* point = world.CreateObject("ExitPoint", out);
  point->SetLocalPosition({0, 0, edge + 2.2f});
  anim->path.push_back(point);
}

GameObject* BuildHand(World& world, InputHandler* board, float cellSpacing) {
  GameObject* guide = world.CreateObject("TutorialHand");
  auto* anim = guide->AddComponent<TutorialHand>();
  anim->handSize = 9;
  const float side = cellSpacing + 0.5f;
  BuildChainLane(world, guide, anim, board, side);
  const int last = kGuidedChain.back();
  if (last >= 0 && last < static_cast<int>(board->gridDatas.size()) && board->gridDatas[last]->IsExit())
    BuildExitLane(world, guide, anim, board->gridDatas[last].get(), cellSpacing, side);
  GameObject* hand = world.CreateObject("Hand", guide);
  auto* sprite = hand->AddComponent<SpriteRenderer>();
  sprite->sprite = "hand";
  sprite->size = {anim->handSize, anim->handSize};
  sprite->color = Color::White();
  sprite->sortingOrder = 20;
  anim->hand = hand;
  anim->handSprite = sprite;
  guide->SetActive(false);
  return guide;
}

// --- the whole tutorial ------------------------------------------------------------------------------------

// A canvas that fits its reference frame inside the screen by its narrower side.
Canvas* MakeCanvas(World& world, const std::string& name, int sortingOrder) {
  Canvas* c = UiNodes(world).MakeCanvas(name, sortingOrder);
  c->gameObject()->AddComponent<MatchNarrowerSide>();
  return c;
}

// The tutorial's canvas: the focus panel in its scaled space (hung from the safe area's top, as the HUD it
// points at is) and the veil with its frame that follow it; the tap-anywhere button; the guide with the
// prompt under the bubble, the bubble's tail, the bubble with its two texts (the lines to type and the
// lines shown), and Tovi beside it. The prompt pill's top is kPromptGap under the bubble when its holder is
// down, and its bottom at the bubble's bottom edge (with its outline) when the holder is up, so it is either
// wholly out or wholly behind the bubble; the tail's inner half is covered by a patch of the bubble's white,
// so it joins the bubble seamlessly.
constexpr float kBubbleCentre = (kBubbleLeft + kGuideSize.x) * 0.5f / kGuideSize.x;
const UiPlace kSpeechPlace = UiInset(kTextInset.x, kTextInset.x, kTextInset.y, kTextInset.y);
const UiRow kTutorial[] = {
    UiRow::Node("SafeArea", UiStretch()),
    UiRow::Node("SafeArea/FocusSpace", UiAt({0.5f, 1}, {0, -kFocusSpaceTop}, {0, 0})),
    UiRow::Node("SafeArea/FocusSpace/FocusPanel", UiAt({0.5f, 0.5f}, {-500, -500}, kFocusBase)).Hidden(),
    UiRow::Img("FocusVeil", UiAt({0.5f, 0.5f}, {}, {0, 0}), "rounded", Color::Clear()),
    UiRow::Img("FocusFrame", UiAt({0.5f, 0.5f}, {}, {0, 0}), "rounded", Color::Clear()).EdgeWidth(7),
    UiRow::Img("TapToContinueButton", UiInset(0, 0, 0, 0), "", Color::Clear()).Touch(),
    UiRow::Node("ToviTutorialGuide", UiAt({0.5f, 0}, {0, kGreetingMinY}, kGuideSize)).Hidden(),
    UiRow::Node("ToviTutorialGuide/TapToContinue", UiAt({kBubbleCentre, 0}, {0, 17}, kPromptSize, {0.5f, 0})),
    UiRow::Img("ToviTutorialGuide/TapToContinue/Pill",
               UiAt({0.5f, 0}, {0, kPromptTop}, kPromptPill, {0.5f, 1}), "rounded", kAccent,
               kPromptPill.y * 0.5f)
        .Edge(Color::White(), 6),
    UiRow::Label("ToviTutorialGuide/TapToContinue/Pill/Label",
                 UiAt({0.5f, 0.5f}, {0, 2}, {kPromptPill.x, 62}), "TAP TO CONTINUE", 36, Color::White(),
                 TextAnchor::MiddleCenter, 4)
        .EdgeColour(kAccentDark),
    UiRow::Img("ToviTutorialGuide/Tail", UiAt({0, 0.5f}, {kBubbleLeft + 2, 14}, {44, 44}), "rounded",
               Color::White(), 8)
        .Edge(kPanelEdge, 6)
        .Turn(45),
    UiRow::Img("ToviTutorialGuide/Bubble", UiInset(kBubbleLeft, 0, 0, 0), "rounded", Color::White(), 48)
        .Edge(kPanelEdge, 6),
    UiRow::Img("ToviTutorialGuide/Bubble/TailJoin", UiAt({0, 0.5f}, {12, 14}, {24, 38}), "", Color::White()),
    UiRow::Label("ToviTutorialGuide/Bubble/TutorialText", kSpeechPlace, "", kSpeechFontSize, kInk,
                 TextAnchor::UpperLeft),
    UiRow::Label("ToviTutorialGuide/Bubble/TutorialLines", kSpeechPlace, "", kSpeechFontSize, kInk,
                 TextAnchor::UpperLeft),
};

// The focus space's fit and the veil that follows the focus panel.
void AddFocus(const UiTable& t, Canvas* canvas) {
  GameObject* space = t["SafeArea/FocusSpace"];
  space->SetLocalScale({kFocusUnit, kFocusUnit, 1});
  auto* fit = space->AddComponent<FocusSpaceFit>();
  fit->canvas = canvas;
  fit->unit = kFocusUnit;
  fit->referenceWidth = canvas->referenceResolution.x;
  auto* veiler = t["FocusVeil"]->AddComponent<FocusVeil>();
  veiler->canvas = canvas;
  veiler->focus = t.rect("SafeArea/FocusSpace/FocusPanel");
  veiler->veil = t.img("FocusVeil");
  veiler->frame = t.img("FocusFrame");
  veiler->veilColor = kVeil;
  veiler->edgeColor = kAccent;
}

// Tap anywhere to continue.
Button* AddTapToContinue(GameObject* area, TutorialManager* tutorial) {
  auto* button = area->AddComponent<Button>();
  button->interactable = false;
  button->pressedScale = 1;
  Ref<TutorialManager> tutorialRef = tutorial;
  button->AddListener([tutorialRef] {
    if (tutorialRef) tutorialRef->TapToContinue();
  });
  return button;
}

// The guide's parts: its placement in the greeting, the prompt's pulse, and the typed lines.
void AddGuide(const UiTable& t, Canvas* canvas, TutorialManager* tutorial, Button* button) {
  auto* greeting = t["ToviTutorialGuide"]->AddComponent<GreetingPlacement>();
  greeting->canvas = canvas;
  greeting->minY = kGreetingMinY;
  greeting->share = kGreetingShare;
  t["ToviTutorialGuide/TapToContinue/Pill"]->AddComponent<PromptPulse>()->button = button;
  Text* text = t.text("ToviTutorialGuide/Bubble/TutorialText");
  text->SetEnabled(false);
  auto* lines = text->gameObject()->AddComponent<SpeechLines>();
  lines->tutorial = tutorial;
  lines->label = text;
  lines->bubbleHeight = kGuideSize.y;
  lines->textInset = kTextInset;
  lines->shown = t.text("ToviTutorialGuide/Bubble/TutorialLines");
}

TutorialManager* BuildTutorial(World& world) {
  Builder ui{world};
  // Over the HUD, the badge and the result panel; under the opponent search (which opens the level) and the
  // transition cover.
  Canvas* canvas = MakeCanvas(world, "Tutorial", 15);
  GameObject* root = canvas->gameObject();
  auto* tutorial = root->AddComponent<TutorialManager>();
  UiTable t = BuildRows(ui, root, kTutorial);
  t["SafeArea"]->AddComponent<SafeAreaFit>()->canvas = canvas;
  AddFocus(t, canvas);
  Button* button = AddTapToContinue(t["TapToContinueButton"], tutorial);
  AddGuide(t, canvas, tutorial, button);
  GameObject* tovi = BuildTovi(ui, t["ToviTutorialGuide"],
                               UiAt({0, 0.5f}, {kBubbleLeft * 0.5f - 10, kToviDrop}, {260, 260}), tutorial);
  tovi->SetLocalScale({kToviScale, kToviScale, 1});

  tutorial->focusPanelRectTrans = t.rect("SafeArea/FocusSpace/FocusPanel");
  tutorial->tapToContinueParent = t.rect("ToviTutorialGuide/TapToContinue");
  tutorial->toviTutorialGuideParent = t.rect("ToviTutorialGuide");
  tutorial->tutorialText = t.text("ToviTutorialGuide/Bubble/TutorialText");
  tutorial->tapToContinueButton = button;
  return tutorial;
}

void BuildFpsReadout(World& world) {
  Canvas* canvas = MakeCanvas(world, "FPSCanvas", 100);
  Builder ui{world};
  UiTable t = BuildRows(ui, canvas->gameObject(),
                        {UiRow::Label("FPSText", UiAt({0, 0}, {20, 16}, {260, 56}, {0, 0}), "", 36,
                                      Color::White(), TextAnchor::MiddleLeft, 4)
                             .EdgeColour(kInk)});
  t["FPSText"]->AddComponent<FPSDisplay>()->text = t.text("FPSText");
  canvas->gameObject()->SetActive(FPSDisplay::shown);
}

}  // namespace

TutorialManager* BuildOverlays(World& world, LevelSceneContext& ctx) {
  TutorialManager* tutorial = BuildTutorial(world);
  if (ctx.managers)
    if (auto* gm = ctx.managers->GetComponent<GameManager>()) gm->tutorialManager = tutorial;
  if (ctx.boardRoot)
    if (auto* board = ctx.boardRoot->GetComponent<InputHandler>())
      board->tutorialHandObject = BuildHand(world, board, ctx.board ? ctx.board->cellSpacing : 9);
  BuildFpsReadout(world);
  return tutorial;
}

}  // namespace cc
