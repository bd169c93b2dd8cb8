#include "hud/SettingsPanel.h"

#include "core/World.h"

namespace cc {

void SettingsPanel::Awake() { world().services().Provide(this); }

void SettingsPanel::OnDestroy() {
  if (paused_) Pause(false);
  world().services().Withdraw(this);
}

void SettingsPanel::Update() {
  if (sync) sync();
}

void SettingsPanel::Open() {
  if (!panel || isOpen()) return;
  panel->SetActive(true);
  if (rows) rows->SetActive(true);
  if (confirm) confirm->SetActive(false);
  Pause(true);
}

void SettingsPanel::Close() {
  if (!isOpen()) return;
  panel->SetActive(false);
  Pause(false);
}

void SettingsPanel::AskReset() {
  if (rows) rows->SetActive(false);
  if (confirm) confirm->SetActive(true);
}

void SettingsPanel::AnswerReset(bool yes) {
  if (confirm) confirm->SetActive(false);
  if (rows) rows->SetActive(true);
  if (!yes) return;
  Close();
  if (resetProgress) resetProgress();
}

// The pause: game time stands still, so tweens, routines, tasks, physics and timers all wait; the interface
// runs on unscaled time and stays live.
void SettingsPanel::Pause(bool paused) {
  paused_ = paused;
  world().SetTimeScale(paused ? 0.0f : 1.0f);
}

}  // namespace cc
