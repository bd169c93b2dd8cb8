// BoardCover: marks a panel that hides the board while it is shown (the opponent search, for one). The
// board takes no input while any cover is shown, and a level's input gate waits until none is.
#pragma once

#include <vector>

#include "core/GameObject.h"

namespace cc {

class BoardCover : public Behaviour<BoardCover> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // True while a cover is active in its scene.
  static bool Any();

 private:
  static std::vector<BoardCover*> shown_;
};

}  // namespace cc
