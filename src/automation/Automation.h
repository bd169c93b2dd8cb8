// Automation: the state object, the `until` conditions and the named controls that scripts, tests and the
// web page's window.carchain see. Each part of the game registers what it exposes at start-up.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"

namespace cc::Automation {

// Adds its section(s) to the state object.
using StateWriter = std::function<void(nlohmann::json&)>;
void AddStateWriter(StateWriter writer);

// A condition for `until`: NAME or NAME=ARG; returns whether it holds now.
using Condition = std::function<bool(const std::string& arg)>;
void AddCondition(const std::string& name, Condition condition);
// nullopt when the condition's name is unknown.
std::optional<bool> Evaluate(const std::string& condition);
bool IsKnownCondition(const std::string& condition);

struct Control {
  std::string name;
  Vector2 screen;  // top-left pixels
  Vector2 size;    // the pressable area in screen pixels, where the control knows it
  bool visible = false;
  bool interactable = false;
};
using ControlLister = std::function<void(std::vector<Control>&)>;
void AddControlLister(ControlLister lister);
std::vector<Control> Controls();

// Screen point (top-left pixels) of a board cell by index, where the game has a board.
using CellLocator = std::function<std::optional<Vector2>(int index)>;
void SetCellLocator(CellLocator locator);
std::optional<Vector2> CellScreenPoint(int index);

nlohmann::json State();
void Clear();

}  // namespace cc::Automation
