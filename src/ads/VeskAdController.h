#pragma once
// The game's advertising policy, reduced to the calls the level makes until the ad framework is built:
// no rewarded ad is ever ready, and banner requests are only remembered.

#include <functional>
#include <string>
#include <vector>

#include "foundation/SingletonComponent.h"

/// Advertising policy object every screen and the gameplay ask (minimal stand-in).
class VeskAdController : public Tolvar::Utilities::SingletonComponent<VeskAdController> {
 public:
  using Action = std::function<void()>;

  /// Asks for a rewarded ad for `placement`; true when one is shown. `success` runs only when the ad grants
  /// its reward. Without ad networks nothing is ready: the answer is false and nothing is granted.
  bool ShowRewardedAd(const std::string& placement, Action success, Action beforeShow);
  /// Asks for an interstitial; false (none is ready without ad networks).
  bool ShowInterAd(const std::string& placement, Action beforeShow);
  /// Shows (`bu`) or hides the banner; `isShowAdmob` lets the policy use the collapsible banner.
  void ShowBannerAd(bool bu, bool isShowAdmob);
  /// Shows or hides the medium rectangle.
  void ShowMRECAd(bool bun);
  /// The next app-open ad request is skipped (first launch: the player has just seen the boot scene).
  void SkipNextAOA() { skipNextAOA = true; }
  bool skipNextAOA = false;
  /// Interstitials wait the normal `inter_ad_countdown` from now.
  void SetTimeInterAd();
  /// Interstitials wait `seconds` from now (the first level's longer lock).
  void SetCustomTimeInterAd(int seconds);
  /// The last interstitial lock asked for, in seconds from the request (-1: none yet).
  int interLockSeconds = -1;
  /// Placements of every interstitial request in this run, in order.
  std::vector<std::string> interRequests;

  /// The last banner request (`bu`, `isShowAdmob`), for tests and the desktop overlay.
  bool bannerShown = false;
  bool bannerCollapsibleAllowed = false;
  bool mrecShown = false;
  /// Placements of every rewarded request in this run, in order.
  std::vector<std::string> rewardedRequests;
  /// Test mode: every rewarded request is "watched" at once and grants its reward.
  bool grantRewardedAtOnce = false;
};
