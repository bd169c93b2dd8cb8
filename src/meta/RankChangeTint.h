// RankChangeTint: colours the rank change's pill by its sign.
#pragma once

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// A change that reads "-..." (a rank lost) takes the down colours; the climb after a lost level the calm
// colours (a loss is no victory, whatever the ladder gives); any other the up colours.
class RankChangeTint : public Behaviour<RankChangeTint> {
 public:
  Ref<Text> text;
  Ref<Image> pill;
  Color upFill, upEdge;      // a rank gained (or no change)
  Color downFill, downEdge;  // a rank lost
  Color calmFill, calmEdge;  // a rank gained after a lost level

  void LateUpdate() override;
};

}  // namespace cc
