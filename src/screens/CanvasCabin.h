#pragma once
// The outfit-check cabin (its rating rows come with the screens).

#include "screens/UICanvas.h"

/// The outfit-check cabin (its rating rows come with the screens).
class CanvasCabin : public UICanvas {
 public:
  CanvasCabin() = default;
  CanvasCabin(const CanvasCabin&) = default;
};
