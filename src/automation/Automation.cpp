/*
 * Keeps one registry of callbacks for the whole process and answers each query by running them on
 * the spot, so nothing reported is cached. Writers, listers and conditions come in through the Add
 * functions; State() passes one shared JSON object through the writers in the order they were
 * added, then appends the controls.
 */
#include "automation/Automation.h"

#include <map>

namespace cc::Automation {

namespace {
struct Registry {
  std::vector<StateWriter> writers;
  std::map<std::string, Condition> conditions;
  std::vector<ControlLister> controls;
  CellLocator cellLocator;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

void AddStateWriter(StateWriter writer) { R().writers.push_back(std::move(writer)); }
void AddCondition(const std::string& name, Condition condition) {
  R().conditions[name] = std::move(condition);
}

// Splits at the first '=' only: "a=b=c" gives name "a" and argument "b=c". Without '=' the
// argument is empty.
static std::pair<std::string, std::string> SplitCondition(const std::string& c) {
  auto eq = c.find('=');
  if (eq == std::string::npos) return {c, ""};
  return {c.substr(0, eq), c.substr(eq + 1)};
}

bool IsKnownCondition(const std::string& condition) {
  return R().conditions.count(SplitCondition(condition).first) > 0;
}

std::optional<bool> Evaluate(const std::string& condition) {
  auto [name, arg] = SplitCondition(condition);
  auto it = R().conditions.find(name);
  if (it == R().conditions.end()) return std::nullopt;
  return it->second(arg);
}

void AddControlLister(ControlLister lister) { R().controls.push_back(std::move(lister)); }
std::vector<Control> Controls() {
  std::vector<Control> out;
  for (auto& l : R().controls) l(out);
  return out;
}

void SetCellLocator(CellLocator locator) { R().cellLocator = std::move(locator); }
std::optional<Vector2> CellScreenPoint(int index) {
  if (!R().cellLocator) return std::nullopt;
  return R().cellLocator(index);
}

nlohmann::json State() {
  nlohmann::json s = nlohmann::json::object();
  for (auto& w : R().writers) w(s);
  nlohmann::json controls = nlohmann::json::array();
  for (auto& c : Controls()) {
    controls.push_back({{"name", c.name},
                        {"screen", {c.screen.x, c.screen.y}},
                        {"visible", c.visible},
                        {"interactable", c.interactable}});
    if (c.size.x > 0) controls.back()["size"] = {c.size.x, c.size.y};
  }
  // Tests for listers, not for controls, so a registered lister with nothing to list still yields
  // an empty array. This runs after the writers and replaces a "controls" key one of them wrote.
  if (!R().controls.empty()) s["controls"] = controls;
  return s;
}

void Clear() { R() = Registry{}; }

}  // namespace cc::Automation
