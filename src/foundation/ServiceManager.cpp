/*
 * Runs the shared start-up check as a coroutine, under the object's name.
 */
#include "foundation/ServiceManager.h"

namespace Tolvar::Utilities {

vesk::Task ServiceManager::StartTask() {
  startup_.BeginStart(gameObject()->name, "Cant start manager multiple times");
  co_return;
}

}  // namespace Tolvar::Utilities
