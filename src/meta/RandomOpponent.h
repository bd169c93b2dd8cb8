// RandomOpponent: the pretend search for an online opponent that opens a level. The search panel flips
// through faces and names ten times a second for two or three seconds, announces the opponent, plays the
// versus panel's exit clip, leaves the opponent on the game screen's badge, remembers it in the settings
// store and starts the match. Nothing goes over a network: faces and names come from the panel's own lists.
#pragma once

#include <string>
#include <vector>

#include "core/ClipPlayer.h"
#include "core/GameObject.h"
#include "core/Routine.h"
#include "ui/UiGraphic.h"

namespace cc {

class RandomOpponent : public Behaviour<RandomOpponent> {
 public:
  // Faces 0 to 2 go with boys' names, every other face with girls' names.
  static constexpr int kLastBoyFace = 2;
  static constexpr float kFlipSeconds = 0.1f;
  static constexpr float kFoundSeconds = 0.5f;

  std::vector<Ref<GameObject>> AIfaces;
  std::vector<Ref<GameObject>> playerFaces;
  Ref<Text> opponentNameText;
  Ref<Text> searchingText;
  std::vector<std::string> boyNames{"Liam",   "Noah",  "Oliver",   "Ethan", "William",
                                    "Elijah", "James", "Benjamin", "Lucas", "Mason"};
  std::vector<std::string> girlNames{"Olivia",    "Emma",   "Ava", "Sophia", "Isabella",
                                     "Charlotte", "Amelia", "Mia", "Harper", "Evelyn"};
  std::string opponentName;
  int randomFaceNumber = 0;
  Ref<ClipPlayer> VSPanelAnimation;

  void Start() override;

  Routine StartRandomTimer();
  // Draws a face, shows it alone, and draws a name that goes with it.
  void GenerateAIRandomFace();
  std::string GenerateRandomBoyName();
  std::string GenerateRandomGirlName();
  // Draws one of the player's faces and shows it alone (for scene bindings).
  void GeneratePlayerRandomFace();
};

}  // namespace cc
