// Shell: how a run of the game is shown. Headless runs draw only when a screenshot is asked for (into an
// offscreen context); the desktop shell opens a window and plays in it.
#pragma once

#include "app/App.h"

namespace cc {

// Makes screenshots of headless runs possible (an offscreen context is created on first use).
void InstallOffscreenScreenshots(App& app);
// Plays in a desktop window until it is closed; returns the exit status. Without a display it says so and
// names the alternatives.
int RunDesktopWindow(App& app);

}  // namespace cc
