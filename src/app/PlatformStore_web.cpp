#include "app/PlatformStore.h"

namespace cc {

std::unique_ptr<SettingsStore> OpenPlatformStore(const Options&) { return std::make_unique<MemoryStore>(); }
std::string AnalyticsDir(const Options&) { return ""; }

}  // namespace cc
