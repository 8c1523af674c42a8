#pragma once
// The coin offer: opens when the player is short of coins at a shelf or a shop tile; a rewarded ad pays
// a fixed amount. The game clock stands still while it is open.

#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// The coin offer screen.
class CanvasOfferGold : public UICanvas {
 public:
  CanvasOfferGold() = default;
  CanvasOfferGold(const CanvasOfferGold&) = default;

  vesk::Ref<vesk::Text> goldTxt;

  void OnOpen() override;
  void OnClose() override;
  void OnClickClose();
  void OnClickReward();

 private:
  void Grant();
  bool holdsClock_ = false;
  float scaleBefore_ = 1;
};
