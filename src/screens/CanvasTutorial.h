#pragma once
// The first-level tutorial overlay (its steps come with the screens).

#include "screens/UICanvas.h"

/// The tutorial overlay; the player controller advances it while standing at a shelf.
class CanvasTutorial : public UICanvas {
 public:
  CanvasTutorial() = default;
  CanvasTutorial(const CanvasTutorial&) = default;
  /// The "hold still at the shelf" step (the hint itself comes with the screens).
  void SetupStep7() { ++step7Calls; }
  int step7Calls = 0;
};
