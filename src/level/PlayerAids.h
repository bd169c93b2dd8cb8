// PlayerAids: the two switches that help a player without changing a rule: the idle hint ("hints") and
// the symbols that tell the colour levels apart without their colours ("colourMarks"). Both are settings
// keys; the level scene reads them once as it opens and the switches flip them.
#pragma once

namespace cc {

class SettingsStore;

namespace PlayerAids {

// Reads both switches, storing their first-launch values where the store has none.
void Load(SettingsStore& store);
// Reads both switches again, leaving a key the store does not hold as it is.
void Sync(const SettingsStore& store);
bool HintsOn();
bool MarksOn();
// Flip a switch and store its new value.
void ToggleHints(SettingsStore& store);
void ToggleMarks(SettingsStore& store);

}  // namespace PlayerAids
}  // namespace cc
