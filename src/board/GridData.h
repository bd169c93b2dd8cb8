// GridData: one board cell. Holds at most one car, tints its floor while it is part of the chain, owns one
// segment of the selection line, shows an arrow when it is the exit of a chain, and measures the group of
// same-level cars reachable from it through the neighbour links.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "render/Renderers.h"

namespace cc {

class CarMovement;
class InputHandler;
class ConnectLine;
class GridConnection;

class GridData final : public Behaviour<GridData> {
 public:
  enum class GridTypes { Normal = 0, UpperExit = 1, LowerExit = 2, RightExit = 3, LeftExit = 4 };

  GridTypes gridType = GridTypes::Normal;
  Ref<CarMovement> carOnGrid;
  int carLevelAtStart = 0;  // a CarMovement::CarsLevel value
  Ref<SpriteRenderer> spriteRenderer;
  std::vector<Color> gridIndicationColors;
  Ref<GameObject> collisionSphere;
  Ref<GameObject> initLinePoint;
  Ref<InputHandler> inputHandler;
  Ref<ConnectLine> connectLine;
  std::vector<Color32> carColors;
  std::vector<Ref<GameObject>> arrowObjs;
  std::vector<Ref<GridConnection>> gridConnections;
  std::vector<Ref<GridData>> checkedGridForMatch;

  // Current indication index (0 rest, 1 in the chain); for the automation state.
  int indication() const { return indication_; }
  bool IsExit() const { return gridType != GridTypes::Normal; }

  void Start() override;

  void MakeColoredGrid(int colorIndex);
  void ToggleExitArrow(bool active);
  int IsMatchAtThisExit(InputHandler* handler);
  void FindCarConnection(GridData* origin, InputHandler* handler);
  void MoveLineEndPointWithLastCar(bool moveStaatPoint);
  void EmptyGrid();

 private:
  int indication_ = 0;
};

}  // namespace cc
