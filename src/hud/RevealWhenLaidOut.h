// RevealWhenLaidOut: keeps a panel transparent on the frame it is shown. Its parts fill themselves in on
// their first frame (Start) and lay themselves out late in it, so the frame the panel appears on would show
// empty placeholders in a different arrangement; one frame later everything stands where it belongs.
#pragma once

#include "core/GameObject.h"
#include "ui/UiCanvas.h"

namespace cc {

class RevealWhenLaidOut : public Behaviour<RevealWhenLaidOut> {
 public:
  Ref<CanvasGroup> group;  // on the panel; its alpha is 0 until the panel has had a frame of its own

  void OnEnable() override;
  void LateUpdate() override;

 private:
  int shownAtFrame_ = -1;
};

}  // namespace cc
