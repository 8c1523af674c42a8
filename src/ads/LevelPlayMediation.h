#pragma once
// The third adapter slot: configuration only, no SDK. It never finishes starting, so nothing mapped to it
// ever loads.

#include <cstdint>
#include <mutex>

#include "ads/AdsMediation.h"

namespace Tolvar::AdsManager {

/// Third network's adapter slot: answers every request with nothing available.
class LevelPlayMediation : public AdsMediation {
 public:
  LevelPlayMediation() = default;
  LevelPlayMediation(const LevelPlayMediation& o)
      : AdsMediation(o), currentBannerType(o.currentBannerType), isCustomBannerSize(o.isCustomBannerSize),
        bannerSize(o.bannerSize), bannerSizeX(o.bannerSizeX), bannerSizeY(o.bannerSizeY), sdkKey(o.sdkKey),
        isRewardedVideoManualAPI(o.isRewardedVideoManualAPI) {}

  BannerType currentBannerType = BannerType::BANNER;
  bool isCustomBannerSize = false;
  BannerSize bannerSize = BannerSize::BANNER;
  std::int32_t bannerSizeX = 320;
  std::int32_t bannerSizeY = 50;
  std::string sdkKey;
  bool isRewardedVideoManualAPI = false;

  // The start only runs the service start: the status stays Starting.
  void SetupAppOpenAds() override {}
  void SetupBannerAds() override {}
  void SetupInterAds() override {}
  void SetupMRecAds() override {}
  void SetupNativeAds() override {}
  void SetupRewardedAds() override {}
  bool IsAppOpenAdReady(const std::string&) override { return false; }
  bool IsInterAdReady(const std::string&) override { return false; }
  bool IsRewardedAdReady(const std::string&) override { return false; }
  bool ShowAppOpenAd(const std::string&) override {
    vesk::Debug::LogWarning("LevelPlayMediation:ShowAppOpenAd: do nothing");
    return false;
  }
  bool ShowInterAd(const std::string&) override { return false; }
  bool ShowRewardedAd(const std::string&) override { return false; }
  vesk::Task LoadAppOpenAd(std::string) override {
    vesk::Debug::LogWarning("LevelPlayMediation:LoadAppOpenAd: do nothing");
    co_return;
  }
  vesk::Task LoadNativeAd(vesk::Ref<NativeAdView>, std::string, NativeCallback, NativeCallback onLoadFailed) override {
    vesk::Debug::LogWarning("LevelPlayMediation:LoadNativeAd: do nothing");
    if (onLoadFailed) onLoadFailed();
    co_return;
  }
  vesk::Task ShowMRec(std::string, bool) override { co_return; }
  /// The banner operation with a banner type: does nothing.
  void ShowBanner(BannerType, bool) {}
  using AdsMediation::ShowBanner;
  /// The SDK-initialisation handler: an empty sequence.
  vesk::Task OnSdkInitializationCompleted() { co_return; }
  void OnApplicationQuit() override { vesk::Debug::Log("LevelPlayMediation: application quits"); }

 private:
  std::mutex _bannerLock;
};

}  // namespace Tolvar::AdsManager
