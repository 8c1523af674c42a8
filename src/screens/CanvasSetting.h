#pragma once
// The settings panel: the switches other code reads.

#include "screens/UICanvas.h"

/// Settings; `isSound` gates every one-shot sound, `isMusic` the music switch.
class CanvasSetting : public UICanvas {
 public:
  CanvasSetting() = default;
  CanvasSetting(const CanvasSetting&) = default;
  bool isHaptic = true;
  bool isMusic = true;
  bool isSound = true;
  bool isLight = true;
};
