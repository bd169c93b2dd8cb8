// WebStore: the settings store of the web build, kept in the browser's localStorage.
//
// Every key is stored as the item "carchain:" + key whose value is the JSON text of the value, so an int (5)
// and a string ("5", stored as "\"5\"") stay apart. All values are also held in memory and reads are answered
// from there. When the browser refuses storage (private modes, storage turned off, quota exhausted) the store
// keeps working in memory only for the rest of the session and reports the refusal once, so the page can tell
// the player that progress will not be kept; the items it can still read (a full storage reads as ever) show.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "store/SettingsStore.h"

namespace cc {

// Where a WebStore keeps its items between page loads: localStorage in the browser, a fake in tests.
class WebStorageBackend {
 public:
  virtual ~WebStorageBackend() = default;
  // Whether a test item can be written and removed again.
  virtual bool Probe() = 0;
  // Every item whose key starts with prefix, keys in full.
  virtual std::vector<std::pair<std::string, std::string>> Items(const std::string& prefix) = 0;
  // Writes one item; false when the browser refused it.
  virtual bool SetItem(const std::string& key, const std::string& value) = 0;
};

class WebStore final : public SettingsStore {
 public:
  static constexpr const char* kPrefix = "carchain:";

  // Loads every item with the prefix. onRefused is called at most once, at the first refusal (possibly from
  // inside this constructor).
  WebStore(std::unique_ptr<WebStorageBackend> backend, std::function<void()> onRefused);

  // False once the browser has refused storage: from then on values live only as long as the page.
  bool IsPersistent() const { return persistent_; }

 private:
  void LoadItems();
  void Persist(const std::string& key, const SettingValue& value) override;
  void Refuse(const std::string& why);

  std::unique_ptr<WebStorageBackend> backend_;
  std::function<void()> onRefused_;
  bool persistent_ = true;
};

// The store on localStorage; onRefused is also told when the browser refuses it. Only in the web build.
std::unique_ptr<WebStore> OpenBrowserStore(std::function<void()> onRefused);

}  // namespace cc
