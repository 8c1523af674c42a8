#pragma once
// Meta-game screen: opens and closes; its content comes with the meta-game screens.

#include "catalogue/CustomStyleManager.h"
#include "screens/UICanvas.h"

/// Opens and closes like every screen; nothing more yet.
class CanvasStylish : public UICanvas {
 public:
  /// The style table of the star ladder (the start screen's claim dot reads it too).
  vesk::Ref<CustomStyleManager> styleData;
};
