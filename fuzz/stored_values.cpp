// The parsers of stored values: localStorage items read back by the web store (any key and text, split at the
// first newline) and --set items. Whatever was stored, the store opens; a key it refuses is never held.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "platform/WebStore.h"
#include "store/SettingsStore.h"

namespace {
class OneItem final : public cc::WebStorageBackend {
 public:
  OneItem(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}
  bool Probe() override { return true; }
  std::vector<std::pair<std::string, std::string>> Items(const std::string&) override {
    return {{key_, value_}};
  }
  bool SetItem(const std::string&, const std::string&) override { return true; }

 private:
  std::string key_, value_;
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cc::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string item = std::string(cc::WebStore::kPrefix) + input.substr(0, newline);
  const std::string value = newline == std::string::npos ? "" : input.substr(newline + 1);
  cc::WebStore store(std::make_unique<OneItem>(item, value), nullptr);
  const nlohmann::json held = store.ToJson();
  for (const auto& [key, v] : held.items())
    if (!cc::KeyProblem(key).empty()) __builtin_trap();
  std::string error;
  if (auto item = cc::ParseSetItem(input, &error); item && !cc::KeyProblem(item->key).empty())
    __builtin_trap();
  cc::Log::Clear();
  return 0;
}
