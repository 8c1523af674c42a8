#pragma once
// The shopping HUD: the shopping count-down, coins and theme, the cabin and podium buttons, and the
// background sequences of a level (map preloads, timed item offers, the buttons' delayed appearance).

#include "catalogue/StageBackdrops.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// Runs the shopping count-down while open; hidden (not closed) while the player is in a salon.
class CanvasGameplay : public UICanvas {
 public:
  CanvasGameplay() = default;
  CanvasGameplay(const CanvasGameplay&) = default;

  vesk::Ref<vesk::Text> timerText, goldTxt, themeTxt;
  /// The level's shopping time in seconds.
  float startTime = 0;
  /// The podium button's confirmation panel, the podium button and the cabin button.
  vesk::Ref<vesk::GameObject> showcasePopup, showcaseBtn, cabinBtn;
  vesk::Ref<vesk::Image> iconTheme;
  vesk::Ref<vesk::CanvasGroup> cvGroup;
  /// Seconds of shopping left; 0 means no count-down is running.
  float currentTime = 0;
  /// From the first opening in a level until shopping ends.
  bool isSetup = false;
  /// Seconds of shopping actually used (reported when the level completes).
  float timePlayed = 0;
  /// The item-offer sequence, running on the map manager.
  vesk::Coroutine offerRou;

  static constexpr float kShowcaseDelay = 60.0f;
  static constexpr float kCabinDelayFirstLevel = 30.0f;
  /// The cabin button does nothing this close to the end of shopping.
  static constexpr float kCabinGuard = 2.0f;

  void OnOpen() override;
  /// Closes and ends the level's set-up (shopping stopped); the level's sequences stop with it.
  void OnClose() override;
  /// Hides without ending the count-down (salons, cabin).
  void OnHide();
  void Setup();
  /// The shopping count-down.
  void Update() override;

  void OnCabinClick();
  void OnClickSetting();
  void OnClickShowcase();
  /// The podium panel's answer: "yes" ends shopping within a frame.
  void OnClickYesNo(bool isYes);

  vesk::Task ie_ShowShowBtn();
  vesk::Task ie_ShowCabinBtn();
  vesk::Task ie_OfferITem();
  /// Waits until the backdrop's preload time, then asks for it unless the map has it already.
  vesk::Task ie_PreloadBackdrop(StageBackdrop which);

 private:
  void StopLevelSequences();
  vesk::Coroutine showBtnRou_, cabinBtnRou_;
  vesk::Coroutine preloadRou_[kBackdropCount];
};
