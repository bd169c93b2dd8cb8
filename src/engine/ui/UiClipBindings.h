// UiClipBindings: lets clips animate the interface and sprites: alpha (a canvas group's, else every graphic's
// and sprite's on the object) and a rectangle's anchored position.
#pragma once

#include "core/ClipPlayer.h"

namespace cc {

class World;

class UiClipBindings final : public ClipBindings {
 public:
  void SetAlpha(GameObject& target, float alpha) const override;
  void SetAnchoredPosition(GameObject& target, Vector2 position) const override;

  // Makes clips in this world write the interface's properties.
  static void Install(World& world);
};

}  // namespace cc
