// The player's aids in the level scene, built over the board and the HUD:
//
//   Aids canvas   under the board: the no-exit message and a row of two switches, "HINTS" and "SHAPES" (the
//                 colour-blind shapes; shortcuts to two of the settings panel's rows)
//                 (the space a tall phone leaves under the board holds them; they are hidden while the
//                 tutorial's guide stands there).
//   Marks canvas  the colour-level symbols over the cars' roofs, under the HUD (sorting order -1).
//   Board         the coach (idle hint, no-exit pulse) on the board's root, a glowing sign with an arrow at
//                 every exit, and the hint's marker template.
#include "content/AidsScene.h"

#include "board/BoardCoach.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "content/ColourMarks.h"
#include "content/SceneSprites.h"
#include "content/UiTable.h"
#include "hud/SafeAreaFit.h"
#include "hud/SwitchLook.h"
#include "level/GameManager.h"
#include "level/PlayerAids.h"
#include "level/TutorialManager.h"
#include "render/Renderers.h"
#include "store/SettingsStore.h"
#include "ui/UiRectTransform.h"

namespace cc {

namespace {
const Color kWhite = Color::White();
const Color kOn = Color32{255, 176, 46}.ToColor();
const Color kOff = Color32{150, 160, 190}.ToColor();
const Color kExitGlow = Color32{255, 214, 90}.ToColor();
const Color kExitArrow = Color32{255, 176, 46}.ToColor();

constexpr float kSwitchHeight = 132;  // 44 pt on a 3x phone
constexpr float kSwitchWidth = 420;
constexpr float kSwitchBottom = 120;   // above the home indicator
constexpr float kMessageBottom = 300;  // until it is placed under the board

// An aid's switch: a pill with the aid's icon and a label that says ON or OFF, a shortcut to the settings
// panel's row of the same name.
struct AidSwitch {
  const char* name;
  const char* word;
  const char* icon;
  float x;  // the pill's centre from the row's middle
  bool (*isOn)();
  void (*toggle)(SettingsStore&);
};
constexpr float kSwitchOffset = kSwitchWidth * 0.5f + 16;
const AidSwitch kAidSwitches[] = {
    {"HintsButton", "HINTS", "hand", -kSwitchOffset, PlayerAids::HintsOn, PlayerAids::ToggleHints},
    {"MarksButton", "SHAPES", "star", kSwitchOffset, PlayerAids::MarksOn, PlayerAids::ToggleMarks},
};
// A switch's pill (its place is set per switch) and its parts.
const UiRow kSwitchParts[] = {
    UiRow::Img("Icon", UiAt({0, 0.5f}, {kSwitchHeight * 0.55f, 0}, {64, 64}), "", kWhite),
    UiRow::Label("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {36, 0}, {-110, 0}}, "", 44, kWhite,
                 TextAnchor::MiddleCenter, 4),
};

void BuildSwitch(UiNodes& ui, GameObject* row, const AidSwitch& s) {
  GameObject* o = BuildRow(ui, row,
                           UiRow::Img(s.name, UiAt({0.5f, 0.5f}, {s.x, 0}, {kSwitchWidth, kSwitchHeight}),
                                      "rounded", kOn, kSwitchHeight * 0.5f)
                               .Touch()
                               .Edge(kWhite, 6));
  o->AddComponent<Button>()->AddListener([toggle = s.toggle] { toggle(SettingsStore::Current()); });
  UiTable t = BuildRows(ui, o, kSwitchParts);
  t.img("Icon")->sprite = s.icon;
  auto* look = o->AddComponent<SwitchLook>();
  look->isOn = s.isOn;
  look->face = o->GetComponent<Image>();
  look->label = t.text("Label");
  look->onText = std::string(s.word) + " ON";
  look->offText = std::string(s.word) + " OFF";
  look->onColor = kOn;
  look->offColor = kOff;
}

// The aids' canvas: the switches' row in the safe area, above the home indicator, and the coach's message
// (it fades in and out; it is placed under the board once the board is laid out).
const UiRow kAidsCanvas[] = {
    UiRow::Node("SafeArea", UiStretch()),
    UiRow::Node("SafeArea/AidSwitches",
                UiAt({0.5f, 0}, {0, kSwitchBottom}, {1080, kSwitchHeight}, {0.5f, 0})),
};
const UiRow kNoExitMessage[] = {
    UiRow::Node("NoExitMessage", UiAt({0.5f, 0}, {0, kMessageBottom}, {1000, 120}, {0.5f, 0})),
    UiRow::Img("NoExitMessage/Pill", UiStretch(), "rounded", Color32{36, 44, 86, 230}.ToColor(), 60)
        .Edge(kExitArrow, 6),
    UiRow::Label("NoExitMessage/Text", UiStretch(), "A chain must reach an exit!", 52, kWhite),
};

// Hidden while the tutorial runs, and once the level has ended: the result panel's button would otherwise
// stand over them with their ends peeking out.
bool SwitchesShown() {
  const GameManager* gm = GameManager::instance;
  const TutorialManager* t = gm ? gm->tutorialManager.get() : nullptr;
  const bool ended = gm && (gm->gameState == GameManager::GameState::LevelComplete ||
                            gm->gameState == GameManager::GameState::GameOver);
  return !ended && !(t && t->isTutorialActive && t->gameObject()->activeInHierarchy());
}

// The coach's message and the two switches.
CanvasGroup* BuildAidsCanvas(World& world) {
  UiNodes ui{world};
  Canvas* canvas = ui.MakeCanvas("AidsCanvas", 1);
  GameObject* root = canvas->gameObject();
  UiTable t = BuildRows(ui, root, kAidsCanvas);
  t["SafeArea"]->AddComponent<SafeAreaFit>()->canvas = canvas;
  GameObject* row = t["SafeArea/AidSwitches"];
  for (const AidSwitch& s : kAidSwitches) BuildSwitch(ui, row, s);
  auto* hide = root->AddComponent<ShowWhile>();
  hide->target = row;
  hide->shown = SwitchesShown;
  BuildRows(ui, root, kNoExitMessage, t);
  auto* group = t["NoExitMessage"]->AddComponent<CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  return group;
}

void BuildRoofMarks(World& world, const BoardContent& board) {
  UiNodes ui{world};
  Canvas* canvas = ui.MakeCanvas("MarksCanvas", -1);
  GameObject* layer = ui.Node("RoofMarks", canvas->gameObject(), UiStretch());
  GameObject* tmpl = ui.Node("RoofMark", layer, UiAt({0.5f, 0.5f}, {}, {100, 100}));
  for (int level = 1; level <= 5; ++level) AddMarkSymbol(ui, tmpl, UiAt({0.5f, 0.5f}, {}, {100, 100}), level);
  tmpl->SetActive(false);
  auto* marks = layer->AddComponent<RoofMarks>();
  marks->canvas = canvas;
  marks->markTemplate = tmpl;
  marks->cellSpacing = board.cellSpacing;
}

// A sign on each exit: a glow over the rim where the exit leads out and an arrow beyond it, pointing off
// the board, so the exits read as ways out before anything is said.
void BuildExitSigns(World& world, const BoardContent& board, InputHandler* handler) {
  static const float kYaw[4] = {0, 180, 90, -90};
  const float edge = board.cellSpacing * 0.5f;
  for (auto& g : handler->gridDatas) {
    if (!g->IsExit()) continue;
    const int side = static_cast<int>(g->gridType) - 1;
    GameObject* sign = world.CreateObject("ExitSign", g->gameObject());
    sign->SetLocalRotation(Quaternion::Euler(0, kYaw[side], 0));
    auto* s = sign->AddComponent<ExitSign>();
    s->glow = AddSprite(world, sign, "Glow", "glow", {0, 0.04f, edge + 0.6f}, {board.cellSpacing + 1, 5},
                        kExitGlow, 0);
    s->arrow = AddSprite(world, sign, "Arrow", "arrow", {0, 0.3f, edge + 2.6f}, {3.4f, 2.6f}, kExitArrow, 2);
  }
}

void BuildCoach(World& world, const BoardContent& board, InputHandler* handler, CanvasGroup* message) {
  auto* coach = handler->gameObject()->AddComponent<BoardCoach>();
  coach->board = handler;
  coach->message = message;
  GameObject* marker = world.CreateObject("HintMarker");
  marker->SetPosition({0, 0.06f, 0});
  auto* glow = marker->AddComponent<SpriteRenderer>();
  glow->sprite = "glow";
  glow->size = {board.cellSpacing * 1.6f, board.cellSpacing * 1.6f};
  glow->color = Color32{255, 236, 140}.ToColor();
  glow->sortingOrder = 0;
  marker->AddComponent<HintPulse>();
  marker->SetActive(false);
  coach->hintMarker = marker;
  coach->hintColor = Color32{255, 200, 60}.ToColor();
}
}  // namespace

void BuildPlayerAids(World& world, LevelSceneContext& ctx) {
  CanvasGroup* message = BuildAidsCanvas(world);
  BuildRoofMarks(world, *ctx.board);
  if (!ctx.boardRoot) return;
  auto* handler = ctx.boardRoot->GetComponent<InputHandler>();
  if (!handler) return;
  BuildExitSigns(world, *ctx.board, handler);
  BuildCoach(world, *ctx.board, handler, message);
  auto* place = message->gameObject()->AddComponent<MessageUnderBoard>();
  place->board = handler;
  place->canvas = message->gameObject()->GetComponent<RectTransform>()->canvas();
  place->reach = ctx.board->cellSpacing * 0.5f + 4.0f;  // past the arrows beyond the rim
  place->bottomLimit = kSwitchBottom + kSwitchHeight;
}

}  // namespace cc
