// The level scene's overlays: the tutorial with Tovi and the frame-rate read-out.
//
// The tutorial lives on its own canvas, in the units of the HUD's: the 1080 x 1920 reference fitted inside
// the screen (MatchNarrowerSide), so one unit is a pixel of a 1080-wide phone and a tablet sees 1920 units
// tall.
//   Focus space   a point above the goal bar, scaled by 10, holding the focus panel that the tutorial moves
//                 and scales; the veil darkens the whole screen but a rounded hole over the focus panel.
//   Tap button    the whole screen, transparent: "tap to continue" means tap anywhere.
//   Guide panel   Tovi and the speech bubble with the typed line, anchored at the bottom of the screen; the
//                 tap-to-continue prompt slides out from under the bubble once a line is typed.
// The pointing hand is a world sprite over the board, so it follows the camera fit on every screen shape.
#pragma once

#include <array>

#include "base/Math.h"
#include "content/LevelSceneContext.h"

namespace cc {

class TutorialManager;

namespace TutorialLayout {
// The chain the pointing hand shows on the tutorial board: from its far end to the exit it leaves by.
constexpr std::array<int, 3> kGuidedChain = {13, 7, 1};

// The guide panel: its size, and its centre's height above the screen's bottom edge in the greeting (a share
// of the screen's height, at least kGreetingMinY). Step 1 puts the centre at 300, so the guide then spans
// 190 to 410 with Tovi a little above it, under the board on every screen shape.
constexpr Vector2 kGuideSize{1010, 220};
constexpr float kGreetingShare = 0.45f;
constexpr float kGreetingMinY = 700;
// Tovi, left of the bubble: drawn in a 260 x 260 box at this scale, its centre this far from the panel's
// centre line; its antenna tops the panel by a few units.
constexpr float kToviScale = 0.9f;
constexpr float kToviDrop = -30;
// The speech bubble starts this far from the panel's left edge; its text keeps these insets.
constexpr float kBubbleLeft = 262;
constexpr Vector2 kTextInset{38, 26};
constexpr float kSpeechFontSize = 50;
// The prompt (a pill) under the bubble. Its holder slides between 17 (up, behind the bubble) and -70 (down)
// under the panel's bottom edge; the pill's top stands kPromptTop above the holder's bottom edge.
constexpr Vector2 kPromptSize{420, 96};
constexpr float kPromptGap = 14;
constexpr float kPromptTop = 70 - kPromptGap;
constexpr Vector2 kPromptPill{420, 17 + kPromptTop - 8};

// The focus space sits this far below the screen's top edge and scales its children by kFocusUnit, so the
// focus panel's anchored positions and scales of the steps read in tens of canvas units: step 2's (0, -15)
// and (15, 3) put a 1060 x 240 hole over the goal bar.
constexpr float kFocusSpaceTop = 159;
constexpr float kFocusUnit = 10;
constexpr Vector2 kFocusBase{1060.0f / 15 / kFocusUnit, 240.0f / 3 / kFocusUnit};
}  // namespace TutorialLayout

// Builds the tutorial (after the board: the hand goes on the board's cells and the board controller gets
// it) and the frame-rate read-out (shown when FPSDisplay::shown). Returns the tutorial.
TutorialManager* BuildOverlays(World& world, LevelSceneContext& ctx);

}  // namespace cc
