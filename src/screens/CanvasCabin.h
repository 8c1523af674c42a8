#pragma once
// The changing-cabin check: rates each worn item against the level's theme (perfect, not bad, empty)
// while the shopping count-down keeps running.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// The outfit-check cabin, opened from the gameplay screen.
class CanvasCabin : public UICanvas {
 public:
  CanvasCabin() = default;
  CanvasCabin(const CanvasCabin&) = default;

  vesk::Ref<vesk::Text> goldTxt, titleTxt, timerText;
  vesk::Ref<vesk::Image> iconTheme;
  // Three markers per category.
  vesk::Ref<vesk::GameObject> hatPerfect, hatNotBad, hatEmpty, shirtPerfect, shirtNotBad, shirtEmpty, dressPerfect,
      dressNotBad, dressEmpty, skirtPerfect, skirtNotBad, skirtEmpty, shoePerfect, shoeNotBad, shoeEmpty, hairPerfect,
      hairNotBad, hairEmpty, wingPerfect, wingNotBad, wingEmpty, glassPerfect, glassNotBad, glassEmpty, neckPerfect,
      neckNotBad, neckEmpty, bagPerfect, bagNotBad, bagEmpty, emotionPerfect, emotionNotBad, emotionEmpty;
  // One row per category.
  vesk::Ref<vesk::GameObject> groupSkirt, groupShirt, groupDress, groupHair, groupShoe, groupHat, groupWing, groupGlass,
      groupNeck, groupBag, groupEmotion;

  /// Seconds after opening before the markers appear.
  static constexpr float kCheckDelay = 0.5f;
  /// A worn item shows "perfect" above this theme score; a full dress above kDressPerfectAbove.
  static constexpr int kPerfectAbove = 2;
  static constexpr int kDressPerfectAbove = 7;

  void OnOpen() override;
  /// Hides the rows again.
  void OnClose() override;
  void Setup();
  /// Shows one marker per category for what the player wears.
  void CheckOutfit();
  void OnExitClick();
  void OnClickSetting();
  /// The shopping count-down goes on in here.
  void Update() override;
};
