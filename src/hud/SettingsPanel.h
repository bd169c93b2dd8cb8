// SettingsPanel: the settings screen over the level, opened from the HUD's settings button. While it is open
// play is held (Runtime::HoldPlay: game time stands still; the board, under its cover, takes no input) and
// the panel's values follow the settings store every frame, so a key written from outside is shown and heard
// at once. "Reset progress" asks first: its confirmation replaces the panel's rows until answered.
#pragma once

#include <functional>

#include "core/GameObject.h"
#include "core/World.h"

namespace cc {

class SettingsPanel : public Behaviour<SettingsPanel> {
 public:
  static inline ServiceRef<SettingsPanel> instance;

  Ref<GameObject> panel;    // the dimmer and card, with a BoardCover
  Ref<GameObject> rows;     // the settings themselves
  Ref<GameObject> confirm;  // "reset progress?" with its two answers
  // Reads the store into the game (the sound buses, tap mode, motion); run every frame.
  std::function<void()> sync;
  // What "reset" does once confirmed.
  std::function<void()> resetProgress;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  bool isOpen() const { return panel && panel->activeSelf(); }
  void Open();
  void Close();
  void AskReset();
  void AnswerReset(bool yes);

 private:
  void Pause(bool paused);
  bool paused_ = false;
};

}  // namespace cc
