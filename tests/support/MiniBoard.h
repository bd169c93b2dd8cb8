// A small hand-built board for rules that need a particular layout: cells given as rows of tokens, each
// linked to the cells beside it, each holding a car, under a board controller, on the game's runtime. No
// level scene and no colliders: the links are filled in directly, and the chain is driven through
// InputHandler::ConnectGrid.
//
// A token is a level digit, optionally preceded by the exit kind: "2" a Normal cell with a car of level 2,
// "U1" an upper exit with a level 1 car (U, D, R, L), "." no cell. Cells are numbered in reading order,
// skipping "."; row r, column c stands at x = 9c, z = -9r.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "core/World.h"
#include "runtime/Runtime.h"
#include "support/InputGateForTests.h"

namespace cc::test {

class MiniBoard {
 public:
  static constexpr float kDt = 1.0f / 120.0f;
  static constexpr float kSpacing = 9.0f;

  explicit MiniBoard(const std::vector<std::string>& rows) {
    Log::SetQuiet(true);
    Log::Clear();
    runtime_ = std::make_unique<Runtime>();
    world_ = &runtime_->world();

    handler_ = world_->CreateObject("Board")->AddComponent<InputHandler>();
    std::vector<std::vector<int>> at;
    for (size_t r = 0; r < rows.size(); ++r) {
      std::istringstream in(rows[r]);
      std::string token;
      std::vector<int> line;
      for (int c = 0; in >> token; ++c) {
        if (token == ".") {
          line.push_back(-1);
          continue;
        }
        line.push_back(static_cast<int>(cells_.size()));
        AddCell(token, {kSpacing * static_cast<float>(c), 0, -kSpacing * static_cast<float>(r)});
      }
      at.push_back(line);
    }
    // First frame: every component starts (links start out empty), then the links are filled.
    runtime_->Step(kDt);
    auto link = [&](int a, int b) {
      if (a >= 0 && b >= 0) cells_[a]->gridConnections[0]->connectedGrid.push_back(cells_[b]);
    };
    for (size_t r = 0; r < at.size(); ++r)
      for (size_t c = 0; c < at[r].size(); ++c) {
        const int self = at[r][c];
        if (self < 0) continue;
        if (r > 0 && c < at[r - 1].size()) link(self, at[r - 1][c]);
        if (c > 0) link(self, at[r][c - 1]);
        if (c + 1 < at[r].size()) link(self, at[r][c + 1]);
        if (r + 1 < at.size() && c < at[r + 1].size()) link(self, at[r + 1][c]);
      }
  }

  ~MiniBoard() {
    runtime_.reset();
    Log::SetQuiet(false);
  }

  MiniBoard(const MiniBoard&) = delete;
  MiniBoard& operator=(const MiniBoard&) = delete;

  World& world() { return *world_; }
  InputHandler& board() { return *handler_; }
  GridData* Cell(int i) { return cells_[i]; }
  CarMovement* Car(int i) { return cells_[i]->carOnGrid.get(); }
  int CellCount() const { return static_cast<int>(cells_.size()); }
  int IndexOf(const GridData* g) const {
    for (size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i] == g) return static_cast<int>(i);
    return -1;
  }
  std::vector<int> Indices(const std::vector<Ref<GridData>>& list) const {
    std::vector<int> out;
    for (auto& g : list) out.push_back(IndexOf(g.get()));
    return out;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->Step(kDt);
  }

  // Draws a chain the way the pointer does: the press makes the first cell the chain, the probe then meets
  // each further cell's centre. A press lands only through an open gate (a closed one drops the chain).
  void Draw(const std::vector<int>& chain) {
    InputGateForTests::Set(true);
    handler_->selectedGrids.clear();
    handler_->selectedGrids.push_back(cells_[chain[0]]);
    cells_[chain[0]]->MakeColoredGrid(1);
    for (size_t i = 1; i < chain.size(); ++i) handler_->ConnectGrid(cells_[chain[i]]);
  }
  void TouchAgain(int cell) { handler_->ConnectGrid(cells_[cell]); }

  // Cells whose exit arrow shows.
  std::vector<int> ArrowsShown() const {
    std::vector<int> out;
    for (size_t i = 0; i < cells_.size(); ++i)
      for (auto& a : cells_[i]->arrowObjs)
        if (a->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

 private:
  void AddCell(const std::string& token, Vector3 pos) {
    GridData::GridTypes kind = GridData::GridTypes::Normal;
    switch (token[0]) {
      case 'U':
        kind = GridData::GridTypes::UpperExit;
        break;
      case 'D':
        kind = GridData::GridTypes::LowerExit;
        break;
      case 'R':
        kind = GridData::GridTypes::RightExit;
        break;
      case 'L':
        kind = GridData::GridTypes::LeftExit;
        break;
      default:
        break;
    }
    const int level = token.back() - '0';
    const std::string name = "Cell_" + std::to_string(cells_.size());
    GameObject* o = world_->CreateObject(name);
    o->SetPosition(pos);
    auto* g = o->AddComponent<GridData>();
    g->gridType = kind;
    g->collisionSphere = world_->CreateObject("Probe", o);
    g->initLinePoint = world_->CreateObject("LineStart", o);
    for (int a = 0; a < 4; ++a) {
      GameObject* arrow = world_->CreateObject("Arrow_" + std::to_string(a), o);
      arrow->SetActive(false);
      g->arrowObjs.push_back(arrow);
    }
    auto* link = world_->CreateObject("Link", o)->AddComponent<GridConnection>();
    link->parentGridData = g;
    g->gridConnections.push_back(link);

    GameObject* carObj = world_->CreateObject(name + "_Car");
    carObj->SetPosition(pos);
    auto* car = carObj->AddComponent<CarMovement>();
    car->carLevel = static_cast<CarMovement::CarsLevel>(level);
    car->referenceGrid = g;
    car->startPosition = pos;
    car->startRotation = Quaternion::Identity();
    g->carOnGrid = car;

    handler_->gridDatas.push_back(g);
    cells_.push_back(g);
  }

  std::unique_ptr<Runtime> runtime_;
  World* world_ = nullptr;
  InputHandler* handler_ = nullptr;
  std::vector<GridData*> cells_;
};

}  // namespace cc::test
