#pragma once
// The shopping HUD: the shopping count-down, coins and theme, and the background map preloads.

#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// Runs the shopping count-down while open; hidden (not closed) while the player is in a salon.
class CanvasGameplay : public UICanvas {
 public:
  CanvasGameplay() = default;
  CanvasGameplay(const CanvasGameplay&) = default;

  vesk::Ref<vesk::Text> timerText, goldTxt, themeTxt;
  float startTime = 0;
  /// Seconds of shopping left; 0 means no count-down is running.
  float currentTime = 0;
  /// From the first opening in a level until shopping ends.
  bool isSetup = false;
  float timePlayed = 0;

  void OnOpen() override;
  /// Closes and ends the level's set-up.
  void OnClose() override;
  /// Hides without ending the count-down (salons, cabin).
  void OnHide();
  void Setup();
  void Update() override;

  vesk::Task ie_LoadClassRoom();
  vesk::Task ie_LoadBeach();
  vesk::Task ie_LoadDreamWorld();
  vesk::Task ie_LoadCity();
  vesk::Task ie_LoadNoel();
};
