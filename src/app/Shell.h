// Shell: one way of showing a run of the game: the headless runner, the desktop window, the web page. Each
// prepares what it draws on and where its input comes from, drives the one frame loop (FrameLoop) until the
// run ends, and returns the exit status; main picks the shell and hands it the app it has set up.
#pragma once

#include "app/App.h"

namespace cc {

class Shell {
 public:
  virtual ~Shell() = default;
  // Plays the initialised app; returns the exit status.
  virtual int Run(App& app) = 0;
};

// Frames back to back at the fixed frame time; a screenshot is drawn into an offscreen context made on first
// use.
class HeadlessShell final : public Shell {
 public:
  int Run(App& app) override;
};

// Plays in a desktop window until it is closed. Without a display it says so and names the alternatives.
class DesktopShell final : public Shell {
 public:
  int Run(App& app) override;
};

}  // namespace cc
