#pragma once
// The ranking screen shown after judging.

#include "screens/UICanvas.h"

/// The ranking screen shown after judging.
class CanvasLeaderBoard : public UICanvas {
 public:
  CanvasLeaderBoard() = default;
  CanvasLeaderBoard(const CanvasLeaderBoard&) = default;
};
