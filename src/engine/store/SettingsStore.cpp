/*
 * Holds settings as int-or-string values in a map and funnels writes through one path. Both
 * setters call Put, which checks the key, updates the map and then hands the stored value to the
 * backend's Persist; Load fills the map without that last step. ApplySetItems parses all its items
 * before it writes through the same setters.
 */
#include "store/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/Log.h"

namespace cc {

namespace {
std::unique_ptr<SettingsStore>& CurrentSlot() {
  // Built on first use, so it also works during static initialisation; SetCurrent keeps the
  // pointer from becoming null.
  static std::unique_ptr<SettingsStore> store = std::make_unique<MemoryStore>();
  return store;
}

bool IsDecimalInteger(const std::string& s) {
  size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  // Refuses the empty string and a lone sign: for "-", i and the size are both 1.
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
}  // namespace

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { Put(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

std::string KeyProblem(const std::string& key) {
  if (key.empty()) return "the key is empty";
  for (const char c : key) {
    // As a signed char, UTF-8 bytes from 0x80 up would be negative and pass for control characters
    // below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f)
      return "the key " + nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
             " holds a control character";
  }
  return "";
}

void SettingsStore::Put(const std::string& key, SettingValue value) {
  if (std::string problem = KeyProblem(key); !problem.empty()) {
    Log::Write("Settings store: not written, " + problem);
    return;
  }
  auto& slot = values_[key];
  slot = std::move(value);
  Persist(key, slot);
}

void SettingsStore::Load(const std::string& key, SettingValue value) {
  if (std::string problem = KeyProblem(key); !problem.empty()) {
    Log::Write("Settings store: a stored item is ignored, " + problem);
    return;
  }
  values_[key] = std::move(value);
}

nlohmann::json SettingsStore::ToJson() const {
  // Starting from an object makes an empty store give {} instead of null.
  nlohmann::json out = nlohmann::json::object();
  // Clang 14 (the web build's) cannot capture structured bindings in a lambda.
  for (const auto& entry : values_) std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
  return out;
}

SettingsStore& SettingsStore::Current() { return *CurrentSlot(); }

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
  // Replacing the store destroys the previous one, so references obtained from Current() before
  // this call must not be used afterwards.
  CurrentSlot() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

std::optional<SetItem> ParseSetItem(const std::string& item, std::string* error) {
  const size_t eq = item.find('=');
  if (eq == std::string::npos) {
    *error = "--set " + item + ": expected KEY=VALUE";
    return std::nullopt;
  }
  std::string key = item.substr(0, eq);
  if (std::string problem = KeyProblem(key); !problem.empty()) {
    *error = "--set " + item + ": " + problem;
    return std::nullopt;
  }
  std::string text = item.substr(eq + 1);
  if (!IsDecimalInteger(text)) return SetItem{std::move(key), std::move(text)};
  // strtoll reports overflow through errno but does not clear it on success, so a stale ERANGE
  // would refuse a good number.
  errno = 0;
  const long long n = std::strtoll(text.c_str(), nullptr, 10);
  // Where long long is wider than int, 2147483648 parses without error and only the int bounds
  // refuse it.
  if (errno == ERANGE || n < INT_MIN || n > INT_MAX) {
    *error = "--set " + item + ": the integer is out of range";
    return std::nullopt;
  }
  return SetItem{std::move(key), static_cast<int>(n)};
}

std::string ApplySetItems(SettingsStore& store, const std::vector<std::string>& items) {
  std::vector<SetItem> parsed;
  for (const auto& item : items) {
    std::string error;
    auto one = ParseSetItem(item, &error);
    if (!one) return error;
    parsed.push_back(std::move(*one));
  }
  // Items are written in order, so a key given twice ends with the later value.
  for (const auto& [key, value] : parsed) {
    if (const int* n = std::get_if<int>(&value))
      store.SetInt(key, *n);
    else
      store.SetString(key, std::get<std::string>(value));
  }
  return "";
}

}  // namespace cc
