#include "automation/GameAutomation.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "audio/AudioEngine.h"
#include "automation/Automation.h"
#include "core/Log.h"
#include "core/VardoSDK.h"
#include "core/World.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
double Round6(double v) { return std::round(v * 1e6) / 1e6; }
}  // namespace

void RegisterGameAutomation(Runtime& runtime) {
  Automation::AddStateWriter([&runtime](nlohmann::json& s) {
    const World& world = runtime.world();
    s["frame"] = world.time().frameCount;
    s["time"] = Round6(world.time().time);
    s["objects"] = world.ObjectCount();
    s["log"] = Log::Lines();
    s["settings"] = SettingsStore::Current().ToJson();
    s["analytics"] = VardoSDK::EventsJson();
    s["sounds"] = runtime.audio().SoundsJson();
  });
  Automation::AddCondition("log", [](const std::string& text) { return Log::Contains(text); });
  RegisterBoardAutomation();
  RegisterLevelAutomation();
  RegisterTutorialAutomation();
  RegisterMetaAutomation();
}

}  // namespace cc
