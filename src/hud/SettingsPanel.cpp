#include "hud/SettingsPanel.h"

#include "core/World.h"
#include "runtime/Runtime.h"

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

// Play is held (Runtime::HoldPlay): game time stands still while the panel's interface runs on.
void SettingsPanel::Pause(bool paused) {
  paused_ = paused;
  if (Runtime* rt = Runtime::Current())
    rt->HoldPlay(paused);
  else
    world().SetTimeScale(paused ? 0.0f : 1.0f);  // a bare world (no runtime around it)
}

}  // namespace cc
