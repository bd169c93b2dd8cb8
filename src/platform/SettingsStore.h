// SettingsStore: the persistent key-value store of ints and strings behind everything the game remembers.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace cc {

class SettingsStore {
 public:
  virtual ~SettingsStore();
  virtual bool HasKey(const std::string& key) const = 0;
  // Reading a key that is absent, or holds the other type, gives defaultValue.
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // The whole store as one object: ints as numbers, strings as strings.
  virtual nlohmann::json ToJson() const = 0;
};

}  // namespace cc
