/*
 * Remembers whether the rating panel is showing and counts every show request, repeated ones
 * included.
 */
#include "engagement/RateManager.h"

namespace Orri::Rate {

void RateManager::ShowPopup() {
  shown_ = true;
  ++timesShown_;
  vesk::Debug::Log("RateManager: ShowPopup");
}

void RateManager::HidePopup() { shown_ = false; }

}  // namespace Orri::Rate
