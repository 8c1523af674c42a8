#pragma once
// Widget trees of the wardrobe screens: the shop (eleven tabs over one scrolling grid each) and the
// customize screen (outfit and effect grids under the turning player).

#include "engine/core/Core.h"

class UIManager;

namespace layout {

/// Builds the shop screen with its tabs, grids and tile template under `uiRoot` and wires it to `manager`.
void BuildInventory(UIManager* manager, vesk::Transform* uiRoot);
/// Builds the customize screen with its two grids, default tiles and tile template.
void BuildCustomize(UIManager* manager, vesk::Transform* uiRoot);

}  // namespace layout
