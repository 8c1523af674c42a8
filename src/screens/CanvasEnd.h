#pragma once
// The end screen: the top three on the podium, the stage curtains, and the coin reward with its
// swinging multiplier arrow (x3, x2, x1.5 for a rewarded ad) or the plain reward, then the level reload.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// The end screen of a level.
class CanvasEnd : public UICanvas {
 public:
  CanvasEnd() = default;
  CanvasEnd(const CanvasEnd&) = default;

  /// Podium positions: first, second, third place.
  std::vector<vesk::Ref<vesk::Transform>> standList;
  /// The multiplier arrow; it swings along x.
  vesk::Ref<vesk::RectTransform> arrow;
  vesk::Ref<vesk::Text> rwTxt, bonusRwTxt, goldTxt;
  vesk::Ref<vesk::Button> noTksBtn, bonusBtn;
  /// The reward panel.
  vesk::Ref<vesk::GameObject> main_;
  vesk::Ref<vesk::Transform> curtainLeft, curtainRight;
  /// The arrow's half-width of travel.
  float range = 300;
  /// While false the arrow swings.
  bool isStop = true;
  /// The multiplier under the arrow.
  float multiTime = 1.5f;

  /// How far above the reward number the coins of a plain claim burst out (canvas units).
  static constexpr float kCoinBurstRise = 220.0f;
  static constexpr float kSwingSpeed = 3.0f;
  static constexpr float kNoThanksDelay = 3.0f;
  static constexpr float kLeaveDelay = 2.0f;

  void OnOpen() override;
  void OnEnable() override;
  /// The arrow swing and the multiplied reward text.
  void Update() override;
  void OnClickBonus();
  /// The bonus ad's reward: the multiplied coins, then the leave sequence.
  void OnBonusRewarded();
  void OnClickNoTks();
  /// The multiplier under the arrow's current x.
  float GetXRewardCount() const;
  /// The multiplier for an arrow at `x` with travel `range`: 3 in the middle fifth, 2 in the next two, else 1.5.
  static float MultiplierAt(float x, float range);
  /// Grants `value` coins and counts the coin text up to them.
  vesk::Task ie_GetGold(int value);
  void OnRewardedAdNotAvailable(const std::string& placement);

 private:
  void SetupGameplay();
  void SetupUI();
  /// Places the arrow for the current time and shows the multiplied reward under it.
  void Swing();
  void Pay(int value, vesk::Vector3 from);
  void Leave();
  bool listenerAdded_ = false;
};
