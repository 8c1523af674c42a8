#pragma once
// Meta-game screen: opens and closes; its content comes with the meta-game screens.

#include "screens/UICanvas.h"

/// Opens and closes like every screen; nothing more yet.
class CanvasInventory : public UICanvas {
 public:
  /// Rebuilds the item lists between levels (the lists come with the inventory screen).
  void ResetupUI() {}
  /// Prepares the shop's lists in the background (called by the start screen at every opening).
  void Init() {}
};
