/*
 * Builds the per-level star key, so level 12 gives "stars_12", and reads integer settings that are
 * created when absent.
 */
#include "level/SettingsKeys.h"

#include "store/SettingsStore.h"

namespace cc::SettingsKeys {

std::string StarsKey(int levelNumber) {
  std::string key = kStarsPrefix;
  key += std::to_string(levelNumber);
  return key;
}

int GetOrCreateInt(SettingsStore& store, const std::string& key, int firstValue) {
  if (!store.HasKey(key)) store.SetInt(key, firstValue);
  return store.GetInt(key);
}

}  // namespace cc::SettingsKeys
