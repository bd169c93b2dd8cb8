/*
 * Writes the first value only when the key is absent, so a stored 0 survives.
 */
#include "level/SettingsKeys.h"

#include "store/SettingsStore.h"

namespace cc::SettingsKeys {

int GetOrCreateInt(SettingsStore& store, const std::string& key, int firstValue) {
  if (!store.HasKey(key)) store.SetInt(key, firstValue);
  return store.GetInt(key);
}

}  // namespace cc::SettingsKeys
