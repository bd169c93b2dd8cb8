// The opponent and rank ladder's part of the automation interface.
#pragma once

namespace cc {

// State sections "opponent" and "rank" (and ui.nextMatchButton, ui.opponentBadge), the `buttons` condition
// and the "nextMatchButton" control.
void RegisterMetaAutomation();

}  // namespace cc
