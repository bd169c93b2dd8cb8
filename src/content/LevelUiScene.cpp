// The level scene's interface: a portrait phone layout on a 1080-unit-wide canvas (1080x1920 reference,
// matched on width, so taller screens only add room at the middle where the board is).
//
//   HUD canvas        the sound switch and the settings button, level caption and coin counter along the top;
//   under them the move
//                     counter and the goal bar (one car icon and counter per open goal slot); the praise
//                     word; the flying goal icons over everything else of the HUD.
//   Result canvas     the dimmer and the result card (headers, emoji, the final goals, continue or retry),
//                     and the game-over card.
//   Transition canvas a full-screen cover that fades away as a level opens and back in before a reload.
//
// Touch targets are at least 132 units (44 pt on a 3x phone). Sprite names are icons the renderer draws:
// "car" (tinted with the colour level's car colour; three cars of three colours for the any-colour goal),
// "check", "coin", "soundOn", "soundOff", "vibrate" (crossed out by a red bar while off), "play", "retry",
// "star", "ring", "circle", "rounded", and the faces "faceHappy", "faceGrin", "faceLove" (a win) and
// "faceSad", "faceCry", "faceAngry" (a loss).
#include "content/LevelUiScene.h"

#include <algorithm>

#include "board/BoardCover.h"
#include "board/InputHandler.h"
#include "content/CloudCover.h"
#include "content/ColourMarks.h"
#include "content/SettingsScene.h"
#include "content/UiNodes.h"
#include "content/UiTable.h"
#include "core/Camera.h"
#include "core/ClipPlayer.h"
#include "fx/CoinMoveToTarget.h"
#include "fx/CollectUIParticle.h"
#include "fx/EmojiManager.h"
#include "fx/FloatingText.h"
#include "fx/ParticleManager.h"
#include "fx/RemoveWhenPlayed.h"
#include "fx/UiBurst.h"
#include "hud/CentredGoalCard.h"
#include "hud/FollowUiElement.h"
#include "hud/MovesWarning.h"
#include "hud/RevealWhenLaidOut.h"
#include "hud/SafeAreaFit.h"
#include "hud/SwitchLook.h"
#include "level/CoinShop.h"
#include "level/GameManager.h"
#include "level/LevelGoalManager.h"
#include "level/SlotRow.h"
#include "level/TutorialManager.h"
#include "level/UIManager.h"
#include "physics/Physics.h"
#include "render/ParticleSystem.h"
#include "render/Renderers.h"
#include "ui/Ui.h"
#include "ui/UiClipBindings.h"

namespace cc {

namespace {

using namespace palette;

const Color kSlotTile = Color32{228, 236, 250}.ToColor();
const Color kTransition = Color32{98, 170, 236}.ToColor();

constexpr float kTopMargin = 48;    // status bar
constexpr float kButtonSide = 132;  // 44 pt on a 3x phone
constexpr float kSlotWidth = 128;
constexpr float kGoalBarTop = 204;
constexpr float kGoalBarHeight = 210;

// A pill-shaped button with a label (and an optional icon left of it); its icon and label scale with its
// height.
struct PillButtonRow {
  const char* name;
  UiPlace place;
  const char* label;
  const char* icon;
  Color face;
  Color edge;
};
// The offer's buy button (its label is the price) and its refusal; the result's continue and retry, which
// stand in one place (the result shows one); the game-over card's retry.
const PillButtonRow kBuyButton{"BuyButton", UiAt({0.5f, 0}, {0, 290}, {620, 170}), "", "coin", kGreen,
                               kGreenDark};
const PillButtonRow kNoThanksButton{"NoThanksButton",
                                    UiAt({0.5f, 0}, {0, 100}, {620, 140}),
                                    "NO THANKS",
                                    "",
                                    Color32{150, 160, 190}.ToColor(),
                                    Color32{118, 128, 160}.ToColor()};
const PillButtonRow kContinueButton{
    "ContinueButton", UiAt({0.5f, 0}, {0, 150}, {620, 170}), "CONTINUE", "play", kGreen, kGreenDark};
const PillButtonRow kRetryButton{
    "RetryButton", UiAt({0.5f, 0}, {0, 150}, {620, 170}), "RETRY", "retry", kAccent, kAccentDark};
const PillButtonRow kGameOverRetryButton{
    "GameOverRetryButton", UiAt({0.5f, 0}, {0, 150}, {620, 170}), "RETRY", "retry", kAccent, kAccentDark};

struct UiBuilder : UiNodes {
  explicit UiBuilder(World& w) : UiNodes(w) {}

  Button* LabelButton(GameObject* parent, const PillButtonRow& r) {
    const float h = r.place.size.y;
    Image* img = Img(r.name, parent, r.place, "rounded", r.face, h * 0.5f);
    img->raycastTarget = true;
    img->outlineColor = r.edge;
    img->outlineWidth = 8;
    auto* b = img->gameObject()->AddComponent<Button>();
    GameObject* o = img->gameObject();
    if (*r.icon) Img("Icon", o, UiAt({0, 0.5f}, {h * 0.55f, 0}, {h * 0.5f, h * 0.5f}), r.icon, kWhite);
    Label("Label", o, UiStretch(), r.label, h * 0.36f, kWhite, TextAnchor::MiddleCenter, 5);
    return b;
  }
  // A round icon button (a settings switch).
  Button* IconButton(const std::string& name, GameObject* parent, const UiPlace& p, const std::string& icon) {
    Image* img = Img(name, parent, p, "circle", kWhite);
    img->raycastTarget = true;
    img->outlineColor = kPanelEdge;
    img->outlineWidth = 6;
    auto* b = img->gameObject()->AddComponent<Button>();
    Img("Icon", img->gameObject(), UiAt({0.5f, 0.5f}, {}, p.size * 0.6f), icon, kInk);
    return b;
  }
};

Color SlotColor(const BoardContent& b, int slot) {
  if (slot > 0 && slot < static_cast<int>(b.carColors.size())) return b.carColors[slot].ToColor();
  return kWhite;
}

// The car of a goal slot: a car in the colour level's colour, with its colour-blind shape. The any-colour
// goal shows three cars of three colours fanned out, so it cannot be read as one colour.
Image* AddCarIcon(UiBuilder& ui, const std::string& name, GameObject* parent, const UiPlace& p,
                  const BoardContent& board, int slot) {
  if (slot != 0) {
    Image* car = ui.Img(name, parent, p, "car", SlotColor(board, slot));
    // Slot N asks for colour level N: its symbol sits on the car's roof, as on the board.
    AddColourMark(ui, car->gameObject(), UiAt({0.5f, 0.5f}, {0, -p.size.y * 0.05f}, p.size * 0.5f), slot);
    return car;
  }
  Image* fan = ui.Img(name, parent, p, "", Color::Clear());
  const struct {
    int level;
    Vector2 min, max;
    float turn;
  } kFan[] = {{3, {-0.12f, 0.1f}, {0.62f, 0.94f}, 18},
              {5, {0.38f, 0.1f}, {1.12f, 0.94f}, -18},
              {1, {0.13f, -0.04f}, {0.87f, 0.8f}, 0}};
  for (const auto& f : kFan) {
    Image* car = ui.Img("Car_L" + std::to_string(f.level), fan->gameObject(),
                        {f.min, f.max, {0.5f, 0.5f}, {}, {}}, "car", SlotColor(board, f.level));
    car->gameObject()->SetLocalRotation(Quaternion::Euler(0, 0, f.turn));
  }
  return fan;
}

// Outlines a goal icon's cars (the any-colour fan has three).
void OutlineCars(Image* icon, Color color, float width) {
  for (Image* img : icon->gameObject()->GetComponentsInChildren<Image>(true))
    if (img->sprite == "car") {
      img->outlineColor = color;
      img->outlineWidth = width;
    }
}

// A burst of a ring and six stars, played each time it is shown.
GameObject* BuildBurst(UiBuilder& ui, const std::string& name, GameObject* parent, const UiPlace& p,
                       Color color, bool stars) {
  GameObject* o = ui.Node(name, parent, p);
  auto* burst = o->AddComponent<UiBurst>();
  burst->group = o->AddComponent<CanvasGroup>();
  burst->group->blocksRaycasts = false;
  if (stars) {
    burst->fromScale = 0.6f;
    burst->toScale = 1.1f;
    for (int k = 0; k < 6; ++k) {
      float a = static_cast<float>(k) * 60.0f * kDeg2Rad;
      Vector2 d{std::cos(a), std::sin(a)};
      ui.Img("Star_" + std::to_string(k), o, UiAt({0.5f, 0.5f}, d * (p.size.x * 0.45f), {34, 34}), "star",
             color);
    }
  } else {
    ui.Img("Ring", o, UiStretch(), "ring", color);
  }
  return o;
}

// --- HUD --------------------------------------------------------------------------------------------------

// The top row after its switches and the settings button: the level caption and the coin counter (a pill
// with the coin on its left end).
const UiRow kTopRow[] = {
    UiRow::Label("LevelCaption", UiAt({0.5f, 0.5f}, {0, 0}, {360, 110}), "Level 1", 72, kWhite,
                 TextAnchor::MiddleCenter, 7),
    UiRow::Img("CoinCounter", UiAt({1, 0.5f}, {-24, 0}, {290, 104}, {1, 0.5f}), "rounded",
               Color32{36, 60, 110, 200}.ToColor(), 52),
    UiRow::Img("CoinCounter/CoinIcon", UiAt({0, 0.5f}, {52, 0}, {92, 92}), "coin", kGold),
    UiRow::Label("CoinCounter/CoinText", UiAt({0, 0.5f}, {110, 0}, {160, 90}, {0, 0.5f}), "0", 58, kWhite,
                 TextAnchor::MiddleLeft, 4),
};

void BuildTopRow(UiBuilder& ui, GameObject* hud, UIManager* uim, LevelGoalManager* goals) {
  GameObject* row = ui.Node("TopRow", hud, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -kTopMargin}, {0, kButtonSide}});

  // The sound switch stays on the HUD as a shortcut, two buttons in the same place, one per state (index 0
  // off, 1 on); beside it the settings button opens the panel that holds everything else.
  struct Switch {
    const char* name;
    const char* iconOff;
    const char* iconOn;
    bool slashWhenOff;  // the icon has no "off" picture of its own
    float x;
    std::vector<Ref<GameObject>>* list;
    void (GameManager::*toggle)();
  };
  const Switch switches[] = {
      {"Sound", "soundOff", "soundOn", false, 24, &uim->soundButtons, &GameManager::ToggleSound},
  };
  for (const Switch& s : switches) {
    for (int state = 0; state < 2; ++state) {
      std::string name = std::string(s.name) + (state ? "On" : "Off") + "Button";
      Button* b = ui.IconButton(name, row, UiAt({0, 0.5f}, {s.x, 0}, {kButtonSide, kButtonSide}, {0, 0.5f}),
                                state ? s.iconOn : s.iconOff);
      auto toggle = s.toggle;
      b->AddListener([toggle] {
        if (GameManager::instance) (GameManager::instance->*toggle)();
      });
      if (state == 0) {
        b->gameObject()->GetComponent<Image>()->color = Color32{214, 222, 236}.ToColor();
        if (s.slashWhenOff) {
          Image* slash = ui.Img("Slash", b->gameObject(), UiAt({0.5f, 0.5f}, {}, {kButtonSide * 0.72f, 12}),
                                "rounded", kRed, 6);
          slash->gameObject()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
        }
      }
      s.list->push_back(b->gameObject());
    }
  }

  BuildSettingsButton(ui, row, 24 + kButtonSide + 16, kButtonSide);
  UiTable t = BuildRows(ui, row, kTopRow);
  goals->levelText = t.text("LevelCaption");
  uim->coinText = t.text("CoinCounter/CoinText");
}

// The goal bar, under the HUD: the move counter on the left; the goal card in the middle of the screen
// unless it would reach the move counter, with one of six backgrounds (for 1 to 6 shown slots) behind a
// centred row of slots under the label, as the counter's number sits under its own.
const UiRow kGoalBar[] = {
    UiRow::Node("GoalBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -kGoalBarTop}, {0, kGoalBarHeight}}),
    UiRow::Img("GoalBar/MovesBox", UiAt({0, 0.5f}, {24, 0}, {210, kGoalBarHeight}, {0, 0.5f}), "rounded",
               Color32{118, 84, 214}.ToColor(), 36)
        .Edge(Color32{255, 255, 255, 230}.ToColor(), 6),
    UiRow::Label("GoalBar/MovesBox/MovesLabel", UiAt({0.5f, 1}, {0, -38}, {200, 50}), "MOVES", 38,
                 Color32{248, 244, 255}.ToColor()),
    UiRow::Label("GoalBar/MovesBox/MovesText", UiAt({0.5f, 0.5f}, {0, -22}, {200, 120}), "0", 104, kWhite,
                 TextAnchor::MiddleCenter, 6),
    UiRow::Node("GoalBar/GoalArea",
                {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {kSlotWidth * kGoalSlotCount + 40, 0}}),
    UiRow::Node("GoalBar/GoalArea/GoalBackgrounds", UiStretch()),
    UiRow::Label("GoalBar/GoalArea/GoalsLabel", UiAt({0.5f, 1}, {0, -38}, {300, 50}), "GOALS", 38,
                 Color32{96, 104, 136}.ToColor()),
    UiRow::Node("GoalBar/GoalArea/GoalSlots",
                UiAt({0.5f, 0.5f}, {0, -26}, {kSlotWidth * kGoalSlotCount, kGoalBarHeight})),
};
// What a goal slot holds over its bursts and car: the count left, and the tick once the goal is met.
const UiRow kGoalSlot[] = {
    UiRow::Label("Count", UiAt({0.5f, 0.5f}, {0, -40}, {116, 56}), "0", 48, kInk),
    UiRow::Img("Tick", UiAt({0.5f, 0.5f}, {0, -40}, {54, 54}), "check", kGreen).Hidden(),
};

void BuildGoalSlots(UiBuilder& ui, GameObject* row, const BoardContent& board, LevelGoalManager* goals) {
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    Image* parent = ui.Img("Slot_" + std::to_string(slot), row,
                           UiAt({0.5f, 0.5f}, {}, {kSlotWidth - 12, 140}), "rounded", kSlotTile, 24);
    GameObject* p = parent->gameObject();
    goals->pointsParticleSystems.push_back(
        BuildBurst(ui, "Flash", p, UiAt({0.5f, 0.5f}, {0, 18}, {140, 140}), kGold, false));
    goals->pointsParticleSystems1.push_back(
        BuildBurst(ui, "Stars", p, UiAt({0.5f, 0.5f}, {0, 18}, {160, 160}), kGold, true));
    goals->pointsParticleSystems.back()->SetActive(false);
    goals->pointsParticleSystems1.back()->SetActive(false);
    AddCarIcon(ui, "CarIcon", p, UiAt({0.5f, 0.5f}, {0, 20}, {80, 80}), board, slot);
    UiTable t = BuildRows(ui, p, kGoalSlot);
    goals->carColorRequiredTexts.push_back(t.text("Count"));
    goals->goalTickImages.push_back(t.img("Tick"));
    goals->goalParents.push_back(parent);
  }
}

void BuildGoalBar(UiBuilder& ui, GameObject* hud, const BoardContent& board, LevelGoalManager* goals) {
  UiTable t = BuildRows(ui, hud, kGoalBar);
  Image* moves = t.img("GoalBar/MovesBox");
  goals->remainingMovesText = t.text("GoalBar/MovesBox/MovesText");
  auto* warning = moves->gameObject()->AddComponent<MovesWarning>();
  warning->box = moves;
  warning->warnColor = kRed;

  GameObject* backs = t["GoalBar/GoalArea/GoalBackgrounds"];
  for (int k = 1; k <= kGoalSlotCount; ++k) {
    const Vector2 size{kSlotWidth * static_cast<float>(k) + 40, kGoalBarHeight};
    BuildRow(
        ui, backs,
        UiRow::Img("Background_" + std::to_string(k), UiAt({0.5f, 0.5f}, {}, size), "rounded", kPanel, 36)
            .Edge(kPanelEdge, 6)
            .Hidden());
  }
  goals->backImageParent = backs;
  GameObject* row = t["GoalBar/GoalArea/GoalSlots"];
  row->AddComponent<SlotRow>()->slotWidth = kSlotWidth;
  auto* centring = t["GoalBar"]->AddComponent<CentredGoalCard>();
  centring->card = t.rect("GoalBar/GoalArea");
  centring->backgrounds = backs;
  centring->slots = row;
  centring->label = t.text("GoalBar/GoalArea/GoalsLabel");
  centring->clearLeft = 24 + 210 + 16;
  centring->clearRightWide = 24 + 400 + 16;  // the opponent's badge, beside the bar on a wide screen
  BuildGoalSlots(ui, row, board, goals);
}

// The flying goal icon and its start burst, both templates (inactive) on a full-canvas layer.
void BuildFlyingIcons(UiBuilder& ui, GameObject* hud, Canvas* canvas, const BoardContent& board,
                      LevelGoalManager* goals) {
  GameObject* layer = ui.Node("FlyingIcons", hud, UiStretch());
  GameObject* burst = BuildBurst(ui, "IconBurst", layer, UiAt({0.5f, 0.5f}, {}, {150, 150}), kWhite, false);
  burst->SetActive(false);

  RectTransform* rt = ui.Rect("CollectIcon", layer, UiAt({0.5f, 0.5f}, {}, {96, 96}));
  GameObject* icon = rt->gameObject();
  auto* particle = icon->AddComponent<CollectUIParticle>();
  particle->canvas = canvas;
  particle->rectTransform = rt;
  particle->startExplosionParticle = burst;
  GameObject* pictures = ui.Node("Pictures", icon, UiStretch());
  for (int level = 0; level < kGoalSlotCount; ++level) {
    Image* pic = AddCarIcon(ui, "Car_" + std::to_string(level), pictures, UiStretch(), board, level);
    OutlineCars(pic, kWhite, 4);
    pic->gameObject()->SetActive(false);
  }
  icon->SetActive(false);
  goals->collectParticles.push_back(icon);
}

// The praise word over the board, rising as it fades.
const UiRow kPraise[] = {
    UiRow::Node("Praise", UiStretch()),
    UiRow::Node("Praise/PraiseWord", UiAt({0.5f, 0.5f}, {0, 260}, {900, 180})).Hidden(),
    UiRow::Label("Praise/PraiseWord/Word", UiStretch(), "", 128, kGold, TextAnchor::MiddleCenter, 10)
        .EdgeColour(Color32{150, 70, 20}.ToColor()),
};

void BuildPraiseWord(UiBuilder& ui, GameObject* canvas, LevelGoalManager* goals) {
  UiTable t = BuildRows(ui, canvas, kPraise);
  GameObject* word = t["Praise/PraiseWord"];
  auto* motion = word->AddComponent<FloatingText>();
  motion->group = word->AddComponent<CanvasGroup>();
  motion->group->blocksRaycasts = false;
  goals->appriTextObj = word;
}

// The notice over the clouds of a re-deal: a pill in the middle of the screen, over the board, that pops in
// with the cover and leaves with it.
const UiRow kShuffleNotice[] = {
    UiRow::Img("ShuffleNotice", UiAt({0.5f, 0.5f}, {0, 60}, {860, 150}), "rounded",
               Color32{36, 60, 110, 235}.ToColor(), 75)
        .Edge(kWhite, 6)
        .Hidden(),
    UiRow::Label("ShuffleNotice/Text", UiStretch(), InputHandler::kShuffleNotice, 60, kWhite,
                 TextAnchor::MiddleCenter, 5),
};

void BuildShuffleNotice(UiBuilder& ui, GameObject* canvas, UIManager* uim) {
  if (!uim->cloudAnim) return;
  auto* cover = uim->cloudAnim->gameObject()->GetComponentInChildren<CloudCover>(true);
  if (!cover) return;
  UiTable t = BuildRows(ui, canvas, kShuffleNotice);
  cover->noticeText = t.text("ShuffleNotice/Text");
  auto* pop = t["ShuffleNotice"]->AddComponent<ClipPlayer>();
  pop->clips = {
      AnimationClip{"Pop",
                    0.3f,
                    false,
                    {ClipTrack{"",
                               ClipProperty::LocalScale,
                               {{0, {0.5f, 0.5f, 1}}, {0.18f, {1.08f, 1.08f, 1}}, {0.3f, Vector3::One()}}}}}};
  pop->defaultClip = "Pop";
  cover->notice = t["ShuffleNotice"];
}

// --- coin shop
// -----------------------------------------------------------------------------------------------

// The offer panel's card; its buy and no-thanks buttons come under the message.
const UiRow kShopPanel[] = {
    UiRow::Node("ShopPanel", UiStretch()).Hidden(),
    UiRow::Img("ShopPanel/Dimmer", UiStretch(), "", Color32{16, 20, 44, 200}.ToColor()).Touch(),
    UiRow::Img("ShopPanel/Card", UiAt({0.5f, 0.5f}, {0, 40}, {880, 780}), "rounded", kPanel, 56)
        .Edge(kPanelEdge, 8),
    UiRow::Label("ShopPanel/Card/Title", UiAt({0.5f, 1}, {0, -100}, {820, 110}), "", 80, kInk),
    UiRow::Label("ShopPanel/Card/Body", UiAt({0.5f, 1}, {0, -210}, {820, 70}), "", 46, kInk),
    UiRow::Label("ShopPanel/Card/Message", UiAt({0.5f, 1}, {0, -300}, {820, 60}), "", 44, kRed),
};
// The shuffle's price, a tag under the booster's button.
const UiRow kBoosterPrice[] = {
    UiRow::Img("Price", UiAt({0.5f, 0}, {0, -14}, {120, 52}), "rounded", kAccent, 26).Edge(kWhite, 4),
    UiRow::Img("Price/Coin", UiAt({0, 0.5f}, {24, 0}, {36, 36}), "coin", kGold),
    UiRow::Label("Price/Amount", UiAt({0, 0.5f}, {46, 0}, {70, 48}, {0, 0.5f}), "", 34, kWhite,
                 TextAnchor::MiddleLeft, 3),
};

// The offer panel (a continue or a shuffle) on its own canvas over the result, and the shuffle booster at
// the game screen's bottom-right corner, above the aids' switches (their row ends 252 units up).
void BuildCoinShop(UiBuilder& ui, GameObject* hud, GameObject* managers) {
  auto* shop = managers->AddComponent<CoinShop>();
  Canvas* canvas = ui.MakeCanvas("ShopCanvas", 12);
  UiTable t = BuildRows(ui, canvas->gameObject(), kShopPanel);
  GameObject* panel = t["ShopPanel"];
  panel->AddComponent<BoardCover>();
  GameObject* c = t["ShopPanel/Card"];
  shop->titleText = t.text("ShopPanel/Card/Title");
  shop->bodyText = t.text("ShopPanel/Card/Body");
  shop->messageText = t.text("ShopPanel/Card/Message");
  Button* buy = ui.LabelButton(c, kBuyButton);
  buy->AddListener([] {
    if (CoinShop::instance) CoinShop::instance->Buy();
  });
  if (GameObject* label = buy->gameObject()->Find("Label")) shop->priceText = label->GetComponent<Text>();
  if (GameObject* icon = buy->gameObject()->Find("Icon"))
    if (auto* img = icon->GetComponent<Image>()) img->color = kGold;
  Button* decline = ui.LabelButton(c, kNoThanksButton);
  decline->AddListener([] {
    if (CoinShop::instance) CoinShop::instance->Decline();
  });
  shop->panel = panel;

  // The booster: a round button with the shuffle's price under it, shown while the board is the player's.
  GameObject* booster = ui.Node("ShuffleBooster", hud,
                                UiAt({1, 0}, {-24 - kButtonSide * 0.5f, 370}, {kButtonSide, kButtonSide}));
  Button* b = ui.IconButton("ShuffleBoosterButton", booster,
                            UiAt({0.5f, 0.5f}, {}, {kButtonSide, kButtonSide}), "retry");
  b->AddListener([] {
    if (CoinShop::instance) CoinShop::instance->OfferShuffle();
  });
  BuildRows(ui, booster, kBoosterPrice).text("Price/Amount")->text = std::to_string(shop->shufflePrice);
  auto* show = hud->AddComponent<ShowWhile>();
  show->target = booster;
  show->shown = [] {
    const GameManager* gm = GameManager::instance;
    if (!gm || gm->gameState != GameManager::GameState::Running) return false;
    const TutorialManager* t = gm->tutorialManager.get();
    const InputHandler* board = InputHandler::instance;
    const bool boosterDealing = board && board->dealNotice == InputHandler::kBoosterNotice;
    return !(t && t->guiding()) && !BoardCover::Any() && !boosterDealing;
  };
  shop->shuffleButton = b->gameObject();
}

// --- result
// --------------------------------------------------------------------------------------------------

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

// The cover between levels: "In" fades it away as the scene opens, "Out" brings it back before a reload.
void BuildTransition(UiBuilder& ui, UIManager* uim) {
  Canvas* canvas = ui.MakeCanvas("TransitionCanvas", 30);
  GameObject* holder = ui.Node("Transition", canvas->gameObject(), UiStretch());
  GameObject* cover = ui.Node("Cover", holder, UiStretch());
  auto* group = cover->AddComponent<CanvasGroup>();
  group->alpha = 1;
  Image* img = ui.Img("Fill", cover, UiStretch(), "", kTransition);
  img->raycastTarget = true;
  auto* player = holder->AddComponent<ClipPlayer>();
  AnimationClip in{
      "In",
      0.45f,
      false,
      {ClipTrack{"Cover", ClipProperty::Alpha, {{0, {1, 0, 0}}, {0.1f, {1, 0, 0}}, {0.45f, {0, 0, 0}}}},
       ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}, {0.45f, {0, 0, 0}}}}}};
  AnimationClip out{"Out",
                    0.4f,
                    false,
                    {ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}}},
                     ClipTrack{"Cover", ClipProperty::Alpha, {{0, {0, 0, 0}}, {0.4f, {1, 0, 0}}}}}};
  player->clips = {in, out};
  player->defaultClip = "In";
  uim->TransitionAnim = player;
}

// --- world effects ---------------------------------------------------------------------------------------

// Confetti as the main camera's first child: it rains down the screen from the top edge.
void BuildConfetti(World& world) {
  // Found by tag: nothing is active yet while the scene is being built.
  GameObject* camObj = nullptr;
  for (GameObject* o : world.RootObjects())
    if (o->CompareTag("MainCamera") && o->GetComponent<Camera>()) camObj = o;
  if (!camObj) return;
  GameObject* confetti = world.CreateObject("Confetti", camObj);
  confetti->SetAsFirstSibling();
  // The camera looks straight down: its local up is the top of the screen, its forward the ground.
  confetti->SetLocalPosition({0, 66, 30});
  auto* ps = confetti->AddComponent<ParticleSystem>();
  ps->shape = ParticleShape::Confetti;
  ps->randomizeHue = true;
  ps->burstCount = 90;
  ps->rateOverTime = 70;
  ps->duration = 1.6f;
  ps->startSpeed = 46;
  ps->startSpeedVariation = 0.6f;
  ps->startLifetime = 2.6f;
  ps->startSize = 2.2f;
  ps->startSizeVariation = 0.35f;
  ps->emitDirection = {0, 0, -1};
  ps->coneAngle = 70;
  ps->gravity = 22;
  ps->gravityDirection = {0, 0, -1};
  ps->drag = 1.1f;
  ps->maxParticles = 400;
  ps->shrink = false;
  confetti->SetActive(false);
}

// The burst and coin templates of the particle manager, under an inactive holder so they never play as
// templates; coins fly to a point kept under the coin counter.
void BuildParticleManager(World& world, GameObject* managers, UIManager* uim) {
  auto* pm = managers->AddComponent<ParticleManager>();
  GameObject* templates = world.CreateObject("ParticleTemplates");
  templates->SetActive(false);

  GameObject* burst = world.CreateObject("CoinBurst", templates);
  auto* ps = burst->AddComponent<ParticleSystem>();
  ps->shape = ParticleShape::Star;
  ps->startColor = kGold;
  ps->burstCount = 14;
  ps->startSpeed = 18;
  ps->startLifetime = 0.45f;
  ps->startSize = 1.6f;
  burst->AddComponent<RemoveWhenPlayed>();
  pm->particle = burst;

  GameObject* target = world.CreateObject("CoinTarget");
  auto* follow = target->AddComponent<FollowUiElement>();
  follow->height = 40;  // world y of the plane the coins fly to, above the board
  if (uim->coinText) follow->element = uim->coinText->gameObject()->parent()->GetComponent<RectTransform>();

  GameObject* coin = world.CreateObject("Coin", templates);
  coin->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  auto* mr = coin->AddComponent<MeshRenderer>();
  mr->shape = MeshShape::Cylinder;
  mr->material.SetColor("_Color", kGold);
  mr->material.SetColor("_ColorDim", Color32{214, 150, 30}.ToColor());
  coin->SetLocalScale({2.6f, 0.4f, 2.6f});
  coin->AddComponent<BoxCollider>()->size = {1, 1, 1};
  auto* rb = coin->AddComponent<Rigidbody>();
  auto* mover = coin->AddComponent<CoinMoveToTarget>();
  mover->rb = rb;
  mover->targetTransform = target;
  pm->coin = coin;
}

}  // namespace

void BuildLevelUi(World& world, LevelSceneContext& ctx) {
  UiClipBindings::Install(world);

  UiBuilder ui{world};
  const BoardContent& board = *ctx.board;
  UIManager* uim = ctx.uiManager;
  LevelGoalManager* goals = ctx.goalManager;

  Canvas* hudCanvas = ui.MakeCanvas("HudCanvas", 0);
  // The top row and the goal bar keep clear of a notch; the flying icons use the canvas's own space.
  GameObject* hud = ui.Node("SafeArea", hudCanvas->gameObject(), UiStretch());
  hud->AddComponent<SafeAreaFit>()->canvas = hudCanvas;
  BuildTopRow(ui, hud, uim, goals);
  BuildGoalBar(ui, hud, board, goals);
  // The praise word rises towards the opponent's badge (canvas order 1) on short screens: it has a canvas of
  // its own over the badge, under the result panel.
  BuildPraiseWord(ui, ui.MakeCanvas("PraiseCanvas", 2)->gameObject(), goals);
  BuildShuffleNotice(ui, ui.MakeCanvas("ShuffleNoticeCanvas", 3)->gameObject(), uim);
  BuildCoinShop(ui, hud, ctx.managers);
  BuildFlyingIcons(ui, hudCanvas->gameObject(), hudCanvas, board, goals);

  Canvas* resultCanvas = ui.MakeCanvas("ResultCanvas", 10);
  BuildResultPanel(ui, resultCanvas->gameObject(), board, uim);
  BuildGameOverPanel(ui, resultCanvas->gameObject(), uim);
  BuildSettingsPanel(world, ctx);
  BuildTransition(ui, uim);

  BuildConfetti(world);
  BuildParticleManager(world, ctx.managers, uim);
}

}  // namespace cc
