#pragma once
// The full-screen fade that hides a level reload.

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "foundation/SceneSingleton.h"

/// Fades a cover in, runs an action behind it, keeps it 4 seconds, fades it out.
class ScreenSwitch : public SceneSingleton<ScreenSwitch> {
 public:
  /// True while a fade runs; further calls are ignored.
  bool doBlock = false;
  vesk::Ref<vesk::CanvasGroup> group;

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kHoldSeconds = 4.0f;

  /// Runs `c` behind an opaque cover; dropped when a fade is already running.
  void ShowOn(std::function<void()> c);
};
