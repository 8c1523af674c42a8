#pragma once
// The first levels' tutorial overlay: moving with the arrow trail, wearing, the cabin and the podium in
// level 1, then the stylish ladder and the customize screen. Several steps stop the game clock until the
// player taps the dark panel.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "screens/Arrow.h"
#include "screens/UICanvas.h"

/// The tutorial overlay; other screens and the player controller call its steps.
class CanvasTutorial : public UICanvas {
 public:
  CanvasTutorial() = default;
  CanvasTutorial(const CanvasTutorial&) = default;

  /// Marks the tutorial shelf; faces the player every frame and holds the arrow trail.
  vesk::Ref<vesk::Transform> tutoShelf;
  /// Template of one trail arrow (carries an Arrow).
  vesk::Ref<vesk::GameObject> arrow;
  /// 0, 1, 3, 4, 5, 6 or 7.
  int currentStep = 0;
  vesk::Ref<vesk::GameObject> chatZone;
  vesk::Ref<vesk::Text> contentTxt;
  vesk::Ref<vesk::Animator> camZone, emphasizeAnim, handAnim, handRightAnim, handLeftAnim;
  vesk::Ref<vesk::GameObject> blackPanel, wearTutoObject, stylishImg, customImg, cabinImg, showcaseImg;
  /// The player's position when step 1 began.
  float oldPos_x = 0, oldPos_y = 0, oldPos_z = 0;

  static constexpr float kCabinHintDelay = 30.0f;
  static constexpr float kPodiumHintDelay = 60.0f;
  static constexpr int kArrowCount = 40;

  void OnOpen() override;
  /// Closing never leaves the game clock stopped.
  void OnClose() override;
  /// First launch: the hand on the start button.
  void Setup();
  /// After level 1: the stylish and customize hints.
  void SetupSecondTime();
  /// After the first level (the daily reward screen closing): opens the overlay for the star-ladder and
  /// customize hints unless they were shown already. True when it opened.
  static bool OpenForStyleHints();
  /// The cabin and podium hints, 30 and 60 seconds into shopping (dropped if the tutorial closes first).
  void SetupFuture();
  void SetupStep1();
  void SetupStep3();
  void SetupStep4();
  void SetupStep5();
  void SetupStep6();
  /// The "hold still at the shelf" step (called by the player controller).
  void SetupStep7();
  /// The arrow trail from the player to the tutorial shelf.
  void InitArrow();
  /// Hides the bubble, hands, emphasis, camera hint and the shelf marker.
  void CloseStepBefore();
  void HideAllHand();
  void HideAlBtnImg();
  /// The dark panel's tap (no click sound).
  void OnClickPanel();
  void Update() override;

 private:
  void StopClock();
  void StartClock();
  void Say(const char* text);
  static void ShowAnim(vesk::Animator* a, const char* state);
  bool clockStopped_ = false;
  std::vector<vesk::Ref<vesk::GameObject>> arrows_;
};
