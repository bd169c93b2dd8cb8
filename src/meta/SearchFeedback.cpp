/*
 * Waits until the search has started and has no invoke pending, then reapplies the finished look
 * every frame.
 */
#include "meta/SearchFeedback.h"

namespace cc {

void SearchFeedback::LateUpdate() {
  if (!search || !search->started() || search->IsInvoking()) return;
  if (spinner && spinner->activeSelf()) spinner->SetActive(false);
  if (found && !found->activeSelf()) found->SetActive(true);
  if (status) status->color = foundColor;
}

}  // namespace cc
