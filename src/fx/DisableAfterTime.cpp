/*
 * Waits out disableTime in a coroutine started on the first frame, then deactivates the object.
 */
#include "fx/DisableAfterTime.h"

namespace cc {

void DisableAfterTime::Start() { StartCoroutine(DisableAfterDelay()); }

Routine DisableAfterTime::DisableAfterDelay() {
  co_await WaitForSeconds{disableTime};
  gameObject()->SetActive(false);
}

}  // namespace cc
