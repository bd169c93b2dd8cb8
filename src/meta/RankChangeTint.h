// RankChangeTint: colours the rank change's pill by its sign.
#pragma once

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// A change that reads "-..." (a rank lost) takes the down colours; any other the up colours.
class RankChangeTint : public Behaviour<RankChangeTint> {
 public:
  Ref<Text> text;
  Ref<Image> pill;
  Color upFill, upEdge;      // a rank gained (or no change)
  Color downFill, downEdge;  // a rank lost

  void LateUpdate() override;
};

}  // namespace cc
