// SettingsStore: the persistent key-value store behind everything the game remembers between launches.
//
// A key is either absent or holds exactly one value, an int or a string. Writing a key replaces whatever it
// held, whatever its type. Reading a key as the other type gives the caller's default: GetInt on a key that
// holds a string returns defaultValue, and GetString on a key that holds an int returns defaultValue; HasKey
// is true in both cases. Game code never deletes keys, so there is no delete.
//
// Every backend keeps all values in memory and answers reads from there; a backend only decides what happens
// to a write (MemoryStore: nothing more; the SQLite store: commits it to disk before the call returns).
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cc {

using SettingValue = std::variant<int, std::string>;

// Why key cannot name a value (it is empty, or holds NUL or another control character, which storage may cut
// or confuse with another key), naming the key; empty when it can.
std::string KeyProblem(const std::string& key);

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);

  // The whole store as one object, keys in sorted order: ints as numbers, strings as strings.
  nlohmann::json ToJson() const;

  // Makes every write so far as durable as the backing storage can (the game is going into the background,
  // where it may be ended without notice). Stores that write through already do nothing.
  virtual void Flush() {}

  // Where the values are kept, for messages; empty for a store held only in memory.
  virtual std::string Location() const { return ""; }

  // The store the game reads and writes. Until SetCurrent is called this is an empty MemoryStore.
  static SettingsStore& Current();
  static void SetCurrent(std::unique_ptr<SettingsStore> store);

 protected:
  // Fills a value read from the backing storage without writing it back; a key that KeyProblem refuses is
  // skipped with one logged line.
  void Load(const std::string& key, SettingValue value);

 private:
  // Called after every write, with the value already in memory. A write to a key that KeyProblem refuses is
  // dropped with one logged line and never reaches it.
  virtual void Persist(const std::string& key, const SettingValue& value) = 0;
  void Put(const std::string& key, SettingValue value);

  std::map<std::string, SettingValue> values_;
};

// Holds values for the life of the process only: --fresh runs, tests, and the fallback when no file can be
// used.
class MemoryStore final : public SettingsStore {
 private:
  void Persist(const std::string&, const SettingValue&) override {}
};

// Parses one "--set KEY=VALUE" item: the key is everything before the first '=', the value everything after.
// A VALUE that is wholly an optionally signed decimal integer is an int, anything else (including an empty
// value) a string. Returns an error message for an item with no '=', an empty key, or an integer outside the
// int range.
struct SetItem {
  std::string key;
  SettingValue value;
};
std::optional<SetItem> ParseSetItem(const std::string& item, std::string* error);

// Checks every item first and writes them in order only if all are well formed, so a bad command line changes
// nothing. Returns an empty string on success, else the message for the first bad item (the caller exits with
// status 2).
std::string ApplySetItems(SettingsStore& store, const std::vector<std::string>& items);

}  // namespace cc
