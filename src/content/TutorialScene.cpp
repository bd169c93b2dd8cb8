// The tutorial's scene parts (see TutorialScene.h): Tovi, drawn from interface shapes and kept alive by a
// few small motions; the speech bubble; the focus veil; the tap-to-continue button and prompt; the pointing
// hand on the board; and the frame-rate read-out.
#include "content/TutorialScene.h"

#include <algorithm>
#include <cmath>

#include "board/GridData.h"
#include "board/InputHandler.h"
#include "content/UiNodes.h"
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

// Tovi, a little orange car seen from the front with its eyes on the windscreen, in a 260 x 260 box.
GameObject* BuildTovi(Builder& ui, GameObject* parent, const UiPlace& place, TutorialManager* tutorial) {
  RectTransform* root = ui.Rect("Tovi", parent, place);
  GameObject* r = root->gameObject();
  ui.Img("Shadow", r, UiAt({0.5f, 0.5f}, {0, -126}, {220, 28}), "circle", Color32{16, 20, 44, 46}.ToColor());
  RectTransform* bodyRt = ui.Rect("Body", r, UiAt({0.5f, 0.5f}, {}, {260, 260}));
  GameObject* b = bodyRt->gameObject();

  // Antenna behind the roof, turning about its foot.
  RectTransform* antenna = ui.Rect("Antenna", b, UiAt({0.5f, 0.5f}, {52, 92}, {24, 70}, {0.5f, 0}));
  ui.Img("Stick", antenna->gameObject(), UiAt({0.5f, 0}, {0, 0}, {7, 56}, {0.5f, 0}), "rounded", kInk, 3.5f);
  ui.Outlined(ui.Img("Ball", antenna->gameObject(), UiAt({0.5f, 1}, {0, -8}, {26, 26}), "circle",
                     Color32{238, 66, 72}.ToColor()),
              kInk, 3);

  // Wheels peeking out under the body.
  for (int side = -1; side <= 1; side += 2)
    ui.Img(side < 0 ? "WheelLeft" : "WheelRight", b, UiAt({0.5f, 0.5f}, {side * 78.0f, -104}, {54, 50}),
           "rounded", kInk, 16);

  // The cabin (the head) and the body.
  ui.Outlined(ui.Img("Cabin", b, UiAt({0.5f, 0.5f}, {0, 36}, {196, 124}), "rounded", kToviBody, 58),
              kToviEdge, 6);
  ui.Outlined(ui.Img("Chassis", b, UiAt({0.5f, 0.5f}, {0, -46}, {252, 120}), "rounded", kToviBody, 52),
              kToviEdge, 6);

  // The windscreen with the eyes on it.
  ui.Outlined(ui.Img("Windscreen", b, UiAt({0.5f, 0.5f}, {0, 38}, {160, 86}), "rounded", kGlass, 34), kInk,
              5);
  GameObject* eyes = ui.Rect("Eyes", b, UiAt({0.5f, 0.5f}, {0, 38}, {160, 86}))->gameObject();
  GameObject* pupils = nullptr;
  for (int side = -1; side <= 1; side += 2) {
    std::string n = side < 0 ? "Left" : "Right";
    ui.Outlined(
        ui.Img("Eye" + n, eyes, UiAt({0.5f, 0.5f}, {side * 35.0f, 0}, {54, 66}), "circle", Color::White()),
        kInk, 4);
  }
  pupils = ui.Rect("Pupils", eyes, UiAt({0.5f, 0.5f}, {}, {160, 86}))->gameObject();
  for (int side = -1; side <= 1; side += 2) {
    std::string n = side < 0 ? "Left" : "Right";
    ui.Img("Pupil" + n, pupils, UiAt({0.5f, 0.5f}, {side * 33.0f + 3, -4}, {28, 34}), "circle", kInk);
    ui.Img("Glint" + n, pupils, UiAt({0.5f, 0.5f}, {side * 33.0f + 9, 5}, {11, 11}), "circle",
           Color::White());
  }
  // Brows on the roof line give the face its friendliness.
  for (int side = -1; side <= 1; side += 2) {
    Image* brow = ui.Img(side < 0 ? "BrowLeft" : "BrowRight", b,
                         UiAt({0.5f, 0.5f}, {side * 37.0f, 90}, {34, 9}), "rounded", kInk, 4.5f);
    brow->gameObject()->SetLocalRotation(Quaternion::Euler(0, 0, side * -10.0f));
  }

  // Headlights, cheeks and a big open smile on the front.
  for (int side = -1; side <= 1; side += 2) {
    std::string n = side < 0 ? "Left" : "Right";
    ui.Outlined(ui.Img("Headlight" + n, b, UiAt({0.5f, 0.5f}, {side * 92.0f, -40}, {36, 36}), "circle",
                       Color32{255, 236, 150}.ToColor()),
                kToviEdge, 4);
    ui.Img("Cheek" + n, b, UiAt({0.5f, 0.5f}, {side * 56.0f, -30}, {30, 18}), "circle",
           Color32{255, 96, 110, 150}.ToColor());
  }
  RectTransform* mouthRt = ui.Rect("Mouth", b, UiAt({0.5f, 0.5f}, {0, -34}, {74, 40}, {0.5f, 1}));
  GameObject* mouth = mouthRt->gameObject();
  GameObject* lip = ui.Rect("MouthShape", mouth, UiAt({0.5f, 1}, {}, {74, 40}, {0.5f, 1}))->gameObject();
  lip->AddComponent<RectMask>();
  ui.Img("Inside", lip, UiAt({0.5f, 1}, {}, {74, 74}), "circle", kInk);
  ui.Img("Tongue", lip, UiAt({0.5f, 0}, {0, 4}, {42, 34}), "circle", Color32{255, 110, 120}.ToColor());
  // The bumper.
  ui.Outlined(ui.Img("Bumper", b, UiAt({0.5f, 0.5f}, {0, -100}, {214, 22}), "rounded",
                     Color32{236, 240, 248}.ToColor(), 11),
              kInk, 4);

  auto* look = r->AddComponent<ToviLook>();
  look->tutorial = tutorial;
  look->body = bodyRt;
  look->eyes = eyes;
  look->mouth = mouth;
  look->antenna = antenna->gameObject();
  look->pupils = pupils;
  return r;
}

// --- the pointing hand -------------------------------------------------------------------------------------

GameObject* BuildHand(World& world, InputHandler* board, float cellSpacing) {
  GameObject* guide = world.CreateObject("TutorialHand");
  auto* anim = guide->AddComponent<TutorialHand>();
  anim->handSize = 9;
  // The chain's lane: a warm band under the chain's tiles (drawn between the board's base and the tiles),
  // showing between them as one path from the first car to the exit.
  const float side = cellSpacing + 0.5f;
  auto lane = [&](Vector3 at, Vector2 size) {
    GameObject* o = world.CreateObject("ChainLane", guide);
    o->SetPosition(at + Vector3{0, -0.1f, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "tile";
    s->size = size;
    s->cornerRadius = 0.16f;
    s->color = Color32{255, 204, 51}.ToColor();
    s->sortingOrder = -2;
    anim->glows.push_back(s);
  };
  Vector3 previous;
  for (size_t k = 0; k < kGuidedChain.size(); ++k) {
    const int index = kGuidedChain[k];
    if (index < 0 || index >= static_cast<int>(board->gridDatas.size())) continue;
    GameObject* cell = board->gridDatas[index]->gameObject();
    anim->path.push_back(cell);
    const Vector3 p = cell->position();
    lane(p, {side, side});
    if (k > 0) {
      const Vector3 mid = (p + previous) * 0.5f;
      const bool alongZ = std::fabs(p.z - previous.z) > std::fabs(p.x - previous.x);
      lane(mid, alongZ ? Vector2{side * 0.5f, std::fabs(p.z - previous.z)}
                       : Vector2{std::fabs(p.x - previous.x), side * 0.5f});
    }
    previous = p;
  }
  // The chain ends on an exit: the lane runs on over the rim to an arrow pointing off the board, and the hand
  // drags out to it, so the way out is where the move ends.
  const int last = kGuidedChain.back();
  if (last >= 0 && last < static_cast<int>(board->gridDatas.size()) && board->gridDatas[last]->IsExit()) {
    GridData* exit = board->gridDatas[last].get();
    static const float kYaw[4] = {0, 180, 90, -90};  // upper, lower, right, left: the way out
    const float yaw = kYaw[static_cast<int>(exit->gridType) - 1];
    GameObject* out = world.CreateObject("ExitLane", guide);
    out->SetPosition(exit->gameObject()->position());
    out->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    const float edge = cellSpacing * 0.5f;  // the cell's side on the rim
    auto piece = [&](const std::string& name, const std::string& sprite, Vector3 at, Vector2 size,
                     Color color, int order) {
      GameObject* o = world.CreateObject(name, out);
      o->SetLocalPosition(at);
      auto* s = o->AddComponent<SpriteRenderer>();
      s->sprite = sprite;
      s->size = size;
      s->cornerRadius = 0.16f;
      s->color = color;
      s->sortingOrder = order;
      anim->glows.push_back(s);
    };
    // Lane out to the rim, a warm glow beyond it and a large arrow over the exit's own sign.
    piece("ChainLane", "tile", {0, 0.02f, (edge + 2.2f) * 0.5f}, {side * 0.5f, edge + 2.2f},
          Color32{255, 204, 51}.ToColor(), -1);
    piece("ExitGlow", "glow", {0, 0.2f, edge + 2.8f}, {9, 7}, Color32{255, 236, 140}.ToColor(), 2);
    piece("ExitArrow", "arrow", {0, 0.35f, edge + 2.8f}, {5.2f, 4.0f}, Color32{255, 128, 16}.ToColor(), 3);
    GameObject* point = world.CreateObject("ExitPoint", out);
    point->SetLocalPosition({0, 0, edge + 2.2f});
    anim->path.push_back(point);
  }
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

TutorialManager* BuildTutorial(World& world) {
  Builder ui{world};
  // Over the HUD, the badge and the result panel; under the opponent search (which opens the level) and the
  // transition cover.
  Canvas* canvas = MakeCanvas(world, "Tutorial", 15);
  GameObject* root = canvas->gameObject();
  auto* tutorial = root->AddComponent<TutorialManager>();

  // The focus panel in its scaled space, and the veil that follows it. The space hangs from the safe area's
  // top, as the HUD it points at does.
  GameObject* safe = ui.Node("SafeArea", root, UiStretch());
  safe->AddComponent<SafeAreaFit>()->canvas = canvas;
  RectTransform* space = ui.Rect("FocusSpace", safe, UiAt({0.5f, 1}, {0, -kFocusSpaceTop}, {0, 0}));
  space->gameObject()->SetLocalScale({kFocusUnit, kFocusUnit, 1});
  auto* fit = space->gameObject()->AddComponent<FocusSpaceFit>();
  fit->canvas = canvas;
  fit->unit = kFocusUnit;
  fit->referenceWidth = canvas->referenceResolution.x;
  RectTransform* focus =
      ui.Rect("FocusPanel", space->gameObject(), UiAt({0.5f, 0.5f}, {-500, -500}, kFocusBase));
  focus->gameObject()->SetActive(false);
  Image* veil = ui.Img("FocusVeil", root, UiAt({0.5f, 0.5f}, {}, {0, 0}), "rounded", Color::Clear());
  Image* frame = ui.Img("FocusFrame", root, UiAt({0.5f, 0.5f}, {}, {0, 0}), "rounded", Color::Clear());
  frame->outlineWidth = 7;
  auto* veiler = veil->gameObject()->AddComponent<FocusVeil>();
  veiler->canvas = canvas;
  veiler->focus = focus;
  veiler->veil = veil;
  veiler->frame = frame;
  veiler->veilColor = kVeil;
  veiler->edgeColor = kAccent;

  // Tap anywhere to continue.
  Image* tapArea = ui.Img("TapToContinueButton", root, UiInset(0, 0, 0, 0), "", Color::Clear());
  tapArea->raycastTarget = true;
  auto* button = tapArea->gameObject()->AddComponent<Button>();
  button->interactable = false;
  button->pressedScale = 1;
  Ref<TutorialManager> tutorialRef = tutorial;
  button->AddListener([tutorialRef] {
    if (tutorialRef) tutorialRef->TapToContinue();
  });

  // The guide: Tovi and the speech bubble, with the prompt under the bubble.
  RectTransform* guide = ui.Rect("ToviTutorialGuide", root, UiAt({0.5f, 0}, {0, kGreetingMinY}, kGuideSize));
  auto* greeting = guide->gameObject()->AddComponent<GreetingPlacement>();
  greeting->canvas = canvas;
  greeting->minY = kGreetingMinY;
  greeting->share = kGreetingShare;
  GameObject* g = guide->gameObject();
  const float bubbleCentre = (kBubbleLeft + kGuideSize.x) * 0.5f / kGuideSize.x;
  RectTransform* prompt =
      ui.Rect("TapToContinue", g, UiAt({bubbleCentre, 0}, {0, 17}, kPromptSize, {0.5f, 0}));
  // The pill's top is kPromptGap under the bubble when the holder is down, and its bottom at the bubble's
  // bottom edge (with its outline) when the holder is up, so it is either wholly out or wholly behind the
  // bubble.
  Image* pill = ui.Outlined(
      ui.Img("Pill", prompt->gameObject(), UiAt({0.5f, 0}, {0, kPromptTop}, kPromptPill, {0.5f, 1}),
             "rounded", kAccent, kPromptPill.y * 0.5f),
      Color::White(), 6);
  pill->gameObject()->AddComponent<PromptPulse>()->button = button;
  Text* promptText = ui.Label("Label", pill->gameObject(), UiAt({0.5f, 0.5f}, {0, 2}, {kPromptPill.x, 62}),
                              "TAP TO CONTINUE", 36, Color::White(), TextAnchor::MiddleCenter);
  promptText->outlineColor = kAccentDark;
  promptText->outlineWidth = 4;

  Image* tail = ui.Outlined(
      ui.Img("Tail", g, UiAt({0, 0.5f}, {kBubbleLeft + 2, 14}, {44, 44}), "rounded", Color::White(), 8),
      kPanelEdge, 6);
  tail->gameObject()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
  Image* bubble = ui.Outlined(
      ui.Img("Bubble", g, UiInset(kBubbleLeft, 0, 0, 0), "rounded", Color::White(), 48), kPanelEdge, 6);
  // The tail's inner half is covered by a patch of the bubble's white, so it joins the bubble seamlessly.
  ui.Img("TailJoin", bubble->gameObject(), UiAt({0, 0.5f}, {12, 14}, {24, 38}), "", Color::White());
  Text* text = ui.Label("TutorialText", bubble->gameObject(),
                        UiInset(kTextInset.x, kTextInset.x, kTextInset.y, kTextInset.y), "", kSpeechFontSize,
                        kInk, TextAnchor::UpperLeft);
  text->SetEnabled(false);
  Text* shownText = ui.Label("TutorialLines", bubble->gameObject(),
                             UiInset(kTextInset.x, kTextInset.x, kTextInset.y, kTextInset.y), "",
                             kSpeechFontSize, kInk, TextAnchor::UpperLeft);
  auto* lines = text->gameObject()->AddComponent<SpeechLines>();
  lines->tutorial = tutorial;
  lines->label = text;
  lines->bubbleHeight = kGuideSize.y;
  lines->textInset = kTextInset;
  lines->shown = shownText;
  GameObject* tovi =
      BuildTovi(ui, g, UiAt({0, 0.5f}, {kBubbleLeft * 0.5f - 10, kToviDrop}, {260, 260}), tutorial);
  tovi->SetLocalScale({kToviScale, kToviScale, 1});
  g->SetActive(false);

  tutorial->focusPanelRectTrans = focus;
  tutorial->tapToContinueParent = prompt;
  tutorial->toviTutorialGuideParent = guide;
  tutorial->tutorialText = text;
  tutorial->tapToContinueButton = button;
  return tutorial;
}

void BuildFpsReadout(World& world) {
  Canvas* canvas = MakeCanvas(world, "FPSCanvas", 100);
  Builder ui{world};
  Text* label = ui.Label("FPSText", canvas->gameObject(), UiAt({0, 0}, {20, 16}, {260, 56}, {0, 0}), "", 36,
                         Color::White(), TextAnchor::MiddleLeft);
  label->outlineColor = kInk;
  label->outlineWidth = 4;
  label->gameObject()->AddComponent<FPSDisplay>()->text = label;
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
