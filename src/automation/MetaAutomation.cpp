// The opponent and rank ladder's part of the automation interface: the search panel's draw and status line,
// the ladder's rank and change, the gift marker and overlay, whether the next-match buttons are shown (the
// `buttons` condition), and the next-match button as a control scripts and the automatic player can tap.
#include <nlohmann/json.hpp>

#include "automation/Automation.h"
#include "automation/GameAutomation.h"
#include "core/World.h"
#include "meta/FaceCollection.h"
#include "meta/PlayerFaces.h"
#include "meta/RandomOpponent.h"
#include "meta/RankUIManager.h"
#include "meta/SetOpponentInfo.h"
#include "store/SettingsStore.h"
#include "ui/Ui.h"

namespace cc {

namespace {
using nlohmann::json;

// Tests the whole parent chain, so an object switched on inside a hidden parent is not shown; an
// unset reference counts as hidden too.
bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// An empty list gives false, and so does one that holds just unset or hidden objects.
bool AnyShown(const std::vector<Ref<GameObject>>& list) {
  for (const Ref<GameObject>& o : list)
    if (Shown(o)) return true;
  return false;
}

// The search panel's component, while its panel is in the scene (it is hidden once the match starts).
RandomOpponent* Search() {
  // Passing true also searches inactive objects, so a panel that is present but hidden is still
  // found.
  for (GameObject* root : world().RootObjects())
    if (RandomOpponent* r = root->GetComponentInChildren<RandomOpponent>(true)) return r;
  return nullptr;
}

// Each section is written only while its component exists, so a missing "opponent",
// "opponentBadge" or "rank" key means there is no such component, not that it is hidden.
// "searching" needs both a visible panel and a pending invoke.
void WriteMeta(json& s) {
  if (RandomOpponent* r = Search())
    s["opponent"] = {{"opponentName", r->opponentName},
                     {"randomFaceNumber", r->randomFaceNumber},
                     {"searchingText", r->searchingText ? r->searchingText->text : ""},
                     {"searching", Shown(r->gameObject()) && r->IsInvoking()}};
  if (SetOpponentInfo* badge = SetOpponentInfo::instance) {
    json faces = json::array();
    // Records positions, not names: with the first and third faces shown, the list is [0, 2].
    for (size_t i = 0; i < badge->AiFacesInGame.size(); ++i)
      if (Shown(badge->AiFacesInGame[i])) faces.push_back(i);
    s["opponentBadge"] = {{"shown", Shown(badge->OpponentInfoPanelInGame)},
                          {"name", badge->opponentNameTextInGame ? badge->opponentNameTextInGame->text : ""},
                          {"faces", faces}};
    // The flag is copied into "ui" only if that object is already in the state; indexing a missing
    // key would create it.
    if (s.contains("ui") && s["ui"].is_object())
      s["ui"]["opponentBadge"] = Shown(badge->OpponentInfoPanelInGame);
  }
  if (RankUIManager* ladder = RankUIManager::instance) {
    json rank = {{"playerRank", ladder->playerRank},
                 {"updateRankText", ladder->updateRankText ? ladder->updateRankText->text : ""},
                 {"updateRank", ladder->updateRank},
                 {"lastRewardedRank", ladder->lastRewardedRank},
                 {"giftedLeaderboard", ladder->giftedLeaderboard},
                 {"entries", ladder->playerInfoPanels.size()},
                 {"giftIcon", ladder->playerRankInfo && Shown(ladder->playerRankInfo->GiftIcon)},
                 {"giftPanel", Shown(ladder->GiftPanel)},
                 {"coinReward", Shown(ladder->CoinRewardParent)},
                 {"characterReward", Shown(ladder->RareCharacterRewardParent)},
                 {"nextMatchButton", AnyShown(ladder->nextMatchButton)},
                 {"hurried", ladder->hurried()}};
    // This key and "playerFace" are left out when their objects are missing, so a reader must test
    // for them first.
    if (ladder->playerRankInfo) rank["shownRank"] = ladder->playerRankInfo->Rank;
    if (GameObject* face = ladder->playerInfoPanel ? ladder->playerInfoPanel->Find("Face") : nullptr)
      if (auto* img = face->GetComponent<Image>()) rank["playerFace"] = img->sprite;
    s["rank"] = rank;
    if (s.contains("ui") && s["ui"].is_object())
      s["ui"]["nextMatchButton"] = AnyShown(ladder->nextMatchButton);
  }
}

FaceCollection* Collection() {
  for (GameObject* root : world().RootObjects())
    if (FaceCollection* f = root->GetComponentInChildren<FaceCollection>(true)) return f;
  return nullptr;
}

void WriteFaces(json& s) {
  const SettingsStore& store = SettingsStore::Current();
  FaceCollection* f = Collection();
  // Written even without a collection in the scene, since the face choices come from the store;
  // "collectionOpen" is then false.
  s["faces"] = {{"unlocked", PlayerFaces::Unlocked(store)},
                {"chosen", PlayerFaces::Chosen(store)},
                {"sprite", PlayerFaces::Sprite(PlayerFaces::Chosen(store))},
                {"collectionOpen", f && f->open()}};
}

// A missing object, or one without a rect or a button, is skipped silently. A hidden button is
// still listed, with visible false, and Monkey::Act drops it by that flag.
void AddButton(std::vector<Automation::Control>& out, const std::string& name, GameObject* o) {
  if (!o) return;
  auto* rt = o->GetComponent<RectTransform>();
  Button* b = o->GetComponent<Button>();
  if (!rt || !b) return;
  Automation::Control c;
  c.name = name;
  // The centre is measured from the top left with y down. A raycast needs it flipped, as Reachable
  // does: on a screen 2340 high, y 340 becomes 2000.
  c.screen = rt->ScreenRectTopLeft().center();
  c.visible = o->activeInHierarchy();
  c.interactable = b->IsInteractable();
  out.push_back(c);
}

void ListFaceControls(std::vector<Automation::Control>& out) {
  FaceCollection* f = Collection();
  if (!f) return;
  // Added before the card is looked up, so it is listed even when the panel or its card is
  // missing.
  AddButton(out, "facesButton", f->gameObject()->Find("FacesButton"));
  GameObject* card = f->panel ? f->panel->Find("Card") : nullptr;
  if (!card) return;
  // Control and object names differ: "faceSlot0" is the object "FaceSlot_0".
  for (int i = 0; i < PlayerFaces::kCount; ++i)
    AddButton(out, "faceSlot" + std::to_string(i), card->Find("FaceSlot_" + std::to_string(i)));
  AddButton(out, "facesDoneButton", card->Find("FacesDoneButton"));
}

// The next-match button the player can see: the one of the result shown, inside the group the reward check
// reveals.
void ListControls(std::vector<Automation::Control>& out) {
  RankUIManager* ladder = RankUIManager::instance;
  if (!ladder) return;
  // Only shown objects get this far, so visible can be fixed at true. No Button is consulted, so
  // interactable is fixed too, and Monkey::AfterFrame counts each entry as a way on.
  for (const Ref<GameObject>& o : ladder->skipControls) {
    if (!Shown(o)) continue;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    Automation::Control c;
    c.name = "ladderSkip";
    c.screen = rt->ScreenRectTopLeft().center();
    c.visible = true;
    c.interactable = true;
    out.push_back(c);
  }
  for (const Ref<GameObject>& group : ladder->nextMatchButton) {
    if (!group) continue;
    for (Button* b : group->GetComponentsInChildren<Button>(true)) {
      // Tests the button's own switch, not its parents'. A button left on inside a group still
      // hidden passes here and is listed with visible false.
      if (!b->gameObject()->activeSelf()) continue;
      auto* rt = b->gameObject()->GetComponent<RectTransform>();
      if (!rt) continue;
      Automation::Control c;
      c.name = "nextMatchButton";
      c.screen = rt->ScreenRectTopLeft().center();
      c.visible = b->gameObject()->activeInHierarchy();
      c.interactable = b->IsInteractable();
      out.push_back(c);
    }
  }
}
}  // namespace

void RegisterMetaAutomation() {
  Automation::AddStateWriter(WriteMeta);
  Automation::AddCondition("buttons", [](const std::string&) {
    // Looked up at each call rather than captured, so the condition follows whichever ladder
    // exists then, and is false when there is none.
    RankUIManager* ladder = RankUIManager::instance;
    return ladder && AnyShown(ladder->nextMatchButton);
  });
  Automation::AddControlLister(ListControls);
  Automation::AddStateWriter(WriteFaces);
  Automation::AddControlLister(ListFaceControls);
}

}  // namespace cc
