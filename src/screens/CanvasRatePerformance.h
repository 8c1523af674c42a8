#pragma once
// The rating screen of the catwalks: stars for each rival, the player's pose choice, the skip button
// and the camera flashes.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/AnimItem.h"
#include "screens/UICanvas.h"

/// Shown from the end of shopping until the player's catwalk ends.
class CanvasRatePerformance : public UICanvas {
 public:
  CanvasRatePerformance() = default;
  CanvasRatePerformance(const CanvasRatePerformance&) = default;

  vesk::Ref<vesk::GameObject> selectedImg;
  /// The pose list panel and the star panel.
  vesk::Ref<vesk::GameObject> animTable, rateTable, animTabBtn;
  std::vector<vesk::Ref<AnimItem>> listAnim;
  vesk::Ref<vesk::Text> goldTxt, themeTxt;
  vesk::Ref<vesk::Image> iconTheme;
  /// The camera-flash glow (shown only while the settings' flash-light switch is on).
  vesk::Ref<vesk::GameObject> whitePanel, skipBtn;
  /// Where the emotion effect of a rating appears.
  vesk::Ref<vesk::Transform> spawnEmoPos;
  /// Handle of the running flash sequence.
  vesk::Coroutine photoCou;
  /// The pose picked for the player's catwalk; empty for none.
  std::string chosenAnim;
  /// Five star objects.
  std::vector<vesk::Ref<vesk::GameObject>> starOns;
  bool isRated = false;
  int photoInterval = 3;

  static constexpr float kPhotoStep = 0.05f;
  /// The flash is a soft glow, not a white screen: its size (canvas units) and brightness.
  static constexpr float kFlashDiameter = 540.0f;
  static constexpr float kFlashAlpha = 0.75f;

  /// Whether the settings' flash-light switch lets the camera flashes show.
  static bool FlashLightOn();

  void OnOpen() override;
  /// Fresh stars and clickable poses (also at the start of each rival's catwalk).
  void Setup();
  /// Gives the rival on the catwalk temp + 1 stars (temp 0..4), once per rival.
  void OnBtnClickStar(int temp);
  void OnClickAnimTab();
  void OnClickCancel();
  void OnClickSetting();
  /// Sends every rival to the catwalk end and starts the player's catwalk.
  void OnClickSkip();
  /// Camera flashes until stopped by the catwalk code.
  vesk::Task ie_TakePhoto();
};
