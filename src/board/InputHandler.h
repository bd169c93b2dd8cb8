// InputHandler: the board controller. Reads the pointer while the input gate is open, grows and trims the
// chain under the finger, routes the chain towards an exit, plays a released chain out (send-off or
// refusal), refills the columns and makes sure a move is possible afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/InputGate.h"
#include "core/Camera.h"
#include "core/GameObject.h"
#include "core/Task.h"
#include "core/World.h"

namespace cc {

class GridData;
class CarMovement;
class SoundManager;

class InputHandler : public Behaviour<InputHandler> {
 public:
  struct GridsReferences {
    std::vector<Ref<GridData>> grids;
  };
  struct GridTravelPath {
    std::vector<Ref<GridData>> gridsPath;
  };

  static inline ServiceRef<InputHandler> instance;
  // The input gate (board/InputGate.h): closed until a level's board is ready for the finger.
  static inline const InputGateView canControl{};
  // Chain by tapping: a tap on a car starts a chain, a tap on a linked car of its colour extends it, a tap
  // on its last car sends it and a tap anywhere else lets it go. Dragging works as well.
  static inline bool tapToChain = false;

  std::vector<Ref<GridData>> gridDatas;
  uint32_t gridTarget = 0;
  uint32_t positionPanelTarget = 0;
  Ref<Camera> mainCamera;
  std::vector<Ref<GridData>> selectedGrids;
  Ref<GameObject> carReference;
  std::vector<GridsReferences> gridsByColumn;
  Ref<SoundManager> soundManager;

  // Routing state (rebuilt by TurnCarTowardExitPath).
  std::vector<Ref<GridData>> firstExitCarSequence;
  std::vector<Ref<GridData>> secondExitCarSequence;
  Ref<GridData> exitTarget;
  std::vector<GridTravelPath> firstSequencePaths;
  std::vector<GridTravelPath> secondSequencePaths;
  Vector3 finalPosition1;
  Vector3 finalPosition2;
  bool isSequenceRevesed = false;

  std::vector<Ref<GridData>> exitGridsRef;
  std::vector<Ref<GridData>> checkedExitGrids;
  Ref<GameObject> tutorialHandObject;

  // How far the finger pulls the probe from the last chain cell. With the probe and centre radii of the
  // board file (1.8 each: together 40 % of the 9-unit pitch) a cell beside or above is reached and a
  // diagonal one (12.7 away) never is: 8.5 + 3.6 = 12.1.
  static constexpr float kProbeReach = 8.5f;

  // How many shuffle passes the dead-board check tries before it deals in a guaranteed move.
  static constexpr int kMaxShufflePasses = 64;
  // How long the cloud cover takes to close over the board: a re-dealt board's cars set off only then, so
  // the player never sees them slide.
  float cloudCoverSeconds = 0.1f;
  static constexpr const char* kShuffleNotice = "No chains left, shuffling!";
  static constexpr const char* kBoosterNotice = "Shuffling!";
  // What the notice over the clouds says for the deal under way.
  std::string dealNotice = kShuffleNotice;

  // Screen pixels a finger may move and still tap (chain by tapping); further is a drag.
  static constexpr float kTapSlop = 24;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ConnectGrid(GridData* grid);
  // A probe's trigger met a cell's centre.
  void ProbeMetCell(GridData* grid);
  CarMovement* InstantiateCarOnGridAtStart(GridData* grid, float startZPos);
  void ActiveTutorialHand();
  void OnCompleteTutorialGuide();

  void TurnCarTowardExitPath();
  void DisableAllExitArrows();

  // Plays the chain out as it is let go; send = false refuses it whatever it is (a stray tap in tap mode).
  Task CheckComboAndMoveCars(bool send = true);
  // keepChainOpen: the new cars' levels are drawn again (up to a bound) until the board will hold a chain
  // (the guided move's refill, so that no re-deal comes before the player's first free move).
  Task FillCars(bool keepChainOpen = false);
  Task MoveAndFillCarsByColumn(int columnIndex);
  // Draws levels for the cars a refill will bring, per column, far end first.
  std::vector<std::vector<int>> DrawRefill(bool keepChainOpen);
  Task CheckPossibleMatch() { return CheckPossibleMatch(false); }
  // forceDeal: deals the board anew even when it holds a move (the shuffle booster).
  Task CheckPossibleMatch(bool forceDeal);
  // The shuffle booster: with the board open to the player, closes the gate, deals the board anew under
  // the clouds (with the booster's notice) and opens the gate again while the level runs.
  Task ShuffleBoard();
  // One pass of the dead-board check: the first exit, in board order, whose same-level group has three or
  // more cars, or null.
  GridData* FindMatchingExit();

  // True while a released chain is being played out (for the automation state).
  bool resolving() const { return resolving_; }

 private:
  bool guidedMove_ = false;
  std::vector<std::vector<int>> refillLevels_;  // per column, the levels of the cars a refill brings
  // The last resort of the dead-board check: gives three linked cars at an exit one level. False when the
  // board has no three linked cells at any exit.
  bool DealGuaranteedMove();
  GridData* CellUnderPointer() const;
  static bool Linked(const GridData* a, const GridData* b);
  // A press in tap mode while a chain waits: extends, trims, sends (on release) or lets it go.
  void TapOnChain(GridData* cell);
  // Covers or uncovers the board for a re-deal (through the level it is played in).
  void PlayClouds(const char* clip);
  bool resolving_ = false;
  bool sendOnRelease_ = false;
  bool dragged_ = false;
  Vector2 pressAt_;
  std::vector<Ref<GridData>> chainAtPress_;
};

}  // namespace cc
