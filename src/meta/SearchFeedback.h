// SearchFeedback: what the opponent search panel shows once the search has ended.
#pragma once

#include "core/GameObject.h"
#include "meta/RandomOpponent.h"
#include "ui/Ui.h"

namespace cc {

// While the search flips faces the spinner turns; once it stops the frame shows the opponent found and the
// status line takes `foundColor`.
class SearchFeedback : public Behaviour<SearchFeedback> {
 public:
  Ref<RandomOpponent> search;
  Ref<GameObject> spinner;
  Ref<GameObject> found;
  Ref<Text> status;
  Color foundColor;

  void LateUpdate() override;
};

}  // namespace cc
