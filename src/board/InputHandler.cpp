#include "board/InputHandler.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/Haptics.h"
#include "base/Input.h"
#include "base/Log.h"
#include "base/Random.h"
#include "board/BoardCoach.h"
#include "board/BoardCover.h"
#include "board/ChainSearch.h"
#include "board/ConnectLine.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/LevelLink.h"
#include "cars/CarMovement.h"
#include "core/ClipPlayer.h"
#include "core/World.h"
#include "fx/HapticPulses.h"
#include "fx/Motion.h"
#include "fx/SoundManager.h"
#include "physics/Physics.h"
#include "ui/UiEventSystem.h"

namespace cc {

namespace {
// The clouds' clips: sweeping in and parting, or (reduced motion) fading in and out over the same times.
const char* CloudClip(bool in) {
  if (Motion::Reduced()) return in ? "CloudsFadeIn" : "CloudsFadeOut";
  return in ? "CloudsIn" : "CloudsOut";
}

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Set-up and the pointer

void InputHandler::Awake() { world().services().Provide(this); }

void InputHandler::OnDestroy() { world().services().Withdraw(this); }

void InputHandler::Start() {
  world().targetFrameRate = 120;
  mainCamera = Camera::main();
  exitGridsRef.clear();
  for (auto& g : gridDatas)
    if (g->IsExit()) exitGridsRef.push_back(g);
  soundManager = SoundManager::instance;
  InputGate::Current().Close();
}

void InputHandler::Update() {
  // Nothing reaches the board while the gate is closed or a panel hides it.
  if (!canControl || !mainCamera || BoardCover::Any()) return;
  if (Input::GetMouseButtonDown(0)) {
    GridData* cell = CellUnderPointer();
    sendOnRelease_ = false;
    if (tapToChain && !selectedGrids.empty()) {
      TapOnChain(cell);
    } else {
      selectedGrids.clear();
      if (cell) {
        selectedGrids.push_back(cell);
        cell->MakeColoredGrid(1);
        if (soundManager) soundManager->PlayCarConnectSound(static_cast<int>(selectedGrids.size()));
      }
    }
    chainAtPress_ = selectedGrids;
    const Vector3 m = Input::mousePosition();
    pressAt_ = {m.x, m.y};
    dragged_ = false;
  } else if (Input::GetMouseButton(0) && !selectedGrids.empty()) {
    // In tap mode a finger resting where it pressed taps; the chain follows it once it starts to drag.
    const Vector3 m = Input::mousePosition();
    dragged_ = dragged_ || (Vector2{m.x, m.y} - pressAt_).Length() > kTapSlop;
    if (tapToChain && !dragged_) return;
    auto hit = Physics::Raycast(mainCamera->ScreenPointToRay(Input::mousePosition()), positionPanelTarget);
    GridData* last = selectedGrids.back().get();
    if (hit && hit->gameObject->CompareTag("InputDetector") && last->collisionSphere) {
      GameObject* probe = last->collisionSphere.get();
      probe->SetPosition(hit->point);
      if (probe->localPosition().Magnitude() > kProbeReach) {
        Vector3 from = last->gameObject()->position();
        Vector3 dir = (hit->point - from).Normalized();
        probe->SetPosition(from + dir * kProbeReach);
      }
    }
  } else if (Input::GetMouseButtonUp(0) && !selectedGrids.empty()) {
    // In tap mode a tap that started or grew the chain leaves it waiting for the next tap; a drag (the
    // chain changed while the finger was down) and a tap on the last car let it go, as a drag's release.
    const bool tapped = tapToChain && selectedGrids == chainAtPress_ && !sendOnRelease_;
    if (!tapped) CheckComboAndMoveCars().Forget();
  }
}

GridData* InputHandler::CellUnderPointer() const {
  auto hit = Physics::Raycast(mainCamera->ScreenPointToRay(Input::mousePosition()), gridTarget);
  if (!hit || !hit->gameObject->CompareTag("Grid")) return nullptr;
  return hit->gameObject->GetComponentInParent<GridData>();
}

bool InputHandler::Linked(const GridData* a, const GridData* b) {
  for (auto& link : a->gridConnections)
    if (link.IsSet())
      for (auto& n : link->connectedGrid)
        if (n.get() == b) return true;
  return false;
}

void InputHandler::TapOnChain(GridData* cell) {
  GridData* last = selectedGrids.back().get();
  if (cell == last) {
    sendOnRelease_ = true;
  } else if (cell && Contains(selectedGrids, cell)) {
    ConnectGrid(cell);  // back to an earlier car, as a finger going back trims the chain
  } else if (cell && Linked(last, cell) && cell->carOnGrid.IsSet() && last->carOnGrid.IsSet() &&
             cell->carOnGrid->carLevel == last->carOnGrid->carLevel) {
    ConnectGrid(cell);
  } else if (!UiEventSystem::PressBeganOverUi()) {
    // Anywhere else lets the chain go as a drag's release would, except that a chain that could drive off
    // is refused rather than sent: a stray tap never spends a move.
    CheckComboAndMoveCars(false).Forget();
  }
}

void InputHandler::ProbeMetCell(GridData* grid) {
  // Taps place the chain themselves; the probes follow only a finger that drags (their meetings can be
  // reported a physics step after a tap moved them).
  if (tapToChain && !dragged_) return;
  ConnectGrid(grid);
}

void InputHandler::ConnectGrid(GridData* grid) {
  // A released chain is fixed: the probes gliding home while its cars leave touch cells on their way.
  if (resolving_ || selectedGrids.empty() || !grid) return;
  auto it = std::find(selectedGrids.begin(), selectedGrids.end(), grid);
  GridData* last = selectedGrids.back().get();
  if (it == selectedGrids.end()) {
    if (!grid->carOnGrid.IsSet() || !last->carOnGrid.IsSet()) return;
    if (grid->carOnGrid->carLevel != last->carOnGrid->carLevel) return;
    if (last->collisionSphere) last->collisionSphere->SetPosition(grid->gameObject()->position());
    selectedGrids.push_back(grid);
    grid->MakeColoredGrid(1);
    TurnCarTowardExitPath();
    if (soundManager) soundManager->PlayCarConnectSound(static_cast<int>(selectedGrids.size()));
    Haptics::Vibrate(HapticPulses::kTick);
    return;
  }
  if (grid == last) return;
  // The finger went back: trim every cell after grid, newest first.
  size_t keep = static_cast<size_t>(it - selectedGrids.begin()) + 1;
  std::vector<Ref<GridData>> copy = selectedGrids;
  for (size_t i = copy.size(); i-- > keep;) {
    selectedGrids.erase(std::find(selectedGrids.begin(), selectedGrids.end(), copy[i]));
    if (soundManager) soundManager->PlayCarConnectSound(static_cast<int>(selectedGrids.size()));
    copy[i]->MakeColoredGrid(0);
  }
  TurnCarTowardExitPath();
}

// Returns the new car without storing it in the cell: the caller must set carOnGrid. The result is
// null when there is no carReference. carLevelAtStart must already hold the wanted level, and
// startZPos shifts just the spawn point, not the car's resting place.
CarMovement* InputHandler::InstantiateCarOnGridAtStart(GridData* grid, float startZPos) {
  if (!carReference) return nullptr;
  GameObject* tmpl = carReference.get();
  Vector3 pos = grid->gameObject()->position() + Vector3{0, 0, startZPos};
  GameObject* clone = world().Instantiate(tmpl, pos, tmpl->rotation(), tmpl->parent());
  CarMovement* car = clone->GetComponent<CarMovement>();
  car->ActiveCar(static_cast<CarMovement::CarsLevel>(grid->carLevelAtStart), grid);
  // Activated last, so the car already has its level, model and cell when it becomes active.
  clone->SetActive(true);
  return car;
}

void InputHandler::ActiveTutorialHand() {
  if (tutorialHandObject) tutorialHandObject->SetActive(true);
}

void InputHandler::OnCompleteTutorialGuide() {
  if (LevelLink* level = LevelLink::Current()) level->SendOffFinished();
}

// ---------------------------------------------------------------------------------------------------------
// Exit routing

void InputHandler::TurnCarTowardExitPath() {
  // Builds routes that end at an exit, with the farthest car first in the list. An exit at the
  // chain's end is preferred, then one at its start, which reverses the list, and then the first
  // one in between, which splits the chain into two arms. Works on a copy of the chain and
  // rebuilds the result from nothing, so it can be called after each change.
  const std::vector<Ref<GridData>> c = selectedGrids;
  const size_t n = c.size();
  firstExitCarSequence = c;
  secondExitCarSequence.clear();
  isSequenceRevesed = false;
  exitTarget.Reset();
  if (n == 0) return;

  if (c[n - 1]->IsExit()) {
    exitTarget = c[n - 1];
  } else {
    std::reverse(firstExitCarSequence.begin(), firstExitCarSequence.end());
    isSequenceRevesed = true;
    if (c[0]->IsExit()) {
      exitTarget = c[0];
    } else {
      isSequenceRevesed = false;
      // With five cells and the exit at index 2, the first arm is c0, c1, c2 and the second is c4,
      // c3, c2. The exit cell ends both arms.
      for (size_t k = 0; k < n; ++k)
        if (c[k]->IsExit()) {
          exitTarget = c[k];
          firstExitCarSequence.assign(c.begin(), c.begin() + static_cast<long>(k) + 1);
          secondExitCarSequence.clear();
          for (size_t i = n; i-- > k;) secondExitCarSequence.push_back(c[i]);
          break;
        }
    }
  }

  DisableAllExitArrows();

  auto turn = [](GridData* cell, Vector3 target) {
    if (cell->carOnGrid.IsSet()) cell->carOnGrid->PrepareCarToMove(target);
  };
  if (!exitTarget.IsSet()) {
    // Without an exit, each car but the last faces its successor in the chain. An empty chain has
    // already returned, so n - 1 cannot wrap, and a single cell gives no turns.
    for (size_t i = n - 1; i-- > 0;) turn(c[i].get(), c[i + 1]->gameObject()->position());
    return;
  }

  GridData* exitCell = exitTarget.get();
  // The arrow appears at three cells, the length from which CheckComboAndMoveCars sends a chain
  // off.
  if (n >= 3) exitCell->ToggleExitArrow(true);
  Vector3 p = exitCell->gameObject()->position();
  // Both points keep the exit cell's position except on the axis that leads out. A right exit at x
  // = 9, z = 18 gives x = 25 and then x = 50, both at z = 18.
  finalPosition1 = p;
  finalPosition2 = p;
  switch (exitCell->gridType) {
    case GridData::GridTypes::UpperExit:
      finalPosition1.z = 30;
      finalPosition2.z = 100;
      break;
    case GridData::GridTypes::LowerExit:
      finalPosition1.z = -30;
      finalPosition2.z = -100;
      break;
    case GridData::GridTypes::RightExit:
      finalPosition1.x = 25;
      finalPosition2.x = 50;
      break;
    case GridData::GridTypes::LeftExit:
      finalPosition1.x = -25;
      finalPosition2.x = -50;
      break;
    default:
      break;
  }

  // Path i is the tail of the sequence from car i's own cell to the exit. For c0, c1, c2 that is
  // path 0 = c0 c1 c2, path 1 = c1 c2 and path 2 = c2. Going backwards and inserting at the front
  // keeps path i lined up with car i, as the send-off indexes both with the same number.
  firstSequencePaths.clear();
  for (size_t i = firstExitCarSequence.size(); i-- > 0;) {
    GridTravelPath path;
    path.gridsPath.assign(firstExitCarSequence.begin() + static_cast<long>(i), firstExitCarSequence.end());
    firstSequencePaths.insert(firstSequencePaths.begin(), path);
    if (path.gridsPath.size() >= 2)
      turn(firstExitCarSequence[i].get(), path.gridsPath[1]->gameObject()->position());
  }
  // The exit's own path has a single cell and so no next one to face; its car looks outwards
  // instead.
  turn(exitCell, finalPosition1);

  secondSequencePaths.clear();
  for (size_t i = secondExitCarSequence.size(); i-- > 0;) {
    GridTravelPath path;
    path.gridsPath.assign(secondExitCarSequence.begin() + static_cast<long>(i), secondExitCarSequence.end());
    GridData* cell = secondExitCarSequence[i].get();
    if (cell->carOnGrid.IsSet() && !cell->carOnGrid->carIsMoving) {
      secondSequencePaths.insert(secondSequencePaths.begin(), path);
      if (path.gridsPath.size() >= 2) turn(cell, path.gridsPath[1]->gameObject()->position());
    }
  }
}

void InputHandler::DisableAllExitArrows() {
  for (auto& g : gridDatas) g->ToggleExitArrow(false);
}

// ---------------------------------------------------------------------------------------------------------
// Chain resolution

Task InputHandler::CheckComboAndMoveCars(bool send) {
  InputGate::Current().Close();
  resolving_ = true;
  const size_t n = selectedGrids.size();
  if (!send) {
    DisableAllExitArrows();
  } else if (n < 3) {
    DisableAllExitArrows();
  } else if (exitTarget.IsSet()) {
    // Send-off.
    Haptics::Vibrate(HapticPulses::kSendOff);
    // The chain the hand showed: its refill keeps a chain open for the player's first free move.
    guidedMove_ = tutorialHandObject && tutorialHandObject->activeSelf();
    if (tutorialHandObject) tutorialHandObject->SetActive(false);
    if (LevelLink* level = LevelLink::Current()) level->ChainSentOff(static_cast<int>(n));
    if (GridData* last = selectedGrids.back().get(); last->connectLine && last->connectLine->lineRenderer)
      last->connectLine->lineRenderer->SetEnabled(false);
    const GridData::GridTypes exitKind = exitTarget->gridType;

    std::vector<Task> drives;
    for (size_t i = firstExitCarSequence.size(); i-- > 0;) {
      CarMovement* car = firstExitCarSequence[i]->carOnGrid.get();
      drives.push_back(car->ExitCar(firstSequencePaths[i].gridsPath, finalPosition1, finalPosition2, i == 0,
                                    true, isSequenceRevesed));
      co_await Delay(50);
    }
    if (soundManager) {
      soundManager->PlayCarHornSound();
      soundManager->PlayCarPeelSound();
    }
    co_await WhenAll(drives);
    Log::Write(std::to_string(secondExitCarSequence.size()) + " _ second car Count");

    drives.clear();
    for (size_t i = secondExitCarSequence.size(); i-- > 0;) {
      CarMovement* car = secondExitCarSequence[i]->carOnGrid.get();
      if (car->carIsMoving) continue;
      drives.push_back(car->ExitCar(secondSequencePaths[i].gridsPath, finalPosition1, finalPosition2, i == 0,
                                    false, false));
      co_await Delay(50);
    }
    co_await WhenAll(drives);

    for (auto& cell : selectedGrids)
      if (cell->carOnGrid.IsSet()) cell->carOnGrid.get()->OnEmptyGrid();  // the departed cars are gone
    for (auto& g : gridDatas) g->MakeColoredGrid(0);
    selectedGrids.clear();

    if (LevelLink* level = LevelLink::Current()) co_await level->GoalsSettled();
    DisableAllExitArrows();
    if (exitKind == GridData::GridTypes::UpperExit) co_await Delay(500);
    co_await FillCars(guidedMove_);
    guidedMove_ = false;
    for (auto& g : gridDatas)
      if (g->carOnGrid.IsSet()) g->carOnGrid->ResetCollidedCars();
    // A level that has ended is not dealt anew under its result.
    if (const LevelLink* level = LevelLink::Current(); !level || level->LevelRunning())
      co_await CheckPossibleMatch();
    OnCompleteTutorialGuide();
  } else if (BoardCoach::instance) {
    BoardCoach::instance->OnChainWithoutExit(static_cast<int>(n));
  }

  // Finish: a refused chain shakes and ends there (the next press starts a new one); after a send-off the
  // chain is already empty.
  std::vector<Task> shakes;
  if (!selectedGrids.empty()) Haptics::Vibrate(HapticPulses::kRefusal);
  for (auto& cell : selectedGrids)
    if (cell->carOnGrid.IsSet()) shakes.push_back(cell->carOnGrid->WrongConnectionImpact());
  if (!selectedGrids.empty()) {
    selectedGrids.clear();
    TurnCarTowardExitPath();  // a send-off keeps the routes it drove, for the state to show
  }
  co_await WhenAll(std::move(shakes));
  for (auto& g : gridDatas) g->MakeColoredGrid(0);
  resolving_ = false;
  if (LevelLink* level = LevelLink::Current(); level && level->LevelRunning()) InputGate::Current().Open();
}

// ---------------------------------------------------------------------------------------------------------
// Refill and the dead-board check

void InputHandler::PlayClouds(const char* clip) {
  if (LevelLink* level = LevelLink::Current()) level->PlayClouds(clip);
}

Task InputHandler::FillCars(bool keepChainOpen) {
  if (keepChainOpen) refillLevels_ = DrawRefill(true);
  std::vector<Task> columns;
  for (size_t c = 0; c < gridsByColumn.size(); ++c)
    columns.push_back(MoveAndFillCarsByColumn(static_cast<int>(c)));
  co_await WhenAll(std::move(columns));
  refillLevels_.clear();
}

std::vector<std::vector<int>> InputHandler::DrawRefill(bool keepChainOpen) {
  constexpr int kTries = 200;
  const std::vector<ChainSearch::Cell> now = ChainSearch::Look(*this);
  std::unordered_map<const GridData*, int> indexOf;
  for (size_t i = 0; i < gridDatas.size(); ++i) indexOf[gridDatas[i].get()] = static_cast<int>(i);
  std::vector<std::vector<int>> plan;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // The board once the refill is done: each column's cars slide to its far end, new ones fill the rest.
    std::vector<ChainSearch::Cell> after = now;
    plan.assign(gridsByColumn.size(), {});
    for (size_t c = 0; c < gridsByColumn.size(); ++c) {
      const std::vector<Ref<GridData>>& g = gridsByColumn[c].grids;
      std::vector<int> staying;
      for (const Ref<GridData>& cell : g)
        if (cell->carOnGrid.IsSet()) staying.push_back(static_cast<int>(cell->carOnGrid->carLevel));
      for (size_t i = 0; i < g.size(); ++i) {
        int level = 0;
        if (i < staying.size()) {
          level = staying[i];
        } else {
          level = Random::Range(1, 6);
          plan[c].push_back(level);
        }
        if (auto it = indexOf.find(g[i].get()); it != indexOf.end()) after[it->second].level = level;
      }
    }
    if (!keepChainOpen || !ChainSearch::ChooseChain(after, {}).empty()) break;
  }
  return plan;
}

Task InputHandler::MoveAndFillCarsByColumn(int columnIndex) {
  // The column's list is copied: this task spans frames.
  std::vector<Ref<GridData>> g = gridsByColumn[columnIndex].grids;
  const size_t m = g.size();
  std::vector<Task> drives;
  for (size_t i = 0; i < m; ++i) {
    if (g[i]->carOnGrid.IsSet()) continue;
    GridData* found = nullptr;
    for (size_t j = i + 1; j < m; ++j)
      if (g[j]->carOnGrid.IsSet()) {
        found = g[j].get();
        break;
      }
    if (found) {
      CarMovement* car = found->carOnGrid.get();
      found->carOnGrid.Reset();
      g[i]->carOnGrid = car;
      drives.push_back(car->MoveCarOnOtherGrid(g[i].get(), false));
    } else {
      std::vector<int>* planned = static_cast<size_t>(columnIndex) < refillLevels_.size()
                                      ? &refillLevels_[static_cast<size_t>(columnIndex)]
                                      : nullptr;
      if (planned && !planned->empty()) {
        g[i]->carLevelAtStart = planned->front();
        planned->erase(planned->begin());
      } else {
        g[i]->carLevelAtStart = Random::Range(1, 6);
      }
      CarMovement* car = InstantiateCarOnGridAtStart(g[i].get(), 60);
      g[i]->carOnGrid = car;
      drives.push_back(car->MoveCarOnOtherGrid(g[i].get(), true));
      co_await Yield();
    }
  }
  co_await WhenAll(std::move(drives));
}

Task InputHandler::ShuffleBoard() {
  if (!InputGate::Current().IsOpen() || resolving_) co_return;
  InputGate::Current().Close();
  resolving_ = true;
  dealNotice = kBoosterNotice;
  Log::Write("Shuffle booster: the board is dealt anew");
  co_await CheckPossibleMatch(true);
  if (!IsAlive()) co_return;
  dealNotice = kShuffleNotice;
  resolving_ = false;
  if (LevelLink* level = LevelLink::Current(); level && level->LevelRunning()) InputGate::Current().Open();
}

Task InputHandler::CheckPossibleMatch(bool forceDeal) {
  co_await Delay(10);
  if (!IsAlive()) co_return;  // the board went while the check waited
  std::vector<Task> shuffles;
  bool shuffled = false;
  bool dealt = false;
  for (int pass = 0;; ++pass) {
    if (FindMatchingExit() && !(forceDeal && pass == 0)) {
      if (!shuffled) co_return;
      co_await Delay(static_cast<int>(std::lround(cloudCoverSeconds * 1000)));
      if (!IsAlive()) co_return;
      for (auto& g : gridDatas)
        if (g->carOnGrid.IsSet()) shuffles.push_back(g->carOnGrid->ShuffleCarToOtherGrid());
      co_await WhenAll(std::move(shuffles));
      PlayClouds(CloudClip(false));
      co_return;
    }
    if (!shuffled) {
      if (!forceDeal) Log::Write(kShuffleNotice);
      PlayClouds(CloudClip(true));
    }
    if (pass >= kMaxShufflePasses) {
      // No arrangement found in many passes (the board may not allow one at all): make a move certain.
      // The deal is made once; should even that not give a match, the check ends rather than loop.
      shuffled = true;
      if (!dealt && DealGuaranteedMove()) {
        dealt = true;
        continue;
      }
      // Nothing can be dealt: let the cars settle where they are and go on without a move.
      for (auto& g : gridDatas)
        if (g->carOnGrid.IsSet()) shuffles.push_back(g->carOnGrid->ShuffleCarToOtherGrid());
      co_await WhenAll(std::move(shuffles));
      PlayClouds(CloudClip(false));
      co_return;
    }
    // Deal the cars anew: cells sorted by a random key (stable), cars in board order.
    RandomGenerator rng = Random::Fresh();
    std::vector<std::pair<uint32_t, GridData*>> keyed;
    for (auto& g : gridDatas) keyed.emplace_back(rng.NextU32() >> 1, g.get());
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<CarMovement*> cars;
    for (auto& g : gridDatas) cars.push_back(g->carOnGrid.get());
    for (size_t i = 0; i < cars.size() && i < keyed.size(); ++i)
      if (cars[i]) cars[i]->ChangeGrid(keyed[i].second);
    shuffled = true;
  }
}

GridData* InputHandler::FindMatchingExit() {
  // Cleared once per pass, not per exit: the list carries over so that two exits in one group do
  // not have it walked twice.
  checkedExitGrids.clear();
  for (auto& exitCell : exitGridsRef)
    if (exitCell->IsMatchAtThisExit(this) >= 3) return exitCell.get();
  return nullptr;
}

bool InputHandler::DealGuaranteedMove() {
  // Three linked cells at an exit: the exit, a neighbour, and a neighbour of either.
  for (auto& exitCell : exitGridsRef) {
    // The group doubles as the queue of a breadth-first search. An exit with a single neighbour
    // adds that one at k = 0 and finds the third cell from it at k = 1.
    std::vector<GridData*> group{exitCell.get()};
    for (size_t k = 0; k < group.size() && group.size() < 3; ++k)
      for (auto& link : group[k]->gridConnections) {
        if (!link.IsSet()) continue;
        for (auto& other : link->connectedGrid) {
          if (!other || std::find(group.begin(), group.end(), other.get()) != group.end()) continue;
          group.push_back(other.get());
          if (group.size() == 3) break;
        }
        if (group.size() == 3) break;
      }
    if (group.size() < 3) continue;
    // The exit's car sets the level and the other two are changed to it, so their group counts at
    // least three at this exit.
    CarMovement::CarsLevel level = exitCell->carOnGrid->carLevel;
    for (GridData* g : group)
      if (g->carOnGrid.IsSet() && g->carOnGrid->carLevel != level) g->carOnGrid->SetLevel(level);
    Log::Write("No move found after " + std::to_string(kMaxShufflePasses) +
               " shuffles: dealt a guaranteed move at an exit");
    return true;
  }
  Log::Write("No move is possible on this board: it has no three linked cells at an exit");
  return false;
}

}  // namespace cc
