#pragma once
// Widget trees of the offer and collection screens: the item and coin offers, the suggestion, the star
// ladder, the achievements and the holiday event.

#include "engine/core/Core.h"

class UIManager;

namespace layout {

/// Builds the six screens under `uiRoot` and wires them to `manager`.
void BuildOfferScreens(UIManager* manager, vesk::Transform* uiRoot);

}  // namespace layout
