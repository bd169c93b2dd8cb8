// SettingsKeys: every key the game keeps in the settings store, with its value on first launch and the
// component that owns it. Keys are case-sensitive; use these constants, never a spelled-out copy.
//
//   key                 type    first launch                         written by                 read by
//   "volume"            int     1, when GameManager is created       GameManager (ToggleSound)  CarMovement,
//   SoundManager,
//                                                                                               GameManager,
//                                                                                               UIManager
//   "vibration"         int     1, GameManager's first frame         GameManager                GameManager,
//   UIManager "coinCount"         int     0, GameManager's first frame         GameManager.AddCoin
//   GameManager "levelNumber"       int     1, LevelGoalManager's first frame    LevelGoalManager (win)
//   LevelGoalManager "level"             int     LevelGoalManager.currentLevel        LevelGoalManager (win)
//   LevelGoalManager "TutorialCompleted" int     never created ahead (reads 0)        TutorialManager
//   TutorialManager "PlayerRank"        int     RankUIManager.playerRank (20000)     RankUIManager
//   RankUIManager "lastRewardedRank"  int     the value of "PlayerRank"            RankUIManager
//   RankUIManager "PlayerRankReward"  int     1, when the first gift is handed out the reward check the
//   reward check "AiName"            string  never created ahead (reads "")       the opponent search
//   SetOpponentInfo "AiFaceNumber"      int     never created ahead (reads 0)        the opponent search
//   SetOpponentInfo
//   "hints"             int     1, PlayerAids.Load                   PlayerAids.Toggle          PlayerAids
//   "colourMarks"       int     0, PlayerAids.Load                   PlayerAids.Toggle          PlayerAids
//   "musicVolume"       int     100 (per cent), GameSettings.Load    the settings panel         GameSettings
//   "effectsVolume"     int     100 (per cent), GameSettings.Load    the settings panel         GameSettings
//   "tapToChain"        int     0, GameSettings.Load                 the settings panel         GameSettings
//   "reducedMotion"     int     0, GameSettings.Load                 the settings panel         GameSettings
//   "pauseWhenUnfocused" int    never created ahead (reads 0)        the settings               the window
//
//   "stars_N"           int     absent until level N is won           LevelGoalManager (win)     the state
//   "unlockedFaces"     int     absent (reads 1)                      the rank reward check      PlayerFaces
//   "playerFace"        int     absent (reads 0)                      the face collection        PlayerFaces
//
// "levelNumber" is what the player sees and never wraps; "level" indexes the goal records and starts again
// from 0 after the last one. Both move together, in that order, when a level is won. The toggles flip by
// logical negation: a stored 0 becomes 1, anything else 0.
#pragma once

#include <string>

namespace cc {

class SettingsStore;

namespace SettingsKeys {

inline constexpr const char* kVolume = "volume";
inline constexpr const char* kVibration = "vibration";
inline constexpr const char* kCoinCount = "coinCount";
inline constexpr const char* kLevelNumber = "levelNumber";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kTutorialCompleted = "TutorialCompleted";
inline constexpr const char* kPlayerRank = "PlayerRank";
inline constexpr const char* kLastRewardedRank = "lastRewardedRank";
inline constexpr const char* kPlayerRankReward = "PlayerRankReward";
inline constexpr const char* kAiName = "AiName";
inline constexpr const char* kAiFaceNumber = "AiFaceNumber";
// The player's aids: the idle hint and the colour-level symbols (PlayerAids owns both).
inline constexpr const char* kHints = "hints";
inline constexpr const char* kColourMarks = "colourMarks";
// The settings panel's own (GameSettings owns them): the two volumes in per cent, building a chain by taps,
// and calmer effects.
inline constexpr const char* kMusicVolume = "musicVolume";
inline constexpr const char* kEffectsVolume = "effectsVolume";
inline constexpr const char* kTapToChain = "tapToChain";
inline constexpr const char* kReducedMotion = "reducedMotion";
// The best stars (1 to 3) won on a level, per level number: "stars_1", "stars_2", ... (LevelGoalManager).
inline constexpr const char* kStarsPrefix = "stars_";
std::string StarsKey(int levelNumber);
// 1: the desktop window pauses the game while it has no focus, not only while minimised. Never created
// ahead (reads 0); read by the desktop shell when the focus changes.
inline constexpr const char* kPauseWhenUnfocused = "pauseWhenUnfocused";

// First-launch values of the keys that are created ahead with a constant.
inline constexpr int kFirstVolume = 1;
inline constexpr int kFirstVibration = 1;
inline constexpr int kFirstCoinCount = 0;
inline constexpr int kFirstLevelNumber = 1;
inline constexpr int kFirstPlayerRankReward = 1;
inline constexpr int kFirstPlayerRank = 20000;  // RankUIManager.playerRank's value on the scene
inline constexpr int kFirstHints = 1;
inline constexpr int kFirstColourMarks = 0;
inline constexpr int kFirstMusicVolume = 100;
inline constexpr int kFirstEffectsVolume = 100;
inline constexpr int kFirstTapToChain = 0;
inline constexpr int kFirstReducedMotion = 0;

// The create-if-absent pattern: stores firstValue when the key holds nothing, then reads the key.
int GetOrCreateInt(SettingsStore& store, const std::string& key, int firstValue);
// A toggle's next value: 1 for a stored 0, else 0.
inline int Flipped(int stored) { return stored == 0 ? 1 : 0; }

}  // namespace SettingsKeys
}  // namespace cc
