// BoardCoach: teaches the board without words where it can.
//
//   Idle hint   After kIdleSeconds without a touch while the gate is open (and no tutorial runs), one chain
//               the board would take is shown: its cells' tiles pulse gold with a glow round each. It prefers
//               a chain that serves an open goal (ChainSearch). Any touch hides it; the "hints" switch turns
//               it off.
//   No exit     A refused chain of three or more without an exit shows a short message and makes every exit
//               sign pulse, so the rule reads where it applies.
//
// ExitSign sits on each exit cell's sign and breathes gently; it pulses hard while the coach asks.
#pragma once

#include <vector>

#include "base/Input.h"
#include "core/Camera.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "ui/UiCanvas.h"
#include "ui/UiGraphic.h"

namespace cc {

class InputHandler;
class SpriteRenderer;

class BoardCoach : public Behaviour<BoardCoach> {
 public:
  static inline ServiceRef<BoardCoach> instance;
  static constexpr float kIdleSeconds = 6.0f;
  static constexpr float kMessageSeconds = 2.6f;
  static constexpr float kExitPulseSeconds = 2.4f;

  Ref<InputHandler> board;
  Ref<GameObject> hintMarker;        // inactive template, cloned onto each cell of the hint
  Color hintColor = Color::White();  // the tiles of the hint pulse between their rest colour and this
  Ref<CanvasGroup> message;          // the no-exit message; faded in and out

  // The cells of the hint on screen, in chain order; empty while none is shown.
  const std::vector<int>& hint() const { return hint_; }
  // Seconds of hard pulsing the exit signs have left.
  float exitPulse() const { return exitPulse_; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The board refused a chain of `length` cars that had no exit among them.
  void OnChainWithoutExit(int length);

 private:
  void ShowHint();
  void HideHint();
  bool MayHint() const;
  bool BoardChangedSinceSearch();

  std::vector<int> hint_;
  std::vector<Ref<GameObject>> markers_;
  std::vector<int> levels_, searched_;  // the cars' levels now, and when the hint was last searched for
  float idle_ = 0;
  float hintPhase_ = 0;
  float exitPulse_ = 0;
  float messageLeft_ = 0;
};

class ExitSign : public Behaviour<ExitSign> {
 public:
  Ref<SpriteRenderer> glow;  // breathes; its size is the rest size
  Ref<SpriteRenderer> arrow;
  void Start() override;
  void LateUpdate() override;

 private:
  Vector2 glowSize_, arrowSize_;
  float phase_ = 0;
};

// Keeps the no-exit message just under the board, below the bottom exits' arrows, and above the row of
// switches under it (bottomLimit, canvas units from the canvas's bottom edge); where the two leave too little
// room (a landscape screen) the message shrinks to fit, down to minScale.
class MessageUnderBoard : public Behaviour<MessageUnderBoard> {
 public:
  Ref<InputHandler> board;
  Ref<Canvas> canvas;
  float reach = 9.0f;  // world units from the bottom row's centres to the tips of its exits' arrows
  float gap = 16;      // canvas units kept clear above and below
  float bottomLimit = 0;
  float minScale = 0.55f;
  void LateUpdate() override;

 private:
  // What the placement was worked out from; while it stays the same the message stays where it is.
  struct Basis {
    Camera::View view;
    Screen::Insets insets;
    float height = 0;
    uint64_t boardPose = 0;  // the board's pose version
    bool operator==(const Basis&) const = default;
  };
  Ref<Camera> camera_;
  Basis placed_;
  bool hasPlaced_ = false;
};

// Pulses the glow of a hint marker.
class HintPulse : public Behaviour<HintPulse> {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  Vector2 size_;
  float phase_ = 0;
};

}  // namespace cc
