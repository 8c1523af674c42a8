#pragma once

#include "foundation/InternetCheck.h"
#include "screens/UICanvas.h"

/// Shown while the game needs the internet and has none.
class CanvasInternet : public UICanvas {
 public:
  vesk::Ref<InternetCheck> interCheck;
  /// The only button (no click sound): stays open and opens the wireless settings while still offline.
  void OnClickClose();
};
