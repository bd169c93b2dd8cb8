// Opens the settings store the platform keeps progress in (a file on the desktop, localStorage on the web).
#pragma once

#include <memory>

#include "app/Options.h"
#include "store/SettingsStore.h"

namespace cc {

std::unique_ptr<SettingsStore> OpenPlatformStore(const Options& options);
// Where the analytics log is written ("" for none).
std::string AnalyticsDir(const Options& options);

}  // namespace cc
