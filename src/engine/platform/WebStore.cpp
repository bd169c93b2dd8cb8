#include "platform/WebStore.h"

#include <climits>

#include "base/Log.h"

namespace cc {

namespace {
// Text from outside may not be valid UTF-8; dumping it must not fail.
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;

bool FitsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<unsigned long long>() <= INT_MAX;
  return value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
}
}  // namespace

WebStore::WebStore(std::unique_ptr<WebStorageBackend> backend, std::function<void()> onRefused)
    : backend_(std::move(backend)), onRefused_(std::move(onRefused)) {
  // Read first, whatever the probe says: a full storage refuses the probe's write but still holds the
  // saved progress (and storage that is turned off reads as empty).
  LoadItems();
  if (!backend_->Probe()) Refuse("the browser refuses to store data for this page (is its storage full?)");
}

void WebStore::LoadItems() {
  const std::string prefix = kPrefix;
  for (const auto& [item, text] : backend_->Items(prefix)) {
    if (item.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string key = item.substr(prefix.size());
    // Parsed without exceptions: the text comes from outside the program.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (FitsInt(value)) {
      Load(key, value.get<int>());
    } else if (value.is_string()) {
      Load(key, value.get<std::string>());
    } else {
      // Left untouched in storage: nothing saved is lost unless the game writes this key again.
      Log::Write("Settings store: localStorage item \"" + item + "\" holds " +
                 nlohmann::json(text).dump(-1, ' ', false, kReplace) +
                 ", which is not an int or a string; ignored");
    }
  }
}

void WebStore::Refuse(const std::string& why) {
  persistent_ = false;
  Log::Write("Settings store: " + why + "; progress will not be kept after this page is closed");
  if (onRefused_) onRefused_();
}

void WebStore::Persist(const std::string& key, const SettingValue& value) {
  const std::string text =
      std::visit([](const auto& v) { return nlohmann::json(v).dump(-1, ' ', false, kReplace); }, value);
  if (persistent_ && !backend_->SetItem(kPrefix + key, text)) {
    Refuse("the browser refused to save \"" + key + "\"");
  }
}

}  // namespace cc
