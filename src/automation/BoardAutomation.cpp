// The board's part of the automation interface: its state, its conditions and where its cells are on screen.
#include <nlohmann/json.hpp>

#include "automation/Automation.h"
#include "automation/GameAutomation.h"
#include "base/Input.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "core/Camera.h"
#include "core/World.h"
#include "level/GameManager.h"

namespace cc {

namespace {
using nlohmann::json;

json Vec(Vector3 v) { return json::array({v.x, v.y, v.z}); }

// The enum value is the index into the table, so the names must stay in the order of GridTypes,
// and a new enumerator needs its name here.
const char* GridTypeName(GridData::GridTypes t) {
  static const char* kNames[] = {"Normal", "UpperExit", "LowerExit", "RightExit", "LeftExit"};
  return kNames[static_cast<int>(t)];
}

// Indexed by enum value like GridTypeName. The "state" condition compares against these strings
// too, so renaming one changes what scripts must pass.
const char* GameStateName(GameManager::GameState s) {
  static const char* kNames[] = {"HomeScreen", "Running", "LevelComplete", "GameOver"};
  return kNames[static_cast<int>(s)];
}

int IndexOf(const InputHandler* h, const GridData* g) {
  for (size_t i = 0; i < h->gridDatas.size(); ++i)
    if (h->gridDatas[i].get() == g) return static_cast<int>(i);
  return -1;
}

// Keeps the order and length of the input: a cell that is not in gridDatas appears as -1 instead
// of being dropped.
json IndexList(const InputHandler* h, const std::vector<Ref<GridData>>& cells) {
  json out = json::array();
  for (auto& c : cells) out.push_back(IndexOf(h, c.get()));
  return out;
}

// Top-left pixel position of a world point on the main camera.
std::optional<Vector2> ScreenOf(Vector3 p) {
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vector3 s = cam->WorldToScreenPoint(p);
  // Flips y from bottom-up to top-down: on a screen 720 pixels high, a camera y of 700 becomes 20.
  return Vector2{s.x, static_cast<float>(Screen::height()) - s.y};
}

// A car counts as moving while it drives (refill, exit run) and also while it is away from its own cell:
// the dead-board shuffle slides cars to their new cells without flagging them.
bool AnyCarMoving(const InputHandler* h) {
  constexpr float kAtRest = 0.05f;
  for (auto& g : h->gridDatas) {
    // An empty cell does not count as movement, so a board with gaps can still be at rest.
    if (!g->carOnGrid.IsSet()) continue;
    const CarMovement* car = g->carOnGrid.get();
    if (car->carIsMoving || car->isMovingAway) return true;
    if (Vector3::Distance(car->gameObject()->position(), g->gameObject()->position()) > kAtRest) return true;
  }
  return false;
}

// Walks the world's objects rather than the cells, so a car that no cell refers to is counted as
// well.
int CountCarObjects() {
  int n = 0;
  for (GameObject* root : world().RootObjects())
    for (CarMovement* c : root->GetComponentsInChildren<CarMovement>(true))
      if (c->gameObject()->activeSelf()) ++n;
  return n;
}

// Spark clones of car bumps alive now (they remove themselves; a growing number is a leak).
int CountSparkObjects() {
  int n = 0;
  for (GameObject* root : world().RootObjects())
    if (root->name() == "Sparks(Clone)") ++n;
  return n;
}

// The gate and the game state are written before the board is looked up, so they are reported even
// without a board; every key after the early return is then absent.
void WriteBoard(json& s) {
  s["canControl"] = InputGate::Current().IsOpen();
  if (GameManager* gm = GameManager::instance) s["gameState"] = GameStateName(gm->gameState);
  InputHandler* h = InputHandler::instance;
  if (!h) return;
  json cells = json::array();
  for (size_t i = 0; i < h->gridDatas.size(); ++i) {
    GridData* g = h->gridDatas[i].get();
    json cell = {{"index", i},
                 {"gridType", GridTypeName(g->gridType)},
                 {"position", Vec(g->gameObject()->position())},
                 {"indication", g->indication()}};
    // Without a main camera the "screen" key is left out, so readers must not rely on it.
    if (auto p = ScreenOf(g->gameObject()->position())) cell["screen"] = {p->x, p->y};
    json neighbours = json::array();
    for (auto& link : g->gridConnections)
      if (link.IsSet())
        for (auto& n : link->connectedGrid) {
          int k = IndexOf(h, n.get());
          // Several links can lead to the same cell, so each index is listed once: 4, 7, 4 becomes
          // [4, 7]. Cells outside gridDatas are skipped.
          if (k >= 0 && std::find(neighbours.begin(), neighbours.end(), k) == neighbours.end())
            neighbours.push_back(k);
        }
    cell["neighbours"] = neighbours;
    if (g->carOnGrid.IsSet()) {
      // The cell points to its car and the car points back through referenceGrid;
      // referenceGridIsThisCell tells whether the two agree.
      CarMovement* car = g->carOnGrid.get();
      cell["car"] = {{"carLevel", static_cast<int>(car->carLevel)},
                     {"carIsMoving", car->carIsMoving},
                     {"bumping", car->bumping()},
                     {"isMovingAway", car->isMovingAway},
                     {"position", Vec(car->gameObject()->position())},
                     {"referenceGridIsThisCell", car->referenceGrid.get() == g}};
    } else {
      cell["car"] = nullptr;
    }
    cells.push_back(cell);
  }
  s["cells"] = cells;
  json columns = json::array();
  for (auto& col : h->gridsByColumn) columns.push_back(IndexList(h, col.grids));
  s["columns"] = columns;
  s["selectedGrids"] = IndexList(h, h->selectedGrids);
  // An exitTarget of -1 means either that none is set or that it is not among the board's cells.
  s["routing"] = {{"exitTarget", h->exitTarget.IsSet() ? IndexOf(h, h->exitTarget.get()) : -1},
                  {"firstExitCarSequence", IndexList(h, h->firstExitCarSequence)},
                  {"secondExitCarSequence", IndexList(h, h->secondExitCarSequence)},
                  {"isSequenceRevesed", h->isSequenceRevesed},
                  {"finalPosition1", Vec(h->finalPosition1)},
                  {"finalPosition2", Vec(h->finalPosition2)}};
  s["carObjects"] = CountCarObjects();
  s["sparkObjects"] = CountSparkObjects();
}
}  // namespace

// The callbacks look up the board and game manager each time they run, so this may be called
// before either exists. Automation::Clear() drops these registrations, and they then have to be
// made again.
void RegisterBoardAutomation() {
  Automation::AddStateWriter(WriteBoard);
  // Both hold only while a board exists and its gate is open.
  Automation::AddCondition("control", [](const std::string&) {
    InputHandler* h = InputHandler::instance;
    return InputHandler::canControl && h && h->started();
  });
  // Stricter than "control": with the gate open and one car still 0.2 units from its cell,
  // "control" holds but "idle" does not.
  Automation::AddCondition("idle", [](const std::string&) {
    InputHandler* h = InputHandler::instance;
    return InputHandler::canControl && h && h->started() && !h->resolving() && !AnyCarMoving(h);
  });
  // Needs an exact, case-sensitive name, as in state=Running. A bare "state" passes an empty
  // argument, which matches no name.
  Automation::AddCondition("state", [](const std::string& name) {
    GameManager* gm = GameManager::instance;
    return gm && name == GameStateName(gm->gameState);
  });
  // Takes the same index that the state reports for each cell. An index out of range, a missing
  // board or a missing camera gives nullopt.
  Automation::SetCellLocator([](int index) -> std::optional<Vector2> {
    InputHandler* h = InputHandler::instance;
    if (!h || index < 0 || index >= static_cast<int>(h->gridDatas.size())) return std::nullopt;
    return ScreenOf(h->gridDatas[index]->gameObject()->position());
  });
}

}  // namespace cc
