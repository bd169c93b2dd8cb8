/*
 * Caches two stored switches in file-level flags, so the getters never touch the store. Load and
 * Sync refresh the flags from it, and a toggle writes the store before its flag.
 */
#include "level/PlayerAids.h"

#include "level/SettingsKeys.h"
#include "store/SettingsStore.h"

namespace cc::PlayerAids {

namespace {
bool gHints = SettingsKeys::kFirstHints != 0;
bool gMarks = SettingsKeys::kFirstColourMarks != 0;

bool Toggle(SettingsStore& store, const char* key) {
  // The flip starts from the stored number, not from the cached flag: 0 becomes 1, while 1 or 5
  // becomes 0.
  const int next = SettingsKeys::Flipped(store.GetInt(key));
  store.SetInt(key, next);
  return next != 0;
}
}  // namespace

void Load(SettingsStore& store) {
  gHints = SettingsKeys::GetOrCreateInt(store, SettingsKeys::kHints, SettingsKeys::kFirstHints) != 0;
  gMarks =
      SettingsKeys::GetOrCreateInt(store, SettingsKeys::kColourMarks, SettingsKeys::kFirstColourMarks) != 0;
}

void Sync(const SettingsStore& store) {
  gHints = store.GetInt(SettingsKeys::kHints, gHints ? 1 : 0) != 0;
  gMarks = store.GetInt(SettingsKeys::kColourMarks, gMarks ? 1 : 0) != 0;
}

bool HintsOn() { return gHints; }
bool MarksOn() { return gMarks; }
void ToggleHints(SettingsStore& store) { gHints = Toggle(store, SettingsKeys::kHints); }
void ToggleMarks(SettingsStore& store) { gMarks = Toggle(store, SettingsKeys::kColourMarks); }

}  // namespace cc::PlayerAids
