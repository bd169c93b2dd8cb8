// A whole game run in the test process: the real App, headless, with a fresh store and the shipped board,
// over goal records the test gives. Frames are stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "automation/Automation.h"
#include "base/Input.h"
#include "base/Log.h"
#include "base/VardoSDK.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/LevelGoalManager.h"
#include "level/TutorialManager.h"
#include "level/UIManager.h"
#include "meta/SetOpponentInfo.h"
#include "store/SettingsStore.h"
#include "support/TempDir.h"

namespace cc::test {

class LevelRun {
 public:
  static constexpr float kDt = 1.0f / 120.0f;

  // levelsJson: the text of levels.json. sets: "KEY=VALUE" store items written before the start (the
  // tutorial is marked done unless a test says otherwise).
  explicit LevelRun(const std::string& levelsJson, std::vector<std::string> sets = {}, uint64_t seed = 11) {
    Log::SetQuiet(true);
    Log::Clear();
    std::filesystem::copy_file(std::string(CARCHAIN_CONTENT_DIR) + "/board.json", dir_ / "board.json");
    WriteFile(dir_ / "levels.json", levelsJson);
    const char* old = std::getenv("CARCHAIN_CONTENT_DIR");
    if (old) oldContentDir_ = old;
    hadContentDir_ = old != nullptr;
    setenv("CARCHAIN_CONTENT_DIR", dir_.Path().c_str(), 1);
    Options o;
    o.headless = true;
    o.fresh = true;
    o.seed = seed;
    o.seedGiven = true;
    o.sets = {"TutorialCompleted=1"};
    for (auto& s : sets) o.sets.push_back(s);
    app_ = std::make_unique<App>(o);
    status_ = app_->Init();
  }
  ~LevelRun() {
    app_.reset();
    if (hadContentDir_)
      setenv("CARCHAIN_CONTENT_DIR", oldContentDir_.c_str(), 1);
    else
      unsetenv("CARCHAIN_CONTENT_DIR");
    Log::SetQuiet(false);
  }

  // -1 when the run started; else the exit status Init asked for.
  int initStatus() const { return status_; }
  World& world() { return app_->world(); }

  void Frame() { app_->Frame(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Wait(double seconds) {
    double until = world().time().unscaledTime + seconds;
    while (world().time().unscaledTime + 1e-9 < until) Frame();
  }
  // Steps until pred holds; false after `timeout` seconds.
  bool Until(const std::function<bool()>& pred, double timeout = 10) {
    // The run's own clock: it goes on while the game is paused.
    double until = world().time().unscaledTime + timeout;
    while (!pred()) {
      if (world().time().unscaledTime > until) return false;
      Frame();
    }
    return true;
  }
  // The first frames: managers started, board dealt, the input gate opened by the goal manager.
  // Until the board takes moves and the opponent search has started the match (its badge is shown).
  bool ToPlay() {
    Wait(2.0);
    return Until([] {
      InputHandler* h = InputHandler::instance;
      SetOpponentInfo* badge = SetOpponentInfo::instance;
      const bool matched =
          !badge || (badge->OpponentInfoPanelInGame && badge->OpponentInfoPanelInGame->activeSelf());
      return InputHandler::canControl && h && h->started() && !h->resolving() && matched;
    });
  }

  static LevelGoalManager& goals() { return *LevelGoalManager::instance; }
  static GameManager& game() { return *GameManager::instance; }
  static UIManager& ui() { return *UIManager::instance; }
  static SettingsStore& store() { return SettingsStore::Current(); }
  static nlohmann::json State() { return Automation::State(); }

  // Presses and releases the pointer on a named control, as a finger would, once it is shown and can be
  // pressed (the result's buttons wait for the rank ladder to settle); false if it never is.
  bool Tap(const std::string& name, double timeout = 15) {
    auto find = [&]() -> std::optional<Automation::Control> {
      for (auto& c : Automation::Controls())
        if (c.name == name && c.visible && c.interactable) return c;
      return std::nullopt;
    };
    if (!Until([&] { return find().has_value(); }, timeout)) return false;
    Automation::Control c = *find();
    Input::FeedMove(c.screen.x, c.screen.y);
    Input::FeedDown(c.screen.x, c.screen.y);
    Frame();
    Input::FeedUp();
    Frame();
    return true;
  }

  // A car standing on the board (any cell), used as the place icons start from.
  static GameObject* SomeCar(int index = 0) {
    InputHandler* h = InputHandler::instance;
    return h->gridDatas[index]->carOnGrid->gameObject();
  }
  // Waits until every icon task of the current move has completed.
  bool IconsLanded(double timeout = 3) {
    return Until(
        [] {
          for (auto& t : goals().movePointsTasks)
            if (!t.IsCompleted()) return false;
          return true;
        },
        timeout);
  }

 private:
  TempDir dir_;
  std::unique_ptr<App> app_;
  int status_ = -1;
  std::string oldContentDir_;
  bool hadContentDir_ = false;
};

}  // namespace cc::test
