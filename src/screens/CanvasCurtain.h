#pragma once

#include "engine/ui/SkeletonAnimation.h"
#include "screens/UICanvas.h"

/// The curtain after the catwalks: judges everyone and leads to the leaderboard.
class CanvasCurtain : public UICanvas {
 public:
  vesk::Ref<vesk::SkeletonAnimation> sklAnim;
  vesk::Ref<vesk::GameObject> waitTxt;

  void OnOpen() override;
  vesk::Task ie_Hide();
};
