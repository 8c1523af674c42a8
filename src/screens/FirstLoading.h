#pragma once
// The boot scene: loads the catalogues behind a progress bar, greets a first-time player, then loads
// the game scene.

#include <vector>

#include "ads/VeskAdLoadingController.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The first component the player sees. Not a screen of the screen manager.
class FirstLoading : public vesk::Component {
 public:
  vesk::Ref<vesk::Image> fillImg;
  vesk::Ref<vesk::GameObject> ageContent;
  vesk::Ref<vesk::Text> topTxt;
  vesk::Ref<vesk::Text> botTxt;
  vesk::Ref<vesk::GameObject> tickImg;
  std::vector<vesk::Ref<vesk::Text>> ageTxtList;
  vesk::Ref<vesk::GameObject> dotTxt;
  vesk::Ref<vesk::GameObject> confirmBtn;
  vesk::Ref<vesk::GameObject> dontShareBtn;
  vesk::Ref<vesk::GameObject> whiteBg;
  vesk::Ref<vesk::GameObject> blackBg;
  vesk::Ref<vesk::GameObject> topGrp;
  vesk::Ref<VeskAdLoadingController> adController;
  int currentAge = 2000;
  bool isConfirmed = false;
  bool isAgreePolicy = false;
  vesk::Coroutine autoClose1IE;
  vesk::Coroutine autoClose2IE;
  vesk::Coroutine showConfirmIE;

  /// Preference that marks the very first launch (absent counts as 1).
  static constexpr const char* kFirstTimeKey = "IS_FIRST_TIME";
  /// Build index of the game scene.
  static constexpr int kGameScene = 1;

  void Start() override;
  /// Animates the bar to `to` over `time` seconds, linear.
  void SetPercent(float to, float time);
  vesk::Task ie_FakeLoading();

  void OnClickAgreePolicy();
  void OnClickLeft();
  void OnClickRight();
  void OnClickConfirm();

  /// Whether all eleven catalogues have arrived (checked hat, shirt, shoe, skirt, hair, emotion, dress,
  /// wing, neck, glass, bag).
  static bool CataloguesLoaded();
  /// The moment the welcome panel opened (scaled seconds), for tests; negative when it never did.
  double panelOpenedAt = -1;

 private:
  vesk::Task ie_ShowConfirm();
  vesk::Task ie_AutoClose(int index);
  void AgreeOnce();
  void RefreshYears();
  void CloseStep2();
  void SetTop(const std::string& s);
  void SetBot(const std::string& s);
};
