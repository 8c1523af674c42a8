#pragma once
// The game's advertising policy: every screen and the gameplay ask it, never the ads manager, so the game's
// rules sit in one place: the remote switches and countdowns, the interstitial capping after each full-screen
// ad, the alternation between the two banner sources, which network loads which unit, and the attribution
// events around every interstitial and rewarded request.

#include <functional>
#include <string>
#include <vector>

#include "ads/AdController.h"

/// Advertising policy object (a singleton component, reached through Instance()).
class VeskAdController : public Tolvar::AdsManager::AdController<VeskAdController> {
 public:
  using Action = std::function<void()>;
  using AdReportInfo = Tolvar::AdsManager::AdReportInfo;
  using AdsMediation = Tolvar::AdsManager::AdsMediation;

  VeskAdController() = default;
  VeskAdController(const VeskAdController&) = default;

  /// Unit id of the image interstitial (first network) and of the collapsible banner (first network).
  std::string IN_Image, AdmobBannerAdUnitId;
  /// The collapsible banner has loaded at least once.
  bool isAdmobBannerLoaded = false;
  /// The pending capping sequences of the banner cycle.
  vesk::Coroutine ieAdmobBannerOff, ieAdmobBannerOn;
  /// Seconds the collapsible banner stays up in each cycle.
  static constexpr float kAdmobBannerShowSeconds = 6;
  /// Seconds after a resume before the app-open ad is asked for (real time: a paused game still resumes).
  static constexpr float kResumeAppOpenDelay = 0.5f;

  void Start() override;
  void OnApplicationPause(bool paused) override;

  bool CanShowInterAd() { return CanShowInterAd(DefaultInterAdUnitId); }
  bool CanShowInterAd(const std::string& adUnitId) override;
  bool ShowInterAd(const std::string& placement, Action beforeShow) {
    return ShowInterAd(placement, DefaultInterAdUnitId, std::move(beforeShow));
  }
  bool ShowInterAd(const std::string& placement, const std::string& adUnitId, Action beforeShow) override;
  /// Interstitials wait the normal `inter_ad_countdown` from now.
  void SetTimeInterAd();
  /// Interstitials wait `seconds` from now (the first level's longer lock).
  void SetCustomTimeInterAd(int seconds);
  void OnInterAdClosed(const AdReportInfo& info) override;
  void UpdateInterAdShowTime();

  /// Asks for a rewarded ad for `placement`; true when one is shown. `success` runs only when the ad grants
  /// its reward. A refusal tells the not-available listeners (they show the player a toast).
  bool ShowRewardedAd(const std::string& placement, Action success, Action beforeShow) {
    return ShowRewardedAd(placement, DefaultRewardedAdUnitId, std::move(success), std::move(beforeShow));
  }
  bool ShowRewardedAd(const std::string& placement, const std::string& adUnitId, Action success,
                      Action beforeShow) override;
  /// Rewarded ads are never capped.
  bool CanShowRewardedAd(const std::string&) override { return true; }
  void OnRewardedAdReceivedReward(const AdReportInfo& info) override;
  void UpdateAppOpenAdShowTime();

  bool ShowAppOpenAd(const std::string& adUnitId) override;
  bool CanShowAppOpenAd(const std::string& adUnitId) override;
  void OnAppOpenAdClose(const AdReportInfo& info) override;
  /// The next app-open request is skipped (the player has just seen another screen take the pause).
  void SkipNextAOA();

  /// Shows (`bu`) or hides the banner; `isShowAdmob` lets the policy use the collapsible banner.
  void ShowBannerAd(bool bu, bool isShowAdmob);
  void OnAdmobBannerLoadSuccess(const AdReportInfo& info);
  void OnAdmobBannerLoadFailed() {}
  /// Shows or hides the medium rectangle (switched off remotely: nothing changes).
  void ShowMRECAd(bool bun);

  void OnAdsMediationReadyHandler(AdsMediation* mediation) override;
  void LoadNativeAd(vesk::Ref<Tolvar::AdsManager::NativeAdView> view, Action onLoaded, Action onFailed);
  /// Applies the remote unit ids of the MREC and the app-open ad.
  void OnRemoteConfigUpdated();

  // ---- what the game asked for in this run (tests, the desktop overlay) ----
  /// The last interstitial lock asked for, in seconds from the request (-1: none yet).
  int interLockSeconds = -1;
  /// Placements of every interstitial and rewarded request in this run, in order.
  std::vector<std::string> interRequests, rewardedRequests;
  /// Attribution events logged by the requests, in order.
  std::vector<std::string> attributionEvents;
  /// The last banner request (`bu`, `isShowAdmob`) and MREC request.
  bool bannerShown = false;
  bool bannerCollapsibleAllowed = false;
  bool mrecShown = false;
  /// Which banner the policy has up: none, the default one, or the collapsible one.
  enum class Banner { None, Default, Collapsible };
  Banner bannerOnScreen = Banner::None;
  /// Test mode of screen tests that run without ad networks: a request counts as watched to its end at once
  /// (pre-show, reward, then the policy's reward handling). Runs with the networks leave it off.
  bool grantRewardedAtOnce = false;

 private:
  void Attribution(const char* event);
  vesk::Task StartSequence();
  vesk::Task ResumeAppOpen();
  vesk::Task CappingOff();
  vesk::Task CappingOn();
  void SetBanners(Banner b);
  void StopSequence(vesk::Coroutine& c);
  /// Makes the banner views of a ready adapter unless banners are switched off (once each).
  void PreloadBanners(AdsMediation* mediation);
  bool handlersBound_ = false;
  bool maxBannerMade_ = false, admobBannerPreloaded_ = false;
};
