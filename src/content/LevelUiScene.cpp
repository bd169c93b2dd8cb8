// The level scene's interface: a portrait phone layout on a 1080-unit-wide canvas (1080x1920 reference,
// matched on width, so taller screens only add room at the middle where the board is).
//
//   HUD canvas        the sound switch and the settings button, level caption and coin counter along the
//                     top; under them the move counter and the goal bar (one car icon and counter per open
//                     goal slot); the praise word; the flying goal icons over everything else of the HUD.
//   Shop canvas       the offer panel (a continue or a shuffle); the shuffle booster is on the HUD.
//   Result canvas     the result and game-over cards (ResultScene.cpp).
//   Transition canvas a full-screen cover that fades away as a level opens and back in before a reload.
//
// Touch targets are at least 132 units (44 pt on a 3x phone). Sprite names are icons the renderer draws:
// "car" (tinted with the colour level's car colour; three cars of three colours for the any-colour goal),
// "check", "coin", "soundOn", "soundOff", "retry", "star", "ring", "circle" and "rounded".
#include "content/LevelUiScene.h"

#include "board/BoardCover.h"
#include "board/InputHandler.h"
#include "content/CloudCover.h"
#include "content/LevelUiParts.h"
#include "content/ResultScene.h"
#include "content/SettingsScene.h"
#include "content/UiTable.h"
#include "core/Camera.h"
#include "core/ClipPlayer.h"
#include "fx/CoinMoveToTarget.h"
#include "fx/CollectUIParticle.h"
#include "fx/FloatingText.h"
#include "fx/ParticleManager.h"
#include "fx/RemoveWhenPlayed.h"
#include "fx/UiBurst.h"
#include "hud/CentredGoalCard.h"
#include "hud/FollowUiElement.h"
#include "hud/MovesWarning.h"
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

using namespace level_ui;

const Color kTransition = Color32{98, 170, 236}.ToColor();

constexpr float kTopMargin = 48;    // status bar
constexpr float kButtonSide = 132;  // 44 pt on a 3x phone
constexpr float kGoalBarTop = 204;
constexpr float kGoalBarHeight = 210;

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

// The offer's buy button (its label is the price) and its refusal.
const PillButtonRow kBuyButton{"BuyButton", UiAt({0.5f, 0}, {0, 290}, {620, 170}), "", "coin", kGreen,
                               kGreenDark};
const PillButtonRow kNoThanksButton{"NoThanksButton",
                                    UiAt({0.5f, 0}, {0, 100}, {620, 140}),
                                    "NO THANKS",
                                    "",
                                    Color32{150, 160, 190}.ToColor(),
                                    Color32{118, 128, 160}.ToColor()};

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
  BuildResultPanels(world, resultCanvas->gameObject(), board, uim);
  BuildSettingsPanel(world, ctx);
  BuildTransition(ui, uim);

  BuildConfetti(world);
  BuildParticleManager(world, ctx.managers, uim);
}

}  // namespace cc
