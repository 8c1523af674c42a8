#pragma once
// The online reward: ten steps, each claimable through a rewarded ad after 2, 4, ... 20 minutes of play
// since the last claim.

#include <array>

#include "engine/ui/Text.h"
#include "screens/CanvasDailyReward.h"
#include "screens/UICanvas.h"

/// The online reward screen.
class CanvasOnlineRw : public UICanvas {
 public:
  CanvasOnlineRw() = default;
  CanvasOnlineRw(const CanvasOnlineRw&) = default;

  static constexpr int kSteps = 10;

  vesk::Ref<vesk::Text> countDownTxt;
  vesk::Ref<vesk::GameObject> rewardBtn, receive, claimIn;
  std::array<vesk::Ref<vesk::GameObject>, kSteps> checkList;
  std::array<vesk::Ref<vesk::GameObject>, kSteps> rwList;

  void OnOpen() override;
  void Setup();
  void DisableAll();
  /// MM:SS until the reward; the claim button once it is due.
  void Update() override;
  void OnClickReward();
  /// The rewarded ad's success for the step that was due at `onlineRwCount` == `count`: a repeated or
  /// late callback (the step is no longer the current one, or not due) grants nothing (false).
  bool OnRewarded(int count);
  /// The row of the online table for the current `onlineRwCount` (empty for any other count).
  static RewardRow GetDayRw();
  /// The row for `onlineRwCount` == `count`.
  static RewardRow RowFor(int count);
  /// Seconds until the current step is due (negative once due).
  static std::int64_t SecondsLeft();
  void OnClickClose();
};
