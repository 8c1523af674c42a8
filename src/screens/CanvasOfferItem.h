#pragma once
// Meta-game screen: opens and closes; its content comes with the meta-game screens.

#include "screens/UICanvas.h"

/// Opens and closes like every screen; nothing more yet.
class CanvasOfferItem : public UICanvas {};
