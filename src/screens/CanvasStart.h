#pragma once
// The start screen (the theme draw and count-down come with the screens).

#include "screens/UICanvas.h"

/// The start screen (the theme draw and count-down come with the screens).
class CanvasStart : public UICanvas {
 public:
  CanvasStart() = default;
  CanvasStart(const CanvasStart&) = default;
};
