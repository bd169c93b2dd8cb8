// The level interface's result canvas: the dimmer and the result card (headers, emoji, the final goals,
// continue or retry), and the game-over card. Sprite names are icons the renderer draws: the faces
// "faceHappy", "faceGrin", "faceLove" (a win) and "faceSad", "faceCry" (a loss), "star", "check", "play" and
// "retry".
#include "content/ResultScene.h"

#include <vector>

#include "content/LevelUiParts.h"
#include "content/UiTable.h"
#include "fx/EmojiManager.h"
#include "fx/UiBurst.h"
#include "hud/RevealWhenLaidOut.h"
#include "level/GameManager.h"
#include "level/LevelGoalData.h"
#include "level/SlotRow.h"
#include "level/UIManager.h"

namespace cc {

namespace {

using namespace level_ui;

// The result's continue and retry, which stand in one place (the result shows one), and the game-over
// card's retry.
const PillButtonRow kContinueButton{
    "ContinueButton", UiAt({0.5f, 0}, {0, 150}, {620, 170}), "CONTINUE", "play", kGreen, kGreenDark};
const PillButtonRow kRetryButton{
    "RetryButton", UiAt({0.5f, 0}, {0, 150}, {620, 170}), "RETRY", "retry", kAccent, kAccentDark};
const PillButtonRow kGameOverRetryButton{
    "GameOverRetryButton", UiAt({0.5f, 0}, {0, 150}, {620, 170}), "RETRY", "retry", kAccent, kAccentDark};

// What a result slot holds over its car: the count left (red: a loss shows what was missing) and the tick.
const UiRow kResultSlot[] = {
    UiRow::Label("Count", UiAt({0.5f, 0.5f}, {0, -46}, {110, 60}), "0", 50, kRed),
    UiRow::Img("Tick", UiAt({0.5f, 0.5f}, {0, -44}, {60, 60}), "check", kGreen).Hidden(),
};

GameObject* BuildResultGoals(UiBuilder& ui, GameObject* card, const BoardContent& board, UIManager* uim) {
  GameObject* row =
      ui.Node("ResultGoals", card, UiAt({0.5f, 0.5f}, {0, -140}, {kSlotWidth * kGoalSlotCount, 170}));
  row->AddComponent<SlotRow>()->slotWidth = kSlotWidth;
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    Image* parent = ui.Img("ResultSlot_" + std::to_string(slot), row,
                           UiAt({0.5f, 0.5f}, {}, {kSlotWidth - 14, 164}), "rounded", kSlotTile, 22);
    GameObject* p = parent->gameObject();
    AddCarIcon(ui, "CarIcon", p, UiAt({0.5f, 0.5f}, {0, 30}, {84, 84}), board, slot);
    UiTable t = BuildRows(ui, p, kResultSlot);
    uim->carColorRequiredTexts.push_back(t.text("Count"));
    uim->goalTicks.push_back(t["Tick"]);
    uim->goalParents.push_back(p);
  }
  return row;
}

void BuildEmoji(UiBuilder& ui, GameObject* card, UIManager* uim) {
  GameObject* holder = ui.Node("Emoji", card, UiAt({0.5f, 0.5f}, {0, 250}, {300, 300}));
  auto* emoji = holder->AddComponent<EmojiManager>();
  emoji->animationParent = holder;
  // A loss shows a sorry face, never an angry one: the card beside it says "So close!".
  static const std::vector<const char*> kFaces[2] = {{"faceSad", "faceCry"},
                                                     {"faceHappy", "faceGrin", "faceLove"}};
  for (int happy = 1; happy >= 0; --happy)
    for (size_t k = 0; k < kFaces[happy].size(); ++k) {
      std::string sprite = kFaces[happy][k];
      Image* e = ui.Img(std::string(happy ? "Happy_" : "Sad_") + std::to_string(k), holder, UiStretch(),
                        sprite, kWhite);
      e->gameObject()->SetActive(false);
      (happy ? emoji->winEmojis : emoji->loseEmojis).push_back(e->gameObject());
    }
  uim->emojiManagerLC = emoji;
}

// A result header: a ribbon with the title and the line under it. The win's and the loss's differ in their
// words and the ribbon's colour.
struct HeaderRow {
  const char* name;
  const char* title;
  const char* subtitle;
  Color ribbon;
};
const HeaderRow kWinHeader{"WinHeader", "LEVEL COMPLETE!", "Every goal met. Well driven!", kGreen};
const HeaderRow kLoseHeader{"LoseHeader", "OUT OF MOVES", "So close! Give it another go.", kRed};

GameObject* BuildHeader(UiBuilder& ui, GameObject* card, const HeaderRow& h) {
  const std::string n = h.name;
  UiTable t = BuildRows(
      ui, card,
      {UiRow::Node(n, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 320}}).Hidden(),
       UiRow::Img(n + "/Ribbon", UiAt({0.5f, 1}, {0, 0}, {860, 170}, {0.5f, 1}), "rounded", h.ribbon, 60)
           .Edge(kWhite, 8),
       UiRow::Label(n + "/Ribbon/Title", UiStretch(), h.title, 80, kWhite, TextAnchor::MiddleCenter, 7),
       UiRow::Label(n + "/Subtitle", UiAt({0.5f, 1}, {0, -210}, {860, 70}), h.subtitle, 50, kInk)});
  return t[n];
}

// Three stars that burst out over the win ribbon when it shows; those not earned stay dim.
void AddWinStars(UiBuilder& ui, GameObject* header, UIManager* uim) {
  GameObject* stars = ui.Node("Stars", header, UiAt({0.5f, 1}, {0, 10}, {480, 160}));
  auto* burst = stars->AddComponent<UiBurst>();
  burst->fromScale = 0.2f;
  burst->toScale = 1.0f;
  burst->duration = 0.4f;
  const struct { float x, y, side; } kStars[] = {{-170, 0, 104}, {0, 36, 136}, {170, 0, 104}};
  for (int i = 0; i < 3; ++i) {
    Image* star = ui.Img("Star_" + std::to_string(i), stars,
                         UiAt({0.5f, 0.5f}, {kStars[i].x, kStars[i].y}, {kStars[i].side, kStars[i].side}),
                         "star", kGold);
    star->outlineColor = kAccentDark;
    star->outlineWidth = 5;
    uim->winStars.push_back(star);
  }
  uim->starLit = kGold;
  uim->starLitEdge = kAccentDark;
  uim->starDim = Color32{214, 220, 234}.ToColor();
  uim->starDimEdge = Color32{176, 186, 208}.ToColor();
}

// The result: the dimmer (it fades in; the board cannot be touched behind the result) and the card, which
// holds the headers, the emoji, the goals under their label, and the continue and retry buttons.
const UiRow kResultPanel[] = {
    UiRow::Node("LevelCompletePanel", UiStretch()).Hidden(),
    UiRow::Img("LevelCompletePanel/Dimmer", UiStretch(), "", Color32{16, 20, 44, 0}.ToColor()).Touch(),
    UiRow::Img("LevelCompletePanel/Card", UiAt({0.5f, 0.5f}, {0, 40}, {920, 1160}), "rounded", kPanel, 56)
        .Edge(kPanelEdge, 8),
};
const UiRow kResultGoalsLabel[] = {
    UiRow::Label("GoalsLabel", UiAt({0.5f, 0.5f}, {0, -20}, {600, 60}), "GOALS", 44,
                 Color32{96, 104, 136}.ToColor()),
};

void BuildResultPanel(UiBuilder& ui, GameObject* root, const BoardContent& board, UIManager* uim) {
  UiTable t = BuildRows(ui, root, kResultPanel);
  GameObject* panel = t["LevelCompletePanel"];
  panel->AddComponent<RevealWhenLaidOut>()->group = panel->AddComponent<CanvasGroup>();
  uim->backImage = t.img("LevelCompletePanel/Dimmer");
  GameObject* c = t["LevelCompletePanel/Card"];
  uim->headers.push_back(BuildHeader(ui, c, kWinHeader));
  AddWinStars(ui, uim->headers.back().get(), uim);
  uim->headers.push_back(BuildHeader(ui, c, kLoseHeader));
  BuildEmoji(ui, c, uim);
  BuildRows(ui, c, kResultGoalsLabel);
  BuildResultGoals(ui, c, board, uim);

  Button* next = ui.LabelButton(c, kContinueButton);
  Button* retry = ui.LabelButton(c, kRetryButton);
  // Until there is a next-match screen both lead to a fresh load: the goal manager has already moved the
  // saved level on after a win.
  for (Button* b : {next, retry}) {
    b->AddListener([] {
      if (GameManager::instance) GameManager::instance->Restart();
    });
    b->gameObject()->SetActive(false);
    uim->buttons.push_back(b->gameObject());
  }
  uim->levelCompletePanel = panel;
}

const UiRow kGameOverPanel[] = {
    UiRow::Node("GameOverPanel", UiStretch()).Hidden(),
    UiRow::Img("GameOverPanel/Dimmer", UiStretch(), "", Color32{16, 20, 44, 190}.ToColor()).Touch(),
    UiRow::Img("GameOverPanel/Card", UiAt({0.5f, 0.5f}, {0, 40}, {860, 620}), "rounded", kPanel, 56),
    UiRow::Label("GameOverPanel/Card/Title", UiAt({0.5f, 1}, {0, -120}, {800, 120}), "GAME OVER", 92, kRed),
};

void BuildGameOverPanel(UiBuilder& ui, GameObject* root, UIManager* uim) {
  UiTable t = BuildRows(ui, root, kGameOverPanel);
  Button* retry = ui.LabelButton(t["GameOverPanel/Card"], kGameOverRetryButton);
  retry->AddListener([] {
    if (GameManager::instance) GameManager::instance->Rematch();
  });
  uim->gameOverPanel = t["GameOverPanel"];
}

}  // namespace

void BuildResultPanels(World& world, GameObject* root, const BoardContent& board, UIManager* uim) {
  UiBuilder ui{world};
  BuildResultPanel(ui, root, board, uim);
  BuildGameOverPanel(ui, root, uim);
}

}  // namespace cc
