// GameSettings: the settings panel's values (music and effects volumes, chain by tapping, reduced motion)
// and "reset progress". Each is a settings key; Load reads them as a level scene opens and hands them to
// the parts that act on them (the sound manager's buses, the board's tap mode, the effects' motion), and
// every change is stored and acted on at once.
#pragma once

namespace cc {

class SettingsStore;

namespace GameSettings {

inline constexpr int kVolumeStep = 10;  // per cent per press of a volume's - or + button

void Load(SettingsStore& store);
// Reads the keys again and acts on them (a key written from outside while the game runs): these four, and
// the sound switch, vibration, hints, colour-blind shapes and the pause without the focus.
void Apply(const SettingsStore& store);

int MusicVolume();
int EffectsVolume();
bool TapToChain();
bool ReducedMotion();
// The desktop window (and the page, when it loses the focus without being hidden) pauses the game while
// it has no focus, not only while minimised or hidden.
bool PauseWhenUnfocused();

// Volumes are clamped to 0..100 per cent.
void SetMusicVolume(SettingsStore& store, int percent);
void SetEffectsVolume(SettingsStore& store, int percent);
void ToggleTapToChain(SettingsStore& store);
void ToggleReducedMotion(SettingsStore& store);
void TogglePauseWhenUnfocused(SettingsStore& store);

// Puts every key of the player's progress (coins, level, tutorial, rank, gifts, opponent) back to its
// first-launch value; the settings stay. The caller reloads the level scene.
void ResetProgress(SettingsStore& store);
// How many times progress was reset since start (the monkey's coin watermark follows it).
int ResetCount();

}  // namespace GameSettings
}  // namespace cc
