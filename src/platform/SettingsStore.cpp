/*
 * Defines the store interface's virtual destructor out of line, in one place.
 */
#include "platform/SettingsStore.h"

namespace cc {

SettingsStore::~SettingsStore() = default;

}  // namespace cc
