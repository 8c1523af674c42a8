#pragma once
// The daily reward calendar: seven days counted from the first launch, each claimable once through a
// rewarded ad once its time has come; items and coins, a congratulation panel, check marks.

#include <array>
#include <utility>
#include <vector>

#include "screens/DayItem.h"
#include "screens/UICanvas.h"

/// One day's reward: items added to the owned list, then coins.
struct RewardRow {
  std::vector<int> items;
  int coins = 0;
};

/// The daily reward screen.
class CanvasDailyReward : public UICanvas {
 public:
  CanvasDailyReward() = default;
  CanvasDailyReward(const CanvasDailyReward&) = default;

  static constexpr int kDays = 7;
  static constexpr std::int64_t kDay = 86400;

  vesk::Ref<vesk::GameObject> main_, congrat;
  std::array<vesk::Ref<vesk::GameObject>, kDays> listCongratHold;
  std::array<vesk::Ref<vesk::GameObject>, kDays> checkList;
  std::array<vesk::Ref<DayItem>, kDays> listDayItem;

  void OnOpen() override;
  void Setup();
  /// A day's claim button.
  void OnClickClaim(int index);
  /// The rewarded ad's success for day `index`: the grant. A repeated callback, a day already received
  /// or a day not yet due grants nothing (false).
  bool OnClaimRewarded(int index);
  /// The row of the daily table for `day` (an empty row outside 0..6).
  static RewardRow GetDayRw(int day);
  void OnClickClose();
};

/// Grants a reward row now: items not yet owned are appended, coins change and the record is saved at
/// once (so nothing is lost if the start screen goes away), and the start screen, when open, counts its
/// coin text up. False when the record did not reach disk.
bool GrantRewardRow(const RewardRow& row);
