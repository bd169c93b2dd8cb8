#include "meta/PlayerRankInfo.h"

namespace cc {

void PlayerRankInfo::SetPlayerRankAndName(int rank, const std::string& name, const Picture& flag) {
  Rank = rank;
  ShowRank();
  if (playerNameText) playerNameText->text = name;
  if (!flag.empty() && flagImage) flagImage->sprite = flag;
}

void PlayerRankInfo::UpdateRank(int updateBy) {
  Rank += updateBy;
  ShowRank();
}

void PlayerRankInfo::ShowRank() {
  if (playerRank) playerRank->text = "#" + std::to_string(Rank);
}

}  // namespace cc
