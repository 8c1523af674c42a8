#pragma once
// Widget trees of the screen manager's own screens and overlays, and of the meta screens that only open
// and close for now.

#include "engine/core/Core.h"

class UIManager;

namespace layout {

/// Builds and wires the loading, curtain and no-internet screens, the meta screens, the toast, the rating
/// panel and the full-screen fade under `uiRoot` (a screen-space canvas). The toast and the fade are placed
/// last so that they draw above every screen.
void BuildCommonScreens(UIManager* manager, vesk::Transform* uiRoot);
/// The toast and the fade only (they must stay above the level-loop screens built after the others).
void BuildOverlays(UIManager* manager, vesk::Transform* uiRoot);

}  // namespace layout
