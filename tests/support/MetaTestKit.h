// Scenes for the opponent and rank ladder tests: the game's runtime with an empty settings store and a seeded
// random source, the search panel with its badge, and the ladder with its templates, player's row and reward
// objects, all as plain objects (no drawing).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/ClipPlayer.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "meta/PlayerRankInfo.h"
#include "meta/RandomOpponent.h"
#include "meta/RankUIManager.h"
#include "meta/SetOpponentInfo.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"
#include "ui/Ui.h"

namespace cc::test {

constexpr float kFrame = 1.0f / 120.0f;

class MetaFixture : public testing::Test {
 public:
  MetaFixture() { Reset(1); }
  ~MetaFixture() override {
    runtime_.reset();
    Log::SetQuiet(false);
  }

  // A fresh runtime and store, with the random source seeded.
  void Reset(uint64_t seed) {
    runtime_.reset();
    SettingsStore::SetCurrent(std::make_unique<MemoryStore>());
    Log::SetQuiet(true);
    Log::Clear();
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{.seed = seed});
    gameManager = Hidden("Managers")->AddComponent<GameManager>();
    gameManager->gameObject()->SetActive(true);
  }

  World& world() { return runtime_->world(); }
  SettingsStore& store() { return SettingsStore::Current(); }
  void Frame() { runtime_->Step(frameSeconds); }
  float frameSeconds = kFrame;
  double Now() const { return runtime_->world().time().time; }
  // Steps until done() holds (checked after each frame); false if it did not within `seconds`.
  template <class F>
  bool StepUntil(F done, double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
      Frame();
      if (done()) return true;
    }
    return false;
  }

  // An inactive object, so that components added to it wake only when it is shown.
  GameObject* Hidden(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = world().CreateObject(name, parent);
    o->SetActive(false);
    return o;
  }
  RectTransform* Rect(const std::string& name, GameObject* parent) {
    GameObject* o = world().CreateObject(name, parent);
    return o->AddComponent<RectTransform>();
  }
  Text* Label(const std::string& name, GameObject* parent) {
    return Rect(name, parent)->gameObject()->AddComponent<Text>();
  }

  GameManager* gameManager = nullptr;

 private:
  std::unique_ptr<Runtime> runtime_;
};

// The search panel and the badge; faces named by index.
struct SearchScene {
  RandomOpponent* search = nullptr;
  SetOpponentInfo* badge = nullptr;
  ClipPlayer* versus = nullptr;
  GameObject* panel = nullptr;  // the search panel's object, hidden until Show()

  static SearchScene Build(MetaFixture& f, int faces) {
    SearchScene s;
    GameObject* screen = f.world().CreateObject("GameScreen");
    s.badge = screen->AddComponent<SetOpponentInfo>();
    GameObject* info = f.world().CreateObject("OpponentInfoPanel", screen);
    s.badge->OpponentInfoPanelInGame = info;
    s.badge->opponentNameTextInGame = f.Label("Name", info);
    for (int i = 0; i < faces; ++i) {
      GameObject* face = f.world().CreateObject("BadgeFace_" + std::to_string(i), info);
      face->SetActive(false);
      s.badge->AiFacesInGame.push_back(face);
    }
    info->SetActive(false);

    s.panel = f.Hidden("SearchPanel");
    s.search = s.panel->AddComponent<RandomOpponent>();
    for (int i = 0; i < faces; ++i) {
      GameObject* face = f.world().CreateObject("Face_" + std::to_string(i), s.panel);
      face->SetActive(false);
      s.search->AIfaces.push_back(face);
    }
    s.search->opponentNameText = f.Label("OpponentName", s.panel);
    s.search->searchingText = f.Label("SearchingText", s.panel);
    s.search->searchingText->text = "SEARCHING...";
    s.versus = s.panel->AddComponent<ClipPlayer>();
    s.versus->clips = {AnimationClip{"VSPanelOut", 0.5f, false, {}}};
    s.search->VSPanelAnimation = s.versus;
    return s;
  }
  void Show() { panel->SetActive(true); }

  // Indices of the search panel's faces on show.
  std::vector<int> ShownFaces() const {
    std::vector<int> out;
    for (size_t i = 0; i < search->AIfaces.size(); ++i)
      if (search->AIfaces[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  std::vector<int> BadgeFaces() const {
    std::vector<int> out;
    for (size_t i = 0; i < badge->AiFacesInGame.size(); ++i)
      if (badge->AiFacesInGame[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

// The ladder: templates and the player's row in one parent, the reward objects, one next-match button.
struct LadderScene {
  RankUIManager* ladder = nullptr;
  GameObject* root = nullptr;  // hidden until Show(), like the result panel
  GameObject* button = nullptr;

  static PlayerRankInfo* Row(MetaFixture& f, const std::string& name, GameObject* parent) {
    RectTransform* rt = f.Rect(name, parent);
    rt->SetSizeDelta({500, 44});
    GameObject* o = rt->gameObject();
    auto* row = o->AddComponent<PlayerRankInfo>();
    row->playerRank = f.Label("Rank", o);
    row->playerNameText = f.Label("Name", o);
    row->flagImage = f.Rect("Flag", o)->gameObject()->AddComponent<Image>();
    return row;
  }

  static LadderScene Build(MetaFixture& f, bool gifted) {
    LadderScene s;
    s.root = f.Hidden("ResultPanel");
    s.ladder = s.root->AddComponent<RankUIManager>();
    RankUIManager* l = s.ladder;
    l->giftedLeaderboard = gifted;
    l->AllFlags = {"flag_0", "flag_1", "flag_2"};
    l->updateRankText = f.Label("UpdateRankText", s.root);

    GameObject* rows = f.Rect("Rows", s.root)->gameObject();
    PlayerRankInfo* tmpl = Row(f, "RankRow", rows);
    tmpl->gameObject()->SetActive(false);
    l->fakeInfoPanelObject = tmpl->gameObject();
    GameObject* gift = f.Rect("GiftPanel", rows)->gameObject();
    gift->SetTag("Gift");
    gift->SetActive(false);
    l->giftPanelObject = gift;
    GameObject* taken = f.Rect("GiftTakenPanel", rows)->gameObject();
    taken->SetActive(false);
    l->giftTakenPanelObject = taken;
    GameObject* top = f.Rect("TopPanel", rows)->gameObject();
    top->SetTag("LadderTop");
    top->SetActive(false);
    l->topPanelObject = top;

    PlayerRankInfo* player = Row(f, "PlayerRow", rows);
    GameObject* giftIcon = f.world().CreateObject("GiftIcon", player->gameObject());
    giftIcon->SetActive(false);
    player->GiftIcon = giftIcon;
    l->playerInfoPanel = player->gameObject();

    auto hiddenChild = [&](const std::string& name, GameObject* parent) {
      GameObject* o = f.world().CreateObject(name, parent);
      o->SetActive(false);
      return o;
    };
    l->GiftPanel = hiddenChild("GiftOverlay", s.root);
    l->GiftAnimationObject = hiddenChild("GiftBox", l->GiftPanel.get());
    l->CoinRewardParent = hiddenChild("CoinReward", l->GiftPanel.get());
    l->RareCharacterRewardParent = hiddenChild("CharacterReward", l->GiftPanel.get());
    l->coinRewardText = f.Label("CoinRewardText", l->CoinRewardParent.get());
    l->AnimatedCoinParent = hiddenChild("AnimatedCoins", s.root);
    s.button = hiddenChild("NextMatchButton", s.root);
    l->nextMatchButton = {s.button};
    return s;
  }

  // Shows the result panel with the change the game flow decided: the ladder sets up on the next frame.
  void Show(MetaFixture& f, int change) {
    f.gameManager->updatePlayerRank = change;
    root->SetActive(true);
  }

  PlayerRankInfo* Player() const { return ladder->playerRankInfo.get(); }
  float PlayerHeight() const { return ladder->playerInfoPanel->localPosition().y; }
  bool ButtonsShown() const { return button->activeSelf(); }
};

// One entry of the ladder as the tests read it: its height and what it is.
struct Entry {
  float height;
  std::string what;  // "#rank", "gift" (claimable), "taken" or "top"
  friend bool operator==(const Entry& a, const Entry& b) { return a.height == b.height && a.what == b.what; }
  friend std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << e.what << "@" << e.height;
  }
};

// Joins by appending (GCC 12 at -O3 misreads literal + temporary string as an overlapping copy).
inline std::string Cat(std::string a, const std::string& b) {
  a += b;
  return a;
}

inline std::string Describe(const RectTransform* rt) {
  GameObject* o = rt->gameObject();
  if (auto* row = o->GetComponent<PlayerRankInfo>()) return Cat("#", std::to_string(row->Rank));
  if (o->CompareTag("LadderTop")) return "top";
  return o->CompareTag("Gift") ? "gift" : "taken";
}

// Every entry, highest first.
inline std::vector<Entry> Entries(const RankUIManager* ladder) {
  std::vector<Entry> out;
  for (const Ref<RectTransform>& rt : ladder->playerInfoPanels)
    out.push_back({rt->gameObject()->localPosition().y, Describe(rt.get())});
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.height > b.height; });
  return out;
}

}  // namespace cc::test
