/*
 * Opens the desktop store and names the analytics folder, both from the same three options.
 */
#include "app/PlatformStore.h"
#include "platform/SqliteStore.h"

namespace cc {

namespace {
// Filled by position, so the order must follow StoreOptions' members.
StoreOptions ToStoreOptions(const Options& o) { return StoreOptions{o.fresh, o.storePath, o.dataDir}; }
}  // namespace

std::unique_ptr<SettingsStore> OpenPlatformStore(const Options& options) {
  return OpenSettingsStore(ToStoreOptions(options));
}

std::string AnalyticsDir(const Options& options) { return DataDirFor(ToStoreOptions(options)); }

}  // namespace cc
