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
  if (!playerRank) return;
  // Appended rather than concatenated: GCC 12 at -O3 misreads literal + temporary string as an
  // overlapping copy.
  std::string shown = "#";
  shown += std::to_string(Rank);
  playerRank->text = std::move(shown);
}

}  // namespace cc
