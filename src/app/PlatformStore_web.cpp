#include "app/PlatformStore.h"
#include "app/WebBridge.h"
#include "platform/WebStore.h"

namespace cc {

// Progress lives in the browser's localStorage. When the browser refuses it the game plays on in memory and
// the page tells the player, once, that nothing will be kept.
std::unique_ptr<SettingsStore> OpenPlatformStore(const Options&) {
  return OpenBrowserStore([] { WebBridge::NotifyPage("storage-refused"); });
}

// The page has no folder for the analytics log.
std::string AnalyticsDir(const Options&) { return ""; }

}  // namespace cc
