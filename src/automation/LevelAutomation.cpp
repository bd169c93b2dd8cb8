// The level flow's part of the automation interface: the goals and moves, the coin balance, the result
// panel, the praise words on screen, the haptics switch, the `result` condition and the named controls of
// the result panel and the settings switches.
#include <nlohmann/json.hpp>

#include "automation/Automation.h"
#include "automation/GameAutomation.h"
#include "base/Haptics.h"
#include "base/Input.h"
#include "board/BoardCoach.h"
#include "core/World.h"
#include "fx/CollectUIParticle.h"
#include "fx/FloatingText.h"
#include "fx/Motion.h"
#include "hud/SettingsPanel.h"
#include "level/CoinShop.h"
#include "level/GameManager.h"
#include "level/GameSettings.h"
#include "level/LevelGoalManager.h"
#include "level/SettingsKeys.h"
#include "level/UIManager.h"
#include "store/SettingsStore.h"
#include "ui/Ui.h"

namespace cc {

namespace {
using nlohmann::json;

// The null test comes first, so an unset reference reads as not shown.
bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// Writes one entry per element, false for a missing object, so positions in the JSON match
// positions in the list.
json ShownList(const std::vector<Ref<GameObject>>& list) {
  json out = json::array();
  for (auto& o : list) out.push_back(Shown(o));
  return out;
}

// Live clones only: templates are inactive.
template <class T>
std::vector<T*> LiveClones() {
  std::vector<T*> out;
  for (GameObject* root : world().RootObjects())
    for (T* c : root->GetComponentsInChildren<T>(false)) out.push_back(c);
  return out;
}

void WriteLevel(json& s) {
  // Without a manager the whole section is left out, so a reader of the state must allow for
  // "level" being absent.
  LevelGoalManager* g = LevelGoalManager::instance;
  if (!g) return;
  json ticks = json::array();
  // Reads the tick object's own flag, where Shown asks about the whole hierarchy, so a tick can be
  // true while a parent is hidden.
  for (auto& t : g->goalTickImages) ticks.push_back(t.IsSet() && t->gameObject()->activeSelf());
  s["level"] = {{"currentLevel", g->currentLevel},
                {"levelNumber", SettingsStore::Current().GetInt(SettingsKeys::kLevelNumber)},
                {"remainingMoves", g->remainingMoves},
                {"carColorsRequired", g->carColorsRequired},
                {"ticks", ticks},
                {"levelText", g->levelText.IsSet() ? g->levelText->text : ""},
                {"records", g->levelGoalDatas.size()},
                {"starsEarned", g->starsEarned}};
}

// None gives an empty string. An Offer value added without a case here would end up as the same
// empty string.
const char* OfferName(CoinShop::Offer offer) {
  switch (offer) {
    case CoinShop::Offer::Continue:
      return "continue";
    case CoinShop::Offer::Shuffle:
      return "shuffle";
    case CoinShop::Offer::None:
      break;
  }
  return "";
}

void WriteShop(json& s) {
  CoinShop* shop = CoinShop::instance;
  if (!shop) return;
  s["shop"] = {{"offer", OfferName(shop->offer())},
               {"price", shop->price()},
               {"continuePrice", shop->continuePrice},
               {"continueMoves", shop->continueMoves},
               {"shufflePrice", shop->shufflePrice},
               {"continueOffered", shop->continueOffered()},
               {"message", shop->messageText.IsSet() ? shop->messageText->text : ""}};
}

// Writes what each source allows: the coin count needs a GameManager and "ui" needs a UIManager,
// while "haptics" and "hint" are written regardless, the hint as an empty list when there is no
// coach. The early return must therefore stay below those two.
void WriteFlow(json& s) {
  if (GameManager* gm = GameManager::instance) {
    s["coinCount"] = gm->coinCount;
    s["updatePlayerRank"] = gm->updatePlayerRank;
  }
  s["haptics"] = {{"enabled", Haptics::IsEnabled()}, {"pulses", Haptics::PulseCount()}};
  s["hint"] = BoardCoach::instance ? BoardCoach::instance->hint() : std::vector<int>{};
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  json praise = json::array();
  // A floating text with no Text component beneath it adds nothing, and equal words are listed
  // once for each clone.
  for (FloatingText* f : LiveClones<FloatingText>())
    if (Text* t = f->gameObject()->GetComponentInChildren<Text>()) praise.push_back(t->text);
  s["ui"] = {{"levelCompletePanel", Shown(ui->levelCompletePanel)},
             {"gameOverPanel", Shown(ui->gameOverPanel)},
             {"headers", ShownList(ui->headers)},
             {"buttons", ShownList(ui->buttons)},
             {"dimmerAlpha", ui->backImage.IsSet() ? ui->backImage->alpha() : 0.0f},
             {"coinText", ui->coinText.IsSet() ? ui->coinText->text : ""},
             {"soundButtons", ShownList(ui->soundButtons)},
             {"vibrationButtons", ShownList(ui->vibrationButtons)},
             {"praise", praise},
             {"flyingIcons", LiveClones<CollectUIParticle>().size()}};
}

// Appends nothing when the object is unset or has no RectTransform, so callers can pass the result
// of a failed Find straight in. An inactive object is still listed, with visible false, and one
// without a Button is listed as not interactable.
void AddControl(std::vector<Automation::Control>& out, const std::string& name, const Ref<GameObject>& o) {
  if (!o.IsSet()) return;
  auto* rt = o->GetComponent<RectTransform>();
  if (!rt) return;
  Automation::Control c;
  c.name = name;
  const Rect r = rt->ScreenRectTopLeft();
  // The tap command presses this point, so it has to be in the same coordinates as the pointer.
  c.screen = r.center();
  c.size = r.size();
  Button* b = o->GetComponent<Button>();
  c.visible = o->activeInHierarchy();
  c.interactable = b && b->IsInteractable();
  out.push_back(c);
}

// The settings panel's controls, by the names docs/automation.md lists.
void ListSettingsControls(std::vector<Automation::Control>& out) {
  // Objects are found by name along fixed paths. Renaming or moving one raises no error; its
  // control just drops out of the list.
  SettingsPanel* p = SettingsPanel::instance;
  if (!p || !p->panel) return;
  // This button lies outside the panel's card, so each root object is searched for it. Two roots
  // with a match would give two entries of the same name.
  for (GameObject* root : world().RootObjects())
    if (GameObject* b = root->Find("SafeArea") ? root->Find("SafeArea")->Find("TopRow") : nullptr)
      AddControl(out, "settingsButton", b->Find("SettingsButton"));
  GameObject* card = p->panel->Find("SafeArea") ? p->panel->Find("SafeArea")->Find("Card") : nullptr;
  if (!card) return;
  if (GameObject* head = card->Find("Header"))
    AddControl(out, "settingsCloseButton", head->Find("CloseButton"));
  if (GameObject* rows = card->Find("Rows")) {
    for (const char* v : {"MusicVolume", "EffectsVolume"})
      if (GameObject* row = rows->Find(v)) {
        std::string name(v);
        // Lowers the first letter by ASCII arithmetic: 'M' - 'A' + 'a' is 'm', so MusicVolume
        // gives musicVolumeDown. It relies on the name starting with a capital; the object names
        // keep theirs.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        AddControl(out, name + "Down", row->Find(std::string(v) + "Down"));
        AddControl(out, name + "Up", row->Find(std::string(v) + "Up"));
        AddControl(out, name + "Track", row->Find(std::string(v) + "Track"));
      }
    // The control name comes first, the object's name under Rows second. Scripts depend on the
    // first, so a renamed object needs a change to the second only.
    static const std::pair<const char*, const char*> kSwitches[] = {
        {"hintsSwitch", "HintsButton"},
        {"colourMarksSwitch", "MarksButton"},
        {"tapToChainSwitch", "TapToChainButton"},
        {"reducedMotionSwitch", "ReducedMotionButton"},
        {"pauseUnfocusedSwitch", "PauseUnfocusedButton"}};
    for (const auto& [name, object] : kSwitches) AddControl(out, name, rows->Find(object));
    if (GameObject* reset = rows->Find("Reset"))
      AddControl(out, "resetProgressButton", reset->Find("ResetButton"));
  }
  if (GameObject* confirm = card->Find("ResetConfirm")) {
    AddControl(out, "resetYesButton", confirm->Find("ResetYes"));
    AddControl(out, "resetNoButton", confirm->Find("ResetNo"));
  }
}

void WriteSettingsPanel(json& s) {
  SettingsPanel* p = SettingsPanel::instance;
  // Written even when there is no panel; the null tests then make open and confirmingReset false.
  // The paused value only compares the time scale with 0, so it is true whatever set the scale to
  // 0.
  s["settingsPanel"] = {{"open", p && p->isOpen()},
                        {"confirmingReset", p && p->confirm && p->confirm->activeInHierarchy()},
                        {"paused", world().time().timeScale == 0},
                        {"musicVolume", GameSettings::MusicVolume()},
                        {"effectsVolume", GameSettings::EffectsVolume()},
                        {"tapToChain", GameSettings::TapToChain()},
                        {"reducedMotion", Motion::Reduced()},
                        {"pauseWhenUnfocused", GameSettings::PauseWhenUnfocused()},
                        {"resets", GameSettings::ResetCount()}};
}

void ListControls(std::vector<Automation::Control>& out) {
  UIManager* ui = UIManager::instance;
  // Without a UIManager nothing is listed, not even the settings and shop controls added further
  // down.
  if (!ui) return;
  static const char* kResultNames[] = {"continueButton", "retryButton"};
  // Names go by position: button 0 is continueButton, button 1 is retryButton. The limit of 2
  // keeps the index inside kResultNames when the list is longer.
  for (size_t i = 0; i < ui->buttons.size() && i < 2; ++i) AddControl(out, kResultNames[i], ui->buttons[i]);
  // The true argument takes in inactive children, so the button can be listed, with visible false,
  // before the panel is shown.
  if (ui->gameOverPanel.IsSet())
    if (Button* b = ui->gameOverPanel->GetComponentInChildren<Button>(true))
      AddControl(out, "gameOverRetryButton", b->gameObject());
  // Both states of a switch share a name: only the one shown can be tapped.
  for (auto& o : ui->soundButtons) AddControl(out, "soundButton", o);
  for (auto& o : ui->vibrationButtons) AddControl(out, "vibrationButton", o);
  for (GameObject* root : world().RootObjects())
    if (root->name() == "AidsCanvas")
      if (GameObject* row = root->Find("SafeArea") ? root->Find("SafeArea")->Find("AidSwitches") : nullptr) {
        // The settings card looks up objects of these same names but lists them as hintsSwitch and
        // colourMarksSwitch. With shared control names, a tap would take whichever visible one was
        // listed first.
        AddControl(out, "hintsButton", row->Find("HintsButton"));
        AddControl(out, "marksButton", row->Find("MarksButton"));
      }
  ListSettingsControls(out);
  if (CoinShop* shop = CoinShop::instance) {
    AddControl(out, "shuffleBoosterButton", shop->shuffleButton);
    if (shop->panel.IsSet()) {
      // A missing Card passes null, which AddControl drops.
      AddControl(out, "buyButton",
                 shop->panel->Find("Card") ? shop->panel->Find("Card")->Find("BuyButton") : nullptr);
      AddControl(out, "noThanksButton",
                 shop->panel->Find("Card") ? shop->panel->Find("Card")->Find("NoThanksButton") : nullptr);
    }
  }
}
}  // namespace

// The registered functions look up their instances afresh on each call, so this may run before the
// level's objects exist.
void RegisterLevelAutomation() {
  Automation::AddStateWriter(WriteLevel);
  Automation::AddStateWriter(WriteFlow);
  Automation::AddStateWriter(WriteSettingsPanel);
  Automation::AddStateWriter(WriteShop);
  // Only the level-complete panel counts. The game-over panel is not looked at, so an "until" on
  // this condition keeps waiting while that panel alone is shown.
  Automation::AddCondition("result", [](const std::string&) {
    UIManager* ui = UIManager::instance;
    return ui && Shown(ui->levelCompletePanel);
  });
  Automation::AddControlLister(ListControls);
}

}  // namespace cc
