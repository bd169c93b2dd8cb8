#include "automation/GameAutomation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "audio/AudioEngine.h"
#include "automation/Automation.h"
#include "base/Log.h"
#include "base/VardoSDK.h"
#include "core/World.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
// How many of the most recent log lines, analytics events and sound plays the state shows.
constexpr size_t kStateRecords = 100;

double Round6(double v) { return std::round(v * 1e6) / 1e6; }
}  // namespace

void RegisterGameAutomation(Runtime& runtime) {
  Automation::AddStateWriter([&runtime](nlohmann::json& s) {
    const World& world = runtime.world();
    s["frame"] = world.time().frameCount;
    s["time"] = Round6(world.time().time);
    s["objects"] = world.ObjectCount();
    // The most recent records and running totals: the state stays small however long the session runs.
    const std::vector<std::string>& lines = Log::Lines();
    s["log"] = std::vector<std::string>(lines.end() - std::min(lines.size(), kStateRecords), lines.end());
    s["settings"] = SettingsStore::Current().ToJson();
    s["analytics"] = VardoSDK::EventsJson(kStateRecords);
    s["sounds"] = runtime.audio().SoundsJson(kStateRecords);
    s["totals"] = {{"log", Log::Total()},
                   {"analytics", VardoSDK::EventsByStatus()},
                   {"sounds", runtime.audio().PlaysByClip()}};
  });
  Automation::AddCondition("log", [](const std::string& text) { return Log::Contains(text); });
  RegisterBoardAutomation();
  RegisterLevelAutomation();
  RegisterTutorialAutomation();
  RegisterMetaAutomation();
}

}  // namespace cc
