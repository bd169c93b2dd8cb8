// The settings-store keys the opponent search and the rank ladder read and write.
#pragma once

namespace cc::MetaKeys {

inline constexpr const char* kAiName = "AiName";
inline constexpr const char* kAiFaceNumber = "AiFaceNumber";
inline constexpr const char* kPlayerRank = "PlayerRank";
inline constexpr const char* kLastRewardedRank = "lastRewardedRank";
inline constexpr const char* kPlayerRankReward = "PlayerRankReward";

}  // namespace cc::MetaKeys
