// The level flow's automation: state sections "level", "coinCount", "ui", "haptics"; the condition
// `result`; the controls continueButton, retryButton, gameOverRetryButton, soundButton, vibrationButton.
#pragma once

namespace cc {

void RegisterLevelAutomation();

}  // namespace cc
