#pragma once

#include "engine/ui/Image.h"
#include "screens/UICanvas.h"

/// The loading screen shown when the game scene starts; leads to the start screen.
class CanvasLoading : public UICanvas {
 public:
  vesk::Ref<vesk::Image> fillImg;
  static constexpr float kFirstFill = 0.95f;
  static constexpr float kFillSeconds = 1.0f;

  void OnOpen() override;
  vesk::Task ie_FakeLoading();

 private:
  void Finish();
};
