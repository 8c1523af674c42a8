#pragma once
// The adapter of the first mediation SDK: the app-open ad with its four-hour lifetime, interstitials, the
// collapsible bottom banner and native ads rendered into their views. It has no rewarded ads and no MRECs.

#include <map>
#include <memory>

#include "ads/AdsMediation.h"
#include "sdk/FirstAdsSdk.h"

namespace Tolvar::AdsManager {

/// First network's adapter.
class AdmobMediation : public AdsMediation {
 public:
  AdmobMediation() = default;
  AdmobMediation(const AdmobMediation& o)
      : AdsMediation(o), RaiseAdEventsOnMainThread(o.RaiseAdEventsOnMainThread), iOSAppPauseOnBackground(o.iOSAppPauseOnBackground) {}

  std::shared_ptr<sdk::mobileads::AppOpenAd> _appOpenAd;
  /// Local-clock seconds since 1970 when the held app-open ad stops counting as ready.
  double appOpenAdExpireTime = 0;
  static constexpr double TIMEOUT = 4 * 60 * 60;
  bool RaiseAdEventsOnMainThread = true;
  bool iOSAppPauseOnBackground = true;
  std::shared_ptr<sdk::mobileads::InterstitialAd> _interAd;
  std::map<std::shared_ptr<sdk::mobileads::AdLoader>, vesk::Ref<NativeAdView>> viewsMap;
  std::shared_ptr<sdk::mobileads::BannerView> bannerView;

  vesk::Task StartTask() override;
  void OnApplicationQuit() override { DestroyAppOpenAd(); }
  void OnDestroy() override;

  void SetupAppOpenAds() override {}
  void SetupBannerAds() override {}
  void SetupInterAds() override {}
  void SetupMRecAds() override {}
  void SetupNativeAds() override {}
  void SetupRewardedAds() override {}

  bool IsAppOpenAdReady(const std::string& id) override;
  bool ShowAppOpenAd(const std::string& id) override;
  vesk::Task LoadAppOpenAd(std::string id) override;
  bool IsInterAdReady(const std::string& id) override;
  bool ShowInterAd(const std::string& id) override;
  vesk::Task LoadInterAd(std::string id) override;
  vesk::Task ShowBanner(std::string id, bool isShow) override;
  vesk::Task LoadNativeAd(vesk::Ref<NativeAdView> view, std::string id, NativeCallback onLoaded,
                          NativeCallback onLoadFailed) override;
  /// Not offered by this network.
  bool IsRewardedAdReady(const std::string& id) override;
  bool ShowRewardedAd(const std::string& id) override;
  vesk::Task LoadRewardedAd(std::string id) override;
  vesk::Task ShowMRec(std::string id, bool isShow) override;

  /// Preloads the collapsible banner hidden (the policy calls it once the adapter is ready).
  void LoadBannerAd(const std::string& id);
  void CreateBannerView(const std::string& id);
  void DestroyBannerView();
  void ListenToAdEvents(const std::string& id);
  void DestroyAppOpenAd();
  void DestroyInterAd();
  void RegisterAppOpenAdEventHandlers(const std::string& id);
  void RegisterInterAdEventHandlers(const std::string& id);
  void OnNativeLoadFailedEvent(const std::shared_ptr<sdk::mobileads::AdLoader>& loader, const sdk::mobileads::AdError& e);
  void OnNativeLoadedEvent(const std::shared_ptr<sdk::mobileads::AdLoader>& loader,
                           std::shared_ptr<sdk::mobileads::NativeAd> ad);
  void OnRegisterNativeAdViewFailed(const std::string& id, const std::string& viewName);
  static AdRevenueInfo GetAdRevenueInfo(const sdk::mobileads::AdValue& value, const std::string& id, const std::string& label);

 private:
  static double LocalNow();
};

}  // namespace Tolvar::AdsManager
