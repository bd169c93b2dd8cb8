// The localStorage side of WebStore. Every access is wrapped in try/catch in JavaScript: private modes and
// storage settings make localStorage itself, or any write to it, throw.
#include <emscripten.h>

#include <cstdlib>

#include "platform/WebStore.h"

namespace cc {
namespace {

// clang-format off
EM_JS(int, carchain_storage_probe, (), {
  try {
    var key = "carchain:__probe__";
    window.localStorage.setItem(key, "1");
    var ok = window.localStorage.getItem(key) === "1";
    window.localStorage.removeItem(key);
    return ok ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// Returns a malloc'ed JSON array of [key, value] pairs, or null when storage cannot be read. Lone surrogates,
// which JSON.stringify would escape into text no UTF-8 parser accepts, become U+FFFD so one odd item written by
// something else cannot hide all the others.
EM_JS(char*, carchain_storage_items, (const char* prefix), {
  function wellFormed(s) {
    var out = "";
    for (var i = 0; i < s.length; i++) {
      var c = s.charCodeAt(i);
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.length && (s.charCodeAt(i + 1) & 0xFC00) === 0xDC00) {
        out += s.substr(i, 2);
        i++;
      } else {
        out += (c & 0xF800) === 0xD800 ? "\uFFFD" : s.charAt(i);
      }
    }
    return out;
  }
  try {
    var p = UTF8ToString(prefix);
    var storage = window.localStorage;
    var items = [];
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      var value = key === null ? null : storage.getItem(key);
      if (value !== null && key.indexOf(p) === 0) items.push([wellFormed(key), wellFormed(value)]);
    }
    var text = JSON.stringify(items);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, carchain_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

class LocalStorage final : public WebStorageBackend {
 public:
  bool Probe() override { return carchain_storage_probe() != 0; }

  std::vector<std::pair<std::string, std::string>> Items(const std::string& prefix) override {
    std::vector<std::pair<std::string, std::string>> items;
    char* text = carchain_storage_items(prefix.c_str());
    if (!text) return items;
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!list.is_array()) return items;
    for (const auto& pair : list) {
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
        items.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return items;
  }

  bool SetItem(const std::string& key, const std::string& value) override {
    return carchain_storage_set(key.c_str(), value.c_str()) != 0;
  }
};

}  // namespace

std::unique_ptr<WebStore> OpenBrowserStore(std::function<void()> onRefused) {
  return std::make_unique<WebStore>(std::make_unique<LocalStorage>(), std::move(onRefused));
}

}  // namespace cc
