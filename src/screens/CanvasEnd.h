#pragma once
// The end screen with the coin reward.

#include "screens/UICanvas.h"

/// The end screen with the coin reward.
class CanvasEnd : public UICanvas {
 public:
  CanvasEnd() = default;
  CanvasEnd(const CanvasEnd&) = default;
};
