// PlayerRankInfo: one row of the rank ladder: a rank ("#" and the number), a name, a flag and, on the
// player's own row, a gift marker.
#pragma once

#include <string>

#include "core/GameObject.h"
#include "ui/UiGraphic.h"

namespace cc {

// A flag or face picture: the sprite name of an interface image ("flag_3").
using Picture = std::string;

class PlayerRankInfo : public Behaviour<PlayerRankInfo> {
 public:
  Ref<Text> playerNameText;
  Ref<Text> playerRank;
  Ref<Image> flagImage;
  int Rank = 0;
  Ref<GameObject> GiftIcon;

  // An empty flag keeps the row's picture.
  void SetPlayerRankAndName(int rank, const std::string& name, const Picture& flag = {});
  void UpdateRank(int updateBy);

 private:
  void ShowRank();
};

}  // namespace cc
