#pragma once
// The player record for the engagement components: the one wired in the scene, else the scene's own.

#include "engine/core/Core.h"
#include "progress/DataManager.h"

namespace engagement {

/// `wired` when set; otherwise the scene's DataManager (remembered in `wired`), or null without one.
inline DataManager* Record(vesk::Ref<DataManager>& wired) {
  if (!wired) wired = vesk::FindObjectOfType<DataManager>();
  return wired.get();
}

}  // namespace engagement
