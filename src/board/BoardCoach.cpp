/*
 * Runs the board's wordless guidance from per-frame timers. BoardCoach counts idle time in Update,
 * asks ChainSearch for a chain once the wait is over, and keeps it in hint_ as cell indices that
 * drive both the tile tint and the cloned markers. A refused chain arrives through
 * OnChainWithoutExit, which only loads two countdowns: Update fades the message from one, and
 * ExitSign polls the other through BoardCoach::instance. MessageUnderBoard and HintPulse keep no
 * link to the coach.
 */
#include "board/BoardCoach.h"

#include <algorithm>
#include <cmath>

#include "base/Input.h"
#include "board/ChainSearch.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "board/LevelLink.h"
#include "cars/CarMovement.h"
#include "core/Camera.h"
#include "core/World.h"
#include "render/Renderers.h"
#include "ui/UiRectTransform.h"

namespace cc {

namespace {
constexpr float kMessageFade = 0.25f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void BoardCoach::Awake() { world().services().Provide(this); }

void BoardCoach::OnDestroy() { world().services().Withdraw(this); }

bool BoardCoach::MayHint() const {
  if (!InputHandler::canControl || !board || board->resolving()) return false;
  const LevelLink* level = LevelLink::Current();
  return level && level->HintsAllowed();
}

void BoardCoach::Update() {
  const float dt = Time().deltaTime;
  exitPulse_ = std::max(0.0f, exitPulse_ - dt);
  if (message) {
    messageLeft_ = std::max(0.0f, messageLeft_ - dt);
    // messageLeft_ counts down from 2.6, and alpha is the lower of two ramps: 2.5 left gives (2.6
    // - 2.5) / 0.25 = 0.4 on the way in, and 0.1 left gives 0.1 / 0.25 = 0.4 on the way out.
    const float shown =
        messageLeft_ > 0 ? std::min(1.0f, (kMessageSeconds - messageLeft_) / kMessageFade) : 0;
    const float fading = std::min(1.0f, messageLeft_ / kMessageFade);
    message->alpha = std::min(shown, fading);
  }

  const bool touched = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
  if (touched || !MayHint()) {
    idle_ = 0;
    HideHint();
    // Forgetting the searched arrangement lets an unchanged board be searched again after the next
    // idle wait.
    searched_.clear();
    return;
  }
  idle_ += dt;
  // One search per arrangement of the board: one that offers no chain is not searched again until a car
  // changes.
  if (idle_ >= kIdleSeconds && hint_.empty() && BoardChangedSinceSearch()) ShowHint();
  if (hint_.empty()) return;
  hintPhase_ = std::fmod(hintPhase_ + dt * 1.1f, 1.0f);
  // The wave runs from 0.45 to 1, so a hinted tile never falls back fully to its rest colour.
  const float wave = 0.45f + 0.55f * (0.5f - 0.5f * std::cos(hintPhase_ * kTwoPi));
  for (int cell : hint_) {
    GridData* g = board->gridDatas[static_cast<size_t>(cell)].get();
    if (g->spriteRenderer && !g->gridIndicationColors.empty())
      g->spriteRenderer->color = Color::LerpUnclamped(g->gridIndicationColors[0], hintColor, wave);
  }
}

// A true result also records the arrangement as searched, so call this only when a search will
// follow; Update tests it last for that reason. An empty cell counts as -1.
bool BoardCoach::BoardChangedSinceSearch() {
  levels_.clear();
  for (auto& g : board->gridDatas)
    levels_.push_back(g->carOnGrid ? static_cast<int>(g->carOnGrid->carLevel) : -1);
  if (levels_ == searched_) return false;
  searched_ = levels_;
  return true;
}

void BoardCoach::ShowHint() {
  std::vector<int> goals;
  if (const LevelLink* level = LevelLink::Current()) goals = level->OpenGoals();
  hint_ = ChainSearch::ChooseChain(ChainSearch::Look(*board), goals);
  if (!hintMarker) return;
  GameObject* tmpl = hintMarker.get();
  for (int cell : hint_) {
    GameObject* at = board->gridDatas[static_cast<size_t>(cell)]->gameObject();
    GameObject* m = world().Instantiate(tmpl, at->position() + tmpl->position(), tmpl->rotation(), at);
    m->SetActive(true);
    markers_.push_back(m);
  }
}

void BoardCoach::HideHint() {
  if (board)
    for (int cell : hint_) {
      GridData* g = board->gridDatas[static_cast<size_t>(cell)].get();
      // A cell the touch has just taken into its chain stays lit, its probe where the finger put it.
      if (g->indication() == 1) {
        // Only the tint is restored here, because MakeColoredGrid(1) would also replay the car's
        // connect animation.
        if (g->spriteRenderer && g->gridIndicationColors.size() > 1)
          g->spriteRenderer->color = g->gridIndicationColors[1];
      } else {
        g->MakeColoredGrid(0);
      }
    }
  hint_.clear();
  hintPhase_ = 0;
  for (auto& m : markers_)
    if (m) world().Destroy(m.get());
  markers_.clear();
}

void BoardCoach::OnChainWithoutExit(int length) {
  // Both countdowns restart from full, so a second refusal while the message shows fades it in
  // again from zero.
  if (length < 3) return;
  exitPulse_ = kExitPulseSeconds;
  messageLeft_ = kMessageSeconds;
}

void ExitSign::Start() {
  // LateUpdate scales from these rest sizes each frame; scaling the current size instead would
  // compound.
  if (glow) glowSize_ = glow->size;
  if (arrow) arrowSize_ = arrow->size;
}

void ExitSign::LateUpdate() {
  const float dt = Time().deltaTime;
  const BoardCoach* coach = BoardCoach::instance;
  const bool pulsing = coach && coach->exitPulse() > 0;
  if (pulsing) World::Get().RequestFullRate();  // a quick beat, not the slow breath of the ambience
  // A slow breath at rest, a quick beat while the coach points at the exits.
  phase_ = std::fmod(phase_ + dt * (pulsing ? 3.0f : 0.7f), 1.0f);
  const float wave = 0.5f - 0.5f * std::cos(phase_ * kTwoPi);
  if (glow) {
    glow->size = glowSize_ * (pulsing ? 1.0f + 0.6f * wave : 0.9f + 0.15f * wave);
    glow->color.a = pulsing ? 0.6f + 0.4f * wave : 0.35f + 0.3f * wave;
  }
  if (arrow) arrow->size = arrowSize_ * (pulsing ? 1.0f + 0.35f * wave : 1.0f);
}

void HintPulse::Start() {
  if (auto* s = gameObject()->GetComponent<SpriteRenderer>()) size_ = s->size;
}

void HintPulse::LateUpdate() {
  auto* s = gameObject()->GetComponent<SpriteRenderer>();
  if (!s) return;
  // The rate of 1.1 cycles a second matches hintPhase_ in BoardCoach::Update, so glow and tile
  // beat at the same pace.
  phase_ = std::fmod(phase_ + Time().deltaTime * 1.1f, 1.0f);
  const float wave = 0.5f - 0.5f * std::cos(phase_ * kTwoPi);
  s->size = size_ * (0.9f + 0.15f * wave);
  s->color.a = 0.3f + 0.6f * wave;
}

void MessageUnderBoard::LateUpdate() {
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
  Camera* cam = camera_ ? camera_.get() : nullptr;
  auto* rt = RectTransform::Of(gameObject());
  if (!cam || !board || !canvas || !rt || board->gridDatas.empty() || canvas->scaleFactor() <= 0) return;
  // The cells stand still on the board: they move only with it.
  const Basis basis{cam->view(), Screen::safeInsets(), rt->sizeDelta().y, board->gameObject()->poseVersion()};
  if (hasPlaced_ && basis == placed_) return;
  placed_ = basis;
  hasPlaced_ = true;

  float lowest = 1e9f;  // the board's lowest drawn point, in screen pixels from the bottom edge
  for (auto& g : board->gridDatas)
    if (g)
      lowest =
          std::min(lowest, cam->WorldToScreenPoint(g->gameObject()->position() - Vector3{0, 0, reach}).y);
  // With lowest at 400 pixels, a scale factor of 2, gap 16, bottomLimit 40 and no inset, top is
  // 184 and room is 128. A message 160 high then gets scale 0.8 and is placed at 184 - 128 = 56,
  // which is bottomLimit plus gap.
  const float top = lowest / canvas->scaleFactor() - gap;  // canvas units from the bottom
  const float height = basis.height;
  const float room = top - bottomLimit - basis.insets.bottom / canvas->scaleFactor() - gap;
  const float scale = std::clamp(room / std::max(1.0f, height), minScale, 1.0f);
  const Vector2 at{rt->anchoredPosition().x, top - height * scale};
  if (!(rt->anchoredPosition() == at)) rt->SetAnchoredPosition(at);
  if (gameObject()->localScale().x != scale) gameObject()->SetLocalScale({scale, scale, 1});
}

}  // namespace cc
