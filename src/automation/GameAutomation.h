// The game's part of the automation interface (Automation.h): every state section, condition and control
// that scripts, tests and the web page see, registered part by part.
#pragma once

namespace cc {

class Runtime;

// The run's own section (frame, time, objects, log, settings, analytics, sounds), the `log` condition, and
// every part below.
void RegisterGameAutomation(Runtime& runtime);

// The board: section "cells" and the routing around it, the `control`, `idle` and `state` conditions, and
// the cell locator behind press, move and chain (BoardAutomation.cpp).
void RegisterBoardAutomation();
// The level flow: sections "level", "coinCount", "ui", "haptics"; the condition `result`; the controls
// continueButton, retryButton, gameOverRetryButton, soundButton, vibrationButton (LevelAutomation.cpp).
void RegisterLevelAutomation();
// The tutorial: section "tutorial", the `step=N` condition and the tap-to-continue control
// (TutorialAutomation.cpp).
void RegisterTutorialAutomation();
// The opponent and rank ladder: sections "opponent" and "rank" (and ui.nextMatchButton, ui.opponentBadge),
// the `buttons` condition and the "nextMatchButton" control (MetaAutomation.cpp).
void RegisterMetaAutomation();

}  // namespace cc
