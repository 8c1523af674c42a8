#pragma once
// The adapter of the second mediation SDK: every operation is one SDK call keyed by unit id, and every SDK
// event is forwarded to the matching callback bundle with the SDK's records converted.

#include "ads/AdsMediation.h"
#include "engine/core/Math.h"
#include "sdk/MediationSdk.h"

namespace Tolvar::AdsManager {

/// Second network's adapter: banners, MRECs, interstitials, rewarded and app-open ads.
class MaxMediation : public AdsMediation {
 public:
  MaxMediation() = default;
  MaxMediation(const MaxMediation&) = default;

  sdk::max::AdViewPosition bannerPosition = sdk::max::AdViewPosition::BottomCenter;
  std::string sdkKey;
  bool isCustomMRecPos = false;
  sdk::max::AdViewPosition mRecPosition = sdk::max::AdViewPosition::BottomCenter;
  vesk::Vector2 mRecCustomPos{0.5f, 0.5f};

  vesk::Task StartTask() override;
  void SetupAppOpenAds() override;
  void SetupBannerAds() override;
  void SetupInterAds() override;
  void SetupMRecAds() override;
  void SetupNativeAds() override {}
  void SetupRewardedAds() override;

  bool IsAppOpenAdReady(const std::string& id) override { return sdk::max::MediationSdk::IsAppOpenAdReady(id); }
  bool ShowAppOpenAd(const std::string& id) override;
  vesk::Task LoadAppOpenAd(std::string id) override;
  vesk::Task ShowBanner(std::string id, bool isShow) override;
  bool IsInterAdReady(const std::string& id) override { return sdk::max::MediationSdk::IsInterstitialReady(id); }
  bool ShowInterAd(const std::string& id) override;
  vesk::Task LoadInterAd(std::string id) override;
  vesk::Task ShowMRec(std::string id, bool isShow) override;
  vesk::Task LoadNativeAd(vesk::Ref<NativeAdView> view, std::string id, NativeCallback onLoaded,
                          NativeCallback onLoadFailed) override;
  bool IsRewardedAdReady(const std::string& id) override { return sdk::max::MediationSdk::IsRewardedAdReady(id); }
  bool ShowRewardedAd(const std::string& id) override;
  vesk::Task LoadRewardedAd(std::string id) override;

  /// Creates the SDK banner for the unit at `bannerPosition` with the given background colour.
  void CreateBannerView(const std::string& id, vesk::Color background);
  /// Creates the SDK MREC at the custom point or at `mRecPosition`.
  void CreateMRecView(const std::string& id);

  AdRevenueInfo RevenueOf(const sdk::max::AdInfo& info) const;

 private:
  /// The manager's currency, read once on the main thread: revenue records are made on the SDK's thread.
  std::string currencyCode_ = "USD";
  sdk::max::Events Forward(AdEventCallbacks* c, bool view, bool rewarded);
};

}  // namespace Tolvar::AdsManager
