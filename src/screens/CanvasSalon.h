#pragma once
// What the hair and skin salon screens share: the top bar with the theme and the shopping count-down, which
// runs on while the player sits, and the close button that stands the player up again.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/CanvasID.h"
#include "screens/UICanvas.h"

/// A salon screen. Opening closes the tutorial (its pending hints are dropped) and shows the theme; closing
/// clicks, closes the screen, turns the camera back, stands the player up, brings the HUD back and requests an
/// interstitial for the salon's placement.
class CanvasSalon : public UICanvas {
 public:
  vesk::Ref<vesk::Text> titleTxt, timerText;
  vesk::Ref<vesk::Image> iconTheme;

  void OnOpen() override;
  void OnClickClose();
  void Update() override;

 protected:
  CanvasSalon(CanvasID self, const char* closePlacement) : self_(self), closePlacement_(closePlacement) {}
  CanvasSalon(const CanvasSalon&) = default;

 private:
  CanvasID self_;
  const char* closePlacement_;
};
