#pragma once
// The central advertising service, reduced to what the level needs while the framework is built:
// the notification that a rewarded show request found no ready ad.

#include <functional>
#include <string>

namespace Tolvar::AdsManager {

/// Central ads service (minimal): listeners of "no rewarded ad ready"; the rest comes with the framework.
class AdsManager {
 public:
  using StringListener = std::function<void(const std::string&)>;
  /// Adds a listener told with the unit id when a rewarded show request found no ready ad; never removed.
  static void AddRewardedAdNotAvailableListener(StringListener listener);
  /// Tells every listener that no rewarded ad was ready for `adUnitId`.
  static void RaiseRewardedAdNotAvailable(const std::string& adUnitId);
  /// Listeners registered in this run (tests).
  static int RewardedAdNotAvailableListenerCount();
};

}  // namespace Tolvar::AdsManager
